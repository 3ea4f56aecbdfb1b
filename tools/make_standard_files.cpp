// Writes the standard design-code and materials files the program ships
// from the tables in resources/defaults/: make_standard_files <tables>
// <output folder>.
#include <cstdio>
#include <string>
#include <vector>

#include "defaults/DefaultItemFrame.h"
#include "defaults/documents/StandardFiles.h"
#include "document/DruxRegistry.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_standard_files <tables folder> <output folder>\n");
        return 2;
    }
    // The item lists find their items by the views registered for them.
    RegisterProgramViews({});
    defitem::InstallItemFactories();
    std::vector<std::string> problems;
    if (!defdoc::WriteStandardFiles(argv[1], argv[2], problems)) {
        for (const std::string& p : problems) std::fprintf(stderr, "make_standard_files: %s\n", p.c_str());
        return 1;
    }
    return 0;
}
