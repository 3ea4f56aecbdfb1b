#include "app/qt/MainWindow.h"
#include "app/AboutText.h"
#include "graphics/qt/ChartInfoWindow.h"
#include "app/qt/CommandLinePrint.h"
#include "graphics/qt/QtPrinting.h"
#include "app/qt/FilePreviewPane.h"
#include "platform/qt/FileDialogs.h"
#include "app/qt/PreferenceSheetWidget.h"
#include "app/qt/AboutWindows.h"

#include "app/UndoList.h"
#include "grid/GridBaseView.h"
#include "grid/LoadDiagramViews.h"
#include "grid/qt/GridViews.h"
#include "reports/qt/ReportViews.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStyle>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTabBar>
#include "graphics/FontProvider.h"
#include "graphics/qt/QtPainterTarget.h"
#include "graphics/qt/SectionPaneWidget.h"
#include "graphics/ScaleBar.h"
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/ConfigSetting.h"
#include "app/MainFrameCommands.h"
#include "app/PreferenceSheet.h"
#include "app/PropertiesTreeDoc.h"
#include "app/ResourceFiles.h"
#include "platform/Ports.h"
#include "app/qt/HelpBrowser.h"
#include "app/qt/MessageViewWidget.h"
#include "app/Projects.h"
#include "app/qt/PanelTree.h"
// Message box: the cover question of the adopted-profiles table.
#include "input/prestress/TendonCoverPrompt.h"
#include "ui/DlgMessage.h"
#include "ui/qt/InputTree.h"
#include "app/qt/SingleInstance.h"
#include "document/DocTemplate.h"
#include "document/DruxDoc.h"
#include "document/DruxRegistry.h"
#include "defaults/decking/DefMetalDecking.h"
#include "defaults/documents/DesignCodeDoc.h"
#include "document/frame/FrameDoc.h"
#include "document/frame/FrameTreeDoc.h"
#include "foundation/MyUtil.h"
#include "output/analysis/AnalysisStepWindow.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "ui/qt/BalloonWidget.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/FileListDialogsQt.h"
#include "ui/qt/ScreenFit.h"
#include "grid/qt/GridWidget.h"
#include "ui/qt/ViewFactory.h"
#include "graphics/qt/View3DWidget.h"  // 3D view
#include "xsection/qt/XSectionViewWidget.h"  // cross-section editor
#include "app/qt/GraphicInputDialog.h"         // graphical input of elements
#include "xsection/qt/ColumnViews.h"  // column pages
#include "graphics/qt/MaterialPropertyViews.h"  // stress-strain curves of the materials

namespace {

// The section panes of a child frame redrawn at the scale of the box.
void RefreshSectionPanes(QWidget* frame) {
    if (!frame) return;
    for (auto* pane : frame->findChildren<CSectionPaneWidget*>()) pane->OnGridRowChanged();
}

// The scale typed in (or stepped into) the box of the scale bar: kept
// within its limits, shown with two decimals and drawn at by both panes.
void ApplyScale(QLineEdit* box, float scale, QWidget* frame) {
    const float s = scalebar::Clamp(scale);
    if (box) box->setText(QString::fromStdString(scalebar::Format(s)));
    CSectionPaneWidget::SetStretch(s);
    RefreshSectionPanes(frame);
}

constexpr int kStrNoDownloadAddress = 76580;  // no download address to open
constexpr int kUpdateIcon = 510;              // the update pane's picture
constexpr int kStrNotOnThisPage = 76323;  // "%s is not available on this page yet."
constexpr int kStrWorksInPane = 76324;    // "%s works in the %s of this page: click in it first."
constexpr int kStrWorksInOtherPane = 76330;
constexpr int kStrWorksOnBeamPages = 76331;

// The name a pane of a page goes by in a reason, 0 none.
int PaneNameId(int gridId) {
    switch (gridId) {
    case 26: return 76325;   // the concrete grades
    case 607: return 76326;  // a decking sheet's properties
    case 608: return 76327;
    case 609: return 76328;
    case 610: return 76329;
    default: return 0;
    }
}
// Where the window's layout is kept between runs.
constexpr const char* kLayoutSection = "Main Frame";
constexpr const char* kBarStateKey = "Bar State";
constexpr const char* kPlacementKey = "Window Placement";
constexpr int kLayoutVersion = 1;

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
QString S(int id) { return Q(LoadStr(id)); }

// The first line of a command prompt is its status text, the second its
// tool tip.
void SplitPrompt(int id, QString& status, QString& tip) {
    QString text = S(id);
    int nl = text.indexOf('\n');
    status = nl < 0 ? text : text.left(nl);
    tip = nl < 0 ? text : text.mid(nl + 1);
}

// The program's own drawing of an icon name (resources/icons/<name>.svg),
// at the sizes the bars use; a null icon when there is none.
QIcon SvgIcon(const std::string& name) {
    QSvgRenderer svg(Q(resources::Folder() + "icons/" + name + ".svg"));
    if (!svg.isValid()) return QIcon();
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 76, 128, 256}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing, true);
        svg.render(&p);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon PictureIcon(const std::string& picture, int size) {
    // A command without a picture shows none (its text says what it is).
    if (picture.empty()) return QIcon();
    if (picture.rfind("theme:", 0) == 0) {
        // The desktop's icon of the freedesktop name, else our drawing.
        const std::string name = picture.substr(6);
        return QIcon::fromTheme(Q(name), SvgIcon(name));
    }
    if (picture.rfind("svg:", 0) == 0) return SvgIcon(picture.substr(4));
    if (picture.rfind("std:", 0) == 0) {
        static const std::map<std::string, QStyle::StandardPixmap> names = {
            {"SP_FileIcon", QStyle::SP_FileIcon},
            {"SP_DialogOpenButton", QStyle::SP_DialogOpenButton},
            {"SP_DialogSaveButton", QStyle::SP_DialogSaveButton},
            {"SP_DialogApplyButton", QStyle::SP_DialogApplyButton},
            {"SP_MessageBoxInformation", QStyle::SP_MessageBoxInformation},
            {"SP_DialogHelpButton", QStyle::SP_DialogHelpButton},
        };
        auto it = names.find(picture.substr(4));
        if (it != names.end()) return QApplication::style()->standardIcon(it->second);
    }
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0, 0, 128));
    QFont f = p.font();
    f.setPixelSize(picture.size() > 2 ? size / 2 : size * 2 / 3);
    f.setBold(true);
    // Shrink a long label until it fits the button.
    const QString label = Q(picture);
    while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(label) > size) f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, label);
    return QIcon(pm);
}

// The freedesktop icon name of a command's picture; "" when it has none.
QString ThemeIconName(int commandId) {
    const std::string picture = resources::ButtonPicture(commandId);
    return picture.rfind("theme:", 0) == 0 ? Q(picture.substr(6)) : QString();
}

const char* DockViewClass(int id) {
    switch (id) {
    case 85: return "CElevationView";
    case 86: return "CPlanView";
    case 87: return "CFullElevationView";
    case 88: return "CLoadsGraphicsView";
    case 89: return "CMessageView";
    case 90: return "CPrestressGraphicsView";
    case 91: return "CReinGraphicsView";
    default: return "";
    }
}

// The buttons that only make sense with a document open.
const int kDocumentButtons[] = {57603, 57635, 57634, 57637, 57607, 57609, 12777,
                                12786, 12781, 12784, 12778, 12808, 33062, 33544};

// The tool bar and dialog bar of a view, with small or large icons. -1:
// none. 3379 stands for 423 without its extra-information button.
bool ChildBarsOf(int v, bool large, int& toolBar, int& dialogBar) {
    toolBar = -1;
    dialogBar = -1;
    struct R { std::vector<int> ids; int bar, largeBar, dlg, largeDlg; };
    static const std::vector<R> rows = {
        {{1}, 288, 3575, 462, 2152}, {{2, 462}, -1, -1, 462, 2152}, {{3}, 477, 3583, 462, 2152},
        {{4, 5}, 497, 3611, 462, 2152}, {{6}, 291, 3603, 462, 2152}, {{8}, 292, 3579, -1, -1},
        {{9}, 294, 3605, -1, -1}, {{11}, 478, 3607, -1, -1}, {{16}, 298, 3610, -1, -1},
        {{26}, 528, 3591, -1, -1}, {{27, 28, 29}, 529, 3598, -1, -1}, {{30}, 3557, 3594, -1, -1},
        {{31, 37, 38}, 447, 3600, -1, -1}, {{32, 33, 35, 39}, 527, 3590, -1, -1}, {{42}, 230, 3618, -1, -1},
        {{85, 86, 87}, 3379, 3379, 523, 523}, {{88}, 3387, 3606, -1, -1}, {{90}, 423, 3602, 523, 523},
        {{91}, 3379, 3379, 523, 523}, {{92}, 290, 3612, 462, 2152}, {{93}, 289, 3587, 462, 2152},
        {{94}, 467, 3581, 462, 2152}, {{95}, 464, 3582, 462, 2152},
        {{96, 97, 98, 201, 202}, 293, 3584, -1, -1}, {{99, 203}, 295, 3586, -1, -1}, {{100}, 296, 3585, -1, -1},
        {{102, 104}, 304, 3608, 2126, 2153}, {{105, 106, 107, 108, 109, 205, 206, 267}, 297, 3604, -1, -1},
        {{110, 111, 112}, 305, 3609, -1, -1}, {{118}, 299, 3620, 2127, 2154}, {{119}, 300, 3619, 2127, 2154},
        {{120}, 303, 3616, 2127, 2154}, {{121}, 302, 3613, 2127, 2154}, {{122}, 301, 3614, 2127, 2154},
        {{127, 128, 141}, 530, 3597, -1, -1}, {{132, 134, 136, 140}, 524, 3599, -1, -1},
        {{186}, 3621, 3622, -1, -1}, {{199}, -1, -1, -1, -1}, {{216, 625}, 3571, 3588, -1, -1},
        {{423}, 423, 3602, 523, 523}, {{607}, 3556, 3593, -1, -1}, {{608}, 3553, 3592, -1, -1},
        {{609}, 3552, 3596, -1, -1}, {{610}, 3554, 3595, -1, -1}, {{611}, 525, 3615, 2156, 2157},
        {{626}, 3384, 3601, -1, -1}, {{185, 612, 616, 620}, 1230, 3617, -1, -1}, {{33608}, 3379, 3379, -1, -1},
    };
    for (const auto& r : rows)
        for (int id : r.ids)
            if (id == v) {
                toolBar = large ? r.largeBar : r.bar;
                dialogBar = large ? r.largeDlg : r.dlg;
                return true;
            }
    return false;
}

// The view whose bars a page shows: the page's own, or, for a page of tabs
// without bars of its own, the grid on its current tab.
int BarViewOf(const CBaseChildFrame* f) {
    int bar = -1, dlg = -1;
    if (ChildBarsOf(f->GetViewId(), false, bar, dlg) && (bar != -1 || dlg != -1)) return f->GetViewId();
    if (CViewWidget* v = f->GetMainView()) return v->GetBarsViewId();
    return f->GetViewId();
}

}  // namespace

// ---------------------------------------------------------------- creation

QIcon MainWindow::ProgramIcon() { return SvgIcon("druxw"); }

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainFrame");
    setWindowTitle(S(228));
    setWindowIcon(ProgramIcon());
}

bool MainWindow::CreateMainFrame() {
    if (mdi_) return true;
    // An update check ends on its worker thread; its result is shown here.
    DlgCheckUpdate::SetPoster([](std::function<void()> task) {
        QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
    });
    setWindowState(windowState() | Qt::WindowMaximized);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("MdiArea");
    mdi_->setBackground(QColor(128, 128, 128));
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        auto* f = qobject_cast<CBaseChildFrame*>(w);
        if (!f || f->IsClosingFrame()) return;
        // A button's text in the status bar goes with the bars of the page
        // before: a button hidden under the pointer never says it was left.
        statusBar()->clearMessage();
        UpdateViewToolBars(BarViewOf(f));
        // An input page brought to the front has its node highlighted.
        if (!IsReportFrame(f)) SelectTreeItem(f->GetViewId(), false);
        // The views hear of the change once: the view of the frame left
        // first, then the one brought forward (with its bars shown). A
        // frame activated again without another in between (the program
        // window coming back to the front) changes nothing.
        if (activeFrame_ != f) {
            CBaseChildFrame* left = activeFrame_;
            activeFrame_ = f;
            if (left && !left->IsClosingFrame()) {
                if (CViewWidget* v = left->GetMainView()) v->OnActivateView(false);
                // Every grid of the page left stores the entry being typed
                // or gives a refused one up, not only its main view: a grid
                // left editing behind another page loses its editor when
                // the frame changes, and comes back with Undo greyed. The
                // entry stored is an edit of the grids, as the main view's
                // own leaving stores it: the report windows stay open through
                // it (the one coming forward may be a report window being
                // shown for the first time), and the report brought forward
                // closes the others, which show the frame as it was.
                for (CViewWidget* v : left->CollectViews())
                    if (auto* g = qobject_cast<CGridViewWidget*>(v))
                        if (g->View().IsEditing() || g->View().HasInvalidCell()) {
                            GetMainFrame()->SetGridActivated(true);
                            g->View().LeaveCell();
                        }
            }
            if (CViewWidget* v = f->GetMainView()) v->OnActivateView(true);
        }
        if (auto* grid = qobject_cast<CGridViewWidget*>(f->GetMainView())) grid->View().OnPageBroughtForward();
        // The 3D view shows a frame: it stands aside while a document of
        // another kind has the window, and comes back with the frame.
        if (QDockWidget* solids = View3DWindow::Dock()) {
            const bool frame = f->GetDocument() && f->GetDocument()->GetTemplateId() == 229;
            if (!frame && !solids->isHidden()) {
                solids->hide();
                solidsAside_ = true;
            } else if (frame && solidsAside_) {
                solids->show();
                solidsAside_ = false;
            }
        }
    });
    // After the docked elevation views had the bars, the page taking the
    // focus back takes its own bars again.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!mdi_ || !now || barViewId_ < 85 || barViewId_ > 87 || !mdi_->isAncestorOf(now)) return;
        if (auto* f = qobject_cast<CBaseChildFrame*>(mdi_->activeSubWindow()))
            if (!f->IsClosingFrame()) UpdateViewToolBars(BarViewOf(f));
    });

    CreateActions();
    CreateMenus();
    mainBar_ = CreateToolBar(CConfigSetting::GetIconSize() < 2 ? 228 : 3573, "MainToolBar");
    addToolBar(Qt::TopToolBarArea, mainBar_);
    mainBar_->setAllowedAreas(Qt::TopToolBarArea);
    HideDocumentButtons(true);
    bool large = CConfigSetting::GetIconSize() >= 2;
    windowBar_ = CreateToolBar(large ? 3625 : 3624, "WindowBar");
    if (windowBar_->actions().isEmpty()) CMyUtil::WriteDumpFile("CMainFrame::LoadWindowToolBar(): Failed to create toolbar");
    addToolBar(Qt::TopToolBarArea, windowBar_);
    CreateStatusBar();
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    CreateTreePanels();

    // The unit system follows the user configuration once it is read.
    GetMainFrame()->CreateUndoList(CConfigSetting::GetUndoLevels());
    // Menus and tool-bar buttons follow the active view's update rules.
    auto* idle = new QTimer(this);
    idle->setObjectName("CommandStateTimer");
    connect(idle, &QTimer::timeout, this, &MainWindow::UpdateEditMenu);
    idle->start(250);
    // A shortcut pressed sooner than that after the step that enabled its
    // command (Ctrl+Z right after an edit) finds the command's state up to
    // date: a disabled action's shortcut would do nothing.
    qApp->installEventFilter(new mainwindow::ShortcutStateRefresher(this));
    qApp->installEventFilter(new mainwindow::DisabledItemStatus(this));
    minuteTimer_ = new QTimer(this);
    minuteTimer_->setObjectName("Timer2");
    minuteTimer_->start(60000);
    SetBackupInterval(CConfigSetting::GetBackupEnabled() ? CConfigSetting::GetBackupMinutes() : 0);
    RestoreLayout();
    return true;
}

void MainWindow::WrapToolBars() {
    // The view's bars start a row of their own where the row before them
    // has no room left for them: every button stays in the window, where a
    // squeezed bar would hide its last buttons behind its overflow arrow.
    QToolBar* const bars[] = {mainBar_, windowBar_, childBar_, dialogBar_};
    for (QToolBar* b : {childBar_, dialogBar_})
        if (b && toolBarBreak(b)) removeToolBarBreak(b);
    int used = 0;
    for (QToolBar* b : bars) {
        // A bar the program hid takes no room; a bar just made is not shown
        // yet but will be.
        if (!b || (b->isHidden() && b->testAttribute(Qt::WA_WState_ExplicitShowHide)) ||
            toolBarArea(b) != Qt::TopToolBarArea)
            continue;
        const int wanted = b->sizeHint().width();
        if (used > 0 && used + wanted > width() && (b == childBar_ || b == dialogBar_)) {
            insertToolBarBreak(b);
            used = 0;
        } else if (toolBarBreak(b)) {
            used = 0;
        }
        used += wanted;
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) WrapToolBars();
    const bool placed = windowHandle() && windowHandle()->isExposed();
    for (int i = 0; i < 3; ++i) {
        if (pendingPanelWidth_[i] <= 0 || !panels_[i]) continue;
        if (panels_[i]->isVisible()) resizeDocks({panels_[i]}, {pendingPanelWidth_[i]}, Qt::Horizontal);
        if (placed) pendingPanelWidth_[i] = 0;
    }
}

void MainWindow::SaveLayout() {
    plat::Settings& settings = plat::Settings::Instance();
    settings.SetString(kLayoutSection, kBarStateKey, saveState(kLayoutVersion).toHex().toStdString());
    settings.SetString(kLayoutSection, kPlacementKey, saveGeometry().toHex().toStdString());
    // The sizes the user gave the tree panels and the docked views, for the
    // next time each is shown (a hidden dock keeps its last size).
    for (int i = 0; i < 3; ++i)
        if (panels_[i] && panelSized_[i])
            settings.SetInt(kLayoutSection, "Panel " + std::to_string(i) + " Width", panels_[i]->width());
    for (const auto& [id, node] : dockNodes_)
        if (node && dockSized_.count(id))
            settings.SetInt(kLayoutSection, "Docked View " + std::to_string(id) + " Height", node->height());
}

void MainWindow::RestoreLayout() {
    const plat::Settings& settings = plat::Settings::Instance();
    const std::string state = settings.GetString(kLayoutSection, kBarStateKey);
    if (state.empty()) return;
    layoutRestored_ = restoreState(QByteArray::fromHex(QByteArray::fromStdString(state)), kLayoutVersion);
    const std::string placement = settings.GetString(kLayoutSection, kPlacementKey);
    if (!placement.empty()) restoreGeometry(QByteArray::fromHex(QByteArray::fromStdString(placement)));
    // Without a document the panels and docked views wait hidden.
    for (auto* p : panels_)
        if (p) p->hide();
}

MainWindow::~MainWindow() {
    // Child widgets give up the focus while the base destructor runs, when
    // this window is no longer a MainWindow.
    disconnect(focusWatch_);
    Uninstall();
    for (const QPointer<QToolBar>& bar : retiredBars_) delete bar.data();
}

void MainWindow::Install() {
    GetMainFrame()->SetWindow(this);
    SetDocWindow(this);
    if (!help_) help_ = new HelpBrowser(this);
    HtmlHelpWrapper::SetWindow(help_);
    TheApp().SetWindowPort(this);
    SetDialogPort(&dialogPort_);
    InstallPreferenceSheetPort(this);
    if (!fileLists_) fileLists_ = std::make_unique<QtFileListDialogs>(this);
    // Every dialog of the program fits the screen it opens on; every window
    // and message box carries the program's own picture.
    screenfit::DialogFitter::Install();
    QApplication::setWindowIcon(ProgramIcon());
    SetFileListDialogs(fileLists_.get());
    SetPrintPort(&printPort_);
    SetDialogBarPort(&dialogBarFields_);
    grid_qt::RegisterGridViews();
    report_views::RegisterReportViews();
    CMessageViewWidget::Register();
    CXSectionViewWidget::Register();  // the cross-section editor
    CDlgGraphicInput::Install();      // graphical input of the frame's elements
    column_views::Register();         // the column document's pages
    CMaterialPropertyView::Register();  // the materials' stress-strain curves
    commandlineprint::Install();
    View3DWindow::InstallCommand(this);  // 3D view
    // Message box: the cover question of the adopted-profiles table.
    tendoncover::SetCoverPrompt(&MessageBoxCoverPrompt());
    installed_ = true;
}

void MainWindow::Uninstall() {
    if (!installed_) return;
    if (GetMainFrame()->GetWindow() == this) GetMainFrame()->SetWindow(nullptr);
    if (&DocWindow() == this) SetDocWindow(nullptr);
    if (TheApp().GetWindowPort() == this) TheApp().SetWindowPort(nullptr);
    if (help_ && HtmlHelpWrapper::GetWindow() == help_) HtmlHelpWrapper::SetWindow(nullptr);
    if (&TheDialogPort() == &dialogPort_) SetDialogPort(nullptr);
    UninstallPreferenceSheetPort();
    // Message box: the cover question of the adopted-profiles table.
    if (&tendoncover::CoverPrompt() == &MessageBoxCoverPrompt()) tendoncover::SetCoverPrompt(nullptr);
    if (fileLists_ && &FileListDialogs() == fileLists_.get()) SetFileListDialogs(nullptr);
    if (&Printing() == &printPort_) SetPrintPort(nullptr);
    if (&TheDialogBarPort() == &dialogBarFields_) SetDialogBarPort(nullptr);
    // An update check that ends after the window went shows nothing.
    DlgCheckUpdate::SetPoster(nullptr);
    TheApp().Services().printCurrentReport = nullptr;
    TheApp().Services().printDocumentReport = nullptr;
    View3DWindow::UninstallCommand();  // 3D view
    installed_ = false;
}

void MainWindow::CreateActions() {
    std::vector<int> ids = {57600, 57601, 57602, 57603, 57604, 57607, 57608, 57609, 33695, 57634, 57635, 57637, 57650, 57651,
                            57665, 12771, 12772, 12773, 12777, 12778, 12781, 12784, 12786, 12808, 32931, 33062,
                            33544, 1223,  1224};
    for (int id : ids) EnsureCommandAction(id);
    actions_[12778]->setCheckable(true);
    // The actions the menus show themselves carry their keys; the File,
    // Window and Help menus show copies, whose keys MenuShortcut gives.
    actions_[33544]->setShortcut(QKeySequence("Ctrl+H"));
    actions_[1223]->setShortcut(QKeySequence("Ctrl+Z"));
    actions_[1224]->setShortcut(QKeySequence("Ctrl+Y"));
    // File > Print, from any page or report window of the main window.
    actions_[57607]->setShortcut(QKeySequence("Ctrl+P"));
}

QKeySequence MainWindow::MenuShortcut(int id) {
    // The keys of the menu commands; the menu items carry them, so that no
    // key stands for two actions (a tool button and its menu item).
    switch (id) {
    case 57600: return QKeySequence("Ctrl+N");
    case 57601: return QKeySequence("Ctrl+O");
    case 57603: return QKeySequence("Ctrl+S");
    case 57604: return QKeySequence("Ctrl+Shift+S");
    case 12771: return QKeySequence("Alt+1");
    case 12772: return QKeySequence("Alt+2");
    case 12773: return QKeySequence("Alt+3");
    case 32931: return QKeySequence("F1");
    case 12775: return QKeySequence("Ctrl+T");
    default: return QKeySequence();
    }
}

QAction* MainWindow::CommandAction(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::CreateMenus() {
    using mainframe_commands::MenuEntry;
    // The commands a view or the undo list answers are shown themselves
    // (their keys are theirs); every other command as a menu item of its
    // own that triggers the command's action.
    std::function<void(QMenu*, const std::vector<MenuEntry>&)> fill = [&](QMenu* m, const std::vector<MenuEntry>& entries) {
        for (const MenuEntry& e : entries) {
            if (e.textId == 0 && e.command == 0) {
                m->addSeparator();
                continue;
            }
            if (e.command == 0) {
                QMenu* sub = m->addMenu(S(e.textId).section('\t', 0, 0));
                sub->setObjectName(QString("Popup%1").arg(e.textId));
                if (e.textId == 70243) {
                    recentMenu_ = sub;
                    recentMenu_->setObjectName("RecentFileMenu");
                    continue;
                }
                fill(sub, e.items);
                continue;
            }
            QAction* a = EnsureCommandAction(e.command);
            if (!mainframe_commands::IsKnown(e.command)) {
                // The item is the action itself: it takes the menu's text,
                // with its letter (its tool button shows only the icon and
                // its tip). Undo and Redo name their step as they update.
                if (e.command != 1223 && e.command != 1224) a->setText(S(e.textId).section('\t', 0, 0));
                m->addAction(a);
                continue;
            }
            QAction* shown = m->addAction(a->icon(), S(e.textId).section('\t', 0, 0));
            shown->setShortcut(MenuShortcut(e.command));
            shown->setStatusTip(a->statusTip());
            shown->setToolTip(a->toolTip());
            shown->setData(e.command);
            shown->setObjectName(QString("Menu%1").arg(e.command));
            connect(shown, &QAction::triggered, a, &QAction::trigger);
            if (a->isCheckable()) {
                // The item shows the check mark of its button (View >
                // Messages shows whether the message window is open).
                shown->setCheckable(true);
                shown->setChecked(a->isChecked());
                connect(a, &QAction::toggled, shown, [shown](bool on) { shown->setChecked(on); });
            }
            menuItems_.insert({e.command, shown});
        }
    };
    const std::vector<MenuEntry>& bar = mainframe_commands::MainMenu();
    for (size_t i = 0; i < bar.size(); ++i) {
        QMenu* m = menuBar()->addMenu(S(bar[i].textId).section('\t', 0, 0));
        m->setObjectName(QString("Popup%1").arg(bar[i].textId));
        m->setToolTipsVisible(true);
        if (bar[i].textId == 74060) {
            editMenu_ = m;
            editMenu_->setObjectName("EditMenu");
        }
        fill(m, bar[i].items);
        connect(m, &QMenu::aboutToShow, this, &MainWindow::UpdateEditMenu);
        if (i == 0) connect(m, &QMenu::aboutToShow, this, &MainWindow::RebuildRecentMenu);
    }
    for (QMenu* m : menuBar()->findChildren<QMenu*>()) m->setToolTipsVisible(true);
    RebuildRecentMenu();
    UpdateCommandStates();
}

QAction* MainWindow::EnsureCommandAction(int id) {
    if (QAction* a = CommandAction(id)) return a;
    QString status, tip;
    SplitPrompt(id, status, tip);
    auto* a = new QAction(PictureIcon(resources::ButtonPicture(id), 16), tip, this);
    a->setProperty("druxIconName", ThemeIconName(id));
    a->setStatusTip(status);
    a->setToolTip(tip);
    a->setData(id);
    a->setObjectName(QString::number(id));
    connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    actions_[id] = a;
    return a;
}

QString MainWindow::MainTitle() const {
    CMainFrame* mf = GetMainFrame();
    CDruxDoc* doc = mf->GetCurrentDoc(mf->GetCurrentDocType());
    QString title = S(228);
    // The open project is named in the title.
    if (const ProjectManager& p = mf->GetProjectManager(); p.IsProjectOpen()) title += "    " + S(45039) + ":" + Q(p.GetProjectName());
    // A document with unsaved changes is marked.
    if (doc && !doc->GetTitle().empty()) title += " - " + Q(doc->GetTitle()) + (doc->IsModified() ? " *" : "");
    return title;
}

void MainWindow::UpdateCommandStates() {
    if (const QString title = MainTitle(); title != windowTitle()) setWindowTitle(title);
    // Every main-frame command shows its state; one that cannot run says
    // why in its tooltip and status text.
    auto apply = [](QAction* a, const mainframe_commands::CommandState& state) {
        ApplyActionState(a, state.enabled, state.reason);
        if (state.checkable) {
            a->setCheckable(true);
            a->setChecked(state.checked);
        }
    };
    DocView* view = ActiveDocView();
    for (auto& [id, action] : actions_) {
        if (id == 1223 || id == 1224 || id == 12778 || id == 33544) continue;
        if (!mainframe_commands::IsKnown(id)) {
            // A page's own command: the active page decides.
            ApplyViewCommandState(action, view, id);
            continue;
        }
        const mainframe_commands::CommandState state = mainframe_commands::StateOf(id);
        // "Reload Last Project" names the project it would open.
        if (id == 2160) {
            bool enabled = false;
            const QString text = Q(GetMainFrame()->GetProjectManager().ReloadText(enabled));
            auto range = menuItems_.equal_range(id);
            for (auto it = range.first; it != range.second; ++it) it->second->setText(text);
        }
        // The message-window button keeps its own check mark.
        if (id == 12778) continue;
        apply(action, state);
        auto range = menuItems_.equal_range(id);
        for (auto it = range.first; it != range.second; ++it) apply(it->second, state);
    }
}

void MainWindow::RebuildRecentMenu() {
    if (!recentMenu_) return;
    recentMenu_->clear();
    const RecentFileList& list = TheApp().GetRecentFileList();
    for (int i = 0; i < list.GetSize(); ++i) {
        QAction* a = recentMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(Q(list[i])));
        a->setData(57616 + i);
        connect(a, &QAction::triggered, this, [this, i] { OnCommand(57616 + i); });
    }
    recentMenu_->setEnabled(list.GetSize() > 0);
}

QToolBar* MainWindow::CreateToolBar(int resourceId, const QString& name, int hiddenButton) {
    auto* bar = new QToolBar(name, this);
    bar->setObjectName(name);
    bar->setProperty("druxResourceId", resourceId);
    int size = resourceId == 3573 ? 76 : 16;
    bar->setIconSize(QSize(size, size));
    std::vector<int> buttons = resources::ToolBarButtons(resourceId);
    for (int id : buttons) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* a = CommandAction(id);
        if (!a) {
            QString status, tip;
            SplitPrompt(id, status, tip);
            a = new QAction(PictureIcon(resources::ButtonPicture(id), size), tip, this);
            a->setProperty("druxIconName", ThemeIconName(id));
            a->setData(id);
            a->setObjectName(QString::number(id));
            connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
            actions_[id] = a;
        }
        bar->addAction(a);
        if (id == hiddenButton) a->setVisible(false);
    }
    UpdateSeparators(bar);
    return bar;
}

void MainWindow::UpdateSeparators(QToolBar* bar) {
    if (!bar) return;
    // A separator stands between the shown buttons before it and the next
    // shown button; one with nothing shown on either side goes.
    QAction* pending = nullptr;
    bool shownBefore = false;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator()) {
            a->setVisible(false);
            if (shownBefore) pending = a;
        } else if (a->isVisible()) {
            if (pending) pending->setVisible(true);
            pending = nullptr;
            shownBefore = true;
        }
    }
}

void MainWindow::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    const int ids[5] = {0, 33554, 33059, 33060, 45017};
    for (int i = 0; i < 5; ++i) {
        panes_[i] = new QLabel(this);
        panes_[i]->setObjectName(QString("Pane%1").arg(i));
        panes_[i]->setProperty("druxIndicator", ids[i]);
        panes_[i]->installEventFilter(this);
        if (i == 0) bar->addWidget(panes_[i], 1);
        else bar->addPermanentWidget(panes_[i]);
    }
    panes_[1]->setFixedWidth(17);
    panes_[4]->setFixedWidth(17);
    panes_[0]->setText(S(57345));
    panes_[1]->setToolTip(S(33554));
    panes_[4]->setToolTip(S(45018));
    UpdateStatusPanes();
    connect(bar, &QStatusBar::messageChanged, this, [this](const QString& m) {
        if (m.isEmpty()) panes_[0]->setText(S(57345));
    });
}

void MainWindow::CreateTreePanels() {
    const int names[3] = {70200, 70201, 70202};
    int width = std::max(150, (screen() ? screen()->geometry().width() : 1024) / 5);
    QList<QDockWidget*> docks;
    QList<int> widths;
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QDockWidget(S(names[i]), this);
        panels_[i]->setObjectName(S(names[i]));
        panels_[i]->setAllowedAreas(Qt::AllDockWidgetAreas);
        panelTabs_[i] = new QTabWidget(panels_[i]);
        panelTabs_[i]->setObjectName(QString("PanelTabs%1").arg(i));
        panelTabs_[i]->setTabPosition(QTabWidget::South);
        auto addTree = [&](int role, int label) {
            Tree* tree = role == 0 ? static_cast<Tree*>(new InputTree(panelTabs_[i]))
                                   : static_cast<Tree*>(new PanelTree(role, panelTabs_[i]));
            tree->Initialize(panelTabs_[i], GetMainFrame());
            panelTabs_[i]->addTab(tree, S(label));
        };
        addTree(0, 233);
        if (i != 1) {
            addTree(1, 21491);
            addTree(2, 21728);
        }
        connect(panelTabs_[i], &QTabWidget::currentChanged, this, [this, i](int tab) {
            // An entry being typed is stored before the tree changes.
            GetMainFrame()->CommitGridEdit();
            if (switchingPanels_) return;
            // The document hears of the tree shown now, and the tree takes
            // up its selected node again.
            Tree* tree = PanelTreeAt(i, tab);
            if (CDruxDoc* doc = GetMainFrame()->GetCurrentDoc(GetMainFrame()->GetCurrentDocType())) {
                doc->OnTreeTabChanged(tree);
                if (tree && !quietTab_) tree->OnPanelActivated();
            }
        });
        panels_[i]->setWidget(panelTabs_[i]);
        addDockWidget(Qt::LeftDockWidgetArea, panels_[i]);
        docks << panels_[i];
        widths << width;
    }
    resizeDocks(docks, widths, Qt::Horizontal);
    for (auto* d : docks) d->hide();
    SetTabFont();
}

void MainWindow::SetTabFont() {
    // The panels' tabs take the grid header font; a tab is the height of
    // "TEST" in it plus 12 pixels.
    for (QTabWidget* tabs : panelTabs_) {
        if (!tabs) continue;
        const QFont font = QtPainterTarget::MakeFont(CFontProvider::GetGridHeaderLogFont(), tabs);
        tabs->tabBar()->setFont(font);
        const int height = QFontMetrics(font).boundingRect(QStringLiteral("TEST")).height() + 12;
        tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { height: %1px; }").arg(height));
    }
}

void MainWindow::SetBackupInterval(int minutes) {
    if (minutes <= 0) {
        delete backupTimer_;
        backupTimer_ = nullptr;
        return;
    }
    if (!backupTimer_) {
        backupTimer_ = new QTimer(this);
        backupTimer_->setObjectName("Timer3");
        connect(backupTimer_, &QTimer::timeout, this, &MainWindow::OnBackupTimer);
    }
    backupTimer_->start(minutes * 60000 + 5);
}

void MainWindow::OnBackupTimer() { GetMainFrame()->BackupActiveDocument(); }

void MainWindow::EnableShellOpen() {
    auto* server = new SingleInstance(this);
    connect(server, &SingleInstance::filesReceived, this, &MainWindow::OpenFiles);
    server->Listen();
}

void MainWindow::ShowMainFrameMaximized() {
    showMaximized();
    raise();
}

// ---------------------------------------------------------------- commands

void MainWindow::ShowSplash() { CSplashWnd::ShowSplashScreen(this); }

void MainWindow::PauseMinuteTimer(bool pause) {
    if (!minuteTimer_) return;
    if (pause) minuteTimer_->stop();
    else minuteTimer_->start(60000);
}

void MainWindow::OnCommand(int id) {
    CDRUXWApp& app = TheApp();
    CMainFrame* mf = GetMainFrame();
    // Every command, from a menu, a key, a tool bar or a right-click menu,
    // acts on what the pages show: an entry still being typed is stored
    // first, as leaving its cell stores it, and the frame is marked changed.
    // Here, once the command is given, and not as a tool button is pressed:
    // a warning the entry gives would come up between the press and the
    // release and take the click.
    if (CMainFrame::StoresTypedEntryFirst(id)) mf->CommitGridEdit();
    // F1 in an input view opens the view's page.
    if (id == 32931)
        if (auto* grid = dynamic_cast<CGridBaseView*>(ActiveDocView()))
            if (!grid->GetHelpTopic().empty()) {
                grid->OnHelpInfo();
                return;
            }
    // A command goes to the active view first.
    if (id != 1223 && id != 1224)
        if (DocView* view = ActiveDocView())
            if (view->OnCommand(id)) {
                statusBar()->clearMessage();
                return;
            }
    if (mainframe_commands::Run(id)) {
        EndCommand();
        return;
    }
    switch (id) {
    case 1223: mf->OnUndo(); break;
    case 1224: mf->OnRedo(); break;
    // Calculate: the analysis shows its progress and may be cancelled.
    case 33062: {
        {
            AnalysisStepWindow progress;
            mf->OnCalculate();
        }
        // The output tree shows at once which reports the run gave.
        if (auto* tree = dynamic_cast<PanelTree*>(PanelTreeAt(0, 2)); tree && tree->GetTreeDoc())
            tree->Show(tree->GetTreeDoc());
        break;
    }
    // The Report menu's report commands are those of the output tree in
    // use (the frame's, or the cross section's and column's in the section
    // panel), which comes to the front for them.
    case 33139: case 10005: case 33142: case 33145: case 33148: case 33152: {
        const int kind = mf->GetCurrentDocType();
        const int panel = kind == 230 || kind == 952 ? 2 : 0;
        ActivatePanelTab(panel, 2);
        if (auto* tree = dynamic_cast<PanelTree*>(PanelTreeAt(panel, 2))) tree->RunReportCommand(id);
        break;
    }
    // Reset splitter and scale: scale 1, and the page's splitters and its
    // graphics pair laid out afresh in equal halves.
    case 32937: {
        QLineEdit* box = dialogBar_ ? dialogBar_->findChild<QLineEdit*>("954") : nullptr;
        QWidget* frame = mdi_->activeSubWindow();
        ApplyScale(box, 1.0f, frame);
        if (auto* splitters = qobject_cast<CSplitterFrame*>(frame)) splitters->LayoutSplitters();
        if (frame)
            for (auto* pane : frame->findChildren<CSectionPaneWidget*>())
                if (auto* pair = qobject_cast<QSplitter*>(pane->parentWidget()); pair && pair->count() == 2) {
                    const int total = pair->orientation() == Qt::Horizontal ? pair->width() : pair->height();
                    pair->setSizes({total / 2, total - total / 2});
                }
        RefreshSectionPanes(frame);
        break;
    }
    case 33990:
    case 57650: mdi_->cascadeSubWindows(); break;
    case 12778: {
        QDockWidget* node = DockNode(89);
        if (node && node->isVisible()) {
            node->hide();
            actions_[12778]->setChecked(false);
        } else {
            CreateDockView(89);
            ShowDockView(89);
        }
        break;
    }
    case 33558: HtmlHelpWrapper::ShowHelpOnHelp(-1); break;
    case 57664: {
        CAboutDlg about(this);
        about.exec();
        break;
    }
    // Help > E-mail and Web Site: the desktop's mail program and browser.
    case 33556:
        OpenWithDesktop("mailto:" + QString::fromStdString(LoadStr(about_text::kSupportAddress)));
        break;
    case 1211: OpenWithDesktop(QString::fromStdString(LoadStr(about_text::kMakerAddress))); break;
    // A double click on the update pane: the download page the update
    // notice links to, or why there is none to open.
    case 45017: {
        const QString address = QString::fromStdString(LoadStr(about_text::kMakerAddress)).trimmed();
        if (address.isEmpty()) plat::Ui().MessageBox(LoadStr(kStrNoDownloadAddress), plat::MsgOk | plat::MsgIconInformation);
        else OpenWithDesktop(address);
        break;
    }
    case 3565: {
        CSponsorsDlg sponsors(this);
        sponsors.exec();
        break;
    }
    // Help on a page without a topic of its own: the help's contents.
    case 33544: HtmlHelpWrapper::ShowContents(); break;
    default:
        if (id >= 57616 && id <= 57631) app.OnOpenRecentFile(id - 57616);
        if (id >= projects::kFirstFileId && id <= projects::kLastFileId) mf->GetProjectManager().OnCommand(id);
        break;
    }
    EndCommand();
}

void MainWindow::EndCommand() {
    // A command's text in the status bar is its own: it goes when the
    // command ends, whatever page the command leaves open.
    statusBar()->clearMessage();
    UpdateCommandStates();
}

void MainWindow::ToggleTreePanel(int kind) {
    const int panel = kind == 229 ? 0 : (kind == 230 || kind == 952) ? 2 : (kind == 259 || kind == 232) ? 1 : -1;
    QDockWidget* dock = panel >= 0 ? panels_[panel] : nullptr;
    if (!dock) return;
    if (dock->isVisible()) dock->hide();
    else ShowTreePanel(kind, false);
}

void MainWindow::ToggleWindowBar() {
    if (windowBar_) {
        removeToolBar(windowBar_);
        delete windowBar_;
        windowBar_ = nullptr;
        WrapToolBars();
        return;
    }
    const bool large = CConfigSetting::GetIconSize() >= 2;
    windowBar_ = CreateToolBar(large ? 3625 : 3624, "WindowBar");
    addToolBar(Qt::TopToolBarArea, windowBar_);
    windowBar_->show();
    WrapToolBars();
}

void MainWindow::TileChildFrames() { GetMainFrame()->TileWindows(ChildFrames(), -1); }

void MainWindow::CloseMainWindow() { close(); }

void MainWindow::ShowProjectMenu(const std::string& name, const std::vector<ProjectMenuItem>& items) {
    QMenu* project = menuBar()->findChild<QMenu*>("Popup76374");
    if (!project) return;
    // One project popup at most, after a separator at the end of the menu.
    if (projectPopup_) {
        project->removeAction(projectPopup_->menuAction());
        projectPopup_->deleteLater();
        projectPopup_ = nullptr;
    }
    if (projectSeparator_) {
        project->removeAction(projectSeparator_);
        delete projectSeparator_;
        projectSeparator_ = nullptr;
    }
    if (name.empty()) return;
    projectSeparator_ = project->addSeparator();
    projectPopup_ = project->addMenu(Q(name));
    projectPopup_->setObjectName("ProjectPopup");
    std::function<void(QMenu*, const std::vector<ProjectMenuItem>&)> fill = [&](QMenu* m, const std::vector<ProjectMenuItem>& list) {
        for (const ProjectMenuItem& item : list) {
            if (item.container) {
                fill(m->addMenu(Q(item.label)), item.children);
                continue;
            }
            QAction* a = m->addAction(Q(item.label));
            a->setObjectName(QString("ProjectFile%1").arg(item.id));
            a->setData(item.id);
            a->setToolTip(Q(item.path));
            a->setStatusTip(Q(item.path));
            // Files beyond the last id are listed but cannot be chosen.
            a->setEnabled(item.id <= projects::kLastFileId);
            const int id = item.id;
            connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
        }
    };
    fill(projectPopup_, items);
}

void MainWindow::ApplySplitterState(int viewId, const SplitterState& state) {
    CMainFrame* mf = GetMainFrame();
    CDruxDoc* doc = mf->GetCurrentDoc(mf->GetCurrentDocType());
    auto* view = doc ? static_cast<CViewWidget*>(FindView(viewId, doc, -1)) : nullptr;
    for (QWidget* w = view; w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CSplitterFrame*>(w)) {
            frame->ApplySplitterProportions(state);
            return;
        }
}

void MainWindow::OpenFiles(const QStringList& files) {
    // Files dropped or sent by a second start open as File > Open opens
    // them: over the entry still being typed, stored first.
    GetMainFrame()->CommitGridEdit();
    for (const QString& f : files) TheApp().OpenDocumentFile(f.toStdString());
    if (isMinimized()) showMaximized();
    activateWindow();
}

// ---------------------------------------------------------------- closing

void MainWindow::closeEvent(QCloseEvent* event) {
    CMainFrame* mf = GetMainFrame();
    if (!mdi_) {
        event->accept();
        return;
    }
    // Every document is asked whether to save, with the entry still being
    // typed stored into it first; a cancel keeps everything.
    mf->CommitGridEdit();
    std::vector<CDruxDocTemplate*> templates;
    CDruxRegistry::GetDocTemplates(templates);
    for (CDruxDocTemplate* t : templates)
        for (CDruxDoc* d : std::vector<CDruxDoc*>(t->GetDocuments()))
            if (d->IsModified() && !d->SaveModified()) {
                event->ignore();
                return;
            }
    // The layout (bars, panels, docked views and their sizes) comes back
    // at the next start.
    SaveLayout();
    mf->SetClosing(true);
    for (CDruxDocTemplate* t : templates) {
        for (CDruxDoc* d : std::vector<CDruxDoc*>(t->GetDocuments())) d->SetModifiedFlag(false);
        t->CloseAllDocuments();
    }
    for (int kind : {229, 232, 259, 230, 952}) mf->SetCurrentDoc(kind, nullptr);
    mf->SetDesignCodeActive(false);
    mf->SetMaterialsActive(false);
    mdi_->closeAllSubWindows();
    if (minuteTimer_) minuteTimer_->stop();
    if (backupTimer_) backupTimer_->stop();
    mf->DeleteBackupFile();
    mf->SetClosing(false);
    event->accept();
}

void MainWindow::AcceptDroppedFiles() {
    setAcceptDrops(true);
    if (!mdi_) return;
    mdi_->setAcceptDrops(true);
    mdi_->viewport()->setAcceptDrops(true);
    mdi_->viewport()->installEventFilter(this);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) { HandleDrop(event); }

void MainWindow::HandleDrop(QDropEvent* event) {
    QStringList files;
    for (const QUrl& u : event->mimeData()->urls())
        if (u.isLocalFile()) files << u.toLocalFile();
    // Each file takes the place of the current document once it has been
    // read (a cancelled save question keeps it).
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    OpenFiles(files);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (mdi_ && watched == mdi_->viewport()) {
        if (event->type() == QEvent::DragEnter) {
            dragEnterEvent(static_cast<QDragEnterEvent*>(event));
            return true;
        }
        if (event->type() == QEvent::Drop) {
            HandleDrop(static_cast<QDropEvent*>(event));
            return true;
        }
    }
    // Escape in the scale box: scale 1, and the page's grid takes the keys.
    if (event->type() == QEvent::KeyPress && watched->property("druxScaleBox").toBool() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        QWidget* frame = mdi_->activeSubWindow();
        ApplyScale(qobject_cast<QLineEdit*>(watched), 1.0f, frame);
        if (auto* page = qobject_cast<CBaseChildFrame*>(frame))
            if (CViewWidget* main = page->GetMainView()) main->setFocus();
        return true;
    }
    // Escape in the span edit of the dialog bar shows the view's span again.
    if (event->type() == QEvent::KeyPress && watched->property("druxEscapeToView").toBool() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (auto* c = dynamic_cast<DialogBarClient*>(FindView(barViewId_, GetMainFrame()->GetCurrentDocType(), -1)))
            c->OnDialogBarEscape();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched->property("druxDialogBarPart").toBool())
            GetMainFrame()->CommitGridEdit();
    }
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int i = 2; i < 5; ++i)
            if (watched == panes_[i]) {
                OnCommand(panes_[i]->property("druxIndicator").toInt());
                return true;
            }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- child frames

CBaseChildFrame* MainWindow::FrameOf(DocFrame* f) { return dynamic_cast<CBaseChildFrame*>(f); }

std::vector<CBaseChildFrame*> MainWindow::ChildFrames() const {
    std::vector<CBaseChildFrame*> out;
    if (!mdi_) return out;
    for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (auto* f = qobject_cast<CBaseChildFrame*>(w))
            if (!f->IsClosingFrame()) out.push_back(f);
    return out;
}

bool MainWindow::CreateFrame(CDruxDocTemplate& tmpl, CDruxDoc& doc, DocFrame*& frame) {
    CMainFrame* mf = GetMainFrame();
    frame = nullptr;
    if (mf->IsBatchPrinting() || mf->IsCheckingLogic()) return true;
    int kind = tmpl.GetTemplateId();
    int v = mf->GetActiveViewId();
    int primary = CDruxRegistry::GetPrimaryId(kind, v);
    if (primary < 0) primary = v;
    if (!mdi_) return false;
    CBaseChildFrame* f = MakeChildFrame(tmpl.GetFrameClass(), &doc, kind, primary);
    mdi_->addSubWindow(f);
    mf->RegisterChildFrame(primary, f);
    frame = f;
    return true;
}

void MainWindow::InitialUpdateFrame(DocFrame* frame, CDruxDoc& doc, bool makeVisible) {
    CBaseChildFrame* f = FrameOf(frame);
    if (!f) return;
    // The pages made before the document had its data take it now.
    for (CViewWidget* v : f->CollectViews())
        if (auto* grid = qobject_cast<CGridViewWidget*>(v)) grid->CompleteInitialUpdate();
    f->UpdateFrameTitle();
    if (!makeVisible) return;
    // The first document window opens maximised.
    if (ChildFrames().size() == 1) f->showMaximized();
    else f->show();
    // Shown, the frame is made the active one, and what that activation
    // does may close it (a report window of a frame whose change closes its
    // report windows): a frame gone from the work area is left alone.
    if (!HoldsLiveFrame(f)) return;
    mdi_->setActiveSubWindow(f);
    CMainFrame* mf = GetMainFrame();
    ShowTreePanel(doc.GetTemplateId(), true);
    mf->ShowDockView(f->GetViewId());
    HideDocumentButtons(false);
    UpdateViewToolBars(BarViewOf(f));
    // A page of tabs shows the bars of the tab chosen.
    if (auto* tabs = qobject_cast<CTabsFrame*>(f))
        if (QTabWidget* w = tabs->GetTabWindow())
            connect(w, &QTabWidget::currentChanged, this, [this, f] {
                if (mdi_ && mdi_->activeSubWindow() == f && !f->IsClosingFrame()) UpdateViewToolBars(BarViewOf(f));
            });
}

void MainWindow::DestroyFrame(DocFrame* frame) {
    if (CBaseChildFrame* f = FrameOf(frame)) {
        GetMainFrame()->UnregisterChildFrame(f);
        f->close();
    }
}

void MainWindow::DestroyFramesOf(CDruxDoc& doc) {
    for (CBaseChildFrame* f : ChildFrames())
        if (f->GetDocument() == &doc) DestroyFrame(f);
}

void MainWindow::CloseChildFrame(CBaseChildFrame* frame) {
    if (!frame) return;
    GetMainFrame()->UnregisterChildFrame(frame);
    frame->close();
}

bool MainWindow::HoldsLiveFrame(const CBaseChildFrame* frame) const {
    // The pointer is compared before it is used: a frame the placing of
    // another closed may be gone from the work area (or closing in it).
    if (!frame || !mdi_) return false;
    for (QMdiSubWindow* w : mdi_->subWindowList())
        if (w == frame) return !frame->IsClosingFrame();
    return false;
}

void MainWindow::ActivateChildFrame(CBaseChildFrame* frame) {
    if (!HoldsLiveFrame(frame)) return;
    // Shown again or made active, the frame may be closed by what its
    // activation does (the page left storing an entry): it is not used after.
    if (frame->isMinimized()) frame->showMaximized();
    if (!HoldsLiveFrame(frame)) return;
    mdi_->setActiveSubWindow(frame);
    if (HoldsLiveFrame(frame)) frame->ActivateGridView();
}

void MainWindow::MinimizeChildFrame(CBaseChildFrame* frame) {
    if (HoldsLiveFrame(frame)) frame->showMinimized();
}

void MainWindow::PlaceChildFrame(CBaseChildFrame* frame, int x, int y, int w, int h) {
    // Placing one frame activates it, and the activation may close another
    // of the frames to place (a report window of the page left): that one
    // is passed over.
    if (!HoldsLiveFrame(frame)) return;
    // Activation may maximise the frame again (its neighbour was), so it is
    // restored and placed once more after it.
    frame->showNormal();
    frame->setGeometry(x, y, w, h);
    mdi_->setActiveSubWindow(frame);
    frame->showNormal();
    frame->setGeometry(x, y, w, h);
}

// Window list: the frame's caption.
std::string MainWindow::GetChildFrameText(CBaseChildFrame* frame) {
    return frame ? frame->windowTitle().toStdString() : std::string();
}

bool MainWindow::IsReportFrame(CBaseChildFrame* frame) {
    CViewWidget* v = frame ? frame->GetMainView() : nullptr;
    return v && v->IsReportView();
}

bool MainWindow::FrameShowsSubId(CBaseChildFrame* frame, int subId) {
    CViewWidget* v = frame ? frame->GetMainView() : nullptr;
    return v && v->IsPrintView() && v->GetSubId() == subId;
}

bool MainWindow::FrameShowsPrintView(CBaseChildFrame* frame, int viewType) {
    CViewWidget* v = frame ? frame->GetMainView() : nullptr;
    return v && v->IsPrintView() && v->GetViewId() == viewType;
}

int MainWindow::InvalidateDocViews(CDruxDoc* doc) {
    int n = 0;
    for (CBaseChildFrame* f : ChildFrames())
        if (f->GetDocument() == doc)
            for (CViewWidget* v : f->CollectViews()) {
                v->update();
                ++n;
            }
    return n;
}

void* MainWindow::FindView(int viewId, CDruxDoc* doc, int subId) {
    for (CBaseChildFrame* f : ChildFrames()) {
        if (f->GetDocument() != doc) continue;
        for (CViewWidget* v : f->CollectViews()) {
            // A grid is found by its own grid id: the panes of a splitter
            // frame are made under the frame's view id (the concrete types
            // and grades panes both under 26).
            if (v->IsGridView() && v->GetDocView() && v->GetDocView()->GetViewId() == viewId) return v;
            if (v->IsPrintView() && v->GetViewId() == viewId && (subId == -1 || v->GetSubId() == subId)) return v;
        }
    }
    return nullptr;
}

DocView* MainWindow::FindView(int viewId, int docKind, int subId) {
    CDruxDoc* doc = GetMainFrame()->GetCurrentDoc(docKind);
    auto* widget = doc ? static_cast<CViewWidget*>(FindView(viewId, doc, subId)) : nullptr;
    return widget ? widget->GetDocView() : nullptr;
}

void MainWindow::SelectGridRecord(CDruxDoc& doc, int gridId, int record) {
    if (record >= 0) FocusGridView(gridId, &doc, record, -1, -1, 0);
}

bool MainWindow::FocusGridView(int viewId, CDruxDoc* doc, int row, int column, int parentRow, int extra) {
    auto* v = static_cast<CViewWidget*>(FindView(viewId, doc, -1));
    if (!v || !v->IsGridView()) return false;
    // A record of a grid that shows one record of its owner (a load of a
    // load case): the owner's record first, so the grid shows it.
    if (parentRow >= 0)
        if (auto* grid = dynamic_cast<CGridBaseView*>(v->GetDocView()))
            if (CGridBaseView* owner = grid->FindLinkedView()) {
                const int r = parentRow + owner->GetHeaderRowCount();
                int curRow = 0, curCol = 0;
                const int c = owner->CGridCore::GetCurrentCell(curRow, curCol) && curCol >= owner->GetHeaderColCount()
                                  ? curCol
                                  : owner->GetHeaderColCount();
                if (r < owner->RowTotal()) {
                    owner->SetCurrentCell(r, c, 0);
                    owner->OnCellMoved(r, c);
                }
            }
    if (row >= 0) {
        int headerRows = v->GetHeaderRowCount(), headerCols = v->GetHeaderColCount();
        int r = row + headerRows;
        // Without a column the current one stays (the first data column
        // when there is no current cell).
        int c = headerCols;
        int curRow = 0, curCol = 0;
        if (column >= 0) c = column + headerCols;
        else if (v->GetCurrentCell(curRow, curCol) && curCol >= headerCols) c = curCol;
        if (r >= headerRows + v->GetBodyRowCount() || c >= headerCols + v->GetBodyColCount()) {
            Beep();
        } else {
            v->SetCurrentCell(r, c);
            // A tab frame or splitter tab pane shows the page of the view.
            for (QWidget* w = v; w && !qobject_cast<CBaseChildFrame*>(w); w = w->parentWidget()) {
                QWidget* stack = w->parentWidget();
                if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr))
                    if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
            }
        }
    }
    v->setFocus();
    v->update();
    return true;
}

CViewWidget* MainWindow::ActiveView() const {
    auto* f = mdi_ ? qobject_cast<CBaseChildFrame*>(mdi_->activeSubWindow()) : nullptr;
    return f && !f->IsClosingFrame() ? f->GetMainView() : nullptr;
}

void MainWindow::FocusActiveView() {
    if (CViewWidget* v = ActiveView()) {
        v->activateWindow();
        v->setFocus();
    }
}

DocView* MainWindow::GetActiveViewWindow() {
    CViewWidget* v = ActiveView();
    return v ? v->GetDocView() : nullptr;
}

void MainWindow::EnableFrame(bool enable) {
    for (QAction* a : menuBar()->actions()) a->setEnabled(enable);
    if (centralWidget()) centralWidget()->setEnabled(enable);
    for (QToolBar* bar : findChildren<QToolBar*>()) bar->setEnabled(enable);
}

void MainWindow::CurrentDocReplaced() {
    // A docked view rebuilds its picture when it paints and finds the
    // document changed; nothing else paints it when the window around it
    // stays as it was (a question answered over another part of it), so it
    // is asked to paint now.
    for (auto& [id, view] : dockViews_)
        if (view && view->isVisible()) {
            view->update();
            for (QWidget* child : view->findChildren<QWidget*>()) child->update();
        }
    if (ChartInfoWindow* info = ChartInfoWindow::Existing()) {
        info->Content().Reset();
        info->Refresh();
    }
}

void MainWindow::ResetPrintStates() {
    for (auto& [id, view] : dockViews_)
        if (view && view->IsPrintView()) view->ResetPrintState();
    for (CBaseChildFrame* f : ChildFrames())
        for (CViewWidget* v : f->CollectViews())
            if (v->IsPrintView()) v->ResetPrintState();
}

std::vector<std::string> MainWindow::GetMessageLines() {
    auto it = dockViews_.find(89);
    return it != dockViews_.end() && it->second ? it->second->GetTextLines() : std::vector<std::string>();
}

void MainWindow::MdiClientSize(int& width, int& height) {
    width = mdi_ ? mdi_->viewport()->width() : 0;
    height = mdi_ ? mdi_->viewport()->height() : 0;
}

void MainWindow::RestoreMenu(int) { RebuildRecentMenu(); }

void MainWindow::SelectFrameTab(DocFrame* frame, int tab) {
    if (auto* s = dynamic_cast<CSplitterFrame*>(frame)) s->SelectTab(tab, 0, true);
    else if (auto* t = dynamic_cast<CTabsFrame*>(frame)) t->SelectTab(tab, true);
}

void MainWindow::ShowFrameMaximized(DocFrame* frame) {
    if (CBaseChildFrame* f = FrameOf(frame)) f->showMaximized();
}

void MainWindow::CloseReportWindows(CBaseChildFrame* except) {
    for (CBaseChildFrame* f : ChildFrames())
        if (f != except && IsReportFrame(f)) CloseChildFrame(f);
}

void MainWindow::RefreshViews() {
    // The fonts may have changed: the panels' tabs follow the grid header
    // font.
    SetTabFont();
    // Grid views are rebuilt (new units, a restored undo step), and so are
    // the pictures of the graphic and report views, as the docked ones
    // below: their axes and values were laid out in the units and fonts of
    // their last build. The others are repainted.
    for (CBaseChildFrame* f : ChildFrames())
        for (CViewWidget* v : f->CollectViews()) {
            if (DocView* d = v->GetDocView(); d && d->IsGridView()) d->RebuildGrid(nullptr, true);
            else if (d && d->IsPrintView()) d->RebuildPicture();
            v->update();
        }
    // The docked pictures draw the frame as it is now (a shown one is not
    // repainted by itself; a hidden one rebuilds as it is shown).
    for (const auto& [id, view] : dockViews_)
        if (view && view->isVisible()) view->RebuildPicture();
}

void MainWindow::SelectActivePageInTree() {
    auto* frame = mdi_ ? qobject_cast<CBaseChildFrame*>(mdi_->activeSubWindow()) : nullptr;
    if (frame && !frame->IsClosingFrame()) SelectTreeItem(frame->GetViewId(), false);
}

void MainWindow::Beep() { QApplication::beep(); }

void MainWindow::ResetGraphicsCursor() { CInputDlgBarImp::ResetLocation(); }

bool MainWindow::DialogBarFields::HasDialogBar() { return w_->dialogBar_ != nullptr; }

std::string MainWindow::DialogBarFields::GetControlText(int controlId) {
    if (!w_->dialogBar_) return std::string();
    const QString name = QString::number(controlId);
    if (auto* edit = w_->dialogBar_->findChild<QLineEdit*>(name)) return edit->text().toStdString();
    if (auto* label = w_->dialogBar_->findChild<QLabel*>(name)) return label->text().toStdString();
    return std::string();
}

void MainWindow::DialogBarFields::SetControlText(int controlId, const std::string& text) {
    if (!w_->dialogBar_) return;
    const QString name = QString::number(controlId);
    if (auto* edit = w_->dialogBar_->findChild<QLineEdit*>(name)) edit->setText(Q(text));
    else if (auto* label = w_->dialogBar_->findChild<QLabel*>(name)) label->setText(Q(text));
}

void MainWindow::DialogBarFields::WarningBeep() { w_->Beep(); }

// ---------------------------------------------------------------- docked views

QDockWidget* MainWindow::DockNode(int viewId) const {
    auto it = dockNodes_.find(viewId);
    return it == dockNodes_.end() ? nullptr : it->second;
}

DocView* MainWindow::GetDockView(int viewId) {
    // The message window is there for the first check to write into; it is
    // shown when the check says so.
    if (viewId == 89 && !DockNode(89)) CreateDockView(89);
    auto it = dockViews_.find(viewId);
    return it == dockViews_.end() || !it->second ? nullptr : it->second->GetDocView();
}

void MainWindow::CreateDockView(int viewId) {
    if (!CMainFrame::IsDockedViewId(viewId) || DockNode(viewId)) return;
    if (GetMainFrame()->IsBatchPrinting() && viewId != 89) return;
    CDruxDoc* doc = GetMainFrame()->GetCurrentDoc(229);
    CViewWidget* view = view_factory::Create(DockViewClass(viewId), doc, viewId, nullptr);
    // Each docked view is titled by what it shows ("Messages", "Elevation").
    auto* node = new QDockWidget(Q(CPlaceholderView::PageName(viewId)), this);
    node->setObjectName(QString("DockView%1").arg(viewId));
    node->setWidget(view);
    addDockWidget(Qt::BottomDockWidgetArea, node);
    // The place the user left it in; its height is given when it is first
    // shown.
    restoreDockWidget(node);
    node->hide();
    dockNodes_[viewId] = node;
    dockViews_[viewId] = view;
    // View > Message Window is checked while the message window is open,
    // also after its own close button closed it.
    if (viewId == 89)
        connect(node, &QDockWidget::visibilityChanged, this, [this, node] {
            if (QAction* a = CommandAction(12778)) a->setChecked(!node->isHidden());
        });
}

bool MainWindow::CreateDockViews() {
    CMainFrame* mf = GetMainFrame();
    if (DockNode(85)) {
        if (!mf->IsBatchPrinting()) mf->ShowDockView(0);
        return false;
    }
    if (!mf->GetCurrentDoc(229)) return false;
    for (int id : CMainFrame::DockedViewIds()) CreateDockView(id);
    if (!mf->IsBatchPrinting())
        if (QDockWidget* n = DockNode(85)) n->show();
    mf->SetDockViewId(85);
    return true;
}

void MainWindow::ShowDockView(int viewId) {
    CMainFrame* mf = GetMainFrame();
    QDockWidget* node = DockNode(viewId);
    if (!node) {
        // The message window is made on its own, so that the checks of a
        // defaults or cross-section document can show it too; the graphics
        // views need a frame document and are made all at once.
        if (viewId == 89) {
            CreateDockView(89);
            node = DockNode(89);
        } else {
            CreateDockViews();
            return;
        }
    }
    int shown = mf->GetDockViewId();
    // The docked views of the pages take each other's place; the messages
    // of a check stay beside them until the user closes them, so that a
    // page change does not cover them.
    if (viewId != 89)
        for (auto& [id, other] : dockNodes_)
            if (id != viewId && id != 89 && other && !other->isHidden()) {
                other->hide();
                if (auto* v = dockViews_[id]) v->ResetPrintState();
            }
    // A view brought back comes in front of the 3D view it is tabbed with;
    // one shown already keeps its place (a click into a page does not hide
    // the 3D view).
    const bool broughtBack = node->isHidden();
    node->show();
    if (broughtBack) node->raise();
    // A docked view shown the first time takes the height the user left it
    // at, else a quarter of the screen.
    if (dockSized_.insert(viewId).second) {
        int h = plat::Settings::Instance().GetInt(kLayoutSection,
                                                  "Docked View " + std::to_string(viewId) + " Height", 0);
        if (h <= 0) h = std::max(100, (screen() ? screen()->geometry().height() : 768) / 4);
        resizeDocks({node}, {h}, Qt::Vertical);
    }
    // Beside a page's view the messages keep at least a third of the width.
    if (QDockWidget* messages = DockNode(89); messages && !messages->isHidden())
        for (auto& [id, other] : dockNodes_)
            if (id != 89 && other && !other->isHidden() && dockWidgetArea(messages) == dockWidgetArea(other) &&
                messages->width() < width() / 3)
                resizeDocks({other, messages}, {width() / 2, width() / 2}, Qt::Horizontal);
    if (shown != viewId)
        if (auto* v = dockViews_[viewId]) v->RebuildPicture();
    if (QAction* a = CommandAction(12778)) a->setChecked(DockNode(89) && !DockNode(89)->isHidden());
    mf->SetDockViewId(viewId);
}

void MainWindow::HideDockViews() {
    for (auto& [id, node] : dockNodes_) node->hide();
    if (QDockWidget* solids = View3DWindow::Dock()) solids->hide();
    solidsAside_ = false;
    if (QAction* a = CommandAction(12778)) a->setChecked(false);
}

// ---------------------------------------------------------------- tree panels

Tree* MainWindow::PanelTreeAt(int panel, int tab) const {
    if (panel < 0 || panel > 2 || !panelTabs_[panel]) return nullptr;
    return qobject_cast<Tree*>(panelTabs_[panel]->widget(tab));
}

TreeControlLink* MainWindow::GetPanelTree(int panel, int tab) { return PanelTreeAt(panel, tab); }

void MainWindow::ActivatePanelTab(int panel, int tab) {
    if (panel >= 0 && panel < 3 && panelTabs_[panel] && tab >= 0 && tab < panelTabs_[panel]->count())
        panelTabs_[panel]->setCurrentIndex(tab);
}

void MainWindow::ShowPanelTabQuietly(int panel, int tab) {
    quietTab_ = true;
    ActivatePanelTab(panel, tab);
    quietTab_ = false;
}

int MainWindow::GetActivePanelTab(int panel) {
    return panel >= 0 && panel < 3 && panelTabs_[panel] ? panelTabs_[panel]->currentIndex() : -1;
}

void MainWindow::ShowTreePanel(int kind, bool attach) {
    if (!panels_[0]) return;
    switchingPanels_ = true;
    bool batch = GetMainFrame()->IsBatchPrinting();
    int panel = kind == 229 ? 0 : (kind == 230 || kind == 952) ? 2 : (kind == 259 || kind == 232) ? 1 : -1;
    CDruxDoc* doc = GetMainFrame()->GetCurrentDoc(kind);
    auto show = [](Tree* tree, CTreeDoc* model) {
        if (!tree) return;
        if (auto* panelTree = dynamic_cast<PanelTree*>(tree)) return panelTree->Show(model);
        if (tree->GetTreeDoc() != model) tree->SetTreeDoc(model);
        tree->Refresh();
    };
    if (attach && doc && panel >= 0) {
        // The panel's trees show the document's tree models.
        CTreeDoc* input = nullptr;
        if (auto* frame = dynamic_cast<CFrameDoc*>(doc)) input = frame->GetFrameTreeDoc();
        if (auto* codes = dynamic_cast<CDesignCodeDoc*>(doc)) input = codes->GetTreeDoc();
        // The cross section shows its own input tree.
        if (!input && (kind == 230 || kind == 952)) input = doc->GetInputTreeDoc();
        if (panel == 1) {
            show(PanelTreeAt(1, 0), kind == 232 ? doc->GetMaterialsTreeDoc() : input);
        } else {
            show(PanelTreeAt(panel, 0), input);
            show(PanelTreeAt(panel, 1), doc->GetMaterialsTreeDoc());
            show(PanelTreeAt(panel, 2), doc->GetOutputTreeDoc());
        }
    }
    if (panel >= 0 && !batch) {
        // One tree panel at a time: the one of the document in use.
        for (int i = 0; i < 3; ++i)
            if (i != panel) panels_[i]->hide();
        panels_[panel]->show();
        // A panel shown the first time takes the width the user left it
        // at, else a fifth of the screen.
        if (!panelSized_[panel]) {
            panelSized_[panel] = true;
            int width = plat::Settings::Instance().GetInt(kLayoutSection,
                                                          "Panel " + std::to_string(panel) + " Width", 0);
            if (width <= 0) width = std::max(150, (screen() ? screen()->availableGeometry().width() : 1024) / 5);
            resizeDocks({panels_[panel]}, {width}, Qt::Horizontal);
            // A frame opened at start is shown before the window manager has
            // given the window its size, and the docks then keep the width
            // of the window's first layout.
            if (!windowHandle() || !windowHandle()->isExposed()) pendingPanelWidth_[panel] = width;
        }
        if (panel == 1) panelTabs_[1]->setTabText(0, S(kind == 259 ? 275 : 21491));
        if (panel != 0) panelTabs_[panel]->setCurrentIndex(0);
    }
    switchingPanels_ = false;
}

void MainWindow::HideTreePanels() {
    for (auto* p : panels_)
        if (p) p->hide();
}

int MainWindow::ShownTreePanel() const {
    for (int i = 0; i < 3; ++i)
        if (panels_[i] && panels_[i]->isVisible()) return i;
    return -1;
}

// ---------------------------------------------------------------- bars

void MainWindow::UpdateViewToolBars(int viewId) {
    barViewId_ = viewId;
    int bar = -1, dlg = -1;
    ChildBarsOf(viewId, CConfigSetting::GetIconSize() >= 2, bar, dlg);
    // A bar's going moves the keyboard focus, and the window that gets it
    // may update the bars meanwhile: each bar leaves its member before it
    // goes (never retired twice), and a window activated meanwhile has the
    // bars (its update came after this one).
    if (bar != childBarId_) {
        QToolBar* old = childBar_;
        childBar_ = nullptr;
        childBarId_ = bar;
        RetireBar(old);
        if (barViewId_ != viewId) return;
        int resource = bar == 3379 ? 423 : bar;  // 3379: 423 without its extra-information button
        // The report graphics bar has no buttons of its own: the report and
        // elevation views that ask for it carry their buttons in their own
        // windows, so they get no child bar, and nothing failed.
        const bool ownButtons = resource == 423 && resources::ToolBarButtons(resource).empty();
        if (ownButtons) {
            childBarId_ = -1;
        } else if (bar != -1 && resources::ToolBarButtons(resource).empty()) {
            CMyUtil::WriteDumpFile("CMainFrame::CreateChildToolBar(): Failed to create toolbar");
        } else if (bar != -1) {
            childBar_ = CreateToolBar(resource, QString("ChildToolBar%1").arg(bar), bar == 3379 ? 12941 : -1);
            addToolBar(Qt::TopToolBarArea, childBar_);
        }
    }
    if (dlg != dialogBarId_) {
        QToolBar* old = dialogBar_;
        dialogBar_ = nullptr;
        dialogBarId_ = dlg;
        RetireBar(old);
        if (barViewId_ != viewId) return;
        if (dlg != -1) {
            dialogBar_ = CreateDialogBar(dlg);
            addToolBar(Qt::TopToolBarArea, dialogBar_);
        }
    }
    WrapToolBars();
    // Every page starts at scale 1, also when the scale bar stays. The page
    // in front activates its views again when its grid is clicked or its
    // panes' splitter dragged, and a bar made again for it (after a tab
    // without the bar) shows the scale it draws at: a scale typed stays
    // until the user changes it or another page comes forward.
    if (dialogBar_ && (dlg == 462 || dlg == 2152))
        if (auto* scale = dialogBar_->findChild<QLineEdit*>("954")) {
            QWidget* page = mdi_ ? mdi_->activeSubWindow() : nullptr;
            const bool samePage = page ? page == scalePage_.data() : !scalePage_ && viewId == scaleViewId_;
            if (!samePage) CSectionPaneWidget::SetStretch(1.0f);
            scale->setText(QString::fromStdString(scalebar::Format(CSectionPaneWidget::GetStretch())));
            scalePage_ = page;
            scaleViewId_ = viewId;
        }
    // The coordinate read-out takes no value for the reinforcement graphics.
    if (dialogBar_ && dlg == 523)
        if (auto* x = dialogBar_->findChild<QLineEdit*>("1057")) x->setEnabled(viewId != 91 && viewId != 423);
    // The span box names the span the diagram's point pane shows: with a
    // left cantilever that is span 0 at first, not the box's own "1".
    if (dialogBar_ && (dlg == 2126 || dlg == 2153))
        if (auto* c = dynamic_cast<DialogBarClient*>(FindView(viewId, GetMainFrame()->GetCurrentDocType(), -1)))
            if (auto* edit = dialogBar_->findChild<QLineEdit*>("955")) edit->setText(Q(c->GetDialogBarShownText()));
    // The strip box names the strip the page's grids show, whichever the box
    // showed when the page was last left: the choice is the page's.
    if (dialogBar_ && (dlg == 2127 || dlg == 2154)) {
        auto* grid = dynamic_cast<CGridBaseView*>(FindView(viewId, GetMainFrame()->GetCurrentDocType(), -1));
        auto* combo = dialogBar_->findChild<QComboBox*>("3302");
        const int choice = grid ? grid->GetDialogBarChoice() : -1;
        if (combo && choice >= 0 && choice < combo->count() && combo->currentIndex() != choice) {
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(choice);
        }
    }
}

QToolBar* MainWindow::CreateDialogBar(int id) {
    auto* bar = new QToolBar(QString("DialogBar%1").arg(id), this);
    bar->setObjectName(QString("DialogBar%1").arg(id));
    bar->setProperty("druxDialogId", id);
    auto addEdit = [&](int labelId, const char* editId, const QString& text, bool spin) {
        auto* label = new QLabel(S(labelId), bar);
        // The coordinate read-out's label names the length unit.
        if (id == 523) label->setObjectName("1053");
        bar->addWidget(label);
        auto* edit = new QLineEdit(text, bar);
        edit->setObjectName(editId);
        edit->setMaximumWidth(60);
        bar->addWidget(edit);
        if (spin) {
            auto* s = new QSpinBox(bar);
            s->setObjectName("918");
            s->setRange(-1000, 1000);
            s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
            s->setMaximumWidth(18);
            bar->addWidget(s);
        }
        return edit;
    };
    auto addCombo = [&](int labelId, const QStringList& items) {
        bar->addWidget(new QLabel(S(labelId), bar));
        auto* combo = new QComboBox(bar);
        combo->setObjectName("3302");
        combo->addItems(items);
        bar->addWidget(combo);
    };
    switch (id) {
    case 462:
    case 2152: {
        // Enter applies the scale typed; the spin steps it (up enlarges).
        QLineEdit* box = addEdit(70250, "954", QString::fromStdString(scalebar::Format(1.0f)), true);
        box->setProperty("druxScaleBox", true);
        box->installEventFilter(this);
        connect(box, &QLineEdit::returnPressed, this, [this, box] {
            ApplyScale(box, scalebar::Parse(box->text().toStdString()), mdi_->activeSubWindow());
        });
        if (auto* spin = bar->findChild<QSpinBox*>("918")) {
            spin->setValue(0);
            connect(spin, &QSpinBox::valueChanged, this, [this, spin, box](int value) {
                if (value == 0) return;
                const QSignalBlocker block(spin);
                spin->setValue(0);
                const float s = scalebar::Parse(box->text().toStdString());
                ApplyScale(box, scalebar::Step(s, value > 0), mdi_->activeSubWindow());
            });
        }
        QAction* reset = bar->addAction(PictureIcon(resources::ButtonPicture(32937), id == 2152 ? 64 : 21), S(70255));
        reset->setObjectName("32937");
        connect(reset, &QAction::triggered, this, [this] { OnCommand(32937); });
        break;
    }
    case 523: {
        // Enter takes the location typed to the graphics view the bar
        // belongs to.
        QLineEdit* edit = addEdit(70251, "1057", QString(), false);
        edit->setMaximumWidth(110);
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            if (DocView* view = GetDockView(barViewId_)) view->OnCommand(1);
        });
        break;
    }
    case 2126:
    case 2153: {
        // The span of the diagram and envelope point panes: Enter takes the
        // span typed, Escape shows the span again, the spin steps it.
        QLineEdit* edit = addEdit(70252, "955", "1", true);
        auto barClient = [this]() -> DialogBarClient* {
            const int kind = GetMainFrame()->GetCurrentDocType();
            return dynamic_cast<DialogBarClient*>(FindView(barViewId_, kind, -1));
        };
        connect(edit, &QLineEdit::returnPressed, this, [barClient] {
            if (DialogBarClient* c = barClient()) c->OnDialogBarEnter();
        });
        edit->installEventFilter(this);
        edit->setProperty("druxEscapeToView", true);
        if (auto* spin = bar->findChild<QSpinBox*>("918")) {
            spin->setValue(0);
            connect(spin, &QSpinBox::valueChanged, this, [spin, barClient](int value) {
                if (value == 0) return;
                const QSignalBlocker block(spin);
                spin->setValue(0);
                // Up (a larger value) is the negative step.
                if (DialogBarClient* c = barClient()) c->OnDialogBarSpin(value > 0 ? -1 : 1);
            });
        }
        break;
    }
    case 2127:
    case 2154:
        addCombo(70253, {S(70256), S(70257)});
        // The strip chosen goes to the page's layer grids.
        connect(bar->findChild<QComboBox*>("3302"), &QComboBox::currentIndexChanged, this, [this] {
            if (DocView* view = ActiveDocView()) view->OnCommand(3302);
        });
        break;
    case 2156:
    case 2157:
        addCombo(70254, {});
        RefreshSupplierCombo(bar);
        // The supplier chosen becomes the frame's decking supplier.
        connect(bar->findChild<QComboBox*>("3302"), &QComboBox::currentIndexChanged, this, [this] {
            if (DocView* view = ActiveDocView()) view->OnCommand(3302);
        });
        break;
    default: break;
    }
    // A click anywhere on the dialog bar stores the cell being edited
    // first.
    bar->installEventFilter(this);
    bar->setProperty("druxDialogBarPart", true);
    for (QWidget* part : bar->findChildren<QWidget*>()) {
        part->setProperty("druxDialogBarPart", true);
        part->installEventFilter(this);
    }
    return bar;
}

void MainWindow::DestroyChildBars() {
    QToolBar* child = childBar_;
    QToolBar* dialog = dialogBar_;
    childBar_ = dialogBar_ = nullptr;
    childBarId_ = dialogBarId_ = -1;
    RetireBar(child);
    RetireBar(dialog);
}

// A bar leaves the window at once: out of its layout and hidden, so that
// the focus moves off a field of it while the field still stands, and out
// of the window's children, so that nothing finds it by its name. It is
// freed only once the event being handled is over: the bars are rebuilt
// while the application tells of a focus change (a page's grid taking the
// focus from a field of the old dialog bar), and every listener of that
// change told after the window is handed the field the focus left.
void MainWindow::RetireBar(QToolBar* bar) {
    if (!bar) return;
    removeToolBar(bar);
    bar->hide();
    bar->setParent(nullptr);
    bar->deleteLater();
    // A window closed before the events were handled frees what is left.
    std::erase_if(retiredBars_, [](const QPointer<QToolBar>& b) { return b.isNull(); });
    retiredBars_.emplace_back(bar);
}

void MainWindow::HideDocumentButtons(bool hide) {
    if (!hide && GetMainFrame()->IsBatchPrinting()) return;
    for (int id : kDocumentButtons)
        if (QAction* a = CommandAction(id)) a->setVisible(!hide);
    UpdateSeparators(mainBar_);
}

void MainWindow::SetStatusText(const std::string& text, int pane) {
    // The text shows at once, during a long task too.
    if (pane >= 0 && pane < 5 && panes_[pane]) {
        panes_[pane]->setText(Q(text));
        panes_[pane]->repaint();
    }
}

void MainWindow::ShowStatusTextLater(const std::string& text, int pane) {
    if (pane >= 0 && pane < 5 && panes_[pane]) panes_[pane]->setText(Q(text));  // QLabel updates itself
}

void MainWindow::ShowUpdateState(bool available, int version) {
    if (!panes_[4]) return;
    if (!available) {
        panes_[4]->setPixmap(QPixmap());
        panes_[4]->setToolTip(S(45018));
        SetStatusText(S(45018).toStdString(), 0);
        return;
    }
    const QString text = S(45015).replace("%s", QString::fromStdString(CMyUtil::VersionNumberToString(version)));
    panes_[4]->setToolTip(text);
    panes_[4]->setPixmap(PictureIcon(resources::ButtonPicture(kUpdateIcon), 16).pixmap(16, 16));
    SetStatusText(text.toStdString(), 0);
    // The notice in a balloon pointing at the status bar's top 24 pixels
    // left of the window's right edge, unless one is shown already: a
    // close button, ten seconds, and a click on it opens the download page.
    // It is anchored on the update pane, whose corner of the window it
    // follows when the window moves or is resized.
    if (!balloon_) balloon_ = std::make_unique<BalloonWidget>();
    if (balloon_->Balloon().IsShown()) return;
    const QPoint anchor = panes_[4]->mapFrom(this, QPoint(width() - 24, statusBar()->geometry().top()));
    balloon_->ShowFor(panes_[4], S(45045), text, balloon::kShowCloseButton, 10000, anchor,
                      S(about_text::kMakerAddress));
}

void MainWindow::UpdateStatusPanes() {
    if (!panes_[0]) return;
    bool frame = GetMainFrame()->GetCurrentDocType() == 229;
    // The prestress preferences appear for a current frame document only.
    QString basis = S(CConfigSetting::GetReprofileBasis() == 3237 ? 33059 : 21392);
    QString spacing = S(CConfigSetting::GetProfileSpacingRounding() == 3240 ? 33060 : 33061);
    panes_[2]->setText(frame ? basis : QString());
    panes_[2]->setToolTip(frame ? S(33237) + ": " + basis : QString());
    panes_[3]->setText(frame ? spacing : QString());
    panes_[3]->setToolTip(frame ? S(21554) + ": " + spacing : QString());
    ShowUpdateLock(GetMainFrame()->IsUpdateLocked());
}

void MainWindow::ShowUpdateLock(bool locked) {
    if (!panes_[1]) return;
    // Only a frame document's grids hold back updates.
    bool frame = GetMainFrame()->GetCurrentDocType() == 229;
    panes_[1]->setPixmap(frame && locked ? PictureIcon(resources::ButtonPicture(33580), 16).pixmap(16, 16) : QPixmap());
    panes_[1]->setToolTip(frame ? S(locked ? 33580 : 33554) : QString());
}

void MainWindow::UpdateTitle() {
    CMainFrame* mf = GetMainFrame();
    setWindowTitle(MainTitle());
    if (mf->GetCurrentDocType() == -1) {
        HideDocumentButtons(true);
        HideTreePanels();
        HideDockViews();
    }
    for (CBaseChildFrame* f : ChildFrames()) f->UpdateFrameTitle();
}

// ---------------------------------------------------------------- trees

void MainWindow::SetTreeNodeImages(int viewId, int image, int selectedImage) {
    CMainFrame* mf = GetMainFrame();
    int kind = mf->GetCurrentDocType();
    int panel = kind == 229 ? 0 : (kind == 230 || kind == 952) ? 2 : (kind == 232 || kind == 259) ? 1 : -1;
    int tab = mf->GetTreeTabForView(viewId);
    if (Tree* t = PanelTreeAt(panel, tab < 0 ? 0 : tab)) t->SetItemImageByViewId(viewId, image, selectedImage);
}

void MainWindow::RefreshTree(CTreeDoc* model) {
    for (int p = 0; p < 3; ++p)
        for (int t = 0; t < 3; ++t)
            if (Tree* tree = PanelTreeAt(p, t))
                if (model && tree->GetTreeDoc() == model) tree->Refresh();
}

// ---------------------------------------------------------------- dialogs

bool MainWindow::AskSaveFileName(CDruxDoc& doc, bool, std::string& name) {
    std::vector<FileFilter> filters;
    std::string ext = doc.GetFileExtension(), filterName;
    if (CDruxDocTemplate* t = doc.GetDocTemplate()) t->GetDocString(filterName, CDruxDocTemplate::filterName);
    if (!ext.empty()) filters.push_back({filterName.empty() ? ext : filterName, "*" + ext});
    filters.push_back({LoadStr(61442), "*.*"});
    int index = 0;
    std::string folder;
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) folder = name.substr(0, slash + 1);
    return PromptFileName(name, LoadStr(70258), false, folder, filters, ext.empty() ? ext : ext.substr(1), index);
}

namespace {

// The name filters of a file dialog; a filter's name may already show its
// pattern ("... Files (*.kpf)").
QStringList NameFilters(const std::vector<FileFilter>& filters) {
    QStringList list;
    for (const auto& f : filters)
        list << Q(f.name.find("(" + f.pattern + ")") != std::string::npos ? f.name : f.name + " (" + f.pattern + ")");
    return list;
}


}  // namespace

namespace mainwindow {

ShortcutStateRefresher::ShortcutStateRefresher(MainWindow* window) : QObject(window), window_(window) {}

bool ShortcutStateRefresher::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
            (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35))
            window_->UpdateEditMenu();
    }
    return false;
}

DisabledItemStatus::DisabledItemStatus(QMainWindow* window) : QObject(window), window_(window) {}

bool DisabledItemStatus::eventFilter(QObject* watched, QEvent* event) {
    // A menu clears the text of the enabled item the pointer left after
    // this filter has shown the disabled item's under it: while that text
    // is shown, only this filter clears it.
    if (event->type() == QEvent::StatusTip) return item_ && static_cast<QStatusTipEvent*>(event)->tip().isEmpty();
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::Hide) return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu) return false;
    if (event->type() == QEvent::Hide) {
        if (menu == menu_) Show(nullptr, nullptr);
        return false;
    }
    QAction* under = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (under && (under->isEnabled() || under->isSeparator())) under = nullptr;
    // The menu itself shows an enabled item's text; a disabled item's text
    // is cleared here.
    if (under != item_ || (under && menu != menu_)) {
        if (under) Show(menu, under);
        else if (item_) Show(nullptr, nullptr);
    }
    return false;
}

void DisabledItemStatus::Show(QMenu* menu, QAction* item) {
    menu_ = menu;
    item_ = item;
    QStatusTipEvent tip(item ? item->statusTip() : QString());
    QCoreApplication::sendEvent(window_, &tip);
}

}  // namespace mainwindow

QIcon CommandButtonIcon(int commandId, int size) { return PictureIcon(resources::ButtonPicture(commandId), size); }

QString CommandButtonTip(int commandId) {
    QString status, tip;
    SplitPrompt(commandId, status, tip);
    return tip;
}

bool MainWindow::PromptFileNames(std::vector<std::string>& names, const std::string& title, const std::string& folder,
                                 const std::vector<FileFilter>& filters) {
    QFileDialog dlg(this, Q(title), Q(folder));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFiles);
    dlg.setNameFilters(NameFilters(filters));
    AttachFilePreview(dlg);
    plat::FitFileColumns(dlg);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    names.clear();
    for (const QString& f : dlg.selectedFiles()) names.push_back(f.toStdString());
    return true;
}

bool MainWindow::RunPrintSetup() {
    std::string title = LoadStr(1140);
    title = title.substr(title.find('\n') + 1);
    return QtPrintPort::RunSetup(this, Q(title));
}

bool MainWindow::PromptFileName(std::string& name, const std::string& title, bool open, const std::string& folder,
                                const std::vector<FileFilter>& filters, const std::string& defaultExt,
                                int& filterIndex) {
    const QStringList list = NameFilters(filters);
    QFileDialog dlg(this, Q(title), Q(folder));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setNameFilters(list);
    dlg.setDefaultSuffix(Q(defaultExt));
    if (filterIndex >= 0 && filterIndex < list.size()) dlg.selectNameFilter(list[filterIndex]);
    if (!name.empty()) dlg.selectFile(Q(name));
    if (open) AttachFilePreview(dlg);
    plat::FitFileColumns(dlg);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    name = dlg.selectedFiles().front().toStdString();
    filterIndex = static_cast<int>(list.indexOf(dlg.selectedNameFilter()));
    return true;
}



// ---------------------------------------------------------------- grid views

DocView* MainWindow::ActiveDocView() const {
    QWidget* focus = QApplication::focusWidget();
    // A docked view with the focus is the active view when it is the
    // message window or prints itself (the tendon profile beside the
    // prestress page); the others leave the commands to the page.
    for (const auto& [id, docked] : dockViews_) {
        if (!docked || !focus || !(docked == focus || docked->isAncestorOf(focus))) continue;
        DocCommandState prints;
        if (id == 89 || (docked->GetDocView() && docked->GetDocView()->OnUpdateCommand(57607, prints)))
            return docked->GetDocView();
    }
    auto* frame = mdi_ ? qobject_cast<CBaseChildFrame*>(mdi_->activeSubWindow()) : nullptr;
    if (!frame) return nullptr;
    for (CViewWidget* v : frame->CollectViews())
        if (focus && (v == focus || v->isAncestorOf(focus))) return v->GetDocView();
    CViewWidget* main = frame->GetMainView();
    return main ? main->GetDocView() : nullptr;
}

void MainWindow::UpdateEditMenu() {
    UpdateCommandStates();
    CMainFrame* mf = GetMainFrame();
    UndoCommandState undo, redo;
    mf->OnUpdateUndo(undo);
    mf->OnUpdateRedo(redo);
    // Undo and Redo say, when disabled, that there is no step, as Undo
    // to and Redo to do; enabled, their tool tip is their text, which
    // names the step.
    auto undoState = [](QAction* a, const UndoCommandState& state, int noStep) {
        // The word's first letter is the item's (an '&' of the step's
        // name is shown as one).
        a->setText("&" + Q(state.text.substr(0, state.text.find('\t'))).replace('&', "&&"));
        a->setEnabled(state.enabled);
        const QString why = state.enabled ? QString() : S(noStep);
        a->setToolTip(why);
        a->setStatusTip(why);
    };
    if (QAction* a = CommandAction(1223)) undoState(a, undo, 76394);
    if (QAction* a = CommandAction(1224)) undoState(a, redo, 76395);
    // The commands the active view has rules for; without a view that
    // answers they are disabled.
    DocView* view = ActiveDocView();
    for (int id : {57635, 57634, 57637, 12781, 12784, 57607, 57608, 57609, 33695})
        if (QAction* a = CommandAction(id)) ApplyViewCommandState(a, view, id);
}

void MainWindow::ApplyActionState(QAction* a, bool enabled, const std::string& why) {
    if (!a->property("druxTip").isValid()) {
        a->setProperty("druxTip", a->toolTip());
        a->setProperty("druxStatus", a->statusTip());
    }
    a->setEnabled(enabled);
    const QString reason = Q(why);
    a->setToolTip(enabled || reason.isEmpty() ? a->property("druxTip").toString() : reason);
    a->setStatusTip(enabled || reason.isEmpty() ? a->property("druxStatus").toString() : reason);
}

void MainWindow::ApplyViewCommandState(QAction* a, DocView* view, int id) {
    // The view decides; a view that does not answer for the command cannot
    // run it, and says so.
    DocCommandState state;
    const bool handled = view && view->OnUpdateCommand(id, state);
    std::string reason = handled ? state.reason : std::string();
    if (!handled) {
        const QVariant tip = a->property("druxTip");
        const std::string name = (tip.isValid() ? tip.toString() : a->toolTip()).toStdString();
        reason = FillPlaceholders(LoadStr(kStrNotOnThisPage), {name});
        // Another pane of the page carries the command (one beside it or
        // on a tab behind it): the reason says where it works, not that it
        // is missing.
        auto* frame = mdi_ ? qobject_cast<CBaseChildFrame*>(mdi_->activeSubWindow()) : nullptr;
        bool elsewhere = false;
        for (CViewWidget* v : frame ? frame->findChildren<CViewWidget*>() : QList<CViewWidget*>()) {
            DocView* pane = v->GetDocView();
            DocCommandState other;
            if (!pane || pane == view || !pane->OnUpdateCommand(id, other)) continue;
            const auto* grid = dynamic_cast<const CGridBaseView*>(pane);
            const int paneName = grid ? PaneNameId(grid->GetGridId()) : 0;
            reason = paneName ? FillPlaceholders(LoadStr(kStrWorksInPane), {name, LoadStr(paneName)})
                              : FillPlaceholders(LoadStr(kStrWorksInOtherPane), {name});
            elsewhere = true;
            break;
        }
        // Simple/Detail belongs to the pages of beams, drop panels and
        // transverse beams.
        if (!elsewhere && id == 12786) reason = FillPlaceholders(LoadStr(kStrWorksOnBeamPages), {name});
    }
    ApplyActionState(a, handled && state.enabled, reason);
}

bool MainWindow::LeaveEditedCells() {
    // The grids of the work area's windows and of the docked views (the
    // view the commands go to among them). Each stores its entry, or gives
    // a refused one up as leaving the grid gives it up (the stored value
    // shown again, the status bar says so): a command that refills the grid
    // would otherwise leave it editing a cell whose editor is gone, with
    // Undo greyed. What a store does may close windows (the report windows
    // of the frame changed): a grid gone by then is passed over.
    std::vector<QPointer<CGridViewWidget>> grids;
    auto add = [&grids](QWidget* w) {
        if (auto* g = qobject_cast<CGridViewWidget*>(w))
            if (std::find(grids.begin(), grids.end(), g) == grids.end()) grids.emplace_back(g);
    };
    for (CBaseChildFrame* f : ChildFrames())
        for (CViewWidget* v : f->CollectViews()) add(v);
    for (const auto& [id, v] : dockViews_) add(v);
    bool stored = true;
    for (const QPointer<CGridViewWidget>& g : grids)
        if (g && (g->View().IsEditing() || g->View().HasInvalidCell()) && !g->View().LeaveCell()) stored = false;
    return stored;
}

bool MainWindow::IsGridEditing() {
    auto* grid = dynamic_cast<CGridBaseView*>(ActiveDocView());
    return grid && grid->IsEditing();
}

void MainWindow::ShowEditText(const std::string& text, int, int) { ShowStatusTextLater(text, 0); }

Tree* MainWindow::TreeForView(int viewId) const {
    CMainFrame* mf = GetMainFrame();
    const int kind = mf->GetCurrentDocType();
    const int panel = kind == 229 ? 0 : (kind == 230 || kind == 952) ? 2 : (kind == 232 || kind == 259) ? 1 : -1;
    const int tab = mf->GetTreeTabForView(viewId);
    return PanelTreeAt(panel, tab < 0 ? 0 : tab);
}

void MainWindow::SetTreeNodeState(int viewId, int state) {
    Tree* t = TreeForView(viewId);
    if (!t || t->FindItemByViewId(viewId) < 0) return;
    // The mark is the node's image in the control; the model keeps its
    // state (it is stored with the document).
    if (!markedNodes_.count(viewId)) {
        const int i = t->FindItemByViewId(viewId);
        markedNodes_[viewId] = {t->GetItemImage(i), t->GetItemSelectedImage(i)};
    }
    t->SetItemImageByViewId(viewId, state, state);
}

int MainWindow::GetTreeNodeState(int viewId) {
    Tree* t = TreeForView(viewId);
    return t ? t->GetItemImageByViewId(viewId) : -1;
}

bool MainWindow::RefreshTreeItemState(int viewId) {
    Tree* t = TreeForView(viewId);
    if (!t || t->FindItemByViewId(viewId) < 0) return false;
    auto it = markedNodes_.find(viewId);
    if (it != markedNodes_.end()) {
        t->SetItemImageByViewId(viewId, it->second.first, it->second.second);
        markedNodes_.erase(it);
    }
    return true;
}

void MainWindow::SelectTreeItem(int viewId, bool bringToFront) {
    Tree* t = TreeForView(viewId);
    if (!t) return;
    t->SelectItemByViewId(viewId);
    if (bringToFront)
        for (int p = 0; p < 3; ++p)
            if (panelTabs_[p] && panelTabs_[p]->indexOf(t) >= 0) panelTabs_[p]->setCurrentWidget(t);
}

bool MainWindow::HasInputTree() { return PanelTreeAt(0, 0) != nullptr; }

void MainWindow::StepTreeItem(int viewId, bool forward) {
    Tree* t = TreeForView(viewId);
    if (!t) return;
    SelectTreeItem(viewId, true);
    QTreeWidgetItem* item = t->currentItem();
    if (!item) return;
    QTreeWidgetItem* next = nullptr;
    if (forward) {
        if (item->childCount() > 0) item->setExpanded(true);
        next = t->itemBelow(item);
        if (!next) next = t->topLevelItem(0);
    } else {
        next = t->itemAbove(item);
        if (next && next->childCount() > 0) {
            next->setExpanded(true);
            next = t->itemAbove(item);
        }
        if (!next) {
            next = t->topLevelItem(t->topLevelItemCount() - 1);
            while (next && next->childCount() > 0 && next->isExpanded()) next = next->child(next->childCount() - 1);
        }
    }
    if (!next) return;
    t->setCurrentItem(next);
    t->ActivateSelectedItem();
}

std::vector<GridToolButton> MainWindow::GetChildToolBarButtons() {
    std::vector<GridToolButton> out;
    if (!childBar_) return out;
    for (QAction* a : childBar_->actions()) {
        if (a->isSeparator()) out.push_back({0, false});
        else if (a->isVisible()) out.push_back({a->data().toInt(), a->isEnabled()});
    }
    return out;
}

void MainWindow::HideChildToolBarButtons(const std::vector<int>& commandIds, bool hide) {
    if (!childBar_) return;
    for (QAction* a : childBar_->actions())
        if (std::find(commandIds.begin(), commandIds.end(), a->data().toInt()) != commandIds.end()) a->setVisible(!hide);
    UpdateSeparators(childBar_);
}

void MainWindow::RefreshSupplierCombo(QToolBar* bar) {
    auto* combo = bar ? bar->findChild<QComboBox*>("3302") : nullptr;
    if (!combo) return;
    const QSignalBlocker block(combo);
    combo->clear();
    CDruxDoc* doc = GetMainFrame()->GetCurrentDoc(229);
    auto* decking = doc ? dynamic_cast<DefMetalDecking*>(doc->GetDataItem(30, 0)) : nullptr;
    if (!decking) return;
    std::vector<std::string> names;
    decking->GetSupplierNames(names);
    for (const std::string& n : names) combo->addItem(Q(n));
    combo->setCurrentIndex(std::max(decking->GetActiveSupplierIndex(), 0));
}

std::string MainWindow::GetDialogBarText() {
    if (!dialogBar_) return std::string();
    if (dialogBarId_ == 2156 || dialogBarId_ == 2157)
        if (auto* combo = dialogBar_->findChild<QComboBox*>("3302")) return combo->currentText().toStdString();
    auto* edit = dialogBar_->findChild<QLineEdit*>("955");
    return edit ? edit->text().toStdString() : std::string();
}

void MainWindow::SetDialogBarText(const std::string& text) {
    if (!dialogBar_) return;
    if (dialogBarId_ == 2156 || dialogBarId_ == 2157) {
        RefreshSupplierCombo(dialogBar_);
        return;
    }
    if (auto* edit = dialogBar_->findChild<QLineEdit*>("955")) edit->setText(Q(text));
}

int MainWindow::GetDialogBarValue() {
    if (!dialogBar_) return 0;
    if (dialogBarId_ == 2126 || dialogBarId_ == 2153)
        if (auto* edit = dialogBar_->findChild<QLineEdit*>("955")) return edit->text().toInt();
    if (dialogBarId_ == 2127 || dialogBarId_ == 2154)
        if (auto* combo = dialogBar_->findChild<QComboBox*>("3302")) return std::max(combo->currentIndex(), 0);
    return 0;
}

bool MainWindow::IsMessageWindowVisible() {
    QDockWidget* node = DockNode(89);
    return node && node->isVisible();
}
