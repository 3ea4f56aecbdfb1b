// The headings and units of the frame-properties and tendon-force reports;
// the glyph floor builds their tables.
#include <string>

#include "output/OutEframe.h"
#include "output/OutPrestressForces.h"
#include "foundation/UnitOfSystem.h"
#include "platform/StringTable.h"

CGlyph* OutEframe::BuildTable(PrintViewState* view, int reportId, std::vector<int>* context) {
    return BuildHookedTable(view, reportId, context);
}

std::string OutEframe::GetSpanTableHeading(int tableId, int column) {
    static const int ids[] = {32775, 32817, 13358};
    if (tableId != 1 || column < 0 || column > 2) return std::string();
    return LoadStr(ids[column]);
}

std::string OutEframe::GetColumnTableHeading(int tableId, int column) {
    static const int ids[] = {547, 545, 429, 571, 546, 431, 572};
    if (tableId != 2 || column < 0 || column > 6) return std::string();
    return LoadStr(ids[column]);
}

int OutEframe::GetHeadingUnitId(int tableId, int column) {
    const int length = UnitOfSystem(694, 690, 691), inertia = UnitOfSystem(422, 420, 424),
              area = UnitOfSystem(680, 681, 683);
    if (tableId == 1) {
        switch (column) {
        case 0: return length;
        case 1: return inertia;
        case 2: return area;
        default: return 0;
        }
    }
    if (tableId == 2) {
        switch (column) {
        case 0: return 735;
        case 1: case 4: return area;
        case 2: case 5: return inertia;
        case 3: case 6: return UnitOfSystem(694, 693, 691);
        default: return 0;
        }
    }
    return 652;
}

CGlyph* OutPrestressForces::BuildTable(PrintViewState* view, int reportId, std::vector<int>* context) {
    return BuildHookedTable(view, reportId, context);
}

CGlyph* OutPrestressForces::BuildGraphic(PrintViewState* view, int reportType, std::vector<int>* context) {
    return BuildHookedGraphic(view, reportType, context);
}

int OutPrestressForces::GetColumnUnitId(int, int q) {
    if (q == 0) return UnitOfSystem(694, 693, 691);
    if (q >= 1 && q <= 4) return UnitOfSystem(711, 730, 733);
    if (q == 5) return 652;
    if (q == 6) return UnitOfSystem(694, 690, 692);
    return 0;
}
