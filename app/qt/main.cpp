// The program: the window side's entry point.
#include <QApplication>
#include <QFileInfo>

#include "app/ConfigSetting.h"
#include "app/DruxApp.h"
#include "app/qt/MainWindow.h"
#include "app/qt/SingleInstance.h"
#include "defaults/qt/DefaultsDialogsQt.h"
#include "document/CommandLine.h"
#include "graphics/FontProvider.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/qt/QtUi.h"
#include "ui/qt/ProgressWindowUi.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    plat::RestoreNumericLocale();
    // Every window and message box carries the program's own icon.
    QApplication::setWindowIcon(MainWindow::ProgramIcon());
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);

    // A start asked to open an existing file while the program already runs
    // hands the file to the running program.
    DruxCommandLineInfo cmd;
    cmd.m_nShellCommand = DruxCommandLineInfo::FileNothing;
    cmd.ParseArguments(args);
    bool openOnly = cmd.m_nShellCommand == DruxCommandLineInfo::FileNothing ||
                    cmd.m_nShellCommand == DruxCommandLineInfo::FileNew;
    if (openOnly && !cmd.m_strFileName.empty() && plat::FileExists(cmd.m_strFileName) &&
        SingleInstance::SendToRunning({QFileInfo(QString::fromStdString(cmd.m_strFileName)).absoluteFilePath()}))
        return 0;

    // The fonts of the preferences file are the font provider's.
    GetPreferenceSections().serializeFonts = [](Archive& ar) {
        CFontProvider::SerializeFonts(ar, GetPreferenceFileVersion());
    };
    GetPreferenceSections().resetFonts = [] { CFontProvider::ResetFonts(); };

    int rc = 0;
    {
        MainWindow window;
        ProgressWindowUi ui(&window);
        plat::SetUi(&ui);
        plat::SetStepProgress(&ui);
        // The defaults' dialogs and folder browser, also for a first start's
        // questions before the window shows.
        QtDefaultsDialogs defaultsDialogs(&window);
        defdlg::SetDialogs(&defaultsDialogs);
        defdoc::SetFolderBrowser(&defaultsDialogs);
        window.Install();
        if (TheApp().InitInstance(args)) rc = app.exec();
        TheApp().ExitInstance();
        window.Uninstall();
        defdlg::SetDialogs(nullptr);
        defdoc::SetFolderBrowser(nullptr);
        plat::SetStepProgress(nullptr);
        plat::SetUi(nullptr);
    }
    return rc;
}
