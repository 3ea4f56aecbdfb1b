// The library loader over the system's loader: a tiny library built with
// the tests (file libdrux_test_plugin.so.2.1.3.4, links .so.2 and .so) is
// loaded, its functions are called, and the version check reads the
// version its file name carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/LibraryLoader.h"
#include "tests/support/TestEnvironment.h"

namespace library_loader_test {

const std::string kFolder = std::string(DRUX_BINARY_DIR) + "/test_plugin/";
const std::string kLibrary = kFolder + "libdrux_test_plugin.so";

// A port over the system's loader that counts the releases.
class CountingPort : public plat::LibraryPort {
public:
    bool Close(void* handle) override {
        ++closes;
        return LibraryPort::Close(handle);
    }
    int closes = 0;
};

class LibraryLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { plat::SetLibraryPort(&port); }
    void TearDown() override { plat::SetLibraryPort(nullptr); }
    CountingPort port;
};

int Answer(const DllLoader& loader) {
    auto* f = reinterpret_cast<int (*)()>(loader.GetEntryPoint("drux_test_plugin_answer"));
    return f ? f() : -1;
}

}  // namespace library_loader_test

using library_loader_test::Answer;
using library_loader_test::kFolder;
using library_loader_test::kLibrary;
using library_loader_test::LibraryLoaderTest;

TEST_F(LibraryLoaderTest, LoadsALibraryAndCallsItsFunctions) {
    DllLoader loader;
    EXPECT_EQ(loader.GetEntryPoint("drux_test_plugin_answer"), nullptr);
    ASSERT_TRUE(loader.Load(kLibrary)) << port.LastError();
    EXPECT_EQ(Answer(loader), 42);
    auto* twice = reinterpret_cast<int (*)(int)>(loader.GetEntryPoint("drux_test_plugin_twice"));
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice(21), 42);
    EXPECT_EQ(loader.GetEntryPoint("not_exported"), nullptr);
    // Free releases it once; a second Free has nothing to release.
    EXPECT_EQ(loader.Free(), 1);
    EXPECT_EQ(loader.Free(), 0);
    EXPECT_EQ(port.closes, 1);
    EXPECT_EQ(loader.GetEntryPoint("drux_test_plugin_answer"), nullptr);
}

TEST_F(LibraryLoaderTest, AFailedLoadLeavesNoLibraryLoaded) {
    DllLoader loader;
    ASSERT_TRUE(loader.Load(kLibrary));
    EXPECT_FALSE(loader.Load(kFolder + "libnothing_here.so"));
    EXPECT_FALSE(loader.IsLoaded());
    EXPECT_EQ(loader.GetEntryPoint("drux_test_plugin_answer"), nullptr);
    // The first library was released before the second was tried.
    EXPECT_EQ(port.closes, 1);
}

TEST_F(LibraryLoaderTest, TheLoaderFreesItsLibraryWhenItGoes) {
    {
        DllLoader loader;
        ASSERT_TRUE(loader.Load(kLibrary));
    }
    EXPECT_EQ(port.closes, 1);
}

// The file's version is 2.1.3.4. A version is at least the required one
// when its first part that differs is larger (2.0.0.0 is newer than
// 1.5.0.0).
TEST_F(LibraryLoaderTest, TheVersionCheckComparesTheFileNamesVersion) {
    struct Case {
        std::string file;
        std::uint16_t major, minor, build, revision;
        int result;
    };
    const std::string missing = kFolder + "libdrux_missing.so.1.0.0.0";
    const std::string unversioned = testenv::MakeTempFolder("LibraryVersion") + "libplain.so";
    plat::WriteFileAtomic(unversioned, "x", 1);
    const std::string notALibrary = testenv::MakeTempFolder("LibraryVersionBad") + "libbroken.so.9.0.0.0";
    plat::WriteFileAtomic(notALibrary, "not a library", 13);
    const Case cases[] = {
        {missing, 1, 0, 0, 0, DllLoader::kNoFile},
        {unversioned, 1, 0, 0, 0, DllLoader::kNoVersion},
        {kLibrary, 2, 1, 3, 4, DllLoader::kLoaded},   // the same version
        {kLibrary, 1, 5, 0, 0, DllLoader::kLoaded},   // minor 1 < 5, but major 2 > 1
        {kLibrary, 2, 1, 3, 5, DllLoader::kTooOld},   // revision 4 < 5
        {kLibrary, 2, 2, 0, 0, DllLoader::kTooOld},   // minor 1 < 2
        {kLibrary, 3, 0, 0, 0, DllLoader::kTooOld},
        {kLibrary + ".2", 2, 0, 0, 0, DllLoader::kLoaded},  // a link: its target's version
        {notALibrary, 9, 0, 0, 0, DllLoader::kLoadFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + std::to_string(c.major) + "." + std::to_string(c.minor));
        DllLoader loader;
        EXPECT_EQ(loader.LoadWithVersionCheck(c.file, c.major, c.minor, c.build, c.revision), c.result);
        EXPECT_EQ(loader.IsLoaded(), c.result == DllLoader::kLoaded);
        if (c.result == DllLoader::kLoaded) EXPECT_EQ(Answer(loader), 42);
    }
}

TEST(LibraryFileVersion, TheVersionOfAFileName) {
    struct Case {
        const char* name;
        bool has;
        plat::LibraryVersion version;
    };
    const Case cases[] = {
        {"/nowhere/libx.so.2.1.3.4", true, {2, 1, 3, 4}},
        {"/nowhere/libx.so.7", true, {7, 0, 0, 0}},
        {"/nowhere/libx.so.1.2", true, {1, 2, 0, 0}},
        {"/nowhere/libx.so", false, {}},
        {"/nowhere/libx.so.1.a", false, {}},
        {"/nowhere/libx.so.1.2.3.4.5", false, {}},
        {"/nowhere/libx.so.70000", false, {}},
    };
    for (const Case& c : cases) {
        plat::LibraryVersion v{9, 9, 9, 9};
        EXPECT_EQ(plat::GetLibraryFileVersion(c.name, v), c.has) << c.name;
        if (c.has) EXPECT_EQ(v, c.version) << c.name;
    }
}
