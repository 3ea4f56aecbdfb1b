// The layer check of the engine (the rules are in tools/LayerCheck.h): fails,
// naming the file and the include, when an engine file includes a file of
// a higher floor of ARCHITECTURE.md's layer list.
//
//   check_layers ROOT [ARCHITECTURE.md]
#include <iostream>

#include "LayerCheck.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: check_layers ROOT [ARCHITECTURE.md]\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::filesystem::path doc = argc > 2 ? std::filesystem::path(argv[2]) : root / "ARCHITECTURE.md";
    return layercheck::Run(root, doc, std::cout);
}
