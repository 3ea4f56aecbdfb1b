// The file-type description and the desktop entry that the install step
// puts in place: every document kind's extension maps to the program.
#include <gtest/gtest.h>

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
