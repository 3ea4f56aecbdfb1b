#include "reports/qt/ExcludedCommentsDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "document/CommentList.h"
#include "document/DruxDoc.h"
#include "platform/StringTable.h"
#include "ui/tree/TreeDoc.h"

namespace excludedcomments_qt {

constexpr int kStrExcludedCaption = 78700;     // "Excluded Comments"
constexpr int kStrExcludedReportItem = 33971;  // "Report Item"
constexpr int kStrExcludedComment = 45057;     // "Comment"
constexpr int kStrExcludedDelete = 76301;      // "Delete"

std::function<void(ExcludedCommentsDialog&)>& ExcludedShownHook() {
    static std::function<void(ExcludedCommentsDialog&)> hook;
    return hook;
}

QString ExcludedQ(const std::string& s) { return QString::fromStdString(s); }

}  // namespace excludedcomments_qt

using namespace excludedcomments_qt;

ExcludedCommentsDialog::ExcludedCommentsDialog(QWidget* parent, CTreeDoc* tree, CDruxDoc* doc,
                                               CommentList& comments,
                                               std::function<std::vector<CommentEntry*>()> findExcluded)
    : QDialog(parent), tree_(tree), doc_(doc), comments_(comments), findExcluded_(std::move(findExcluded)) {
    setObjectName("2151");
    setWindowTitle(ExcludedQ(LoadStr(kStrExcludedCaption)));
    list_ = new QTreeWidget(this);
    list_->setObjectName("3568");
    list_->setColumnCount(2);
    list_->setHeaderLabels({ExcludedQ(LoadStr(kStrExcludedReportItem)), ExcludedQ(LoadStr(kStrExcludedComment))});
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSortingEnabled(true);
    list_->sortByColumn(0, Qt::AscendingOrder);
    delete_ = new QPushButton(ExcludedQ(LoadStr(kStrExcludedDelete)), this);
    delete_->setObjectName("1259");
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(delete_);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    resize(600, 260);
    list_->header()->setStretchLastSection(false);
    SizeColumns();
    connect(list_, &QTreeWidget::itemSelectionChanged, this,
            [this] { delete_->setEnabled(!list_->selectedItems().isEmpty()); });
    connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    FillList();
}

void ExcludedCommentsDialog::SetShownHook(std::function<void(ExcludedCommentsDialog&)> hook) {
    ExcludedShownHook() = std::move(hook);
}

void ExcludedCommentsDialog::SizeColumns() {
    // The report item takes a fifth of the list's width, the comment four
    // fifths (each truncated to whole pixels).
    const int width = list_->width();
    list_->header()->resizeSection(0, static_cast<int>(width * 0.2));
    list_->header()->resizeSection(1, static_cast<int>(width * 0.8));
}

void ExcludedCommentsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The list has its width once the dialog is laid out.
    SizeColumns();
    if (ExcludedShownHook()) QTimer::singleShot(0, this, [this] {
            if (ExcludedShownHook()) ExcludedShownHook()(*this);
        });
}

void ExcludedCommentsDialog::FillList() {
    list_->clear();
    excluded_ = findExcluded_ ? findExcluded_() : std::vector<CommentEntry*>();
    for (size_t i = 0; i < excluded_.size(); ++i) {
        const CommentEntry* e = excluded_[i];
        auto* row = new QTreeWidgetItem(list_);
        row->setText(0, tree_ && tree_->IsValidIndex(e->GetItemId()) ? ExcludedQ(tree_->GetPath(e->GetItemId())) : QString());
        std::string text;
        for (const std::string& line : e->GetLines()) text += line + "\n";
        row->setText(1, ExcludedQ(text));
        row->setData(0, Qt::UserRole, static_cast<int>(i));
    }
    delete_->setEnabled(false);
}

void ExcludedCommentsDialog::OnDelete() {
    // Every selected comment is known before the first one goes.
    std::vector<CommentEntry> chosen;
    for (QTreeWidgetItem* item : list_->selectedItems()) {
        const int i = item->data(0, Qt::UserRole).toInt();
        if (i >= 0 && static_cast<size_t>(i) < excluded_.size()) chosen.push_back(*excluded_[static_cast<size_t>(i)]);
    }
    excluded_.clear();
    for (const CommentEntry& e : chosen) comments_.Remove(e.GetItemId(), e.GetDepth(), e.GetPath());
    FillList();
    if (doc_ && !chosen.empty()) {
        doc_->SetModifiedFlagOnly(true);
        doc_->UpdateCommentMarks();
    }
}
