#include "ui/qt/ProgressWindowUi.h"

#include <QApplication>
#include <QEventLoop>

#include "ui/DlgMessage.h"
#include "ui/qt/DialogWidget.h"

ProgressWindowUi::ProgressWindowUi(QWidget* mainWindow) : plat::QtUi(mainWindow), owner_(mainWindow) {}

ProgressWindowUi::~ProgressWindowUi() { EndProgress(); }

void ProgressWindowUi::ShowProgress(const std::string& caption) {
    EndProgress();
    progress_ = std::make_unique<CDlgProgress>(owner_);
    window_ = std::make_unique<CDialogWidget>(*progress_, owner_ ? owner_ : QApplication::activeWindow());
    window_->setModal(false);
    // The wait cursor over the window while the work goes on.
    window_->setCursor(Qt::WaitCursor);
    progress_->OnInitDialog();
    if (!caption.empty()) progress_->SetCaption(caption);
    window_->CaptionChanged();
    progress_->SetProgress(0);
    window_->SyncAll();
    window_->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindowUi::SetProgress(int percent, const std::string& text) {
    if (!progress_ || !window_) return;
    progress_->SetProgress(percent);
    // A caller that words its own line keeps it.
    if (!text.empty()) progress_->SetItemText(kProgressLineId, text);
    window_->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (stepHook_) stepHook_(*window_);
}

void ProgressWindowUi::EndProgress() {
    if (window_) window_->hide();
    window_.reset();
    progress_.reset();
}
