#include "output/qt/AnalysisProgressDialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QString>

#include "platform/StringTable.h"

namespace {

constexpr int kStrCalculating = 76403;   // the dialog's title
constexpr int kStrStripNumber = 76405;   // " - Strip %1"
// How often the window handles its events while the run looks for a
// cancel (ms): often enough for the dialog to follow, seldom enough that a
// design point of a few microseconds is not slowed down.
constexpr qint64 kEventInterval = 40;

AnalysisProgressDialog::StepHook& TheStepHook() {
    static AnalysisProgressDialog::StepHook hook;
    return hook;
}

}  // namespace

void AnalysisProgressDialog::SetStepHook(StepHook hook) { TheStepHook() = std::move(hook); }

AnalysisProgressDialog::AnalysisProgressDialog(QWidget* parent)
    : dialog_(std::make_unique<QProgressDialog>(parent)) {
    dialog_->setWindowTitle(QString::fromStdString(LoadStr(kStrCalculating)));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setRange(0, 0);  // the run does not know its length
    dialog_->setMinimumDuration(300);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    sinceEvents_.start();
}

AnalysisProgressDialog::~AnalysisProgressDialog() = default;

void AnalysisProgressDialog::Step(int textId, int strip) {
    ++steps_;
    QString text = QString::fromStdString(LoadStr(textId));
    if (strip > 0) text += QString::fromStdString(LoadStr(kStrStripNumber)).arg(strip);
    dialog_->setLabelText(text);
    dialog_->setValue(0);
    HandleEvents();
    if (const StepHook& hook = TheStepHook()) hook(*dialog_, textId, strip);
}

bool AnalysisProgressDialog::Cancelled() {
    if (sinceEvents_.elapsed() >= kEventInterval) HandleEvents();
    return dialog_->wasCanceled();
}

void AnalysisProgressDialog::HandleEvents() {
    // Until the dialog shows (and, modal, keeps the user's clicks from the
    // window) the user's input waits: a click meant for the window must
    // not close or change the document while it is being calculated.
    QCoreApplication::processEvents(dialog_->isVisible() ? QEventLoop::AllEvents
                                                         : QEventLoop::ExcludeUserInputEvents);
    sinceEvents_.restart();
}

AnalysisProgressDialog::Scope::Scope(QWidget* parent)
    : dialog_(std::make_unique<AnalysisProgressDialog>(parent)), before_(SetAnalysisProgress(dialog_.get())) {}

AnalysisProgressDialog::Scope::~Scope() { SetAnalysisProgress(before_); }
