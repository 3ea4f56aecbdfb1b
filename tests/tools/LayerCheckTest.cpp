// The layer check on small trees: an include of a higher floor is found in
// either include form and in a file of any C++ suffix; libraries' angle
// includes and includes of lower or equal floors pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TestEnvironment.h"
#include "tools/LayerCheck.h"

namespace layerchecktest {

namespace fs = std::filesystem;

// A tree of two floors, "low" below "high", with one file of the given
// name in "low" holding the given include line.
struct SourceTree {
    explicit SourceTree(const std::string& name) : root(testenv::MakeTempFolder(name)) {
        Write("ARCHITECTURE.md", "<!-- layers -->\n1 low\n2 high\n<!-- /layers -->\n");
        Write("high/Top.h", "#pragma once\n");
        Write("low/Base.h", "#pragma once\n");
    }
    void Write(const std::string& rel, const std::string& text) const {
        fs::create_directories((fs::path(root) / rel).parent_path());
        std::ofstream(fs::path(root) / rel) << text;
    }
    int Check(std::string& out) const {
        std::ostringstream s;
        const int result = layercheck::Run(root, fs::path(root) / "ARCHITECTURE.md", s);
        out = s.str();
        return result;
    }
    std::string root;
};

}  // namespace layerchecktest

using layerchecktest::SourceTree;
namespace fs = std::filesystem;

TEST(LayerCheck, AnUpwardIncludeIsFoundInEitherFormAndEverySuffix) {
    struct Case {
        const char* file;
        const char* line;
        const char* reported;  // empty: the tree passes
    };
    const Case cases[] = {
        {"low/Quoted.h", "#include \"high/Top.h\"", "low/Quoted.h:2: includes \"high/Top.h\" of high (floor 2)"},
        {"low/Angle.h", "#include <high/Top.h>", "low/Angle.h:2: includes <high/Top.h> of high (floor 2)"},
        {"low/Spaced.cpp", "  #  include   <high/Top.h>", "low/Spaced.cpp:2: includes <high/Top.h>"},
        {"low/Header.hpp", "#include \"high/Top.h\"", "low/Header.hpp:2:"},
        {"low/Header.hh", "#include <high/Top.h>", "low/Header.hh:2:"},
        {"low/Header.hxx", "#include \"high/Top.h\"", "low/Header.hxx:2:"},
        {"low/Inline.inl", "#include \"high/Top.h\"", "low/Inline.inl:2:"},
        {"low/Inline.ipp", "#include <high/Top.h>", "low/Inline.ipp:2:"},
        {"low/Template.tpp", "#include \"high/Top.h\"", "low/Template.tpp:2:"},
        {"low/Source.cc", "#include \"high/Top.h\"", "low/Source.cc:2:"},
        {"low/Source.cxx", "#include <high/Top.h>", "low/Source.cxx:2:"},
        {"low/Source.C", "#include \"high/Top.h\"", "low/Source.C:2:"},
        {"low/Module.cppm", "#include \"high/Top.h\"", "low/Module.cppm:2:"},
        // Libraries, the standard library and files of the same floor.
        {"low/Library.cpp", "#include <sys/stat.h>", ""},
        {"low/Standard.cpp", "#include <vector>", ""},
        {"low/Same.cpp", "#include <low/Base.h>", ""},
        {"high/Down.cpp", "#include <low/Base.h>", ""},
        // Not a source: not read.
        {"low/Notes.txt", "#include \"high/Top.h\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SourceTree tree(std::string("layers_") + fs::path(c.file).filename().string());
        tree.Write(c.file, std::string("#pragma once\n") + c.line + "\n");
        std::string out;
        const int result = tree.Check(out);
        if (*c.reported) {
            EXPECT_EQ(result, 1) << out;
            EXPECT_NE(out.find(c.reported), std::string::npos) << out;
            EXPECT_NE(out.find("1 include(s) break the layer order"), std::string::npos) << out;
        } else {
            EXPECT_EQ(result, 0) << out;
        }
    }
}

TEST(LayerCheck, AnAngleIncludeOfTheWindowSideIsFound) {
    SourceTree tree("layers_window_side");
    tree.Write("low/qt/Widget.h", "#pragma once\n");
    tree.Write("low/UsesWidget.cpp", "#include <low/qt/Widget.h>\n");
    std::string out;
    EXPECT_EQ(tree.Check(out), 1);
    EXPECT_NE(out.find("low/UsesWidget.cpp:1: includes <low/qt/Widget.h> of the window side"), std::string::npos)
        << out;
}
