// "Excluded Comments": the comments of a report whose place has left it,
// each with the report item it belongs to; "Delete" removes the selected
// ones from the document.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

class CDruxDoc;
class CTreeDoc;
class CommentEntry;
class CommentList;
class QPushButton;
class QTreeWidget;

class ExcludedCommentsDialog : public QDialog {
    Q_OBJECT
public:
    // findExcluded gives the comments the report does not show, as they
    // are at the time of asking.
    ExcludedCommentsDialog(QWidget* parent, CTreeDoc* tree, CDruxDoc* doc, CommentList& comments,
                           std::function<std::vector<CommentEntry*>()> findExcluded);

    // The comments listed.
    std::vector<CommentEntry*> GetExcludedComments() const { return excluded_; }
    QTreeWidget* List() const { return list_; }
    QPushButton* DeleteButton() const { return delete_; }

    // Called once the dialog shows (tests answer it).
    static void SetShownHook(std::function<void(ExcludedCommentsDialog&)> hook);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillList();
    void SizeColumns();
    void OnDelete();

    CTreeDoc* tree_;
    CDruxDoc* doc_;
    CommentList& comments_;
    std::function<std::vector<CommentEntry*>()> findExcluded_;
    std::vector<CommentEntry*> excluded_;
    QTreeWidget* list_;
    QPushButton* delete_;
};
