#include "input/prestress/InPrestressDataSet.h"

#include "document/dataset/FrameLimits.h"
#include "document/dataset/FrameItemDataSet.h"

#include "document/dataset/NewFrameSettings.h"
#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "input/prestress/TendonFrameGeometry.h"
#include "input/prestress/TendonProf.h"
#include "model/FrameModel.h"
#include "platform/Archive.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"

namespace prestressset {

constexpr int kMaterialInUseMessage = 33636;

// The frame's strips and span slots as the tendon tables take them.
struct TableShape {
    int strips = 1;  // S: the strip dimension is S + 1
    int spans = 3;   // span dimension of the span records: numOfSpans + 2
    int slots = 2;   // span slots of the span lengths: numOfSpans + rightCantilever + 1
};

TableShape ShapeOf(CGridDataItemList* owner) {
    TableShape shape;
    shape.strips = tendongeom::GetStripCount(owner);
    const tendongeom::SpanCounts counts = tendongeom::GetSpanCounts(owner);
    shape.spans = counts.numOfSpans + 2;
    shape.slots = counts.SpanSlots();
    return shape;
}

// Gives a table `tendons` slots in its tendon dimension, keeping its other
// extents and its contents.
template <class T>
void ResizeTendonSlots(MultiDimArray<T>& table, int tendons) {
    int e[5] = {-1, -1, -1, -1, -1};
    for (int k = 0; k < table.GetNumDims(); ++k) e[k] = table.GetExtent(k);
    e[0] = tendons;
    table.Resize(e[0], e[1], e[2], e[3], e[4]);
}

// A stored table of the tendon geometry belongs to the tendon count read
// before it; anything else is a damaged file.
template <class T>
void RequireTendonExtent(Archive& ar, const MultiDimArray<T>& table, int tendons) {
    if (table.GetExtent(0) != tendons + 1) ar.Fail(ArchiveException::badIndex, "prestress: tendon extent");
}

}  // namespace prestressset

InPrestressDataSet::InPrestressDataSet()
    : checkLeftAnchorage(0, 1, 3),
      checkRightAnchorage(0, 1, 3),
      profileCalcState(0, 1, 3),
      tendonMaterialKind(0, 1),
      tendonMaterialRow(0, 1) {
    id = 16;
    CreateTendonGeometry();
    tendonProf = new TendonProf();
    frameModel = new FrameModel(2, nullptr);
}

InPrestressDataSet::InPrestressDataSet(const NewFrameSettings& settings, FrameDataSets* owner)
    : checkLeftAnchorage(0, 1, 3),
      checkRightAnchorage(0, 1, 3),
      profileCalcState(0, 1, 3),
      tendonMaterialKind(0, 1),
      tendonMaterialRow(0, 1) {
    id = 16;
    itemList = owner;
    CreateTendonGeometry();
    UpdateSpanLengths();
    tendonProf = new TendonProf(owner, 0);
    frameModel = new FrameModel(2, owner);
}

InPrestressDataSet::InPrestressDataSet(const InPrestressDataSet& other)
    : FrameItemDataSet(other),
      tendonCount(other.tendonCount),
      chartStale(other.chartStale),
      checkLeftAnchorage(other.checkLeftAnchorage),
      checkRightAnchorage(other.checkRightAnchorage),
      profileCalcState(other.profileCalcState),
      tendonMaterialKind(other.tendonMaterialKind),
      tendonMaterialRow(other.tendonMaterialRow),
      tendonSystems(other.tendonSystems) {
    CopyTendonGeometry(other);
    if (other.tendonProf) tendonProf = static_cast<TendonProf*>(other.tendonProf->Clone(nullptr));
    frameModel = other.frameModel ? new FrameModel(*other.frameModel, other.frameModel->GetDataSets())
                                  : new FrameModel(2, nullptr);
}

InPrestressDataSet& InPrestressDataSet::operator=(const InPrestressDataSet& other) {
    if (this == &other) return *this;
    TendonProf* copy = other.tendonProf ? static_cast<TendonProf*>(other.tendonProf->Clone(nullptr)) : nullptr;
    FrameModel* model = other.frameModel ? new FrameModel(*other.frameModel, other.frameModel->GetDataSets())
                                         : new FrameModel(2, nullptr);
    FrameItemDataSet::operator=(other);
    tendonCount = other.tendonCount;
    chartStale = other.chartStale;
    checkLeftAnchorage = other.checkLeftAnchorage;
    checkRightAnchorage = other.checkRightAnchorage;
    profileCalcState = other.profileCalcState;
    tendonMaterialKind = other.tendonMaterialKind;
    tendonMaterialRow = other.tendonMaterialRow;
    tendonSystems = other.tendonSystems;
    CopyTendonGeometry(other);
    delete tendonProf;
    tendonProf = copy;
    delete frameModel;
    frameModel = model;
    return *this;
}

InPrestressDataSet::~InPrestressDataSet() {
    delete tendonProf;
    delete frameModel;
}

CGridDataItem* InPrestressDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InPrestressDataSet(*this);
    CGridDataItemList* list = owner ? owner : itemList;
    copy->SetItemList(list);
    if (copy->tendonProf) copy->tendonProf->SetItemList(list);
    auto* sets = dynamic_cast<FrameDataSets*>(list);
    if (copy->frameModel) {
        FrameModel* bound = new FrameModel(*copy->frameModel, sets);
        delete copy->frameModel;
        copy->frameModel = bound;
    }
    return copy;
}

void InPrestressDataSet::ResizeForTendons() {
    checkLeftAnchorage.Resize(tendonCount + 1, 3);
    checkRightAnchorage.Resize(tendonCount + 1, 3);
    profileCalcState.Resize(tendonCount + 1, 3);
    tendonMaterialKind.Resize(tendonCount + 1);
    tendonMaterialRow.Resize(tendonCount + 1);
    const int tendons = tendonCount + 1;
    prestressset::ResizeTendonSlots(firstSpan, tendons);
    prestressset::ResizeTendonSlots(lastSpan, tendons);
    prestressset::ResizeTendonSlots(leftAnchoragePosition, tendons);
    prestressset::ResizeTendonSlots(rightAnchoragePosition, tendons);
    prestressset::ResizeTendonSlots(spanRecords, tendons);
    prestressset::ResizeTendonSlots(ductMaterial, tendons);
    prestressset::ResizeTendonSlots(reverseCurve, tendons);
    prestressset::ResizeTendonSlots(profileStatus, tendons);
}

void InPrestressDataSet::SetTendonMaterial(int tendon, short kind, short row) {
    tendonMaterialKind.At(tendon) = kind;
    tendonMaterialRow.At(tendon) = row;
}

bool InPrestressDataSet::IsMaterialRowUsed(int first, int count, int kind) {
    for (int t = 1; t <= tendonCount; ++t) {
        const int row = tendonMaterialRow.Get(t);
        if (tendonMaterialKind.Get(t) == kind && row >= first && row <= first + count - 1) {
            plat::Ui().MessageBox(LoadStr(prestressset::kMaterialInUseMessage), plat::MsgOk | plat::MsgIconWarning);
            return true;
        }
    }
    return false;
}

void InPrestressDataSet::OnMaterialRowInserted(int row, int kind) {
    for (int t = 1; t <= tendonCount; ++t)
        if (tendonMaterialKind.Get(t) == kind && tendonMaterialRow.Get(t) >= row)
            tendonMaterialRow.At(t) = static_cast<short>(tendonMaterialRow.Get(t) + 1);
    Update();
    MarkForUpdate(16);
}

void InPrestressDataSet::OnMaterialRowsDeleted(int kind, int first, int count) {
    for (int t = 1; t <= tendonCount; ++t)
        if (tendonMaterialKind.Get(t) == kind && tendonMaterialRow.Get(t) > first + count - 1)
            tendonMaterialRow.At(t) = static_cast<short>(tendonMaterialRow.Get(t) - count);
    Update();
    MarkForUpdate(16);
}

void InPrestressDataSet::OnStrandPropertiesChanged() {
    RecalculateAllTendons();
    MarkForUpdate(112);
}

void InPrestressDataSet::OnPretensionedPropertiesChanged() {
    RecalculateAllTendons();
    for (int id : {16, 110, 111, 112, 113}) MarkForUpdate(id);
}

void InPrestressDataSet::GetTendonAndStrip(int row, short* tendon, short* strip) const {
    if (tendon) *tendon = 0;
    if (strip) *strip = 0;
    if (tendonCount <= 0) return;
    if (tendon) *tendon = static_cast<short>(row < 1 ? 1 : (row > tendonCount ? tendonCount : row));
    if (strip) *strip = 1;
}

void InPrestressDataSet::CollectMaterialUsage(std::vector<MaterialUsage>& usage) {
    MaterialUsage strand;
    strand.itemId = 31;  // the strands of the materials
    strand.gridId = 31;
    usage.push_back(strand);
}

void InPrestressDataSet::CreateDefaultTendons(const NewFrameSettings& settings) {
    const int count = settings.tendonCount > 0.0f ? 1 : 0;
    tendonCount = static_cast<short>(count);
    ResizeForTendons();
}

void InPrestressDataSet::RecalculateAllProfiles() {
    if (!tendonProf) return;
    const int strips = tendongeom::GetStripCount(itemList);
    for (short t = 1; t <= tendonCount; ++t)
        for (short s = 1; s <= strips; ++s) tendonProf->CalculateProfile(t, s);
}

bool InPrestressDataSet::UpdateTendonsAtSupport(int support, int kind, int mark) {
    for (int t = 1; t <= tendonCount; ++t) UpdateTendonAllSpans(t);
    return tendonCount > 0;
}

// ------------------------------------------------------------ tendon geometry

void InPrestressDataSet::CreateTendonGeometry() {
    const prestressset::TableShape shape = prestressset::ShapeOf(itemList);
    const int strips = shape.strips + 1;
    firstSpan.Create(0, tendonCount + 1, strips);
    lastSpan.Create(0, tendonCount + 1, strips);
    leftAnchoragePosition.Create(0.0f, tendonCount + 1, strips);
    rightAnchoragePosition.Create(0.0f, tendonCount + 1, strips);
    spanLength.Create(0.0f, shape.slots);
    spanPosition.Create(0.0f, shape.slots, 3);
    frameLength = 0.0f;
    spanRecords.Create(TendonSpanRecord(), tendonCount + 1, strips, shape.spans);
    ductMaterial.Create(TendonMaterialRecord(), tendonCount + 1, 3);
    reverseCurve.Create('Y', tendonCount + 1, strips, 3);
    profileStatus.Create(0, tendonCount + 1, strips);
}

void InPrestressDataSet::CopyTendonGeometry(const InPrestressDataSet& other) {
    firstSpan = other.firstSpan;
    lastSpan = other.lastSpan;
    leftAnchoragePosition = other.leftAnchoragePosition;
    rightAnchoragePosition = other.rightAnchoragePosition;
    spanLength = other.spanLength;
    spanPosition = other.spanPosition;
    frameLength = other.frameLength;
    spanRecords = other.spanRecords;
    ductMaterial = other.ductMaterial;
    reverseCurve = other.reverseCurve;
    profileStatus = other.profileStatus;
}

void InPrestressDataSet::FitTendonGeometry() {
    const prestressset::TableShape shape = prestressset::ShapeOf(itemList);
    const int tendons = tendonCount + 1;
    const int strips = shape.strips + 1;
    firstSpan.Resize(tendons, strips);
    lastSpan.Resize(tendons, strips);
    leftAnchoragePosition.Resize(tendons, strips);
    rightAnchoragePosition.Resize(tendons, strips);
    spanRecords.Resize(tendons, strips, shape.spans);
    ductMaterial.Resize(tendons, 3);
    reverseCurve.Resize(tendons, strips, 3);
    profileStatus.Resize(tendons, strips);
}

void InPrestressDataSet::UpdateSpanLengths() {
    const tendongeom::SpanCounts counts = tendongeom::GetSpanCounts(itemList);
    const int n = counts.numOfSpans;
    spanLength.Resize(counts.SpanSlots());
    spanPosition.Resize(counts.SpanSlots(), 3);
    frameLength = 0.0f;
    float sum = 0.0f;
    for (int i = 1 - counts.leftCantilever; i <= n + counts.rightCantilever; ++i) {
        const float length = tendongeom::GetSpanLength(itemList, i);
        float seen = length;
        float start = sum;
        float end = sum + length;
        if (i == 1 && !counts.leftCantilever) {
            const float leftEnd = tendongeom::GetSpanLength(itemList, 0);
            seen += leftEnd;
            start -= leftEnd;
        }
        if (i == n && !counts.rightCantilever) {
            const float rightEnd = tendongeom::GetSpanLength(itemList, n + 1);
            seen += rightEnd;
            end += rightEnd;
        }
        spanLength.At(i) = seen;
        frameLength += seen;
        spanPosition.At(i, 1) = start;
        spanPosition.At(i, 2) = end;
        sum += length;
    }
}

float InPrestressDataSet::GetSpanMaxDepth(short span) const {
    const float slab = tendongeom::GetSlabDepth(itemList, span);
    const float beam = tendongeom::GetBeamDepth(itemList, span);
    return beam > slab ? beam : slab;
}

short InPrestressDataSet::GetTendonRow(short tendon, short strip) const {
    if (tendongeom::GetStripSetting(itemList) == 1) return static_cast<short>(tendon - 1);
    if (strip == 1) return static_cast<short>(2 * tendon - 2);
    if (strip == 2) return static_cast<short>(2 * tendon - 1);
    return 0;
}

short InPrestressDataSet::ToTendonSpan(short tendon, short strip, short span) const {
    return static_cast<short>(span - firstSpan.Get(tendon, strip));
}

short InPrestressDataSet::RecalculateTendonProfile(short tendon, short strip) {
    if (!tendonProf) return 0;
    return tendonProf->CalculateProfile(tendon, strip);
}

short InPrestressDataSet::SolveTendonsOnDocumentItem() {
    auto* sets = dynamic_cast<FrameDataSets*>(itemList);
    CDruxDoc* doc = sets ? sets->GetDocument() : nullptr;
    TendonProf* item = doc && FrameDocHooks().tendonProfiles ? FrameDocHooks().tendonProfiles(*doc) : nullptr;
    if (!item) return 0;
    item->FitArrays();
    const int strips = tendongeom::GetStripCount(itemList);
    short status = 0;
    for (short t = 1; t <= tendonCount; ++t)
        for (short s = 1; s <= strips; ++s) {
            item->SolveProfile(t, s, 0);
            if (item->status != 0) status = 1;
        }
    return status;
}

// ------------------------------------------------------------ file

void InPrestressDataSet::Serialize(Archive& ar) {
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        ar << tendonCount << frameLength;
        leftAnchoragePosition.Load(ar);
        rightAnchoragePosition.Load(ar);
        firstSpan.Load(ar);
        lastSpan.Load(ar);
        reverseCurve.Load(ar);
        spanRecords.Load(ar);
        spanLength.Load(ar);
        spanPosition.Load(ar);
        if (tendonProf) tendonProf->Serialize(ar);
        return;
    }
    short tendons = 0;
    float length = 0.0f;
    ar >> tendons >> length;
    if (tendons < 0 || tendons > kMaxTendons) ar.Fail(ArchiveException::badIndex);
    // Read into copies first: a damaged record leaves the data set as it was.
    MultiDimArray<float> left(leftAnchoragePosition), right(rightAnchoragePosition);
    MultiDimArray<short> first(firstSpan), last(lastSpan);
    MultiDimArray<char> curves(reverseCurve);
    MultiDimArray<TendonSpanRecord> records(spanRecords);
    MultiDimArray<float> lengths(spanLength), positions(spanPosition);
    left.Load(ar);
    right.Load(ar);
    first.Load(ar);
    last.Load(ar);
    curves.Load(ar);
    records.Load(ar);
    lengths.Load(ar);
    positions.Load(ar);
    prestressset::RequireTendonExtent(ar, left, tendons);
    prestressset::RequireTendonExtent(ar, right, tendons);
    prestressset::RequireTendonExtent(ar, first, tendons);
    prestressset::RequireTendonExtent(ar, last, tendons);
    prestressset::RequireTendonExtent(ar, curves, tendons);
    prestressset::RequireTendonExtent(ar, records, tendons);
    // Every tendon's span range lies among the stored span records: the
    // calculations and the control points walk it.
    const int spanSlots = records.GetExtent(2);
    for (const MultiDimArray<short>* range : {&first, &last})
        for (int i = 0; i < (range->allocated ? range->count : 0); ++i) {
            const short span = range->data[i];
            if (span < 0 || (span >= spanSlots && span != 0))
                ar.Fail(ArchiveException::badIndex, "prestress: span range");
        }

    InPrestressDataSet saved;
    saved.tendonCount = tendonCount;
    saved.frameLength = frameLength;
    saved.CopyTendonGeometry(*this);
    const MultiDimArray<int> savedLeftChecks(checkLeftAnchorage), savedRightChecks(checkRightAnchorage),
        savedStates(profileCalcState);
    const MultiDimArray<short> savedKinds(tendonMaterialKind), savedRows(tendonMaterialRow);

    tendonCount = tendons;
    frameLength = length;
    leftAnchoragePosition = left;
    rightAnchoragePosition = right;
    firstSpan = first;
    lastSpan = last;
    reverseCurve = curves;
    spanRecords = records;
    spanLength = lengths;
    spanPosition = positions;
    checkLeftAnchorage.Resize(tendonCount + 1, 3);
    checkRightAnchorage.Resize(tendonCount + 1, 3);
    profileCalcState.Resize(tendonCount + 1, 3);
    tendonMaterialKind.Resize(tendonCount + 1);
    tendonMaterialRow.Resize(tendonCount + 1);
    ductMaterial.Resize(tendonCount + 1, 3);
    profileStatus.Resize(tendonCount + 1, leftAnchoragePosition.GetExtent(1));
    try {
        // The stored profiles come after the tendon geometry, which their
        // control points are rebuilt from.
        if (tendonProf) tendonProf->Serialize(ar);
    } catch (...) {
        tendonCount = saved.tendonCount;
        CopyTendonGeometry(saved);
        frameLength = saved.frameLength;
        checkLeftAnchorage = savedLeftChecks;
        checkRightAnchorage = savedRightChecks;
        profileCalcState = savedStates;
        tendonMaterialKind = savedKinds;
        tendonMaterialRow = savedRows;
        throw;
    }
}
