// The window of an option sheet: a tab for every page (a page's window is
// made when its tab is first shown), the options tree on the "Units" page,
// and OK, Cancel, Apply and Help below.
#pragma once

#include <QDialog>
#include <functional>
#include <map>

#include "app/PreferenceSheet.h"

class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class CDialogWidget;

class CPropSheetWidget : public QDialog {
    Q_OBJECT
public:
    CPropSheetWidget(CModalPropSheet& sheet, QWidget* parent);
    ~CPropSheetWidget() override;

    CModalPropSheet& Sheet() { return sheet_; }
    QTabWidget* Tabs() const { return tabs_; }
    QTreeWidget* OptionsTree() const { return tree_; }
    // The tree item of an options-tree node; null when not shown.
    QTreeWidgetItem* TreeItem(int node) const;
    // The item data role that holds the number of the picture a node shows
    // (the program's tree pictures: 9 and 10 a check box off and on, 11 and
    // 12 a radio button off and on).
    static constexpr int kTreeImageRole = Qt::UserRole + 1;
    CDialogWidget* PageWidget(int page) const;
    QPushButton* ApplyButton() const { return apply_; }
    // Shows page i's tab (its window is made on the first visit).
    void ShowPage(int index);
    // Brings the options tree's items up to the model.
    void SyncTree();

    // Tests: called once the sheet is shown.
    static void SetShownHook(std::function<void(CPropSheetWidget&)> hook);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void OnTabChanged(int index);
    void MakePage(int index);
    void BuildTree(QWidget* host);
    void AfterApply(bool ok);

    CModalPropSheet& sheet_;
    QTabWidget* tabs_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QPushButton* apply_ = nullptr;
    std::map<int, CDialogWidget*> pages_;
    std::map<int, QTreeWidgetItem*> items_;
    bool building_ = false;
    bool fitToPages_ = false;
};

// Makes the window side the sheet port, with its font, colour and logo
// dialogs; the owner is the main window.
void InstallPreferenceSheetPort(QWidget* mainWindow);
void UninstallPreferenceSheetPort();
