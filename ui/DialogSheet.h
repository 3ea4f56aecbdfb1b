// A sheet of dialog pages: one of several child dialogs shown at a time in
// a fixed rectangle of a parent window, the others hidden, like a property
// sheet without tabs. A page's window is made the first time the page is
// shown and from then on only hidden and shown again, so that a hidden page
// keeps its controls' contents; the windows go with the pages.
//
// The sheet decides which page shows; the window side (SheetWindow) makes,
// shows, hides and destroys the pages' windows as told. Without a window
// side the pages change state all the same (headless use and tests).
#pragma once

#include <memory>
#include <vector>

#include "ui/DlgBase.h"

// Client coordinates of the parent window.
struct SheetRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// What the window side does for a sheet.
class SheetWindow {
public:
    virtual ~SheetWindow() = default;
    // Makes the page's window as a child of the parent at the rectangle
    // (the dialog has been initialised) and shows it on top.
    virtual void CreatePage(CDlgBase& dialog, const SheetRect& rect) = 0;
    // Shows (enabled) or hides (disabled) a page's window.
    virtual void ShowPage(CDlgBase& dialog, bool shown) = 0;
    // The page's window goes (its dialog is about to be deleted).
    virtual void DestroyPage(CDlgBase& dialog) = 0;
};

class CDialogPage {
public:
    enum class State { notCreated, shown, hidden };
    CDialogPage(std::unique_ptr<CDlgBase> dialog, int templateId)
        : dialog_(std::move(dialog)), templateId_(templateId) {}
    virtual ~CDialogPage() = default;
    CDialogPage(const CDialogPage&) = delete;
    CDialogPage& operator=(const CDialogPage&) = delete;

    CDlgBase* GetDialog() const { return dialog_.get(); }
    int GetTemplateId() const { return templateId_; }
    State GetState() const { return state_; }
    bool IsCreated() const { return state_ != State::notCreated; }

private:
    friend class CDialogSheet;
    std::unique_ptr<CDlgBase> dialog_;
    int templateId_ = 0;
    State state_ = State::notCreated;
};

class CDialogSheet {
public:
    CDialogSheet(SheetWindow* parent, const SheetRect& rect) : rect_(rect), parent_(parent) {}
    virtual ~CDialogSheet();
    CDialogSheet(const CDialogSheet&) = delete;
    CDialogSheet& operator=(const CDialogSheet&) = delete;

    // Appends a page for the dialog, which the sheet then owns; its window
    // is made when it is first shown.
    void AddPage(std::unique_ptr<CDlgBase> dialog, int templateId);
    // Deletes every page with its dialog and window; no page is active.
    void RemoveAllPages();
    // Shows the page (hiding the one shown); null hides the page shown.
    // Showing the page already shown changes nothing.
    void ShowPage(CDialogPage* page);
    // Shows page index (0 to count - 1) and makes it the active index;
    // any other index does nothing.
    void SetActivePage(int index);
    // Shows the first page of the template id and makes its position the
    // active index. The active index is -1 when no page has the id, and
    // the page shown then stays shown. False with no pages at all.
    bool SetActivePageById(int templateId);
    void HideActivePage() { ShowPage(nullptr); }

    CDlgBase* GetActiveDialog() const { return active_ ? active_->GetDialog() : nullptr; }
    int GetActiveTemplateId() const { return active_ ? active_->GetTemplateId() : -1; }
    int GetActiveIndex() const { return activeIndex_; }
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CDialogPage* GetPage(int index) const;
    // The rectangle of the pages made from now on.
    void SetRect(const SheetRect& rect) { rect_ = rect; }
    const SheetRect& GetRect() const { return rect_; }
    // The window side, attached or taken away (null) later.
    void SetWindow(SheetWindow* parent) { parent_ = parent; }

private:
    std::vector<std::unique_ptr<CDialogPage>> pages_;
    SheetRect rect_;
    CDialogPage* active_ = nullptr;
    SheetWindow* parent_ = nullptr;
    int activeIndex_ = -1;
};
