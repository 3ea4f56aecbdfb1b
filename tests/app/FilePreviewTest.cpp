// The File > Open preview of the shipped standard files and of the user's
// copies: a standard design-code file shows no Country line, a user's one
// does; damaged heads give "Illegal Format"; column and cross-section files
// show their heads; other kinds show nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/FilePreview.h"
#include "foundation/MyUtil.h"
#include "tests/app/ShellTestFiles.h"
#include "platform/Files.h"
#include "tests/support/TestEnvironment.h"

namespace {
const std::string kCodes = std::string(DRUX_BINARY_DIR) + "/DefaultCodes/";
const std::string kMaterials = std::string(DRUX_BINARY_DIR) + "/DefaultMaterials/";

int Lines(const std::string& text) {
    int n = text.empty() ? 0 : 1;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
    return n;
}
}  // namespace

TEST(FilePreview, DesignCodeAndMaterialsFilesShowTheirHeads) {
    const std::string folder = testenv::MakeTempFolder("preview");
    const std::string standard = kCodes + "AS3600-2018.kds";
    ASSERT_TRUE(plat::FileExists(standard));
    const std::string kds = FilePreviewText(standard);
    EXPECT_EQ(kds.rfind("File name: " + standard + "\r\n", 0), 0u) << kds;
    EXPECT_EQ(kds.find("Country: "), std::string::npos) << kds;
    EXPECT_NE(kds.find("Code: AS3600"), std::string::npos) << kds;
    EXPECT_NE(kds.find("Version: "), std::string::npos) << kds;
    EXPECT_EQ(Lines(kds), 5) << kds;

    const std::string mine = folder + "Mine.kdc";
    ASSERT_TRUE(plat::CopyFile(standard, mine));
    const std::string kdc = FilePreviewText(mine);
    EXPECT_NE(kdc.find("\r\nCountry: "), std::string::npos) << kdc;
    EXPECT_EQ(Lines(kdc), 6) << kdc;

    std::vector<plat::DirEntry> ksm = plat::ListFolder(kMaterials, "*.ksm");
    ASSERT_FALSE(ksm.empty());
    const std::string materials = FilePreviewText(plat::JoinPath(kMaterials, ksm.front().name));
    EXPECT_EQ(materials.find("Country: "), std::string::npos) << materials;
    EXPECT_EQ(Lines(materials), 4) << materials;
}

TEST(FilePreview, DamagedHeadsAndOtherKindsOfFile) {
    const std::string folder = testenv::MakeTempFolder("preview_bad");
    struct Case { const char* name; bool illegal; };
    for (const Case c : {Case{"cut.kdc", true}, Case{"cut.kmc", true}, Case{"cut.kpf", false}, Case{"notes.dat", false},
                         Case{"part.kpp", false}}) {
        const std::string path = folder + c.name;
        const char bytes[] = "DRUX";
        plat::WriteFileAtomic(path, bytes, 4);
        const std::string text = FilePreviewText(path);
        if (c.illegal) EXPECT_EQ(text, "Illegal Format") << c.name;
        else if (std::string(c.name) == "cut.kpf") EXPECT_FALSE(text.empty()) << c.name;
        else EXPECT_TRUE(text.empty()) << c.name << ": " << text;
    }
}

// Column and cross-section files show their name, version and the time
// they were saved, each only under its own extension; a head cut short or
// of the other kind shows nothing. The save time 45000.5 is day 45000 after
// 30 December 1899, 15 March 2023, at noon.
TEST(FilePreview, ColumnAndCrossSectionFilesShowTheirHeads) {
    const std::string folder = testenv::MakeTempFolder("preview_sections");
    struct Case {
        const char* name;
        int kind;  // the kind whose head the file carries
        bool shown;
    } cases[] = {
        {"column.kpo", 952, true},  {"section.kpx", 230, true},  {"section.kpo", 230, false},
        {"column.kpx", 952, false}, {"frame.kpo", 229, false},
    };
    const uint32_t version = 6120;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + c.name;
        const std::vector<uint8_t> head = shelltest::HeadBytes(c.kind, version);
        plat::WriteFileAtomic(path, head.data(), head.size());
        const std::string text = FilePreviewText(path);
        if (!c.shown) {
            EXPECT_TRUE(text.empty()) << text;
            continue;
        }
        EXPECT_EQ(text.rfind("File name: " + path + "\r\nVersion: " + CMyUtil::VersionNumberToString(version) +
                                  "\r\nDate Created: ",
                              0),
                  0u)
            << text;
        EXPECT_NE(text.find("2023"), std::string::npos) << text;
        EXPECT_EQ(Lines(text), 3) << text;
        // Cut inside its save time, the head shows nothing.
        plat::WriteFileAtomic(path, head.data(), head.size() - 4);
        EXPECT_TRUE(FilePreviewText(path).empty());
    }
}
