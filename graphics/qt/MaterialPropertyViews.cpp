/*
 * Draws the stress-strain curve of the material picked in a neighbouring grid and keeps it in step
 * with that grid. Signals from the watched grids, the pane being shown and the document's updates
 * go through ScheduleFollow, which defers a single FollowGrids. FollowGrids turns the current cell
 * into record numbers, stores them with SetCurve and calls RefreshView, which finds the data set,
 * builds a new chart tree and hands it to SetRoot. The base class owns the tree and the print view
 * just points at it, so the pointer is cleared before a tree is deleted.
 */
#include "graphics/qt/MaterialPropertyViews.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <algorithm>

#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefStrand.h"
#include "document/DruxDoc.h"
#include "foundation/Language.h"
#include "graphics/MaterialPropertyCharts.h"
#include "graphics/PrintJob.h"
#include "graphics/qt/PrintViewWidget.h"
#include "grid/GridBaseView.h"
#include "grid/qt/GridWidget.h"
#include "platform/StringTable.h"
#include "ui/qt/ChildFrames.h"

namespace materialviews_qt {
constexpr int kCmdPrint = 57607, kCmdPrintDirect = 57608, kCmdPrintPreview = 57609, kCmdSavePdf = 33695;
constexpr int kStrCurve = 33677;  // "Stress-Strain Curve"
constexpr int kStrandItem = 31, kUnbondedStrandItem = 38, kPrestressBarItem = 37;
constexpr int kStrandView = 193, kPrestressBarView = 194, kUnbondedStrandView = 195;
}  // namespace materialviews_qt

CMaterialPropertyView::CMaterialPropertyView(CDruxDoc* doc, int viewId, const std::string& className,
                                             QWidget* parent)
    : CViewWidget(doc, viewId, className, parent), print_(new PrintViewWidget(this)) {
    setObjectName(QString::fromStdString(className));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(print_);
    // The print state keeps the id the pane was made under, which can differ from what GetViewId
    // answers.
    print_->State().SetViewType(viewId);
    setFocusProxy(print_);
}

// root_ is deleted as a member once this body ends, but print_ is a child widget and lives on
// until the QWidget base is destroyed; without this call it would keep a pointer to a deleted
// tree.
CMaterialPropertyView::~CMaterialPropertyView() {
    // The print view lets go of the tree before the tree goes.
    print_->SetRoot(nullptr);
}

void CMaterialPropertyView::Register() {
    view_factory::Register("CConcPropGraphicView", [](CDruxDoc* doc, int viewId, QWidget* parent) -> CViewWidget* {
        return new CConcPropGraphicView(doc, viewId, "CConcPropGraphicView", parent);
    });
    view_factory::Register("CSteelPropGraphicView", [](CDruxDoc* doc, int viewId, QWidget* parent) -> CViewWidget* {
        return new CSteelPropGraphicView(doc, viewId, "CSteelPropGraphicView", parent);
    });
}

// A print command counts as handled even when there is no chart: printing is skipped and true is
// returned. Other ids return false before mode is read.
bool CMaterialPropertyView::OnCommand(int id) {
    using namespace materialviews_qt;
    PrintMode mode;
    switch (id) {
    case kCmdPrint: mode = PrintMode::kDialog; break;
    case kCmdPrintDirect: mode = PrintMode::kDirect; break;
    case kCmdPrintPreview: mode = PrintMode::kPreview; break;
    case kCmdSavePdf: mode = PrintMode::kPdf; break;
    default: return false;
    }
    if (root_) Printing().PrintView(print_->State(), mode, LoadStr(kStrCurve));
    print_->viewport()->update();
    return true;
}

bool CMaterialPropertyView::OnUpdateCommand(int id, DocCommandState& state) {
    using namespace materialviews_qt;
    if (id != kCmdPrint && id != kCmdPrintDirect && id != kCmdPrintPreview && id != kCmdSavePdf) return false;
    state.enabled = root_ != nullptr;
    return true;
}

// The first showing also starts the watching, since FollowGrids is what calls Watch on the grids.
void CMaterialPropertyView::showEvent(QShowEvent* event) {
    CViewWidget::showEvent(event);
    ScheduleFollow();
}

// Takes ownership of root. The print view is detached first because reset deletes the tree it was
// drawing; a null root leaves the pane empty.
void CMaterialPropertyView::SetRoot(CGlyph* root) {
    print_->SetRoot(nullptr);
    root_.reset(root);
    if (root_) root_->OnUnitsChanged();
    print_->SetRoot(root_.get());  // laid out for the window at its next paint
}

// Folds a burst of changes into one rebuild: a cell move and two data changes in the same event
// give three calls here and one FollowGrids.
void CMaterialPropertyView::ScheduleFollow() {
    if (followPending_) return;
    followPending_ = true;
    Defer([this] {
        // Cleared before FollowGrids runs, so a change raised during the rebuild can schedule
        // another one.
        followPending_ = false;
        // The document may have closed between the request and this deferred call.
        if (IsDocumentOpen()) FollowGrids();
    });
}

void CMaterialPropertyView::Watch(CGridViewWidget* grid) {
    if (!grid) return;
    // FollowGrids calls Watch on each run, so a grid already listed must be skipped or its signals
    // would be connected again. A destroyed grid's QPointer reads null, so a new grid at the same
    // address is not taken for the old one.
    for (const auto& w : watched_)
        if (w == grid) return;
    watched_.emplace_back(grid);
    auto* table = grid->Table();
    if (!table) return;
    if (QItemSelectionModel* selection = table->selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this, [this] { ScheduleFollow(); });
    if (QAbstractItemModel* model = table->model()) {
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { ScheduleFollow(); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { ScheduleFollow(); });
    }
}

CGridViewWidget* CMaterialPropertyView::FrameGrid(const char* className) const {
    // Climbs to the nearest enclosing child frame and searches that one alone, so a grid of the
    // same class in another frame is not picked up.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CBaseChildFrame*>(w)) {
            for (CGridViewWidget* grid : frame->findChildren<CGridViewWidget*>())
                if (grid->GetClassName() == className) return grid;
            return nullptr;
        }
    return nullptr;
}

CGridViewWidget* CMaterialPropertyView::FrameMainGrid() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CBaseChildFrame*>(w)) return qobject_cast<CGridViewWidget*>(frame->GetMainView());
    return nullptr;
}

std::string CMaterialPropertyView::HeaderText() const {
    CGridViewWidget* grid = FrameMainGrid();
    const std::string title = grid ? grid->View().GetGridTitle() : std::string();
    const std::string curve = LoadStr(materialviews_qt::kStrCurve);
    return title.empty() ? curve : title + LanguageWordSeparator() + curve;
}

// ---------------------------------------------------------------- concrete

void CConcPropGraphicView::FollowGrids() {
    // The code's record set is the current row of the control grid, the
    // grade the current column of the grade grid.
    CGridViewWidget* codes = FrameGrid("CConcreteCtrlView");
    CGridViewWidget* grades = FrameGrid("CConcreteView");
    // Both grids are watched before the null check, so the one that exists can trigger a new try
    // while the other is missing.
    Watch(codes);
    Watch(grades);
    if (!codes || !grades) return;
    int row = 0, col = 0, gradeRow = 0, gradeCol = 0;
    // Grid rows count the header rows: with 2 header rows, row 3 is record 1. A header row or no
    // current cell gives record 0.
    const short code = static_cast<short>(
        codes->View().GetCurrentCell(row, col) ? std::max(0, row - codes->View().GetHeaderRowCount()) : 0);
    const short grade = static_cast<short>(
        grades->View().GetCurrentCell(gradeRow, gradeCol) ? gradeCol - grades->View().GetHeaderColCount() : 0);
    SetCurve(code, grade, grades->View().GetGridId());
    RefreshView();
}

void CConcPropGraphicView::RefreshView() {
    CGridViewWidget* grades = FrameGrid("CConcreteView");
    // The document's item is preferred; if it is missing or of another type, the cast gives null
    // and the grade grid's own item is tried.
    CGridDataItem* item = GetDocument() ? GetDocument()->GetDataItem(itemId_, 0) : nullptr;
    auto* concrete = dynamic_cast<InConcreteDataSet*>(item);
    if (!concrete && grades) concrete = dynamic_cast<InConcreteDataSet*>(grades->View().GetDataItem());
    SetRoot(materialcharts::BuildConcreteCurve(&print_->State(), concrete, codeIndex_, gradeIndex_, HeaderText()));
}

// ---------------------------------------------------------------- strands and bars

void CSteelPropGraphicView::FollowGrids() {
    using namespace materialviews_qt;
    CGridViewWidget* grid = FrameMainGrid();
    Watch(grid);
    if (!grid) return;
    const int item = grid->View().GetGridId();
    // Item 31 gives view 193 and item 38 gives 195; any other item falls to 194, the bars.
    const int view = item == kStrandItem ? kStrandView : item == kUnbondedStrandItem ? kUnbondedStrandView
                                                                                     : kPrestressBarView;
    int row = 0, col = 0;
    const short record = static_cast<short>(
        grid->View().GetCurrentCell(row, col) ? std::max(0, row - grid->View().GetHeaderRowCount()) : 0);
    SetCurve(record, item, view);
    RefreshView();
}

void CSteelPropGraphicView::RefreshView() {
    CGridViewWidget* grid = FrameMainGrid();
    CGridDataItem* item = GetDocument() ? GetDocument()->GetDataItem(itemId_, 0) : nullptr;
    auto* strands = dynamic_cast<DefStrand*>(item);
    if (!strands && grid) strands = dynamic_cast<DefStrand*>(grid->View().GetDataItem());
    std::string header = HeaderText();
    if (strands) {
        // The size label is added when there is one, so the heading tells which row the curve
        // belongs to.
        const std::string size = strands->GetSizeLabel(itemId_, record_);
        if (!size.empty()) header += LanguageWordSeparator() + size;
    }
    SetRoot(materialcharts::BuildSteelCurve(&print_->State(), strands, record_, header));
}
