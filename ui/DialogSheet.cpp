/*
 * Switches one sheet between its dialog pages, with or without a window side. SetActivePage and
 * SetActivePageById look a page up and leave the switch to ShowPage, which hides the old page and
 * then makes or reveals the new one. ShowPage sets active_, and these two callers set activeIndex_
 * after it.
 */
#include "ui/DialogSheet.h"

CDialogSheet::~CDialogSheet() { RemoveAllPages(); }

void CDialogSheet::AddPage(std::unique_ptr<CDlgBase> dialog, int templateId) {
    if (!dialog) return;
    pages_.push_back(std::make_unique<CDialogPage>(std::move(dialog), templateId));
}

void CDialogSheet::RemoveAllPages() {
    for (auto& page : pages_)
        if (page->IsCreated()) {
            // A page never shown has no window to take away.
            if (parent_) parent_->DestroyPage(*page->GetDialog());
            // OnDestroy needs a live dialog, so it comes before pages_.clear() deletes the page.
            page->GetDialog()->OnDestroy();
        }
    pages_.clear();
    // It pointed into the pages just deleted.
    active_ = nullptr;
    activeIndex_ = -1;
}

CDialogPage* CDialogSheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)].get() : nullptr;
}

void CDialogSheet::ShowPage(CDialogPage* page) {
    // Also ends a call with null while no page is shown.
    if (page == active_) return;
    if (active_ && active_->IsCreated()) {
        active_->state_ = CDialogPage::State::hidden;
        if (parent_) parent_->ShowPage(*active_->GetDialog(), false);
    }
    if (!page) {
        active_ = nullptr;
        activeIndex_ = -1;
        return;
    }
    if (page->IsCreated()) {
        page->state_ = CDialogPage::State::shown;
        if (parent_) parent_->ShowPage(*page->GetDialog(), true);
    } else {
        // The dialog fills its controls first, so CreatePage finds their texts in place.
        page->GetDialog()->OnInitDialog();
        page->state_ = CDialogPage::State::shown;
        if (parent_) parent_->CreatePage(*page->GetDialog(), rect_);
    }
    active_ = page;
}

void CDialogSheet::SetActivePage(int index) {
    CDialogPage* page = GetPage(index);
    if (!page) return;
    ShowPage(page);
    activeIndex_ = index;
}

bool CDialogSheet::SetActivePageById(int templateId) {
    activeIndex_ = -1;
    if (pages_.empty()) return false;
    for (int i = 0; i < GetPageCount(); ++i)
        if (pages_[static_cast<size_t>(i)]->GetTemplateId() == templateId) {
            ShowPage(pages_[static_cast<size_t>(i)].get());
            activeIndex_ = i;
            break;
        }
    return true;
}
