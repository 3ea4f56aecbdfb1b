// How a tendon follows an edited drape location, straight length or profile
// type of the drape-locations table and an edited allowable cover of the
// allowable-profiles table. The edit is already stored; the tendon is
// recalculated as a whole (strand forces of both passes, balanced loads,
// minimum tendon ratio, its spans and its profile), or, for a block edit,
// left pending for the deferred pass.
#include "input/prestress/InPrestressDataSet.h"

namespace tendondrapelocationreactions {

void FinishDrapeEdit(InPrestressDataSet& p, int defer, short tendon, short strip) {
    if (defer != 0) p.profileCalcState.At(tendon, strip) = 1;
    else p.RecalculateTendonInFull(tendon);
    for (int grid : {110, 111, 112}) p.MarkForUpdate(grid);
}

}  // namespace tendondrapelocationreactions

void InPrestressDataSet::OnAllowableCoverEdited(int defer, short tendon, short strip, short, short) {
    tendondrapelocationreactions::FinishDrapeEdit(*this, defer, tendon, strip);
}

void InPrestressDataSet::OnLeftStraightLengthEdited(int defer, short tendon, short strip, short) {
    tendondrapelocationreactions::FinishDrapeEdit(*this, defer, tendon, strip);
}

void InPrestressDataSet::OnRightStraightLengthEdited(int defer, short tendon, short strip, short) {
    tendondrapelocationreactions::FinishDrapeEdit(*this, defer, tendon, strip);
}

void InPrestressDataSet::OnDrapeLocationEdited(int defer, short tendon, short strip, short, short) {
    tendondrapelocationreactions::FinishDrapeEdit(*this, defer, tendon, strip);
}

void InPrestressDataSet::OnProfileTypeEdited(int defer, short tendon, short strip, short) {
    tendondrapelocationreactions::FinishDrapeEdit(*this, defer, tendon, strip);
}
