#include "app/qt/CommandLinePrint.h"

#include "app/DruxApp.h"
#include "app/BatchPrinting.h"
#include "app/MainFrame.h"
#include "document/DocumentHost.h"
#include "document/DocumentPorts.h"
#include "document/ErrorList.h"
#include "document/GridDataItemList.h"
#include "document/frame/FrameDoc.h"
#include "output/OutputTreeDoc.h"
#include "xsection/documents/ColumnDoc.h"
#include "xsection/documents/XSectionDoc.h"
#include "reports/qt/ReportViews.h"

namespace commandlineprint {

namespace {

constexpr int kCmdPrintDirect = 57608;

// The batch-print flags of the main frame and the document, set for the
// time of one printout (also when it ends early).
class BatchPrint {
public:
    explicit BatchPrint(CDruxDoc* doc) : frame_(GetMainFrame()), doc_(doc) { doc_->SetBatchPrint(true); }
    ~BatchPrint() { doc_->SetBatchPrint(false); }
    BatchPrint(const BatchPrint&) = delete;
    BatchPrint& operator=(const BatchPrint&) = delete;

private:
    BatchPrintingScope frame_;
    CDruxDoc* doc_;
};

}  // namespace

// A cross section's or a column's report (the first report node of its
// output tree) after the document's own calculation of it: a column
// calculates the diagrams its report shows, a cross section's drawing must
// pass its checks (its pages calculate themselves).
bool PrintSectionReport(CXSectionDoc& section) {
    constexpr int kReportView = 41, kReportLabel = 21507;
    BatchPrint batch(&section);
    DocHost().ShowDockView(kMessageViewId);
    DocView* messages = DocWindow().GetDockView(kMessageViewId);
    if (messages) messages->ClearText();
    section.LogPrintStart(messages);
    CTreeDoc* tree = section.GetOutputTreeDoc();
    const int node = tree ? tree->FindNthItemByViewId(kReportView, 1) : -1;
    bool ok = node >= 0;
    if (ok) {
        if (auto* column = dynamic_cast<CColumnDoc*>(&section)) ok = column->CalculateNode(false, kReportLabel);
        else ok = section.CheckDrawing() == 0;
        // A drawing its checks refuse says why before the printing's end
        // line (a bar on another, a bar in a void, ...).
        if (!ok && messages)
            if (CGridDataItemList* errors = section.GetDataSets())
                for (int i = 0; i < errors->GetErrorCount(); ++i)
                    if (CError* e = errors->GetError(i)) messages->AppendLine(e->GetText());
    }
    if (ok) {
        CGraphicReportView view(&section, kReportView, "CReportView");
        view.resize(100, 100);
        view.BuildReport(node);
        ok = view.HasReport() && view.OnCommand(kCmdPrintDirect) && view.LastPrintSucceeded();
    }
    section.LogPrintEnd(messages, !ok);
    return ok;
}

bool PrintDocumentReport(CDruxDoc* doc) {
    if (auto* section = dynamic_cast<CXSectionDoc*>(doc)) return PrintSectionReport(*section);
    auto* frame = dynamic_cast<CFrameDoc*>(doc);
    if (!frame) return false;
    BatchPrint batch(frame);
    DocHost().ShowDockView(kMessageViewId);
    DocView* messages = DocWindow().GetDockView(kMessageViewId);
    if (messages) messages->ClearText();
    frame->LogPrintStart(messages);
    auto* tree = dynamic_cast<COutputTreeDoc*>(frame->GetOutputTreeDoc());
    const int node = tree ? tree->FindComposedReportNode() : -1;
    // The report is of the current results: a frame whose results are not
    // valid is calculated (its input check first).
    bool ok = node >= 0 && frame->Calculate(false);
    if (ok) {
        CGraphicReportView view(frame, COutputTreeDoc::kComposedReportView, "CReportView");
        view.resize(100, 100);
        view.BuildReport(node);
        ok = view.HasReport() && view.OnCommand(kCmdPrintDirect) && view.LastPrintSucceeded();
    }
    frame->LogPrintEnd(messages, !ok);
    return ok;
}

void Install() {
    TheApp().Services().printDocumentReport = PrintDocumentReport;
    // The document the print switch opened is the current one of its kind:
    // a frame, a cross section or a column.
    TheApp().Services().printCurrentReport = [] {
        CMainFrame* mf = GetMainFrame();
        return PrintDocumentReport(mf->GetCurrentDoc(mf->GetCurrentDocType()));
    };
}

}  // namespace commandlineprint
