// The tendon of a new prestressed frame: added with the New Frame dialog's
// stressing ends, then given the dialog's number of tendons or laid out
// from the fraction of the self weight it is to balance. With neither
// typed the tendon keeps the one tendon per strip it is added with, so a
// new prestressed frame always has a tendon profile to calculate.
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

namespace tendonnewframe {

// "Flat Plate", "Flat Slab", "Two-way Beam & Slab", "Two-way Band & Slab".
bool IsTwoWaySystem(short system) { return system == 1 || system == 2 || system == 7 || system == 8; }

}  // namespace tendonnewframe

void InPrestressDataSet::AddNewFrameTendon(const NewFrameSettings& settings) {
    highlightChanges = 0;
    if (settings.stressingEnds >= 0 && settings.stressingEnds <= 2)
        AddTendon(-1, settings.stressingEnds, 3203, 0);
    // Adding ends with highlighting on; the new frame's set-up highlights
    // nothing.
    highlightChanges = 0;
    if (tendonCount < 1) {
        highlightChanges = 1;
        return;
    }
    FrameDataSets* sets = GetDataSets();
    const InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    const short strips = static_cast<short>(GetStripCount());
    if (settings.tendonCount > 0.0f) {
        tendonNumber.At(1, 1) = settings.tendonCount;
        if (tendonnewframe::IsTwoWaySystem(settings.structuralSystem) && strips >= 2)
            tendonNumber.At(1, 2) = settings.middleStripTendonCount;
        for (short s = 1; s <= strips; ++s) OnTendonQuantityEdited(1, s);
    } else if (settings.balancedLoadFraction == 0.0f) {
        // Neither typed: the number of tendons the tendon was added with.
        for (short s = 1; s <= strips; ++s) OnTendonQuantityEdited(1, s);
    } else {
        for (short k = firstSpan.Get(1, 1); k <= lastSpan.Get(1, 1); ++k)
            balanceFractions.At(1, k, 0) = settings.balancedLoadFraction;
        UpdateTendonAllSpans(1);
        const short mode =
            tendonNumber.Get(1, 1) != 0.0f && general && general->memberType == 0 && general->numOfStrips != -2 ? 1
                                                                                                                : 0;
        RecalculateTendonFromBalancedLoads(1, 0, mode);
    }
    for (short s = 1; s <= strips; ++s) RecalculateTendonProfile(1, s);
    highlightChanges = 1;
    Update();
}
