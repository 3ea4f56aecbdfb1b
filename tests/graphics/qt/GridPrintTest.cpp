// Printing a grid the way a user does: a saved three-span frame is opened,
// the Spans page is clicked in the input tree, and File > Save as PDF
// writes the grid as a report table with the report header and footer;
// second processes (poppler's pdfinfo, pdftotext and pdftoppm) read the
// file. The direct print writes the same pages without a dialog, and a
// long table prints as many pages as its preview shows.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/Glyph.h"
#include "graphics/PrintViewState.h"
#include "graphics/qt/QtPrinting.h"
#include "grid/GridBaseView.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "reports/TableGlyph.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/reports/SecondProcess.h"
#include "ui/qt/InputTree.h"

namespace {

const char* const kFixture = "/tests/data/three_span_frame.kpf";
const char* const kProjectName = "Printing Test Project";

// Chooses the path in the next file dialog and confirms it, as a user
// typing the name does.
void ChooseInNextFileDialog(const QString& path) {
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    auto seen = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, path, tries, seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            // The dialog may be slow to come up on a loaded machine.
            if (++*tries < 6000) return;
        } else {
            // The dialog reads its folder while it opens: the name is given
            // again until the dialog holds it (or has had long enough).
            dialog->selectFile(path);
            if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) edit->setText(QFileInfo(path).fileName());
            if (dialog->selectedFiles().value(0) != path && ++*seen < 300) return;
        }
        timer->stop();
        timer->deleteLater();
        if (dialog) static_cast<QDialog*>(dialog)->accept();
    });
    timer->start(10);
}

std::string RunReader(const std::string& command) {
    const secondprocess::Output out = secondprocess::Run(command);
    EXPECT_EQ(out.status, 0) << command << "\n" << out.text;
    return out.text;
}

int PdfPages(const std::string& pdf) {
    const std::string info = RunReader("/usr/bin/pdfinfo " + secondprocess::Quote(pdf));
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

std::string PdfText(const std::string& pdf, int page = 0) {
    std::string pages = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return RunReader("/usr/bin/pdftotext -layout" + pages + " " + secondprocess::Quote(pdf) + " -");
}

int Occurrences(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

// The mean difference of two pictures scaled to the same small size, 0 to
// 255 per channel.
double MeanDifference(const QImage& a, const QImage& b) {
    const QSize size(120, 170);
    const QImage x = a.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    const QImage y = b.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int j = 0; j < size.height(); ++j)
        for (int i = 0; i < size.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * size.width() * size.height());
}

class GridPrint : public WindowSession {
protected:
    void TearDown() override {
        QtPrintPort::SetDirectOutputFile(QString());
        QtPrintPort::SetPreviewShownHook(nullptr);
        WindowSession::TearDown();
    }
    // Opens a copy of the saved frame (as from the command line) and clicks
    // its Spans page in the input tree; the spans grid view.
    CGridBaseView* OpenSpans() {
        const std::string copy = folder_ + "three_span_frame.kpf";
        EXPECT_TRUE(plat::CopyFile(testenv::SourceDir() + kFixture, copy));
        EXPECT_TRUE(TheApp().InitInstance({copy}));
        QApplication::processEvents();
        auto* tree = qobject_cast<InputTree*>(window_->PanelTreeAt(0, 0));
        if (!tree) return nullptr;
        const QList<QTreeWidgetItem*> found = tree->findItems("Spans", Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty()) return nullptr;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualItemRect(found.front()).center());
        QApplication::processEvents();
        return dynamic_cast<CGridBaseView*>(GetMainFrame()->GetActiveViewWindow());
    }
    std::vector<std::string> SpanLengths() const {
        std::vector<std::string> out;
        const InSpansDataSet* spans = Frame()->GetDataSets()->GetSpansDataSet();
        for (int s = 1; s <= 3; ++s) out.push_back(std::to_string(static_cast<int>(std::lround(spans->GetSpanLength(s)))));
        return out;
    }
};

}  // namespace

TEST_F(GridPrint, TheSpansGridSavedAsPdfReadsBackInSecondProcesses) {
    CGridBaseView* grid = OpenSpans();
    ASSERT_NE(grid, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_NE(Frame(), nullptr);
    Shot("grid_print_spans");
    const std::string pdf = folder_ + "spans.pdf";
    ChooseInNextFileDialog(QString::fromStdString(pdf));
    window_->OnCommand(33695);  // File > Save as PDF...
    ASSERT_TRUE(plat::FileExists(pdf)) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_FALSE(grid->IsPrintingGrid());

    EXPECT_EQ(PdfPages(pdf), 1);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Span"), std::string::npos) << text;
    for (const std::string& length : SpanLengths())
        EXPECT_GE(Occurrences(text, length), 1) << length << "\n" << text;
    EXPECT_EQ(Occurrences(text, "8000"), 3) << text;
    EXPECT_NE(text.find(kProjectName), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1/1"), std::string::npos) << text;

    // Page 1 as a picture, kept for a look and compared with the reviewed
    // one.
    const std::string shots = std::string(DRUX_BINARY_DIR) + "/screenshots/";
    plat::CreateFolders(shots);
    RunReader("/usr/bin/pdftoppm -png -r 60 -f 1 -l 1 -singlefile " + secondprocess::Quote(pdf) + " " +
        secondprocess::Quote(shots + "grid_print_page1"));
    const QImage page(QString::fromStdString(shots + "grid_print_page1.png"));
    ASSERT_FALSE(page.isNull());
    const QImage reference(QString::fromStdString(testenv::SourceDir() + "/tests/data/grid_print_page1.png"));
    ASSERT_FALSE(reference.isNull());
    EXPECT_LT(MeanDifference(page, reference), 2.0);
}

TEST_F(GridPrint, ThePrintDirectWritesThePagesWithoutADialog) {
    CGridBaseView* grid = OpenSpans();
    ASSERT_NE(grid, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    const std::string pdf = folder_ + "direct.pdf";
    QtPrintPort::SetDirectOutputFile(QString::fromStdString(pdf));
    // No dialog may open: one that did would be left unanswered.
    bool dialogSeen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&dialogSeen] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogSeen = true;
            modal->close();
        }
    });
    watch.start(20);
    window_->OnCommand(57608);  // File > Print Direct
    watch.stop();
    EXPECT_FALSE(dialogSeen);
    ASSERT_TRUE(plat::FileExists(pdf)) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_FALSE(grid->IsPrintingGrid());
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Page 1/1"), std::string::npos) << text;
    EXPECT_EQ(Occurrences(text, "8000"), 3) << text;
}

TEST_F(GridPrint, ALongTablePrintsTheCountItsPreviewShows) {
    HeadlessViewWindow window;
    PrintViewState view(&window);
    CGlyph root(&view);
    view.SetRoot(&root);
    auto* table = new CTableGlyph(&view);
    table->SetColumnCount(3);
    table->SetRowCount(201);
    table->SetRowTexts(0, {"Row", "Length", "Load"});
    for (int r = 1; r <= 200; ++r) table->SetRowTexts(r, {std::to_string(r), "L" + std::to_string(r), "x"});
    root.AddChild(table);
    QtPrintPort port(window_.get());
    const std::string pdf = folder_ + "long.pdf";
    QtPrintPort::SetNextPdfPath(QString::fromStdString(pdf));
    ASSERT_TRUE(port.PrintView(view, PrintMode::kPdf, "long table"));
    const int pages = PdfPages(pdf);
    ASSERT_GT(pages, 1);
    EXPECT_EQ(QtPrintPort::LastPageCount(), pages);
    for (int k = 1; k <= pages; ++k) {
        const std::string text = PdfText(pdf, k);
        EXPECT_EQ(Occurrences(text, "Length"), 1) << "page " << k << "\n" << text;
        EXPECT_NE(text.find("Page " + std::to_string(k) + "/" + std::to_string(pages)), std::string::npos)
            << "page " << k << "\n" << text;
    }
    int previewPages = -1;
    QtPrintPort::SetPreviewShownHook([&previewPages](QPrintPreviewDialog& dialog) {
        if (auto* w = dialog.findChild<QPrintPreviewWidget*>()) {
            w->updatePreview();
            previewPages = w->pageCount();
        }
        dialog.reject();
    });
    ASSERT_TRUE(port.PrintView(view, PrintMode::kPreview, "long table"));
    EXPECT_EQ(previewPages, pages);
    EXPECT_FALSE(view.IsPrinting());
}

// Writes the saved frame the tests above open: File > New > Frame with
// three spans, the project's name in the general data, saved.
TEST_F(GridPrint, DISABLED_WriteTheThreeSpanFrame) {
    ASSERT_TRUE(TheApp().InitInstance({}));
    CDialogWidget::SetShownHook([](CDialogWidget& w) {
        TypeFlatPlate(w, false);  // 8000 spans
        Type(w, CNewFrameDialog::kSpans, "3");
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    window_->OnCommand(12771);
    CDialogWidget::SetShownHook(nullptr);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    doc->GetDataSets()->GetGeneralDataSet()->projectName = kProjectName;
    ASSERT_TRUE(doc->DoSave(testenv::SourceDir() + kFixture)) << plat::DefaultHeadlessUi().LastMessage();
}
