#include "input/prestress/InPrestressDataSet.h"

#include "document/dataset/FrameLimits.h"
#include "document/dataset/FrameItemDataSet.h"

#include "document/dataset/NewFrameSettings.h"
#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "input/prestress/TendonProf.h"
#include "platform/Archive.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"

namespace {

constexpr int kPrestressMaterialInUseMessage = 33636;

}  // namespace

InPrestressDataSet::InPrestressDataSet()
    : checkLeftAnchorage(0, 1, 3),
      checkRightAnchorage(0, 1, 3),
      profileStale(0, 1, 3),
      tendonMaterialKind(0, 1),
      tendonMaterialRow(0, 1) {
    id = 16;
}

InPrestressDataSet::InPrestressDataSet(const NewFrameSettings& settings, FrameDataSets* owner)
    : InPrestressDataSet() {
    itemList = owner;
    tendonProf = new TendonProf(&settings, owner, 0);
}

InPrestressDataSet::InPrestressDataSet(const InPrestressDataSet& other)
    : FrameItemDataSet(other),
      numOfTendons(other.numOfTendons),
      chartStale(other.chartStale),
      checkLeftAnchorage(other.checkLeftAnchorage),
      checkRightAnchorage(other.checkRightAnchorage),
      profileStale(other.profileStale),
      tendonMaterialKind(other.tendonMaterialKind),
      tendonMaterialRow(other.tendonMaterialRow) {
    if (other.tendonProf) tendonProf = static_cast<TendonProf*>(other.tendonProf->Clone(nullptr));
}

InPrestressDataSet& InPrestressDataSet::operator=(const InPrestressDataSet& other) {
    if (this == &other) return *this;
    TendonProf* copy = other.tendonProf ? static_cast<TendonProf*>(other.tendonProf->Clone(nullptr)) : nullptr;
    FrameItemDataSet::operator=(other);
    numOfTendons = other.numOfTendons;
    chartStale = other.chartStale;
    checkLeftAnchorage = other.checkLeftAnchorage;
    checkRightAnchorage = other.checkRightAnchorage;
    profileStale = other.profileStale;
    tendonMaterialKind = other.tendonMaterialKind;
    tendonMaterialRow = other.tendonMaterialRow;
    delete tendonProf;
    tendonProf = copy;
    return *this;
}

InPrestressDataSet::~InPrestressDataSet() { delete tendonProf; }

CGridDataItem* InPrestressDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InPrestressDataSet(*this);
    CGridDataItemList* list = owner ? owner : itemList;
    copy->SetItemList(list);
    if (copy->tendonProf) {
        copy->tendonProf->SetItemList(list);
        copy->tendonProf->SetDataSets(dynamic_cast<FrameDataSets*>(list));
    }
    return copy;
}

void InPrestressDataSet::ResizeForTendons() {
    checkLeftAnchorage.Resize(numOfTendons + 1, 3);
    checkRightAnchorage.Resize(numOfTendons + 1, 3);
    profileStale.Resize(numOfTendons + 1, 3);
    tendonMaterialKind.Resize(numOfTendons + 1);
    tendonMaterialRow.Resize(numOfTendons + 1);
    if (tendonProf) tendonProf->ResizeForTendons();
}

void InPrestressDataSet::SetTendonMaterial(int tendon, short kind, short row) {
    tendonMaterialKind.At(tendon) = kind;
    tendonMaterialRow.At(tendon) = row;
}

bool InPrestressDataSet::IsMaterialRowUsed(int first, int count, int kind) {
    for (int t = 1; t <= numOfTendons; ++t) {
        const int row = tendonMaterialRow.Get(t);
        if (tendonMaterialKind.Get(t) == kind && row >= first && row <= first + count - 1) {
            plat::Ui().MessageBox(LoadStr(kPrestressMaterialInUseMessage), plat::MsgOk | plat::MsgIconWarning);
            return true;
        }
    }
    return false;
}

void InPrestressDataSet::OnMaterialRowInserted(int row, int kind) {
    for (int t = 1; t <= numOfTendons; ++t)
        if (tendonMaterialKind.Get(t) == kind && tendonMaterialRow.Get(t) >= row)
            tendonMaterialRow.At(t) = static_cast<short>(tendonMaterialRow.Get(t) + 1);
    Update();
    MarkForUpdate(16);
}

void InPrestressDataSet::OnMaterialRowsDeleted(int kind, int first, int count) {
    for (int t = 1; t <= numOfTendons; ++t)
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
    if (numOfTendons <= 0) return;
    if (tendon) *tendon = static_cast<short>(row < 1 ? 1 : (row > numOfTendons ? numOfTendons : row));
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
    numOfTendons = static_cast<short>(count);
    ResizeForTendons();
}

void InPrestressDataSet::RecalculateAllProfiles() {
    if (!tendonProf) return;
    for (int t = 1; t <= numOfTendons; ++t)
        for (int s = 1; s <= 2; ++s) tendonProf->CalculateProfile(t, s);
}

bool InPrestressDataSet::UpdateTendonsAtSupport(int support, int kind, int mark) {
    for (int t = 1; t <= numOfTendons; ++t) UpdateTendonAllSpans(t);
    return numOfTendons > 0;
}

void InPrestressDataSet::Serialize(Archive& ar) {
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        ar << numOfTendons;
        return;
    }
    short tendons = 0;
    ar >> tendons;
    if (tendons < 0 || tendons > kMaxTendons) ar.Fail(ArchiveException::badIndex);
    numOfTendons = tendons;
    ResizeForTendons();
}
