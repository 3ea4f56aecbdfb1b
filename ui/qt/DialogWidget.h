// The window of a dialog of the dialog base: it lays the dialog's controls
// out (their control ids as object names), shows their texts and states,
// paints the unit labels the dialog lists, and forwards clicks, edits,
// focus changes, spin steps and closing to the dialog, which decides.
#pragma once

#include <QDialog>
#include <functional>
#include <map>

#include "ui/DlgBase.h"

class QGridLayout;

class CDialogWidget : public QDialog, public DialogWindow {
    Q_OBJECT
public:
    CDialogWidget(CDlgBase& dialog, QWidget* parent = nullptr);
    ~CDialogWidget() override;

    CDlgBase& Dialog() { return dialog_; }
    QWidget* ControlWidget(int id) const;
    // Brings every control up to the dialog's state.
    void SyncAll();

    // DialogWindow
    void ControlChanged(int id) override;
    void CaptionChanged() override;
    void FocusChanged(int id) override;
    void Beep() override;
    void OpacityChanged() override;

    // Tests: called once the dialog is shown (the dialog runs modally).
    static void SetShownHook(std::function<void(CDialogWidget&)> hook);

protected:
    void paintEvent(QPaintEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void Sync(const DlgControl& c);
    void AfterEvent();

    CDlgBase& dialog_;
    std::map<int, QWidget*> widgets_;
    bool syncing_ = false;
};

// Runs the dialogs of the dialog base as modal windows.
class QtDialogPort : public DialogPort {
public:
    int RunModal(CDlgBase& dialog) override;
};
