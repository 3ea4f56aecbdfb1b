#include "ui/qt/Tree.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

#include <map>
#include <utility>

#include "app/MainFrame.h"
#include "platform/StringTable.h"

namespace {

constexpr int kIndexRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kSelectedImageRole = Qt::UserRole + 3;

constexpr int kStatusHelpPrompt = 57345;

TreeFrameServices& DefaultServices() {
    static TreeFrameServices none;
    return none;
}
TreeFrameServices* g_services = nullptr;

QColor FromColorRef(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Draws one 16 x 16 image of the strip.
QPixmap PaintImage(int image) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor outline(64, 64, 64);
    switch (image) {
    case Tree::kImageFolderClosed:
        p.setPen(QColor(150, 110, 20));
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        break;
    case Tree::kImageFolderOpen: {
        p.setPen(QColor(150, 110, 20));
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(1.5, 3.5, 11, 10));
        QPainterPath flap;
        flap.moveTo(1.5, 13.5);
        flap.lineTo(4.5, 7.5);
        flap.lineTo(15.5, 7.5);
        flap.lineTo(12.5, 13.5);
        flap.closeSubpath();
        p.setBrush(QColor(255, 225, 130));
        p.drawPath(flap);
        break;
    }
    case Tree::kImageItem:
    case Tree::kImageItemSelected:
        p.setPen(outline);
        p.setBrush(image == Tree::kImageItem ? QColor(Qt::white) : QColor(200, 220, 255));
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        p.setPen(QColor(120, 120, 120));
        for (int y = 5; y <= 11; y += 3) p.drawLine(QPointF(5.5, y + 0.5), QPointF(10.5, y + 0.5));
        break;
    case Tree::kImageFixed: {
        p.setPen(outline);
        p.setBrush(QColor(90, 160, 90));
        QPolygonF diamond({QPointF(8, 1.5), QPointF(14.5, 8), QPointF(8, 14.5), QPointF(1.5, 8)});
        p.drawPolygon(diamond);
        break;
    }
    case Tree::kImageTemporary:
        p.setPen(QColor(160, 0, 0));
        p.setBrush(QColor(230, 60, 60));
        p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
        break;
    case Tree::kImageMarked:
        // A page with cells the input check or a change marked: the page in
        // the marked cells' sky blue, with a mark.
        p.setPen(outline);
        p.setBrush(QColor(135, 206, 250));
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        p.setPen(QPen(QColor(20, 60, 160), 2.0));
        p.drawLine(QPointF(8, 4), QPointF(8, 9));
        p.drawPoint(QPointF(8, 12));
        break;
    case Tree::kImageFolderMarkedClosed:
    case Tree::kImageFolderMarkedOpen: {
        // The folder with a green tick: it holds a ticked report node.
        p.setPen(QColor(150, 110, 20));
        p.setBrush(QColor(240, 200, 80));
        if (image == Tree::kImageFolderMarkedClosed) {
            p.drawRect(QRectF(1.5, 4.5, 13, 9));
            p.drawRect(QRectF(1.5, 2.5, 5, 2));
        } else {
            p.drawRect(QRectF(1.5, 3.5, 11, 10));
        }
        QPen tick(QColor(0, 130, 0));
        tick.setWidthF(2.0);
        p.setPen(tick);
        p.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(7.5, 11.5), QPointF(12, 6)}));
        break;
    }
    case Tree::kImageCheckOff:
    case Tree::kImageCheckOn:
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        if (image == Tree::kImageCheckOn) {
            QPen tick(QColor(0, 110, 0));
            tick.setWidthF(2.0);
            p.setPen(tick);
            p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 11), QPointF(11.5, 4.5)}));
        }
        break;
    case Tree::kImageRadioOff:
    case Tree::kImageRadioOn:
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        if (image == Tree::kImageRadioOn) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(20, 20, 20));
            p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
        }
        break;
    default:
        break;  // the rest of the strip is empty
    }
    return pm;
}

// Draws item texts in their node's colour: red texts stay red (on yellow when
// the focused control has them selected), green texts turn bright green when
// selected in the focused control, and every other colour is kept.
class TreeColourDelegate : public QStyledItemDelegate {
public:
    explicit TreeColourDelegate(Tree* tree) : QStyledItemDelegate(tree), tree_(tree) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        CTreeDoc* model = tree_->GetTreeDoc();
        bool ok = false;
        int i = index.data(kIndexRole).toInt(&ok);
        if (!model || !ok || !model->IsValidIndex(i)) return;
        COLORREF c = model->GetColour(i);
        bool selected = option->state & QStyle::State_Selected;
        bool focused = tree_->hasFocus();
        QColor text = FromColorRef(c);
        if (c == kTreeColourRed) {
            if (selected) {
                // Focused: red on yellow. Unfocused: the red text alone.
                QColor back = focused ? QColor(255, 255, 0) : option->palette.color(QPalette::Base);
                option->palette.setColor(QPalette::Active, QPalette::Highlight, back);
                option->palette.setColor(QPalette::Inactive, QPalette::Highlight, back);
            }
        } else if (c == kTreeColourGreen && focused && selected) {
            text = QColor(0, 255, 0);
        }
        if (option->state & QStyle::State_Enabled) {
            for (auto group : {QPalette::Active, QPalette::Inactive}) {
                option->palette.setColor(group, QPalette::Text, text);
                option->palette.setColor(group, QPalette::HighlightedText, text);
            }
        }
    }

private:
    Tree* tree_;
};

}  // namespace

// ---------------------------------------------------------------- set-up

Tree::Tree(CTreeDoc* model, QWidget* parent) : QTreeWidget(parent), model_(model) {
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(true);
    setMouseTracking(true);
    // Only the text of a selected item is highlighted, not its indentation.
    setStyleSheet("QTreeView { show-decoration-selected: 0; }");
    delegate_ = new TreeColourDelegate(this);
    setItemDelegate(delegate_);
    if (model_) handles_.assign(static_cast<size_t>(model_->GetCount()), nullptr);
    mainFrame_ = ::GetMainFrame();
}

Tree::~Tree() {
    // The model must not keep a pointer to a control that is gone.
    if (model_ && model_->GetTree() == this) model_->SetTree(nullptr);
}

void Tree::SetFrameServices(TreeFrameServices* services) { g_services = services; }

TreeFrameServices& Tree::FrameServices() { return g_services ? *g_services : DefaultServices(); }

const std::vector<QIcon>& Tree::ImageStrip() {
    static const std::vector<QIcon> strip = [] {
        std::vector<QIcon> icons;
        for (int k = 0; k < kImageCount; ++k) icons.emplace_back(PaintImage(k));
        return icons;
    }();
    return strip;
}

QPixmap Tree::ImagePixmap(int image) {
    if (image < 0 || image >= kImageCount) return QPixmap();
    return ImageStrip()[static_cast<size_t>(image)].pixmap(16, 16);
}

int Tree::Initialize(QWidget* parent, CMainFrame* mainFrame) {
    mainFrame_ = mainFrame;
    if (!CreateControl(parent)) return 0;
    ImageStrip();
    InsertAllItems();
    RestoreItemStates();
    UpdateFont();
    return 1;
}

void Tree::SetTreeDoc(CTreeDoc* model) {
    model_ = model;
    if (model_) model_->SetTree(this);
}

void Tree::DetachTreeDoc() {
    model_ = nullptr;
    Refresh();
}

int Tree::GetItemCount() const { return model_ ? model_->GetCount() : 0; }

// ---------------------------------------------------------------- items

void Tree::ApplyImages(QTreeWidgetItem* item, int image, int selectedImage) {
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    // The icon of a pair of images is made once: every refresh of a tree
    // sets one on each item.
    static std::map<std::pair<int, int>, QIcon> icons;
    auto [at, made] = icons.try_emplace({image, selectedImage});
    if (made) {
        QPixmap normal = ImagePixmap(image);
        QPixmap selected = ImagePixmap(selectedImage);
        at->second.addPixmap(normal, QIcon::Normal);
        at->second.addPixmap(normal, QIcon::Disabled);
        at->second.addPixmap(selected.isNull() ? normal : selected, QIcon::Selected);
    }
    item->setIcon(0, at->second);
}

void Tree::InsertItemWithTypeImages(int i) {
    int image = kImageItem, selected = kImageItemSelected;
    switch (model_->GetNodeType(i)) {
    case kNodeFolder: image = kImageFolderClosed; selected = kImageFolderOpen; break;
    case kNodeCheckBox: image = selected = kImageCheckOff; break;
    case kNodeRadio: image = kImageRadioOff; selected = kImageRadioOn; break;
    case kNodeFixedImage: image = selected = kImageFixed; break;
    default: break;
    }
    InsertItem(i, image, selected);
}

void Tree::InsertAllItems() {
    clear();
    handles_.assign(static_cast<size_t>(GetItemCount()), nullptr);
    // The items are painted together once all are in, not each as it
    // comes (placing one to paint it lays out those before it).
    rebuilding_ = true;
    for (int i = 0; i < GetItemCount(); ++i) InsertItemWithTypeImages(i);
    rebuilding_ = false;
    viewport()->update();
}

// ---------------------------------------------------------------- model edits

int Tree::AppendNode(const CTreeItemDoc& node) {
    if (!model_) return -1;
    model_->AddItem(node);
    const int i = model_->GetCount() - 1;
    // The item goes in at once; the other items stay as they are.
    if (handles_.size() == static_cast<size_t>(i)) InsertItemWithTypeImages(i);
    else Refresh();
    return i;
}

void Tree::RemoveNode(int i) {
    if (!model_ || !model_->IsValidIndex(i)) return;
    model_->RemoveItem(i);
    Refresh();
}

void Tree::RemoveStrandSizeNodes() {
    if (!model_) return;
    model_->RemoveStrandSizes();
    Refresh();
}

void Tree::RemoveWireSizeNodes() {
    if (!model_) return;
    model_->RemoveWireSizes();
    Refresh();
}

void Tree::AppendStrandSizeNode() {
    if (!model_) return;
    model_->AddStrandSize(std::string());
    Refresh();
}

void Tree::AppendWireSizeNode() {
    if (!model_) return;
    model_->AddWireSize(std::string());
    Refresh();
}

void Tree::AddStrandSizeNodes(const std::vector<std::string>& sizeLabels) {
    if (!model_) return;
    model_->RebuildStrandSizes(sizeLabels);
    Refresh();
}

void Tree::AddWireSizeNodes(const std::vector<std::string>& sizeLabels) {
    if (!model_) return;
    model_->RebuildWireSizes(sizeLabels);
    Refresh();
}

void Tree::InsertItem(int i, int image, int selectedImage) {
    if (!model_ || !model_->IsValidIndex(i)) return;
    if (handles_.size() < static_cast<size_t>(model_->GetCount()))
        handles_.resize(static_cast<size_t>(model_->GetCount()), nullptr);
    int parent = model_->GetParentIndex(i);
    // A parent that does not come before the node (a damaged tree) cannot
    // hold it: the node is shown at the top level.
    QTreeWidgetItem* parentItem = (parent >= 0 && parent < i) ? handles_[static_cast<size_t>(parent)] : nullptr;
    // The item is filled before it goes into the control, which then
    // takes it once rather than at each of its fields.
    auto* item = new QTreeWidgetItem();
    item->setText(0, QString::fromStdString(model_->GetLabel(i)));
    item->setData(0, kIndexRole, i);
    ApplyImages(item, image, selectedImage);
    if (parentItem) parentItem->addChild(item);
    else addTopLevelItem(item);
    handles_[static_cast<size_t>(i)] = item;
    SetItemDisabled(i, model_->IsItemDisabled(i), false);
}

void Tree::Refresh() {
    int remembered = GetSelectedIndex();
    handles_.assign(static_cast<size_t>(GetItemCount()), nullptr);
    clear();
    InsertAllItems();
    RestoreItemStates();
    if (!model_ || !model_->IsValidIndex(remembered) || model_->IsItemDisabled(remembered)) remembered = 0;
    SelectItem(remembered);
    viewport()->update();
}

void Tree::RestoreItemStates() {
    for (int i = 0; i < GetItemCount(); ++i) {
        QTreeWidgetItem* item = GetControlItem(i);
        if (!item) continue;
        switch (model_->GetNodeType(i)) {
        case kNodeFolder:
            if (model_->GetNodeState(i) == kStateExpanded) {
                int parent = model_->GetParentIndex(i);
                bool parentEnabled = !model_->IsValidIndex(parent) || !model_->IsItemDisabled(parent);
                if (parent < 0 || parentEnabled) {
                    item->setExpanded(true);
                    CollapseAncestors(i);
                }
            }
            break;
        case kNodeRadio:
            if (model_->GetNodeState(i) == kStateOn) SelectRadioItem(i);
            break;
        case kNodeCheckBox:
            if (model_->GetNodeState(i) == kStateOn) {
                SetItemImage(i, kImageCheckOn, kImageCheckOn);
            } else {
                model_->SetNodeState(i, kStateOff);
                SetItemImage(i, kImageCheckOff, kImageCheckOff);
            }
            break;
        default:
            break;
        }
    }
    SyncFolderStates();
}

void Tree::SyncFolderStates() {
    for (int i = 0; i < GetItemCount(); ++i) {
        QTreeWidgetItem* item = GetControlItem(i);
        if (!item || item->childCount() == 0) continue;
        if (item->isExpanded()) {
            model_->SetNodeState(i, kStateExpanded);
            SetItemImage(i, kImageFolderOpen, kImageFolderOpen);
        } else {
            model_->SetNodeState(i, kStateCollapsed);
            SetItemImage(i, kImageFolderClosed, kImageFolderClosed);
        }
    }
}

// ---------------------------------------------------------------- nodes

int Tree::GetNodeType(int i) const { return model_ && model_->IsValidIndex(i) ? model_->GetNodeType(i) : -1; }
int Tree::GetNodeState(int i) const { return model_ && model_->IsValidIndex(i) ? model_->GetNodeState(i) : -1; }
std::string Tree::GetLabel(int i) const {
    return model_ && model_->IsValidIndex(i) ? model_->GetLabel(i) : std::string();
}

bool Tree::SetNodeState(int i, int state) {
    return model_ && model_->IsValidIndex(i) && model_->SetNodeState(i, state);
}

void Tree::UpdateCheckImages() {
    for (int i = 0; i < GetItemCount(); ++i)
        if (model_->GetNodeType(i) == kNodeCheckBox) {
            int image = model_->GetNodeState(i) == kStateOn ? kImageCheckOn : kImageCheckOff;
            SetItemImage(i, image, image);
        }
}

void Tree::ToggleCheckItem(int i) {
    if (GetNodeType(i) != kNodeCheckBox) return;
    if (model_->GetNodeState(i) == kStateOn) {
        model_->SetNodeState(i, kStateOff);
        SetItemImage(i, kImageCheckOff, kImageCheckOff);
    } else {
        model_->SetNodeState(i, kStateOn);
        SetItemImage(i, kImageCheckOn, kImageCheckOn);
    }
}

void Tree::SelectRadioItem(int i) {
    if (GetNodeType(i) != kNodeRadio) return;
    model_->SetNodeState(i, kStateOn);
    SetItemImage(i, kImageRadioOn, kImageRadioOn);
    for (int k = i - 1; k >= 1 && model_->GetNodeType(k) == kNodeRadio; --k) {
        model_->SetNodeState(k, kStateOff);
        SetItemImage(k, kImageRadioOff, kImageRadioOff);
    }
    for (int k = i + 1; k < model_->GetCount() && model_->GetNodeType(k) == kNodeRadio; ++k) {
        model_->SetNodeState(k, kStateOff);
        SetItemImage(k, kImageRadioOff, kImageRadioOff);
    }
}

void Tree::SetItemDisabled(int i, bool disabled, bool recursive) {
    if (!model_ || !model_->IsValidIndex(i)) return;
    model_->SetItemDisabled(i, disabled, false);
    if (QTreeWidgetItem* item = GetControlItem(i)) {
        item->setDisabled(disabled);
        const QString reason = QString::fromStdString(disabled ? model_->GetDisabledReason(i) : model_->GetNodeTip(i));
        item->setToolTip(0, reason);
        item->setStatusTip(0, reason);
        if (!rebuilding_) update(visualItemRect(item));
    }
    if (recursive)
        for (int c : model_->GetChildren(i))
            if (c > i) SetItemDisabled(c, disabled, true);
}

int Tree::SetViewDisabled(int viewId, bool disabled) {
    int i = FindItemByViewId(viewId);
    if (!model_ || !model_->IsValidIndex(i)) return 0;
    SetItemDisabled(i, disabled, false);
    if (disabled && FrameServices().OpenViewSubId(viewId) >= 0) FrameServices().CloseOpenView(viewId);
    return 1;
}

int Tree::Expand(int i, int code) {
    // The items may still stand for nodes of a model that has been unbound
    // or shortened since the last refresh: only a node of the model counts.
    QTreeWidgetItem* item = GetControlItem(i);
    if (!item || !model_ || !model_->IsValidIndex(i) || model_->IsItemDisabled(i)) return 0;
    switch (code) {
    case 1: item->setExpanded(false); break;
    case 2: item->setExpanded(true); break;
    case 3: item->setExpanded(!item->isExpanded()); break;
    default: return 0;
    }
    return 1;
}

void Tree::CollapseAncestors(int i) {
    if (!model_ || !model_->IsValidIndex(i)) return;
    int steps = 0;
    for (int k = i; model_->IsValidIndex(k) && steps++ <= model_->GetCount(); k = model_->GetParentIndex(k)) {
        if (model_->GetNodeState(k) == kStateCollapsed)
            if (QTreeWidgetItem* item = GetControlItem(k)) item->setExpanded(false);
    }
}

int Tree::GetItemImage(int i) const {
    QTreeWidgetItem* item = GetControlItem(i);
    return item ? item->data(0, kImageRole).toInt() : -1;
}

int Tree::GetItemSelectedImage(int i) const {
    QTreeWidgetItem* item = GetControlItem(i);
    return item ? item->data(0, kSelectedImageRole).toInt() : -1;
}

int Tree::GetItemImageByViewId(int viewId) const {
    int i = FindItemByViewId(viewId);
    return GetControlItem(i) ? GetItemImage(i) : -1;
}

void Tree::SetItemImage(int i, int image, int selectedImage) {
    QTreeWidgetItem* item = GetControlItem(i);
    if (!item) return;
    ApplyImages(item, image, selectedImage == -1 ? image : selectedImage);
}

void Tree::SetItemImageByViewId(int viewId, int image, int selectedImage) {
    if (!model_) return;
    SetItemImage(FindItemByViewId(viewId), image, selectedImage);
}

void Tree::SetTemporaryImageByViewId(int viewId, int image) {
    int i = FindItemByViewId(viewId);
    if (!GetControlItem(i)) return;
    int normal = GetItemImage(i), selected = GetItemSelectedImage(i);
    if (normal != kImageTemporary && selected != kImageTemporary) {
        saved_.index = i;
        saved_.image = normal;
        saved_.selectedImage = selected;
    }
    saved_.temporary = image;
    SetItemImage(i, image, image);
}

void Tree::RestoreImageByViewId(int viewId) {
    int i = FindItemByViewId(viewId);
    if (!GetControlItem(i) || saved_.index != i) return;
    SetItemImage(i, saved_.image, saved_.selectedImage);
}

// ---------------------------------------------------------------- selection

int Tree::FindIndexOfItem(const QTreeWidgetItem* item) const {
    if (!item) return -1;
    for (size_t k = 0; k < handles_.size(); ++k)
        if (handles_[k] == item) return static_cast<int>(k);
    return -1;
}

QTreeWidgetItem* Tree::GetControlItem(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= handles_.size()) return nullptr;
    return handles_[static_cast<size_t>(i)];
}

int Tree::GetSelectedIndex() const {
    if (GetItemCount() == 0) return -1;
    return FindIndexOfItem(currentItem() && currentItem()->isSelected() ? currentItem() : nullptr);
}

void Tree::SelectItem(int i) {
    if (GetItemCount() == 0) return;
    QTreeWidgetItem* item = GetControlItem(i);
    if (!item) return;
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

void Tree::SelectItemByViewId(int viewId) { SelectItem(FindItemByViewId(viewId)); }

int Tree::FindItemByViewId(int viewId) const {
    if (!model_) return -1;
    int n = 1;
    switch (viewId) {
    case 32: case 33: case 34: case 35: case 36: case 39: case 40: {
        int sub = FrameServices().OpenViewSubId(viewId);
        n = sub >= 0 ? sub + 1 : 1;
        break;
    }
    default:
        break;
    }
    int found = model_->FindNthItemByViewId(viewId, n);
    return found == -2 ? -1 : found;
}

int Tree::GetViewIdOf(int i) const { return model_ ? model_->LabelToViewId(i) : -1; }

void Tree::ActivateSelectedItem() {
    int i = GetSelectedIndex();
    if (model_ && i >= 0) model_->OnItemActivated(i);
}

void Tree::OnPanelActivated() {
    if (!model_) return;
    int i = GetSelectedIndex();
    if (i >= 0) OnItemSelected(i);
}

void Tree::CollectBelow(int parent, std::vector<int>& list, bool all, int depth) const {
    if (depth > model_->GetCount()) return;
    for (int c : model_->GetChildren(parent)) {
        if (c <= parent) continue;  // a damaged link would loop
        bool add = !model_->IsItemDisabled(c) && model_->GetNodeType(c) != kNodeFolder &&
                   (all || model_->GetNodeState(c) == kStateOn);
        if (add) list.push_back(c);
        CollectBelow(c, list, all, depth + 1);
    }
}

void Tree::CollectCheckedItems(int parent, std::vector<int>& list, bool all) const {
    if (!model_) return;
    CollectBelow(parent, list, all, 0);
}

void Tree::GetSiblingPath(std::vector<int>& list, int i, int levelsToSkip) const {
    list.clear();
    if (!model_) return;
    std::vector<int> upward;
    int steps = 0;
    for (int k = i; k > 0 && model_->IsValidIndex(k) && steps++ <= model_->GetCount();
         k = model_->GetParentIndex(k)) {
        std::vector<int> siblings = model_->GetChildren(model_->GetParentIndex(k));
        auto at = std::find(siblings.begin(), siblings.end(), k);
        upward.push_back(static_cast<int>(at - siblings.begin()));
    }
    std::reverse(upward.begin(), upward.end());
    size_t skip = static_cast<size_t>(std::max(levelsToSkip, 0));
    if (skip < upward.size()) list.assign(upward.begin() + static_cast<long>(skip), upward.end());
}

bool Tree::IsReportItem(const QTreeWidgetItem* item) const {
    int i = FindIndexOfItem(item);
    return model_ && model_->IsValidIndex(i) && model_->GetNodeType(i) == kNodeCheckBox &&
           model_->GetNodeState(i) == kStateOn && model_->GetColour(i) != kTreeColourGreen;
}

QTreeWidgetItem* Tree::SearchReport(QTreeWidgetItem* item, bool forward, bool skip) const {
    // Iterative form of the search: move to a sibling, climb to the parent
    // when the siblings run out, descend into the first (last) child.
    while (item) {
        QTreeWidgetItem* candidate = item;
        if (skip) {
            QTreeWidgetItem* parent = item->parent();
            int count = parent ? parent->childCount() : topLevelItemCount();
            int at = parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item);
            candidate = nullptr;
            for (int k = at + (forward ? 1 : -1); k >= 0 && k < count; k += forward ? 1 : -1) {
                QTreeWidgetItem* s = parent ? parent->child(k) : topLevelItem(k);
                if (!s->isHidden()) {
                    candidate = s;
                    break;
                }
            }
            if (!candidate) {
                if (!parent) return nullptr;
                item = parent;
                skip = true;
                continue;
            }
        }
        if (candidate->childCount() > 0) {
            item = forward ? candidate->child(0) : candidate->child(candidate->childCount() - 1);
            // A hidden child is passed over like a hidden sibling.
            skip = item->isHidden();
            continue;
        }
        if (IsReportItem(candidate)) return candidate;
        item = candidate;
        skip = true;
    }
    return nullptr;
}

QTreeWidgetItem* Tree::NextReportItem(QTreeWidgetItem* item) const { return SearchReport(item, true, true); }
QTreeWidgetItem* Tree::PreviousReportItem(QTreeWidgetItem* item) const { return SearchReport(item, false, true); }

bool Tree::FontNeedsChange(const QFont& wanted, const QFont& current) {
    bool sameFace = wanted.family() == current.family() ||
                    (wanted.family() == "MS Sans Serif" && current.family() == "MS Shell Dlg");
    bool sameSize = wanted.pointSizeF() == current.pointSizeF() && wanted.pixelSize() == current.pixelSize();
    return !(sameSize && wanted.weight() == current.weight() && wanted.italic() == current.italic() &&
             wanted.underline() == current.underline() && sameFace);
}

void Tree::UpdateFont() {
    QFont wanted;
    if (!FrameServices().GetGridCellFont(wanted)) return;
    if (!FontNeedsChange(wanted, font())) return;
    setFont(wanted);
    doItemsLayout();
    viewport()->update();
}

// ---------------------------------------------------------------- input

void Tree::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    QTreeWidgetItem* selected = currentItem() && currentItem()->isSelected() ? currentItem() : nullptr;
    QTreeWidgetItem* hit = itemAt(event->position().toPoint());
    if ((treeStyle_ & kSingleExpand) && selected && hit) {
        QTreeWidget::mousePressEvent(event);
        int hitIndex = FindIndexOfItem(hit);
        int oldIndex = FindIndexOfItem(selected);
        if (hit != selected && currentItem() == hit) {
            if (selected->isExpanded() && !(model_ && model_->IsDescendantOf(hitIndex, oldIndex)))
                Expand(oldIndex, 1);
            Expand(hitIndex, 2);
        } else if (hit == selected) {
            Expand(hitIndex, 3);
        }
        return;
    }
    if (hit && hit->childCount() > 0) {
        // A press left of the item's text and image is on its expand button.
        QRect rect = visualItemRect(hit);
        int indent = indentation();
        int x = event->position().toPoint().x();
        if (x < rect.left() && x >= rect.left() - indent) {
            Expand(FindIndexOfItem(hit), 3);
            return;
        }
    }
    QTreeWidget::mousePressEvent(event);
}

void Tree::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) SyncFolderStates();
    QTreeWidget::mouseReleaseEvent(event);
}

void Tree::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidgetItem* hit = event->button() == Qt::LeftButton ? itemAt(event->position().toPoint()) : nullptr;
    const int i = hit ? FindIndexOfItem(hit) : -1;
    if (i < 0 || !model_ || hit->childCount() > 0 || model_->GetViewId(i) < 0 || !(hit->flags() & Qt::ItemIsEnabled)) {
        QTreeWidget::mouseDoubleClickEvent(event);
        return;
    }
    setCurrentItem(hit);
    ActivateSelectedItem();
}

void Tree::mouseMoveEvent(QMouseEvent* event) {
    std::string text = LoadStr(kStatusHelpPrompt);
    FrameServices().SetStatusText(text);
    emit statusTextRequested(QString::fromStdString(text));
    QTreeWidget::mouseMoveEvent(event);
}

void Tree::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ActivateSelectedItem();
        return;
    }
    if (event->key() == Qt::Key_Space) {
        QTreeWidgetItem* focused = currentItem();
        if (focused) {
            focused->setSelected(true);
            int i = FindIndexOfItem(focused);
            if (GetNodeType(i) == kNodeCheckBox) ToggleCheckItem(i);
        }
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void Tree::changeEvent(QEvent* event) {
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && model_) {
        int i = GetSelectedIndex();
        if (i >= 0) OnItemSelected(i);
    }
}
