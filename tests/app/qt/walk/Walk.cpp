#include "tests/app/qt/walk/Walk.h"

#include <QAbstractEventDispatcher>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDockWidget>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QToolBar>
#include <QtTest/QTest>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#if DRUX_WALK_XCB
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <tuple>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/ResourceFiles.h"
#include "app/Projects.h"
#include "app/UndoList.h"
#include "app/qt/MainWindow.h"
#include "app/qt/PanelTree.h"
#include "app/qt/SingleInstance.h"
#include "graphics/qt/PrintViewWidget.h"
#include "graphics/qt/SectionPaneWidget.h"
#include "graphics/qt/View3DWidget.h"
#include "document/DocTemplate.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "defaults/documents/FolderBrowser.h"
#include "document/GridDataItem.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "grid/qt/GridWidget.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/StepProgress.h"
#include "platform/StringTable.h"
#include "reports/qt/ReportViews.h"
#include "tests/app/FileNewFrame.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/support/TestEnvironment.h"
#include "ui/DlgMessage.h"
#include "ui/NewFrameDialog.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/DialogWidget.h"
#include "ui/qt/InputTree.h"
#include "ui/qt/ProgressWindowUi.h"
#include "ui/qt/Tree.h"
#include "ui/tree/TreeDoc.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/qt/XSectionViewWidget.h"

namespace walk {

namespace walk_detail {

// The commands that hand over to another program or end it: help in a
// browser, e-mail, the web site, Exit.
const std::set<int> kHandedOver = {32931, 32930, 57666, 33544, 33556, 1211, 3565, 57665};

// The numbers and texts a user may type that a cell or field must refuse or
// store sensibly (from the walk's third edition): not-a-number, infinity,
// minus zero, the largest and a denormal double, one beyond a float, a comma
// as decimal point, and long texts.
const std::vector<std::string>& BadNumbers() {
    static const std::vector<std::string> values = {
        "nan", "inf", "-inf", "-0", "1e308", "1e-320", "1e39", "-1e39", "12,5", "1,5e3",
        std::string(400, '9'), std::string(300, 'x'), "1.5.5", "0x10", " 250 "};
    return values;
}

std::string Short(const std::string& s, size_t n = 100) {
    std::string t = s.substr(0, n);
    for (char& c : t)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return t;
}

// A text of the program's as the log keeps it: the seconds a run took
// ("(0.01 s)") say how fast the machine was, which a replay must not
// depend on.
std::string WithoutTimes(const std::string& text) {
    static const std::regex seconds(R"(\(\d+(\.\d+)? s\))");
    return std::regex_replace(text, seconds, "(_ s)");
}

std::set<CDruxDoc*> OpenDocuments() {
    std::set<CDruxDoc*> open;
    std::vector<CDruxDocTemplate*> templates;
    CDruxRegistry::GetDocTemplates(templates);
    for (CDruxDocTemplate* t : templates)
        for (CDruxDoc* d : t->GetDocuments()) open.insert(d);
    return open;
}

// A value typed into a field the way a user does: focus, select all,
// keys, Tab to leave.
void TypeField(CDialogWidget& w, QLineEdit* edit, const std::string& text) {
    if (!edit || !edit->isEnabled() || !edit->isVisible()) return;
    if (QApplication::activeWindow() != &w) QApplication::setActiveWindow(&w);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(text));
    QTest::keyClick(edit, Qt::Key_Tab);
}

}  // namespace walk_detail

// Under an X display the window manager acts on the program's windows in
// its own time: it gives the focus to a window shown, and back to the main
// window when one closes, often later than the step that showed it (a
// loaded machine's manager lags by a second and more). A late focus change
// closes a menu the next step opened, or moves a cell's editor out of the
// focus. The walk asks the manager something it answers in order after all
// it was asked before, and goes on when the answer is in: every focus
// change the manager made for the step came before it. The request takes a
// state the main window never has (shaded) from its _NET_WM_STATE, and the
// manager answers by writing the property again.
class WindowManagerSync : public QAbstractNativeEventFilter {
public:
    WindowManagerSync() {
#if DRUX_WALK_XCB
        if (QGuiApplication::platformName() != "xcb") return;
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        connection_ = x11 ? x11->connection() : nullptr;
        if (!connection_) return;
        state_ = Atom("_NET_WM_STATE");
        shaded_ = Atom("_NET_WM_STATE_SHADED");
        if (!state_ || !shaded_) connection_ = nullptr;
        else QCoreApplication::instance()->installNativeEventFilter(this);
#endif
    }
    ~WindowManagerSync() override {
        if (connection_) QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    // The manager's answer waited for (at once without an X display, or
    // with no manager: none comes within a minute).
    bool Sync(QWidget* window) {
#if DRUX_WALK_XCB
        if (!connection_ || !window || !window->isVisible() || !window->windowHandle()) return true;
        if (!failed_) {
            const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = id;
            event.type = state_;
            event.data.data32[0] = 0;  // _NET_WM_STATE_REMOVE
            event.data.data32[1] = shaded_;
            event.data.data32[3] = 1;  // asked by an application
            window_ = id;
            answered_ = false;
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
            xcb_send_event(connection_, 0, screen->root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&event));
            xcb_flush(connection_);
            // A manager that never answers is asked no more.
            if (!QTest::qWaitFor([this] { return answered_; }, 60000)) failed_ = true;
        }
#endif
        return !failed_;
    }
    // The X keyboard focus put on the window itself where it is elsewhere
    // (on a window closed, or on none), as a manager that gives the focus
    // on a click does when the user clicks the window: true when it moved.
    bool Focus(QWidget* window) {
#if DRUX_WALK_XCB
        if (!connection_ || !window || !window->isVisible() || !window->windowHandle()) return false;
        const auto id = static_cast<xcb_window_t>(window->winId());
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        const bool elsewhere = reply && reply->focus != id;
        std::free(reply);
        if (!elsewhere) return false;
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        return true;
#else
        (void)window;
        return false;
#endif
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#if DRUX_WALK_XCB
        if (type == "xcb_generic_event_t") {
            auto* event = static_cast<xcb_generic_event_t*>(message);
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (property->atom == state_ && property->window == window_) answered_ = true;
            }
        }
#endif
        return false;
    }

private:
#if DRUX_WALK_XCB
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : 0;
        std::free(reply);
        return atom;
    }
    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t state_ = 0, shaded_ = 0;
    xcb_window_t window_ = 0;
#else
    void* connection_ = nullptr;
#endif
    bool answered_ = false;
    bool failed_ = false;
};

namespace walk_detail {

// The answer to a modal window given from the event loop, after the
// timer's call that chose it has returned: a question the window asks as it
// closes (no such file) is a modal window of its own, which a later tick
// answers; the timer does not run again while its own call runs.
void Later(QWidget* window, std::function<void()> answer) {
    window->setProperty("walkQueued", true);
    QPointer<QWidget> queued(window);
    QMetaObject::invokeMethod(
        window,
        [queued, answer = std::move(answer)] {
            if (!queued) return;
            queued->setProperty("walkQueued", false);
            answer();
        },
        Qt::QueuedConnection);
}

}  // namespace walk_detail

using namespace walk_detail;

int WalkUi::MessageBox(const std::string& text, unsigned style, const std::string& caption, int helpId) {
    messages.push_back({text, style, caption, helpId});
    if (messages.size() > 50) messages.erase(messages.begin(), messages.begin() + 25);
    return walker_.AnswerMessage(text, style);
}

// The messages of Qt the program's calls made since the step began (from
// the ninth edition), and the handler that was installed before the walk's.
std::vector<std::string>& StepQtMessages() {
    static std::vector<std::string> messages;
    return messages;
}
namespace {
QtMessageHandler previousQtHandler = nullptr;
void RecordingQtHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::string message = text.toStdString();
    if (IsProgramQtMessage(type, context.category, message) && StepQtMessages().size() < 20)
        StepQtMessages().push_back(message);
    if (previousQtHandler) previousQtHandler(type, context, text);
}
}  // namespace

bool IsProgramQtMessage(QtMsgType type, const char* category, const std::string& text) {
    if (type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg) return false;
    const std::string cat = category ? category : "";
    // The display's and the platform plugins' notes (xcb, offscreen, the
    // keyboard map, OpenGL), the fonts of the machine and the desktop's
    // accessibility bus are no call of the program's.
    for (const char* other : {"qt.qpa", "qt.xkb", "qt.glx", "qt.opengl", "qt.text.font", "qt.accessibility",
                              "qt.dbus", "qt.svg"})
        if (cat.rfind(other, 0) == 0) return false;
    if (text.rfind("This plugin does not support", 0) == 0) return false;
    return true;
}

Walker::Walker(Options options) : options_(std::move(options)), rng_(options_.seed) {
    getrlimit(RLIMIT_FSIZE, &startLimit_);
    if (!options_.log.empty()) logFd_ = ::open(options_.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    Start();
}

Walker::~Walker() {
    Stop();
    if (logFd_ >= 0) ::close(logFd_);
}

void Walker::Log(const std::string& line) {
    if (logFd_ < 0) return;
    if (holdLog_) {
        heldLog_.push_back(line);
        return;
    }
    const std::string text = line + "\n";
    // Written straight to the file: a run that dies leaves every line.
    if (::write(logFd_, text.data(), text.size()) < 0) return;
}

int Walker::Pick(int n) {
    if (n <= 1) return 0;
    return static_cast<int>(rng_() % static_cast<uint64_t>(n));
}

bool Walker::Chance(double p) { return static_cast<double>(rng_() % 1000000) < p * 1000000.0; }

CFrameDoc* Walker::Frame() const { return dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229)); }

int Walker::AnswerMessage(const std::string& text, unsigned style) {
    using namespace plat;
    std::vector<int> buttons;
    switch (style & MsgButtonMask) {
    case MsgOkCancel: buttons = {IdOk, IdCancel}; break;
    case MsgAbortRetryIgnore: buttons = {IdAbort, IdRetry, IdIgnore}; break;
    case MsgYesNoCancel: buttons = {IdYes, IdNo, IdNo, IdCancel}; break;
    case MsgYesNo: buttons = {IdYes, IdNo}; break;
    case MsgRetryCancel: buttons = {IdRetry, IdCancel, IdCancel}; break;
    default: buttons = {IdOk}; break;
    }
    const int answer = buttons[static_cast<size_t>(Pick(static_cast<int>(buttons.size())))];
    static const char* names[] = {"", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
    // A message that names a file of the walk's folder names it from
    // there: each walk has a folder of its own.
    std::string said = text;
    for (size_t at = said.find(options_.folder); at != std::string::npos; at = said.find(options_.folder, at))
        said.replace(at, options_.folder.size(), "<folder>/");
    Log("    message \"" + WithoutTimes(Short(said)) + "\" -> " + names[answer]);
    answers_.push_back({text, answer});
    return answer;
}

void Walker::Start() {
    const std::string& folder = options_.folder;
    plat::Settings::UseFile(folder + "settings.ini");
    resources::SetFolder(testenv::SourceDir() + "/resources");
    SingleInstance::SetPathForTesting(QString::fromStdString(folder + "run/instance.sock"));
    DocServices().SetRuntimeDirectory(folder);
    plat::DefaultHeadlessUi().Reset();
    ui_ = std::make_unique<WalkUi>(*this);
    plat::SetUi(ui_.get());
    GetMainFrame()->Reset();
    TheApp().GetRecentFileList().Clear();
    shippeddefaults::Configure(folder, "AS3600-2018");
    if (options_.edition >= 4 && !wmSync_) wmSync_ = std::make_unique<WindowManagerSync>();
    window_ = std::make_unique<MainWindow>();
    window_->resize(1280, 900);
    window_->Install();
    window_->show();
    progress_ = std::make_unique<ProgressWindowUi>(window_.get());
    plat::SetStepProgress(progress_.get());
    // Calculate's Cancel at the step the seed drew.
    progress_->SetStepHook([this](CDialogWidget& w) {
        ++calcSteps_;
        if (cancelAt_ > 0 && calcSteps_ == cancelAt_) {
            Log("    Cancel at calculation step " + std::to_string(calcSteps_));
            if (auto* p = dynamic_cast<CDlgProgress*>(&w.Dialog())) p->OnCancel();
        }
    });
    CDialogWidget::SetShownHook([this](CDialogWidget& w) { OnDialog(w); });
    urls_ = std::make_unique<UrlSink>();
    urls_->seen = [this](const QUrl& url) { Log("    handed over: " + url.toString().toStdString()); };
    for (const char* scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(scheme, urls_.get(), "open");
    CGraphicReportView::SetExportedFileOpener([this](const std::string& path) {
        Log("    exported file not opened: " + path);
        return true;
    });
    strayTimer_ = new QTimer(window_.get());
    QObject::connect(strayTimer_, &QTimer::timeout, [this] { AnswerStrayWindows(); });
    strayTimer_->start(20);
    TheApp().InitInstance({});
    Settle();
    FrontMainWindow();
    if (options_.edition >= 9) previousQtHandler = qInstallMessageHandler(RecordingQtHandler);
}

void Walker::Stop() {
    if (!window_) return;
    if (options_.edition >= 9) {
        qInstallMessageHandler(previousQtHandler);
        previousQtHandler = nullptr;
    }
    strayTimer_->stop();
    CDialogWidget::SetShownHook(nullptr);
    CMainFrame* mf = GetMainFrame();
    for (int kind : {229, 230, 952, 232, 259}) {
        mf->SetDesignCodeActive(kind == 259);
        mf->SetMaterialsActive(kind == 232);
        if (CDruxDoc* d = mf->GetCurrentDoc(kind)) {
            d->SetModifiedFlag(false);
            mf->CloseCurrentDoc();
        }
    }
    for (CDruxDoc* d : OpenDocuments()) d->SetModifiedFlag(false);
    window_->close();
    window_.reset();
    mf->Reset();
    for (const char* scheme : {"http", "https", "mailto", "file"}) QDesktopServices::unsetUrlHandler(scheme);
    CGraphicReportView::SetExportedFileOpener(nullptr);
    plat::SetStepProgress(nullptr);
    progress_.reset();
    TheNewFrameSettings() = NewFrameSettings();
    filenewframe::InstallProgramServices();
    shippeddefaults::Forget();
    plat::SetUi(nullptr);
    ui_.reset();
}

// A modal window that no hook of the step answered: a file dialog gets the
// step's answer; a program dialog the hook left open and any other modal
// window are logged and closed, so that the walk never waits on a window.
void Walker::AnswerStrayWindows() {
    if (awaitingFront_) return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->property("walkQueued").toBool()) return;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        if (listChoice_ || popup->property("walkQueued").toBool()) return;
        auto* menu = qobject_cast<QMenu*>(popup);
        // A popup that runs no loop of its own (a cell's list opened by the
        // keys typed) waits for the step's end, where Settle closes it: the
        // guard's tick would close it at a time the machine's speed chose,
        // and the step's next keys would go elsewhere (from the third
        // edition). One in front of a modal window is closed now.
        if (!menu && options_.edition >= 3 && !QApplication::activeModalWidget()) return;
        std::vector<QAction*> actions;
        if (menu && menuChoice_)
            for (QAction* a : menu->actions())
                if (a->isEnabled() && a->isVisible() && !a->isSeparator() && !a->menu()) {
                    bool known = false;
                    const int id = a->data().toInt(&known);
                    if (!(known && kHandedOver.count(id))) actions.push_back(a);
                }
        if (actions.empty()) {
            Log(std::string("    popup closed: ") + popup->metaObject()->className());
            Later(popup, [popup] { popup->close(); });
            return;
        }
        // One command of the menu, clicked: the menu's own call returns it.
        menuChoice_ = false;
        QAction* chosen = actions[static_cast<size_t>(PickInStep(static_cast<int>(actions.size())))];
        Log("    menu command \"" + chosen->text().toStdString() + "\"");
        Reached("context menu", chosen->data().toInt(), chosen->text().toStdString());
        fileAnswer_ = options_.folder + "walk-menu.out";
        menu->setProperty("walkQueued", true);
        QMetaObject::invokeMethod(
            menu,
            [menu, chosen] {
                menu->setProperty("walkQueued", false);
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
            },
            Qt::QueuedConnection);
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || (progress_ && modal == progress_->ProgressWindow())) return;
    // A progress window asks nothing, and shows only when its work takes
    // long enough (a slow machine's export): closing it would cancel the
    // work at a point the machine's speed chose.
    if (qobject_cast<QProgressDialog*>(modal)) return;
    if (!AwaitFront(modal)) return;
    if (qobject_cast<CDialogWidget*>(modal)) {
        // The hook answers a program dialog as it shows; one still open on a
        // later tick was left by the hook.
        const int ticks = modal->property("walkTicks").toInt() + 1;
        modal->setProperty("walkTicks", ticks);
        if (ticks < 25) return;
        Log("    dialog left open, closed: '" + modal->windowTitle().toStdString() + "'");
        Answer(modal, [d = static_cast<QDialog*>(modal)] { d->reject(); });
        return;
    }
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        const QString path = QString::fromStdString(fileAnswer_);
        if (path.isEmpty()) {
            Log("    file dialog '" + dialog->windowTitle().toStdString() + "' cancelled");
            Answer(dialog, [d = static_cast<QDialog*>(dialog)] { d->reject(); });
            return;
        }
        dialog->selectFile(path);
        if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) edit->setText(QFileInfo(path).fileName());
        const QString chosen = dialog->selectedFiles().value(0);
        const int ticks = dialog->property("walkTicks").toInt() + 1;
        dialog->setProperty("walkTicks", ticks);
        if (QFileInfo(chosen).completeBaseName() != QFileInfo(path).completeBaseName() && ticks < 200) return;
        Log("    file dialog '" + dialog->windowTitle().toStdString() + "' answered " + fileAnswer_);
        // One answer a step: a second dialog of the step is cancelled.
        fileAnswer_.clear();
        Answer(dialog, [d = static_cast<QDialog*>(dialog)] { d->accept(); });
        return;
    }
    Log(std::string("    modal window closed: ") + modal->metaObject()->className() + " '" +
        modal->windowTitle().toStdString() + "'");
    if (auto* d = qobject_cast<QDialog*>(modal)) Answer(d, [d] { d->reject(); });
    else Answer(modal, [modal] { modal->close(); });
}

void Walker::OnDialog(CDialogWidget& w) {
    if (progress_ && &w == progress_->ProgressWindow()) return;
    ++dialogDepth_;
    Log("    dialog '" + w.windowTitle().toStdString() + "'");
    AwaitFront(&w);
    if (dynamic_cast<CNewFrameDialog*>(&w.Dialog())) FillNewFrame(w);
    else if (options_.edition >= 5) {
        for (int fields = Chance(0.5) ? 1 + Pick(3) : 0; fields > 0 && w.isVisible(); --fields) DialogField(w);
    } else if (Chance(0.3))
        TypeIntoDialog(w);
    auto* ok = w.findChild<QPushButton*>("1");
    auto* cancel = w.findChild<QPushButton*>("2");
    if (w.isVisible() && ok && ok->isEnabled() && ok->isVisible() && Chance(0.7)) {
        Log("    OK");
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    if (w.isVisible() && cancel && cancel->isEnabled() && cancel->isVisible()) {
        Log("    Cancel");
        QTest::mouseClick(cancel, Qt::LeftButton);
    }
    if (w.isVisible()) {
        Log("    closed");
        static_cast<QDialog&>(w).reject();
    }
    FocusAfterAnswer();
    --dialogDepth_;
}

void Walker::FillNewFrame(CDialogWidget& w) {
    using D = CNewFrameDialog;
    auto edit = [&w](int id) { return w.findChild<QLineEdit*>(QString::number(id)); };
    auto type = [&](int id, const std::vector<const char*>& values) {
        const std::string v = values[static_cast<size_t>(Pick(static_cast<int>(values.size())))];
        Log("    field " + std::to_string(id) + " = \"" + v + "\"");
        TypeField(w, edit(id), v);
    };
    if (auto* system = w.findChild<QComboBox*>(QString::number(D::kSystem)); system && system->count() > 0) {
        const int i = Pick(system->count());
        Log("    structural system " + std::to_string(i));
        emit system->activated(i);
    }
    if (auto* box = w.findChild<QCheckBox*>(QString::number(D::kPrestressed));
        box && box->isEnabled() && Chance(0.4)) {
        Log("    prestressed toggled");
        QTest::mouseClick(box, Qt::LeftButton);
    }
    if (Chance(0.8)) type(D::kSpans, {"1", "2", "3", "4", "5", "0", "12"});
    if (Chance(0.8)) type(D::kSpanLength, {"4000", "6000", "8000", "10000", "-1", "abc"});
    if (Chance(0.6)) type(D::kSlabDepth, {"150", "200", "250", "300", "0"});
    if (Chance(0.4)) type(D::kPanelWidth, {"1000", "6000", "7000", "8000"});
    if (Chance(0.3)) type(D::kHeightAbove, {"0", "3000", "3500"});
    if (Chance(0.3)) type(D::kHeightBelow, {"0", "3000"});
    if (Chance(0.3)) type(D::kIntWidth, {"300", "400", "600"});
    if (Chance(0.4)) type(D::kTendons, {"", "1", "2", "4"});
    if (Chance(0.2)) type(D::kMiddleTendons, {"", "1", "3"});
    if (Chance(0.2)) type(D::kBalancedLoad, {"", "3", "5"});
    if (Chance(0.2)) type(D::kLive, {"2", "3", "5"});
    // A refused value: the user types sound ones and tries again.
    auto* ok = w.findChild<QPushButton*>("1");
    if (!ok || !Chance(0.6)) return;
    Log("    OK");
    QTest::mouseClick(ok, Qt::LeftButton);
    if (!w.isVisible()) return;
    type(D::kSpans, {"1", "2", "3", "4"});
    type(D::kSpanLength, {"5000", "7000", "9000"});
    type(D::kSlabDepth, {"180", "220", "260"});
}

void Walker::TypeIntoDialog(CDialogWidget& w) {
    std::vector<QLineEdit*> edits;
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        if (e->isEnabled() && e->isVisible() && !e->isReadOnly()) edits.push_back(e);
    if (edits.empty()) return;
    QLineEdit* e = edits[static_cast<size_t>(Pick(static_cast<int>(edits.size())))];
    std::vector<std::string> values = {"0", "1", "10", "-5", "250", "abc", "", "1e9", "3.5"};
    if (options_.edition >= 3) values.insert(values.end(), BadNumbers().begin(), BadNumbers().end());
    const std::string v = values[static_cast<size_t>(Pick(static_cast<int>(values.size())))];
    Log("    field " + e->objectName().toStdString() + " = \"" + Short(v, 40) + "\"");
    TypeField(w, e, v);
}

// The events the step posted, and those they post in turn, all handled:
// the next step starts from a window at rest, however long that takes on
// a loaded machine, and never after a fixed time.
void Walker::Drain() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    auto handle = [dispatcher] {
        for (int pass = 0; pass < 1000; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const bool handled = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
            if (!handled) break;
        }
    };
    handle();
    // From the fourth edition the window system's answers to what the step
    // asked of it (a window shown, hidden, given the focus) are in before
    // the next step: a round trip to the display server and one to the
    // window manager, then their events.
    if (options_.edition >= 4) {
        QGuiApplication::sync();
        if (wmSync_ && !wmSync_->Sync(window_.get()) && !wmSyncLost_) {
            wmSyncLost_ = true;
            Log("    the window manager does not answer: the walk goes on without waiting for it");
        }
        handle();
    }
}

void Walker::Settle() {
    Drain();
    // A popup still open is closed as the guard closes one, and logged the
    // same way: which of the two comes first is the machine's timing.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        Log(std::string("    popup closed: ") + popup->metaObject()->className());
        popup->close();
    }
}

// The keyboard focus goes to the window of a step that types only when
// the window does not have it already: a walk on a shared display takes
// it from other windows as seldom as it can. Under a window manager the
// window would be active only once the manager made it so, some time after
// it was asked (a shortcut typed before that reaches no command), and never
// when the manager's focus never left it while the program took another of
// its windows for the active one (a dialog whose fields the walk typed into
// closed before the manager gave it the focus): from the fourth edition the
// window is the active one at once, as the manager's answer would make it.
void Walker::Activate(QWidget* w) {
    QWidget* window = w->window();
    if (QApplication::activeWindow() == window) return;
    window->activateWindow();
    if (options_.edition >= 4) QApplication::setActiveWindow(window);
}

// A user answers a modal window once it is in front with the focus, and
// goes on in the main window once it is closed. Under a window manager the
// focus moves in the manager's time, and Qt takes a window's loss of the X
// focus for its deactivation only a while later: a window answered before
// the manager gave it the focus never took it from the main window, and the
// main window could lose the focus to a window closed steps before, its
// document windows then none active. From the seventh edition the walk
// waits for the manager's answer to a modal window shown and gives the
// window the focus itself where the manager did not; and after every step
// the main window has the X focus and is the active window, as a click on
// it makes it. False when the modal window went meanwhile.
bool Walker::AwaitFront(QWidget* modal) {
    if (options_.edition < 7 || !modal || modal->property("walkFront").toBool()) return true;
    if (awaitingFront_) return false;
    awaitingFront_ = true;
    modal->setProperty("walkFront", true);
    QPointer<QWidget> shown(modal->window());
    if (wmSync_) wmSync_->Sync(shown);
    HandleWindowSystemEvents();
    FocusAndActivate(shown);
    awaitingFront_ = false;
    return shown && shown->isVisible() && shown == QApplication::activeModalWidget();
}

// The window system's answers handled, from within a modal window's loop
// (user input left for its step, deferred deletes for the loop's own end).
void Walker::HandleWindowSystemEvents() {
    QGuiApplication::sync();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The window given the X focus where that is elsewhere, and made the active
// one (unless it went meanwhile).
void Walker::FocusAndActivate(QPointer<QWidget> window) {
    if (window && window->isVisible() && wmSync_ && wmSync_->Focus(window)) HandleWindowSystemEvents();
    if (window && window->isVisible() && QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
}

// A modal window's answer given from the event loop (as Later gives it),
// and the window left in front then given the focus.
void Walker::Answer(QWidget* modal, std::function<void()> answer) {
    Later(modal, [this, answer = std::move(answer)] {
        answer();
        FocusAfterAnswer();
    });
}

// Once the walk has answered a modal window, the window left in front (the
// next modal window, else the main window) has the X focus and is the
// active one before the answered window's loop returns: the code that
// asked goes on at once (a chosen file is read, a refused file's pages are
// made again), and under a window manager the focus came back at some
// point of that, so that what it did with the window active or not
// followed the manager's time (eighth edition).
void Walker::FocusAfterAnswer() {
    if (options_.edition < 8 || awaitingFront_) return;
    QWidget* next = QApplication::activeModalWidget();
    QPointer<QWidget> front(next ? next->window() : window_.get());
    if (!front || !front->isVisible()) return;
    awaitingFront_ = true;
    FocusAndActivate(front);
    awaitingFront_ = false;
}

void Walker::FrontMainWindow() {
    if (options_.edition < 7 || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    if (wmSync_ && wmSync_->Focus(window_.get())) Drain();
    if (QApplication::activeWindow() != window_.get()) {
        QApplication::setActiveWindow(window_.get());
        Drain();
    }
}

// A choice taken while a modal window or menu runs (the guard's, called
// from the event loop): drawn from a generator of its own for the step and
// the choice's number in it, so that the walk's own sequence never depends
// on when, or how often, the guard ran.
int Walker::PickInStep(int n) {
    if (n <= 1) return 0;
    std::seed_seq seq{static_cast<uint32_t>(options_.seed), static_cast<uint32_t>(options_.seed >> 32),
                      static_cast<uint32_t>(step_), static_cast<uint32_t>(++inStepChoices_)};
    std::mt19937_64 own(seq);
    return static_cast<int>(own() % static_cast<uint64_t>(n));
}

std::vector<uint8_t> Walker::InputBytes(CFrameDoc* doc) const {
    Archive ar(Archive::store, std::string(), doc);
    doc->GetDataSets()->SerializeItems(ar);
    return ar.TakeBytes();
}

std::map<int, std::vector<uint8_t>> Walker::InputBytesById(CFrameDoc* doc) const {
    std::map<int, std::vector<uint8_t>> out;
    FrameDataSets* sets = doc->GetDataSets();
    for (int id : sets->GetIds()) {
        Archive ar(Archive::store, std::string(), doc);
        if (auto* items = sets->GetItemVector(id))
            for (CGridDataItem* item : *items)
                if (item) item->Serialize(ar);
        out[id] = ar.TakeBytes();
    }
    return out;
}

// The undo list's current step is a copy of the frame as it is: an edit
// that changed the frame without recording its step would be taken back
// by the Undo of the next edit. The ids whose items differ ("" when none).
std::string Walker::ChangedSinceUndoStep() const {
    if (options_.edition >= 3) {
        const int kind = GetMainFrame()->GetCurrentDocType();
        if (kind == 230 || kind == 952) return SectionChangedSinceUndoStep(GetMainFrame()->GetCurrentDoc(kind));
    }
    CFrameDoc* doc = Frame();
    CUndoList* list = GetMainFrame()->GetUndoList();
    if (!doc || !list || !doc->GetDataSets() || GetMainFrame()->GetCurrentDocType() != 229) return std::string();
    auto* copy = dynamic_cast<const CFrameDoc*>(list->GetCopy(list->GetIndex()));
    if (!copy || !copy->GetDataSets()) return std::string();
    const auto now = InputBytesById(doc);
    const auto step = InputBytesById(const_cast<CFrameDoc*>(copy));
    std::string ids;
    for (const auto& [id, bytes] : now) {
        auto it = step.find(id);
        if (it == step.end() || it->second != bytes) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    }
    return ids;
}

// A cross section's (or column's) input: its data sets' items, each id on
// its own, and its drawing (the shapes, under id -1).
std::map<int, std::vector<uint8_t>> Walker::SectionBytesById(CXSectionDoc* doc) const {
    std::map<int, std::vector<uint8_t>> out;
    CGridDataItemList* sets = doc->GetDataItemList();
    if (!sets) return out;
    for (int id : sets->GetIds()) {
        Archive ar(Archive::store, std::string(), doc);
        if (auto* items = sets->GetItemVector(id))
            for (CGridDataItem* item : *items)
                if (item) item->Serialize(ar);
        out[id] = ar.TakeBytes();
    }
    Archive shapes(Archive::store, std::string(), doc);
    doc->GetShapeList().Serialize(shapes, -1);
    out[-1] = shapes.TakeBytes();
    return out;
}

// The same for a cross section or column: the undo list's current step is
// a copy of it as it is.
std::string Walker::SectionChangedSinceUndoStep(CDruxDoc* current) const {
    auto* doc = dynamic_cast<CXSectionDoc*>(current);
    CUndoList* list = GetMainFrame()->GetUndoList();
    if (!doc || !list || list->GetIndex() < 0) return std::string();
    const CDruxDoc* step = list->GetCopy(list->GetIndex());
    // A step of another kind of document is no copy of this one.
    if (!step || typeid(*step) != typeid(*doc)) return std::string();
    const auto now = SectionBytesById(doc);
    const auto then = SectionBytesById(const_cast<CXSectionDoc*>(dynamic_cast<const CXSectionDoc*>(step)));
    std::string ids;
    for (const auto& [id, bytes] : now) {
        auto it = then.find(id);
        if (it == then.end() || it->second != bytes) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    }
    return ids;
}

bool Walker::Check() {
    CMainFrame* mf = GetMainFrame();
    const std::set<CDruxDoc*> open = OpenDocuments();
    for (int kind : {229, 230, 952, 232, 259}) {
        CDruxDoc* d = mf->GetCurrentDoc(kind);
        if (d && !open.count(d)) {
            fault_ = "the current document of kind " + std::to_string(kind) + " is not an open document";
            return false;
        }
    }
    // With no document the window shows what it shows without one: no
    // document window, and none of the tool bar's document buttons.
    if (mf->GetCurrentDocType() == -1) {
        if (!window_->MdiArea()->subWindowList().isEmpty()) {
            fault_ = "no document is current, and a document window is open";
            return false;
        }
        for (int id : {57603, 33062})
            for (QAction* a : window_->MainToolBar()->actions())
                if (a->data().toInt() == id && a->isVisible()) {
                    fault_ = "no document is current, and the tool bar shows command " + std::to_string(id);
                    return false;
                }
    }
    // A grid editing a cell shows the cell's editor: the user can type on,
    // or leave it with Esc (Undo is greyed while a cell is edited).
    if (auto* grid = dynamic_cast<CGridBaseView*>(window_->ActiveDocView()); grid && grid->IsEditing())
        for (CGridViewWidget* g : window_->findChildren<CGridViewWidget*>())
            if (&g->View() == grid && g->isVisible() && !(g->Editor() && g->Editor()->isVisible())) {
                fault_ = "grid " + std::to_string(grid->GetGridId()) + " is editing a cell, and its editor is " +
                         (g->Editor() ? "hidden" : "none");
                return false;
            }
    // Only between steps with no cell being edited: a value in an editor
    // is not the frame's yet.
    if (!window_->IsGridEditing() && (options_.undoStepCheck || undoCheckNext_)) {
        const std::string ids = ChangedSinceUndoStep();
        if (!ids.empty()) {
            fault_ = std::string(mf->GetCurrentDocType() == 229 ? "the frame's" : "the document's") + " items " + ids +
                     " differ from the undo list's current step (\"" +
                     mf->GetUndoList()->GetLabel(mf->GetUndoList()->GetIndex()) + "\"): a change that Undo would take back with the next edit's";
            return false;
        }
    }
    // The View menu's Message Window command is checked while the message
    // window shows, however it was closed or opened.
    if (options_.edition >= 3)
        if (QAction* a = window_->CommandAction(12778); a && a->isCheckable()) {
            QDockWidget* node = window_->DockNode(89);
            const bool shown = node && !node->isHidden();
            if (a->isChecked() != shown) {
                fault_ = std::string("the Message Window command is ") + (a->isChecked() ? "checked" : "not checked") +
                         " while the message window is " + (shown ? "shown" : "closed");
                return false;
            }
        }
    std::set<CTreeDoc*> trees;
    for (CDruxDoc* d : open)
        if (CTreeDoc* t = d->GetOutputTreeDoc()) trees.insert(t);
    for (CGraphicReportView* v : window_->findChildren<CGraphicReportView*>())
        if (CTreeDoc* t = v->GetReportTree(); t && !trees.count(t)) {
            fault_ = "report window " + std::to_string(v->GetViewId()) +
                     " shows an output tree no open document has";
            return false;
        }
    return true;
}

bool Walker::Step() {
    static const Entry entries[] = {
        {"New Frame", 4, &Walker::NewFrame},
        {"Open", 3, &Walker::OpenFrame},
        {"Save As", 2, &Walker::SaveFrameAs},
        {"Calculate", 5, &Walker::Calculate},
        {"Open report", 7, &Walker::OpenReport},
        {"Report command", 3, &Walker::ReportCommand},
        {"Close window", 4, &Walker::CloseWindow},
        {"Input page", 7, &Walker::InputPage},
        {"Panel tab", 2, &Walker::PanelTab},
        {"Grid edit", 8, &Walker::GridEdit},
        {"Edits then Undo", 4, &Walker::EditsThenUndo},
        {"Undo/Redo", 3, &Walker::UndoRedo},
        {"Menu command", 6, &Walker::MenuCommand},
        {"Page button", 4, &Walker::PageButton},
        {"Context menu", 4, &Walker::ContextMenu},
        {"Other window", 3, &Walker::OtherWindow},
        {"Grid choice", 4, &Walker::GridChoice},
        {"Backup", 1, &Walker::Backup},
        {"Save and reopen", 2, &Walker::SaveAndReopen},
        {"Dock", 2, &Walker::Dock},
        {"Shortcut", 3, &Walker::Shortcut},
        {"Close main window", 1, &Walker::CloseMainWindow},
        {"Open damaged", 2, &Walker::OpenDamaged},
        {"Failing disk", 2, &Walker::FailingDisk},
        {"Paste block", 3, &Walker::PasteBlock},
        {"Drag", 3, &Walker::Drag},
        {"Tool bar", 3, &Walker::ToolBarButton},
        {"Failing report", 2, &Walker::FailingReport},
    };
    // The replays of faults found in an earlier edition play the walk of
    // that time: the first chose no cell from a list and made no backups.
    const size_t editionEntries[] = {std::size(entries) - 12, std::size(entries) - 10, std::size(entries) - 6,
                                     std::size(entries) - 6,  std::size(entries) - 1,  std::size(entries) - 1,
                                     std::size(entries) - 1,  std::size(entries) - 1,  std::size(entries) - 1,
                                     std::size(entries)};
    const auto played = std::span(entries).first(editionEntries[std::clamp(options_.edition, 1, 10) - 1]);
    int total = 0;
    for (const Entry& e : played) total += e.weight;
    int r = Pick(total);
    const Entry* chosen = &played[0];
    for (const Entry& e : played) {
        if (r < e.weight) {
            chosen = &e;
            break;
        }
        r -= e.weight;
    }
    ++step_;
    inStepChoices_ = 0;
    stepName_ = chosen->name;
    Reached("step", 0, chosen->name);
    Log(std::to_string(step_) + " " + chosen->name);
    fileAnswer_.clear();
    answers_.clear();
    // Project > New asks for the project's folder: one of the walk's own,
    // made for it (from the third edition; before, the question was
    // cancelled and no project was made).
    defdoc::HeadlessFolderBrowser& folders = defdoc::DefaultHeadlessFolderBrowser();
    folders.answers.clear();
    if (options_.edition >= 3) {
        const std::string project = options_.folder + "project-" + std::to_string(projects_ % 3) + "/";
        std::filesystem::create_directories(project);
        folders.answers.push_back(project);
    }
    const int asked = folders.asked;
    StepQtMessages().clear();
    (this->*(chosen->play))();
    Settle();
    FrontMainWindow();
    // Every step ends under the file-size limit the walk started under: a
    // limit left on would cut the walk's own files (its log, its damaged
    // files, its report) and the program's settings of the steps after.
    if (struct rlimit now {}; getrlimit(RLIMIT_FSIZE, &now) == 0 && now.rlim_cur != startLimit_.rlim_cur) {
        setrlimit(RLIMIT_FSIZE, &startLimit_);
        holdLog_ = false;
        for (const std::string& line : std::exchange(heldLog_, {})) Log(line);
        if (fault_.empty())
            fault_ = "the step left a file-size limit of " + std::to_string(now.rlim_cur) + " bytes on";
    }
    // From the ninth edition a warning of Qt that the step's own calls made
    // is a fault: the program asked Qt for something it refused.
    if (options_.edition >= 9 && fault_.empty() && !StepQtMessages().empty()) {
        fault_ = "Qt warned during the step: \"" + Short(StepQtMessages().front(), 200) + "\"";
        if (StepQtMessages().size() > 1) fault_ += " (and " + std::to_string(StepQtMessages().size() - 1) + " more)";
    }
    StepQtMessages().clear();
    if (folders.asked != asked && options_.edition >= 3) {
        Log("    folder browser answered project-" + std::to_string(projects_ % 3));
        ++projects_;
    }
    folders.answers.clear();
    // The backup timer would make a backup after so many minutes, at
    // whatever step the walk has reached by then: the walk makes its
    // backups as steps of their own instead.
    if (auto* backups = window_->findChild<QTimer*>("Timer3"); backups && backups->isActive()) {
        backups->stop();
        Log("    backup timer stopped");
    }
    fileAnswer_.clear();
    ui_->messages.clear();
    if (!fault_.empty()) return false;
    return Check();
}

void Walker::Reached(const std::string& how, int id, std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    // A recent file's command names a file of the walk's own folder.
    for (size_t at = text.find(options_.folder); at != std::string::npos; at = text.find(options_.folder, at))
        text.replace(at, options_.folder.size(), "<folder>/");
    ++reached_[how + " " + (id ? std::to_string(id) + " " : std::string()) + "\"" + Short(text, 60) + "\""];
}

// What the walk reached, each with the times it did: the steps of each
// kind, and every command by the way it was given (menu, context menu,
// button, shortcut).
std::vector<std::string> Walker::ReachedLines() const {
    std::vector<std::string> lines = {"reached " + std::to_string(reached_.size()) + " steps and commands:"};
    for (const auto& [what, count] : reached_) lines.push_back("  " + std::to_string(count) + " " + what);
    return lines;
}

std::string Walker::Run() {
    const auto start = std::chrono::steady_clock::now();
    Log("seed " + std::to_string(options_.seed));
    while (true) {
        if (options_.steps > 0 && step_ >= options_.steps) break;
        if (options_.seconds > 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= options_.seconds)
            break;
        if (!Step()) {
            Log("FAULT after step " + std::to_string(step_) + ": " + fault_);
            return fault_;
        }
    }
    Log("done: " + std::to_string(step_) + " steps");
    for (const std::string& line : ReachedLines()) Log(line);
    return std::string();
}

// ---------------------------------------------------------------- commands

void Walker::NewFrame() {
    window_->CommandAction(12771)->trigger();
}

void Walker::OpenFrame() {
    std::vector<std::string> files = options_.corpus;
    files.insert(files.end(), savedFiles_.begin(), savedFiles_.end());
    if (files.empty()) return;
    fileAnswer_ = files[static_cast<size_t>(Pick(static_cast<int>(files.size())))];
    if (Chance(0.1)) fileAnswer_.clear();
    Log("  file " + (fileAnswer_.empty() ? std::string("(cancel)") : fileAnswer_));
    window_->CommandAction(57601)->trigger();
}

bool Walker::SaveFrameTo(const std::string& path) {
    CFrameDoc* doc = Frame();
    if (!doc || GetMainFrame()->GetCurrentDocType() != 229) return false;
    Log("save of the frame to " + path);
    fileAnswer_ = path;
    window_->CommandAction(57604)->trigger();
    Settle();
    fileAnswer_.clear();
    return Frame() == doc && doc->GetPathName() == path && !doc->IsModified();
}

bool Walker::OpenFrameFile(const std::string& path) {
    Log("open of the frame " + path);
    fileAnswer_ = path;
    window_->CommandAction(57601)->trigger();
    Settle();
    FrontMainWindow();
    fileAnswer_.clear();
    const CFrameDoc* doc = Frame();
    return doc && doc->GetPathName() == path && GetMainFrame()->GetCurrentDocType() == 229;
}

void Walker::SaveFrameAs() {
    if (!Frame()) return;
    fileAnswer_ = options_.folder + "walk-" + std::to_string(saved_++ % 4) + ".kpf";
    Log("  file " + fileAnswer_);
    const std::string path = fileAnswer_;
    window_->CommandAction(57604)->trigger();
    if (plat::FileExists(path) && std::find(savedFiles_.begin(), savedFiles_.end(), path) == savedFiles_.end())
        savedFiles_.push_back(path);
}

void Walker::Calculate() {
    cancelAt_ = Chance(0.25) ? 1 + Pick(10) : 0;
    calcSteps_ = 0;
    if (cancelAt_) Log("  Cancel at step " + std::to_string(cancelAt_));
    window_->OnCommand(33062);
    cancelAt_ = 0;
    Settle();
    CheckResults(MessageLines());
}

// The results of a frame's Calculate, as its results file gives them ("" for
// none).
std::string Walker::ResultsText(CFrameDoc* doc) const {
    FrameFileHooks& hooks = FrameFileHooksRef();
    if (!doc || !doc->IsResultsValid() || !hooks.writeResultsXml) return std::string();
    Archive xml(Archive::store, std::string(), doc);
    try {
        hooks.writeResultsXml(*doc, xml, false);
    } catch (const std::exception& e) {
        return std::string("results not written: ") + e.what();
    }
    return std::string(xml.Bytes().begin(), xml.Bytes().end());
}

// After a Calculate that gave results: none of them is "nan" or infinite,
// and the same input calculated again gives the same results.
std::vector<std::string> Walker::MessageLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : window_->GetMessageLines())
        if (!line.empty()) lines.push_back(WithoutTimes(line));
    return lines;
}

namespace walk_detail {

// How a frame's Calculate went, as the last line of its messages says: it
// completed, stopped (a step's messages say why), was refused for its input,
// or found its results current (nothing calculated: those of the run before
// stand, which completed). "" for a line that is none of them.
std::string CalculateOutcome(const std::vector<std::string>& lines) {
    if (lines.empty()) return std::string();
    auto starts = [&](int id) {
        const std::string text = LoadStr(id);
        const std::string head = text.substr(0, text.find('%'));
        return !head.empty() && lines.back().compare(0, head.size(), head) == 0;
    };
    if (starts(84631) || starts(84633)) return "completed";
    if (starts(84632)) return "stopped";
    if (starts(84630)) return "refused for its input";
    return std::string();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : " | ") + line;
    return out;
}

}  // namespace walk_detail

// After a Calculate that left results (a run whose design stopped keeps
// its analysis): none of them is "nan" or infinite, and the same input
// calculated again goes the same way (completed or stopped at the same
// step), with the same messages and the same results.
namespace {

// The text fields of a table: the columns whose unit (the last
// column-header row) is "A", and in a table of one field a row (the unit in
// the last row-header column), the rows whose unit is. Each cell of the
// table's body in one of them is given to `field` with its place.
template <class Field>
void ForEachTextCell(const std::string& table, Field field) {
    auto count = [&table](const char* tag) {
        const std::string open = std::string("<") + tag + ">";
        const size_t at = table.find(open);
        return at == std::string::npos ? 0 : std::atoi(table.c_str() + at + open.size());
    };
    const int headerRows = count("columnHeaderRowCount"), headerColumns = count("rowHeaderColumnCount");
    static const std::regex cell(R"re(<cell r="(\d+)" c="(\d+)">([^<]*)</cell>)re");
    std::set<int> textColumns, textRows;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), cell); it != std::sregex_iterator(); ++it) {
        const int r = std::stoi((*it)[1]), c = std::stoi((*it)[2]);
        if ((*it)[3] != "A") continue;
        if (headerRows >= 2 && r == headerRows - 1) textColumns.insert(c);
        if (headerColumns >= 2 && c == headerColumns - 1) textRows.insert(r);
    }
    for (auto it = std::sregex_iterator(table.begin(), table.end(), cell); it != std::sregex_iterator(); ++it) {
        const int r = std::stoi((*it)[1]), c = std::stoi((*it)[2]);
        if (r < headerRows || c < headerColumns) continue;
        field(*it, textColumns.count(c) || textRows.count(r));
    }
}

// The table with the cells of its text fields emptied, and every other cell
// of its body that prints one of the frame's texts: a column's grid
// reference typed as "nan" is printed again wherever a load or a bar names
// its reference column.
std::string WithoutTextCells(const std::string& table, const std::set<std::string>& texts) {
    std::string out;
    size_t from = 0;
    ForEachTextCell(table, [&](const std::smatch& m, bool text) {
        if (!text && !texts.count(m[3].str())) return;
        const size_t value = static_cast<size_t>(m.position(3));
        out.append(table, from, value - from);
        from = value + static_cast<size_t>(m.length(3));
    });
    out.append(table, from, std::string::npos);
    return out;
}

}  // namespace

std::string FirstNotANumber(const std::string& results) {
    // The tables, and the texts the user typed into their text fields.
    std::vector<std::pair<size_t, size_t>> tables;
    std::set<std::string> texts;
    for (size_t from = 0;;) {
        const size_t open = results.find("<table>", from);
        const size_t close = open == std::string::npos ? open : results.find("</table>", open);
        if (close == std::string::npos) break;
        tables.emplace_back(open, close);
        ForEachTextCell(results.substr(open, close - open), [&](const std::smatch& m, bool text) {
            if (text && m.length(3) > 0) texts.insert(m[3].str());
        });
        from = close;
    }
    std::string numbers;
    numbers.reserve(results.size());
    size_t from = 0;
    for (const auto& [open, close] : tables) {
        numbers.append(results, from, open - from);
        numbers += WithoutTextCells(results.substr(open, close - open), texts);
        from = close;
    }
    numbers.append(results, from, std::string::npos);
    // A cell or value that is nothing but a printed nan or infinity ("Infill
    // Bars" is none).
    static const std::regex notANumber(R"([>"]\s*[-+]?(nan|inf|infinity)(\([a-z]*\))?(?![a-z0-9.]))",
                                       std::regex::icase);
    std::smatch m;
    if (!std::regex_search(numbers, m, notANumber)) return std::string();
    const size_t at = static_cast<size_t>(m.position(0));
    return Short(numbers.substr(at > 80 ? at - 80 : 0, 160), 160);
}

void Walker::CheckResults(const std::vector<std::string>& firstSaid) {
    CFrameDoc* doc = Frame();
    if (!doc || GetMainFrame()->GetCurrentDocType() != 229) return;
    const std::string first = ResultsText(doc);
    if (first.empty()) return;
    if (const std::string around = FirstNotANumber(first); !around.empty()) {
        fault_ = "a result of Calculate is not a number: ..." + around;
        // The whole results file beside the log, to find the table the
        // value stands in.
        if (!options_.log.empty()) {
            const std::string results = options_.log + ".results.xml";
            try {
                plat::WriteFileAtomic(results, first.data(), first.size());
                fault_ += " (the results: " + results + ")";
            } catch (const std::exception&) {
            }
        }
        return;
    }
    Log("  calculated again");
    const bool completed = doc->Calculate(true);
    Settle();
    if (Frame() != doc) return;
    const std::vector<std::string> said = MessageLines();
    const std::string outcome = CalculateOutcome(firstSaid), again = CalculateOutcome(said);
    // A first run that found its results current names no step count: its
    // messages are compared without their last lines.
    const bool current = !firstSaid.empty() && firstSaid.back() == LoadStr(84633);
    const bool sameMessages =
        current ? std::equal(firstSaid.begin(), firstSaid.end() - 1, said.begin(), said.end() - (said.empty() ? 0 : 1))
                : firstSaid == said;
    if (outcome != again || completed != (again == "completed") || !sameMessages) {
        fault_ = "a second Calculate of the same input went otherwise (first: " + (outcome.empty() ? "?" : outcome) +
                 ", \"" + Short(Joined(firstSaid), 400) + "\"; again: " + (again.empty() ? "?" : again) +
                 (completed ? ", returned true" : ", returned false") + ", \"" + Short(Joined(said), 400) + "\")";
        return;
    }
    const std::string second = ResultsText(doc);
    if (second != first) {
        size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
        fault_ = "a second Calculate of the same input gives other results (" + std::to_string(first.size()) + " and " +
                 std::to_string(second.size()) + " bytes, first difference at " + std::to_string(at) + ": \"" +
                 Short(first.substr(at > 40 ? at - 40 : 0, 80), 80) + "\" / \"" +
                 Short(second.substr(at > 40 ? at - 40 : 0, 80), 80) + "\")";
    }
}

void Walker::OpenReport() {
    auto* tree = window_->findChild<PanelTree*>("OutputTree");
    if (!tree || !tree->GetTreeDoc()) return;
    CTreeDoc* model = tree->GetTreeDoc();
    std::vector<int> nodes;
    for (int i = 0; i < model->GetCount(); ++i)
        if (report_views::ViewIdForNode(model, i) >= 0) nodes.push_back(i);
    if (nodes.empty()) return;
    const int node = nodes[static_cast<size_t>(Pick(static_cast<int>(nodes.size())))];
    Log("  node " + std::to_string(node) + " \"" + Short(model->GetLabel(node)) + "\"");
    tree->OnItemSelected(node);
}

// One of the report windows, picked and made the active one; null when
// none is open.
CGraphicReportView* Walker::ActivateReportView() {
    QList<CGraphicReportView*> views = window_->findChildren<CGraphicReportView*>();
    if (views.isEmpty()) return nullptr;
    CGraphicReportView* view = views[Pick(static_cast<int>(views.size()))];
    for (QWidget* p = view; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) {
            window_->MdiArea()->setActiveSubWindow(sub);
            break;
        }
    Settle();
    return view;
}

void Walker::ReportCommand() {
    CGraphicReportView* view = ActivateReportView();
    if (!view) return;
    switch (Pick(3)) {
    case 0:
        Log("  DXF export of view " + std::to_string(view->GetViewId()));
        view->ExportDxf(options_.folder + "walk.dxf");
        break;
    case 1:
        Log("  Save as PDF of view " + std::to_string(view->GetViewId()));
        fileAnswer_ = options_.folder + "walk.pdf";
        window_->OnCommand(33695);
        break;
    default:
        Log("  Print Direct of view " + std::to_string(view->GetViewId()));
        fileAnswer_ = options_.folder + "walk-direct.pdf";
        window_->OnCommand(57608);
        break;
    }
}

void Walker::CloseWindow() {
    QList<QMdiSubWindow*> subs = window_->MdiArea()->subWindowList();
    if (subs.isEmpty()) return;
    QMdiSubWindow* sub = subs[Pick(static_cast<int>(subs.size()))];
    Log("  window '" + sub->windowTitle().toStdString() + "'");
    sub->close();
}

void Walker::InputPage() {
    auto* tree = qobject_cast<InputTree*>(window_->PanelTreeAt(0, 0));
    if (!tree || tree->GetItemCount() == 0) return;
    const int i = Pick(tree->GetItemCount());
    Log("  node " + std::to_string(i) + " \"" + Short(tree->GetLabel(i)) + "\"");
    tree->setFocus(Qt::OtherFocusReason);
    tree->SelectItem(i);
    QTest::keyClick(tree, Qt::Key_Return);
}

void Walker::PanelTab() {
    QTabWidget* tabs = window_->TreePanelTabs(0);
    if (Chance(0.5))
        if (QMdiSubWindow* sub = window_->MdiArea()->activeSubWindow()) {
            QList<QTabWidget*> inner = sub->findChildren<QTabWidget*>();
            if (!inner.isEmpty()) tabs = inner[Pick(static_cast<int>(inner.size()))];
        }
    if (!tabs || tabs->count() == 0) return;
    const int i = Pick(tabs->count());
    Log("  tab " + std::to_string(i) + " of " + tabs->objectName().toStdString());
    tabs->setCurrentIndex(i);
}

// A shown grid of the active window and one of its data cells, drawn in
// that order; false when the window shows no grid with a data cell.
bool Walker::PickGridCell(CGridViewWidget*& grid, int& row, int& col) {
    auto* frame = dynamic_cast<CBaseChildFrame*>(window_->MdiArea()->activeSubWindow());
    if (!frame) return false;
    std::vector<CGridViewWidget*> grids;
    for (CViewWidget* v : frame->CollectViews())
        if (auto* g = qobject_cast<CGridViewWidget*>(v); g && g->isVisible()) grids.push_back(g);
    if (grids.empty()) return false;
    grid = grids[static_cast<size_t>(Pick(static_cast<int>(grids.size())))];
    CGridBaseView& v = grid->View();
    const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
    if (v.RowTotal() <= hr || v.ColTotal() <= hc) return false;
    row = hr + Pick(v.RowTotal() - hr);
    col = hc + Pick(v.ColTotal() - hc);
    return true;
}

void Walker::GridEdit() {
    CGridViewWidget* g = nullptr;
    int row = 0, col = 0;
    if (!PickGridCell(g, row, col)) return;
    CGridBaseView& v = g->View();
    std::vector<std::string> values = {"0", "1", "2", "3", "-1", "150", "250", "8000",
                                       "1e9", "abc", "", "12.5", "N16", "Y", "A"};
    if (options_.edition >= 3) values.insert(values.end(), BadNumbers().begin(), BadNumbers().end());
    const std::string text = values[static_cast<size_t>(Pick(static_cast<int>(values.size())))];
    const bool escape = Chance(0.1);
    Log("  grid " + std::to_string(v.GetGridId()) + " cell " + std::to_string(row) + "," + std::to_string(col) +
        " \"" + Short(text, 40) + "\"" + (text.size() > 40 ? " (" + std::to_string(text.size()) + " characters)" : "") +
        (escape ? " Esc" : ""));
    Activate(g);
    // The cell is brought into view as a user scrolls to it: what is on
    // screen depends on the window's size, and the walk must not.
    g->Table()->scrollTo(g->BodyIndex(row, col));
    const QRect rect = g->Table()->visualRect(g->BodyIndex(row, col));
    if (!rect.isValid()) {
        Log("    not shown");
        return;
    }
    QTest::mouseClick(g->Table()->viewport(), Qt::LeftButton, {}, rect.center());
    Drain();
    if (text.empty()) QTest::keyClick(g->Table(), Qt::Key_Delete);
    else QTest::keyClicks(g->Table(), QString::fromStdString(text));
    if (g->Editor()) QTest::keyClick(g->Editor(), escape ? Qt::Key_Escape : Qt::Key_Return);
}

// A list cell of a grid of the active window chosen from its list: the
// cell clicked, Space opens the list, a click on one of its lines (or Esc).
void Walker::GridChoice() {
    auto* frame = dynamic_cast<CBaseChildFrame*>(window_->MdiArea()->activeSubWindow());
    if (!frame) return;
    std::vector<std::tuple<CGridViewWidget*, int, int>> cells;
    for (CViewWidget* v : frame->CollectViews())
        if (auto* g = qobject_cast<CGridViewWidget*>(v); g && g->isVisible()) {
            CGridBaseView& view = g->View();
            for (int r = view.GetHeaderRowCount(); r < view.RowTotal(); ++r)
                for (int c = view.GetHeaderColCount(); c < view.ColTotal(); ++c)
                    if (view.GetStyleRowCol(r, c).GetControl() == kGridDropDownControl && !view.IsRowHidden(r) &&
                        !view.IsColHidden(c))
                        cells.emplace_back(g, r, c);
        }
    if (cells.empty()) return;
    const auto [g, row, col] = cells[static_cast<size_t>(Pick(static_cast<int>(cells.size())))];
    const int lineDraw = Pick(1000);
    const bool escape = Chance(0.1);
    Activate(g);
    g->Table()->scrollTo(g->BodyIndex(row, col));
    const QRect rect = g->Table()->visualRect(g->BodyIndex(row, col));
    if (!rect.isValid()) {
        Log("  grid " + std::to_string(g->View().GetGridId()) + " cell " + std::to_string(row) + "," +
            std::to_string(col) + ": not shown");
        return;
    }
    QTest::mouseClick(g->Table()->viewport(), Qt::LeftButton, {}, rect.center());
    Drain();
    // From the key that opens the list to the click on its line, the list
    // is the step's: a timer of the guard must not close it in between.
    listChoice_ = true;
    struct ListDone {
        bool& flag;
        ~ListDone() { flag = false; }
    } done{listChoice_};
    QTest::keyClick(g->Table(), Qt::Key_Space);
    Drain();
    QTreeWidget* popup = g->DropDownPopup();
    if (!popup || !popup->isVisible() || popup->topLevelItemCount() == 0) {
        Log("  grid " + std::to_string(g->View().GetGridId()) + " cell " + std::to_string(row) + "," +
            std::to_string(col) + ": no list");
        return;
    }
    const int line = lineDraw % popup->topLevelItemCount();
    Log("  grid " + std::to_string(g->View().GetGridId()) + " cell " + std::to_string(row) + "," + std::to_string(col) +
        (escape ? " Esc" : " line " + std::to_string(line)));
    if (escape) QTest::keyClick(popup, Qt::Key_Escape);
    else QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualItemRect(popup->topLevelItem(line)).center());
}

// A few edits, then as many Undo steps as they recorded: the frame's input
// is what it was before them, to the byte.
void Walker::EditsThenUndo() {
    CFrameDoc* doc = Frame();
    CMainFrame* mf = GetMainFrame();
    CUndoList* list = mf->GetUndoList();
    if (!doc || !list) return;
    const int edits = 1 + Pick(3);
    // A full list drops its oldest step at each edit, and the steps
    // recorded could not be counted: the list takes as many more levels
    // for the edits, and has its own number again after the check.
    const int capacity = list->GetCapacity();
    if (capacity <= 0) return;
    list->SetCapacity(capacity + edits);
    struct Levels {
        CUndoList* list;
        int capacity;
        ~Levels() {
            if (GetMainFrame()->GetUndoList() == list) list->SetCapacity(capacity);
        }
    } levels{list, capacity};
    const std::vector<uint8_t> before = InputBytes(doc);
    const std::map<int, std::vector<uint8_t>> beforeById = InputBytesById(doc);
    const int index = list->GetIndex();
    for (int i = 0; i < edits; ++i) {
        Chance(0.7) ? GridEdit() : PageButton();
        Settle();
        if (Frame() != doc || mf->GetUndoList() != list) {
            Log("  the frame was replaced: no check");
            return;
        }
    }
    // A value still in its cell's editor (refused, or not yet stored) is
    // given up with Esc, as a user does before Ctrl+Z.
    LeaveCellEditors();
    const int recorded = list->GetIndex() - index;
    Log("  " + std::to_string(recorded) + " undo steps recorded");
    for (int i = 0; i < recorded; ++i) {
        window_->UpdateEditMenu();
        QAction* undo = window_->CommandAction(1223);
        if (!undo || !undo->isEnabled()) {
            std::string editing = "no cell is being edited";
            if (auto* grid = dynamic_cast<CGridBaseView*>(window_->ActiveDocView()); grid && grid->IsEditing()) {
                editing = "grid " + std::to_string(grid->GetGridId()) + " is editing a cell";
                for (CGridViewWidget* g : window_->findChildren<CGridViewWidget*>())
                    if (&g->View() == grid)
                        editing += std::string(", its editor ") +
                                   (!g->Editor() ? "is none" : g->Editor()->isVisible() ? "is shown" : "is hidden") +
                                   (g->isVisible() ? ", the grid shown" : ", the grid hidden");
            }
            fault_ = "Undo is not enabled after " + std::to_string(recorded) + " recorded edits (" + editing + ", " +
                     (list->CanUndo(Frame()) ? "the list can undo" : "the list cannot undo") + ")";
            return;
        }
        undo->trigger();
        Settle();
    }
    if (Frame() != doc) return;
    const std::vector<uint8_t> after = InputBytes(doc);
    if (after != before) {
        size_t at = 0;
        while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
        std::string ids;
        const std::map<int, std::vector<uint8_t>> afterById = InputBytesById(doc);
        for (const auto& [id, bytes] : afterById) {
            auto it = beforeById.find(id);
            if (it == beforeById.end() || it->second != bytes) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
        }
        fault_ = "after Undo of " + std::to_string(recorded) + " edits the input differs from before them (" +
                 std::to_string(before.size()) + " and " + std::to_string(after.size()) + " bytes, first difference at " +
                 std::to_string(at) + "; items " + ids + ")";
    }
}

void Walker::LeaveCellEditors() {
    for (CGridViewWidget* g : window_->findChildren<CGridViewWidget*>())
        if (QLineEdit* editor = g->Editor(); editor && editor->isVisible()) {
            Log("  Esc in the cell being edited");
            QTest::keyClick(editor, Qt::Key_Escape);
            Settle();
        }
}

void Walker::UndoRedo() {
    window_->UpdateEditMenu();
    const int id = Chance(0.7) ? 1223 : 1224;
    QAction* a = window_->CommandAction(id);
    if (!a || !a->isEnabled()) return;
    Log(std::string("  ") + (id == 1223 ? "Undo" : "Redo"));
    a->trigger();
}

void Walker::MenuCommand() {
    window_->UpdateCommandStates();
    window_->UpdateEditMenu();
    std::vector<QAction*> actions;
    for (QMenu* m : window_->menuBar()->findChildren<QMenu*>())
        for (QAction* a : m->actions()) {
            if (a->menu() || a->isSeparator() || !a->isEnabled() || !a->isVisible()) continue;
            bool known = false;
            const int id = a->data().toInt(&known);
            if (!known || kHandedOver.count(id)) continue;
            actions.push_back(a);
        }
    if (actions.empty()) return;
    QAction* a = actions[static_cast<size_t>(Pick(static_cast<int>(actions.size())))];
    Log("  " + std::to_string(a->data().toInt()) + " \"" + a->text().toStdString() + "\"");
    Reached("menu", a->data().toInt(), a->text().toStdString());
    // A command that asks for a file is given one of the walk's own.
    fileAnswer_ = Chance(0.5) ? options_.folder + "walk-command.out" : std::string();
    a->trigger();
}

void Walker::PageButton() {
    window_->UpdateEditMenu();
    std::vector<std::pair<QToolBar*, QAction*>> buttons;
    for (QToolBar* bar : window_->findChildren<QToolBar*>())
        if (bar->objectName().startsWith("ChildToolBar") && bar->isVisible())
            for (QAction* a : bar->actions())
                if (a->isEnabled() && a->isVisible() && !a->isSeparator() && bar->widgetForAction(a))
                    buttons.push_back({bar, a});
    if (buttons.empty()) return;
    auto [bar, a] = buttons[static_cast<size_t>(Pick(static_cast<int>(buttons.size())))];
    bool known = false;
    const int id = a->objectName().toInt(&known);
    if (known && kHandedOver.count(id)) return;
    Log("  button " + a->objectName().toStdString() + " \"" + a->toolTip().toStdString() + "\"");
    Reached("page button", id, a->toolTip().toStdString());
    fileAnswer_ = Chance(0.5) ? options_.folder + "walk-button.out" : std::string();
    QTest::mouseClick(bar->widgetForAction(a), Qt::LeftButton);
}

// A right click on the input or output tree, a grid or a report: the menu
// that opens is answered by AnswerStrayWindows with one of its commands.
void Walker::ContextMenu() {
    std::vector<QWidget*> targets;
    for (int tab : {0, 1, 2})
        if (Tree* t = window_->PanelTreeAt(0, tab); t && t->isVisible()) targets.push_back(t->viewport());
    if (QMdiSubWindow* sub = window_->MdiArea()->activeSubWindow())
        if (auto* frame = dynamic_cast<CBaseChildFrame*>(sub))
            for (CViewWidget* v : frame->CollectViews()) {
                if (!v->isVisible()) continue;
                if (auto* g = qobject_cast<CGridViewWidget*>(v)) targets.push_back(g->Table()->viewport());
                else targets.push_back(v);
            }
    if (targets.empty()) return;
    QWidget* target = targets[static_cast<size_t>(Pick(static_cast<int>(targets.size())))];
    // The point as a fraction of the widget, in thousandths: the same
    // place whatever size the window gives the widget.
    const int fx = Pick(1000), fy = Pick(1000);
    const QPoint at(fx * std::max(1, target->width()) / 1000, fy * std::max(1, target->height()) / 1000);
    Log("  right click on " + std::string(target->metaObject()->className()) + " '" +
        target->objectName().toStdString() + "' at " + std::to_string(fx) + "/1000," + std::to_string(fy) + "/1000");
    // A click first, as a user's right click selects what is under it.
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    Settle();
    menuChoice_ = true;
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    // A menu shown without waiting for its answer is answered all the same:
    // the guard answers every menu, so the walk waits for that however long
    // it takes (a step that never ends is the watchdog's).
    while (QApplication::activePopupWidget()) QTest::qWait(20);
    menuChoice_ = false;
}

// The other documents and windows: a cross section, a column, the 3D view,
// File > Close, the windows cascaded and tiled.
void Walker::OtherWindow() {
    static const int commands[] = {12772, 12773, 12808, 57602, 33990, 33991};
    window_->UpdateCommandStates();
    const int id = commands[Pick(6)];
    QAction* a = window_->CommandAction(id);
    if (!a || !a->isEnabled()) return;
    Log("  " + std::to_string(id) + " \"" + a->text().toStdString() + "\"");
    Reached("menu", id, a->text().toStdString());
    a->trigger();
}

// The backup the backup timer makes of the active document.
void Walker::Backup() {
    if (GetMainFrame()->GetCurrentDocType() == -1) return;
    Log("  of the active document");
    GetMainFrame()->BackupActiveDocument();
}

// The frame saved under a name of the walk's and opened again from that
// file (File > Save As, then File > Open): the frame read back holds, item
// by item, what the frame saved held, and the results it read back, when
// the file kept them, are those it was saved with.
void Walker::SaveAndReopen() {
    CFrameDoc* doc = Frame();
    if (!doc || GetMainFrame()->GetCurrentDocType() != 229) return;
    // A name the frame does not have, its file of an earlier step removed:
    // Save As writes a new file and asks nothing.
    std::string path = options_.folder + "walk-reopened-a.kpf";
    if (doc->GetPathName() == path) path = options_.folder + "walk-reopened-b.kpf";
    std::filesystem::remove(path);
    Log("  file " + path);
    fileAnswer_ = path;
    window_->CommandAction(57604)->trigger();
    Settle();
    if (Frame() != doc || doc->IsModified() || doc->GetPathName() != path) {
        Log("    not saved");
        return;
    }
    if (std::find(savedFiles_.begin(), savedFiles_.end(), path) == savedFiles_.end()) savedFiles_.push_back(path);
    const std::map<int, std::vector<uint8_t>> saved = InputBytesById(doc);
    const std::string results = ResultsText(doc);
    fileAnswer_ = path;
    window_->CommandAction(57601)->trigger();
    Settle();
    CFrameDoc* read = Frame();
    if (!read || read->GetPathName() != path || GetMainFrame()->GetCurrentDocType() != 229) {
        Log("    not opened again");
        return;
    }
    std::string ids;
    const std::map<int, std::vector<uint8_t>> again = InputBytesById(read);
    for (const auto& [id, bytes] : again) {
        auto it = saved.find(id);
        if (it == saved.end() || it->second != bytes) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    }
    for (const auto& [id, bytes] : saved)
        if (!again.count(id)) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    if (!ids.empty()) {
        fault_ = "the frame saved to " + path + " and opened again differs from the frame saved in items " + ids;
        return;
    }
    const std::string resultsAgain = ResultsText(read);
    Log(std::string("    opened again: the same items") +
        (results.empty() ? "" : resultsAgain.empty() ? ", no results read back" : ", results read back"));
    if (!results.empty() && !resultsAgain.empty() && results != resultsAgain) {
        size_t at = 0;
        while (at < results.size() && at < resultsAgain.size() && results[at] == resultsAgain[at]) ++at;
        fault_ = "the frame saved to " + path + " and opened again has other results than it was saved with (" +
                 std::to_string(results.size()) + " and " + std::to_string(resultsAgain.size()) +
                 " bytes, first difference at " + std::to_string(at) + ": \"" +
                 Short(results.substr(at > 60 ? at - 60 : 0, 120), 120) + "\" / \"" +
                 Short(resultsAgain.substr(at > 60 ? at - 60 : 0, 120), 120) + "\")";
    }
}

// A docked window closed with its close button, or a command of the View
// menu (the one that opens the docks again, or another).
void Walker::Dock() {
    std::vector<QDockWidget*> shown;
    for (QDockWidget* d : window_->findChildren<QDockWidget*>())
        if (d->isVisible() && (d->features() & QDockWidget::DockWidgetClosable)) shown.push_back(d);
    if (!shown.empty() && Chance(0.5)) {
        QDockWidget* d = shown[static_cast<size_t>(Pick(static_cast<int>(shown.size())))];
        Log("  closed: '" + d->windowTitle().toStdString() + "'");
        auto* button = d->findChild<QAbstractButton*>("qt_dockwidget_closebutton");
        if (button && button->isVisible()) QTest::mouseClick(button, Qt::LeftButton);
        else d->close();
        return;
    }
    window_->UpdateCommandStates();
    std::vector<QAction*> actions;
    for (QAction* m : window_->menuBar()->actions())
        if (m->menu() && m->text().remove('&') == "View")
            for (QAction* a : m->menu()->actions())
                if (!a->menu() && !a->isSeparator() && a->isEnabled() && a->isVisible()) actions.push_back(a);
    if (actions.empty()) return;
    QAction* a = actions[static_cast<size_t>(Pick(static_cast<int>(actions.size())))];
    Log("  View: " + std::to_string(a->data().toInt()) + " \"" + a->text().toStdString() + "\"");
    Reached("menu", a->data().toInt(), a->text().toStdString());
    a->trigger();
}

// A command given by its keyboard shortcut, typed into the window that has
// the focus, as a user does.
void Walker::Shortcut() {
    window_->UpdateCommandStates();
    window_->UpdateEditMenu();
    std::vector<QAction*> actions;
    for (QAction* a : window_->findChildren<QAction*>()) {
        if (a->shortcut().isEmpty() || !a->isEnabled() || a->menu()) continue;
        bool known = false;
        const int id = a->data().toInt(&known);
        if (known && kHandedOver.count(id)) continue;
        // The ends of the program's life, and the shortcuts of the system's own.
        if (a->shortcut() == QKeySequence(QKeySequence::Quit) || a->shortcut() == QKeySequence(QKeySequence::Close))
            continue;
        actions.push_back(a);
    }
    if (actions.empty()) return;
    QAction* a = actions[static_cast<size_t>(Pick(static_cast<int>(actions.size())))];
    const QKeyCombination key = a->shortcut()[0];
    Log("  " + a->shortcut().toString().toStdString() + " (" + std::to_string(a->data().toInt()) + " \"" +
        a->text().toStdString() + "\")");
    Reached("shortcut " + a->shortcut().toString().toStdString(), a->data().toInt(), a->text().toStdString());
    fileAnswer_ = Chance(0.5) ? options_.folder + "walk-shortcut.out" : std::string();
    // The keys go to the widget the window's focus is in once the window is
    // active (a window given the focus back moves it to its own widget;
    // before the fourth edition the widget was chosen first).
    if (options_.edition >= 4) Activate(window_.get());
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window_.get()) target = window_.get();
    if (options_.edition < 4) Activate(target);
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

// The main window closed as a user closes it: each document with unsaved
// changes asks whether to save it; a Cancel keeps the window. A window
// that closed is opened again, as the program started again, in the same
// folder and settings.
void Walker::CloseMainWindow() {
    bool unsaved = false;
    for (CDruxDoc* d : OpenDocuments()) unsaved = unsaved || d->IsModified();
    Log(std::string("  ") + (unsaved ? "with unsaved changes" : "nothing unsaved"));
    fileAnswer_ = options_.folder + "walk-closing.kpf";
    window_->close();
    Settle();
    if (window_->isVisible()) {
        Log("    the window stays");
        return;
    }
    Log("    the window closed; the program starts again");
    Stop();
    Start();
}

// ---------------------------------------------------------------- the fifth edition

namespace walk_detail {

// The file's name as a message names it.
std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The text up to its first placeholder ("%1", "%s"): the part of a message
// that names no file.
std::string Head(int id) {
    const std::string text = LoadStr(id);
    return text.substr(0, text.find('%'));
}

// The text after its last placeholder.
std::string Tail(int id) {
    const std::string text = LoadStr(id);
    const size_t at = text.rfind('%');
    return at == std::string::npos ? text : text.substr(std::min(text.size(), at + 2));
}

std::vector<uint8_t> Bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    plat::ReadFileBytes(path, bytes);
    return bytes;
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The files of the folder whose names start with the prefix (a save's
// temporary files: ".name.kpf.<hex>.tmp").
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The items of a document's lists (a design code's, the materials'), all
// ids together: what the frames designed with it take.
std::vector<uint8_t> ItemBytes(CDruxDoc* doc) {
    if (!doc) return {};
    CGridDataItemList* items = doc->GetItemList() ? doc->GetItemList() : doc->GetDataItemList();
    if (!items) return {};
    Archive ar(Archive::store, std::string(), doc);
    for (int id : items->GetIds())
        if (auto* list = items->GetItemVector(id))
            for (CGridDataItem* item : *list)
                if (item) item->Serialize(ar);
    return ar.TakeBytes();
}

}  // namespace walk_detail

// The damaged files: a frame cut short (at a tenth, half or nearly all of
// it), a file of no bytes, a folder named as a frame, a byte of the head
// flipped (the version or the signature), bytes flipped in the middle, a
// picture renamed as a frame, and a frame the user may not read.
std::vector<Walker::Damaged> Walker::MakeDamaged() {
    // Written again in place: a frame opened from here (bytes flipped in
    // its middle) may still be open, holding its file.
    const std::string folder = options_.folder + "damaged/";
    std::error_code ec;
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder + "unreadable.kpf",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    const std::vector<uint8_t> frame = Bytes(testenv::SourceDir() + "/tests/data/three_span_frame.kpf");
    std::vector<Damaged> out;
    auto add = [&](const std::string& kind, const std::string& name, std::vector<uint8_t> bytes, int said) {
        const std::string path = folder + name;
        Write(path, bytes);
        out.push_back({kind, path, said ? Head(said) : std::string()});
    };
    static const double cuts[] = {0.1, 0.5, 0.97};
    const double cut = cuts[Pick(3)];
    // Cut in its tail (the units, the messages and the report's comments,
    // which the reader gives up on to keep the input read before them),
    // the frame opens and says what could not be read.
    add(cut > 0.9 ? "truncated in its tail" : "truncated", "truncated.kpf",
        std::vector<uint8_t>(frame.begin(), frame.begin() + static_cast<long>(frame.size() * cut)), 0);
    add("empty", "empty.kpf", {}, 0);
    std::filesystem::create_directories(folder + "folder.kpf");
    out.push_back({"folder", folder + "folder.kpf", Head(70604)});
    std::vector<uint8_t> head = frame;
    // The mark before the version, the version's highest byte (a newer
    // version), the signature's length and two of its characters.
    static const size_t headBytes[] = {1, 5, 9, 12, 17};
    head[headBytes[Pick(5)]] ^= 0xFF;
    add("head flipped", "head.kpf", head, 0);
    std::vector<uint8_t> middle = frame;
    const size_t from = middle.size() / 4 + static_cast<size_t>(Pick(static_cast<int>(middle.size() / 2)));
    for (size_t i = from; i < from + 16 && i < middle.size(); ++i) middle[i] ^= 0xFF;
    add("middle flipped", "middle.kpf", middle, 0);
    add("other kind", "picture.kpf", Bytes(testenv::SourceDir() + "/tests/data/grid_print_page1.png"), 0);
    add("unreadable", "unreadable.kpf", frame, 0);
    std::filesystem::permissions(out.back().path, std::filesystem::perms::none, ec);
    return out;
}

// A damaged file opened as a user opens one (File > Open; a folder is
// dropped on the window, since the file dialog goes into a folder rather
// than open it): it is refused with a message that names it and says why,
// and the document that was open stays, with its input, its changes and
// its undo list. Bytes flipped in the middle may be values a file cannot
// tell from sound ones: that frame may open, and the walk goes on with it.
void Walker::OpenDamaged() {
    const std::vector<Damaged> files = MakeDamaged();
    const Damaged& f = files[static_cast<size_t>(Pick(static_cast<int>(files.size())))];
    CMainFrame* mf = GetMainFrame();
    const int kind = mf->GetCurrentDocType();
    CDruxDoc* before = kind >= 0 ? mf->GetCurrentDoc(kind) : nullptr;
    CFrameDoc* frame = kind == 229 ? Frame() : nullptr;
    // An entry still being typed is stored first, as the command stores it
    // before it opens anything: the refusal must leave the document as it
    // is with that entry (its input, its changes, its undo list).
    if (window_->IsGridEditing()) mf->CommitGridEdit();
    const auto input = frame ? InputBytesById(frame) : std::map<int, std::vector<uint8_t>>();
    const std::string results = frame ? ResultsText(frame) : std::string();
    CDruxDoc* code = mf->GetCurrentDoc(259);
    CDruxDoc* materials = mf->GetCurrentDoc(232);
    const std::vector<uint8_t> codeBytes = ItemBytes(code), materialBytes = ItemBytes(materials);
    const bool modified = before && before->IsModified();
    const std::string path = before ? before->GetPathName() : std::string();
    CUndoList* list = mf->GetUndoList();
    const int index = list ? list->GetIndex() : -1;
    // Whether the user may read a file without its permission (the
    // system's administrator may): such a file is no refusal to expect.
    bool readable = false;
    if (f.kind == "unreadable") {
        const int fd = ::open(f.path.c_str(), O_RDONLY);
        readable = fd >= 0;
        if (fd >= 0) ::close(fd);
    }
    Log("  " + f.kind + " " + f.path + (readable ? " (readable all the same for this user)" : ""));
    Reached("damaged file", 0, f.kind);
    if (f.kind == "folder") {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(f.path))});
        // Onto the middle of the document area, as from a file manager.
        QWidget* area = window_->MdiArea()->viewport();
        const QPoint at(area->width() / 2, area->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &drop);
    } else {
        fileAnswer_ = f.path;
        window_->CommandAction(57601)->trigger();
    }
    Settle();
    const std::string name = FileName(f.path);
    // A question to save the open document first: Cancel opens nothing,
    // Yes saves it (which may change its defaults choices to the copies it
    // writes, and takes its undo step again).
    int saveAnswer = 0;
    std::string said, refusal;
    for (const auto& [text, answer] : answers_) {
        said += (said.empty() ? "" : " | ") + Short(text, 200);
        if (text.rfind(Head(61710), 0) == 0) saveAnswer = answer;
        else if (Contains(text, name) || Contains(text, f.path)) refusal = text;
    }
    CDruxDoc* now = kind >= 0 ? mf->GetCurrentDoc(kind) : nullptr;
    const bool replaced = mf->GetCurrentDocType() != kind || now != before;
    if (saveAnswer == plat::IdCancel) {
        if (replaced) fault_ = "File > Open answered Cancel at \"Save changes?\" replaced the document";
        return;
    }
    if (replaced) {
        // The damaged file was the open document's own (opened by an
        // earlier step, and made again on disk by this one), and Yes at
        // "Save changes?" wrote the document over it: what opened is that
        // save, whole.
        if (saveAnswer == plat::IdYes && !path.empty() && path == f.path) {
            if (Contains(said, Tail(61720)))
                fault_ = "the document saved over the damaged file " + f.path + " opened again as damaged (said: \"" +
                         said + "\")";
            else
                Log("    opened: the open document was saved over it first");
            return;
        }
        // Cut in its tail, the frame opens with its input, and says what
        // may be lost.
        if (f.kind == "truncated in its tail" && !Contains(said, Tail(61720))) {
            fault_ = "a frame cut short after its input opened without a word of what it lost (said: \"" + said + "\")";
            return;
        }
        if (f.kind == "middle flipped" || f.kind == "truncated in its tail" || (f.kind == "unreadable" && readable)) {
            Log("    opened");
            return;
        }
        fault_ = "the damaged file (" + f.kind + ") " + f.path + " was opened in place of the document (said: \"" +
                 said + "\")";
        return;
    }
    if (refusal.empty()) {
        if (f.kind == "middle flipped" || f.kind == "truncated in its tail" || (f.kind == "unreadable" && readable))
            return;
        // Yes at "Save changes?" with a save that did not happen (its Save
        // As given up, or failed with its message): the open is not
        // carried out, and the program said so.
        if (saveAnswer == plat::IdYes && before && before->IsModified()) {
            Log("    not opened: the document was not saved");
            return;
        }
        fault_ = "the damaged file (" + f.kind + ") " + f.path + " was refused with no message that names it (said: \"" +
                 said + "\")";
        return;
    }
    // What the message says for the kinds that have a message of their own.
    std::string expected;
    if (f.kind == "empty") expected = Tail(33399);
    else if (f.kind == "folder") expected = Tail(70604);
    else if (f.kind == "unreadable") expected = Tail(61703);
    if (!expected.empty() && !Contains(refusal, expected))
        fault_ = "the damaged file (" + f.kind + ") was refused with \"" + Short(refusal, 200) + "\", not \"" + expected +
                 "\"";
    // An unreadable file is not also called read-only.
    if (f.kind == "unreadable" && Contains(said, Head(33009)))
        fault_ = "the unreadable file was first called read-only (said: \"" + said + "\")";
    if (!fault_.empty()) return;
    if (before && before->GetPathName() != path) {
        fault_ = "a refused damaged file (" + f.kind + ") changed the open document's file from " + path + " to " +
                 before->GetPathName();
        return;
    }
    if (saveAnswer != plat::IdYes) {
        if (before && before->IsModified() != modified) {
            fault_ = "a refused damaged file (" + f.kind + ") left the open document " +
                     (modified ? "without its unsaved changes" : "marked as changed");
            return;
        }
        if (frame && InputBytesById(frame) != input) {
            fault_ = "a refused damaged file (" + f.kind + ") changed the open frame's input";
            return;
        }
        // The design code and the materials the open frame is designed
        // with are what they were.
        if (frame && (mf->GetCurrentDoc(259) != code || ItemBytes(code) != codeBytes)) {
            fault_ = "a refused damaged file (" + f.kind + ") changed the open frame's design code document";
            return;
        }
        if (frame && (mf->GetCurrentDoc(232) != materials || ItemBytes(materials) != materialBytes)) {
            fault_ = "a refused damaged file (" + f.kind + ") changed the open frame's materials document";
            return;
        }
        if (frame && ResultsText(frame) != results) {
            const std::string now = ResultsText(frame);
            size_t at = 0;
            while (at < results.size() && at < now.size() && results[at] == now[at]) ++at;
            fault_ = "a refused damaged file (" + f.kind + ") changed the open frame's results (" +
                     std::to_string(results.size()) + " and " + std::to_string(now.size()) +
                     " bytes, first difference at " + std::to_string(at) + ": \"" +
                     Short(results.substr(at > 60 ? at - 60 : 0, 120), 120) + "\" / \"" +
                     Short(now.substr(at > 60 ? at - 60 : 0, 120), 120) + "\")";
            return;
        }
        if (list && (mf->GetUndoList() != list || list->GetIndex() != index)) {
            fault_ = "a refused damaged file (" + f.kind + ") changed the open document's undo list";
            return;
        }
    }
    Log("    refused; the document stays");
}

FileSizeLimit::FileSizeLimit(rlim_t bytes, std::function<void(const std::string&)> log) : log_(std::move(log)) {
    if (getrlimit(RLIMIT_FSIZE, &before_) != 0) {
        log_("    file-size limit not set: " + std::string(std::strerror(errno)));
        return;
    }
    struct rlimit small = before_;
    small.rlim_cur = std::min(bytes, before_.rlim_max);
    log_("    file-size limit of " + std::to_string(small.rlim_cur) + " bytes set");
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) {
        log_("    file-size limit not set: " + std::string(std::strerror(errno)));
        return;
    }
    inForce_ = true;
}

void FileSizeLimit::Lift() {
    if (!inForce_) return;
    inForce_ = false;
    const bool lifted = setrlimit(RLIMIT_FSIZE, &before_) == 0;
    log_(lifted ? "    file-size limit lifted" : "    file-size limit NOT lifted: " + std::string(std::strerror(errno)));
}

// The disk made to fail: a limit on the size of files below the size of any
// frame file or report the program saves, above the settings a command may
// write, or the folder made read-only.
Walker::FailedDisk::FailedDisk(Walker& walker, bool limit, std::string folder)
    : walker_(walker), folder_(std::move(folder)) {
    if (limit) {
        // The line of the setting is written before the limit holds; the
        // lines after it are held until it is lifted.
        limit_ = std::make_unique<FileSizeLimit>(4096, [this](const std::string& line) { walker_.Log(line); });
        walker_.holdLog_ = limit_->InForce();
        enforced_ = limit_->InForce();
    } else {
        std::error_code ec;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
                                     ec);
        readOnly_ = true;
        enforced_ = ::access(folder_.c_str(), W_OK) != 0;
    }
}

// The disk as it was: the limit lifted and the log held written after it,
// or the folder writable again.
void Walker::FailedDisk::Restore() {
    if (limit_) {
        limit_->Lift();
        limit_.reset();
        walker_.holdLog_ = false;
        for (const std::string& line : std::exchange(walker_.heldLog_, {})) walker_.Log(line);
    }
    if (readOnly_) {
        readOnly_ = false;
        std::error_code ec;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ec);
    }
}

// The current frame saved onto a failing disk: into a folder that became
// read-only after the frame was first saved there, or under a limit on the
// size of files (set for this save only) smaller than the frame. The save
// fails with a message that says why, the file on the disk is the one of
// the save before, the frame keeps its unsaved changes, and no temporary
// file is left beside the file.
void Walker::FailingDisk() {
    CFrameDoc* doc = Frame();
    if (!doc || GetMainFrame()->GetCurrentDocType() != 229) return;
    const bool limit = Chance(0.5);
    const std::string how = limit ? "file-size limit" : "read-only folder";
    const std::string folder = options_.folder + (limit ? "limited/" : "readonly/");
    std::error_code ec;
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    const std::string path = folder + "walk-disk.kpf";
    for (const std::string& name : FilesStartingWith(folder, "")) std::filesystem::remove(folder + name, ec);
    Log("  " + how + ", file " + path);
    Reached("failing disk", 0, how);
    fileAnswer_ = path;
    window_->CommandAction(57604)->trigger();
    Settle();
    if (Frame() != doc || doc->GetPathName() != path || doc->IsModified()) {
        Log("    not saved");
        return;
    }
    // A change or two, as the user makes before saving again.
    for (int i = 0; i < 3 && !doc->IsModified(); ++i) {
        GridEdit();
        Settle();
        LeaveCellEditors();
        if (Frame() != doc) return;
    }
    const std::vector<uint8_t> old = Bytes(path);
    const bool modified = doc->IsModified();
    const auto input = InputBytesById(doc);
    bool enforced = false, enabled = false;
    {
        FailedDisk failed(*this, limit, folder);
        enforced = failed.Enforced();
        // File > Save as the menu shows it (an unchanged frame is saved too).
        window_->UpdateCommandStates();
        QAction* save = window_->CommandAction(57603);
        enabled = save && save->isEnabled();
        if (enforced && enabled) {
            Log(std::string("    File > Save") + (modified ? " of the changed frame" : " of the frame as it is"));
            save->trigger();
        }
    }
    if (!enforced) {
        Log("    the folder stays writable for this user: not saved again");
        return;
    }
    if (!enabled) {
        Log("    File > Save is greyed");
        return;
    }
    Settle();
    std::string said;
    for (const auto& [text, answer] : answers_) said += (said.empty() ? "" : " | ") + Short(text, 200);
    const std::string expected = Tail(limit ? 61716 : 61718);
    const std::string name = FileName(path);
    if (!Contains(said, expected) || !Contains(said, name)) {
        const std::vector<uint8_t> now = Bytes(path);
        fault_ = "a save onto a failing disk (" + how + ") said \"" + said + "\", not \"" + name + " ..." + expected +
                 "\" (the file " + (now == old ? "as it was" : "of " + std::to_string(now.size()) + " bytes, where it had " + std::to_string(old.size())) +
                 ", the frame " + (Frame() != doc ? "replaced" : doc->IsModified() ? "changed" : "saved") + ")";
        return;
    }
    if (Bytes(path) != old) {
        fault_ = "a failed save (" + how + ") changed the file of the save before";
        return;
    }
    if (Frame() != doc || doc->IsModified() != modified) {
        fault_ = "a failed save (" + how + ") " +
                 (Frame() != doc ? std::string("replaced the frame") : "marked the frame as saved");
        return;
    }
    if (InputBytesById(doc) != input) {
        fault_ = "a failed save (" + how + ") changed the frame's input";
        return;
    }
    for (const std::string& left : FilesStartingWith(folder, "." + name)) {
        fault_ = "a failed save (" + how + ") left " + left + " beside " + name;
        return;
    }
    Log("    refused; the file and the frame stay");
}

// A report window's Save as PDF or Export to DXF onto a failing disk: under
// a limit on the size of files below the report's, or into a folder made
// read-only. The failure names the file and why, and neither a file (cut
// short) nor a temporary is left; a report with nothing to save says so.
void Walker::FailingReport() {
    CGraphicReportView* view = ActivateReportView();
    if (!view) return;
    // What the window said as the report came to the front (a report of a
    // calculation left incomplete says so) is not the save's answer.
    const size_t heard = answers_.size();
    auto saidSince = [this](size_t from) {
        std::string said;
        for (size_t i = from; i < answers_.size(); ++i)
            said += (said.empty() ? "" : " | ") + Short(answers_[i].first, 200);
        return said;
    };
    const bool pdf = Chance(0.5), limit = Chance(0.5);
    const std::string how = limit ? "file-size limit" : "read-only folder";
    const std::string folder = options_.folder + (limit ? "limited-report/" : "readonly-report/");
    std::error_code ec;
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    for (const std::string& name : FilesStartingWith(folder, "")) std::filesystem::remove(folder + name, ec);
    const std::string name = pdf ? "walk-report.pdf" : "walk-report.dxf", path = folder + name;
    Log(std::string("  ") + (pdf ? "Save as PDF" : "DXF export") + " of view " + std::to_string(view->GetViewId()) +
        ", " + how + ", file " + path);
    Reached("failing report", pdf ? 0 : 1, how);
    // Save as PDF as the menu shows it: a window with nothing to print has
    // it greyed, with its reason.
    if (pdf) {
        window_->UpdateCommandStates();
        QAction* save = window_->CommandAction(33695);
        if (!save || !save->isEnabled()) {
            Log("    Save as PDF is greyed" + (save ? ": " + save->toolTip().toStdString() : std::string()));
            return;
        }
    }
    bool enforced = false;
    {
        FailedDisk failed(*this, limit, folder);
        enforced = failed.Enforced();
        if (enforced) {
            if (pdf) {
                fileAnswer_ = path;
                window_->OnCommand(33695);  // File > Save as PDF
            } else {
                view->ExportDxf(path);
            }
        }
    }
    if (!enforced) {
        Log("    the folder stays writable for this user: not saved");
        return;
    }
    Settle();
    const std::string said = saidSince(heard);
    if (std::filesystem::exists(path, ec)) {
        // A report smaller than the limit is saved whole, and says nothing:
        // its file ends as the format ends ("EOF" of a DXF, "%%EOF" of a
        // PDF). Any other file left is a cut one.
        const std::vector<uint8_t> bytes = Bytes(path);
        const std::string tail(bytes.end() - std::min<size_t>(bytes.size(), 8), bytes.end());
        const bool whole = Contains(tail, "EOF");
        if (limit && said.empty() && whole && bytes.size() < 4096) {
            Log("    smaller than the limit: saved whole");
            return;
        }
        fault_ = "a report saved onto a failing disk (" + how + ") left " + name + " of " +
                 std::to_string(bytes.size()) + " bytes (said \"" + said + "\")";
        return;
    }
    for (const std::string& left : FilesStartingWith(folder, "." + name)) {
        fault_ = "a report saved onto a failing disk (" + how + ") left " + left + " beside " + name;
        return;
    }
    // The save's failure names the file and why; a report that had
    // nothing to save (no page, no chart) says that instead.
    const std::string why = Tail(limit ? 61716 : 61704);
    const bool named = Contains(said, name) && Contains(said, why);
    const bool nothing = Contains(said, Tail(33574)) || Contains(said, LoadStr(33871));
    // Under a limit on the size of files the destination looks sound until
    // the file is written: Save as PDF of a report whose pages cannot be
    // laid out (a table wider than the paper) stops before that with its
    // reason. That refusal is a true one when the same save onto a sound
    // disk stops with the same words and leaves no file either. A folder
    // that cannot be written is named before any page is laid out, so
    // there no other reason is taken. Only the refusal is compared: the
    // view is laid out for the screen again after it, and a column's page
    // that calculates its node asks for its range there, which this walk
    // answers at random, differently each time.
    const std::string layout = LoadStr(21508);
    auto refusalSince = [&](size_t from) {
        for (size_t i = from; i < answers_.size(); ++i)
            if (Contains(answers_[i].first, layout)) return Short(answers_[i].first, 200);
        return std::string();
    };
    if (!named && !nothing && pdf && limit && Contains(said, layout)) {
        const std::string sound = options_.folder + "sound-report/", soundPath = sound + name;
        std::filesystem::create_directories(sound, ec);
        std::filesystem::remove(soundPath, ec);
        const size_t before = answers_.size();
        fileAnswer_ = soundPath;
        window_->OnCommand(33695);  // File > Save as PDF, onto the sound disk
        Settle();
        const std::string again = saidSince(before);
        const bool left = std::filesystem::exists(soundPath, ec);
        std::filesystem::remove(soundPath, ec);
        if (refusalSince(before) != refusalSince(heard) || left) {
            fault_ = "a report saved onto a failing disk (" + how + ") said \"" + said +
                     "\", and onto a sound disk " + (left ? "was saved" : "said \"" + again + "\"");
            return;
        }
        Log("    refused for its layout, as on a sound disk; no file left");
        return;
    }
    if (!named && !nothing) {
        fault_ = "a report saved onto a failing disk (" + how + ") said \"" + said + "\", not \"" + name + " ..." +
                 why + "\"";
        return;
    }
    Log(named ? "    refused with its reason; no file left" : "    nothing to save, said so");
}

// A block of rows and columns pasted into a grid of the active window, as
// from a spreadsheet: the cell clicked, the text on the clipboard, Ctrl+V.
void Walker::PasteBlock() {
    CGridViewWidget* g = nullptr;
    int row = 0, col = 0;
    if (!PickGridCell(g, row, col)) return;
    CGridBaseView& v = g->View();
    std::vector<std::string> values = {"0", "1", "2", "3", "-1", "150", "250", "8000", "12.5", "", "N16", "Y", "abc"};
    values.insert(values.end(), BadNumbers().begin(), BadNumbers().end());
    const int rows = 1 + Pick(4), cols = 1 + Pick(3);
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            text += (c ? "\t" : "") + values[static_cast<size_t>(Pick(static_cast<int>(values.size())))];
        if (r + 1 < rows || Chance(0.5)) text += "\n";
    }
    Log("  grid " + std::to_string(v.GetGridId()) + " cell " + std::to_string(row) + "," + std::to_string(col) + " " +
        std::to_string(rows) + "x" + std::to_string(cols) + " \"" + Short(text, 120) + "\"");
    Reached("paste", 0, std::to_string(rows) + "x" + std::to_string(cols));
    ui_->clipboard = text;
    Activate(g);
    g->Table()->scrollTo(g->BodyIndex(row, col));
    const QRect rect = g->Table()->visualRect(g->BodyIndex(row, col));
    if (!rect.isValid()) {
        Log("    not shown");
        return;
    }
    QTest::mouseClick(g->Table()->viewport(), Qt::LeftButton, {}, rect.center());
    Drain();
    QTest::keyClick(g->Table(), Qt::Key_V, Qt::ControlModifier);
    Settle();
    // A paste into a cell being edited goes into its editor: the user
    // stores it with Return.
    if (g->Editor() && g->Editor()->isVisible()) QTest::keyClick(g->Editor(), Qt::Key_Return);
}

// A field of a dialog changed as a user changes it: a text typed, a line
// of a combo box chosen, a check box toggled with Space, a cell of the
// dialog's grid typed into.
void Walker::DialogField(CDialogWidget& w) {
    std::vector<QLineEdit*> edits;
    std::vector<QComboBox*> combos;
    std::vector<QCheckBox*> boxes;
    std::vector<CGridViewWidget*> grids;
    auto inGrid = [](QWidget* x) {
        for (QWidget* p = x->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<CGridViewWidget*>(p) || qobject_cast<QComboBox*>(p)) return true;
        return false;
    };
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        if (e->isEnabled() && e->isVisible() && !e->isReadOnly() && !inGrid(e)) edits.push_back(e);
    for (QComboBox* c : w.findChildren<QComboBox*>())
        if (c->isEnabled() && c->isVisible() && c->count() > 0) combos.push_back(c);
    for (QCheckBox* b : w.findChildren<QCheckBox*>())
        if (b->isEnabled() && b->isVisible()) boxes.push_back(b);
    for (CGridViewWidget* g : w.findChildren<CGridViewWidget*>())
        if (g->isVisible() && g->View().RowTotal() > g->View().GetHeaderRowCount() &&
            g->View().ColTotal() > g->View().GetHeaderColCount())
            grids.push_back(g);
    std::vector<int> kinds;
    if (!edits.empty()) kinds.push_back(0);
    if (!combos.empty()) kinds.push_back(1);
    if (!boxes.empty()) kinds.push_back(2);
    if (!grids.empty()) kinds.push_back(3);
    if (kinds.empty()) return;
    std::vector<std::string> values = {"0", "1", "10", "-5", "250", "abc", "", "1e9", "3.5"};
    values.insert(values.end(), BadNumbers().begin(), BadNumbers().end());
    auto value = [&] { return values[static_cast<size_t>(Pick(static_cast<int>(values.size())))]; };
    if (QApplication::activeWindow() != &w) QApplication::setActiveWindow(&w);
    switch (kinds[static_cast<size_t>(Pick(static_cast<int>(kinds.size())))]) {
    case 0: {
        QLineEdit* e = edits[static_cast<size_t>(Pick(static_cast<int>(edits.size())))];
        const std::string v = value();
        Log("    field " + e->objectName().toStdString() + " = \"" + Short(v, 40) + "\"");
        Reached("dialog field", 0, "text");
        TypeField(w, e, v);
        break;
    }
    case 1: {
        QComboBox* c = combos[static_cast<size_t>(Pick(static_cast<int>(combos.size())))];
        const int i = Pick(c->count());
        Log("    combo box " + c->objectName().toStdString() + " line " + std::to_string(i) + " \"" +
            Short(c->itemText(i).toStdString(), 40) + "\"");
        Reached("dialog field", 0, "combo box");
        // As a click on the line of its list: the line becomes current,
        // then the choice is told.
        c->setFocus(Qt::OtherFocusReason);
        c->setCurrentIndex(i);
        emit c->activated(i);
        break;
    }
    case 2: {
        QCheckBox* b = boxes[static_cast<size_t>(Pick(static_cast<int>(boxes.size())))];
        Log("    check box " + b->objectName().toStdString() + " \"" + Short(b->text().toStdString(), 40) + "\" " +
            (b->isChecked() ? "cleared" : "ticked"));
        Reached("dialog field", 0, "check box");
        b->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(b, Qt::Key_Space);
        break;
    }
    default: {
        CGridViewWidget* g = grids[static_cast<size_t>(Pick(static_cast<int>(grids.size())))];
        CGridBaseView& v = g->View();
        const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
        const int row = hr + Pick(v.RowTotal() - hr), col = hc + Pick(v.ColTotal() - hc);
        const std::string text = value();
        Log("    grid " + std::to_string(v.GetGridId()) + " cell " + std::to_string(row) + "," + std::to_string(col) +
            " \"" + Short(text, 40) + "\"");
        Reached("dialog field", 0, "grid cell");
        g->Table()->scrollTo(g->BodyIndex(row, col));
        const QRect rect = g->Table()->visualRect(g->BodyIndex(row, col));
        if (!rect.isValid()) {
            Log("      not shown");
            break;
        }
        QTest::mouseClick(g->Table()->viewport(), Qt::LeftButton, {}, rect.center());
        if (text.empty()) QTest::keyClick(g->Table(), Qt::Key_Delete);
        else QTest::keyClicks(g->Table(), QString::fromStdString(text));
        if (g->Editor() && g->Editor()->isVisible()) QTest::keyClick(g->Editor(), Qt::Key_Return);
        break;
    }
    }
}

// A drag in a graphic view: the cross section's drawing, a report's page,
// the 3D view, a section pane. The points are fractions of the widget, or
// (in the drawing, half of the time) the middle of one of its shapes to a
// fraction of the widget away: the same drag whatever size the window
// gives the widget.
void Walker::Drag() {
    std::vector<std::pair<QWidget*, const char*>> targets;
    for (QWidget* w : window_->findChildren<QWidget*>()) {
        // From the sixth edition a view is a target whatever its size: a
        // pane squeezed to nothing by a splitter (which the window's size,
        // and under a window manager the time it came, decide) takes a
        // drag at its corner, and the seed's choice stays the same.
        if (!w->isVisible() || (options_.edition < 6 && (w->width() < 4 || w->height() < 4))) continue;
        if (auto* canvas = dynamic_cast<XSectionCanvas*>(w)) targets.push_back({canvas->viewport(), "cross section drawing"});
        else if (auto* page = dynamic_cast<PrintViewWidget*>(w)) targets.push_back({page->viewport(), "report page"});
        else if (dynamic_cast<View3DGLWidget*>(w)) targets.push_back({w, "3D view"});
        else if (dynamic_cast<CSectionPaneWidget*>(w)) targets.push_back({w, "section pane"});
    }
    if (targets.empty()) return;
    QWidget* target = nullptr;
    const char* kind = nullptr;
    std::tie(target, kind) = targets[static_cast<size_t>(Pick(static_cast<int>(targets.size())))];
    const int fx = Pick(1000), fy = Pick(1000), tx = Pick(1000), ty = Pick(1000);
    auto at = [target](int x, int y) {
        return QPoint(x * std::max(1, target->width()) / 1000, y * std::max(1, target->height()) / 1000);
    };
    QPoint from = at(fx, fy), to = at(tx, ty);
    std::string where = std::to_string(fx) + "/1000," + std::to_string(fy) + "/1000";
    const bool onShape = Chance(0.5);
    const int shapeDraw = Pick(1000);
    if (auto* canvas = dynamic_cast<XSectionCanvas*>(target->parentWidget()); canvas && onShape) {
        for (QWidget* p = canvas; p; p = p->parentWidget())
            if (auto* view = dynamic_cast<CXSectionViewWidget*>(p)) {
                XSectionEditorView* engine = view->Engine();
                auto* doc = dynamic_cast<CXSectionDoc*>(view->GetDocument());
                if (!engine || !doc || doc->GetShapeList().GetCount() == 0) break;
                const int shape = shapeDraw % doc->GetShapeList().GetCount();
                CFRect box;
                doc->GetShapeList().GetAt(shape)->GetBoundingRect(box);
                const float zoom = engine->GetZoom();
                from = QPoint(static_cast<int>((box.minX + box.maxX) / 2 * zoom) - engine->GetScrollX(),
                              static_cast<int>((box.minY + box.maxY) / 2 * zoom) - engine->GetScrollY());
                to = from + at(tx, ty) - at(500, 500);
                where = "shape " + std::to_string(shape);
                break;
            }
    }
    const Qt::KeyboardModifiers mods = Chance(0.2) ? Qt::ShiftModifier : Chance(0.2) ? Qt::ControlModifier : Qt::NoModifier;
    const Qt::MouseButton button = Chance(0.8) ? Qt::LeftButton : Qt::RightButton;
    Log("  " + std::string(button == Qt::LeftButton ? "left" : "right") + " drag in " + std::string(kind) + " from " + where +
        " to " + std::to_string(tx) + "/1000," + std::to_string(ty) + "/1000" +
        (mods & Qt::ShiftModifier ? " with Shift" : mods & Qt::ControlModifier ? " with Ctrl" : ""));
    Reached("drag", 0, kind);
    Activate(target);
    auto send = [target](QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held,
                         Qt::KeyboardModifiers m) {
        QMouseEvent event(type, QPointF(p), QPointF(target->mapToGlobal(p)), b, held, m);
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, from, button, button, mods);
    Drain();
    for (int i = 1; i <= 4; ++i) {
        send(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, button, mods);
        Drain();
    }
    // A right button's menu, when the view opens one, is answered as any.
    menuChoice_ = button == Qt::RightButton;
    send(QEvent::MouseButtonRelease, to, button, Qt::NoButton, mods);
    Settle();
    menuChoice_ = false;
}

// A button of the window's tool bars (not a page's own buttons, which
// PageButton clicks), clicked.
void Walker::ToolBarButton() {
    if (options_.edition >= 6) {
        Activate(window_.get());
        Drain();
    }
    window_->UpdateCommandStates();
    window_->UpdateEditMenu();
    std::vector<std::pair<QToolBar*, QAction*>> buttons;
    for (QToolBar* bar : window_->findChildren<QToolBar*>()) {
        if (bar->objectName().startsWith("ChildToolBar") || !bar->isVisible()) continue;
        for (QAction* a : bar->actions()) {
            if (!a->isEnabled() || !a->isVisible() || a->isSeparator() || !bar->widgetForAction(a)) continue;
            bool known = false;
            int id = a->data().toInt(&known);
            if (!known) id = a->objectName().toInt(&known);
            if (known && kHandedOver.count(id)) continue;
            buttons.push_back({bar, a});
        }
    }
    if (buttons.empty()) return;
    auto [bar, a] = buttons[static_cast<size_t>(Pick(static_cast<int>(buttons.size())))];
    bool known = false;
    int id = a->data().toInt(&known);
    if (!known) id = a->objectName().toInt();
    const std::string tip = a->toolTip().toStdString();
    Log("  tool bar '" + bar->objectName().toStdString() + "' button " + std::to_string(id) + " \"" + Short(tip, 60) +
        "\"");
    Reached("tool bar", id, tip);
    fileAnswer_ = Chance(0.5) ? options_.folder + "walk-toolbar.out" : std::string();
    menuChoice_ = true;
    QTest::mouseClick(bar->widgetForAction(a), Qt::LeftButton);
    // A button's menu is answered by the guard (a list is closed by Settle).
    while (qobject_cast<QMenu*>(QApplication::activePopupWidget())) QTest::qWait(20);
    menuChoice_ = false;
}

std::vector<std::string> CopyCorpus(const std::string& folder) {
    std::vector<std::string> out;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(testenv::SourceDir() + "/tests/data"))
        if (e.path().extension() == ".kpf") files.push_back(e.path());
    // In the order of their names, whatever order the folder lists them in.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        const std::string copy = folder + f.filename().string();
        std::filesystem::copy_file(f, copy, std::filesystem::copy_options::overwrite_existing);
        out.push_back(copy);
    }
    return out;
}

std::vector<std::string> LastLines(const std::string& path, int count) {
    std::ifstream in(path);
    std::deque<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        if (static_cast<int>(lines.size()) > count) lines.pop_front();
    }
    return {lines.begin(), lines.end()};
}

}  // namespace walk
