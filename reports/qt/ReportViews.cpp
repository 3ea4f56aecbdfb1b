#include "reports/qt/ReportViews.h"

#include <QFileDialog>
#include <QVBoxLayout>

#include "document/frame/FrameDoc.h"
#include "graphics/Chart2D.h"
#include "graphics/Glyph.h"
#include "graphics/PrintJob.h"
#include "graphics/TextGlyph.h"
#include "graphics/qt/PrintViewWidget.h"
#include "output/OutputTreeDoc.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "reports/DxfExport.h"
#include "reports/ReportProvider.h"

namespace reportviews_qt {

constexpr int kCmdPrint = 57607;
constexpr int kCmdPrintDirect = 57608;
constexpr int kCmdPrintPreview = 57609;
constexpr int kCmdSavePdf = 33695;
constexpr int kCmdExportDxf = 33575;
constexpr int kStrNoOutput = 33865;
constexpr int kStrExportFailed = 33871;
constexpr int kStrDxfFilter = 33575;

// The report view classes of a frame and of the other documents, by the
// names the document-type registry gives.
const char* const kClasses[] = {
    "CReportView", "CTextView", "CInputGraphicReportView", "CTendonProfilesGraphicReportView",
    "CTendonForcesGraphicReportView", "CTendonActionsGraphicReportView", "CSecondaryTransferGraphicReportView",
    "CReinfLayoutGraphicReportView", "CSecondaryServiceGraphicReportView", "CTransferGraphicReportView",
    "CServiceGraphicReportView", "CLoadPermanentServiceGraphicReportView", "CLoadCharacteristicsServiceReportView",
    "CLoadPreExistingGraphicReportView", "CLoadConstructionGraphicReportView", "CLoadCaseNameGraphicReportView",
    "CUltimateFlexureGraphicReportView", "CUltimateShearGraphicReportView", "CLoadServiceGraphicReportView",
    "CTransferPrestressGraphicReportView", "CShortTermGraphicReportView", "CPermanentDefGraphicReportView",
    "CInitialGraphicReportView", "CCrossSectionGraphicReportView", "CBeamGraphicReportView",
    "CDeflectionGraphicReportView", "CUltimateCrossSectionGraphicReportView", "CServiceCrossSectionGraphicReportView",
    "CTransferCrossSectionGraphicReportView", "CUltimateColumnGraphicReportView", "CServiceColumnGraphicReportView",
    "CTransferColumnGraphicReportView", "CUltimateMiddleGraphicReportView", "CServiceMiddleGraphicReportView",
    "CTransferMiddleGraphicReportView", "CPermanentServiceGraphicReportView",
    "CPermanentServiceColumnGraphicReportView", "CPreExistingColumnGraphicReportView",
    "CConstructionColumnGraphicReportView", "CPermanentServiceMiddleGraphicReportView",
    "CPreExistingMiddleGraphicReportView", "CConstructionMiddleGraphicReportView",
    "CCharacteristicServiceGraphicReportView", "CCharacteristicServiceMidGraphicReportView",
    "CCharacteristicServiceColGraphicReportView",
};

}  // namespace reportviews_qt

using namespace reportviews_qt;

CGraphicReportView::CGraphicReportView(CDruxDoc* doc, int viewId, const std::string& className, QWidget* parent)
    : CViewWidget(doc, viewId, className, parent), print_(new PrintViewWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(print_);
    print_->State().SetViewType(viewId);
    setFocusProxy(print_);
}

CGraphicReportView::~CGraphicReportView() { print_->SetRoot(nullptr); }

std::string CGraphicReportView::GetViewTitle() const {
    if (tree_ && tree_->IsValidIndex(node_)) return tree_->GetLabel(node_);
    return std::string();
}

void CGraphicReportView::BuildReport(CTreeDoc* tree, int node) {
    tree_ = tree;
    node_ = node;
    RebuildPicture();
}

void CGraphicReportView::RebuildPicture() {
    auto* frame = dynamic_cast<CFrameDoc*>(GetDocument());
    PrintViewState* state = &print_->State();
    print_->SetRoot(nullptr);
    root_.reset();
    CGlyph* glyph = nullptr;
    if (frame && tree_ && tree_->IsValidIndex(node_)) {
        glyph = GetViewId() == COutputTreeDoc::kComposedReportView
                    ? CReportProvider::BuildComposedReport(frame, tree_, state)
                    : CReportProvider::BuildReportGlyph(frame, tree_, node_, state);
    }
    hasReport_ = glyph != nullptr;
    if (!glyph) {
        auto* text = new CTextGlyph(state);
        const std::string title = GetViewTitle();
        text->AddLine((title.empty() ? std::string() : title + ": ") + LoadStr(kStrNoOutput), 0, false);
        glyph = text;
    }
    root_.reset(new CGlyph(state));
    root_->AddChild(glyph);
    print_->SetRoot(root_.get());
}

void CGraphicReportView::MarkForRebuild() { RebuildPicture(); }

void CGraphicReportView::ResetPrintState() {
    print_->State().SetPrinting(false);
    print_->viewport()->update();
}

std::string CGraphicReportView::ProposedDxfFile() const {
    const std::string path = GetDocument() ? GetDocument()->GetPathName() : std::string();
    CChart2D* chart = FindFirstChart(root_.get());
    const bool prestress = chart && tree_ && tree_->IsValidIndex(node_) && tree_->GetLabelId(node_) == 21725 &&
                           tree_->IsValidIndex(tree_->GetParentIndex(node_)) &&
                           tree_->GetLabelId(tree_->GetParentIndex(node_)) == 33380;
    return ProposedDxfPath(path.empty() ? GetViewTitle() : path, prestress);
}

bool CGraphicReportView::ExportDxf(const std::string& given) {
    std::string path = given;
    if (!FindFirstChart(root_.get())) {
        plat::Ui().MessageBox(LoadStr(kStrExportFailed), plat::MsgOk);
        return false;
    }
    if (path.empty()) {
        const QString chosen = QFileDialog::getSaveFileName(this, QString::fromStdString(LoadStr(kStrDxfFilter)),
                                                            QString::fromStdString(ProposedDxfFile()),
                                                            "DXF (*.dxf)");
        if (chosen.isEmpty()) return false;
        path = chosen.toStdString();
    }
    std::string error;
    plat::Ui().BeginWaitCursor();
    const bool ok = ExportViewToDxf(print_->State(), path, &error);
    plat::Ui().EndWaitCursor();
    print_->viewport()->update();
    if (!ok) plat::Ui().MessageBox(error, plat::MsgOk);
    return ok;
}

bool CGraphicReportView::OnCommand(int id) {
    PrintMode mode;
    switch (id) {
    case kCmdPrint: mode = PrintMode::kDialog; break;
    case kCmdPrintDirect: mode = PrintMode::kDirect; break;
    case kCmdPrintPreview: mode = PrintMode::kPreview; break;
    case kCmdSavePdf: mode = PrintMode::kPdf; break;
    case kCmdExportDxf: ExportDxf(std::string()); return true;
    default: return false;
    }
    if (!root_) return true;
    Printing().PrintView(print_->State(), mode, GetViewTitle());
    // The job laid the tree out on the printer: the view is laid out for
    // the screen again, as it was before.
    RebuildPicture();
    return true;
}

bool CGraphicReportView::OnUpdateCommand(int id, DocCommandState& state) {
    switch (id) {
    case kCmdPrint:
    case kCmdPrintDirect:
    case kCmdPrintPreview:
    case kCmdSavePdf: state.enabled = root_ != nullptr; return true;
    // The composed report exports nothing; a view needs a chart.
    case kCmdExportDxf:
        state.enabled = GetViewId() != COutputTreeDoc::kComposedReportView && FindFirstChart(root_.get()) != nullptr;
        return true;
    default: return false;
    }
}

namespace report_views {

void RegisterReportViews() {
    for (const char* name : kClasses) {
        const std::string className = name;
        view_factory::Register(className, [className](CDruxDoc* doc, int viewId, QWidget* parent) -> CViewWidget* {
            return new CGraphicReportView(doc, viewId, className, parent);
        });
    }
}

int ViewIdForNode(CTreeDoc* tree, int node) {
    if (!tree || !tree->IsValidIndex(node) || tree->IsItemDisabled(node)) return -1;
    const int viewId = tree->GetViewId(node);
    if (viewId >= 0) return viewId == COutputTreeDoc::kInputTextView ? -1 : viewId;
    if (tree->GetNodeType(node) != kNodeCheckBox) return -1;
    // The input charts open in the input graphic report view.
    const int parent = tree->GetParentIndex(node);
    const int root = tree->GetRootIndex(node);
    if (tree->IsValidIndex(root) && tree->GetLabelId(root) == 233 && tree->IsValidIndex(parent)) return 154;
    return -1;
}

}  // namespace report_views
