#include "input/prestress/InPrestressDataSet.h"

#include "document/dataset/FrameLimits.h"
#include "document/dataset/FrameItemDataSet.h"

#include "document/dataset/NewFrameSettings.h"
#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "input/prestress/TendonProf.h"
#include "platform/Archive.h"

namespace {


}  // namespace

InPrestressDataSet::InPrestressDataSet()
    : checkLeftAnchorage(0, 1, 3), checkRightAnchorage(0, 1, 3), profileStale(0, 1, 3) {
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
      profileStale(other.profileStale) {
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
    if (tendonProf) tendonProf->ResizeForTendons();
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
