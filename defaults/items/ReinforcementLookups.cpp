// The choice lists of the reinforcement catalogues (bar, mesh and FRP types
// and sizes, strand sizes) and the lookups over them.
#include "defaults/items/ReinforcementLookups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefCarbonFiber.h"
#include "defaults/items/DefMatReinforcement.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "defaults/items/DefStrand.h"
#include "document/GridDataItemList.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace {

constexpr int kLookupStressKind = 7;
constexpr const char* kLookupNoneLine = "-1\t \t \t \n";
constexpr const char* kLookupFrpNoneLine = "-1\t \t \t \t \n";

std::string LookupFormat(float value, int unit) {
    std::string text;
    UnitConverter::FormatValue(value, unit, text, true, true, -1);
    return text;
}

void AppendFormat(std::string& list, float value, int unit) { list.append(LookupFormat(value, unit)); }

void AppendNumber(std::string& list, int value) {
    char number[16];
    const int digits = std::snprintf(number, sizeof number, "%d", value);
    list.append(number, static_cast<size_t>(digits));
}

// The unit the current unit format gives a grid column (counted from 1).
int LookupColumnUnit(CGridDataItem& item, int gridId, int column) {
    if (CGridDataItemList* list = item.GetItemList()) return list->GetColumnUnit(gridId, column);
    CUnitFormat* format = CUnitFormatProvider::GetFormatInUse();
    return format ? format->GetColumnUnit(gridId, column) : 0;
}

// A title line: a blank, then each text after a tab.
void AppendTitle(std::string& list, std::initializer_list<int> ids) {
    list.push_back(' ');
    for (int id : ids) {
        list.push_back('\t');
        list.append(StrView(id));
    }
    list.push_back('\n');
}

// The title of a type list: designation, type, an empty heading, the
// stress and the description.
void AppendTypeTitle(std::string& list, int designation, int type, int stress, int description) {
    list.append(" \t");
    list.append(StrView(designation));
    list.push_back('\t');
    list.append(StrView(type));
    list.append("\t \t");
    list.append(StrView(stress));
    list.push_back('\t');
    list.append(StrView(description));
    list.push_back('\n');
}

// Room for the lines of a list made line by line (a guess: the list grows
// past it when its lines are longer).
void ReserveLines(std::string& list, int lines, size_t perLine) {
    list.reserve(list.size() + 64 + perLine * static_cast<size_t>(std::clamp(lines, 0, 256)));
}

// Appends one line of a type list: value, designation, type label,
// designation and stress, stress, description.
void AppendTypeLine(std::string& list, int value, std::string_view designation, std::string_view type, float stress,
                    std::string_view description) {
    const std::string s = LookupFormat(stress, UnitConverter::GetQuantityUnit(kLookupStressKind));
    AppendNumber(list, value);
    list.append("\t").append(designation).append("\t").append(type);
    list.append("\t").append(designation).append(" ").append(s).append("\t").append(s).append("\t");
    list.append(description).append("\n");
}

void AppendReinfTypeList(std::string& list, MultiDimArray<ReinfTypeRecord>& types, int first) {
    const std::string surfaceTypes = LoadStr(32989);
    ReserveLines(list, types.GetExtent(0), 96);
    for (int i = 0; i < types.GetExtent(0); ++i) {
        const ReinfTypeRecord& t = types.At(i);
        const std::string type = CMyUtil::GetSubString(surfaceTypes, t.surfaceType, 1);
        AppendTypeLine(list, first + i, t.designation.c_str(), type, t.yieldStress, t.description.c_str());
    }
}

// A size list: the title, the none line when asked, one line per row of
// the type's size table (its number, then what fields appends).
template <typename Row, typename Fields>
std::string LookupSizeList(MultiDimArray<Row>* sizes, int rows, std::initializer_list<int> title, const char* noneLine,
                           bool withNone, Fields fields) {
    std::string list;
    ReserveLines(list, sizes ? rows : 0, 48);
    AppendTitle(list, title);
    if (withNone) list += noneLine;
    if (!sizes) return list;
    for (int i = 0; i < rows; ++i) {
        AppendNumber(list, i);
        fields(list, sizes->At(i));
        list.push_back('\n');
    }
    return list;
}

// The fields of a size line: the nominal size, then two values.
template <typename Name>
void AppendSizeFields(std::string& list, const Name& nominal, float first, int firstUnit, float second, int secondUnit) {
    list.push_back('\t');
    list.append(nominal.c_str());
    list.push_back('\t');
    AppendFormat(list, first, firstUnit);
    list.push_back('\t');
    AppendFormat(list, second, secondUnit);
}

}  // namespace

// ------------------------------------------------------------ bars

std::string DefReinBar::GetBarTypeChoiceList() {
    return passLists.Get(itemList, 0, [this] {
        std::string list;
        AppendTypeTitle(list, 21599, 21600, 21601, 21612);
        AppendReinfTypeList(list, tables.types, 0);
        return list;
    });
}

std::string DefReinBar::GetBarSizeChoiceList(short type, bool withNone) {
    return passLists.Get(itemList, defitem::SizeListKey(type, withNone), [&] { return MakeBarSizeChoiceList(type, withNone); });
}

std::string DefReinBar::MakeBarSizeChoiceList(short type, bool withNone) {
    const int rows = type < 0 ? 0 : GetRecordCount(141, type, nullptr);
    MultiDimArray<BarSizeRecord>* sizes = type >= 0 && type < GetTypeCount() ? tables.sizes.Get(type) : nullptr;
    const int dUnit = LookupColumnUnit(*this, 141, 2), aUnit = LookupColumnUnit(*this, 141, 3);
    return LookupSizeList(sizes, rows, {21714, 21715, 21716}, kLookupNoneLine, withNone,
                          [&](std::string& list, const BarSizeRecord& s) {
                              AppendSizeFields(list, s.nominalSize, s.diameter, dUnit, s.area, aUnit);
                          });
}

std::string DefReinBar::GetBarOrMeshSizeChoiceList(short index) {
    if (index < GetTypeCount()) return GetBarSizeChoiceList(index, false);
    auto* mesh = itemList ? dynamic_cast<DefMesh*>(itemList->GetItem(28, 0)) : nullptr;
    if (!mesh) {
        std::string title;
        AppendTitle(title, {21613, 21614, 21615});
        return title;
    }
    return mesh->GetMeshSizeChoiceList(static_cast<short>(index - GetTypeCount()), false);
}

short DefReinBar::FindNearestBarSize(short type, float value, short* row, float* found) {
    return defitem::FindNearestReinforcementSize(type, 0, this, value, row, found);
}

// ------------------------------------------------------------ meshes

std::string DefMesh::GetMeshTypeChoiceList(bool afterBars) {
    return passLists.Get(itemList, afterBars ? 1 : 0, [&] { return MakeMeshTypeChoiceList(afterBars); });
}

std::string DefMesh::MakeMeshTypeChoiceList(bool afterBars) {
    int first = 0;
    if (afterBars && itemList)
        if (auto* bars = dynamic_cast<DefReinBar*>(itemList->GetItem(27, 0))) first = bars->GetTypeCount();
    std::string list;
    if (first == 0) AppendTypeTitle(list, 21599, 21600, 21601, 21612);
    AppendReinfTypeList(list, tables.types, first);
    return list;
}

std::string DefMesh::GetMeshSizeChoiceList(short type, bool withNone) {
    return passLists.Get(itemList, defitem::SizeListKey(type, withNone), [&] { return MakeMeshSizeChoiceList(type, withNone); });
}

std::string DefMesh::MakeMeshSizeChoiceList(short type, bool withNone) {
    const int rows = type < 0 ? 0 : GetRecordCount(127, type, nullptr);
    MultiDimArray<MeshSizeRecord>* sizes = type >= 0 && type < GetTypeCount() ? tables.sizes.Get(type) : nullptr;
    const int dUnit = LookupColumnUnit(*this, 127, 2), aUnit = LookupColumnUnit(*this, 127, 3);
    return LookupSizeList(sizes, rows, {21613, 21614, 21615}, kLookupNoneLine, withNone,
                          [&](std::string& list, const MeshSizeRecord& s) {
                              AppendSizeFields(list, s.nominalSize, s.mainDiameter, dUnit, s.mainArea, aUnit);
                          });
}

// ------------------------------------------------------------ fibre-reinforced polymer

std::string DefCarbonFiber::GetFiberTypeChoiceList(bool afterBarsAndMeshes) {
    int first = 0;
    if (afterBarsAndMeshes && itemList) {
        if (auto* bars = dynamic_cast<DefReinBar*>(itemList->GetItem(27, 0))) first += bars->GetTypeCount();
        if (auto* meshes = dynamic_cast<DefMesh*>(itemList->GetItem(28, 0))) first += meshes->GetTypeCount();
    }
    std::string list;
    if (first == 0) AppendTypeTitle(list, 21624, 21600, 21625, 21634);
    ReserveLines(list, GetTypeCount(), 96);
    for (int i = 0; i < GetTypeCount(); ++i) {
        const CarbonFiberTypeRecord& t = tables.types.At(i);
        AppendTypeLine(list, first + i, t.designation.c_str(), "CF", t.breakingStress, t.description.c_str());
    }
    return list;
}

std::string DefCarbonFiber::GetFiberSizeChoiceList(short type, bool withNone) {
    const int rows = type < 0 ? 0 : GetRecordCount(128, type, nullptr);
    MultiDimArray<CarbonFiberSizeRecord>* sizes =
        type >= 0 && type < GetTypeCount() ? tables.sizes.Get(type) : nullptr;
    const int tUnit = LookupColumnUnit(*this, 128, 2), aUnit = LookupColumnUnit(*this, 128, 4);
    return LookupSizeList(sizes, rows, {21637, 21638, 21640}, kLookupFrpNoneLine, withNone,
                          [&](std::string& list, const CarbonFiberSizeRecord& s) {
                              AppendSizeFields(list, s.nominalSize, s.thickness, tUnit, s.area, aUnit);
                          });
}

// ------------------------------------------------------------ strands

void DefStrand::GetSizeChoiceList(int itemId, CGridDataItemList* list, std::string& out) {
    if (itemId != 31 && itemId != 37 && itemId != 38) return;
    auto* item = list ? dynamic_cast<DefStrand*>(list->GetItem(itemId, 0)) : nullptr;
    out.clear();
    out.append(StrView(22000));
    out.push_back('\t');
    out.append(StrView(22001));
    out.push_back('\t');
    out.append(StrView(22002));
    out.push_back('\n');
    if (!item) return;
    const int length = UnitConverter::GetQuantityUnit(4), area = UnitConverter::GetQuantityUnit(2),
              force = UnitConverter::GetQuantityUnit(10);
    ReserveLines(out, item->sizes.GetExtent(0), 40);
    for (int r = 0; r < item->sizes.GetExtent(0); ++r) {
        const StrandSizeRecord& s = item->sizes.At(r);
        AppendFormat(out, s.diameter, length);
        out.push_back('\t');
        AppendFormat(out, s.area, area);
        out.push_back('\t');
        AppendFormat(out, s.breakingLoad, force);
        out.push_back('\n');
    }
}

// ------------------------------------------------------------ lookups

namespace defitem {

std::string GetFlexuralBarSizeChoiceList(CGridDataItemList* list) {
    auto* choices = list ? dynamic_cast<DefMatReinforcement*>(list->GetItem(25, 0)) : nullptr;
    return choices ? choices->GetFlexuralBarSizeChoiceList() : std::string();
}

std::string GetFlexuralMeshSizeChoiceList(CGridDataItemList* list) {
    auto* choices = list ? dynamic_cast<DefMatReinforcement*>(list->GetItem(25, 0)) : nullptr;
    return choices ? choices->GetFlexuralMeshSizeChoiceList() : std::string();
}

void GetBarAndMeshTypeChoiceList(CGridDataItemList* list, std::string& out, std::string& meshOut, bool combined) {
    auto* bars = list ? dynamic_cast<DefReinBar*>(list->GetItem(27, 0)) : nullptr;
    auto* meshes = list ? dynamic_cast<DefMesh*>(list->GetItem(28, 0)) : nullptr;
    out = bars ? bars->GetBarTypeChoiceList() : std::string();
    meshOut = meshes ? meshes->GetMeshTypeChoiceList(combined) : std::string();
    if (combined) out += meshOut;
}

short FindNearestReinforcementSize(short type, int kind, CGridDataItem* item, float value, short* row,
                                   float* found) {
    if (found) *found = 0.0f;
    int gridId = 0, field = 0;
    switch (kind) {
    case 0: gridId = 141; field = 2; break;
    case 1: gridId = 127; field = 2; break;
    case 2: gridId = 128; field = 3; break;
    case 3: gridId = 129; field = 6; break;
    default: return -1;
    }
    if (!item) return 0;
    const short count = static_cast<short>(item->GetRecordCount(gridId, type, nullptr));
    float best = 99999.0f;
    for (short i = 0; i < count; ++i) {
        CellValueRef v;
        if (!item->GetCellValuePointer(v, field, i, gridId, type, nullptr) || !v.AsFloat()) continue;
        const float size = *v.AsFloat();
        const float difference = std::fabs(value - size);
        if (difference < 1.0f) {
            if (row) *row = i;
            if (found) *found = size;
            return count;
        }
        if (difference < best) {
            best = difference;
            if (row) *row = i;
            if (found) *found = size;
        }
    }
    return count;
}

void GetAnchorageSizeList(int itemId, int sizeIndex, CGridDataItemList* list, std::string& out, int* defaultRow) {
    if (itemId != 32 && itemId != 33 && itemId != 35 && itemId != 39) return;
    CGridDataItem* item = list ? list->GetItem(itemId, sizeIndex) : nullptr;
    out.clear();
    if (defaultRow) *defaultRow = 0;
    if (!item) return;
    const int rows = item->GetRecordCount(itemId, 0, nullptr);
    for (int i = 0; i < rows; ++i) {
        CellValueRef size, flag;
        if (item->GetCellValuePointer(size, 0, i, itemId, 0, nullptr) && size.AsShort())
            out += FormatC("%d", *size.AsShort()) + "\n";
        if (item->GetCellValuePointer(flag, 7, i, itemId, 0, nullptr) && flag.AsChar() && *flag.AsChar() == 'Y' &&
            defaultRow)
            *defaultRow = i;
    }
}

void GetDuctCableCountList(int gridId, int sizeIndex, int anchorage, CGridDataItemList* list, std::string& out,
                           int* row) {
    int itemId = 0;
    switch (gridId) {
    case 132: itemId = 32; break;
    case 134: itemId = 33; break;
    case 136: itemId = 35; break;
    case 140: itemId = 39; break;
    default: return;
    }
    CGridDataItem* item = list ? list->GetItem(itemId, sizeIndex) : nullptr;
    out.clear();
    if (row) *row = 0;
    if (!item) return;
    const int rows = item->GetRecordCount(gridId, anchorage, nullptr);
    int most = 0;
    for (int i = 0; i < rows; ++i) {
        CellValueRef cables;
        if (!item->GetCellValuePointer(cables, 0, i, gridId, anchorage, nullptr) || !cables.AsShort()) continue;
        const int n = *cables.AsShort();
        out += FormatC("%d", n) + "\n";
        if (i == 0 || n > most) {
            most = n;
            if (row) *row = i;
        }
    }
}

}  // namespace defitem
