#include "output/qt/AnalysisProgressDialog.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QString>

#include "platform/StringTable.h"

namespace {

constexpr int kStrCalculating = 76403;   // the dialog's title
constexpr int kStrStripNumber = 76405;   // " - Strip %1"

}  // namespace

AnalysisProgressDialog::AnalysisProgressDialog(QWidget* parent)
    : dialog_(std::make_unique<QProgressDialog>(parent)) {
    dialog_->setWindowTitle(QString::fromStdString(LoadStr(kStrCalculating)));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setRange(0, 0);  // the run does not know its length
    dialog_->setMinimumDuration(300);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
}

AnalysisProgressDialog::~AnalysisProgressDialog() = default;

void AnalysisProgressDialog::Step(int textId, int strip) {
    ++steps_;
    QString text = QString::fromStdString(LoadStr(textId));
    if (strip > 0) text += QString::fromStdString(LoadStr(kStrStripNumber)).arg(strip);
    dialog_->setLabelText(text);
    dialog_->setValue(0);
    QCoreApplication::processEvents();
}

bool AnalysisProgressDialog::Cancelled() {
    QCoreApplication::processEvents();
    return dialog_->wasCanceled();
}

AnalysisProgressDialog::Scope::Scope(QWidget* parent) : dialog_(std::make_unique<AnalysisProgressDialog>(parent)) {
    SetAnalysisProgress(dialog_.get());
}

AnalysisProgressDialog::Scope::~Scope() { SetAnalysisProgress(nullptr); }
