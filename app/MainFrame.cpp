#include "app/MainFrame.h"

#include "xsection/documents/XSectionDoc.h"
#include "xsection/documents/ColumnDoc.h"

#include "app/PropertiesTreeDoc.h"
#include "app/Projects.h"
#include "app/ReportSettingsLink.h"
#include "foundation/UnitFormat.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/ConfigSetting.h"
#include "app/DruxApp.h"
#include "app/GridServices.h"
#include "app/MainFrameRules.h"
#include "app/MainFrameDocs.h"
#include "app/MessageView.h"
#include "app/UndoList.h"
#include "defaults/documents/DefaultProvider.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "document/DruxRegistry.h"
#include "document/GridDataItemList.h"
#include "grid/GridBaseView.h"
#include "foundation/UnitConverter.h"
#include "input/geometry/InColumnsDataSet.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() {
    if (&DocHost() == this) SetDocHost(nullptr);
    if (&Units() == this) SetUnitContext(nullptr);
}

void CMainFrame::Reset() {
    MainFrameWindow* w = window_;
    CUserDefinedFormat* f = unitFormat_;
    CUndoList* u = undo_;
    std::shared_ptr<CUndoList> own = ownUndo_;
    *this = CMainFrame();
    window_ = w;
    unitFormat_ = f;
    undo_ = u;
    ownUndo_ = own;
    ClearUndo();
}

// ---------------------------------------------------------------- documents

CDruxDoc* CMainFrame::GetCurrentDoc(int docKind) const {
    auto it = current_.find(docKind);
    return it == current_.end() ? nullptr : it->second;
}

bool CMainFrame::SetCurrentDoc(int docKind, CDruxDoc* doc) {
    if (docKind <= 0) {
        if (!doc) return false;
        docKind = mainframe_docs::KindOf(doc);
    }
    if (docKind != 229 && docKind != 230 && docKind != 952 && docKind != 259 && docKind != 232) return false;
    if (doc) current_[docKind] = doc;
    else current_.erase(docKind);
    if (docKind == 229 && !doc) {
        dockViewId_ = -1;
        lastGraphicDockViewId_ = -1;
    }
    if (window_) {
        window_->UpdateStatusPanes();
        window_->UpdateTitle();
    }
    return true;
}

int CMainFrame::GetCurrentDocType() const {
    if (designCodeActive_) return 259;
    if (materialsActive_) return 232;
    for (int kind : {229, 230, 952})
        if (GetCurrentDoc(kind)) return kind;
    return -1;
}

std::string CMainFrame::GetCurrentDocPath() const {
    CDruxDoc* doc = GetCurrentDoc(GetCurrentDocType());
    return doc ? mainframe_docs::PathOf(doc) : std::string();
}

void CMainFrame::ClearFrameMessages() {
    // A message window not made yet holds nothing (and is not made here).
    if (IsBatchPrinting() || !window_ || !window_->HasDockView(CMessageView::kViewId)) return;
    if (DocView* messages = DocWindow().GetDockView(CMessageView::kViewId)) messages->ClearText();
}

bool CMainFrame::CloseCurrentDoc() {
    // An entry still being typed is the document's before it is asked
    // whether to save: closed, the document would take it into nothing.
    CommitGridEdit();
    int kind = GetCurrentDocType();
    CDruxDoc* doc = GetCurrentDoc(kind);
    if (doc) {
        std::string path = mainframe_docs::PathOf(doc);
        if (!mainframe_docs::SaveModified(doc)) return false;
        if (kind == 229) ClearFrameMessages();
        if (kind == 229) designCodeActive_ = materialsActive_ = false;
        else if (kind == 232) materialsActive_ = false;
        else if (kind == 259) designCodeActive_ = false;
        mainframe_docs::CloseDocument(doc);
        // The document is gone; make sure no slot still names it.
        for (auto it = current_.begin(); it != current_.end();) {
            if (it->second == doc) it = current_.erase(it);
            else ++it;
        }
        if (!backupFileName_.empty() &&
            (path.empty() || mainframe_rules::IsBackupOf(backupFileName_, path)))
            DeleteBackupFile();
    }
    ClearUndo();
    if (window_) window_->UpdateTitle();
    return true;
}

bool CMainFrame::BeginReplacingCurrentDoc() {
    const int kind = GetCurrentDocType();
    CDruxDoc* doc = GetCurrentDoc(kind);
    const bool wasModified = doc && doc->IsModified();
    if (doc && !mainframe_docs::SaveModified(doc)) return false;
    // Saved at "Save changes?": writing a frame points its defaults choices
    // at the copies written with it and reads those again, so its undo step
    // is taken again from the frame written. A new document that then fails
    // to open gives the old one back with this list.
    if (wasModified && !doc->IsModified()) RefreshUndoStep(doc);
    replacing_ = Replacement();
    replacing_.active = true;
    replacing_.doc = doc;
    replacing_.kind = kind;
    replacing_.designCodeActive = designCodeActive_;
    replacing_.materialsActive = materialsActive_;
    // The new document starts an undo list of its own; the old one's steps
    // come back with it when the new one fails.
    replacing_.undo = undo_;
    replacing_.ownUndo = ownUndo_;
    if (undo_) {
        ownUndo_ = std::make_shared<CUndoList>(undo_->GetCapacity());
        undo_ = ownUndo_.get();
    }
    return true;
}

void CMainFrame::FinishReplacingCurrentDoc(CDruxDoc* replacement) {
    if (!replacing_.active) return;
    Replacement was = replacing_;
    replacing_ = Replacement();
    CDruxDoc* old = was.doc;
    if (!replacement) {
        // Nothing came in its place: the document stays as it was.
        undo_ = was.undo;
        ownUndo_ = was.ownUndo;
        if (old) {
            SetCurrentDoc(was.kind, old);
            // The grids' column counts are the program's, and the refused
            // file's loads set them to its own load cases as it was read:
            // the document that stays puts its own back, or its combination
            // tables (on screen, in its reports and in the results file
            // beside it) would take the columns of the file that was refused.
            CUnitFormat::SetGridColumnTable(old->GetGridColumnTable());
            designCodeActive_ = was.designCodeActive;
            materialsActive_ = was.materialsActive;
            if (window_) {
                window_->ShowTreePanel(was.kind, true);
                window_->UpdateTitle();
            }
        }
        return;
    }
    if (!old || old == replacement) {
        if (window_) window_->UpdateTitle();
        return;
    }
    // The old document goes without a second question (it was asked).
    const std::string path = mainframe_docs::PathOf(old);
    const int newKind = mainframe_docs::KindOf(replacement);
    // A frame that gave way is no longer the current frame: the defaults
    // documents stay with what replaced it.
    if (was.kind == 229 && GetCurrentDoc(229) == old) SetCurrentDoc(229, nullptr);
    // The messages of the frame that went go with it (a new frame has
    // listed none yet: only checks and Calculate list them).
    if (was.kind == 229) ClearFrameMessages();
    closingDoc_ = old;
    mainframe_docs::CloseDocument(old);
    closingDoc_ = nullptr;
    for (auto it = current_.begin(); it != current_.end();) {
        if (it->second == old) it = current_.erase(it);
        else ++it;
    }
    // A defaults document that gave way to a document of another kind is
    // there again from its file, as the frames expect.
    if ((was.kind == 232 || was.kind == 259) && newKind != was.kind) mainframe_docs::EnsureDefaultsDocOpen(was.kind);
    designCodeActive_ = newKind == 259;
    materialsActive_ = newKind == 232;
    if (!backupFileName_.empty() && (path.empty() || mainframe_rules::IsBackupOf(backupFileName_, path)))
        DeleteBackupFile();
    if (window_) {
        window_->ShowTreePanel(newKind, true);
        window_->UpdateTitle();
        window_->CurrentDocReplaced();
    }
}

int CMainFrame::CheckCurrentDoc(int mode, int maxId, int withResults) {
    plat::WaitCursor wait;
    CDruxDoc* doc = GetCurrentDoc(GetCurrentDocType());
    if (!doc) return 0;
    return mainframe_docs::CheckInput(doc, mode, maxId, withResults);
}

namespace {
constexpr int kStrSectionNotANumber = 79168;  // "%s was not calculated: its input holds a number that is not one ..."
constexpr int kStrSectionCalculated = 76410;  // "%s is calculated: its reports are in the output tree."
constexpr int kStrSectionNoResults = 76411;   // "%s was not calculated: the section drawn so far gives no results ..."
constexpr int kStrCheckStopped = 76412;       // "%s was not calculated: the input of the check chosen ... stops it ..."
constexpr int kStrNoConcrete = 71093;         // "%s was not calculated: its section has no concrete ..."
constexpr int kStrNoReinforcement = 71094;    // "%s was not calculated: its section has no reinforcement ..."
constexpr int kMsgNoConcreteShapes = 33738;   // "No concrete shapes defined for cross-section."
constexpr int kMsgNoReinforcement = 33739;    // "No reinforcement defined in cross-section."
constexpr int kStrNoMessagesFound = 32994;    // "No errors or warnings were found."
}  // namespace

bool CMainFrame::OnCalculate() {
    plat::WaitCursor wait;
    const int kind = GetCurrentDocType();
    CDruxDoc* doc = GetCurrentDoc(kind);
    // Results that stand for the document as it is are not calculated
    // again (the document says so); any others are.
    const bool ok = doc && doc->Calculate(!doc->ResultsCurrent());
    // A frame's run writes its own messages. A cross section or a column
    // calculates without any: the message window says what came of it,
    // under the drawing's faults that stopped it and the calculation's
    // own messages (the check's input it lacks).
    if (doc && kind != 229) {
        auto* section = dynamic_cast<CXSectionDoc*>(doc);
        // A number that is not one (a damaged file) stops it before the
        // drawing or the check is looked at: the messages above name it.
        const bool notANumber = !ok && section && !section->ListNonFiniteInput().empty();
        const bool drawingFaults = !ok && section && section->CheckDrawing() > 0;
        // What the drawing lacks, as the calculation found it (a column's
        // set-up posts it) or as the drawing shows it.
        const bool noConcrete = !ok && section &&
                                (section->GetShapeList().GetCount() == 0 || section->CalculationPosted(kMsgNoConcreteShapes));
        const bool noBars = !ok && section && section->CalculationPosted(kMsgNoReinforcement);
        // A drawing without faults that still gave no results was stopped
        // by the input of the check chosen (a column's slenderness data):
        // the check's own messages above say why, not the drawing.
        const bool drawingSound = !ok && section && section->GetShapeList().GetCount() > 0 &&
                                  section->GetShapeList().HasReinforcement() && !drawingFaults;
        if (!ok) CheckCurrentDoc(1, -1, 0);
        if (DocView* view = DocWindow().GetDockView(89)) {
            // A refusal is the message: the check's "No errors or warnings
            // were found." of a drawing without faults would contradict it.
            std::vector<std::string> listed;
            if (window_)
                for (const std::string& text : window_->GetMessageLines())
                    if (!text.empty()) listed.push_back(text);
            if (ok || listed == std::vector<std::string>{LoadStr(kStrNoMessagesFound)}) view->ClearText();
            if (section)
                for (const std::string& line : section->CalculationMessages()) view->AppendLine(line);
            int line = kStrSectionCalculated;
            if (!ok) {
                if (notANumber) line = kStrSectionNotANumber;
                else if (drawingFaults) line = kStrSectionNoResults;
                else if (noConcrete) line = kStrNoConcrete;
                else if (noBars) line = kStrNoReinforcement;
                else if (drawingSound) line = kStrCheckStopped;
                else line = kStrSectionNoResults;
            }
            view->AppendLine(FillPlaceholders(LoadStr(line), {doc->GetTitle()}));
            if (auto* column = dynamic_cast<CColumnDoc*>(doc)) column->MessagesReplaced();
        }
        ShowDockView(89);
    }
    return ok;
}

// ---------------------------------------------------------------- views

bool CMainFrame::OpenView(int docKind, int viewId, int row, int column, int subId, int parentRow, int extra) {
    plat::WaitCursor wait;
    if (!mainframe_docs::IsRegisteredId(docKind, viewId)) return false;
    int p = mainframe_docs::PrimaryId(docKind, viewId);

    if (docKind == 229) {
        // A required check that fails keeps the page closed; the checks
        // after it only list messages.
        for (const auto& check : mainframe_rules::InputGateChecks(p, messageNavigation_)) {
            int r = CheckCurrentDoc(check.mode, check.maxId, 0);
            if (check.required && r == 0) return false;
        }
    }

    CBaseChildFrame* frame = nullptr;
    if (docKind == 952 && (p == 612 || p == 616 || p == 620)) {
        frame = FindChildFrameBySubId(p, subId);
    } else {
        frame = GetChildFrame(p);
    }

    activeViewId_ = p;
    requestedViewId_ = viewId;
    CDruxDoc* doc = GetCurrentDoc(docKind);
    if (frame) {
        if (window_) window_->ActivateChildFrame(frame);
    } else if (doc) {
        mainframe_docs::OpenViewFrame(docKind, viewId, doc);
    }

    ShowDockView(viewId);
    if (window_) window_->HideDocumentButtons(false);
    if (window_ && doc) return window_->FocusGridView(viewId, doc, row, column, parentRow, extra);
    return false;
}

void* CMainFrame::FindView(int viewId, int docKind, int subId) const {
    CDruxDoc* doc = GetCurrentDoc(docKind);
    if (!doc || !window_) return nullptr;
    return window_->FindView(viewId, doc, subId);
}

CBaseChildFrame* CMainFrame::GetChildFrame(int viewId) const {
    auto it = childFrames_.find(viewId);
    return it == childFrames_.end() ? nullptr : it->second;
}

bool CMainFrame::IsRegistered(CBaseChildFrame* frame) const {
    for (const auto& [id, f] : childFrames_)
        if (f == frame) return true;
    return false;
}

int CMainFrame::GetChildFrameId(CBaseChildFrame* frame) const {
    for (const auto& [id, f] : childFrames_)
        if (f == frame) return id;
    return -1;
}

void CMainFrame::RegisterChildFrame(int viewId, CBaseChildFrame* frame) {
    if (!frame || IsRegistered(frame)) return;
    if (viewId == 612 || viewId == 616 || viewId == 620) viewId = AllocateViewId(viewId, viewId + 3);
    auto old = childFrames_.find(viewId);
    if (old != childFrames_.end()) {
        // The id is taken over; the older frame stays open but is no longer
        // reached by the id.
        openingOrder_.erase(std::remove(openingOrder_.begin(), openingOrder_.end(), viewId), openingOrder_.end());
    }
    childFrames_[viewId] = frame;
    openingOrder_.push_back(viewId);
}

void CMainFrame::UnregisterChildFrame(CBaseChildFrame* frame) {
    int id = GetChildFrameId(frame);
    if (id == -1 && !IsRegistered(frame)) return;
    childFrames_.erase(id);
    openingOrder_.erase(std::remove(openingOrder_.begin(), openingOrder_.end(), id), openingOrder_.end());
}

int CMainFrame::AllocateViewId(int first, int last) {
    std::vector<int> used;
    for (int id : openingOrder_)
        if (id >= first && id <= last && childFrames_.count(id)) used.push_back(id);
    for (int id = first; id <= last; ++id)
        if (std::find(used.begin(), used.end(), id) == used.end()) return id;
    int oldest = used.front();
    CBaseChildFrame* frame = GetChildFrame(oldest);
    UnregisterChildFrame(frame);
    if (window_) window_->CloseChildFrame(frame);
    return oldest;
}

std::vector<CBaseChildFrame*> CMainFrame::GetChildFramesInBlock(int viewId) const {
    std::vector<CBaseChildFrame*> out;
    if (viewId == 612 || viewId == 616 || viewId == 620) {
        for (int id : openingOrder_)
            if (id >= viewId && id <= viewId + 3)
                if (CBaseChildFrame* f = GetChildFrame(id)) out.push_back(f);
    } else if (CBaseChildFrame* f = GetChildFrame(viewId)) {
        out.push_back(f);
    }
    return out;
}

CBaseChildFrame* CMainFrame::FindChildFrameBySubId(int viewId, int subId) const {
    if (!window_) return nullptr;
    for (CBaseChildFrame* f : GetChildFramesInBlock(viewId))
        if (window_->FrameShowsSubId(f, subId)) return f;
    return nullptr;
}

void CMainFrame::CloseAllChildFrames() {
    std::vector<CBaseChildFrame*> frames;
    for (const auto& [id, f] : childFrames_) frames.push_back(f);
    for (CBaseChildFrame* f : frames)
        if (window_) window_->CloseChildFrame(f);
}

void CMainFrame::CloseReportWindows(CBaseChildFrame* except) {
    if (gridActivated_ || !window_) return;
    std::vector<CBaseChildFrame*> frames;
    for (const auto& [id, f] : childFrames_)
        if (f != except && window_->IsReportFrame(f)) frames.push_back(f);
    for (CBaseChildFrame* f : frames) window_->CloseChildFrame(f);
}

void CMainFrame::CloseReportWindowsForUndo() {
    gridActivated_ = false;
    CloseReportWindows(nullptr);
    // A report window whose view id a later window took is no longer
    // registered; the window closes it too.
    if (window_) window_->CloseReportWindows(nullptr);
}

bool CMainFrame::OnReportViewActivated(CBaseChildFrame* frame) {
    if (!gridActivated_) return false;
    gridActivated_ = false;
    CloseReportWindows(frame);
    return true;
}

void CMainFrame::RestoreMenuIfNoChildren(int menuId) {
    if (!childFrames_.empty() || menuId <= 0) return;
    if (window_) {
        window_->DestroyChildBars();
        window_->RestoreMenu(GetCurrentDocType() == -1 ? 228 : menuId);
    }
    // With its last window closed the document is still current: an open
    // project stays open for its own files and closes for others.
    GetProjectManager().FollowCurrentDocument();
}

void CMainFrame::TileWindows(const std::vector<CBaseChildFrame*>& frames, int mode) {
    if (!window_ || frames.empty()) return;
    if (mode != 0 && mode != 1) {
        CDruxDoc* doc = GetCurrentDoc(GetCurrentDocType());
        mode = doc ? mainframe_docs::TileMode(doc) : 0;
    }
    int w = 0, h = 0;
    window_->MdiClientSize(w, h);
    auto cells = mainframe_rules::TileCells(static_cast<int>(frames.size()), mode, w, h);
    for (size_t i = 0; i < frames.size() && i < cells.size(); ++i)
        window_->PlaceChildFrame(frames[i], cells[i].x, cells[i].y, cells[i].width, cells[i].height);
    // The others are minimised after the placing: activating a placed
    // frame would restore one minimised before.
    for (const auto& [id, f] : childFrames_)
        if (std::find(frames.begin(), frames.end(), f) == frames.end()) window_->MinimizeChildFrame(f);
}

void CMainFrame::CloseStrandViews() {
    int kind = GetCurrentDocType();
    if (kind != 229 && kind != 232) return;
    for (int v = 32; v <= 36; ++v)
        if (CBaseChildFrame* f = GetChildFrame(v)) {
            UnregisterChildFrame(f);
            if (window_) window_->CloseChildFrame(f);
        }
}

void CMainFrame::CloseOtherColumnFrames(int viewId) {
    if ((viewId != 612 && viewId != 616 && viewId != 620) || !window_) return;
    std::vector<CBaseChildFrame*> keep, close;
    for (int id : openingOrder_)
        if (CBaseChildFrame* f = GetChildFrame(id)) (window_->FrameShowsPrintView(f, viewId) ? keep : close).push_back(f);
    for (CBaseChildFrame* f : close) {
        UnregisterChildFrame(f);
        window_->CloseChildFrame(f);
    }
    TileWindows(keep, 0);
}

bool CMainFrame::OpenTreeItemView(int viewId, int docKind) {
    CDruxDoc* doc = GetCurrentDoc(docKind);
    if (CGridDataItemList* list = doc ? doc->GetDataItemList() : nullptr) {
        list->SetNeedsUpdate(viewId);
        static const int companions[][3] = {{32, 131, 132}, {33, 133, 134}, {35, 135, 136}, {39, 139, 140}};
        for (const auto& c : companions)
            if (c[0] == viewId) {
                list->SetNeedsUpdate(c[1]);
                list->SetNeedsUpdate(c[2]);
            }
    }
    return OpenView(docKind, viewId);
}

int CMainFrame::InvalidateDocViews() {
    CDruxDoc* doc = GetCurrentDoc(GetCurrentDocType());
    return doc && window_ ? window_->InvalidateDocViews(doc) : 0;
}

// ---------------------------------------------------------------- docked views

const std::vector<int>& CMainFrame::DockedViewIds() {
    static const std::vector<int> ids = {85, 86, 87, 88, 89, 90, 91};
    return ids;
}

bool CMainFrame::IsDockedViewId(int viewId) { return viewId >= 85 && viewId <= 91; }

void CMainFrame::SetDockViewId(int id) {
    dockViewId_ = id;
    if (id >= 0 && id != 89) lastGraphicDockViewId_ = id;
}

int CMainFrame::GetDockViewForView(int viewId) const {
    int kind = GetCurrentDocType();
    if (!IsDockedViewId(viewId) && viewId >= 0) viewId = mainframe_docs::PrimaryId(kind, viewId);
    mainframe_rules::DockContext ctx;
    ctx.activeKind = kind;
    ctx.shownDockViewId = dockViewId_;
    ctx.lastGraphicDockViewId = lastGraphicDockViewId_;
    ctx.loadsGridOpen = FindView(9, 229, -1) != nullptr || GetChildFrame(9) != nullptr;
    ctx.isMaterialsView = viewId >= 0 && mainframe_docs::IsRegisteredId(232, viewId);
    // A report opened while the message window holds messages keeps the
    // docked view as it is, so that the messages stay beside the report.
    if (viewId >= 0 && HasReportedMessages()) {
        const std::string cls = CDruxRegistry::FindViewClass(kind, viewId);
        const std::string tail = "ReportView";
        ctx.isReportWithMessages =
            cls == "CTextView" ||
            (cls.size() >= tail.size() && cls.compare(cls.size() - tail.size(), tail.size(), tail) == 0);
    }
    return mainframe_rules::DockViewForView(viewId, ctx);
}

void CMainFrame::ShowDockView(int viewId) {
    if (messageNavigation_) return;
    int id = GetDockViewForView(viewId);
    if (id < 0) return;
    if (window_) window_->ShowDockView(id);
}

int CMainFrame::GetTreeTabForView(int viewId) const {
    int kind = GetCurrentDocType();
    if (kind == 232 || kind == 259) return 0;
    if (kind != 229 && kind != 230 && kind != 952) return -1;
    int p = mainframe_docs::PrimaryId(kind, viewId);
    if (mainframe_docs::IsRegisteredId(232, p)) return 1;
    if (kind == 229 && p >= 0 && p <= 16) return 0;
    if ((kind == 230 || kind == 952) && (p == 183 || p == 42 || p == 184 || p == 186 || p == 187 || p == 196 ||
                                          p == 197 || p == 198))
        return 0;
    return 2;
}

// ---------------------------------------------------------------- undo, status, backups

void CMainFrame::AddUndo(const std::string& label, CDruxDoc* doc) {
    // A value the grid of a document being replaced still held in a cell's
    // editor is stored as its window gives way or goes: the step is that
    // document's, in its own list, which comes back with it if the new one
    // fails (never the current step of the new document's list, whose next
    // Undo would bring the old frame back); once it closes, none.
    if (doc && doc == closingDoc_) return;
    if (replacing_.active && doc && doc == replacing_.doc) {
        mainframe_docs::AddUndoStep(replacing_.undo, label, doc);
        changedSinceBackup_ = true;
        return;
    }
    mainframe_docs::AddUndoStep(undo_, label, doc);
    changedSinceBackup_ = true;
}

void CMainFrame::RefreshUndoStep(CDruxDoc* doc) {
    // The list holds the steps of the current document only.
    if (undo_ && doc && doc == GetCurrentDoc(GetCurrentDocType())) undo_->Refresh(doc);
}

void CMainFrame::ClearUndo() { mainframe_docs::ClearUndo(undo_); }

bool CMainFrame::OnUndo() {
    CDruxDoc* doc = GetCurrentDoc(GetCurrentDocType());
    if (!doc || !undo_ || !undo_->CanUndo(doc)) return false;
    CloseReportWindowsForUndo();
    if (!undo_->Undo(doc, 1)) return false;
    RefreshAfterUndo(doc);
    return true;
}

bool CMainFrame::OnRedo() {
    CDruxDoc* doc = GetCurrentDoc(GetCurrentDocType());
    if (!doc || !undo_ || !undo_->CanRedo(doc)) return false;
    CloseReportWindowsForUndo();
    if (!undo_->Redo(doc, 1)) return false;
    RefreshAfterUndo(doc);
    return true;
}

void CMainFrame::OnUpdateUndo(UndoCommandState& state) const {
    const CDruxDoc* doc = GetCurrentDoc(GetCurrentDocType());
    if (undo_) undo_->OnUpdateUndo(doc, state);
    else CUndoList(0).OnUpdateUndo(doc, state);
    if (window_ && window_->IsGridEditing()) state.enabled = false;
}

void CMainFrame::OnUpdateRedo(UndoCommandState& state) const {
    const CDruxDoc* doc = GetCurrentDoc(GetCurrentDocType());
    if (undo_) undo_->OnUpdateRedo(doc, state);
    else CUndoList(0).OnUpdateRedo(doc, state);
    if (window_ && window_->IsGridEditing()) state.enabled = false;
}

void CMainFrame::RefreshAfterUndo(CDruxDoc* doc) {
    if (!doc) return;
    doc->OnDataChanged();
    const int kind = doc->GetTemplateId();
    if (window_) window_->ShowTreePanel(kind, true);
    if (CGridDataItemList* list = doc->GetDataItemList()) list->UpdateAllItems();
    doc->RefreshOutputTree();
    // The document's items were replaced by the step's copies: every open
    // grid binds its item anew.
    std::vector<int> ids;
    CDruxRegistry::GetViewIds(kind, ids);
    for (int id : ids)
        if (DocView* v = DocWindow().FindView(id, kind, -1))
            if (v->IsGridView()) v->RebuildGrid(nullptr, true);
    if (window_) {
        window_->RefreshViews();
        // The tree's models are the step's: the page the user is on stays
        // selected in it.
        window_->SelectActivePageInTree();
    }
}

void CMainFrame::CreateUndoList(int capacity) {
    ownUndo_ = std::make_shared<CUndoList>(capacity);
    undo_ = ownUndo_.get();
}

void CMainFrame::ApplyPreferences() {
    if (undo_) undo_->SetCapacity(CConfigSetting::GetUndoLevels());
    if (window_) window_->SetBackupInterval(CConfigSetting::GetBackupEnabled() ? CConfigSetting::GetBackupMinutes() : 0);
    WritePreferences();
    // The user configuration keeps the unit system of the options tree, so
    // that the next start shows the units chosen.
    const int unitsNode = CPropertiesTreeDoc::GetInstance()->GetSelectedUnitsNode();
    CDefaultProvider::SetUnitSystemFromTreeItem(unitsNode);
    SetUnitSystem(unitsNode, false);
    // The status bar shows the reprofiling basis and profile spacing chosen.
    if (window_) window_->UpdateStatusPanes();
}

int CMainFrame::GetUndoCount() const { return undo_ ? undo_->GetCount() : 0; }
int CMainFrame::GetUndoIndex() const { return undo_ ? undo_->GetIndex() : -1; }
std::string CMainFrame::GetUndoLabel(int i) const { return undo_ ? undo_->GetLabel(i) : std::string(); }

void CMainFrame::SetStatusText(const std::string& text, int pane) {
    if (window_) window_->SetStatusText(text, pane);
}

void CMainFrame::ShowUpdateState(bool available, int version) {
    if (window_) window_->ShowUpdateState(available, version);
}

void CMainFrame::ShowStatusTextLater(const std::string& text, int pane) {
    if (window_) window_->ShowStatusTextLater(text, pane);
}

void CMainFrame::ShowUpdateLock(bool locked) {
    updateLocked_ = locked;
    if (window_) window_->ShowUpdateLock(locked);
}

int CMainFrame::GetIndicatorIndex(int indicatorId) {
    static const int ids[] = {0, 33554, 33059, 33060, 45017};
    for (int i = 0; i < 5; ++i)
        if (ids[i] == indicatorId) return i;
    return -1;
}

namespace {

// The settings section of the remembered splitter layouts: one value per
// grid id, "number rowTotal columnTotal rowCount rows... columnCount columns...".
const char* const kSplitterSection = "Splitter Layouts";

std::string SplitterKey(int key) { return "Grid " + std::to_string(key); }

std::string WriteSplitterState(const SplitterState& state) {
    std::ostringstream out;
    out << state.number << ' ' << state.rowTotal << ' ' << state.columnTotal << ' ' << state.rows.size();
    for (int r : state.rows) out << ' ' << r;
    out << ' ' << state.columns.size();
    for (int c : state.columns) out << ' ' << c;
    return out.str();
}

// False for a value that is not a whole layout (a hand-edited or damaged
// settings file): such a value is ignored, never half applied.
bool ReadSplitterState(const std::string& text, SplitterState& state) {
    std::istringstream in(text);
    SplitterState read;
    size_t count = 0;
    if (!(in >> read.number >> read.rowTotal >> read.columnTotal >> count) || count > 16) return false;
    read.rows.resize(count);
    for (int& r : read.rows)
        if (!(in >> r) || r < 0) return false;
    if (!(in >> count) || count > 16) return false;
    read.columns.resize(count);
    for (int& c : read.columns)
        if (!(in >> c) || c < 0) return false;
    std::string rest;
    if (in >> rest) return false;
    if (read.rowTotal < 0 || read.columnTotal < 0 || (read.rowTotal == 0 && read.columnTotal == 0)) return false;
    state = read;
    return true;
}

}  // namespace

void CMainFrame::PutSplitterState(int key, const SplitterState& state) {
    splitterStates_[key] = state;
    plat::Settings::Instance().SetString(kSplitterSection, SplitterKey(key), WriteSplitterState(state));
}

bool CMainFrame::GetSplitterState(int key, SplitterState& state) const {
    auto it = splitterStates_.find(key);
    if (it != splitterStates_.end()) {
        state = it->second;
        return true;
    }
    // A layout of an earlier run.
    const std::string saved = plat::Settings::Instance().GetString(kSplitterSection, SplitterKey(key));
    if (saved.empty() || !ReadSplitterState(saved, state)) return false;
    splitterStates_[key] = state;
    return true;
}

ProjectManager& CMainFrame::GetProjectManager() {
    if (!projects_) projects_ = std::make_shared<ProjectManager>();
    return *projects_;
}

bool CMainFrame::IsLinkedSplitterGrid(int gridId) { return gridId >= 1 && gridId <= 5; }

void CMainFrame::SyncLinkedSplitters(int gridId, const SplitterState& state) {
    if (!IsLinkedSplitterGrid(gridId)) return;
    const int kind = GetCurrentDocType();
    for (int other = 1; other <= 5; ++other) {
        // The moved grid's own layout is remembered too, for its next frame.
        if (other != gridId && window_ && kind >= 0 && FindView(other, kind, -1))
            window_->ApplySplitterState(other, state);
        PutSplitterState(other, state);
    }
}

bool CMainFrame::StoresTypedEntryFirst(int commandId) {
    return commandId != 57634 && commandId != 57635 && commandId != 57637 && commandId != 32931;
}

bool CMainFrame::CommitGridEdit() {
    if (window_) return window_->LeaveEditedCells();
    return true;
}

int CMainFrame::GetUnitFormatId() const {
    return (unitFormat_ ? unitFormat_ : CUserDefinedFormat::GetTempFormat())->GetFormatId();
}

void CMainFrame::SetUnitSystem(int choice, bool refresh) {
    CUserDefinedFormat* format = nullptr;
    switch (choice) {
    case 2: format = CUnitFormatProvider::TempFormatFromDocument(); break;
    case 3: format = CUnitFormatProvider::TempFormatFromUserDefined(); break;
    case 4: format = CUnitFormatProvider::TempFormatFromSI(); break;
    case 5: format = CUnitFormatProvider::TempFormatFromMetric(); break;
    case 6: format = CUnitFormatProvider::TempFormatFromImperial(); break;
    default: return;
    }
    unitFormat_ = format;
    // Only a remembered choice moves the options' selection; the views show
    // the new format either way.
    if (refresh) CPropertiesTreeDoc::GetInstance()->SelectUnitsNode(choice);
    if (window_) window_->RefreshViews();
}

CMainFrame* GetMainFrame() {
    static CMainFrame frame;
    // The main frame answers what documents and value formatting ask of the
    // program from the moment it exists.
    static MainFrameGridHost gridHost(&frame);
    static const bool installed = [] {
        SetDocHost(&frame);
        SetUnitContext(&frame);
        SetGridHost(&gridHost);
        // Reports and printing read the page, header-footer and DXF options.
        InstallReportSettingsLink();
        // Cells of the unit "#" show and take the supports of the frame
        // the program works on.
        UnitConverter::SetSupportReferenceSource(&ActiveFrameSupportReferences());
        return true;
    }();
    (void)installed;
    return &frame;
}

void CMainFrame::HideDockViews() {
    if (window_) window_->HideDockViews();
}

int CMainFrame::GetSaveOutputData() const { return CConfigSetting::GetSaveOutputData(); }

std::string CMainFrame::GetDefaultDesigner() const { return CConfigSetting::GetDefaultDesigner(); }

int CMainFrame::GetSaveOutputXml() const { return CConfigSetting::GetSaveOutputXml(); }

int CMainFrame::GetProfileSpacingRounding() const { return CConfigSetting::GetProfileSpacingRounding(); }
int CMainFrame::GetReprofileBasis() const { return CConfigSetting::GetReprofileBasis(); }

bool CMainFrame::IsSuppressWarningDialogs() const { return CConfigSetting::GetSuppressWarningDialogs() != 0; }

bool CMainFrame::IsAcceptBarSizeOutsideRange() const { return CConfigSetting::GetAcceptBarSizeOutsideRange() != 0; }

bool CMainFrame::OpenNodeView(int docKind, int viewId) { return OpenView(docKind, viewId, -1, -1, 0, -1, -1); }

bool CMainFrame::EnsureDefaultsDocOpen(int docKind) { return TheApp().EnsureDefaultsDocOpen(docKind); }

void CMainFrame::ReactivateActiveGridView() {
    const int active = GetActiveViewId();
    CBaseChildFrame* frame = GetChildFrame(active);
    if (window_ && frame && FindView(active, 229, -1)) {
        window_->ActivateChildFrame(frame);
        window_->ShowDockView(89);
    }
}

int CMainFrame::GetPrecision(int unitId) const { return CPropertiesTreeDoc::GetInstance()->GetPrecision(unitId); }

std::string CMainFrame::GetFeetInchSeparator() const {
    return CPropertiesTreeDoc::GetInstance()->GetFeetInchSeparator();
}

bool CMainFrame::IsStressLabelMPa() const {
    return CPropertiesTreeDoc::GetInstance()->GetNodeState(CPropertiesTreeDoc::kNodeStressMPa) ==
           CPropertiesTreeDoc::kStateOn;
}
