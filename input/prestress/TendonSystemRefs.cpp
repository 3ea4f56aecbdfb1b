/*
 * Answers whether rows of a tendon system are in use and keeps the stored row numbers in step when
 * rows are inserted or deleted. Each method scans refs and handles only entries of the same
 * system, since a row number has meaning only within it. The use checks change nothing in refs;
 * the On... methods renumber it in place.
 */
#include "input/prestress/TendonSystemRefs.h"

#include "platform/Ports.h"
#include "platform/StringTable.h"

namespace {

constexpr int kTendonSystemInUse = 33636;

bool SameTendonSystem(const TendonSystemRef& r, int kind, char bonded, int multi, int size) {
    return r.strandKind == kind && r.bonded == bonded && r.multi == multi && r.sizeIndex == size;
}

// Returns true so that a check can report and answer in one statement; the check ends at its first
// hit, so one message appears.
bool TellTendonSystemInUse() {
    plat::Ui().MessageBox(LoadStr(kTendonSystemInUse), plat::MsgOk | plat::MsgIconWarning);
    return true;
}

}  // namespace

// The range is half open: first 2 and count 3 cover 2, 3 and 4, and a count of 0 matches nothing.
bool TendonSystemRefs::IsAnchorageUsed(int first, int count, int kind, char bonded, int multi, int size) const {
    for (const TendonSystemRef& r : refs)
        if (SameTendonSystem(r, kind, bonded, multi, size) && r.anchorage >= first && r.anchorage < first + count)
            return TellTendonSystemInUse();
    return false;
}

bool TendonSystemRefs::IsDuctRowUsed(int first, int count, int kind, char bonded, int multi, int size,
                                     int anchorage) const {
    for (const TendonSystemRef& r : refs)
        if (SameTendonSystem(r, kind, bonded, multi, size) && r.anchorage == anchorage && r.ductRow >= first &&
            r.ductRow < first + count)
            return TellTendonSystemInUse();
    return false;
}

// The reference at position itself moves too: inserting at 2 turns 2 into 3 and leaves 1.
void TendonSystemRefs::OnAnchorageInserted(int position, int kind, char bonded, int multi, int size) {
    for (TendonSystemRef& r : refs)
        if (SameTendonSystem(r, kind, bonded, multi, size) && r.anchorage >= position) ++r.anchorage;
}

// Deleting 3 from row 2 turns 6 into 3. References inside the deleted range stay unchanged, so use
// must be checked beforehand.
void TendonSystemRefs::OnAnchoragesDeleted(int first, int count, int kind, char bonded, int multi, int size) {
    for (TendonSystemRef& r : refs)
        if (SameTendonSystem(r, kind, bonded, multi, size) && r.anchorage >= first + count) r.anchorage -= count;
}

void TendonSystemRefs::OnDuctRowInserted(int row, int kind, char bonded, int multi, int size, int anchorage) {
    for (TendonSystemRef& r : refs)
        if (SameTendonSystem(r, kind, bonded, multi, size) && r.anchorage == anchorage && r.ductRow >= row) ++r.ductRow;
}

void TendonSystemRefs::OnDuctRowsDeleted(int first, int count, int kind, char bonded, int multi, int size,
                                         int anchorage) {
    for (TendonSystemRef& r : refs)
        if (SameTendonSystem(r, kind, bonded, multi, size) && r.anchorage == anchorage && r.ductRow >= first + count)
            r.ductRow -= count;
}
