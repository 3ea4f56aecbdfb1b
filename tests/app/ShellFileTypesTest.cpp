// The file-type description and the desktop entry that the install step
// puts in place: every document kind's extension maps to the program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Files.h"
#include "platform/StringTable.h"
#include "tests/support/TestEnvironment.h"

TEST(ShellFileTypes, EveryDocumentExtensionHasATypeTheDesktopEntryOpens) {
    std::string mime, desktop;
    ASSERT_TRUE(plat::ReadFileText(testenv::SourceDir() + "/resources/shell/drux-mime.xml", mime));
    ASSERT_TRUE(plat::ReadFileText(testenv::SourceDir() + "/resources/shell/druxw.desktop", desktop));
    size_t mimeLine = desktop.find("\nMimeType=");
    ASSERT_NE(mimeLine, std::string::npos);
    std::string types = desktop.substr(mimeLine, desktop.find('\n', mimeLine + 1) - mimeLine);
    EXPECT_NE(desktop.find("\nExec=druxw %F"), std::string::npos);
    for (int kind : {229, 230, 231, 232, 259, 952}) {
        // The extension is the fifth field of the kind's document string.
        std::string s = LoadStr(kind);
        size_t pos = 0;
        for (int i = 0; i < 4; ++i) pos = s.find('\n', pos) + 1;
        std::string ext = s.substr(pos, s.find('\n', pos) - pos);
        SCOPED_TRACE(ext);
        size_t glob = mime.find("<glob pattern=\"*" + ext + "\"/>");
        ASSERT_NE(glob, std::string::npos);
        size_t start = mime.rfind("<mime-type type=\"", glob);
        ASSERT_NE(start, std::string::npos);
        start += 17;
        std::string type = mime.substr(start, mime.find('"', start) - start);
        EXPECT_NE(types.find(type + ";"), std::string::npos) << type;
    }
}

TEST(ShellFileTypes, TheDesktopEntryOffersOnlyWhatTheProgramDoes) {
    std::string desktop;
    ASSERT_TRUE(plat::ReadFileText(testenv::SourceDir() + "/resources/shell/druxw.desktop", desktop));
    // No print action until the program prints reports.
    EXPECT_EQ(desktop.find("Actions="), std::string::npos);
    EXPECT_EQ(desktop.find("/p"), std::string::npos);
    EXPECT_NE(desktop.find("\nIcon=druxw\n"), std::string::npos);
}

TEST(ShellFileTypes, InstallingPutsTheIconsInTheHicolorTheme) {
    const std::string prefix = testenv::MakeTempFolder("install-file-types") + "share";
    const std::string command = "XDG_DATA_HOME='" + prefix + "' '" + testenv::SourceDir() +
                                "/scripts/install-file-types.sh' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(plat::FileExists(prefix + "/applications/druxw.desktop"));
    EXPECT_TRUE(plat::FileExists(prefix + "/icons/hicolor/scalable/apps/druxw.svg"));
    std::string mime;
    ASSERT_TRUE(plat::ReadFileText(prefix + "/mime/packages/drux-mime.xml", mime));
    // Every document type names its icon, and the icon is there.
    size_t at = 0;
    int types = 0;
    while ((at = mime.find("<mime-type type=\"", at)) != std::string::npos) {
        at += 17;
        const std::string type = mime.substr(at, mime.find('"', at) - at);
        std::string icon = type;
        icon[icon.find('/')] = '-';
        SCOPED_TRACE(type);
        const size_t end = mime.find("</mime-type>", at);
        EXPECT_NE(mime.substr(at, end - at).find("<icon name=\"" + icon + "\"/>"), std::string::npos);
        EXPECT_TRUE(plat::FileExists(prefix + "/icons/hicolor/scalable/mimetypes/" + icon + ".svg"));
        ++types;
    }
    EXPECT_EQ(types, 6);
    // And they go again.
    const std::string uninstall = "XDG_DATA_HOME='" + prefix + "' '" + testenv::SourceDir() +
                                  "/scripts/install-file-types.sh' --uninstall >/dev/null 2>&1";
    ASSERT_EQ(std::system(uninstall.c_str()), 0);
    EXPECT_FALSE(plat::FileExists(prefix + "/icons/hicolor/scalable/apps/druxw.svg"));
    EXPECT_FALSE(plat::FileExists(prefix + "/icons/hicolor/scalable/mimetypes/application-x-drux-frame.svg"));
}
