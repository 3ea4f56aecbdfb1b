// The defaults' dialogs on the window side: the design code of the default
// concrete properties (486), the anchor and tendon data of new anchorages
// (493 monostrand, 491 multistrand), the kind of a typed shrinkage strain
// (554) and the folder browser of the user configuration. Thin adapters:
// what is offered, checked and answered is the engine's.
#pragma once

#include <QDialog>
#include <QFileDialog>

#include "defaults/DefaultsDialogs.h"
#include "defaults/documents/FolderBrowser.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Dialog 486 "Default Concrete Properties".
class DesignCodeDialogQt : public QDialog {
    Q_OBJECT
public:
    explicit DesignCodeDialogQt(QWidget* parent = nullptr);
    QComboBox* Codes() const { return codes_; }
    // 10100 + the chosen code after OK; -1 otherwise.
    int ChosenCode() const { return chosen_; }
    void accept() override;

private:
    QComboBox* codes_;
    int chosen_ = -1;
};

// Dialogs 493 (monostrand: duct depth and width) and 491 (multistrand: duct
// diameter). Values are typed in the units of the tendon-data grid of the
// anchorage grid and read in internal units.
class AnchorTendonDialogQt : public QDialog {
    Q_OBJECT
public:
    AnchorTendonDialogQt(bool monostrand, int gridId, QWidget* parent = nullptr);
    // The edits by control id (1054, 1058, 1070, 1068, 1062, 1066, 907, 910).
    QLineEdit* Edit(int controlId) const;
    QLabel* UnitLabel(int controlId) const;
    const defdlg::MonostrandAnchorTendon& Mono() const { return mono_; }
    const defdlg::MultistrandAnchorTendon& Multi() const { return multi_; }
    void accept() override;

private:
    bool ReadValues();
    bool monostrand_;
    int tendonGrid_;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QLabel*> units_;
    defdlg::MonostrandAnchorTendon mono_;
    defdlg::MultistrandAnchorTendon multi_;
};

// Dialog 554 "Basic Shrinkage Strain".
class ShrinkageDialogQt : public QDialog {
    Q_OBJECT
public:
    explicit ShrinkageDialogQt(QWidget* parent = nullptr);
    QRadioButton* Button(int choice) const { return choice == 0 ? testValue_ : basicValue_; }
    int Choice() const;

private:
    QRadioButton* testValue_;
    QRadioButton* basicValue_;
};

// The folder browser: a non-native directory dialog with a status line;
// OK is enabled only while the kind's check passes.
class FolderBrowserDialogQt : public QFileDialog {
    Q_OBJECT
public:
    FolderBrowserDialogQt(int kind, const QString& start, QWidget* parent = nullptr);
    QLabel* Status() const { return status_; }
    // Runs the check on a folder: the status text and the OK button.
    bool CheckFolder(const QString& folder);
    bool IsOkEnabled() const;
    void accept() override;

private:
    int kind_;
    QLabel* status_ = nullptr;
    bool passes_ = true;
};

// The port of the dialogs and of the folder browser, installed by the
// program.
class QtDefaultsDialogs : public defdlg::DefaultsDialogPort, public defdoc::FolderBrowserPort {
public:
    explicit QtDefaultsDialogs(QWidget* parent) : parent_(parent) {}
    bool ChooseDesignCode(int& codeId) override;
    bool AskMonostrandAnchorTendon(int gridId, defdlg::MonostrandAnchorTendon& values) override;
    bool AskMultistrandAnchorTendon(int gridId, defdlg::MultistrandAnchorTendon& values) override;
    bool ChooseShrinkageStrain(int& choice) override;
    bool Browse(int kind, std::string& folder) override;

private:
    QWidget* parent_;
};
