// The graphical input of a concrete element of the frame: a graphical-input
// document (kind 231) made for one edit, holding the frame's section around
// the element as locked shapes and the element's shape selected, the
// section editor's view on it, and an undo list of its own whose steps never
// reach the program's list. OK keeps a copy of the edited shapes and the
// editor's origin for the element's row.
//
// The window side runs a session as its modal dialog (the runner); the
// engine opens one through the element views' shape-editor port, which the
// runner installs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/UndoList.h"
#include "graphics/XSectionEditorView.h"
#include "xsection/geometry/GeomPrimitives.h"
#include "xsection/geometry/ShapeList.h"

class CGraphicInputDoc;

class CGraphicInputSession : public XSectionUndoRecorder {
public:
    // input: the caller's shapes (not owned), the element's shape last.
    explicit CGraphicInputSession(const CShapeList* input);
    ~CGraphicInputSession() override;
    CGraphicInputSession(const CGraphicInputSession&) = delete;
    CGraphicInputSession& operator=(const CGraphicInputSession&) = delete;

    // Makes the document and its view: every input shape cloned in, every
    // one locked but the last when it carries repeat data (the element's
    // shape), which is selected; the drawing area fitted round the shapes
    // with a tenth of their size to spare on each side (the shapes and the
    // origin move with its left and top borders); the first undo step
    // "Initial". False, after message 61700, when no document could be made.
    bool Open();
    // The document (null before Open) and the editor's view on it.
    CGraphicInputDoc* GetDocument() const { return doc_.get(); }
    XSectionEditorView* GetSectionView() const { return view_.get(); }
    CUndoList& GetUndoList() { return *undo_; }

    // Undo (1223) and Redo (1224) of the session's own list, and their states.
    bool Undo();
    bool Redo();
    void OnUpdateUndo(UndoCommandState& state) const;
    void OnUpdateRedo(UndoCommandState& state) const;

    // OK: a copy of every shape of the document, in order, and the
    // document's origin.
    void OnOK();
    // Null before OK.
    const CShapeList* GetResultShapes() const { return result_.get(); }
    CFPoint GetOrigin() const { return origin_; }

    void AddUndoStep(const std::string& label, CDruxDoc* doc) override;

    // The editor's tool-bar buttons the graphical input leaves out (it only
    // moves and sizes the element): new reinforcement and shapes, the
    // reinforcement selection and the cut.
    static const std::vector<int>& HiddenToolBarButtons();

    // The runner shows a session modally and answers true for OK (after
    // OnOK) and false for Cancel. Setting one installs the element views'
    // shape editor; null removes both.
    using Runner = std::function<bool(CGraphicInputSession& session)>;
    static void SetRunner(Runner runner);
    // The shape editor the runner installs: one session on the shapes.
    static bool EditShapes(const CShapeList& shapes, CShapeList& result, CFPoint& origin);

private:
    const CShapeList* input_;
    std::unique_ptr<CGraphicInputDoc> doc_;
    std::unique_ptr<XSectionEditorView> view_;
    std::unique_ptr<CUndoList> undo_;
    std::unique_ptr<CShapeList> result_;
    CFPoint origin_;
};
