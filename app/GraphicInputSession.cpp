#include "app/GraphicInputSession.h"

#include <algorithm>

#include "app/ConfigSetting.h"
#include "document/DocTemplate.h"
#include "document/DruxRegistry.h"
#include "grid/ElementViews.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "xsection/documents/XSectionDoc.h"

namespace graphic_input {

constexpr int kGraphicInputKind = 231;
constexpr int kGraphicInputView = 42;
constexpr int kNoDocumentMessage = 61700;

CGraphicInputSession::Runner& RunnerRef() {
    static CGraphicInputSession::Runner runner;
    return runner;
}

}  // namespace graphic_input

CGraphicInputSession::CGraphicInputSession(const CShapeList* input)
    : input_(input), undo_(std::make_unique<CUndoList>(CConfigSetting::GetUndoLevels())) {}

CGraphicInputSession::~CGraphicInputSession() {
    // The view keeps its zoom in the document: it goes first.
    view_.reset();
    if (doc_) {
        if (CDruxDocTemplate* t = doc_->GetDocTemplate()) t->RemoveDocument(doc_.get());
    }
    undo_->Clear();
}

bool CGraphicInputSession::Open() {
    CDruxDoc* made = nullptr;
    if (CDruxDocTemplate* t = CDruxRegistry::FindDocTemplate(graphic_input::kGraphicInputKind,
                                                             graphic_input::kGraphicInputView))
        made = t->CreateNewDocument();
    auto* doc = dynamic_cast<CGraphicInputDoc*>(made);
    if (!doc) {
        if (made) {
            if (CDruxDocTemplate* t = made->GetDocTemplate()) t->RemoveDocument(made);
            delete made;
        }
        plat::Ui().MessageBox(LoadStr(graphic_input::kNoDocumentMessage));
        return false;
    }
    doc_.reset(doc);
    CXSectionShapeList& list = doc_->GetShapeList();
    const int n = input_ ? input_->GetCount() : 0;
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<CShape2D> clone = input_->GetAt(i)->Clone();
        const bool element = i == n - 1 && clone->HasRepeatData();
        CShape2D* added = list.AddShape(std::move(clone));
        ShapeFileFields f = list.GetFileFields(added);
        // Only the element's shape can be edited; the section around it
        // stays as the frame model built it.
        if (element) f.selected = 1;
        else f.locked = 1;
        list.SetFileFields(added, f);
    }
    view_ = std::make_unique<XSectionEditorView>(*doc_);
    view_->SetUndoRecorder(this);
    // The drawing area round the shapes, a tenth of their size to spare:
    // what "Change View Size" proposes (nothing for an empty drawing).
    CFRect box = list.GetBoundingRect();
    box.Normalize();
    const CFPoint size = doc_->GetViewSize();
    const ViewSizeChange fit = ProposeViewSizeChange(size.x, size.y, box.minX, box.minY, box.maxX, box.maxY);
    if (fit.left != 0.0f || fit.top != 0.0f || fit.right != 0.0f || fit.bottom != 0.0f)
        view_->ChangeViewSize(fit.left, fit.top, fit.right, fit.bottom);
    doc_->SetModifiedFlag(false);
    undo_->Add("Initial", doc_.get());
    return true;
}

bool CGraphicInputSession::Undo() { return doc_ && undo_->Undo(doc_.get(), 1); }
bool CGraphicInputSession::Redo() { return doc_ && undo_->Redo(doc_.get(), 1); }

void CGraphicInputSession::OnUpdateUndo(UndoCommandState& state) const { undo_->OnUpdateUndo(doc_.get(), state); }
void CGraphicInputSession::OnUpdateRedo(UndoCommandState& state) const { undo_->OnUpdateRedo(doc_.get(), state); }

void CGraphicInputSession::OnOK() {
    if (!doc_) return;
    result_ = std::make_unique<CShapeList>(doc_->GetShapeList());
    origin_ = doc_->GetOrigin();
}

void CGraphicInputSession::AddUndoStep(const std::string& label, CDruxDoc* doc) { undo_->Add(label, doc); }

const std::vector<int>& CGraphicInputSession::HiddenToolBarButtons() {
    static const std::vector<int> hidden = {
        XSectionEditorView::kReinforcement, XSectionEditorView::kSelectReinforcement,
        XSectionEditorView::kNewRectangle,  XSectionEditorView::kNewTrapezium,
        XSectionEditorView::kNewQuadCircle, XSectionEditorView::kNewCircle,
        XSectionEditorView::kCutShapes,
    };
    return hidden;
}

void CGraphicInputSession::SetRunner(Runner runner) {
    graphic_input::RunnerRef() = std::move(runner);
    SetElementShapeEditor(graphic_input::RunnerRef() ? ElementShapeEditor(&CGraphicInputSession::EditShapes)
                                                     : ElementShapeEditor());
}

bool CGraphicInputSession::EditShapes(const CShapeList& shapes, CShapeList& result, CFPoint& origin) {
    const Runner& runner = graphic_input::RunnerRef();
    if (!runner) return false;
    CGraphicInputSession session(&shapes);
    if (!session.Open()) return false;
    if (!runner(session) || !session.GetResultShapes()) return false;
    result = *session.GetResultShapes();
    origin = session.GetOrigin();
    return true;
}
