// Which anchorage and duct row of which tendon system each tendon of the
// frame uses: the strand kind (0 strand, 2 wire), bonded 'Y' or 'N', multi
// (0 bonded monostrand, 1 otherwise), the strand or wire size row, the
// anchorage row and the duct row. The materials' row commands ask whether
// rows are used and tell the insertions and deletions, so that the tendons
// keep their anchorages and ducts.
#pragma once

#include <vector>

struct TendonSystemRef {
    int tendon = 0;       // 1 .. the tendon count
    int strandKind = 0;
    char bonded = 'Y';
    int multi = 0;
    int sizeIndex = 0;
    int anchorage = 0;
    int ductRow = 0;
};

class TendonSystemRefs {
public:
    std::vector<TendonSystemRef> refs;

    // True, after message 33636, when a tendon of the system uses one of the
    // anchorages (duct rows of the anchorage) first .. first + count - 1.
    bool IsAnchorageUsed(int first, int count, int kind, char bonded, int multi, int size) const;
    bool IsDuctRowUsed(int first, int count, int kind, char bonded, int multi, int size, int anchorage) const;
    void OnAnchorageInserted(int position, int kind, char bonded, int multi, int size);
    void OnAnchoragesDeleted(int first, int count, int kind, char bonded, int multi, int size);
    void OnDuctRowInserted(int row, int kind, char bonded, int multi, int size, int anchorage);
    void OnDuctRowsDeleted(int first, int count, int kind, char bonded, int multi, int size, int anchorage);

    bool operator==(const TendonSystemRefs&) const = default;
};
