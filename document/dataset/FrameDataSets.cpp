#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "document/DocumentHost.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/DefStrand.h"
#include "defaults/DefaultItemFrame.h"
#include "defaults/InConcreteDataSet.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "document/dataset/FrameDefaultItemsLink.h"
#include "foundation/ExactCast.h"
#include "input/geometry/FrameCodeValues.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "model/FrameModel.h"
#include "platform/Archive.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "ui/tree/TreeDoc.h"

namespace {

constexpr int kFrameTemplate = 229;
constexpr int kDesignCodeTemplate = 259;
constexpr int kMaterialsTemplate = 232;
constexpr int kCodeNameBase = 10100;
constexpr int kDesignCodeNotFound = 32985;
constexpr int kMaterialsNotFound = 32986;

FrameDefaultsPort& BuiltinDefaults() {
    static FrameDefaultsPort port;
    return port;
}
FrameDefaultsPort* installedDefaults = nullptr;

// A message with "%s" replaced by the text; nothing is shown while the main
// frame checks documents.
void ShowWarning(int msgId, const std::string& text) {
    if (DocHost().IsCheckingLogic()) return;
    plat::Ui().MessageBox(FillPlaceholders(LoadStr(msgId), {text}), plat::MsgOk | plat::MsgIconWarning);
}

CDruxDoc* CurrentDoc(int kind) { return DocHost().GetCurrentDoc(kind); }

}  // namespace

FrameDefaultsPort& FrameDefaults() { return installedDefaults ? *installedDefaults : BuiltinDefaults(); }
void SetFrameDefaults(FrameDefaultsPort* port) { installedDefaults = port; }

FrameDocumentHooks& FrameDocHooks() {
    static FrameDocumentHooks hooks;
    return hooks;
}

// ------------------------------------------------------------ construction

FrameDataSets::FrameDataSets(CDruxDoc* doc) : CGridDataItemList(doc) {
    templateId = kFrameTemplate;
    CreateDataSets(NewFrameSettings());
}

FrameDataSets::FrameDataSets(const NewFrameSettings& settings, CDruxDoc* doc) : CGridDataItemList(doc) {
    templateId = kFrameTemplate;
    CreateDataSets(settings);
}

FrameDataSets::FrameDataSets(EmptyTag) { templateId = kFrameTemplate; }

FrameDataSets::FrameDataSets(const FrameDataSets& other) : CGridDataItemList() {
    templateId = kFrameTemplate;
    try {
        *this = other;
    } catch (...) {
        DeleteModels();
        throw;
    }
}

FrameDataSets& FrameDataSets::operator=(const FrameDataSets& other) {
    if (this == &other) return *this;
    CGridDataItemList::operator=(other);
    DeleteModels();
    frameModel = other.frameModel ? other.frameModel->Clone(this) : new FrameModel(0, this);
    sectionModel = other.sectionModel ? other.sectionModel->Clone(this) : new FrameModel(4, this);
    tokenBuffer = other.tokenBuffer;
    return *this;
}

FrameDataSets::~FrameDataSets() {
    DeleteModels();
    tokenBuffer.clear();
}

CGridDataItemList* FrameDataSets::Clone() {
    std::unique_ptr<FrameDataSets> copy(new FrameDataSets(EmptyTag{}));
    *copy = *this;
    return copy.release();
}

void FrameDataSets::DeleteModels() {
    delete frameModel;
    frameModel = nullptr;
    delete sectionModel;
    sectionModel = nullptr;
}

void FrameDataSets::CreateDataSets(const NewFrameSettings& settings) {
    // The frame's copies of the default items reach these data sets.
    InstallFrameDefaultItemsLink();
    try {
        frameModel = new FrameModel(0, this);
        sectionModel = new FrameModel(4, this);

        ImportDesignCode(CurrentDoc(kDesignCodeTemplate));
        status = ImportMaterials(CurrentDoc(kMaterialsTemplate)) ? 1 : 0;

        // Each data set may read the ones made before it: the order is
        // binding.
        auto add = [this](CGridDataItem* item, int itemId) {
            std::unique_ptr<CGridDataItem> owned(item);
            owned->SetId(itemId);
            AddItem(owned.get());
            owned.release();
        };
        add(new InGeneralDataSet(settings, this), 0);
        add(new InSpansDataSet(settings, this), 1);
        add(new InColumnsDataSet(settings, this), 2);
        add(new InBeamsDataSet(settings, this), 3);
        add(new InDropsDataSet(settings, this), 4);
        add(new InTransBeamsDataSet(settings, this), 5);
        add(new InLayersDataSet(settings, this), 6);
        add(new InElementsDataSet(settings, this), 7);
        add(new InStepsDataSet(settings, this), 8);
        add(new InLoadsDataSet(settings, this), 9);
        add(new InReinfDataSet(settings, this), 12);
        add(new InDesignDataSet(settings, this), 15);
        add(new InPrestressDataSet(settings, this), 16);

        NotifyAllItems(0, 0);
    } catch (...) {
        DeleteModels();
        throw;
    }
}

// ------------------------------------------------------------ access

namespace {

template <class T>
T* RawItem(CGridDataItemList& list, int id) {
    CGridDataItemList::ItemVector* v = list.GetItemVector(id);
    return v && !v->empty() ? ExactCast<T>(v->front()) : nullptr;
}

}  // namespace

InGeneralDataSet* FrameDataSets::GetGeneralDataSet() { return RawItem<InGeneralDataSet>(*this, 0); }
InSpansDataSet* FrameDataSets::GetSpansDataSet() { return RawItem<InSpansDataSet>(*this, 1); }
InColumnsDataSet* FrameDataSets::GetColumnsDataSet() { return RawItem<InColumnsDataSet>(*this, 2); }
InBeamsDataSet* FrameDataSets::GetBeamsDataSet() { return RawItem<InBeamsDataSet>(*this, 3); }
InDropsDataSet* FrameDataSets::GetDropsDataSet() { return RawItem<InDropsDataSet>(*this, 4); }
InTransBeamsDataSet* FrameDataSets::GetTransBeamsDataSet() { return RawItem<InTransBeamsDataSet>(*this, 5); }
InLayersDataSet* FrameDataSets::GetLayersDataSet() { return RawItem<InLayersDataSet>(*this, 6); }
InElementsDataSet* FrameDataSets::GetElementsDataSet() { return RawItem<InElementsDataSet>(*this, 7); }
InStepsDataSet* FrameDataSets::GetStepsDataSet() { return RawItem<InStepsDataSet>(*this, 8); }
InLoadsDataSet* FrameDataSets::GetLoadsDataSet() { return RawItem<InLoadsDataSet>(*this, 9); }
InReinfDataSet* FrameDataSets::GetReinfDataSet() { return RawItem<InReinfDataSet>(*this, 12); }
InDesignDataSet* FrameDataSets::GetDesignDataSet() { return RawItem<InDesignDataSet>(*this, 15); }
InPrestressDataSet* FrameDataSets::GetPrestressDataSet() { return RawItem<InPrestressDataSet>(*this, 16); }

bool FrameDataSets::KeepsItemsOfRefusedRead(const CGridDataItemList* list) {
    const auto* sets = dynamic_cast<const FrameDataSets*>(list);
    return !sets || !sets->discardedWhenReadRefused;
}

int FrameDataSets::OwnerFileVersion() const { return document ? document->GetFileVersion() : -1; }

int FrameDataSets::AbsStripCount() {
    InGeneralDataSet* general = GetGeneralDataSet();
    return general ? std::abs(static_cast<int>(general->GetStripCount())) : 0;
}

// ------------------------------------------------------------ file

void FrameDataSets::Serialize(Archive& ar) {
    if (ar.IsLoading()) {
        // The copies of the defaults the container was made with (from the
        // defaults documents open now) give way to the ones the file holds.
        for (const std::vector<int>* ids : {&defitem::DesignCodeItemIds(), &defitem::MaterialItemIds()})
            for (int id : *ids) {
                DeleteItems(id);
                items.erase(id);
            }
    }
    SerializeItems(ar);
    SerializeHighlights(ar);
    if (ar.IsStoring()) return;

    // The lower bound of the flexural capacity reduction factor is the
    // frame's own design code's and is not stored: the data sets were made
    // with the defaults documents open at the time (those of the frame
    // opened before, it may be of another code), so the file's copy of its
    // code gives it again.
    constexpr int kCodePhiFlexureLowerBound = 14;  // the record of the code's design item
    // The aggregate size is the spanning members' concrete's, which every
    // input check takes again: the frame is read with it, so that a check
    // finds the frame as it was read (a file holds what the last check
    // found, or a damaged value).
    if (InDesignDataSet* design = GetDesignDataSet()) {
        design->phiFlexureCompression =
            framecode::CodeDesignFloat(this, kCodePhiFlexureLowerBound, design->phiFlexureCompression);
        design->TakeAggregateSize();
    }

    RebuildModels(0);
    // The load pieces the file holds beside the loads (the load segments
    // and span load segments) are worked out from the loads the pages show
    // and the models just built: they are made again, so that what is
    // calculated is what the pages show, whatever a damaged or edited file
    // holds in them.
    if (InLoadsDataSet* loads = GetLoadsDataSet()) loads->RemakeLoadPieces();
    ClearAllRecordGraphics();
    if (InPrestressDataSet* prestress = GetPrestressDataSet()) {
        // The profile points' levels are derived from the stored segments
        // and the model just built (a file of an older program holds them
        // measured the wrong way up).
        if (TendonProf* profiles = prestress->GetTendonProf()) profiles->RebuildPointLevels();
        prestress->RefreshTendonMaterials();
    }
    if (InReinfDataSet* reinf = GetReinfDataSet()) {
        reinf->RefreshDeckValues();
        reinf->UpdateAllDeckDepths();
    }
    UpgradeFromVersion();
    RefreshDefaultsFileChoices();
}

bool FrameDataSets::IsDefaultsItemId(int id) {
    // The design-code ids and the material ids after them run without a gap.
    return id >= defitem::DesignCodeItemIds().front() && id <= defitem::MaterialItemIds().back();
}

bool FrameDataSets::MayHoldItemId(int id) { return IsDefaultsItemId(id); }

bool FrameDataSets::IsItemCountValid(int id, int count) { return IsDefaultsItemId(id) || count == 1; }

CGridDataItem* FrameDataSets::MakeItem(int id) {
    if (!IsDefaultsItemId(id)) return nullptr;
    defitem::ItemMaker make = defitem::GetMaker(id);
    return make ? make(this, id) : nullptr;
}

// ------------------------------------------------------------ materials tree

namespace {
constexpr int kStrandItemId = 31;
constexpr int kWireItemId = 38;
constexpr int kSizeFolderLabel = 21496;  // "Size"
}  // namespace

std::string FrameDataSets::SizeBranchLabel(CGridDataItem& item, int gridId, int row) {
    // The size label with its diameter and name is the strand item's own;
    // an item that gives none numbers the branch like a new size.
    if (auto* sizes = dynamic_cast<DefStrand*>(&item)) {
        std::string label = sizes->GetSizeLabel(gridId, row);
        if (!label.empty()) return label;
    }
    return LoadStr(kSizeFolderLabel) + std::to_string(row + 1);
}

void FrameDataSets::RebuildSizeBranches(CTreeDoc& tree, CGridDataItemList& list) {
    auto labels = [&list](int id) {
        std::vector<std::string> out;
        CGridDataItem* item = list.GetItem(id, 0);
        const int rows = item ? item->GetRecordCount(id, 0, nullptr) : 0;
        for (int r = 0; r < rows; ++r) out.push_back(SizeBranchLabel(*item, id, r));
        return out;
    };
    if (list.GetItem(kStrandItemId, 0)) tree.RebuildStrandSizes(labels(kStrandItemId));
    if (list.GetItem(kWireItemId, 0)) tree.RebuildWireSizes(labels(kWireItemId));
}

void FrameDataSets::LabelSizeBranches(CTreeDoc& tree, CGridDataItemList& list) {
    for (const auto& [id, node] : {std::pair{kStrandItemId, tree.FindStrandNode()}, std::pair{kWireItemId, tree.FindWireNode()}}) {
        CGridDataItem* item = list.GetItem(id, 0);
        if (!item || node < 0) continue;
        const int rows = item->GetRecordCount(id, 0, nullptr);
        const std::vector<int> branches = tree.GetChildren(node);
        for (size_t k = 0; k < branches.size() && static_cast<int>(k) < rows; ++k)
            tree.SetLabel(branches[k], SizeBranchLabel(*item, id, static_cast<int>(k)));
    }
}

void FrameDataSets::OnMaterialsImported(CDruxDoc& materialsDocument) {
    CGridDataItemList::OnMaterialsImported(materialsDocument);
    CTreeDoc* tree = document ? document->GetMaterialsTreeDoc() : nullptr;
    if (!tree) return;
    RebuildSizeBranches(*tree, *this);
    DocWindow().RefreshTree(tree);
}

// ------------------------------------------------------------ frame-wide operations

void FrameDataSets::RebuildModels(int loadsFlag) {
    plat::WaitCursor wait;
    if (InLayersDataSet* layers = GetLayersDataSet()) {
        layers->RebuildLayers();
        layers->RebuildRowTitles();
    }
    // The models that measure their concrete levels (the section and
    // prestress models) share what they measured.
    FrameModel::LevelMeasurements levels;
    struct ShareLevels {
        FrameModel* model;
        ShareLevels(FrameModel* m, FrameModel::LevelMeasurements& table) : model(m) {
            if (model) model->sharedLevelMeasurements = &table;
        }
        ~ShareLevels() {
            if (model) model->sharedLevelMeasurements = nullptr;
        }
        ShareLevels(const ShareLevels&) = delete;
        ShareLevels& operator=(const ShareLevels&) = delete;
    };
    // A first build of the section model or of the loads model right after
    // the input model's first build is a copy of it where their builds agree.
    const bool firstFrameBuild = frameModel && frameModel->rebuildCount == 0;
    if (frameModel) frameModel->Recalculate();
    if (sectionModel) {
        const ShareLevels share(sectionModel, levels);
        sectionModel->RecalculateOrCopy(firstFrameBuild ? frameModel : nullptr);
    }
    if (InLoadsDataSet* loads = GetLoadsDataSet()) loads->Recalculate(loadsFlag, firstFrameBuild ? frameModel : nullptr);
    // The mode-1 and mode-5 models of the document that owns this
    // container (a copy made for undo has its own document, or none).
    // A model of modes 1, 2 and 5 built for the first time right after a
    // first build of the mode-1 model, nothing changed in between, is a
    // copy of it where their builds agree (RecalculateLike tells).
    FrameModel* firstBuilt = nullptr;
    if (document && FrameDocHooks().modelMode1)
        if (FrameModel* model = FrameDocHooks().modelMode1(*document)) {
            const bool first = model->rebuildCount == 0;
            model->Recalculate();
            if (first) firstBuilt = model;
        }
    // A build of its own resets and sets the data sets' marks of clipped
    // widths for itself: the models after it are built, not copied.
    if (document && FrameDocHooks().modelMode5)
        if (FrameModel* model = FrameDocHooks().modelMode5(*document))
            if (!firstBuilt || !model->RecalculateLike(*firstBuilt)) {
                model->Recalculate();
                firstBuilt = nullptr;
            }
    InGeneralDataSet* general = GetGeneralDataSet();
    if (general && general->GetPrestressedIndicator() != 'N')
        if (InPrestressDataSet* prestress = GetPrestressDataSet()) {
            const ShareLevels share(prestress->GetFrameModel(), levels);
            prestress->RebuildFrameModel(firstBuilt);
        }
}

void FrameDataSets::RebuildGeometryRecordGraphics() {
    if (auto* s = GetSpansDataSet()) s->RebuildRecordGraphics(false, -1, -1);
    if (auto* s = GetColumnsDataSet()) s->RebuildRecordGraphics(-1, -1);
    if (auto* s = GetDropsDataSet()) s->RebuildRecordGraphics(false, -1, -1);
    if (auto* s = GetBeamsDataSet()) s->RebuildRecordGraphics(false, -1, -1);
    if (auto* s = GetTransBeamsDataSet()) s->RebuildRecordGraphics(false, -1, -1);
}

void FrameDataSets::ClearAllRecordGraphics() {
    RebuildGeometryRecordGraphics();
    if (auto* s = GetLayersDataSet()) s->RebuildRecordGraphics(-1, -1);
    if (auto* s = GetElementsDataSet()) s->RebuildElementSketches();
    if (auto* s = GetStepsDataSet()) s->RebuildRecordGraphics(-1, -1);
}

void FrameDataSets::ApplyNewFrameData(const NewFrameSettings& settings) {
    plat::WaitCursor wait;
    InLoadsDataSet* loads = GetLoadsDataSet();
    // The dialog's confirmation asks for the default data.
    if (settings.settingsPresent) {
        // Positions, clear spans and support spacing once every data set
        // exists.
        if (InSpansDataSet* spans = GetSpansDataSet()) spans->ApplyNewFrame();
        RebuildModels(1);
        if (loads) loads->ApplyNewFrameSettings(settings);
        if (settings.prestressed)
            if (InPrestressDataSet* prestress = GetPrestressDataSet()) prestress->AddNewFrameTendon(settings);
        ClearAllRecordGraphics();
    }
    if (InReinfDataSet* reinf = GetReinfDataSet()) {
        reinf->ApplyNewFrameSettings(settings);
        reinf->CreateDefaultZones(0);
        // A slab's punching shear takes the mean depth of its two
        // directions (EN 1992-1-1 eq. (6.32), deff = (dy + dz) / 2): the
        // transverse top bars, of the frame's own top bar, lie below the
        // frame's, so that d + delta with delta = -(db + db) / 4 is that
        // mean over every column.
        InGeneralDataSet* general = GetGeneralDataSet();
        InColumnsDataSet* columns = GetColumnsDataSet();
        if (general && columns && general->memberType == 0) {
            const float db = reinf->GetLayerBarDiameter(1, 0, 1);
            if (db > 0.0f && std::isfinite(db))
                for (int j = 0; j < columns->transverseDepthDifference.GetExtent(0); ++j)
                    columns->transverseDepthDifference.At(j) = -0.5f * db;
        }
    }
    if (document && loads && FrameDocHooks().setOutputLoadCaseCount)
        FrameDocHooks().setOutputLoadCaseCount(*document, loads->GetRecordCount(9, 0, nullptr));
}

void FrameDataSets::CollectMaterialUsage(std::vector<MaterialUsage>& usage) {
    usage.clear();
    InGeneralDataSet* general = GetGeneralDataSet();
    if (general) general->CollectMaterialUsage(usage);
    if (general && general->GetPrestressedIndicator() == 'Y')
        if (InPrestressDataSet* prestress = GetPrestressDataSet()) prestress->CollectMaterialUsage(usage);
    if (InReinfDataSet* reinf = GetReinfDataSet()) reinf->CollectMaterialUsage(usage);
}

void FrameDataSets::UpdateChangedTendons() {
    InPrestressDataSet* p = GetPrestressDataSet();
    if (!p) return;
    const int strips = AbsStripCount();
    for (int t = 1; t <= p->tendonCount; ++t) {
        for (int s = 1; s <= strips; ++s) {
            if (p->GetCheckLeftAnchorage(t, s)) {
                p->CheckLeftAnchorage(0, t, s);
                p->SetCheckLeftAnchorage(t, s, 0);
                p->SetProfileStale(t, s, 1);
            }
            if (p->GetCheckRightAnchorage(t, s)) {
                p->CheckRightAnchorage(0, t, s);
                p->SetCheckRightAnchorage(t, s, 0);
                p->SetProfileStale(t, s, 1);
            }
            if (p->GetProfileStale(t, s)) {
                p->UpdateTendonDrapes(t, s);
                p->UpdateTendonDrapePercentages(t, s);
                p->CalculateTendonProfile(t, s, 1);
                p->CalcRelativeMinTendonRatio(t, s);
                p->CalculateTendonProfile(t, s, 0);
                p->UpdateTendonSpans(t, s);
                p->CalcBalancedLoads(t, s);
                p->UpdateTendonAllSpans(t);
            }
        }
    }
}

void FrameDataSets::RecalculateStaleTendonProfiles() {
    plat::WaitCursor wait;
    InPrestressDataSet* p = GetPrestressDataSet();
    TendonProf* profile = p ? p->GetTendonProf() : nullptr;
    if (!profile) return;
    const int strips = AbsStripCount();
    for (int t = 1; t <= p->tendonCount; ++t)
        for (int s = 1; s <= strips; ++s)
            if (p->GetProfileStale(t, s)) {
                profile->CalculateProfile(t, s);
                p->SetProfileStale(t, s, 0);
            }
}

void FrameDataSets::ApplyConcreteCodeDefaults(int flag) {
    auto* code = RawItem<DefGeneral>(*this, 17);
    auto* concrete = RawItem<InConcreteDataSet>(*this, 26);
    if (!code || !concrete) return;
    const int codeId = kCodeNameBase + code->GetDesignCode();
    InDesignDataSet* design = GetDesignDataSet();
    concrete->ApplyCodeDefaults(codeId, flag);
    concrete->RecalculateCodeProperties(codeId, design ? design->GetLossCalculationBasis() : 0);
}

void FrameDataSets::RefreshDefaultsFileChoices() {
    if (InGeneralDataSet* general = GetGeneralDataSet())
        general->SetDefaultsFileLists(FrameDefaults().GetDesignCodeFileTable(document),
                                      FrameDefaults().GetMaterialsFileTable(document));
    UpdateAllItems();
}

void FrameDataSets::NoteOwnDefaultsRows() {
    if (!document) return;
    // A list row as shown: every column but its value (0) and its file or
    // tag (3).
    auto firstRow = [](const std::string& table) {
        const size_t start = table.find('\n');
        if (start == std::string::npos) return std::string();
        std::string row = table.substr(start + 1, table.find('\n', start + 1) - start - 1);
        std::string shown;
        size_t from = 0;
        for (int column = 0; from <= row.size(); ++column) {
            const size_t tab = std::min(row.find('\t', from), row.size());
            if (column != 0 && column != 3) shown += row.substr(from, tab - from) + "\t";
            from = tab + 1;
        }
        return shown;
    };
    document->SetHoldsOwnDefaultsRows(false, false);
    const std::string listedCode = firstRow(FrameDefaults().GetDesignCodeFileTable(document));
    const std::string listedMaterials = firstRow(FrameDefaults().GetMaterialsFileTable(document));
    document->SetHoldsOwnDefaultsRows(true, true);
    const std::string heldCode = firstRow(FrameDefaults().GetDesignCodeFileTable(document));
    const std::string heldMaterials = firstRow(FrameDefaults().GetMaterialsFileTable(document));
    const bool ownCode = heldCode != listedCode, ownMaterials = heldMaterials != listedMaterials;
    document->SetHoldsOwnDefaultsRows(ownCode, ownMaterials);
    if (ownCode || ownMaterials) RefreshDefaultsFileChoices();
}

void FrameDataSets::UpgradeFromVersion() {
    // The version of the file this container was read from, through its own
    // document; without one (or for a document not read from a file) there
    // is nothing to bring up to date.
    const int version = OwnerFileVersion();
    if (version < 0) return;
    InPrestressDataSet* prestress = GetPrestressDataSet();
    InReinfDataSet* reinf = GetReinfDataSet();
    InLoadsDataSet* loads = GetLoadsDataSet();
    InGeneralDataSet* general = GetGeneralDataSet();
    if (version < 6002 && prestress) prestress->UpdateAllParabolaValues();
    if (version < 6206) ApplyConcreteCodeDefaults(0);
    if (version <= 6208 && reinf) reinf->ConvertCoversToBarFaces();
    if (version <= 6209 && reinf) reinf->ComputeBarLevels();
    if (version <= 6300 && general && general->GetSelfWeightDefinition() == 0 && loads) {
        loads->UpdateSelfWeightLoadCase();
        loads->RecalculateAllLoadCases();
    }
}

bool FrameDataSets::SelectDesignCodeByName(const std::string& codeName) {
    FrameDefaultsPort& port = FrameDefaults();
    std::vector<DefaultsFileRecord> files, standard;
    port.ListDesignCodeFiles(files, standard);

    std::string path, materialsName;
    const DefaultsFileRecord* match = nullptr;
    int matches = 0;
    for (const DefaultsFileRecord& r : files)
        if (LoadStr(kCodeNameBase + r.designCode) == codeName) {
            ++matches;
            match = &r;
        }
    if (matches != 1) {
        match = nullptr;
        for (const DefaultsFileRecord& r : standard)
            if (EqualsNoCase(LoadStr(kCodeNameBase + r.designCode), codeName)) {
                match = &r;
                break;
            }
    }
    if (match) {
        path = match->path;
        materialsName = match->materialsName;
    } else {
        ShowWarning(kDesignCodeNotFound, codeName);
        path = port.GetDesignCodeFilePath();
        if (!port.ReadDesignCodeFileHeader(path)) return false;
    }
    CDruxDoc* codeDoc = port.LoadCodeFile(path);
    if (!codeDoc) return false;
    ImportDesignCode(codeDoc);
    return SelectMaterialsByName(materialsName);
}

bool FrameDataSets::SelectMaterialsByName(const std::string& name) {
    FrameDefaultsPort& port = FrameDefaults();
    std::vector<DefaultsFileRecord> files, standard;
    port.ListMaterialsFiles(files, standard);

    std::string path;
    int matches = 0;
    for (const DefaultsFileRecord& r : files)
        if (EqualsNoCase(r.materialsName, name)) {
            ++matches;
            path = r.path;
        }
    if (matches != 1) {
        path.clear();
        for (const DefaultsFileRecord& r : standard)
            if (EqualsNoCase(r.materialsName, name)) {
                path = r.path;
                break;
            }
        if (path.empty()) {
            ShowWarning(kMaterialsNotFound, name);
            path = port.GetMaterialsFilePath();
        }
    }
    CDruxDoc* materialsDoc = port.LoadMaterialFile(path);
    if (!materialsDoc) return false;
    ImportMaterials(materialsDoc);
    return true;
}
