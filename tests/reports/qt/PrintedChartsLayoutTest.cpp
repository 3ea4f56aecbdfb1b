// The charts of a report as they are printed: a prestressed flat plate of
// three spans made by File > New > Frame (its slab and self weight reach
// past the end columns), calculated with the window's Calculate, and the
// composed report of its Frame Graphics, Load Graphics, a load case's
// moment and shear charts, the prestress profiles and the tendon actions
// printed on the program's own print path: every chart drawn alone at the
// print layout stays inside its own box, no two boxes overlap, and every
// box lies inside the page's printable body. The same report goes to PDF
// and its pages to the build folder's "screenshots/"; the charts of a view
// go to DXF each at its own place; and the pages of a report read back
// from PDF name their frame and hold what they were printed for.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/Projects.h"
#include "app/qt/PanelTree.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "foundation/UnitFormat.h"
#include "graphics/Chart2D.h"
#include "graphics/ClipDC.h"
#include "graphics/PrintJob.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/qt/PrintViewWidget.h"
#include "graphics/qt/QtPrinting.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutputTreeDoc.h"
#include "platform/Files.h"
#include "platform/StringTable.h"
#include "reports/HeaderFooter.h"
#include "reports/qt/ReportViews.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/graphics/RecordingPrinter.h"
#include "tests/reports/SecondProcess.h"
#include "tests/reports/qt/ComposedReport.h"
#include "ui/NewFrameDialog.h"

namespace printed_charts_layout_test {

// The leaf charts of a glyph tree, in drawing order.
void CollectCharts(CGlyph* g, std::vector<CChart2D*>& out) {
    if (!g) return;
    auto* chart = dynamic_cast<CChart2D*>(g);
    if (chart && chart->GetChildCount() == 0) {
        out.push_back(chart);
        return;
    }
    for (int i = 0; i < g->GetChildCount(); ++i) CollectCharts(g->GetChild(i), out);
}

// The device extent of the recorded calls that place ink.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
    bool Empty() const { return right < left; }
    void Add(int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

Box InkOf(const RecordingTarget::CallList& calls) {
    Box b;
    for (const auto& c : calls) {
        const std::string op = c.op;
        if (op == "TextOut") {
            const int h = RecordingMeasure::CharHeight(c.font);
            const int w = RecordingMeasure::CharWidth(c.font) * RecordingMeasure::CharacterCount(c.text);
            if (c.font.escapement == 900) {
                // Turned a quarter, reading upward: one height across, and
                // the text's length up from the point (its alignment is
                // the device's, so either side of it).
                b.Add(c.args[0] - h, c.args[1] - w);
                b.Add(c.args[0] + h, c.args[1] + w);
            } else {
                b.Add(c.args[0], c.args[1]);
                b.Add(c.args[0] + w, c.args[1] + h);
            }
        } else if (op == "LineTo" || op == "Polygon" || op == "Polyline") {
            for (size_t i = 0; i + 1 < c.args.size(); i += 2) b.Add(c.args[i], c.args[i + 1]);
        } else if ((op == "Rectangle" || op == "Ellipse" || op == "FillRect" || op == "DrawImage") &&
                   c.args.size() >= 4) {
            b.Add(c.args[0], c.args[1]);
            b.Add(c.args[2], c.args[3]);
        } else if (op == "DrawText" && c.args.size() >= 4 && !(c.format & DT_CALCRECT) && !c.text.empty()) {
            b.Add(c.args[0], c.args[1]);
            b.Add(c.args[2], c.args[3]);
        }
    }
    return b;
}

// A print device on which, at the first page (the job's print layout in
// force, the window's events let through as the window's printer does),
// every chart is drawn alone on a recording target of the page's
// width and the document's height.
class ChartBoxPrinter : public RecordingPrinter {
public:
    explicit ChartBoxPrinter(PrintViewState& view) : view_(view) {}
    void OnPage(int page, int pageCount) override {
        RecordingPrinter::OnPage(page, pageCount);
        // The window's printer lets events through at each page (its
        // progress can be cancelled): the window may take a new size then.
        QApplication::processEvents();
        if (page != 1) return;
        std::vector<CChart2D*> charts;
        CollectCharts(view_.GetRoot(), charts);
        const DeviceCaps caps = pages.front()->GetDeviceCaps();
        DeviceCaps tall = caps;
        tall.vertRes = std::max(caps.vertRes, view_.GetDocHeight() + caps.vertRes);
        for (CChart2D* chart : charts) {
            RecordingTarget target(tall, true);
            CClipDC dc(&target, 0, 0, static_cast<float>(tall.horzRes), static_cast<float>(tall.vertRes));
            dc.SetPrinting(true);
            CPrintInfo info;
            chart->Draw(&dc, &info);
            DeviceRect r;
            chart->GetBoundingRect(&dc, r);
            Drawn d;
            d.title = chart->GetHeaderText();
            d.box.Add(r.left, r.top);
            d.box.Add(r.right, r.bottom);
            d.ink = InkOf(target.calls);
            for (const std::string& t : target.Texts()) d.texts.push_back(t);
            drawn.push_back(d);
        }
    }
    struct Drawn {
        std::string title;
        Box box, ink;
        std::vector<std::string> texts;  // every text the chart wrote
    };
    std::vector<Drawn> drawn;

private:
    PrintViewState& view_;
};

class PrintedChartsLayout : public WindowSession {
protected:
    PanelTree* OutputTree() const { return window_->findChild<PanelTree*>("OutputTree"); }
    static int ChildWithLabel(CTreeDoc* tree, int parent, int label) {
        for (int k = 0; k < tree->GetCount(); ++k)
            if (tree->GetParentIndex(k) == parent && tree->GetLabelId(k) == label) return k;
        return -1;
    }
    // A prestressed flat plate of three 8 m spans (TypeFlatPlate), made
    // with File > New > Frame.
    CFrameDoc* NewPrestressedThreeSpanPlate() {
        NewThreeSpanFrame(true);
        return Frame();
    }
    // The output tree's ticks cleared, the nodes ticked and "Create Report"
    // given: the composed report's window, null when none opened.
    CGraphicReportView* ComposedReport(CFrameDoc* doc, const std::vector<int>& nodes) {
        PanelTree* tree = OutputTree();
        auto* model = dynamic_cast<COutputTreeDoc*>(doc->GetOutputTreeDoc());
        if (!tree || !model) return nullptr;
        tree->Show(model);
        model->ClearAllTicks();
        for (int node : nodes) {
            EXPECT_GE(node, 0);
            if (node >= 0) tree->ToggleCheckItem(node);
        }
        return composedreport::CreateReport(*tree);
    }
    // What a Python script run on the DXF file by a second process prints
    // (ezdxf reads the file; the script is saved as `name` beside it).
    std::string ReadDxfWith(const std::string& name, const std::string& script, const std::string& dxf) const {
        const std::string scriptPath = folder_ + name;
        { std::ofstream(scriptPath) << script; }
        return secondprocess::Run("/usr/bin/python3 " + secondprocess::Quote(scriptPath) + " " + secondprocess::Quote(dxf))
            .text;
    }
    void ExpectReportChartsApartOnThePage(CFrameDoc* doc, const std::string& shot);
    // The text pdftotext reads from one page of the file.
    static std::string PageText(const std::string& pdf, int page) {
        const std::string p = std::to_string(page);
        return secondprocess::Run("/usr/bin/pdftotext -f " + p + " -l " + p + " " + secondprocess::Quote(pdf) + " -")
            .text;
    }
};

class ReportPagesPath : public PrintedChartsLayout {
protected:
    // New Frame's plate of three spans, prestressed or not, calculated by
    // Report > Calculate with its output tree shown; null when either
    // failed.
    CFrameDoc* CalculatedThreeSpanPlate(bool prestressed) {
        NewThreeSpanFrame(prestressed);
        CFrameDoc* doc = Frame();
        EXPECT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        if (!doc) return nullptr;
        ClickCalculate();
        EXPECT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
        EXPECT_NE(OutputTree(), nullptr);
        if (!doc->IsResultsValid() || !OutputTree()) return nullptr;
        OutputTree()->Show(doc->GetOutputTreeDoc());
        return doc;
    }
    // The view's tree printed on a recording printer: every chart keeps its
    // drawing inside its own box, no two boxes overlap, and each chart
    // writes the labels of the four supports and every entry of its legend.
    void ExpectChartsPrintApartWithLabels(PrintViewState& state) {
        std::vector<CChart2D*> charts;
        CollectCharts(state.GetRoot(), charts);
        ASSERT_FALSE(charts.empty());
        std::vector<std::vector<std::string>> legends;
        for (CChart2D* c : charts) {
            std::vector<std::string> l;
            c->GetLegendTexts(&l, false, true);
            legends.push_back(l);
        }
        ChartBoxPrinter printer(state);
        ASSERT_GE(PrintGlyphTree(state, printer).pagesPrinted, 1);
        ASSERT_EQ(printer.drawn.size(), charts.size());
        for (size_t a = 0; a < printer.drawn.size(); ++a) {
            const auto& d = printer.drawn[a];
            SCOPED_TRACE("chart " + std::to_string(a) + " \"" + d.title + "\"");
            ASSERT_FALSE(d.ink.Empty());
            EXPECT_GE(d.ink.top, d.box.top - 1) << "drawn above its box";
            EXPECT_LE(d.ink.bottom, d.box.bottom + 1) << "drawn below its box";
            for (size_t b = a + 1; b < printer.drawn.size(); ++b) {
                const Box& p = d.box;
                const Box& q = printer.drawn[b].box;
                EXPECT_FALSE(p.top < q.bottom && q.top < p.bottom) << "over chart " << b;
            }
            auto wrote = [&d](const std::string& t) {
                return std::find(d.texts.begin(), d.texts.end(), t) != d.texts.end();
            };
            // The supports 1 to 4 of the three spans.
            for (int s = 1; s <= 4; ++s) EXPECT_TRUE(wrote(charts[a]->GetSupportLabel(s))) << "support " << s;
            EXPECT_FALSE(legends[a].empty());
            for (const std::string& l : legends[a]) EXPECT_TRUE(wrote(l)) << "legend " << l;
        }
    }
    // The first node of the label in a "Text" group of the flexural design.
    static int FlexuralTextNode(CTreeDoc* model, int label) {
        for (int k = 0; k < model->GetCount(); ++k)
            if (model->GetLabelId(k) == label && model->GetLabelId(model->GetParentIndex(k)) == 21724) return k;
        return -1;
    }
};

// Frame Graphics, Load Graphics, the prestress profiles, the tendon
// actions and the first load case's moment and shear charts of a
// calculated frame, ticked into one composed report and printed; the
// report then goes to PDF and its pages to "screenshots/<shot>-N.png".
void PrintedChartsLayout::ExpectReportChartsApartOnThePage(CFrameDoc* doc, const std::string& shot) {
    ClickCalculate();
    ASSERT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
    auto* model = dynamic_cast<COutputTreeDoc*>(doc->GetOutputTreeDoc());
    ASSERT_NE(model, nullptr);
    std::vector<int> ticked = {model->FindItemByLabel(21891), model->FindItemByLabel(21890),
                               ChildWithLabel(model, model->FindItemByLabel(33380), COutputTreeDoc::kLabelGraphics),
                               ChildWithLabel(model, model->FindItemByLabel(33243), COutputTreeDoc::kLabelGraphics)};
    for (int k = 0; k < model->GetCount(); ++k)
        if (model->GetLabelId(k) == COutputTreeDoc::kLabelGraphics && model->GetViewId(k) == 161) {
            ticked.push_back(k);  // the first load case's moment and shear
            break;
        }
    CGraphicReportView* view = ComposedReport(doc, ticked);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->HasReport());

    PrintViewState& state = view->PrintView().State();
    ChartBoxPrinter printer(state);
    const PrintJobResult result = PrintGlyphTree(state, printer);
    ASSERT_GE(result.pagesPrinted, 2);
    const DeviceCaps caps = printer.pages.front()->GetDeviceCaps();
    ASSERT_GE(printer.drawn.size(), 8u);
    for (size_t a = 0; a < printer.drawn.size(); ++a) {
        const auto& d = printer.drawn[a];
        SCOPED_TRACE("chart " + std::to_string(a) + " \"" + d.title + "\"");
        ASSERT_FALSE(d.ink.Empty());
        // Its drawing within its box's height (a pixel of rounding either
        // side) and on the page's width: nothing of it wraps into a row
        // below it or runs off the paper.
        EXPECT_GE(d.ink.top, d.box.top - 1);
        EXPECT_LE(d.ink.bottom, d.box.bottom + 1);
        EXPECT_GE(d.ink.left, 0);
        EXPECT_LE(d.ink.right, caps.horzRes);
        // The box on one page, clear of its header and footer.
        const int page = d.box.top / caps.vertRes;
        EXPECT_GE(d.box.top - page * caps.vertRes, state.GetHeaderRect().bottom) << "over the header";
        EXPECT_LE(d.box.bottom - page * caps.vertRes, state.GetFooterRect().top) << "over the footer";
        for (size_t b = a + 1; b < printer.drawn.size(); ++b) {
            const Box& p = d.box;
            const Box& q = printer.drawn[b].box;
            const bool overlap = p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
            EXPECT_FALSE(overlap) << "and chart " << b << " \"" << printer.drawn[b].title << "\"";
        }
    }

    // The same report to PDF, its pages rendered for a look.
    const std::string pdf = folder_ + shot + ".pdf";
    QtPrintPort::SetNextPdfPath(QString::fromStdString(pdf));
    EXPECT_TRUE(view->OnCommand(33695));
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(pdf)));
    if (secondprocess::HaveProgram("/usr/bin/pdftoppm")) {
        QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
        const QString kept = QString::fromStdString(std::string(DRUX_BINARY_DIR "/screenshots/") + shot + ".pdf");
        secondprocess::Run("/usr/bin/pdftoppm -r 60 -png " + secondprocess::Quote(pdf) + " " +
                           secondprocess::Quote(std::string(DRUX_BINARY_DIR "/screenshots/") + shot));
        QFile::remove(kept);
        QFile::copy(QString::fromStdString(pdf), kept);
    }
    doc->SetModifiedFlag(false);
}

TEST_F(PrintedChartsLayout, EveryPrintedChartStaysInItsOwnBoxInsideThePage) {
    CFrameDoc* doc = NewPrestressedThreeSpanPlate();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ExpectReportChartsApartOnThePage(doc, "printed_charts");
}

// The same plate with a cantilever of 2 m at either end: its outline, its
// self weight and its tendons reach 2 m past the end supports, and every
// chart of the report lays out that whole extent in its own box.
TEST_F(PrintedChartsLayout, ThePrintedChartsOfAFrameWithCantileversStayApart) {
    ASSERT_TRUE(TheApp().InitInstance({}));
    QApplication::processEvents();
    CDialogWidget::SetShownHook([](CDialogWidget& w) {
        using D = CNewFrameDialog;
        w.activateWindow();
        TypeFlatPlate(w, true);
        Type(w, D::kSpans, "3");
        for (int side : {D::kLeft, D::kRight}) {
            auto* box = w.findChild<QCheckBox*>(QString::number(side));
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isEnabled()) << side;
            // A click on its box (the row is wider than the box and its
            // word, which alone take a click).
            if (!box->isChecked()) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            ASSERT_TRUE(box->isChecked()) << side;
        }
        Type(w, D::kCantileverLength, "2000");
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
        if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    window_->OnCommand(12771);
    CDialogWidget::SetShownHook(nullptr);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    const InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
    ASSERT_NE(spans, nullptr);
    // Three spans and the two cantilevers.
    EXPECT_EQ(spans->numOfSpans, 3);
    EXPECT_EQ(spans->GetMemberCount(), 5);
    ExpectReportChartsApartOnThePage(doc, "printed_charts_cantilevers");
}

}  // namespace printed_charts_layout_test

namespace printed_charts_layout_test {

// The Load Graphics of the plate exported to DXF from its report window and
// read back by ezdxf (a second process): each chart is written at its own
// place below the one before it, with its title as text above it; no text
// is empty, and the header's extents enclose everything drawn.
TEST_F(PrintedChartsLayout, EveryChartOfAViewHasItsOwnPlaceInTheDxfFile) {
    ASSERT_TRUE(secondprocess::HaveProgram("/usr/bin/python3"));
    CFrameDoc* doc = NewPrestressedThreeSpanPlate();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    // Three load cases, as "Insert" on the load-case page adds them.
    InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
    while (loads->numOfLoadCases < 3) ASSERT_EQ(loads->InsertLoadCase(-1, -1), 1);
    PanelTree* tree = OutputTree();
    ASSERT_NE(tree, nullptr);
    tree->Show(doc->GetOutputTreeDoc());
    CGraphicReportView* view = tree->OpenReport(doc->GetOutputTreeDoc()->FindItemByLabel(21890));
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(view->HasReport());
    std::vector<CChart2D*> charts;
    CollectCharts(view->GetRoot(), charts);
    ASSERT_GE(charts.size(), 3u);
    const std::string dxf = folder_ + "loads.dxf";
    ASSERT_TRUE(view->ExportDxf(dxf)) << plat::DefaultHeadlessUi().LastMessage();

    // The entities in file order, cut at each chart's title: the pieces'
    // boxes, top to bottom.
    std::string titles = "[";
    for (CChart2D* c : charts) titles += "'''" + c->GetHeaderText() + "''',";
    titles += "]";
    const std::string script =
        "import ezdxf,sys\n"
        "d=ezdxf.readfile(sys.argv[1])\n"
        "titles=" + titles + "\n"
        "h=d.header\n"
        "lo=h['$EXTMIN'];hi=h['$EXTMAX']\n"
        "pieces=[[]];empty=0;found=[];outside=0\n"
        "for e in d.modelspace():\n"
        "  pts=[]\n"
        "  if e.dxftype()=='LINE': pts=[e.dxf.start,e.dxf.end]\n"
        "  elif e.dxftype()=='CIRCLE': pts=[e.dxf.center]\n"
        "  elif e.dxftype()=='TEXT':\n"
        "    pts=[e.dxf.insert]\n"
        "    if not e.dxf.text.strip(): empty+=1\n"
        "  for p in pts:\n"
        "    if p[0]<lo[0]-1e-6 or p[0]>hi[0]+1e-6 or p[1]<lo[1]-1e-6 or p[1]>hi[1]+1e-6: outside+=1\n"
        "  if e.dxftype()=='TEXT' and e.dxf.text in titles and len(found)<len(titles) and e.dxf.text==titles[len(found)]:\n"
        "    found.append(e.dxf.insert[1]);pieces.append([]);continue\n"
        "  if e.dxftype()!='TEXT': pieces[-1]+= [p[1] for p in pts]\n"
        "boxes=[(min(p),max(p)) for p in pieces[:len(found)] if p]\n"
        "print('titles',len(found),'of',len(titles))\n"
        "print('empty texts',empty)\n"
        "print('outside extents',outside)\n"
        "ok=all(boxes[i+1][1]<boxes[i][0] for i in range(len(boxes)-1))\n"
        "print('charts apart',ok,len(boxes))\n"
        "print('titles above',all(found[i]>boxes[i][1] for i in range(len(boxes))))\n"
        "a=d.audit();print('errors',len(a.errors))\n";
    const std::string text = ReadDxfWith("read_places.py", script, dxf);
    const std::string n = std::to_string(charts.size());
    EXPECT_NE(text.find("titles " + n + " of " + n), std::string::npos) << text;
    EXPECT_NE(text.find("empty texts 0"), std::string::npos) << text;
    EXPECT_NE(text.find("outside extents 0"), std::string::npos) << text;
    EXPECT_NE(text.find("charts apart True " + n), std::string::npos) << text;
    EXPECT_NE(text.find("titles above True"), std::string::npos) << text;
    EXPECT_NE(text.find("errors 0"), std::string::npos) << text;
    doc->SetModifiedFlag(false);
}

}  // namespace printed_charts_layout_test

namespace printed_charts_layout_test {

// The moment and shear charts of a load case of the calculated plate,
// opened from the output tree, drawn at the print layout and exported to
// DXF from their window, the file read back by ezdxf (a second process):
// every value label, marker label and unit the printed chart writes is a
// text of the file, on the text layer (the support labels with the
// supports on the links layer); the curves are lines on the outline layer,
// the supports and ticks on the links layer.
TEST_F(PrintedChartsLayout, AChartsLabelsAndCurvesAreInTheDxfFileOnTheirLayers) {
    ASSERT_TRUE(secondprocess::HaveProgram("/usr/bin/python3"));
    CFrameDoc* doc = NewPrestressedThreeSpanPlate();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ClickCalculate();
    ASSERT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
    auto* model = dynamic_cast<COutputTreeDoc*>(doc->GetOutputTreeDoc());
    ASSERT_NE(model, nullptr);
    int node = -1;
    for (int k = 0; k < model->GetCount() && node < 0; ++k)
        if (model->GetLabelId(k) == COutputTreeDoc::kLabelGraphics && model->GetViewId(k) == 161) node = k;
    ASSERT_GE(node, 0);
    PanelTree* tree = OutputTree();
    ASSERT_NE(tree, nullptr);
    tree->Show(model);
    CGraphicReportView* view = tree->OpenReport(node);
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(view->HasReport());

    // The printed page: every chart drawn on a recording printer at the
    // print layout; the texts it writes inside the chart (not its title or
    // footer, which the file has as the chart's own texts).
    PrintViewState& state = view->PrintView().State();
    ChartBoxPrinter printer(state);
    ASSERT_GE(PrintGlyphTree(state, printer).pagesPrinted, 1);
    std::vector<CChart2D*> charts;
    CollectCharts(view->GetRoot(), charts);
    ASSERT_GE(charts.size(), 2u);
    std::set<std::string> printed;
    {
        const DeviceCaps caps = printer.pages.front()->GetDeviceCaps();
        for (CChart2D* chart : charts) {
            RecordingTarget target(caps, true);
            CClipDC dc(&target, 0, 0, static_cast<float>(caps.horzRes), static_cast<float>(caps.vertRes * 4));
            dc.SetPrinting(true);
            CPrintInfo info;
            chart->Draw(&dc, &info);
            for (const auto& c : target.calls) {
                const std::string op = c.op;
                if ((op != "DrawText" && op != "TextOut") || (c.format & DT_CALCRECT) || c.text.empty()) continue;
                if (c.text == chart->GetHeaderText() || c.text == chart->GetFooterText()) continue;
                printed.insert(c.text);
            }
        }
    }
    // A number on the y axis and a marker's value at least.
    ASSERT_GE(printed.size(), 6u);
    const std::string dxf = folder_ + "moments.dxf";
    ASSERT_TRUE(view->ExportDxf(dxf)) << plat::DefaultHeadlessUi().LastMessage();
    std::string wanted = "[";
    for (const std::string& t : printed) wanted += "'''" + t + "''',";
    wanted += "]";
    const std::string script =
        "import ezdxf,sys\n"
        "d=ezdxf.readfile(sys.argv[1])\n"
        "wanted=" + wanted + "\n"
        "texts={}\n"
        "lines={}\n"
        "for e in d.modelspace():\n"
        "  if e.dxftype()=='TEXT': texts.setdefault(e.dxf.text,set()).add(e.dxf.layer)\n"
        "  if e.dxftype()=='LINE': lines[e.dxf.layer]=lines.get(e.dxf.layer,0)+1\n"
        "print('missing',[w for w in wanted if w not in texts])\n"
        "print('off the text layers',[w for w in wanted if w in texts and not texts[w]<={'Text','Links'}])\n"
        "print('lines',sorted(lines.items()))\n"
        "a=d.audit();print('errors',len(a.errors))\n";
    const std::string text = ReadDxfWith("read_labels.py", script, dxf);
    EXPECT_NE(text.find("missing []"), std::string::npos) << text;
    EXPECT_NE(text.find("off the text layers []"), std::string::npos) << text;
    EXPECT_NE(text.find("('Links', "), std::string::npos) << text;
    EXPECT_NE(text.find("('Outline', "), std::string::npos) << text;
    EXPECT_NE(text.find("errors 0"), std::string::npos) << text;
    doc->SetModifiedFlag(false);
}

}  // namespace printed_charts_layout_test

namespace printed_charts_layout_test {

// The pages of a report as they come out of the printer: a flat plate made
// by File > New > Frame, saved as "level3.kpf" into the folder of the open
// project "Tower", with its load graphics over several pages, printed to
// PDF through the report window's own print command and read back by
// pdftotext (a second process): every page after the title page names the
// frame by its file name and title and the project it belongs to.
TEST_F(ReportPagesPath, EveryPageNamesTheFrameAndItsProject) {
    ASSERT_TRUE(secondprocess::HaveProgram("/usr/bin/pdftotext"));
    CFrameDoc* doc = NewFlatPlate(false);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    // The frame's title, as the General page takes it.
    doc->GetDataSets()->GetGeneralDataSet()->frameDescription = CStr("Level 3 plate");
    // The project: its file names the frame, the frame is saved beside it.
    const std::string tower = folder_ + "Tower/";
    ASSERT_TRUE(plat::CreateFolders(tower));
    const std::string project = "<DruxProject Name=\"Tower\"><Node>level3.kpf</Node></DruxProject>";
    plat::WriteFileAtomic(tower + "Tower.kprj", project.data(), project.size());
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(tower + "level3.kpf"));
    window_->OnCommand(57604);  // File > Save As
    ASSERT_TRUE(plat::FileExists(tower + "level3.kpf")) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_TRUE(GetMainFrame()->GetProjectManager().OpenProject(tower + "Tower.kprj"));
    ASSERT_EQ(Frame(), doc);

    // Load cases enough for three pages of load graphics.
    InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
    while (loads->numOfLoadCases < 10) ASSERT_EQ(loads->InsertLoadCase(-1, -1), 1);
    CGraphicReportView* view = ComposedReport(doc, {doc->GetOutputTreeDoc()->FindItemByLabel(21890)});
    ASSERT_NE(view, nullptr);
    const std::string pdf = folder_ + "pages.pdf";
    QtPrintPort::SetNextPdfPath(QString::fromStdString(pdf));
    ASSERT_TRUE(view->OnCommand(33695));
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(pdf)));
    const int pages = QtPrintPort::LastPageCount();
    ASSERT_GE(pages, 3);
    for (int page = 2; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::string text = PageText(pdf, page);
        EXPECT_NE(text.find("level3.kpf"), std::string::npos) << text;
        EXPECT_NE(text.find("Level 3 plate"), std::string::npos) << text;
        EXPECT_NE(text.find(LoadStr(13484) + ": Tower"), std::string::npos) << text;
        EXPECT_NE(text.find("Page " + std::to_string(page) + "/" + std::to_string(pages)), std::string::npos) << text;
    }
    doc->SetModifiedFlag(false);
}

}  // namespace printed_charts_layout_test

namespace printed_charts_layout_test {

// Flexural Design > Text > "Ultimate" of a calculated plate of three spans
// opened from the output tree and printed to PDF from its window: every
// page holds some of the table.
TEST_F(ReportPagesPath, TheUltimateTablePrintsNoBlankPage) {
    ASSERT_TRUE(secondprocess::HaveProgram("/usr/bin/pdftotext"));
    CFrameDoc* doc = CalculatedThreeSpanPlate(false);
    ASSERT_NE(doc, nullptr);
    PanelTree* tree = OutputTree();
    const int node = FlexuralTextNode(doc->GetOutputTreeDoc(), 13361);
    ASSERT_GE(node, 0);
    CGraphicReportView* view = tree->OpenReport(node);
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(view->HasReport());
    const std::string pdf = folder_ + "ultimate.pdf";
    QtPrintPort::SetNextPdfPath(QString::fromStdString(pdf));
    ASSERT_TRUE(view->OnCommand(33695));
    const int pages = QtPrintPort::LastPageCount();
    ASSERT_GE(pages, 1);
    if (secondprocess::HaveProgram("/usr/bin/pdftoppm")) {
        QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
        secondprocess::Run("/usr/bin/pdftoppm -r 60 -png " + secondprocess::Quote(pdf) + " " +
                           secondprocess::Quote(std::string(DRUX_BINARY_DIR "/screenshots/ultimate_table")));
    }
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page) + " of " + std::to_string(pages));
        const std::string text = PageText(pdf, page);
        // The header and footer name no unit: a page with the table's
        // unit row holds some of the table.
        EXPECT_NE(text.find("kNm"), std::string::npos) << text;
    }
    doc->SetModifiedFlag(false);
}

}  // namespace printed_charts_layout_test

namespace printed_charts_layout_test {

// Flexural Design > Text of a calculated post-tensioned plate of three
// spans: "Service", "Permanent", "Characteristic Service", "Transfer
// Prestress" and "Reinforcement" opened from the output tree and printed
// to PDF from their windows, read back by pdftotext (a second process):
// each names its columns with their units; the stress tables say which
// section their stresses are of.
// The reinforced plate's "Transfer Prestress" node is grey and says why.
TEST_F(ReportPagesPath, TheServiceAndTransferTablesPrintWithTheirHeadsAndUnits) {
    ASSERT_TRUE(secondprocess::HaveProgram("/usr/bin/pdftotext"));
    CFrameDoc* doc = CalculatedThreeSpanPlate(true);
    ASSERT_NE(doc, nullptr);
    PanelTree* tree = OutputTree();
    CTreeDoc* model = doc->GetOutputTreeDoc();
    auto textNode = [&](int label) { return FlexuralTextNode(model, label); };
    const std::string mpa = CUnitFormatProvider::IsStressLabelMPa() ? "MPa" : "N/mm2";
    struct Report {
        int label;
        const char* file;
        std::vector<std::string> heads;
    };
    for (const Report& r :
         {Report{21735, "service", {"Mser", "Msmod", "Gross Concrete Stress", "Igross Transform", "Kdser",
                                    "Tension Stress Change", "Maximum Spacing", "Cracked Inertia", "kNm", mpa,
                                    "mm4", "mm/mm"}},
          Report{33888, "permanent", {"Mser", "Maximum Bar Size", "Concrete Tension Face Strain", "kNm", mpa}},
          Report{13401, "characteristic", {"Mser", "Concrete Compression Face Strain", "kNm", mpa}},
          Report{13365, "transfer", {"Mtran", "Mtmod", "Cracked Sect Results", "Extra Tension Reinforcement", "kNm",
                                     mpa, "mm2"}},
          Report{413, "reinforcement", {"Location", "Tendon (1)", "Area", "Depth", "mm2", "mm"}}}) {
        SCOPED_TRACE(r.file);
        const int node = textNode(r.label);
        ASSERT_GE(node, 0);
        EXPECT_FALSE(model->IsItemDisabled(node));
        CGraphicReportView* view = tree->OpenReport(node);
        ASSERT_NE(view, nullptr);
        QApplication::processEvents();
        ASSERT_TRUE(view->HasReport());
        const std::string pdf = folder_ + r.file + ".pdf";
        QtPrintPort::SetNextPdfPath(QString::fromStdString(pdf));
        ASSERT_TRUE(view->OnCommand(33695));
        ASSERT_GE(QtPrintPort::LastPageCount(), 1);
        if (std::string(r.file) == "service" && secondprocess::HaveProgram("/usr/bin/pdftoppm")) {
            QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
            secondprocess::Run("/usr/bin/pdftoppm -f 1 -l 1 -r 60 -png -singlefile " + secondprocess::Quote(pdf) + " " +
                               secondprocess::Quote(std::string(DRUX_BINARY_DIR "/screenshots/service_table")));
        }
        // A long head wraps in its cell, and pdftotext reads the lines of
        // a row of heads across the table: each word of a head is looked
        // for, with the line breaks read as blanks.
        std::string text = secondprocess::Run("/usr/bin/pdftotext " + secondprocess::Quote(pdf) + " -").text;
        for (char& c : text)
            if (c == '\n') c = ' ';
        for (const std::string& head : r.heads) {
            size_t from = 0;
            while (from < head.size()) {
                const size_t blank = std::min(head.find(' ', from), head.size());
                const std::string word = " " + head.substr(from, blank - from) + " ";
                EXPECT_NE(text.find(word), std::string::npos) << head << ": " << word << "\n" << text;
                from = blank + 1;
            }
        }
        if (r.label != 413) EXPECT_NE(text.find("uncracked transformed section"), std::string::npos) << text;
        EXPECT_NE(text.find("Span 1"), std::string::npos) << text;
    }
    doc->SetModifiedFlag(false);

    // A reinforced plate has no transfer: its node is grey, and says why.
    CFrameDoc* reinforced = CalculatedThreeSpanPlate(false);
    ASSERT_NE(reinforced, nullptr);
    ASSERT_NE(reinforced, doc);
    model = reinforced->GetOutputTreeDoc();
    const int transfer = textNode(13365);
    ASSERT_GE(transfer, 0);
    EXPECT_TRUE(model->IsItemDisabled(transfer));
    EXPECT_EQ(model->GetDisabledReason(transfer), LoadStr(84647));
    EXPECT_NE(LoadStr(84647).find("no prestress"), std::string::npos);
    reinforced->SetModifiedFlag(false);
}

}  // namespace printed_charts_layout_test

namespace printed_charts_layout_test {

// Flexural Design > Graphics (of the column strip, or of the one design
// strip) of a calculated post-tensioned plate of three 8 m spans made by
// File > New > Frame: "Ultimate", "Service", "Transfer Prestress",
// "Permanent" and "Characteristic Service" (the plate carries no
// pre-existing load), and the ultimate design moments of the frame
// analysis, each opened from the output tree and printed on the program's
// own print path, which lets the window's events through at each page
// (the job's page layout, wider than the window, brings a scroll bar and a
// resize with it). Every chart keeps its drawing inside its own box (its
// legend and value labels do not run into the chart below), no two boxes
// overlap, and every printed chart shows the labels of the four supports
// and its legend. Each report also goes to PDF through "Save as PDF", its
// first page rendered into the build folder's "screenshots/". The composed
// report of the same nodes prints its charts apart too.
TEST_F(ReportPagesPath, TheFlexuralDesignChartsPrintStackedWithoutOverlap) {
    CFrameDoc* doc = CalculatedThreeSpanPlate(true);
    ASSERT_NE(doc, nullptr);
    PanelTree* tree = OutputTree();
    CTreeDoc* model = doc->GetOutputTreeDoc();
    // The report's view in a frame of column and middle strips, and in a
    // frame designed as one strip.
    struct Graphic {
        int columnStripView, oneStripView;
        const char* file;
        size_t charts;  // the stack's charts
    };
    std::vector<int> nodes;
    for (const Graphic& g : {Graphic{172, 178, "ultimate", 3}, Graphic{173, 179, "service", 2},
                             Graphic{174, 180, "transfer", 1}, Graphic{210, 394, "permanent", 2},
                             Graphic{269, 396, "characteristic", 2},
                             // The frame analysis' ultimate design moments
                             // and shears of both strips print alike.
                             Graphic{162, 162, "ultimate_moments", 4}}) {
        SCOPED_TRACE(g.file);
        int node = -1;
        for (int k = 0; k < model->GetCount() && node < 0; ++k)
            if (model->GetViewId(k) == g.columnStripView || model->GetViewId(k) == g.oneStripView) node = k;
        ASSERT_GE(node, 0);
        ASSERT_FALSE(model->IsItemDisabled(node)) << model->GetDisabledReason(node);
        CGraphicReportView* view = tree->OpenReport(node);
        ASSERT_NE(view, nullptr);
        QApplication::processEvents();
        ASSERT_TRUE(view->HasReport());
        std::vector<CChart2D*> charts;
        CollectCharts(view->GetRoot(), charts);
        ASSERT_EQ(charts.size(), g.charts);
        // The window's stack: each chart's height and whether it shows the
        // support labels (the top chart's row serves the stack).
        auto windowStack = [view] {
            std::vector<CChart2D*> shown;
            CollectCharts(view->GetRoot(), shown);
            std::vector<std::pair<int, bool>> out;
            for (CChart2D* c : shown) out.emplace_back(c->GetHeight(), c->GetOption(kOptSupportLabelsTop) != 0);
            return out;
        };
        const auto onScreen = windowStack();
        for (size_t i = 0; i < onScreen.size(); ++i) EXPECT_EQ(onScreen[i].second, i == 0) << "chart " << i;
        ExpectChartsPrintApartWithLabels(view->PrintView().State());
        if (HasFatalFailure()) return;

        const std::string pdf = folder_ + g.file + "_graphics.pdf";
        QtPrintPort::SetNextPdfPath(QString::fromStdString(pdf));
        ASSERT_TRUE(view->OnCommand(33695));
        ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(pdf)));
        // After the job the window shows its stack as before it.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        EXPECT_EQ(windowStack(), onScreen);
        if (secondprocess::HaveProgram("/usr/bin/pdftoppm")) {
            QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
            secondprocess::Run("/usr/bin/pdftoppm -f 1 -l 1 -r 60 -png -singlefile " + secondprocess::Quote(pdf) + " " +
                               secondprocess::Quote(std::string(DRUX_BINARY_DIR "/screenshots/printed_") + g.file +
                                                    "_graphics"));
        }
        nodes.push_back(node);
    }

    // The same reports ticked and put together by "Create Report": the
    // composed report (each flexural chart closed by its design comments)
    // prints its charts apart as well.
    CGraphicReportView* composed = ComposedReport(doc, nodes);
    ASSERT_NE(composed, nullptr);
    ASSERT_TRUE(composed->HasReport());
    {
        SCOPED_TRACE("composed report");
        ExpectChartsPrintApartWithLabels(composed->PrintView().State());
    }
    doc->SetModifiedFlag(false);
}

}  // namespace printed_charts_layout_test
