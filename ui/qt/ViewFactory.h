// Views of documents on the window side: every view widget derives from
// CViewWidget (a QWidget that the document layer sees as a DocView), and is
// made by the class name the document-type registry gives for a view id.
// Subsystems register their view classes here; a class nobody registered
// yet is shown as a plain placeholder page naming the view.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "document/DocumentPorts.h"

class CDruxDoc;

class CViewWidget : public QWidget, public DocView {
    Q_OBJECT
public:
    CViewWidget(CDruxDoc* doc, int viewId, const std::string& className, QWidget* parent = nullptr);

    int GetViewId() const override { return viewId_; }
    CDruxDoc* GetDocument() const { return doc_; }
    const std::string& GetClassName() const { return className_; }
    // The title a child frame shows after the document's title.
    virtual std::string GetViewTitle() const { return std::string(); }
    // A report window (closed whenever its document is modified).
    virtual bool IsReportView() const { return false; }
    // A report window activated after an input grid: its node of the tree
    // is selected again (and opens its report anew); nothing in the base.
    virtual void ReselectTreeNode() {}
    // The view became the window's active view (its child frame was
    // brought forward: activate true) or stopped being it (another frame
    // was); the main window tells each view once per change. Nothing in
    // the base.
    virtual void OnActivateView(bool activate) {}
    // The view whose tool bar and dialog bar the main window shows while
    // this view is active: its own.
    virtual int GetBarsViewId() const { return GetViewId(); }
    // A print view's sub id (column report windows); -1 when none.
    virtual int GetSubId() const { return -1; }
    // The lines of a text view (the message window); none in the base.
    virtual std::vector<std::string> GetTextLines() const { return {}; }
    void CloseFrame() override;
    // The view the document layer works with: the widget itself, or the
    // engine view it shows.
    virtual DocView* GetDocView() { return this; }

    // Runs `call` from the event loop, after what the view does now; never
    // once the view's window has closed (its document goes right after) or
    // the view is gone.
    void Defer(std::function<void()> call);
    // False from the moment the view's window closed: nothing of its
    // document may be read any more.
    bool IsDocumentOpen() const { return !windowClosed_; }
    // The view's window closed (its child frame does this for all its views).
    void MarkWindowClosed() { windowClosed_ = true; }

private:
    CDruxDoc* doc_;
    int viewId_;
    std::string className_;
    bool windowClosed_ = false;
};

// The page shown for a view class that has no window yet: it names the
// page in the user's words and says that it is not there yet.
class CPlaceholderView : public CViewWidget {
    Q_OBJECT
public:
    CPlaceholderView(CDruxDoc* doc, int viewId, const std::string& className, QWidget* parent = nullptr);
    // The page's name ("Spans", "Elevation"; "View <id>" for a page
    // without one).
    std::string GetViewTitle() const override;
    // What the page says.
    std::string GetNotice() const;
    // The name of a page by its view id.
    static std::string PageName(int viewId);
};

using ViewCreator = std::function<CViewWidget*(CDruxDoc* doc, int viewId, QWidget* parent)>;

namespace view_factory {
// Registers (or replaces) the maker of a view class.
void Register(const std::string& className, ViewCreator creator);
bool IsRegistered(const std::string& className);
// Makes a view of the class; a placeholder when the class is unknown.
CViewWidget* Create(const std::string& className, CDruxDoc* doc, int viewId, QWidget* parent);
}  // namespace view_factory
