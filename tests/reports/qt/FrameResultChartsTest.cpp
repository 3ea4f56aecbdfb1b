// The results charts as a user reaches them: a three-span beam made by
// File > New > Frame with a live load on every span, calculated with the
// window's Calculate command, and the load case's "Graphics" node opened
// from the output tree: a moment and a shear chart of the continuous beam,
// drawn through the recording target. A prestressed flat plate's
// "Prestress Profiles" "Graphics" node opens one profile chart per tendon.
#include <QApplication>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <QToolBar>
#include <QAction>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "app/qt/PanelTree.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/ClipDC.h"
#include "graphics/ConcreteShapeChart.h"
#include "graphics/GdiProvider.h"
#include "graphics/RecordingTarget.h"
#include "graphics/SpansChart.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutFrame.h"
#include "output/OutputTreeDoc.h"
#include "reports/ReportProvider.h"
#include "reports/DxfExport.h"
#include "graphics/qt/PrintViewWidget.h"
#include "reports/qt/ReportViews.h"
#include "app/ConfigSetting.h"
#include "platform/Files.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/reports/SecondProcess.h"
#include "tests/support/SecondRun.h"
#include "graphics/qt/QtPrinting.h"
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include "foundation/MyUtil.h"
#include "output/OutputDataItem.h"
#include "tests/output/FrameAnalysisFixture.h"

namespace frame_result_charts_test {

constexpr const char* kSettingsVar = "DRUX_PRINT_RUN_SETTINGS";
constexpr const char* kFileVar = "DRUX_PRINT_RUN_FILE";
constexpr const char* kPdfVar = "DRUX_PRINT_RUN_PDF";

class FrameResultCharts : public WindowSession {
protected:
    // A second run reads the settings of the first.
    std::string SettingsFile() const override {
        const char* settings = std::getenv(kSettingsVar);
        return settings && *settings ? settings : folder_ + "settings.ini";
    }
    PanelTree* OutputTree() const { return window_->findChild<PanelTree*>("OutputTree"); }
    // The child of `parent` with that label; -1 when none.
    static int ChildWithLabel(CTreeDoc* tree, int parent, int label) {
        for (int k = 0; k < tree->GetCount(); ++k)
            if (tree->GetParentIndex(k) == parent && tree->GetLabelId(k) == label) return k;
        return -1;
    }
    // The three-span beam of 6 m spans with 10 kN/m of live load.
    CFrameDoc* NewBeam() {
        EXPECT_TRUE(TheApp().InitInstance({}));
        QApplication::processEvents();
        CDialogWidget::SetShownHook([](CDialogWidget& w) {
            TypeOneWaySlab(w, {"3", "6000", "0", "0", "10"});
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
        });
        window_->OnCommand(12771);  // File > New > Frame
        CDialogWidget::SetShownHook(nullptr);
        QApplication::processEvents();
        return Frame();
    }
    // Every line the chart draws with the pen, in device units.
    static std::vector<RecordingTarget::Call> Drawn(CChart2D& chart, const DrawPen* pen) {
        // The whole chart, as wide as the window made it.
        RecordingTarget target(RecordingTarget::Screen(4000, 4000), false);
        CClipDC dc(&target, 0, 0, 4000, 4000);
        chart.Arrange(&dc);
        chart.Draw(&dc, nullptr);
        std::vector<RecordingTarget::Call> out;
        for (const auto& c : target.CallsOf("LineTo"))
            if (c.pen.colour == pen->colour && c.pen.style == pen->style) out.push_back(c);
        return out;
    }
};

TEST_F(FrameResultCharts, ALoadCaseGraphicsNodeShowsTheMomentAndShearOfTheCalculatedBeam) {
    CFrameDoc* doc = NewBeam();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    OutFrame* frame = doc->GetOutFrame();
    InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
    int live = 0;
    for (int c = 1; c <= loads->numOfLoadCases; ++c)
        if (loads->loadCaseInfo.Get(c).loadType == InLoadsDataSet::kLiveLoad) live = c;
    ASSERT_GT(live, 0);

    PanelTree* tree = OutputTree();
    ASSERT_NE(tree, nullptr);
    tree->Show(doc->GetOutputTreeDoc());
    CTreeDoc* model = doc->GetOutputTreeDoc();
    auto* outputTree = dynamic_cast<COutputTreeDoc*>(model);
    ASSERT_NE(outputTree, nullptr);
    int graphics = -1;
    for (int k = 0; k < model->GetCount(); ++k)
        if (model->GetLabelId(k) == 21725 && model->GetViewId(k) == 161 && outputTree->GetLoadCaseIndex(k) == live - 1)
            graphics = k;
    ASSERT_GE(graphics, 0);
    ASSERT_EQ(model->GetViewId(graphics), 161);
    // Before Calculate the node has no results to chart.
    tree->OnItemSelected(graphics);
    QApplication::processEvents();
    {
        auto* before =
            dynamic_cast<CGraphicReportView*>(static_cast<CViewWidget*>(GetMainFrame()->FindView(161, 229, -1)));
        ASSERT_NE(before, nullptr);
        std::function<bool(CGlyph*)> charted = [&charted](CGlyph* g) {
            if (!g) return false;
            if (dynamic_cast<CChart2D*>(g)) return true;
            for (int i = 0; i < g->GetChildCount(); ++i)
                if (charted(g->GetChild(i))) return true;
            return false;
        };
        EXPECT_FALSE(charted(before->GetRoot()));
    }
    // Calculate lays out the points and analyses the beam.
    window_->OnCommand(33062);
    QApplication::processEvents();
    ASSERT_TRUE(frame->IsCalculated()) << doc->GetOutputErrorList()->GetCount();

    tree->OnItemSelected(graphics);
    QApplication::processEvents();
    auto* view = dynamic_cast<CGraphicReportView*>(static_cast<CViewWidget*>(GetMainFrame()->FindView(161, 229, -1)));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->HasReport());
    CGlyph* container = view->GetRoot()->GetChild(0);
    ASSERT_EQ(container->GetChildCount(), 2);  // one design strip: moment, shear
    auto* moment = dynamic_cast<CSpansChart2D*>(container->GetChild(0));
    auto* shear = dynamic_cast<CSpansChart2D*>(container->GetChild(1));
    ASSERT_TRUE(moment && shear);
    EXPECT_EQ(moment->GetKind(), 5);
    EXPECT_EQ(shear->GetKind(), 6);
    EXPECT_EQ(moment->GetFooterText(), "Moment");
    EXPECT_EQ(shear->GetFooterText(), "Shear");
    EXPECT_FLOAT_EQ(moment->GetTotalLength(), 18000.0f);

    // The read-out: the hogging moment wl2/10 over the inner supports,
    // the shears 0.4 wl at the end supports and 0.6 wl beside the inner,
    // at the calculation points 1 mm inside the spans (the value there
    // by statics). `before` takes the point on the left of x, else the one
    // on its right.
    struct Readout {
        float x = 0, value = 0;
    };
    auto valueAt = [](CChart2D* chart, float x, bool before) {
        Readout r;
        bool found = false;
        for (const ChartReadoutPoint& p : chart->GetReadoutPoints()) {
            const float d = before ? x - p.x : p.x - x;
            if (d > 0.0f && d < 1.01f && !found) {
                r = Readout{p.x, p.GetValue(0)};
                found = true;
            }
        }
        EXPECT_TRUE(found) << x;
        return r;
    };
    const Readout mB = valueAt(moment, 6000, true), mC = valueAt(moment, 12000, false);
    EXPECT_NEAR(mB.value, frameanalysis::EndSpanMoment(10.0, 6000.0, mB.x), 0.05f);
    EXPECT_NEAR(mC.value, frameanalysis::EndSpanMoment(10.0, 6000.0, 18000.0f - mC.x), 0.05f);
    EXPECT_NEAR(mB.value, -36.0f, 0.05f);
    const Readout vA = valueAt(shear, 0, false), vB = valueAt(shear, 6000, true), vD = valueAt(shear, 18000, true);
    EXPECT_NEAR(std::fabs(vA.value), 24.0f - 10.0f * vA.x / 1000.0f, 0.05f);
    EXPECT_NEAR(std::fabs(vB.value), 36.0f - 10.0f * (6000.0f - vB.x) / 1000.0f, 0.05f);
    EXPECT_NEAR(std::fabs(vD.value), 24.0f - 10.0f * (18000.0f - vD.x) / 1000.0f, 0.05f);
    // The y range holds the curve with a fifth to spare.
    EXPECT_LT(moment->GetYMin(), -36.0f * 1.1f);

    // Drawn: the moment curve is one line per interval between points (30
    // on three spans of ten), the shear's has a closing line at each end.
    const auto momentLines = Drawn(*moment, CGDIProvider::GetBluePen());
    const auto shearLines = Drawn(*shear, CGDIProvider::GetBluePen());
    EXPECT_GE(momentLines.size(), 30u);
    EXPECT_GE(shearLines.size(), momentLines.size() + 1);
    // The support labels above the plot.
    RecordingTarget target(RecordingTarget::Screen(1000, 400), false);
    CClipDC dc(&target, 0, 0, 1000, 400);
    moment->Arrange(&dc);
    moment->Draw(&dc, nullptr);
    const std::vector<std::string> texts = target.Texts();
    for (int s = 0; s < 4; ++s)
        EXPECT_NE(std::find(texts.begin(), texts.end(), moment->GetSupportLabel(s + 1)), texts.end()) << s;
    view->resize(1000, 700);
    QApplication::processEvents();
    Shot("report_moment_shear");

    // The combination envelopes of the same run: the service envelope's
    // graphics hold two curves on each chart, with their legend.
    int service = -1;
    for (int k = 0; k < model->GetCount(); ++k)
        if (model->GetViewId(k) == 164) service = k;
    ASSERT_GE(service, 0);
    std::unique_ptr<CGlyph> envelope(CReportProvider::BuildReportGlyph(doc, model, service, &view->PrintView().State()));
    ASSERT_NE(envelope, nullptr);
    ASSERT_EQ(envelope->GetChildCount(), 2);
    for (int c = 0; c < 2; ++c) {
        auto* chart = dynamic_cast<CChart2D*>(envelope->GetChild(c));
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->GetCurveCount(), 2) << c;
        EXPECT_TRUE(chart->GetOption(kOptLegend)) << c;
        float lo = 0, hi = 0;
        for (const ChartReadoutPoint& p : chart->GetReadoutPoints()) {
            ASSERT_EQ(p.GetValueCount(), 2);
            lo = std::min({lo, p.GetValue(0), p.GetValue(1)});
            hi = std::max({hi, p.GetValue(0), p.GetValue(1)});
        }
        // The envelope reaches at least the hogging of the live load on
        // every span, and its range holds both curves.
        if (c == 0) EXPECT_LE(lo, -36.0f + 0.05f);
        EXPECT_LT(chart->GetYMin(), lo);
        EXPECT_GT(hi, 0.0f);
    }

}

TEST_F(FrameResultCharts, PrestressProfilesGraphicsShowsOneProfileChartPerTendon) {
    CFrameDoc* doc = NewFlatPlate(true);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    InPrestressDataSet* prestress = doc->GetDataSets()->GetPrestressDataSet();
    ASSERT_NE(prestress, nullptr);
    ASSERT_GT(prestress->tendonCount, 0);

    PanelTree* tree = OutputTree();
    ASSERT_NE(tree, nullptr);
    tree->Show(doc->GetOutputTreeDoc());
    CTreeDoc* model = doc->GetOutputTreeDoc();
    const int folder = model->FindItemByLabel(33380);
    ASSERT_GE(folder, 0);
    const int graphics = ChildWithLabel(model, folder, 21725);
    ASSERT_GE(graphics, 0);
    EXPECT_NE(model->GetColour(graphics), kTreeColourNoOutput);
    CGraphicReportView* view = tree->OpenReport(graphics);
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(view->HasReport());
    CGlyph* container = view->GetRoot()->GetChild(0);
    EXPECT_EQ(container->GetTag(), CReportProvider::kTendonProfileTag);
    ASSERT_EQ(container->GetChildCount(), prestress->GetRecordCount(16, 0, nullptr));
    auto* chart = dynamic_cast<CConcreteShapeChart2D*>(container->GetChild(0));
    ASSERT_NE(chart, nullptr);
    EXPECT_NE(chart->GetHeaderText().find("1"), std::string::npos) << chart->GetHeaderText();
    // The profile lies inside the slab: below its top (0), above its
    // soffit, from one anchorage to the other.
    int profile = 0;
    float lo = 0, hi = -1e9f, x0 = 1e9f, x1 = -1e9f;
    for (int i = 0; i < chart->GetSegmentCount(); ++i) {
        const ChartSegment& s = chart->GetSegment(i);
        if (s.curveId != 1) continue;
        ++profile;
        lo = std::min({lo, s.y1, s.y2});
        hi = std::max({hi, s.y1, s.y2});
        x0 = std::min(x0, s.x1);
        x1 = std::max(x1, s.x2);
    }
    EXPECT_GE(profile, 20);
    EXPECT_LT(hi, 0.0f);
    EXPECT_GT(lo, chart->GetYMin());
    // ... within the slab's outline, which runs past the end supports.
    float o0 = 1e9f, o1 = -1e9f;
    for (int i = 0; i < chart->GetSegmentCount(); ++i) {
        const ChartSegment& s = chart->GetSegment(i);
        if (s.curveId == 1) continue;
        o0 = std::min({o0, s.x1, s.x2});
        o1 = std::max({o1, s.x1, s.x2});
    }
    EXPECT_GE(x0, o0 - 1.0f);
    EXPECT_LE(x1, o1 + 1.0f);
    EXPECT_GT(x1 - x0, 0.5f * chart->GetTotalLength());
    // A report draws the current tendon in black along its whole length
    // (blue marks the selected span in the docked view only): every one of
    // its segments is a black line, and they are not blue.
    const DrawPen black{DrawPen::kSolid, 0, MakeRgb(0, 0, 0)};
    const auto drawn = Drawn(*chart, &black);
    EXPECT_GE(drawn.size(), static_cast<size_t>(profile));
    EXPECT_LT(Drawn(*chart, CGDIProvider::GetBluePen()).size(), static_cast<size_t>(profile));
    // Rebuilt for another device, the charts come back whole.
    RecordingTarget printer(RecordingTarget::A4At600(), true);
    CClipDC dc(&printer, 0, 0, 4000, 6000);
    CReportProvider::RebuildTendonProfileCharts(doc, &view->PrintView().State(), &dc, view->GetRoot());
    EXPECT_EQ(container->GetChildCount(), prestress->GetRecordCount(16, 0, nullptr));
    view->resize(1000, 700);
    QApplication::processEvents();
    Shot("report_prestress_profiles");

    // The DXF export asks its options sheet first (a prestress chart's);
    // cancelled there, nothing is written; accepted, the file dialog
    // proposes the "Prestress Profiles" file and the chart is written.
    bool asked = false, askedPrestress = false;
    SetDxfOptionsPrompt([&](bool prestressChart) {
        asked = true;
        askedPrestress = prestressChart;
        return false;
    });
    EXPECT_TRUE(view->OnCommand(33575));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(askedPrestress);
    EXPECT_NE(view->ProposedDxfFile().find(" Prestress Profiles.dxf"), std::string::npos) << view->ProposedDxfFile();
    SetDxfOptionsPrompt([](bool) { return true; });
    const std::string dxf = folder_ + "profiles.dxf";
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(dxf));
    // "Open exported file after its creation" (on as shipped) opens the
    // written file; off, nothing is opened.
    std::vector<std::string> opened;
    CGraphicReportView::SetExportedFileOpener([&opened](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    EXPECT_TRUE(view->OnCommand(33575));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], dxf);
    const bool openAfter = CConfigSetting::GetDxfOpenAfterExport() != 0;
    CConfigSetting::SetDxfOpenAfterExport(0);
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(folder_ + "profiles2.dxf"));
    EXPECT_TRUE(view->OnCommand(33575));
    EXPECT_EQ(opened.size(), 1u);
    CConfigSetting::SetDxfOpenAfterExport(1);
    // No program opens DXF files: the user is told which file was written.
    CGraphicReportView::SetExportedFileOpener([](const std::string&) { return false; });
    const std::string third = folder_ + "profiles3.dxf";
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(third));
    plat::DefaultHeadlessUi().Reset();
    EXPECT_TRUE(view->OnCommand(33575));
    EXPECT_TRUE(plat::FileExists(third));
    ASSERT_EQ(plat::DefaultHeadlessUi().messages.size(), 1u);
    EXPECT_NE(plat::DefaultHeadlessUi().LastMessage().find(third), std::string::npos)
        << plat::DefaultHeadlessUi().LastMessage();
    CConfigSetting::SetDxfOpenAfterExport(openAfter ? 1 : 0);
    CGraphicReportView::SetExportedFileOpener(nullptr);
    SetDxfOptionsPrompt(nullptr);
    EXPECT_TRUE(plat::FileExists(dxf)) << plat::DefaultHeadlessUi().LastMessage();
}

// "Save Output XML" on: File > Save As writes the results file beside the
// frame; a second process parses it and finds the warnings page. A results
// file that cannot be written leaves no part of it behind.
TEST_F(FrameResultCharts, SavingWithSaveOutputXmlWritesTheResultsFileBesideTheFrame) {
    CFrameDoc* doc = NewBeam();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    CConfigSetting::SetSaveOutputXml(1);  // the preferences, as Options sets them
    CConfigSetting::SetSaveOutputData(1);
    window_->OnCommand(33062);  // Calculate
    QApplication::processEvents();
    ASSERT_TRUE(doc->IsResultsValid());
    const std::string path = folder_ + "beam.kpf";
    const std::string xml = folder_ + "beam_kpf_output.xml";
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
    window_->OnCommand(57604);  // File > Save As
    ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_TRUE(plat::FileExists(xml));

    const std::string python = "/usr/bin/python3";
    ASSERT_TRUE(secondprocess::HaveProgram(python));
    const std::string script =
        "import sys,xml.dom.minidom as m\n"
        "raw=open(sys.argv[1],'rb').read()\n"
        "raw.decode('utf-8')\n"
        "d=m.parseString(raw)\n"
        "r=d.documentElement\n"
        "print('root',r.tagName,r.getAttribute('version'))\n"
        "print('encoding',raw.split(b'?>')[0].decode())\n"
        "for h in d.getElementsByTagName('headerText'): print('header',h.firstChild.data)\n"
        "for t in d.getElementsByTagName('text'): print('text',t.firstChild.data if t.firstChild else '')\n";
    const std::string scriptPath = folder_ + "readxml.py";
    {
        FILE* f = std::fopen(scriptPath.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(script.c_str(), f);
        std::fclose(f);
    }
    const secondprocess::Output read =
        secondprocess::Run(python + " " + secondprocess::Quote(scriptPath) + " " + secondprocess::Quote(xml));
    ASSERT_EQ(read.status, 0) << read.text;
    EXPECT_NE(read.text.find("root dx:druxOutput 1.0"), std::string::npos) << read.text;
    EXPECT_NE(read.text.find("UTF-8"), std::string::npos) << read.text;
    // The warnings page: its sections of the input and of the results.
    EXPECT_NE(read.text.find("header Errors and Warnings\nheader Input\nheader Output"), std::string::npos)
        << read.text;
    // The file is left read-only, and the next save rewrites it.
    EXPECT_NE(CMyUtil::IsPathReadOnly(xml, std::string()), 0);
    window_->OnCommand(57603);  // File > Save
    EXPECT_TRUE(plat::FileExists(xml));

    // When the results file cannot be written (its name taken by a
    // folder) the frame is still saved and nothing else is left behind.
    const std::string other = folder_ + "other/";
    ASSERT_TRUE(plat::CreateFolders(other + "beam_kpf_output.xml"));
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(other + "beam.kpf"));
    window_->OnCommand(57604);
    EXPECT_TRUE(plat::FileExists(other + "beam.kpf"));
    QDir dir(QString::fromStdString(other));
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"beam.kpf"})
        << dir.entryList(QDir::Files | QDir::Hidden).join(",").toStdString();
    CConfigSetting::SetSaveOutputXml(0);
}

// The print switch as a user gives it: a calculated frame saved with its
// results, then a start of the program with "/p" and the file prints the
// composed report on the default printer (a PDF file here) and ends, with
// the printing lines in the message window.
TEST_F(FrameResultCharts, APrintSwitchPrintsTheSavedFramesReportAndEnds) {
    CFrameDoc* doc = NewBeam();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    CConfigSetting::SetSaveOutputData(1);
    window_->OnCommand(33062);  // Calculate
    QApplication::processEvents();
    ASSERT_TRUE(doc->IsResultsValid());
    // The report: "Warnings" and the load case's graphics ticked in the
    // output tree, as the user clicks their check boxes.
    PanelTree* tree = OutputTree();
    ASSERT_NE(tree, nullptr);
    CTreeDoc* model = doc->GetOutputTreeDoc();
    tree->Show(model);
    for (int k = 0; k < model->GetCount(); ++k) {
        const bool wanted = model->GetLabelId(k) == 21726 || model->GetViewId(k) == 161;
        if (wanted && model->GetNodeState(k) != kStateOn) tree->ToggleCheckItem(k);
    }
    ASSERT_EQ(dynamic_cast<COutputTreeDoc*>(model)->GetTickedNodes().size(), 1u + doc->GetDataSets()->GetLoadsDataSet()->numOfLoadCases);
    const std::string path = folder_ + "beam.kpf";
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
    window_->OnCommand(57604);  // File > Save As
    ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_TRUE(window_->close());

    const std::string pdf = folder_ + "printed.pdf";
    const secondrun::Result second =
        secondrun::Run("FrameResultCharts.DISABLED_SecondRunPrintsFromTheCommandLine",
                       {{kSettingsVar, plat::Settings::Instance().Path()}, {kFileVar, path}, {kPdfVar, pdf}});
    ASSERT_TRUE(second.Passed()) << second.output;
    ASSERT_TRUE(plat::FileExists(pdf));
    ASSERT_TRUE(secondprocess::HaveProgram("/usr/bin/pdftotext"));
    const auto out = secondprocess::Run("/usr/bin/pdftotext " + secondprocess::Quote(pdf) + " -");
    EXPECT_NE(out.text.find("Errors and Warnings"), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("Moment"), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("Shear"), std::string::npos) << out.text;
}

TEST_F(FrameResultCharts, DISABLED_SecondRunPrintsFromTheCommandLine) {
    const char* file = std::getenv(kFileVar);
    const char* pdf = std::getenv(kPdfVar);
    ASSERT_TRUE(file && pdf);
    QtPrintPort::SetDirectOutputFile(QString::fromStdString(pdf));
    EXPECT_FALSE(TheApp().InitInstance({"/p", file}));  // the program ends after printing
    QtPrintPort::SetDirectOutputFile(QString());
    for (const auto& m : plat::DefaultHeadlessUi().messages) ADD_FAILURE() << m.text;
    std::vector<std::string> lines = window_->GetMessageLines();
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string all;
    for (const std::string& l : lines) all += l + "|";
    ASSERT_GE(lines.size(), 2u) << all;
    EXPECT_EQ(lines.front(), std::string(">> Starting printing ") + file + ".");
    EXPECT_EQ(lines.back(), std::string(">> End printing ") + file + ".");
}

// "Run Y Range/Local Y Range" on the results' tool bar: the moment and
// shear charts of a load case take the run's largest and smallest values,
// widened by a fifth; a second click gives them their own range back.
TEST_F(FrameResultCharts, TheRunYRangeButtonGivesTheChartsTheRunsRange) {
    CFrameDoc* doc = NewBeam();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    window_->OnCommand(33062);  // Calculate
    QApplication::processEvents();
    OutFrame* frame = doc->GetOutFrame();
    ASSERT_TRUE(frame && frame->IsCalculated());
    PanelTree* tree = OutputTree();
    ASSERT_NE(tree, nullptr);
    tree->Show(doc->GetOutputTreeDoc());
    CTreeDoc* model = doc->GetOutputTreeDoc();
    // The graphics of the first load case (the self weight).
    int graphics = -1;
    for (int k = 0; k < model->GetCount() && graphics < 0; ++k)
        if (model->GetLabelId(k) == 21725 && model->GetViewId(k) == 161) graphics = k;
    ASSERT_GE(graphics, 0);
    CGraphicReportView* view = tree->OpenReport(graphics);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->HasReport());
    auto moment = [&] { return dynamic_cast<CSpansChart2D*>(view->GetRoot()->GetChild(0)->GetChild(0)); };
    ASSERT_NE(moment(), nullptr);
    const float localMin = moment()->GetYMin(), localMax = moment()->GetYMax();
    QAction* button = nullptr;
    for (QAction* a : view->ChartToolBar()->actions())
        if (a->objectName() == "33668") button = a;
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isChecked());
    button->trigger();
    EXPECT_TRUE(button->isChecked());
    const float* run = frame->RunExtremes();
    float lo = run[1], hi = run[0];
    ExpandRangeByFraction(&lo, &hi, 0.2f);
    ASSERT_NE(moment(), nullptr);
    EXPECT_FLOAT_EQ(moment()->GetYMin(), lo);
    EXPECT_FLOAT_EQ(moment()->GetYMax(), hi);
    button->trigger();
    EXPECT_FALSE(button->isChecked());
    EXPECT_FLOAT_EQ(moment()->GetYMin(), localMin);
    EXPECT_FLOAT_EQ(moment()->GetYMax(), localMax);
    // Views of other reports do not offer it.
    CGraphicReportView* loadsView = tree->OpenReport(model->FindItemByLabel(21890));
    ASSERT_NE(loadsView, nullptr);
    DocCommandState state;
    ASSERT_TRUE(loadsView->OnUpdateCommand(33668, state));
    EXPECT_FALSE(state.enabled);
    doc->SetModifiedFlag(false);
}

}  // namespace frame_result_charts_test

namespace frame_result_charts_test {

// A post-tensioned flat plate made by New Frame and calculated: the
// "Tendon Actions" graphics mark each curved piece's load at its span's
// middle; the labels drawn there stand apart, one where values would
// print over each other.
TEST_F(FrameResultCharts, TendonActionMarkersPrintNoLabelOverAnother) {
    CFrameDoc* doc = NewFlatPlate(true);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    window_->OnCommand(33062);  // Calculate
    QApplication::processEvents();
    ASSERT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
    PanelTree* tree = OutputTree();
    ASSERT_NE(tree, nullptr);
    tree->Show(doc->GetOutputTreeDoc());
    CTreeDoc* model = doc->GetOutputTreeDoc();
    const int folder = model->FindItemByLabel(33243);  // "Tendon Actions"
    ASSERT_GE(folder, 0);
    CGraphicReportView* view = tree->OpenReport(ChildWithLabel(model, folder, COutputTreeDoc::kLabelGraphics));
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(view->HasReport());
    view->resize(1000, 700);
    QApplication::processEvents();
    Shot("report_tendon_actions");
    CGlyph* container = view->GetRoot()->GetChild(0);
    int markers = 0, labelled = 0;
    for (int i = 0; i < container->GetChildCount(); ++i) {
        auto* chart = dynamic_cast<CChart2D*>(container->GetChild(i));
        if (!chart || chart->GetDots().empty()) continue;
        markers += static_cast<int>(chart->GetDots().size());
        RecordingTarget screen(RecordingTarget::Screen(1000, 20000));
        CClipDC dc(&screen, 0, 0, 1000, 20000);
        chart->Draw(&dc, nullptr);
        std::set<std::string> labels;
        for (const auto& dot : chart->GetDots()) labels.insert(dot->LabelText(chart->GetYUnit()));
        std::vector<std::vector<int>> drawn;
        for (const auto& c : screen.CallsOf("DrawText"))
            if (labels.count(c.text) && !(c.format & DT_CALCRECT)) drawn.push_back(c.args);
        labelled += static_cast<int>(drawn.size());
        for (size_t a = 0; a < drawn.size(); ++a)
            for (size_t b = a + 1; b < drawn.size(); ++b) {
                const auto& p = drawn[a];
                const auto& q = drawn[b];
                const bool overlap = p[0] < q[2] && q[0] < p[2] && p[1] < q[3] && q[1] < p[3];
                EXPECT_FALSE(overlap) << chart->GetHeaderText();
            }
    }
    EXPECT_GT(markers, 0);
    EXPECT_GT(labelled, 0);
    doc->SetModifiedFlag(false);
}

}  // namespace frame_result_charts_test
