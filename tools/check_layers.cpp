// The layer check of the engine. Reads the layer list of ARCHITECTURE.md (the
// lines between "<!-- layers -->" and "<!-- /layers -->": a floor number, a
// folder and a description) and every engine source below the root (every
// .h and .cpp outside a qt/ folder and outside tests, fuzz, bench, tools and
// build folders), and fails when a file includes a file of a folder on a
// higher floor, or when a file or an include lies in a folder the list does
// not place. A folder's floor is that of the longest listed folder it lies
// in; folders on one floor may include each other.
//
//   check_layers ROOT [ARCHITECTURE.md]
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
    int floor = 0;
    std::string folder;  // relative, '/'-separated, no trailing '/'
};

bool ReadLayers(const fs::path& doc, std::vector<Layer>& layers, std::string& error) {
    std::ifstream in(doc);
    if (!in) {
        error = "cannot read " + doc.string();
        return false;
    }
    std::string line;
    bool inside = false, seen = false;
    int lineNo = 0;
    const std::regex entry(R"(^\s*(\d+)\s+([A-Za-z0-9_./-]+)(\s.*)?$)");
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.find("<!-- layers -->") != std::string::npos) {
            inside = seen = true;
            continue;
        }
        if (line.find("<!-- /layers -->") != std::string::npos) {
            inside = false;
            continue;
        }
        if (!inside) continue;
        std::smatch m;
        if (line.find_first_not_of(" \t") == std::string::npos || line.rfind("```", 0) == 0) continue;
        if (!std::regex_match(line, m, entry)) {
            error = doc.string() + ":" + std::to_string(lineNo) + ": not a layer line: " + line;
            return false;
        }
        std::string folder = m[2].str();
        while (!folder.empty() && folder.back() == '/') folder.pop_back();
        layers.push_back({std::stoi(m[1].str()), folder});
    }
    if (!seen || layers.empty()) {
        error = doc.string() + ": no layer list between <!-- layers --> and <!-- /layers -->";
        return false;
    }
    return true;
}

// The layer of a relative folder path: the longest listed folder that is the
// path or one of its ancestors; null when none.
const Layer* LayerOf(const std::vector<Layer>& layers, const std::string& folder) {
    const Layer* best = nullptr;
    for (const Layer& l : layers) {
        bool match = folder == l.folder || (folder.size() > l.folder.size() &&
                                            folder.compare(0, l.folder.size(), l.folder) == 0 &&
                                            folder[l.folder.size()] == '/');
        if (match && (!best || l.folder.size() > best->folder.size())) best = &l;
    }
    return best;
}

bool Skipped(const std::string& rel) {
    static const char* const kSkipped[] = {"tests", "fuzz", "bench", "tools", "resources", "scripts", ".git"};
    std::string first = rel.substr(0, rel.find('/'));
    for (const char* s : kSkipped)
        if (first == s) return true;
    if (first.rfind("build", 0) == 0) return true;
    return rel.find("/qt/") != std::string::npos || rel.rfind("qt/", 0) == 0;
}

std::string FolderOf(const std::string& rel) {
    size_t slash = rel.rfind('/');
    return slash == std::string::npos ? std::string() : rel.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: check_layers ROOT [ARCHITECTURE.md]\n";
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path doc = argc > 2 ? fs::path(argv[2]) : root / "ARCHITECTURE.md";
    std::vector<Layer> layers;
    std::string error;
    if (!ReadLayers(doc, layers, error)) {
        std::cerr << error << "\n";
        return 2;
    }

    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string rel = fs::relative(it->path(), root).generic_string();
        if (it->is_directory()) {
            if (Skipped(rel + "/x")) it.disable_recursion_pending();
            continue;
        }
        std::string ext = it->path().extension().string();
        if ((ext == ".h" || ext == ".cpp") && !Skipped(rel) && rel.find('/') != std::string::npos) files.push_back(rel);
    }
    std::sort(files.begin(), files.end());

    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    int problems = 0;
    for (const std::string& rel : files) {
        const Layer* own = LayerOf(layers, FolderOf(rel));
        if (!own) {
            std::cout << rel << ": its folder \"" << FolderOf(rel) << "\" has no place in the layer list\n";
            ++problems;
            continue;
        }
        std::ifstream in(root / rel);
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            std::string target = m[1].str();
            if (target.find('/') == std::string::npos) continue;  // generated or same-folder file
            std::string folder = FolderOf(target);
            if (folder.rfind("qt/", 0) == 0 || folder.find("/qt") != std::string::npos) {
                std::cout << rel << ":" << lineNo << ": includes \"" << target << "\" of the window side\n";
                ++problems;
                continue;
            }
            const Layer* to = LayerOf(layers, folder);
            if (!to) {
                std::cout << rel << ":" << lineNo << ": includes \"" << target << "\" whose folder has no place in the layer list\n";
                ++problems;
            } else if (to->floor > own->floor) {
                std::cout << rel << ":" << lineNo << ": includes \"" << target << "\" of " << to->folder << " (floor "
                          << to->floor << "), above its own " << own->folder << " (floor " << own->floor << ")\n";
                ++problems;
            }
        }
    }
    if (problems) {
        std::cout << problems << " include(s) break the layer order\n";
        return 1;
    }
    std::cout << "Layer order kept by " << files.size() << " engine files\n";
    return 0;
}
