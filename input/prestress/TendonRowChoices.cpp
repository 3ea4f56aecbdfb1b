// The drop-down lists of a row of the tendon table built from the frame's
// material items: the prestress types a steel type allows, the steel sizes
// of its table, the anchorage sizes of the tendon's system; an empty list
// of a cell that can be edited is reported with a warning.
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/StringTable.h"

namespace tendonrowchoices {

constexpr int kStrandPrestressTypes = 21363;
constexpr int kWirePrestressTypes = 32991;
constexpr int kNoOptions = 15125;
constexpr int kDiameterHeading = 22000;
constexpr int kAreaHeading = 22001;
constexpr int kBreakingLoadHeading = 22002;
constexpr int kDescriptionHeading = 22017;
constexpr int kAnchorageSizeHeading = 21687;
constexpr int kFieldSteelDiameter = 2;
constexpr int kFieldPrestressType = 3;
constexpr int kFieldAnchorageSize = 4;
constexpr int kFieldStrands = 5;
constexpr int kGreyed = 2;

float NumberOf(CGridDataItem* item, int field, int record, int gridId, int sub) {
    CellValueRef value;
    if (!item || !item->GetCellValuePointer(value, field, record, gridId, sub, nullptr)) return 0.0f;
    if (const float* f = value.AsFloat()) return *f;
    if (const short* s = value.AsShort()) return static_cast<float>(*s);
    if (const int* i = value.AsInt()) return static_cast<float>(*i);
    if (const char* c = value.AsChar()) return static_cast<float>(*c);
    return 0.0f;
}

std::string TextOf(CGridDataItem* item, int field, int record, int gridId, int sub) {
    CellValueRef value;
    if (!item || !item->GetCellValuePointer(value, field, record, gridId, sub, nullptr)) return std::string();
    if (const CStr* text = value.AsText()) return text->c_str();
    return std::string();
}

// A steel-table value in the current unit of its column, with the label.
std::string Formatted(CGridDataItem* item, int field, int record, int gridId, int fallbackUnit) {
    const CUnitFormat* format = CUnitFormatProvider::GetFormatInUse();
    const int unit = format ? format->GetColumnUnit(gridId, field + 1) : fallbackUnit;
    std::string text;
    UnitConverter::FormatValue(NumberOf(item, field, record, gridId, 0), unit > 0 ? unit : fallbackUnit, text, true);
    return text;
}

int Rows(CGridDataItem* item, int gridId, int sub) {
    if (!item || gridId <= 0) return 0;
    const int n = item->GetRecordCount(gridId, sub, nullptr);
    return n > 0 ? n : 0;
}

}  // namespace tendonrowchoices

void InPrestressDataSet::BuildTendonRowChoices(int row) {
    using namespace tendonrowchoices;
    short tendon = 0, strip = 0;
    GetTendonAndStrip(row, &tendon, &strip);
    if (tendon < 1) return;
    const int gridRow = row + GetHeaderRowCount(16);
    const int col = GetHeaderColCount(16);

    // The prestress types the steel allows (a list of the string table);
    // wire has no monostrand, bars have no list.
    int types = 0;
    switch (steelType.Get(tendon)) {
        case 0: types = kStrandPrestressTypes; break;
        case 2:
            types = kWirePrestressTypes;
            if (prestressType.Get(tendon) == 0) prestressType.At(tendon) = 1;
            break;
        default: break;
    }
    if (types) SetChoiceListById(16, gridRow, col + kFieldPrestressType, types, false);
    else SetChoiceList(16, gridRow, col + kFieldPrestressType, std::string(), false);

    // The sizes of the steel table of the tendon's steel type.
    int steelGrid = 0;
    CGridDataItem* steelItem = GetSteelTableItem(tendon, &steelGrid);
    const int sizes = Rows(steelItem, steelGrid, 0);
    const std::string list = steelSizeLists.Get(itemList, steelGrid, [&] {
        std::string made;
        made.reserve(64 + 48 * static_cast<size_t>(sizes));
        for (int heading : {kDiameterHeading, kAreaHeading, kBreakingLoadHeading, kDescriptionHeading})
            made.append("\t").append(StrView(heading));
        made.append("\n");
        for (int i = 0; i < sizes; ++i) {
            made.append(std::to_string(i)).append("\t").append(Formatted(steelItem, 0, i, steelGrid, 694));
            made.append("\t").append(Formatted(steelItem, 1, i, steelGrid, 680));
            made.append("\t").append(Formatted(steelItem, 2, i, steelGrid, 711));
            made.append("\t").append(TextOf(steelItem, 17, i, steelGrid, 0)).append("\n");
        }
        return made;
    });
    static const std::string sizeWidths = "0,100,100,100,100";
    SetChoiceList(16, gridRow, col + kFieldSteelDiameter, list, false, 1, 1, 0, 0, 1, sizeWidths);
    if (sizes == 0 && GetCellState(kFieldSteelDiameter, row, 16, 0, nullptr) != kGreyed)
        errorList.AddError(kNoOptions, 1, row, kFieldSteelDiameter, 16);

    if (steelType.Get(tendon) == 1) BuildAnchorageTypeChoices(row);
    else BuildAnchorageSizeChoices(row);
}

void InPrestressDataSet::BuildAnchorageSizeChoices(int row) {
    using namespace tendonrowchoices;
    short tendon = 0, strip = 0;
    GetTendonAndStrip(row, &tendon, &strip);
    if (tendon < 1) return;
    FrameDataSets* sets = GetDataSets();
    const InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    const short type = prestressType.Get(tendon);
    const bool unbondedFrame = general && general->reinTypeIdx == 2;
    const bool descriptions = !(type == 2 || (type == 0 && unbondedFrame));

    int grid = -2;
    CGridDataItem* item = GetTendonMaterialItem(static_cast<short>(row), 1, &grid);
    const int anchorages = grid > 0 ? Rows(item, grid, 0) : 0;
    const std::string_view sizeHeading = StrView(kAnchorageSizeHeading);
    const std::string_view descriptionHeading = descriptions ? StrView(kDescriptionHeading) : std::string_view();
    std::string list;
    list.reserve(4 + sizeHeading.size() + descriptionHeading.size() + 32 * static_cast<size_t>(anchorages));
    list.append("\t\t").append(sizeHeading);
    if (descriptions) list.append("\t").append(descriptionHeading);
    list += "\n";
    char line[64];
    for (int i = 0; i < anchorages; ++i) {
        const int size = static_cast<int>(std::lround(NumberOf(item, 0, i, grid, 0)));
        if (descriptions) {
            const std::string text = TextOf(item, 1, i, grid, 0);
            const std::string sizeText = std::to_string(size);
            list.append(std::to_string(i)).append("\t").append(sizeText).append(" ").append(text).append("\t");
            list.append(sizeText).append("\t").append(text).append("\n");
        } else {
            std::snprintf(line, sizeof line, "%d\t%d\t%d\n", i, size, size);
            list += line;
        }
    }
    SetChoiceList(16, row + GetHeaderRowCount(16), GetHeaderColCount(16) + kFieldAnchorageSize, list, false, 1, 1, 0,
                  0, 1, descriptions ? "0,0,100,100" : "0,0,100");
    if (anchorages == 0 && GetCellState(kFieldAnchorageSize, row, 16, 0, nullptr) != kGreyed)
        errorList.AddError(kNoOptions, 1, row, kFieldAnchorageSize, 16);

    BuildAnchorageTypeChoices(row);
    BuildStrandCountChoices(row);
}
