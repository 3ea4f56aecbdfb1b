#include <gtest/gtest.h>

#include <fstream>

#include "foundation/FontFiles.h"
#include "platform/Files.h"
#include "tests/support/TestEnvironment.h"

namespace {

struct NameRecord {
    uint16_t platform;
    uint16_t nameId;
    std::string bytes;
    int offsetShift = 0;  // moves the record's string offset (damage)
};

void Put16(std::string& b, uint16_t v) {
    b.push_back(static_cast<char>(v >> 8));
    b.push_back(static_cast<char>(v & 0xFF));
}
void Put32(std::string& b, uint32_t v) {
    Put16(b, static_cast<uint16_t>(v >> 16));
    Put16(b, static_cast<uint16_t>(v & 0xFFFF));
}

std::string Utf16(const std::string& ascii) {
    std::string s;
    for (char c : ascii) { s.push_back('\0'); s.push_back(c); }
    return s;
}

// A font file: the header, a directory with a "head" table and the "name"
// table, and the naming table itself.
std::string FontBytes(const std::vector<NameRecord>& records, uint32_t version = 0x00010000) {
    std::string name;
    Put16(name, 0);
    Put16(name, static_cast<uint16_t>(records.size()));
    Put16(name, static_cast<uint16_t>(6 + 12 * records.size()));
    std::string storage;
    for (const auto& r : records) {
        Put16(name, r.platform);
        Put16(name, r.platform == 3 ? 1 : 0);
        Put16(name, r.platform == 3 ? 0x409 : 0);
        Put16(name, r.nameId);
        Put16(name, static_cast<uint16_t>(r.bytes.size()));
        Put16(name, static_cast<uint16_t>(storage.size() + r.offsetShift));
        storage += r.bytes;
    }
    name += storage;
    std::string f;
    Put32(f, version);
    Put16(f, 2);
    Put16(f, 0); Put16(f, 0); Put16(f, 0);
    const uint32_t headOffset = 12 + 32, nameOffset = headOffset + 4;
    f += "head"; Put32(f, 0); Put32(f, headOffset); Put32(f, 4);
    f += "name"; Put32(f, 0); Put32(f, nameOffset); Put32(f, static_cast<uint32_t>(name.size()));
    Put32(f, 0);
    return f + name;
}

std::string WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace

TEST(FontFiles, NamingTableGivesFamilyCopyrightAndTrademark) {
    const std::string folder = testenv::MakeTempFolder("fonts-names");
    struct Case { std::vector<NameRecord> records; bool found; TrueTypeNames names; };
    const Case cases[] = {
        {{{1, 0, "(c) Maker"}, {1, 1, "Demo Sans"}, {1, 4, "Demo Sans Bold"}, {1, 7, "Demo is a mark"}},
         true, {"Demo Sans", "(c) Maker", "Demo is a mark", "Demo Sans"}},
        // only a family: it is the full name too
        {{{1, 1, "Only"}}, true, {"Only", "", "", "Only"}},
        // the first non-empty record of an id wins; an empty one is passed over
        {{{1, 1, ""}, {1, 1, "First"}, {3, 1, Utf16("Second")}}, true, {"First", "", "", "First"}},
        // Windows records are UTF-16
        {{{3, 1, Utf16("Wide Family")}, {3, 0, Utf16("(c) W")}}, true, {"Wide Family", "(c) W", "", "Wide Family"}},
        // 8-bit records end at their first zero byte
        {{{1, 1, std::string("Cut\0Off", 7)}}, true, {"Cut", "", "", "Cut"}},
        {{{1, 0, "(c) only"}}, false, {"", "(c) only", "", ""}},
        {{}, false, {"", "", "", ""}},
        // a string that lies outside the table is not read
        {{{1, 1, "Lost", 5000}, {1, 1, "Kept"}}, true, {"Kept", "", "", "Kept"}},
        // a name longer than 1023 bytes is cut
        {{{1, 1, std::string(3000, 'N')}}, true,
         {std::string(1023, 'N'), "", "", std::string(1023, 'N')}},
    };
    int n = 0;
    for (const auto& c : cases) {
        std::string path = WriteFile(folder + "f" + std::to_string(++n) + ".ttf", FontBytes(c.records));
        TrueTypeNames got;
        EXPECT_EQ(ReadTrueTypeNames(path, &got), c.found) << n;
        EXPECT_EQ(got.fullName, c.names.fullName) << n;
        EXPECT_EQ(got.copyright, c.names.copyright) << n;
        EXPECT_EQ(got.trademark, c.names.trademark) << n;
        EXPECT_EQ(got.family, c.names.family) << n;
    }
}

TEST(FontFiles, FilesThatAreNoTrueTypeAreRefusedUntouched) {
    const std::string folder = testenv::MakeTempFolder("fonts-bad");
    const std::string good = FontBytes({{1, 1, "Demo"}});
    TrueTypeNames names;
    names.family = "before";
    EXPECT_FALSE(ReadTrueTypeNames(folder + "missing.ttf", &names));
    EXPECT_FALSE(plat::FileExists(folder + "missing.ttf"));  // not created
    EXPECT_FALSE(ReadTrueTypeNames(folder, &names));
    EXPECT_FALSE(ReadTrueTypeNames(WriteFile(folder + "otto.ttf", FontBytes({{1, 1, "X"}}, 0x4F54544F)), &names));
    EXPECT_FALSE(ReadTrueTypeNames(WriteFile(folder + "empty.ttf", ""), &names));
    EXPECT_EQ(names.family, "before");
    EXPECT_FALSE(ReadTrueTypeNames(WriteFile(folder + "ok.ttf", good), nullptr));
    // Every cut and every flipped byte of a font file reads safely.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        TrueTypeNames t;
        ReadTrueTypeNames(WriteFile(folder + "cut.ttf", good.substr(0, cut)), &t);
        EXPECT_LE(t.family.size(), 1023u);
    }
    for (size_t at = 0; at < good.size(); ++at) {
        std::string b = good;
        b[at] = static_cast<char>(b[at] ^ 0xFF);
        TrueTypeNames t;
        ReadTrueTypeNames(WriteFile(folder + "flip.ttf", b), &t);
        EXPECT_LE(t.family.size(), 1023u);
    }
}

TEST(FontFiles, InstalledFontsAreFoundByTheBeginningOfTheirName) {
    const std::string folder = testenv::MakeTempFolder("fonts-installed");
    plat::CreateFolders(folder + "sub");
    WriteFile(folder + "ariblk.ttf", FontBytes({{1, 1, "Arial"}, {1, 4, "Arial Black"}}));
    WriteFile(folder + "sub/arial.TTF", FontBytes({{3, 1, Utf16("Arial")}, {3, 4, Utf16("Arial")}}));
    WriteFile(folder + "notes.txt", FontBytes({{1, 1, "Arial"}}));     // not a .ttf
    WriteFile(folder + "broken.ttf", "not a font");
    SetTrueTypeFontFoldersForTesting({folder + "none/", folder});
    struct Case { const char* face; int found; const char* display; const char* file; };
    const Case cases[] = {
        {"Arial", 1, "Arial (TrueType)", "arial.TTF"},
        {"arial b", 1, "Arial Black (TrueType)", "ariblk.ttf"},
        {"Arial Black (TrueType) and more", 0, "", ""},
        {"Times", 0, "", ""},
        {"", 0, "", ""},
    };
    for (const auto& c : cases) {
        std::string display = "x", file = "y";
        EXPECT_EQ(FindTrueTypeFontFile(c.face, display, file), c.found) << c.face;
        EXPECT_EQ(display, c.display) << c.face;
        EXPECT_EQ(file, c.file) << c.face;
    }
    std::string display, path;
    EXPECT_EQ(FindTrueTypeFontPath("Arial Black", display, path), 1);
    EXPECT_EQ(path, folder + "ariblk.ttf");
    SetTrueTypeFontFoldersForTesting({});
    EXPECT_FALSE(TrueTypeFontFolders().empty());
}

// The reader over bytes in memory gives what the file reader gives, and a
// font cut anywhere (the naming table or its strings running past the end)
// is read without touching a byte beyond it.
TEST(FontFiles, TheBytesReaderAgreesWithTheFileAndStaysInsideTheBytes) {
    const std::string folder = testenv::MakeTempFolder("fonts-bytes");
    const std::string bytes = FontBytes({{3, 1, Utf16("Plain Family")}, {3, 0, Utf16("(c) Makers")}, {1, 7, "Mark"}});
    TrueTypeNames fromFile, fromBytes;
    ASSERT_TRUE(ReadTrueTypeNames(WriteFile(folder + "plain.ttf", bytes), &fromFile));
    ASSERT_TRUE(ReadTrueTypeNamesFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &fromBytes));
    EXPECT_EQ(fromBytes.family, fromFile.family);
    EXPECT_EQ(fromBytes.copyright, fromFile.copyright);
    EXPECT_EQ(fromBytes.trademark, fromFile.trademark);
    EXPECT_EQ(fromBytes.family, "Plain Family");
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        // A buffer of exactly the cut length: the sanitizers see any read
        // past it.
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        TrueTypeNames names;
        const bool found = ReadTrueTypeNamesFromBytes(part.data(), part.size(), &names);
        if (cut < 12) EXPECT_FALSE(found) << cut;
        if (found) EXPECT_FALSE(names.family.empty()) << cut;
    }
    TrueTypeNames untouched;
    untouched.family = "kept";
    EXPECT_FALSE(ReadTrueTypeNamesFromBytes(nullptr, 0, &untouched));
    EXPECT_EQ(untouched.family, "kept");
    EXPECT_EQ(GetWindowsVersion(), 0);
}
