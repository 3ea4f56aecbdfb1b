#include "xsection/documents/ColumnDataSets.h"

#include <algorithm>
#include <memory>

#include "defaults/DefaultItemFrame.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/ReinforcementLookups.h"
#include "document/DocumentHost.h"
#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "foundation/MyUtil.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "xsection/documents/ColumnDoc.h"

namespace columnitems {

constexpr int kDesignCodeTemplate = 259;
constexpr int kMaterialsTemplate = 232;
constexpr uint32_t kChangedColour = 0x00FACE87;  // RGB(135, 206, 250)
// 6.5.16.0: the last layout with one design rotation kept in the general data.
constexpr int kLastSingleRotationVersion = 60516000;
// 6.5.8.0: the last layout without the creep moment ratio.
constexpr int kLastWithoutCreepRatioVersion = 60508000;
// Files from this version keep the descriptions of the interaction points.
constexpr int kFirstPointDescriptionVersion = 6121;
constexpr int32_t kMaxRotations = 65536;
constexpr int32_t kMaxPoints = 65536;

template <class T>
T* FirstItem(CGridDataItemList* list, int id) {
    CGridDataItemList::ItemVector* v = list ? list->GetItemVector(id) : nullptr;
    return v && !v->empty() ? dynamic_cast<T*>(v->front()) : nullptr;
}

template <class T>
CGridDataItem* CloneInto(const T& item, CGridDataItemList* owner) {
    auto* copy = new T(item);
    copy->SetItemList(owner);
    return copy;
}

int VersionOf(const CGridDataItem& item) { return defitem::FileVersionOf(item); }
bool OldLayout(const CGridDataItem& item, int last) { return defitem::FileAtMost(VersionOf(item), last); }

// The design-code number of the design-code general item (item 17).
int DesignCodeOf(CGridDataItemList* list) {
    auto* general = FirstItem<DefGeneral>(list, 17);
    return general ? general->GetDesignCode() : 0;
}

// The bar size nearest 600 mm² of the first bar type; 0 without bars.
int DefaultBarSize(CGridDataItemList* list) {
    CGridDataItem* bars = FirstItem<CGridDataItem>(list, 27);
    short row = 0;
    float found = 0.0f;
    if (bars && defitem::FindNearestReinforcementSize(0, 0, bars, 600.0f, &row, &found) > 0) return row;
    return 0;
}

void SetMaterialDefaults(DesignReinforcement& rein, CGridDataItemList* list) {
    const int size = DefaultBarSize(list);
    for (DesignReinforcement::Layer& layer : rein.layers) {
        layer.type = 0;
        layer.size = size;
        layer.cover = 20.0f;
        layer.area = 0.0f;
    }
}

// The array archive form's head: dimension count, extents, element count.
// Reading refuses a head of another shape or beyond the limit.
void CheckArrayHead(Archive& ar, int dimensions, const std::vector<int32_t>& fixed, int32_t limit, int32_t& extent) {
    const int32_t dims = ar.ReadInt32();
    if (dims != dimensions) ar.Fail(ArchiveException::badIndex, "array dimensions");
    extent = ar.ReadInt32();
    if (extent == -1) extent = 0;
    if (extent < 0 || extent > limit) ar.Fail(ArchiveException::badIndex, "array extent");
    int64_t count = extent;
    for (int32_t f : fixed) {
        const int32_t e = ar.ReadInt32();
        if (e != f) ar.Fail(ArchiveException::badIndex, "array extent");
        count *= f;
    }
    const int32_t stored = ar.ReadInt32();
    if (stored != count) ar.Fail(ArchiveException::badIndex, "array element count");
}

void WriteArrayHead(Archive& ar, int32_t extent, const std::vector<int32_t>& fixed) {
    ar << int32_t(1 + static_cast<int32_t>(fixed.size())) << extent;
    int64_t count = extent;
    for (int32_t f : fixed) {
        ar << f;
        count *= f;
    }
    ar << static_cast<int32_t>(count);
}

void SerializeActions(Archive& ar, SectionActionRecord& r) {
    if (ar.IsStoring()) {
        ar << r.calculationRequired << r.moment << r.axialForce << r.shear << r.shearWidth
           << r.reverseCalculationRequired << r.reverseMoment << r.reverseAxialForce << r.reverseShear;
        return;
    }
    r.calculationRequired = ar.ReadInt16();
    ar >> r.moment >> r.axialForce >> r.shear >> r.shearWidth;
    r.reverseCalculationRequired = ar.ReadInt16();
    ar >> r.reverseMoment >> r.reverseAxialForce >> r.reverseShear;
}

void SerializeReinforcement(Archive& ar, DesignReinforcement& rein) {
    for (DesignReinforcement::Layer& layer : rein.layers) {
        if (ar.IsStoring()) {
            ar << int32_t(layer.type) << int32_t(layer.size) << layer.cover << layer.area;
        } else {
            layer.type = ar.ReadInt32();
            layer.size = ar.ReadInt32();
            ar >> layer.cover >> layer.area;
        }
    }
}

}  // namespace columnitems

// ---------------------------------------------------------------- general data

ColumnGeneral::ColumnGeneral(CGridDataItemList* owner) : XSectionGeneral(owner) {
    id = kColumnGeneralId;
    compositeConcrete = 0;
    OnMaterialsChanged(0);
    SetHeaderCounts(id, 1, 2);
    SetRowTitles(id, 0, 33584, 1);
    // The defaults files' lists on the column's own grid: the section's
    // constructor put them on the section's grid id.
    SetDefaultsFileLists(FrameDefaults().GetDesignCodeFileTable(), FrameDefaults().GetMaterialsFileTable());
}

void ColumnGeneral::OnMaterialsChanged(int highlight) {
    // The concrete of columns that the materials' general item (24) names.
    CGridDataItem* materials = columnitems::FirstItem<CGridDataItem>(itemList, 24);
    if (!materials) return;
    CellValueRef v;
    if (materials->GetCellValuePointer(v, 0, 6, 24, 0, nullptr)) {
        if (const short* s = v.AsShort()) concreteStrength = *s;
        else if (const int* i = v.AsInt()) concreteStrength = *i;
    }
    if (highlight && itemList) itemList->HighlightRecord(id, 7, columnitems::kChangedColour, 0, 0, 0, false);
}

CGridDataItem* ColumnGeneral::Clone(CGridDataItemList* owner) const { return columnitems::CloneInto(*this, owner); }

bool ColumnGeneral::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) {
    if (gridId == id && col == 0 && row == 9) {
        value = CellValueRef(&tensionCurve);
        return true;
    }
    return XSectionGeneral::GetCellValuePointer(value, col, row, gridId, sub, view);
}

void ColumnGeneral::Serialize(Archive& ar) {
    XSectionGeneral::Serialize(ar);
    if (ar.IsStoring()) {
        ar << tensionCurve;
        return;
    }
    if (columnitems::OldLayout(*this, columnitems::kLastSingleRotationVersion)) legacyRotation = ar.ReadInt32();
    ar >> tensionCurve;
    if (tensionCurve != 'Y') tensionCurve = 'N';
}

// ---------------------------------------------------------------- design rotations

ColumnDesignPoint::ColumnDesignPoint(CGridDataItemList* owner) : CGridDataItem(owner) {
    id = kColumnDesignPointId;
    if (owner) columnitems::SetMaterialDefaults(defaultRotation.reinforcement, owner);
    for (DesignReinforcement::Layer& layer : defaultRotation.reinforcement.layers) layer.cover = 20.0f;
    rotations.assign(2, defaultRotation);
    rotations[1].rotation = 90.0f;
    SetHeaderCounts(kColumnDesignPointId, 2, 1);
    SetColumnTitles(kColumnDesignPointId, 0, 33980, 1);
    SetHeaderCounts(kColumnInteractionGridId, 2, 1);
    SetColumnTitles(kColumnInteractionGridId, 0, 33629, 1);
    SetHeaderCounts(kColumnActionGridId, 1, 2);
    SetColumnTitles(kColumnActionGridId, 0, 33998, 2);
    SetRowTitles(kColumnActionGridId, 0, 34002, 1);
    SetHeaderCounts(kColumnReinforcementGridId, 2, 1);
    SetRowTitles(kColumnReinforcementGridId, 0, 33778, 2);
    SetColumnTitles(kColumnReinforcementGridId, 0, 33780, 1);
}

int ColumnDesignPoint::GetOwnerGridId(int gridId) {
    switch (gridId) {
    case kColumnActionGridId:
    case kColumnReinforcementGridId:
    case kColumnInteractionGridId: return kColumnDesignPointId;
    default: return -1;
    }
}

CGridDataItem* ColumnDesignPoint::Clone(CGridDataItemList* owner) const {
    return columnitems::CloneInto(*this, owner);
}

DesignRotation& ColumnDesignPoint::Rotation(int index) {
    if (index < 0 || index >= RotationCount()) return defaultRotation;
    return rotations[static_cast<size_t>(index)];
}

bool ColumnDesignPoint::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView*) {
    if (row < 0) return false;
    switch (gridId) {
    case kColumnDesignPointId:
        if (row >= RotationCount() || col > 0) return false;
        if (col < 0) {
            headerText = CStr(("  " + std::to_string(row + 1)).c_str());
            value = CellValueRef(&headerText);
            return true;
        }
        value = CellValueRef(&rotations[static_cast<size_t>(row)].rotation);
        return true;
    case kColumnInteractionGridId: {
        DesignRotation& r = Rotation(sub);
        if (col == -1) {
            headerText = CStr(("  " + std::to_string(row + 1)).c_str());
            value = CellValueRef(&headerText);
            return true;
        }
        if (col < 0 || col > 2 || row >= static_cast<int>(r.points.size())) return false;
        DesignRotation::Point& p = r.points[static_cast<size_t>(row)];
        if (col == 0) value = CellValueRef(&p.moment);
        else if (col == 1) value = CellValueRef(&p.axial);
        else value = CellValueRef(&p.description);
        return true;
    }
    case kColumnActionGridId: {
        DesignRotation& r = Rotation(sub);
        if (col < 0 || col >= static_cast<int>(r.sectionActions.size())) return false;
        SectionActionRecord& a = r.sectionActions[static_cast<size_t>(col)];
        switch (row) {
        case 0: value = CellValueRef(&a.calculationRequired); return true;
        case 1: value = CellValueRef(&a.moment); return true;
        case 2: value = CellValueRef(&a.axialForce); return true;
        case 3: value = CellValueRef(&a.shear); return true;
        case 4: value = CellValueRef(&a.shearWidth); return true;
        case 6: value = CellValueRef(&a.reverseCalculationRequired); return true;
        case 7: value = CellValueRef(&a.reverseMoment); return true;
        case 8: value = CellValueRef(&a.reverseAxialForce); return true;
        case 9: value = CellValueRef(&a.reverseShear); return true;
        default: return false;
        }
    }
    case kColumnReinforcementGridId: {
        if (row > 1 || col < 0 || col > 3) return false;
        DesignReinforcement::Layer& layer = Rotation(sub).reinforcement.layers[static_cast<size_t>(row)];
        switch (col) {
        case 0: value = CellValueRef(&layer.type); return true;
        case 1: value = CellValueRef(&layer.size); return true;
        case 2: value = CellValueRef(&layer.cover); return true;
        default: value = CellValueRef(&layer.area); return true;
        }
    }
    default: return false;
    }
}

int ColumnDesignPoint::GetRecordCount(int gridId, int sub, DocView*) {
    switch (gridId) {
    case kColumnDesignPointId: return RotationCount();
    case kColumnInteractionGridId: return static_cast<int>(Rotation(sub).points.size());
    case kColumnActionGridId: return static_cast<int>(Rotation(sub).sectionActions.size());
    case kColumnReinforcementGridId: return 2;
    default: return 0;
    }
}

int ColumnDesignPoint::GetCellState(int col, int row, int gridId, int sub, DocView*) {
    if (gridId != kColumnActionGridId) return 0;
    // The title row above the records is no field: its cells keep their
    // titles (greyed, the limit states' names went blank).
    if (row < 0) return 0;
    const DesignRotation& r = Rotation(sub);
    if (col < 0 || col >= static_cast<int>(r.sectionActions.size())) return 2;
    if (row == 0 || row == 6) return 0;
    if (row == 5) return 2;
    constexpr int kCharacteristic = 3;
    const SectionActionRecord& characteristic = r.sectionActions[kCharacteristic];
    const bool reverse = row >= 7;
    const bool required = (reverse ? characteristic.reverseCalculationRequired : characteristic.calculationRequired) == 'Y';
    const int base = reverse ? row - 6 : row;  // 1 moment, 2 axial force, 3 shear, 4 width
    if (base == 1 || base == 2) return col < kCharacteristic || required ? 0 : 2;
    // Shear and its width: the ultimate state, or the characteristic one
    // when it is calculated.
    if (col == 0) return 0;
    return col == kCharacteristic && required ? 0 : 2;
}

std::string ColumnDesignPoint::GetDisabledReason(int col, int row, int gridId, int sub) {
    constexpr int kPastTheLimitStates = 79325, kRowBetweenTheActions = 79326, kTickCharacteristic = 79327,
                  kTickCharacteristicReverse = 79328, kServiceTakesNoShear = 79329,
                  kServiceTakesNoReverseShear = 79330;
    const int state = GetCellState(col, row, gridId, sub, nullptr);
    if (state != 1 && state != 2) return std::string();
    // The unit column left of the limit states heads the rows: no field.
    if (col < 0) return std::string();
    if (col >= static_cast<int>(Rotation(sub).sectionActions.size())) return LoadStr(kPastTheLimitStates);
    if (row == 5) return LoadStr(kRowBetweenTheActions);
    // The rest follows GetCellState: the characteristic state's actions wait
    // for its box; the two other service states take no shear at all.
    constexpr int kCharacteristic = 3;
    const bool reverse = row >= 7;
    if (col == kCharacteristic) return LoadStr(reverse ? kTickCharacteristicReverse : kTickCharacteristic);
    return LoadStr(reverse ? kServiceTakesNoReverseShear : kServiceTakesNoShear);
}

bool ColumnDesignPoint::IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) {
    if (gridId != kColumnInteractionGridId) return true;
    if (col < 0 || row < 0) return false;
    if (col != 0) return true;
    CellValueRef v;
    if (!GetCellValuePointer(v, col, row, gridId, sub, view) || !v.AsFloat()) return false;
    return *v.AsFloat() >= 0.0f;
}

void ColumnDesignPoint::SyncResults() {
    auto* sets = dynamic_cast<CColumnDataSets*>(itemList);
    auto* doc = sets ? dynamic_cast<CColumnDoc*>(sets->GetDocument()) : nullptr;
    if (doc) doc->SyncColumnResults();
}

void ColumnDesignPoint::InsertRotations(int start, int count) {
    if (count <= 0) return;
    if (start < 0 || start > RotationCount()) start = RotationCount();
    DesignRotation fresh = defaultRotation;
    columnitems::SetMaterialDefaults(fresh.reinforcement, itemList);
    rotations.insert(rotations.begin() + start, static_cast<size_t>(count), fresh);
    auto* sets = dynamic_cast<CColumnDataSets*>(itemList);
    if (auto* doc = sets ? dynamic_cast<CColumnDoc*>(sets->GetDocument()) : nullptr)
        doc->OnRotationsInserted(start, count);
    MarkForUpdate(kColumnDesignPointId);
}

void ColumnDesignPoint::RemoveRotations(int start, int count) {
    if (start < 0 || start >= RotationCount() || count <= 0) return;
    count = std::min(count, RotationCount() - start);
    rotations.erase(rotations.begin() + start, rotations.begin() + start + count);
    auto* sets = dynamic_cast<CColumnDataSets*>(itemList);
    if (auto* doc = sets ? dynamic_cast<CColumnDoc*>(sets->GetDocument()) : nullptr)
        doc->OnRotationsRemoved(start, count);
    MarkForUpdate(kColumnDesignPointId);
}

void ColumnDesignPoint::InsertInteractionPoints(int rotation, int start, int count) {
    if (rotation < 0 || rotation >= RotationCount() || count <= 0) return;
    std::vector<DesignRotation::Point>& points = rotations[static_cast<size_t>(rotation)].points;
    if (start < 0 || start > static_cast<int>(points.size())) start = static_cast<int>(points.size());
    points.insert(points.begin() + start, static_cast<size_t>(count), DesignRotation::Point{});
    MarkForUpdate(kColumnInteractionGridId);
}

void ColumnDesignPoint::RemoveInteractionPoints(int rotation, int start, int count) {
    if (rotation < 0 || rotation >= RotationCount() || count <= 0) return;
    std::vector<DesignRotation::Point>& points = rotations[static_cast<size_t>(rotation)].points;
    if (start < 0 || start >= static_cast<int>(points.size())) return;
    count = std::min(count, static_cast<int>(points.size()) - start);
    points.erase(points.begin() + start, points.begin() + start + count);
    MarkForUpdate(kColumnInteractionGridId);
}

void ColumnDesignPoint::GetRotationAngles(std::vector<float>& angles) const {
    angles.clear();
    for (const DesignRotation& r : rotations) angles.push_back(r.rotation);
}

void ColumnDesignPoint::Serialize(Archive& ar) {
    using namespace columnitems;
    if (ar.IsStoring()) {
        WriteArrayHead(ar, RotationCount(), {});
        for (DesignRotation& r : rotations) {
            ar << r.rotation;
            WriteArrayHead(ar, static_cast<int32_t>(r.points.size()), {2});
            for (const DesignRotation::Point& p : r.points) ar << p.moment << p.axial;
            WriteArrayHead(ar, static_cast<int32_t>(r.points.size()), {});
            for (const DesignRotation::Point& p : r.points) ar << p.description;
            WriteArrayHead(ar, static_cast<int32_t>(r.sectionActions.size()), {});
            for (SectionActionRecord& a : r.sectionActions) SerializeActions(ar, a);
            SerializeReinforcement(ar, r.reinforcement);
        }
        return;
    }
    const bool single = OldLayout(*this, kLastSingleRotationVersion);
    const bool withDescriptions = !OldLayout(*this, kFirstPointDescriptionVersion - 1);
    auto readRotation = [&](DesignRotation& r, bool oldForm) {
        if (!oldForm) ar >> r.rotation;
        int32_t points = 0;
        CheckArrayHead(ar, 2, {2}, kMaxPoints, points);
        r.points.assign(static_cast<size_t>(points), DesignRotation::Point{});
        for (DesignRotation::Point& p : r.points) ar >> p.moment >> p.axial;
        if (withDescriptions) {
            int32_t n = 0;
            CheckArrayHead(ar, 1, {}, kMaxPoints, n);
            if (n != points) ar.Fail(ArchiveException::badIndex, "point descriptions");
            for (DesignRotation::Point& p : r.points) ar >> p.description;
        }
        if (oldForm) return;
        int32_t actions = 0;
        CheckArrayHead(ar, 1, {}, 4, actions);
        if (actions != 4) ar.Fail(ArchiveException::badIndex, "section actions");
        for (SectionActionRecord& a : r.sectionActions) SerializeActions(ar, a);
        SerializeReinforcement(ar, r.reinforcement);
    };
    std::vector<DesignRotation> read;
    if (single) {
        DesignRotation r;
        if (auto* general = FirstItem<ColumnGeneral>(itemList, kColumnGeneralId))
            r.rotation = static_cast<float>(general->legacyRotation);
        readRotation(r, true);
        read.push_back(std::move(r));
    } else {
        int32_t count = 0;
        CheckArrayHead(ar, 1, {}, kMaxRotations, count);
        for (int32_t i = 0; i < count; ++i) {
            DesignRotation r = defaultRotation;
            readRotation(r, false);
            read.push_back(std::move(r));
        }
    }
    rotations = std::move(read);
}

// ---------------------------------------------------------------- slenderness

ColumnSlenderness::ColumnSlenderness(CGridDataItemList* owner) : CGridDataItem(owner) {
    id = kColumnSlendernessId;
    SetHeaderCounts(id, 1, 2);
    SetRowTitles(id, 0, 33613, 1);
    SetChoiceListById(id, 2, 2, 33577, false);
}

CGridDataItem* ColumnSlenderness::Clone(CGridDataItemList* owner) const {
    return columnitems::CloneInto(*this, owner);
}

bool ColumnSlenderness::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) {
    if (gridId != id || col != 0) return false;
    switch (row) {
    case 0: value = CellValueRef(&unsupportedLength); return true;
    case 1: value = CellValueRef(&framing); return true;
    case 2: value = CellValueRef(&lengthFactorBraced); return true;
    case 3: value = CellValueRef(&lengthFactorSway); return true;
    case 4: value = CellValueRef(&creepMomentRatio); return true;
    case 5: value = CellValueRef(&momentM1); return true;
    case 6: value = CellValueRef(&momentM1s); return true;
    case 7: value = CellValueRef(&momentM2); return true;
    case 8: value = CellValueRef(&momentM2s); return true;
    case 9: value = CellValueRef(&axialLoadRatio); return true;
    case 10: value = CellValueRef(&appliedAxialLoad); return true;
    case 11: value = CellValueRef(&memberDepth); return true;
    default: return false;
    }
}

bool ColumnSlenderness::IsFieldEnabled(int field, int, int, DocView*) {
    if (field < 0) return false;
    const int code = columnitems::DesignCodeOf(itemList);
    // The member depth b: the BS 8110 family and IS 456.
    if (field == 11) return code == 3 || code == 5 || code == 6 || code == 7 || code == 8;
    if (framing == 0) return field != 3 && field != 6 && field != 8 && field != 9;
    if (code == 1) return true;
    if ((field == 6 || field == 8) && code != 10 && code != 13) return false;
    if (field == 2 && code != 0 && code != 5) return false;
    return true;
}

bool ColumnSlenderness::OnCellValueChanged(int col, int row, int, int, int, DocView*) {
    if (col == 0 && row == 1) {
        if (framing == 0) {
            momentM1s = 0.0f;
            momentM2s = 0.0f;
        }
        MarkForUpdate(id);
    }
    return true;
}

void ColumnSlenderness::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << unsupportedLength << framing << lengthFactorBraced << lengthFactorSway << momentM1 << momentM1s
           << momentM2 << momentM2s << axialLoadRatio << appliedAxialLoad << memberDepth << creepMomentRatio;
        return;
    }
    ar >> unsupportedLength;
    framing = ar.ReadInt16();
    if (framing != 1) framing = 0;
    ar >> lengthFactorBraced >> lengthFactorSway >> momentM1 >> momentM1s >> momentM2 >> momentM2s >>
        axialLoadRatio >> appliedAxialLoad >> memberDepth;
    if (!columnitems::OldLayout(*this, columnitems::kLastWithoutCreepRatioVersion)) ar >> creepMomentRatio;
}

// ---------------------------------------------------------------- container

CColumnDataSets::CColumnDataSets(CDruxDoc* document) : XSectionDataSets(document, false) {
    templateId = kColumnTemplateId;
    CreateItems();
}

CColumnDataSets::CColumnDataSets() : XSectionDataSets() { templateId = kColumnTemplateId; }

CGridDataItemList* CColumnDataSets::Clone() {
    auto copy = std::make_unique<CColumnDataSets>();
    *copy = *this;
    return copy.release();
}

void CColumnDataSets::CreateItems() {
    ImportDesignCode(DocHost().GetCurrentDoc(columnitems::kDesignCodeTemplate));
    status = ImportMaterials(DocHost().GetCurrentDoc(columnitems::kMaterialsTemplate)) ? 1 : 0;
    // The design data reads the design-code items and the general data,
    // the design rotations the bar catalogue, as they are made.
    for (CGridDataItem* item : {static_cast<CGridDataItem*>(new ColumnGeneral(this)),
                                static_cast<CGridDataItem*>(new ColumnDesignPoint(this)),
                                static_cast<CGridDataItem*>(new ColumnSlenderness(this)),
                                static_cast<CGridDataItem*>(new XDesignData(this))}) {
        std::unique_ptr<CGridDataItem> owned(item);
        AddItem(owned.get());
        owned.release();
    }
    if (XDesignData* design = GetDesignData()) design->UpdateStrengthAtLoading();
}

CGridDataItem* CColumnDataSets::GetItem(int id, int index) {
    // The grids of one design rotation belong to the rotations item.
    if (id == kColumnInteractionGridId || id == kColumnActionGridId || id == kColumnReinforcementGridId)
        id = kColumnDesignPointId;
    return XSectionDataSets::GetItem(id, index);
}

void CColumnDataSets::SetNeedsUpdate(int id) {
    XSectionDataSets::SetNeedsUpdate(id);
    // The grids of one rotation follow the rotations.
    if (id == kColumnDesignPointId)
        for (int grid : {kColumnInteractionGridId, kColumnActionGridId, kColumnReinforcementGridId})
            XSectionDataSets::SetNeedsUpdate(grid);
}

ColumnGeneral* CColumnDataSets::GetColumnGeneral() {
    return columnitems::FirstItem<ColumnGeneral>(this, kColumnGeneralId);
}
ColumnDesignPoint* CColumnDataSets::GetDesignPoints() {
    return columnitems::FirstItem<ColumnDesignPoint>(this, kColumnDesignPointId);
}
ColumnSlenderness* CColumnDataSets::GetSlenderness() {
    return columnitems::FirstItem<ColumnSlenderness>(this, kColumnSlendernessId);
}
