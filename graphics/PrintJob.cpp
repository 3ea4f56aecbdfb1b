#include "graphics/PrintJob.h"

#include <algorithm>

#include "graphics/ClipDC.h"
#include "graphics/Glyph.h"
#include "graphics/GraphicView.h"
#include "graphics/PrintViewState.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "reports/HeaderFooter.h"
#include "reports/TableGlyph.h"

namespace {

constexpr int kComposedReportView = 41;

bool HasHeaderFooter(const PrintViewState& view, int page) {
    if (view.GetViewType() != kComposedReportView) return true;
    const int printed = CReportHeaderFooter::GetPageStartNumber() + page - 1;
    return printed != 0 && printed != 1;
}

}  // namespace

int PrintPageCount(int documentHeight, int pageHeight) {
    if (pageHeight <= 0 || documentHeight <= 0) return 1;
    return std::max(1, (documentHeight + pageHeight - 1) / pageHeight);
}

PrintJobResult PrintGlyphTree(PrintViewState& view, PrintDevice& device, int fromPage, int toPage) {
    PrintJobResult result;
    CGlyph* root = view.GetRoot();
    DrawTarget& first = device.PageTarget();
    const DeviceCaps caps = first.GetDeviceCaps();
    const int W = caps.horzRes, H = caps.vertRes;
    view.SetWarningText(std::string());
    // Printed whole: item by item and the zoom are left, the charts take
    // the print height until the job ends.
    const std::vector<int> chartHeights = graphicview::BeginPrintingCharts(view, root);
    view.SetJobDevice(&caps);
    view.OnPrepareDC(first, true);
    view.BeginPrintLayout(first);
    try {
        CClipDC layout(&first, 0, 0, static_cast<float>(W), static_cast<float>(H));
        layout.SetPrinting(true);
        if (root) {
            root->OnBeginPrinting(&layout);
            if (W != view.GetDocWidth()) view.SetScrollSizes(W, view.GetDocHeight());
            root->RecalcLayout(&layout, W);
        }
        result.pageCount = PrintPageCount(view.GetDocHeight(), H);
        view.NotePrintedHeight(view.GetDocHeight());
        const int last = std::min(toPage <= 0 ? 0xFFFF : toPage, result.pageCount);
        for (int page = std::max(1, fromPage); page <= last; ++page) {
            if (device.IsCancelled()) {
                result.cancelled = true;
                break;
            }
            if (page > std::max(1, fromPage) && !device.NewPage()) break;
            device.OnPage(page, result.pageCount);
            view.Window().SetStatusText(FillPlaceholders(LoadStr(33679), {std::to_string(page), std::to_string(result.pageCount)}));
            DrawTarget& target = device.PageTarget();
            view.SetPageNumber(page);
            view.SetPageRect(DeviceRect{0, (page - 1) * H, W, page * H});
            if (root) {
                CClipDC dc(&target, 0, static_cast<float>((page - 1) * H), static_cast<float>(W),
                           static_cast<float>(page * H));
                dc.SetPrinting(true);
                CPrintInfo info;
                info.currentPage = page;
                info.pageCount = result.pageCount;
                root->Draw(&dc, &info);
            }
            if (HasHeaderFooter(view, page)) {
                CClipDC band(&target, 0, 0, static_cast<float>(W), static_cast<float>(H));
                band.SetPrinting(true);
                const float scale = view.GetPrinterFactorY();
                CReportHeaderFooter::DrawReportHeader(true, band, page, result.pageCount, scale, view.GetHeaderRect(),
                                                      true);
                CReportHeaderFooter::DrawReportFooter(true, band, page, result.pageCount, scale, view.GetFooterRect(),
                                                      true);
            }
            ++result.pagesPrinted;
        }
        if (root) root->OnEndPrinting(&layout);
    } catch (const PrintStopped& stop) {
        result.stopMessage = stop.what();
    }
    graphicview::EndPrintingCharts(view, root, chartHeights);
    const std::string warning = view.GetWarningText();
    view.EndPrinting();
    view.Window().SetStatusText(std::string());
    if (!result.stopMessage.empty()) plat::Ui().MessageBox(result.stopMessage, plat::MsgOk);
    else if (!warning.empty() && !result.cancelled) plat::Ui().MessageBox(warning, plat::MsgOk);
    return result;
}

namespace {

class NoPrinter : public PrintPort {
public:
    bool PrintView(PrintViewState&, PrintMode, const std::string&) override {
        plat::Ui().MessageBox(LoadStr(33382), plat::MsgOk);
        return false;
    }
};

PrintPort* g_printPort = nullptr;

}  // namespace

PrintPort& Printing() {
    static NoPrinter builtin;
    return g_printPort ? *g_printPort : builtin;
}

void SetPrintPort(PrintPort* port) { g_printPort = port; }
