// The layer check of the engine (tools/check_layers.cpp is its program, and
// the engine tests run it on small trees). Reads the layer list of
// ARCHITECTURE.md (the lines between "<!-- layers -->" and
// "<!-- /layers -->": a floor number, a folder and a description) and every
// engine source below the root (every C++ source or header, whatever its
// suffix, outside a qt/ folder and outside tests, fuzz, bench, tools and
// build folders), and reports each file that includes a file of a folder on
// a higher floor, and each file or include that lies in a folder the list
// does not place. A folder's floor is that of the longest listed folder it
// lies in; folders on one floor may include each other.
//
// Both include forms are read. The root is a public include folder, so
// `#include <app/MainFrame.h>` reaches our own file just as
// `#include "app/MainFrame.h"` does: an angle include is ours when the file
// it names lies below the root (<vector>, <sys/stat.h> do not).
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace layercheck {

namespace fs = std::filesystem;

struct Layer {
    int floor = 0;
    std::string folder;  // relative, '/'-separated, no trailing '/'
};

// The suffixes of C++ sources and headers the check reads.
inline bool IsSourceSuffix(std::string ext) {
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const char* const kSuffixes[] = {".h",   ".hh",  ".hpp", ".hxx", ".h++", ".inl", ".ipp", ".tpp",
                                            ".tcc", ".inc", ".ixx", ".cppm", ".c",  ".cc",  ".cpp", ".cxx",
                                            ".c++", ".cp"};
    for (const char* s : kSuffixes)
        if (ext == s) return true;
    return false;
}

inline bool ReadLayers(const fs::path& doc, std::vector<Layer>& layers, std::string& error) {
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
inline const Layer* LayerOf(const std::vector<Layer>& layers, const std::string& folder) {
    const Layer* best = nullptr;
    for (const Layer& l : layers) {
        bool match = folder == l.folder || (folder.size() > l.folder.size() &&
                                            folder.compare(0, l.folder.size(), l.folder) == 0 &&
                                            folder[l.folder.size()] == '/');
        if (match && (!best || l.folder.size() > best->folder.size())) best = &l;
    }
    return best;
}

inline bool Skipped(const std::string& rel) {
    static const char* const kSkipped[] = {"tests", "fuzz", "bench", "tools", "resources", "scripts", ".git"};
    std::string first = rel.substr(0, rel.find('/'));
    for (const char* s : kSkipped)
        if (first == s) return true;
    if (first.rfind("build", 0) == 0) return true;
    return rel.find("/qt/") != std::string::npos || rel.rfind("qt/", 0) == 0;
}

inline std::string FolderOf(const std::string& rel) {
    size_t slash = rel.rfind('/');
    return slash == std::string::npos ? std::string() : rel.substr(0, slash);
}

// Checks the tree below root against the list in doc, writing one line per
// problem and a summary to out: 0 when the order is kept, 1 when an
// include breaks it, 2 when the list cannot be read.
inline int Run(const fs::path& root, const fs::path& doc, std::ostream& out) {
    std::vector<Layer> layers;
    std::string error;
    if (!ReadLayers(doc, layers, error)) {
        out << error << "\n";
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
        if (IsSourceSuffix(it->path().extension().string()) && !Skipped(rel) && rel.find('/') != std::string::npos)
            files.push_back(rel);
    }
    std::sort(files.begin(), files.end());

    // #include "x/y.h" or #include <x/y.h>; the form is in group 1.
    const std::regex include(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
    int problems = 0;
    for (const std::string& rel : files) {
        const Layer* own = LayerOf(layers, FolderOf(rel));
        if (!own) {
            out << rel << ": its folder \"" << FolderOf(rel) << "\" has no place in the layer list\n";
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
            const bool angle = m[1].str() == "<";
            std::string target = m[2].str();
            if (target.find('/') == std::string::npos) continue;  // generated, same-folder or library file
            // An angle include of a file that is not ours is a library's.
            if (angle && !fs::exists(root / target, ec)) continue;
            const std::string shown = angle ? "<" + target + ">" : "\"" + target + "\"";
            std::string folder = FolderOf(target);
            if (folder.rfind("qt/", 0) == 0 || folder.find("/qt") != std::string::npos) {
                out << rel << ":" << lineNo << ": includes " << shown << " of the window side\n";
                ++problems;
                continue;
            }
            const Layer* to = LayerOf(layers, folder);
            if (!to) {
                out << rel << ":" << lineNo << ": includes " << shown << " whose folder has no place in the layer list\n";
                ++problems;
            } else if (to->floor > own->floor) {
                out << rel << ":" << lineNo << ": includes " << shown << " of " << to->folder << " (floor " << to->floor
                    << "), above its own " << own->folder << " (floor " << own->floor << ")\n";
                ++problems;
            }
        }
    }
    if (problems) {
        out << problems << " include(s) break the layer order\n";
        return 1;
    }
    out << "Layer order kept by " << files.size() << " engine files\n";
    return 0;
}

}  // namespace layercheck
