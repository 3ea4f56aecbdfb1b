// The window side of the defaults-file list (CDlgListCtrl) and of the New
// dialog (CFileNewDlg): a list of files with their columns, or a list of
// names, with their buttons. What they show and enable is the engine
// dialog's; these widgets draw it and hand the user's choices back.
#pragma once

#include <QDialog>
#include <functional>

#include "ui/FileListDialogs.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

class FileListDialogQt : public QDialog {
    Q_OBJECT
public:
    FileListDialogQt(CDlgListCtrl& dialog, QWidget* parent = nullptr);
    QTreeWidget* List() const { return list_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* DeleteButton() const { return delete_; }
    QPushButton* BrowseButton() const { return browse_; }
    // Chooses the row as a click on it does.
    void Select(int row);
    std::vector<int> Selected() const;
    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Refill();
    void SyncButtons();
    CDlgListCtrl& dialog_;
    QTreeWidget* list_;
    QPushButton* ok_;
    QPushButton* delete_;
    QPushButton* browse_;
};

class FileNewDialogQt : public QDialog {
    Q_OBJECT
public:
    FileNewDialogQt(CFileNewDlg& dialog, QWidget* parent = nullptr);
    QListWidget* List() const { return list_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* HelpButton() const { return help_; }
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    CFileNewDlg& dialog_;
    QLabel* label_;
    QListWidget* list_;
    QPushButton* ok_;
    QPushButton* help_;
};

class QtFileListDialogs : public FileListDialogPort {
public:
    explicit QtFileListDialogs(QWidget* parent) : parent_(parent) {}
    int RunListDialog(CDlgListCtrl& dialog) override;
    int RunFileNewDialog(CFileNewDlg& dialog) override;
    // Tests: called once a dialog is shown (it runs modally).
    static void SetShownHook(std::function<void(QDialog&)> hook);

private:
    QWidget* parent_;
};
