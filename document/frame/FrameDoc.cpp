#include "document/frame/FrameDoc.h"

#include <cstdlib>
#include <utility>

#include <cctype>
#include <exception>
#include <memory>

#include "document/ColoredCellList.h"
#include "document/DocumentHost.h"
#include "defaults/items/DefDesign.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/DefMaterialsGeneral.h"
#include "defaults/decking/DefMetalDecking.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "defaults/InConcreteDataSet.h"
#include "defaults/documents/DefaultsTrees.h"
#include "document/DocumentPorts.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameTreeDoc.h"
#include "document/GridDataItem.h"
#include "foundation/CStr.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "input/prestress/TendonProf.h"
#include "model/FrameModel.h"
#include "design/OutBeamShear.h"
#include "output/OutDeflect.h"
#include "design/OutDetrebar.h"
#include "design/OutDetreinf.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "design/OutFramedes.h"
#include "output/OutPrestact.h"
#include "output/OutPrestressForces.h"
#include "design/OutPunchShear.h"
#include "output/OutXLocation.h"
#include "output/OutputTreeDoc.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace {

constexpr int kStrTailDamaged = 61720;  // "%1 is damaged after its input: ..."
constexpr int kStrDefaultsInvalid = 32998;  // "Can not open %1 because one of the default file is invalid."

constexpr int kDesignCodeGeneralId = 17;
constexpr int kInitialUndoLabel = 74061;  // "Initial"
constexpr int kMaterialsGeneralId = 24;
constexpr int kConcreteTableId = 26;
constexpr int kDesignCodeNameBase = 10100;  // 10100 "AS3600", 10101 "ACI-318", ...
// The series of changes that give a new frame's trees their first states.
constexpr int kFirstMaterialsTreeState = 1;
constexpr int kFirstOutputTreeState = 2;

// The text of a text cell (column 0) of an item's own grid; "" when the item
// or the cell is missing.
std::string ItemText(CGridDataItem* item, int id, int row) {
    CellValueRef ref;
    if (!item || !item->GetCellValuePointer(ref, 0, row, id, 0, nullptr)) return std::string();
    CStr* text = ref.AsText();
    return text ? std::string(text->c_str()) : std::string();
}

// The value of a short cell (column 0) of an item's own grid.
bool ItemShort(CGridDataItem* item, int id, int row, short* out) {
    CellValueRef ref;
    if (!item || !item->GetCellValuePointer(ref, 0, row, id, 0, nullptr)) return false;
    short* value = ref.AsShort();
    if (!value) return false;
    *out = *value;
    return true;
}

// The container calls back into the document that owns it.
void InstallContainerHooks() {
    FrameDocumentHooks& hooks = FrameDocHooks();
    if (!hooks.modelMode5)
        hooks.modelMode5 = [](CDruxDoc& doc) -> FrameModel* {
            auto* frame = dynamic_cast<CFrameDoc*>(&doc);
            return frame ? frame->m_pModelMode5 : nullptr;
        };
    if (!hooks.modelMode1)
        hooks.modelMode1 = [](CDruxDoc& doc) -> FrameModel* {
            auto* frame = dynamic_cast<CFrameDoc*>(&doc);
            return frame ? frame->m_pModelMode1 : nullptr;
        };
    if (!hooks.tendonProfiles)
        hooks.tendonProfiles = [](CDruxDoc& doc) -> TendonProf* {
            auto* frame = dynamic_cast<CFrameDoc*>(&doc);
            return frame ? frame->GetTendonProf() : nullptr;
        };
    if (!hooks.setOutputLoadCaseCount)
        hooks.setOutputLoadCaseCount = [](CDruxDoc& doc, int count) {
            auto* tree = dynamic_cast<COutputTreeDoc*>(doc.GetOutputTreeDoc());
            if (!tree) return;
            tree->SetLoadCaseCount(count);
            DocWindow().RefreshTree(tree);
        };
    if (!hooks.disablePreExistingNodes)
        hooks.disablePreExistingNodes = [](CDruxDoc& doc, bool disable) {
            auto* tree = dynamic_cast<COutputTreeDoc*>(doc.GetOutputTreeDoc());
            if (!tree) return;
            tree->DisablePreExistingNodes(disable);
            DocWindow().RefreshTree(tree);
        };
    if (!hooks.disablePrestressNodes)
        hooks.disablePrestressNodes = [](CDruxDoc& doc, bool disable) {
            auto* tree = dynamic_cast<COutputTreeDoc*>(doc.GetOutputTreeDoc());
            if (!tree) return;
            tree->DisablePrestressNodes(disable);
            DocWindow().RefreshTree(tree);
        };
    if (!hooks.disableEarthquakeNodes)
        hooks.disableEarthquakeNodes = [](CDruxDoc& doc, bool disable) {
            auto* tree = dynamic_cast<COutputTreeDoc*>(doc.GetOutputTreeDoc());
            if (!tree) return;
            tree->SetEarthquakeDisabled(disable);
            DocWindow().RefreshTree(tree);
        };
    if (!hooks.rebuildFlexuralDesignBranch)
        hooks.rebuildFlexuralDesignBranch = [](CDruxDoc& doc, int strips) {
            auto* tree = dynamic_cast<COutputTreeDoc*>(doc.GetOutputTreeDoc());
            if (!tree) return;
            tree->RebuildFlexuralDesignBranch(strips);
            DocWindow().RefreshTree(tree);
        };
}

}  // namespace

FrameFileHooks& FrameFileHooksRef() {
    static FrameFileHooks hooks;
    return hooks;
}

// ------------------------------------------------------------ construction

CFrameDoc::CFrameDoc() {
    InstallContainerHooks();
    m_pFrameTreeDoc = new CFrameTreeDoc(this);
    SetMaterialsTreeDoc(new CMaterialsTreeDoc(this));
    m_pOutputTreeDoc = new COutputTreeDoc(this);
    GiveTreesTheirFirstStates();
}

void CFrameDoc::GiveTreesTheirFirstStates() {
    // The frame's own copies of the material items; their defaults are the
    // materials document's to edit.
    if (CTreeDoc* materials = GetMaterialsTreeDoc())
        materials->ChangeAsSeries(kFirstMaterialsTreeState, [](CTreeDoc& tree) {
            CMaterialsTreeDoc::DisableDefaultsBranch(tree);
        });
    if (m_pOutputTreeDoc)
        m_pOutputTreeDoc->ChangeAsSeries(kFirstOutputTreeState, [this](CTreeDoc&) {
            m_pOutputTreeDoc->ResetReportItems();
        });
}

CFrameDoc::~CFrameDoc() {
    delete m_pDataSets;
    m_pDataSets = nullptr;
    delete m_pFrameTreeDoc;
    m_pFrameTreeDoc = nullptr;
    delete m_pOutputTreeDoc;
    m_pOutputTreeDoc = nullptr;
    DeleteModels();
    m_outputItems.DeleteAll();
}

CDruxDoc* CFrameDoc::CreateObject() { return new CFrameDoc(); }

void CFrameDoc::EnsureDataSets(bool fromNewFrame) {
    if (m_pDataSets) return;
    m_pDataSets = fromNewFrame ? new FrameDataSets(TheNewFrameSettings(), this) : new FrameDataSets(this);
    if (fromNewFrame) m_pDataSets->NoteOwnDefaultsRows();
}

void CFrameDoc::CreateOutputItems() {
    if (!m_pModelMode1) m_pModelMode1 = new FrameModel(1, m_pDataSets);
    if (!m_pModelMode5) m_pModelMode5 = new FrameModel(5, m_pDataSets);
    if (!m_pTendonProf) m_pTendonProf = new TendonProf(m_pDataSets, 1);
    m_outputItemsWanted = true;
}

void CFrameDoc::EnsureOutputItems() const {
    if (!m_outputItemsWanted || m_outputItems.GetCount() > 0) return;
    // The items take nothing from the document when they are made: made
    // late, they are what they would have been made early.
    const_cast<CFrameDoc*>(this)->MakeOutputItems();
}

void CFrameDoc::MakeOutputItems() {
    ForEachOutputItemKind([this]<class Item>(Item*& pointer) { m_outputItems.Add(pointer = new Item(this)); });
}

void CFrameDoc::ClearOutputPointers() {
    m_pOutXLocation = nullptr;
    m_pOutEframe = nullptr;
    m_pOutBeamShear = nullptr;
    m_pOutDeflect = nullptr;
    m_pOutDetrebar = nullptr;
    m_pOutDetreinf = nullptr;
    m_pOutFramedes = nullptr;
    m_pOutPrestact = nullptr;
    m_pOutPrestressForces = nullptr;
    m_pOutPunchShear = nullptr;
    m_pOutFrame = nullptr;
}

void CFrameDoc::DeleteModels() {
    delete m_pModelMode1;
    m_pModelMode1 = nullptr;
    delete m_pModelMode5;
    m_pModelMode5 = nullptr;
    delete m_pTendonProf;
    m_pTendonProf = nullptr;
}

void CFrameDoc::AssignFrom(const CFrameDoc& other) {
    if (&other == this) return;
    // Every copy is made before anything of this document is replaced: a
    // copy that throws leaves this document whole, and its models and
    // tendon profiles never refer to a container that was deleted.
    std::unique_ptr<FrameDataSets> sets;
    if (other.m_pDataSets) {
        std::unique_ptr<CGridDataItemList> copy(other.m_pDataSets->Clone());
        if (auto* frameSets = dynamic_cast<FrameDataSets*>(copy.get())) {
            copy.release();
            sets.reset(frameSets);
        }
    }
    std::unique_ptr<FrameModel> model1(other.m_pModelMode1 ? new FrameModel(*other.m_pModelMode1, sets.get()) : nullptr);
    std::unique_ptr<FrameModel> model5(other.m_pModelMode5 ? new FrameModel(*other.m_pModelMode5, sets.get()) : nullptr);
    std::unique_ptr<TendonProf> profile;
    if (other.m_pTendonProf) {
        std::unique_ptr<CGridDataItem> copy(other.m_pTendonProf->Clone(sets.get()));
        if (auto* tendons = dynamic_cast<TendonProf*>(copy.get())) {
            copy.release();
            profile.reset(tendons);
            profile->SetItemList(sets.get());
        }
    }
    std::unique_ptr<CFrameTreeDoc> frameTree;
    if (other.m_pFrameTreeDoc) {
        std::unique_ptr<CTreeDoc> copy(other.m_pFrameTreeDoc->Clone(this));
        if (auto* tree = dynamic_cast<CFrameTreeDoc*>(copy.get())) {
            copy.release();
            frameTree.reset(tree);
        }
    }
    std::unique_ptr<COutputTreeDoc> outputTree;
    if (other.m_pOutputTreeDoc) {
        std::unique_ptr<CTreeDoc> copy(other.m_pOutputTreeDoc->Clone(this));
        if (auto* tree = dynamic_cast<COutputTreeDoc*>(copy.get())) {
            copy.release();
            outputTree.reset(tree);
        }
    }
    TextList previewLines = other.m_previewLines;

    CDruxDoc::operator=(other);
    m_previewLines.swap(previewLines);
    if (sets) sets->SetDocument(this);
    delete m_pDataSets;
    m_pDataSets = sets.release();
    delete m_pModelMode1;
    m_pModelMode1 = model1.release();
    delete m_pModelMode5;
    m_pModelMode5 = model5.release();
    delete m_pTendonProf;
    m_pTendonProf = profile.release();
    delete m_pFrameTreeDoc;
    m_pFrameTreeDoc = frameTree.release();
    delete m_pOutputTreeDoc;
    m_pOutputTreeDoc = outputTree.release();

    m_outputItems.DeleteAll();
    ClearOutputPointers();
    m_outputItemsWanted = false;
    SetResultsValid(false);
}

void CFrameDoc::SetModifiedFlag(bool modified) {
    // Only results that were current become stale: a frame never
    // calculated keeps its new items as they are.
    const bool current = IsResultsValid();
    CDruxDoc::SetModifiedFlag(modified);
    if (!modified || !current) return;
    EnsureOutputItems();
    for (int i = 0; i < m_outputItems.GetCount(); ++i)
        if (OutputDataItem* item = m_outputItems.GetAt(i)) item->ResetResults();
}

void CFrameDoc::CopyFrom(CDruxDoc* other) {
    auto* frame = dynamic_cast<CFrameDoc*>(other);
    if (!frame) return;
    AssignFrom(*frame);
    // The input brought back (Undo, Redo) is the frame's now: its models and
    // the pictures of its records are built from it, as after the same edit
    // made by hand.
    if (m_pDataSets) {
        m_pDataSets->RebuildModels(0);
        m_pDataSets->ClearAllRecordGraphics();
    }
}

void CFrameDoc::SettleRuleValues() {
    if (!m_pDataSets) return;
    if (InDropsDataSet* drops = m_pDataSets->GetDropsDataSet()) drops->KeepAbsentPartsAtZero();
    // The tendons' spacing width follows the spans' design widths; a
    // refresh of the prestress model sets it again, an Undo's too.
    if (InPrestressDataSet* prestress = m_pDataSets->GetPrestressDataSet()) prestress->UpdateSpacingWidth();
}

CDruxDoc* CFrameDoc::Clone() {
    auto* copy = new CFrameDoc();
    try {
        copy->AssignFrom(*this);
    } catch (...) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// ------------------------------------------------------------ new and open

bool CFrameDoc::EnsureDefaultsDocuments() {
    return DocHost().EnsureDefaultsDocOpen(232) && DocHost().EnsureDefaultsDocOpen(259);
}

void CFrameDoc::GreyWhatTheFrameHasNot() {
    InGeneralDataSet* general = m_pDataSets ? m_pDataSets->GetGeneralDataSet() : nullptr;
    if (!general) return;
    if (m_pOutputTreeDoc) {
        m_pOutputTreeDoc->RebuildFlexuralDesignBranch(general->GetStripCount());
        m_pOutputTreeDoc->DisablePrestressNodes(general->GetPrestressedIndicator() == 'N');
        m_pOutputTreeDoc->DisablePreExistingNodes(true);
        DocWindow().RefreshTree(m_pOutputTreeDoc);
    }
    if (m_pFrameTreeDoc) {
        // The Prestress page belongs to prestressed frames.
        const int node = m_pFrameTreeDoc->FindNthItemByViewId(16, 1);
        if (node >= 0) m_pFrameTreeDoc->SetItemDisabled(node, general->GetPrestressedIndicator() == 'N', true);
        DocWindow().RefreshTree(m_pFrameTreeDoc);
    }
}

bool CFrameDoc::OnNewDocument() {
    if (!CDruxDoc::OnNewDocument()) return false;
    if (!m_pDataSets) {
        if (!EnsureDefaultsDocuments()) {
            SetAutoDelete(true);
            return false;
        }
        EnsureDataSets(true);
        CreateOutputItems();
        // A frame made by the New Frame command takes the dialog's loads and
        // the values that follow from the others once every data set exists;
        // a frame made to read a file into does not.
        m_pDataSets->ApplyNewFrameData(TheNewFrameSettings());
    }
    SetModifiedFlag(true);
    GreyWhatTheFrameHasNot();
    DocHost().AddUndoStep(LoadStr(kInitialUndoLabel), this);
    return true;
}

namespace frame_after_read {

// Files of 6.6.4 and older hold earthquake values of their own, which the
// design code's replace.
constexpr int kLastVersionOfOwnEarthquakeValues = 60604000;
constexpr int kEarthquakeGrid = 117;
constexpr uint32_t kChangedColour = kColourError;  // the colour of refilled values

double CellNumber(const CellValueRef& v) {
    if (v.AsFloat()) return *v.AsFloat();
    if (v.AsShort()) return *v.AsShort();
    if (v.AsInt()) return *v.AsInt();
    if (v.AsChar()) return *v.AsChar();
    return 0.0;
}

// The earthquake values of an old frame designed for earthquakes, from its
// own design code for its risk and member type; the rows that change are
// highlighted.
void RefillOldEarthquakeValues(FrameDataSets& sets, int version) {
    if (version <= 0 || version > kLastVersionOfOwnEarthquakeValues) return;
    InGeneralDataSet* general = sets.GetGeneralDataSet();
    InDesignDataSet* data = sets.GetDesignDataSet();
    auto* design = dynamic_cast<DefDesign*>(sets.GetItem(21, 0));
    auto* code = dynamic_cast<DefGeneral*>(sets.GetItem(17, 0));
    if (!general || !data || !design || (general->earthquakeDesign != 1 && general->earthquakeDesign != 2)) return;
    EarthquakeDesignRecord before = data->earthquakeParams;
    design->SetEarthquakeDefaults(general->earthquakeDesign, general->memberType, code ? code->GetDesignCode() : -1,
                                  data->earthquakeParams);
    CellValueRef was, now;
    for (int row = 0; InDesignDataSet::EarthquakeField(before, row, was); ++row)
        if (InDesignDataSet::EarthquakeField(data->earthquakeParams, row, now) && CellNumber(was) != CellNumber(now))
            sets.HighlightRecord(kEarthquakeGrid, row, kChangedColour, 0, 0, 0, true);
}

// Files of 6203 and older hold no pattern values of the design data: the
// general data's pattern live load sets them.
constexpr int kLastVersionWithoutPatternValues = 6203;

void UpgradePatternLiveLoad(FrameDataSets& sets, int version) {
    InDesignDataSet* data = sets.GetDesignDataSet();
    if (!data) return;
    if (version > 0 && version <= kLastVersionWithoutPatternValues) data->ApplyPatternLiveLoad(1);
    else data->UpdatePatternLoadingNodes();
}

// Output trees of files before 6.2.1.4 and before 6.5.5 lack nodes of the
// flexural design branch that later versions added: the branch is built
// again for the frame's strips, and before 6.2.1.4 the pre-existing design
// nodes follow the reinforcement's pre-existing layers.
constexpr int kLastVersionBefore6214 = 6213;
constexpr int kFirstVersionWithCurrentTree = 60505000;

}  // namespace frame_after_read

bool CFrameDoc::EnsureOutputTree() {
    if (!m_pOutputTreeDoc || !m_pDataSets || m_pOutputTreeDoc->GetCount() > 0) return false;
    InGeneralDataSet* general = m_pDataSets->GetGeneralDataSet();
    if (!general) return false;
    m_pOutputTreeDoc->InitTree();
    m_pOutputTreeDoc->ResetReportItems();
    if (InLoadsDataSet* loads = m_pDataSets->GetLoadsDataSet()) {
        std::vector<std::string> titles;
        std::vector<short> definitions;
        loads->GetLoadCaseTitles(titles, false, &definitions);
        m_pOutputTreeDoc->SetLoadCaseCount(loads->numOfLoadCases);
        m_pOutputTreeDoc->RefreshLoadCaseNodes(titles, definitions);
    }
    m_pOutputTreeDoc->SetEarthquakeDisabled(general->earthquakeDesign == 0);
    GreyWhatTheFrameHasNot();
    if (InReinfDataSet* reinforcement = m_pDataSets->GetReinfDataSet()) reinforcement->RefreshPreExistingNodes();
    DocWindow().RefreshTree(m_pOutputTreeDoc);
    return true;
}

void CFrameDoc::UpgradeOutputTree(int version) {
    if (!m_pOutputTreeDoc || !m_pDataSets || version <= 0) return;
    InGeneralDataSet* general = m_pDataSets->GetGeneralDataSet();
    if (!general) return;
    const bool before6214 = version <= frame_after_read::kLastVersionBefore6214;
    const bool before655 = version < frame_after_read::kFirstVersionWithCurrentTree;
    if (!before6214 && !before655) return;
    m_pOutputTreeDoc->RebuildFlexuralDesignBranch(general->GetStripCount());
    if (general->GetPrestressedIndicator() == 'N') m_pOutputTreeDoc->DisablePrestressNodes(true);
    if (before6214)
        if (InReinfDataSet* reinforcement = m_pDataSets->GetReinfDataSet()) reinforcement->RefreshPreExistingNodes();
    DocWindow().RefreshTree(m_pOutputTreeDoc);
}

bool CFrameDoc::OnOpenDocument(const std::string& path) {
    if (!m_pDataSets && !EnsureDefaultsDocuments()) {
        SetAutoDelete(true);
        if (!DocHost().IsCheckingLogic())
            plat::Ui().MessageBox(FormatMessageArgs(LoadStr(kStrDefaultsInvalid), path),
                                  plat::MsgOk | plat::MsgIconWarning);
        return false;
    }
    // The container and the output items are made afresh before the file
    // is read into them (DeleteContents empties the document first).
    if (!CDruxDoc::OnOpenDocument(path)) {
        DocumentHost* frame = &DocHost();
        if (frame->GetCurrentDoc(229) == this) frame->SetCurrentDoc(229, nullptr);
        return false;
    }
    if (FrameFileHooksRef().mirrorDefaultsDocuments) FrameFileHooksRef().mirrorDefaultsDocuments(*this);
    // A file cut short or damaged after its input opens with the input,
    // and the user is told what may be lost with the rest.
    if (m_tailDamaged && !DocHost().IsCheckingLogic())
        plat::Ui().MessageBox(FormatMessageArgs(LoadStr(kStrTailDamaged), path.substr(path.find_last_of("/\\") + 1)),
                              plat::MsgOk | plat::MsgIconWarning);
    m_tailDamaged = false;
    // The grades the frame names, cached for finding them again.
    if (InGeneralDataSet* general = m_pDataSets ? m_pDataSets->GetGeneralDataSet() : nullptr)
        general->RefreshConcreteProperties();
    // A file without its output tree gets one before the upgrades below
    // set its nodes.
    EnsureOutputTree();
    // Once every item is read: the earthquake values of an old file.
    if (m_pDataSets) {
        frame_after_read::RefillOldEarthquakeValues(*m_pDataSets, GetFileVersion());
        frame_after_read::UpgradePatternLiveLoad(*m_pDataSets, GetFileVersion());
    }
    UpgradeOutputTree(GetFileVersion());
    DocHost().AddUndoStep(LoadStr(kInitialUndoLabel), this);
    return true;
}

bool CFrameDoc::OnSaveDocument(const std::string& path) {
    m_resultsBlockWritten = false;
    InGeneralDataSet* general = m_pDataSets ? m_pDataSets->GetGeneralDataSet() : nullptr;
    const auto choices = [general] {
        return general ? std::pair<int, int>(general->designCodeFileIdx, general->materialFileIdx) : std::pair<int, int>();
    };
    const std::pair<int, int> before = choices();
    // The file holds the frame's defaults: from this save on, the frame's
    // choices name the copies saved with it ("*SAVED*"), as they do when the
    // file is opened again, and no longer a row of the configured files,
    // which the user may change meanwhile.
    const bool wasLoaded = IsLoadedFromFile();
    SetLoadedFromFile(true);
    if (!CDruxDoc::OnSaveDocument(path)) {
        SetLoadedFromFile(wasLoaded);
        if (general) {
            general->designCodeFileIdx = static_cast<short>(before.first);
            general->materialFileIdx = static_cast<short>(before.second);
        }
        return false;
    }
    // A frame read from a file is saved with its defaults choices on the
    // copies saved with it: the lists' first line ("*SAVED*") names those
    // copies now (a new frame's named the first configured file, and a read
    // frame's the copies the file held when it was read, while the frame
    // was designed to the defaults chosen since), and that is the state an
    // Undo comes back to.
    if (choices() != before) DocHost().RefreshUndoStep(this);
    if ((choices() != before || !wasLoaded) && m_pDataSets) {
        m_pDataSets->RefreshDefaultsFileChoices();
        if (general) general->MarkForUpdate(general->GetId());
        m_pDataSets->UpdateViews(nullptr);
    }
    if (m_resultsBlockWritten) WriteResultsXml(path);
    return true;
}

void CFrameDoc::DeleteContents() {
    m_outputItems.DeleteAll();
    ClearOutputPointers();
    m_outputItemsWanted = false;
    DeleteModels();
    delete m_pDataSets;
    m_pDataSets = nullptr;
    m_previewLines.clear();
    if (m_pFrameTreeDoc) m_pFrameTreeDoc->InitTree();
    if (CTreeDoc* materials = GetMaterialsTreeDoc()) materials->InitTree();
    if (m_pOutputTreeDoc) m_pOutputTreeDoc->InitTree();
    // An emptied document's trees are those of a new one (File > New empties
    // the document it makes): the report items ticked by default among them.
    GiveTreesTheirFirstStates();
}

void CFrameDoc::OnCloseDocument() {
    DocumentHost& host = DocHost();
    if (!IsAutoDelete() || host.GetCurrentDoc(229) != this) {
        CDruxDoc::OnCloseDocument();
        return;
    }
    // The defaults documents belong to the frame being closed; a frame that
    // is not the current one (one replaced by a newer frame, or one that
    // failed to open) leaves them to the current frame. The frame's windows
    // go first, then the defaults documents, then the frame.
    host.SetCurrentDoc(229, nullptr);
    SetAutoDelete(false);
    CDruxDoc::OnCloseDocument();
    for (int kind : {259, 232}) {
        CDruxDoc* doc = host.GetCurrentDoc(kind);
        if (!doc || doc == this || !doc->GetDocTemplate()) continue;
        doc->SetAutoDelete(true);
        doc->OnCloseDocument();  // deletes it and clears its current entry
        if (host.GetCurrentDoc(kind) == doc) host.SetCurrentDoc(kind, nullptr);
    }
    delete this;
}

bool CFrameDoc::CloseDocument() {
    if (!SaveModified()) return false;
    SetAutoDelete(true);
    OnCloseDocument();
    return true;
}

// ------------------------------------------------------------ overrides

bool CFrameDoc::DoSave(const std::string& path, bool replace) {
    std::string proposed;
    if (m_pDataSets)
        if (InGeneralDataSet* general = m_pDataSets->GetGeneralDataSet())
            proposed = general->frameDescription.c_str();
    std::string folder = DocServices().GetRuntimeDirectory();
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return SaveDocumentAs(path, proposed, folder, replace, true);
}

bool CFrameDoc::CheckInput(int mode, int highestId, bool withResults) {
    return CheckAndReport(mode, highestId, withResults, m_pDataSets, &m_outputItems.GetErrorList(), true, false);
}

CTreeDoc* CFrameDoc::GetOutputTreeDoc() { return m_pOutputTreeDoc; }

CTreeDoc* CFrameDoc::GetInputTreeDoc() { return m_pFrameTreeDoc; }

CGridDataItemList* CFrameDoc::GetDataItemList() { return m_pDataSets; }

CGridDataItemList* CFrameDoc::GetItemList() { return m_pDataSets; }

CGridDataItem* CFrameDoc::GetDataItem(int id, int index) {
    return m_pDataSets ? m_pDataSets->GetItem(id, index) : nullptr;
}

bool CFrameDoc::IsSupplierLogoShown() {
    constexpr int kAustralia = 45043, kLogoSupplier = 78650;
    auto* general = dynamic_cast<DefMaterialsGeneral*>(GetDataItem(24, 0));
    auto* decking = dynamic_cast<DefMetalDecking*>(GetDataItem(30, 0));
    if (!general || !decking || !general->IsCountry(kAustralia)) return false;
    const int active = decking->GetActiveSupplierIndex();
    if (active < 0) return false;
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    return lower(decking->GetSupplierName(active)) == lower(LoadStr(kLogoSupplier));
}

void CFrameDoc::GetDesignCodeInfo(std::string& name, std::string& codeTitle, std::string& description) {
    CGridDataItem* general = GetDataItem(kDesignCodeGeneralId, 0);
    name = ItemText(general, kDesignCodeGeneralId, 1);
    description = ItemText(general, kDesignCodeGeneralId, 2);
    auto* codeItem = dynamic_cast<DefGeneral*>(general);
    codeTitle = codeItem ? LoadStr(kDesignCodeNameBase + codeItem->GetDesignCode()) : std::string();
}

bool CFrameDoc::ImportDesignCode(CDruxDoc* designCodeDoc) {
    return m_pDataSets ? m_pDataSets->ImportDesignCode(designCodeDoc) : false;
}

void CFrameDoc::CopyMaterialsTreeFrom(const CDruxDoc& other) {
    CDruxDoc::CopyMaterialsTreeFrom(other);
    // The defaults stay the materials document's to edit.
    if (CTreeDoc* tree = GetMaterialsTreeDoc()) CMaterialsTreeDoc::DisableDefaultsBranch(*tree);
}

bool CFrameDoc::ImportMaterials(CDruxDoc* materialsDoc) {
    if (!m_pDataSets) return false;
    // The container copies the tree of the materials taken and rebuilds the
    // frame's size branches.
    bool result = m_pDataSets->ImportMaterials(materialsDoc);
    // The materials' concrete type selects the concrete properties; passed
    // on whatever the import gave.
    short type = 0;
    if (ItemShort(GetDataItem(kMaterialsGeneralId, 0), kMaterialsGeneralId, 3, &type)) {
        if (auto* concrete = dynamic_cast<InConcreteDataSet*>(GetDataItem(kConcreteTableId, 0)))
            concrete->SetCodeIndex(type);
        if (InGeneralDataSet* general = m_pDataSets->GetGeneralDataSet()) general->SetConcreteType(type);
    }
    return result;
}

void CFrameDoc::ResetReportItems() {
    if (m_pOutputTreeDoc) m_pOutputTreeDoc->ResetReportItems();
}
