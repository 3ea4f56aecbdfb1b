// Projects along the user's path: Project > New in a folder named Slabs,
// a folder added in the explorer and a frame made inside it with New Drux
// File (its popup menu lists Frame, Cross Section and Column); the project
// is saved as Slabs.kprj with its own defaults copies and the frame file. The next run's "Reload Last Project" opens it, the
// Project menu lists the folder and the frame (id 1300), and choosing the
// frame opens it.
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <memory>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/Projects.h"
#include "defaults/documents/DefaultProvider.h"
#include "defaults/documents/FolderBrowser.h"
#include "defaults/qt/DefaultsDialogsQt.h"
#include "platform/Files.h"
#include "platform/StringTable.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/reports/SecondProcess.h"
#include "graphics/qt/QtPrinting.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/DialogWidget.h"

namespace projectspath_test {

class ProjectsPath : public WindowSession {
protected:
    void TearDown() override {
        defdoc::DefaultHeadlessFolderBrowser().answers.clear();
        WindowSession::TearDown();
    }
    // The program ends and starts again in the same home.
    void Restart() {
        CMainFrame* mf = GetMainFrame();
        for (int kind : {229, 232, 259}) {
            mf->SetDesignCodeActive(kind == 259);
            mf->SetMaterialsActive(kind == 232);
            if (CDruxDoc* d = mf->GetCurrentDoc(kind)) {
                d->SetModifiedFlag(false);
                mf->CloseCurrentDoc();
            }
        }
        TheApp().ExitInstance();
        window_->close();
        window_.reset();
        mf->Reset();
        const std::string last = CDefaultProvider::GetLastProjectPath();
        CDefaultProvider::ResetValues();
        ASSERT_EQ(CDefaultProvider::GetLastProjectPath(), "");
        TheNewFrameSettings() = NewFrameSettings();
        plat::DefaultHeadlessUi().Reset();
        window_ = std::make_unique<MainWindow>();
        window_->resize(1280, 900);
        window_->Install();
        ASSERT_TRUE(Start());
        EXPECT_EQ(CDefaultProvider::GetLastProjectPath(), last);
    }
    QAction* MenuItem(int command) {
        QMenu* project = window_->menuBar()->findChild<QMenu*>("Popup76374");
        if (!project) return nullptr;
        for (QAction* a : project->actions())
            if (a->objectName() == QString("Menu%1").arg(command)) return a;
        return nullptr;
    }
};

TEST_F(ProjectsPath, ANewProjectWithAFrameIsReloadedByTheNextRun) {
    ASSERT_TRUE(Start());
    // No project yet: "Reload last project" is greyed and says why.
    window_->UpdateCommandStates();
    ASSERT_NE(MenuItem(2160), nullptr);
    EXPECT_FALSE(MenuItem(2160)->isEnabled());
    EXPECT_EQ(MenuItem(2160)->toolTip().toStdString(), LoadStr(76397));
    const std::string slabs = folder_ + "Slabs/";
    ASSERT_TRUE(plat::CreateFolders(slabs));
    defdoc::DefaultHeadlessFolderBrowser().answers = {slabs};
    int explorers = 0, inputs = 0;
    bool shot = false;
    QStringList menuItems;
    CDialogWidget::SetShownHook([&](CDialogWidget& w) {
        w.activateWindow();
        if (dynamic_cast<CDruxProjExpDlg*>(&w.Dialog())) {
            ++explorers;
            auto* tree = w.findChild<QTreeWidget*>(QString::number(CDruxProjExpDlg::kTree));
            ASSERT_NE(tree, nullptr);
            EXPECT_EQ(tree->topLevelItemCount(), 1);
            EXPECT_EQ(tree->topLevelItem(0)->text(0), "Slabs");
            // A folder, then a frame inside it.
            QTest::mouseClick(w.findChild<QPushButton*>(QString::number(CDruxProjExpDlg::kAddFolder)), Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
            EXPECT_EQ(tree->currentItem()->text(0), "Plans");
            QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
            w.grab().save(DRUX_BINARY_DIR "/screenshots/project_explorer.png");
            shot = true;
            EXPECT_LE(w.width(), 1280);
            EXPECT_LE(w.height(), 800);
            // New Drux File offers the three kinds in a popup menu; Frame
            // is chosen.
            QtDialogPort::SetMenuHook([&](QMenu& menu) -> QAction* {
                for (QAction* a : menu.actions()) menuItems << a->objectName() + "=" + a->text();
                menu.popup(w.mapToGlobal(QPoint(20, 20)));
                QApplication::processEvents();
                menu.grab().save(DRUX_BINARY_DIR "/screenshots/project_new_file_menu.png");
                menu.hide();
                return menu.findChild<QAction*>("Menu12771");
            });
            QTest::mouseClick(w.findChild<QPushButton*>(QString::number(CDruxProjExpDlg::kNewFile)), Qt::LeftButton);
            QtDialogPort::SetMenuHook(nullptr);
            return;
        }
        if (dynamic_cast<CDlgTextInput*>(&w.Dialog())) {
            ++inputs;
            Type(w, CDlgTextInput::kEdit, inputs == 1 ? "Plans" : "plate");
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            return;
        }
        // The New Frame dialog.
        TypeFlatPlate(w, false);
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
        if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    QAction* item = MenuItem(649);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled()) << item->toolTip().toStdString();
    defdoc::DefaultHeadlessFolderBrowser().kindsAsked.clear();
    item->trigger();  // Project > New
    CDialogWidget::SetShownHook(nullptr);
    // The folder was asked for under the title that says what it is for.
    ASSERT_FALSE(defdoc::DefaultHeadlessFolderBrowser().kindsAsked.empty());
    const int kind = defdoc::DefaultHeadlessFolderBrowser().kindsAsked.front();
    EXPECT_EQ(FolderBrowserDialogQt(kind, QString::fromStdString(folder_)).windowTitle().toStdString(),
              "Please specify the project folder or create a new folder for the project.");
    EXPECT_EQ(explorers, 1);
    EXPECT_EQ(inputs, 2);
    EXPECT_TRUE(shot);
    EXPECT_EQ(menuItems, (QStringList{"Menu12771=Frame", "Menu12772=Cross Section", "Menu12773=Column"}));
    EXPECT_TRUE(plat::FileExists(slabs + "Slabs.kprj")) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_TRUE(plat::FileExists(slabs + "Plans/plate.kpf")) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_TRUE(plat::FileExists(slabs + "Defaults/Default.kdc"));
    EXPECT_TRUE(plat::FileExists(slabs + "Defaults/Default.kmc"));
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Frame()->GetPathName(), slabs + "Plans/plate.kpf");
    EXPECT_TRUE(GetMainFrame()->GetProjectManager().IsProjectOpen());
    EXPECT_NE(window_->windowTitle().indexOf("Project:Slabs"), -1) << window_->windowTitle().toStdString();
    // The frame's window names the project and the file's folder in the
    // project's folder after the document's and the page's titles.
    auto frameTitles = [this] {
        std::vector<std::string> titles;
        for (CBaseChildFrame* f : window_->ChildFrames())
            if (f->GetDocument() == Frame()) titles.push_back(f->windowTitle().toStdString());
        return titles;
    };
    auto expectProjectPart = [&](bool named) {
        const std::vector<std::string> titles = frameTitles();
        ASSERT_FALSE(titles.empty());
        for (const std::string& t : titles) {
            EXPECT_EQ(t.rfind("plate:", 0), 0u) << t;
            const std::string part = "    Project:Slabs/Plans/";
            const bool ends = t.size() > part.size() && t.compare(t.size() - part.size(), part.size(), part) == 0;
            EXPECT_EQ(ends, named) << t;
            if (!named) EXPECT_EQ(t.find("Project"), std::string::npos) << t;
        }
    };
    expectProjectPart(true);
    // Project > Close: the frame stays open, its window without the
    // project part.
    window_->UpdateCommandStates();
    ASSERT_TRUE(MenuItem(648)->isEnabled());
    MenuItem(648)->trigger();
    ASSERT_FALSE(GetMainFrame()->GetProjectManager().IsProjectOpen());
    ASSERT_NE(Frame(), nullptr);
    expectProjectPart(false);

    Restart();
    window_->UpdateCommandStates();
    QAction* reload = MenuItem(2160);
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->text().toStdString(), "Re&load " + slabs + "Slabs.kprj");
    ASSERT_TRUE(reload->isEnabled());
    reload->trigger();
    ASSERT_TRUE(GetMainFrame()->GetProjectManager().IsProjectOpen());
    QMenu* popup = window_->ProjectPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title(), "Slabs");
    ASSERT_EQ(popup->actions().size(), 1);
    QMenu* plans = popup->actions()[0]->menu();
    ASSERT_NE(plans, nullptr);
    EXPECT_EQ(plans->title(), "Plans/");
    ASSERT_EQ(plans->actions().size(), 1);
    QAction* file = plans->actions()[0];
    EXPECT_EQ(file->text(), "plate.kpf");
    EXPECT_EQ(file->data().toInt(), 1300);
    window_->UpdateCommandStates();
    EXPECT_FALSE(MenuItem(2160)->isEnabled());
    EXPECT_EQ(MenuItem(2160)->text().toStdString(), "Re&load last project");
    // Greyed because the project remembered is the one open.
    EXPECT_EQ(MenuItem(2160)->toolTip().toStdString(), "The last project, " + slabs + "Slabs.kprj, is the one open.");
    file->trigger();
    ASSERT_NE(Frame(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(Frame()->GetPathName(), slabs + "Plans/plate.kpf");
    // A file of the project keeps the project open.
    EXPECT_TRUE(GetMainFrame()->GetProjectManager().IsProjectOpen());
    expectProjectPart(true);
    // Project > Open Defaults > Design Code opens the project's own copy,
    // and the project stays open.
    window_->UpdateCommandStates();
    QAction* code = nullptr;
    for (QMenu* m : window_->menuBar()->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->objectName() == "Menu1901") code = a;
    ASSERT_NE(code, nullptr);
    ASSERT_TRUE(code->isEnabled()) << code->toolTip().toStdString();
    code->trigger();
    QApplication::processEvents();
    CDruxDoc* codeDoc = GetMainFrame()->GetCurrentDoc(259);
    ASSERT_NE(codeDoc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(codeDoc->GetPathName(), slabs + "Defaults/Default.kdc");
    EXPECT_TRUE(GetMainFrame()->GetProjectManager().IsProjectOpen());
    // The project's design code is no file of the project: its window has
    // no project part.
    int codeWindows = 0;
    for (CBaseChildFrame* f : window_->ChildFrames())
        if (f->GetDocument() == codeDoc) {
            ++codeWindows;
            EXPECT_EQ(f->windowTitle().indexOf("Project"), -1) << f->windowTitle().toStdString();
        }
    EXPECT_GT(codeWindows, 0);
    // Project > Close takes the popup away.
    window_->UpdateCommandStates();
    ASSERT_TRUE(MenuItem(648)->isEnabled());
    MenuItem(648)->trigger();
    EXPECT_FALSE(GetMainFrame()->GetProjectManager().IsProjectOpen());
    EXPECT_EQ(window_->ProjectPopup(), nullptr);
    EXPECT_EQ(window_->windowTitle().indexOf("Project:"), -1);
}

// Project > Organize: dragging the frame onto a folder that holds a file
// of its name says why it cannot move and leaves tree and disk as they
// were; onto another folder it moves, and the project file says so.
TEST_F(ProjectsPath, ADragOntoAFolderHoldingTheNameIsRefused) {
    ASSERT_TRUE(Start());
    const std::string root = folder_ + "Tower/";
    for (const char* f : {"Slabs", "Beams", "Defaults"}) ASSERT_TRUE(plat::CreateFolders(root + f));
    for (const char* f : {"plate.kpf", "Slabs/plate.kpf"}) plat::WriteFileAtomic(root + f, f, std::strlen(f));
    const std::string project = root + "Tower.kprj";
    const std::string text = "<DruxProject Name=\"Tower\"><Folder Name=\"Beams\"/><Folder Name=\"Slabs\"><Node>plate.kpf</Node></Folder>"
                             "<Node>plate.kpf</Node></DruxProject>";
    plat::WriteFileAtomic(project, text.data(), text.size());
    ASSERT_TRUE(GetMainFrame()->GetProjectManager().OpenProject(project));
    auto drop = [](QTreeWidget* tree, QTreeWidgetItem* item, QTreeWidgetItem* onto) {
        tree->setCurrentItem(item);
        QApplication::processEvents();
        // The drag as the mouse gives it: enter, move, drop.
        std::unique_ptr<QMimeData> data(tree->model()->mimeData({tree->currentIndex()}));
        const QPoint at = tree->visualItemRect(onto).center();
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
        QDropEvent e(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &e);
        QApplication::processEvents();
    };
    auto find = [](QTreeWidget* tree, const QString& text, int depth) -> QTreeWidgetItem* {
        QTreeWidgetItem* top = tree->topLevelItem(0);
        if (depth == 0) return top;
        for (int i = 0; i < top->childCount(); ++i)
            if (top->child(i)->text(0) == text) return top->child(i);
        return nullptr;
    };
    bool shown = false;
    CDialogWidget::SetShownHook([&](CDialogWidget& w) {
        shown = true;
        auto* tree = w.findChild<QTreeWidget*>(QString::number(CDruxProjExpDlg::kTree));
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->topLevelItem(0)->childCount(), 3);
        QTreeWidgetItem* plate = find(tree, "plate.kpf", 1);
        ASSERT_NE(plate, nullptr);
        plat::DefaultHeadlessUi().Reset();
        drop(tree, plate, find(tree, "Slabs", 1));
        EXPECT_NE(plat::DefaultHeadlessUi().LastMessage().find("Failed to move file " + root + "plate.kpf to " + root +
                                                               "Slabs/plate.kpf."),
                  std::string::npos)
            << plat::DefaultHeadlessUi().LastMessage();
        EXPECT_EQ(tree->topLevelItem(0)->childCount(), 3);
        EXPECT_TRUE(plat::FileExists(root + "plate.kpf"));
        drop(tree, find(tree, "plate.kpf", 1), find(tree, "Beams", 1));
        EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
        EXPECT_TRUE(plat::FileExists(root + "Beams/plate.kpf"));
        EXPECT_FALSE(plat::FileExists(root + "plate.kpf"));
        w.grab().save(DRUX_BINARY_DIR "/screenshots/project_explorer_after_drop.png");
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    QAction* organize = MenuItem(647);
    ASSERT_NE(organize, nullptr);
    window_->UpdateCommandStates();
    ASSERT_TRUE(organize->isEnabled());
    organize->trigger();
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_TRUE(shown);
    // The moved file is in its new folder in the project file.
    ProjectManager again;
    ASSERT_TRUE(again.OpenProject(project));
    const std::vector<std::string> files = again.GetProjectFiles();
    EXPECT_NE(std::find(files.begin(), files.end(), root + "Beams/plate.kpf"), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), root + "Slabs/plate.kpf"), files.end());
    EXPECT_EQ(files.size(), 2u);
}

// Two frames made by File > New > Frame and saved with File > Save As into
// a project's folder, and a damaged frame file beside them.
class ProjectPrint : public ProjectsPath {
protected:
    void SaveNewFrame(const std::string& path) {
        CDialogWidget::SetShownHook([](CDialogWidget& w) {
            TypeFlatPlate(w, false);
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        window_->OnCommand(12771);  // File > New > Frame
        CDialogWidget::SetShownHook(nullptr);
        QApplication::processEvents();
        ASSERT_NE(Frame(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
        filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
        window_->OnCommand(57604);  // File > Save As
        ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    }
    // The project file naming the files of the folder, in order.
    static std::string WriteProject(const std::string& folder, const std::vector<std::string>& files) {
        std::string text = "<DruxProject Name=\"Tower\">";
        for (const std::string& f : files) text += "<Node>" + f + "</Node>";
        text += "</DruxProject>";
        const std::string path = folder + "Tower.kprj";
        plat::WriteFileAtomic(path, text.data(), text.size());
        return path;
    }
    std::string Tower() const { return folder_ + "Tower/"; }
    std::string Pdf() const { return folder_ + "printed.pdf"; }
    // A run saves the frames east and west (and a damaged file) in the
    // folder Tower; the next run prints to the PDF file for the printer.
    void SaveTwoFramesAndRestart(bool damaged) {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(plat::CreateFolders(Tower()));
        SaveNewFrame(Tower() + "east.kpf");
        SaveNewFrame(Tower() + "west.kpf");
        if (damaged) {
            const char noise[] = "not a frame";
            plat::WriteFileAtomic(Tower() + "broken.kpf", noise, sizeof noise - 1);
        }
        Restart();
        QtPrintPort::SetDirectOutputFile(QString::fromStdString(Pdf()));
    }
    void TearDown() override {
        QtPrintPort::SetDirectOutputFile(QString());
        ProjectsPath::TearDown();
    }
    std::string MessageText() const {
        std::string all;
        for (const std::string& l : window_->GetMessageLines()) all += l + "\n";
        return all;
    }
};

// Project > Print Project prints the report of each file of the project in
// order, without opening its windows, and closes the last one; a file that
// does not open stops the list, and the message window says which.
TEST_F(ProjectPrint, PrintProjectPrintsEveryFileAndStopsAtADamagedOne) {
    ASSERT_NO_FATAL_FAILURE(SaveTwoFramesAndRestart(true));
    const std::string root = Tower(), pdf = Pdf();

    // Both frames: the last one printed is the west frame, the message
    // window tells its start and end, and no frame is left open.
    ASSERT_TRUE(GetMainFrame()->GetProjectManager().OpenProject(WriteProject(root, {"east.kpf", "west.kpf"})));
    window_->UpdateCommandStates();
    QAction* print = MenuItem(2161);
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isEnabled()) << print->toolTip().toStdString();
    plat::DefaultHeadlessUi().Reset();
    print->trigger();
    QApplication::processEvents();
    // Nothing asks on the way.
    for (const auto& m : plat::DefaultHeadlessUi().messages) ADD_FAILURE() << m.text;
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_TRUE(window_->ChildFrames().empty());
    EXPECT_FALSE(GetMainFrame()->IsBatchPrinting());
    EXPECT_TRUE(GetMainFrame()->GetProjectManager().IsProjectOpen());
    const std::string log = MessageText();
    EXPECT_NE(log.find(">> Starting printing " + root + "west.kpf."), std::string::npos) << log;
    EXPECT_NE(log.find(">> End printing " + root + "west.kpf."), std::string::npos) << log;
    ASSERT_TRUE(plat::FileExists(pdf));
    ASSERT_TRUE(secondprocess::HaveProgram("/usr/bin/pdftotext"));
    const auto text = secondprocess::Run("/usr/bin/pdftotext " + secondprocess::Quote(pdf) + " -");
    EXPECT_NE(text.text.find("west.kpf"), std::string::npos) << text.text.substr(0, 2000);
    // Nothing is ticked in a new frame's output tree: its report is the
    // title block.
    EXPECT_NE(text.text.find(LoadStr(33188)), std::string::npos);

    // A frame changed and not saved: the user cancels the question to save
    // it, and nothing is printed.
    std::remove(pdf.c_str());
    ASSERT_NE(TheApp().OpenDocumentFile(root + "east.kpf"), nullptr);
    Frame()->SetModifiedFlag(true);
    plat::DefaultHeadlessUi().Reset();
    plat::DefaultHeadlessUi().answers.push_back(plat::IdCancel);
    window_->UpdateCommandStates();
    MenuItem(2161)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(plat::DefaultHeadlessUi().messages.size(), 1u);
    EXPECT_FALSE(plat::FileExists(pdf));
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->IsModified());
    Frame()->SetModifiedFlag(false);

    // The damaged file first: nothing is printed after it.
    plat::DefaultHeadlessUi().Reset();
    ASSERT_TRUE(GetMainFrame()->GetProjectManager().OpenProject(WriteProject(root, {"broken.kpf", "east.kpf"})));
    window_->UpdateCommandStates();
    ASSERT_TRUE(MenuItem(2161)->isEnabled());
    MenuItem(2161)->trigger();
    QApplication::processEvents();
    QtPrintPort::SetDirectOutputFile(QString());
    EXPECT_FALSE(plat::FileExists(pdf));
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_FALSE(GetMainFrame()->IsBatchPrinting());
    EXPECT_EQ(GetMainFrame()->GetDockViewId(), 89);
    EXPECT_NE(MessageText().find("This file " + root + "broken.kpf has been corrupted."), std::string::npos)
        << MessageText();

    // Without a project the command says why it cannot run.
    MenuItem(648)->trigger();
    window_->UpdateCommandStates();
    EXPECT_FALSE(MenuItem(2161)->isEnabled());
    EXPECT_EQ(MenuItem(2161)->toolTip().toStdString().find("No project is open."), 0u)
        << MenuItem(2161)->toolTip().toStdString();
}

// File > Print File: the print set-up comes first, then the open-file
// dialog, in which two frames are chosen; their reports print in the order
// chosen, without their windows.
// On a machine without a printer, File > Print File takes the path Print
// Direct takes there: no set-up to refuse, the frame chosen printed to a PDF
// file whose name the Save as PDF dialog asks for.
TEST_F(ProjectPrint, PrintFileWithoutAPrinterSavesThePagesAsAPdfFileAsPrintDirectDoes) {
    ASSERT_NO_FATAL_FAILURE(SaveTwoFramesAndRestart(false));
    QtPrintPort::SetDirectOutputFile(QString());
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    const std::string root = Tower(), pdf = folder_ + "east-pages.pdf";
    QStringList seen;
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [&seen, timer, root, pdf] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->property("answered").toBool()) return;
        dialog->setProperty("answered", true);
        seen << dialog->windowTitle();
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (seen.size() == 1) {
            dialog->setDirectory(QString::fromStdString(root));
            if (edit) edit->setText("east.kpf");
        } else {
            dialog->selectFile(QString::fromStdString(pdf));
            if (edit) edit->setText(QString::fromStdString(pdf));
            timer->stop();
            timer->deleteLater();
        }
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    timer->start(10);
    plat::DefaultHeadlessUi().Reset();
    window_->UpdateCommandStates();
    QAction* print = window_->CommandAction(1140);  // File > Print File
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isEnabled()) << print->toolTip().toStdString();
    print->trigger();
    QApplication::processEvents();
    ASSERT_EQ(seen.size(), 2) << seen.join(", ").toStdString();
    EXPECT_EQ(seen[0], "Please specify DRUX file to print");
    EXPECT_EQ(seen[1].toStdString(), LoadStr(33696));
    for (const auto& m : plat::DefaultHeadlessUi().messages) ADD_FAILURE() << m.text;
    ASSERT_TRUE(plat::FileExists(pdf));
    const auto text = secondprocess::Run("/usr/bin/pdftotext " + secondprocess::Quote(pdf) + " -");
    EXPECT_NE(text.text.find("east.kpf"), std::string::npos) << text.text.substr(0, 2000);
}

TEST_F(ProjectPrint, PrintFileSetsUpThenPrintsTheFramesChosenInTheFileDialog) {
    ASSERT_NO_FATAL_FAILURE(SaveTwoFramesAndRestart(false));
    const std::string root = Tower(), pdf = Pdf();
    QMenu* file = window_->menuBar()->findChild<QMenu*>("Popup70230");
    ASSERT_NE(file, nullptr);
    QAction* print = nullptr;
    for (QAction* a : file->actions())
        if (a->objectName() == "Menu1140") print = a;
    ASSERT_NE(print, nullptr);
    window_->UpdateCommandStates();
    ASSERT_TRUE(print->isEnabled()) << print->toolTip().toStdString();

    // The set-up is accepted, then both files are typed into the file
    // dialog's name field, west first.
    QStringList seen;
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [&seen, timer, root] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* setup = qobject_cast<QPrintDialog*>(modal)) {
            seen << "setup";
            setup->accept();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            seen << dialog->windowTitle();
            dialog->setDirectory(QString::fromStdString(root));
            if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) edit->setText("\"west.kpf\" \"east.kpf\"");
            timer->stop();
            timer->deleteLater();
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    timer->start(10);
    plat::DefaultHeadlessUi().Reset();
    print->trigger();
    QApplication::processEvents();
    QtPrintPort::SetDirectOutputFile(QString());
    EXPECT_EQ(seen, (QStringList{"setup", "Please specify DRUX file to print"}));
    for (const auto& m : plat::DefaultHeadlessUi().messages) ADD_FAILURE() << m.text;
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_TRUE(window_->ChildFrames().empty());
    EXPECT_FALSE(GetMainFrame()->IsBatchPrinting());
    const std::string log = MessageText();
    const size_t west = log.find(">> Starting printing " + root + "west.kpf."),
                 east = log.find(">> Starting printing " + root + "east.kpf.");
    // The message window holds the lines of the file printed last.
    EXPECT_EQ(west, std::string::npos) << log;
    EXPECT_NE(east, std::string::npos) << log;
    ASSERT_TRUE(plat::FileExists(pdf));
    const auto text = secondprocess::Run("/usr/bin/pdftotext " + secondprocess::Quote(pdf) + " -");
    EXPECT_NE(text.text.find("east.kpf"), std::string::npos) << text.text.substr(0, 2000);
}

// Closing the last window of a document keeps the project in step: it stays
// open for a file of the project and closes for any other file.
TEST_F(ProjectPrint, ClosingTheLastWindowKeepsTheProjectInStepWithTheDocument) {
    ASSERT_TRUE(Start());
    const std::string root = folder_ + "Tower/";
    ASSERT_TRUE(plat::CreateFolders(root));
    SaveNewFrame(root + "east.kpf");
    SaveNewFrame(folder_ + "elsewhere.kpf");
    for (const char* file : {"Tower/east.kpf", "elsewhere.kpf"}) {
        SCOPED_TRACE(file);
        const bool own = std::strncmp(file, "Tower/", 6) == 0;
        ASSERT_NE(TheApp().OpenDocumentFile(folder_ + file), nullptr);
        QApplication::processEvents();
        // The project opened while the document is current.
        ASSERT_TRUE(GetMainFrame()->GetProjectManager().OpenProject(WriteProject(root, {"east.kpf"})));
        ASSERT_FALSE(window_->ChildFrames().empty());
        for (CBaseChildFrame* f : window_->ChildFrames()) f->close();
        QApplication::processEvents();
        ASSERT_TRUE(window_->ChildFrames().empty());
        ASSERT_NE(Frame(), nullptr);
        EXPECT_EQ(GetMainFrame()->GetProjectManager().IsProjectOpen(), own);
        EXPECT_EQ(window_->ProjectPopup() != nullptr, own);
    }
}

}  // namespace projectspath_test
