// Build tool: turns the string files ("id<TAB>text" lines) into a C++ table.
// Usage: embed_strings OUT.cpp IN.tsv...
// Fails on a malformed line or on an id given twice.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: embed_strings OUT.cpp IN.tsv...\n";
        return 2;
    }
    std::map<long, std::pair<std::string, std::string>> table;  // id -> (text, where)
    for (int a = 2; a < argc; ++a) {
        std::ifstream in(argv[a], std::ios::binary);
        if (!in) { std::cerr << argv[a] << ": cannot read\n"; return 1; }
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            size_t tab = line.find('\t');
            char* end = nullptr;
            long id = std::strtol(line.c_str(), &end, 10);
            if (tab == std::string::npos || end != line.c_str() + tab || id < 0) {
                std::cerr << argv[a] << ":" << n << ": expected id<TAB>text\n";
                return 1;
            }
            std::string where = std::string(argv[a]) + ":" + std::to_string(n);
            auto it = table.find(id);
            if (it != table.end()) {
                std::cerr << where << ": string " << id << " already given at " << it->second.second << "\n";
                return 1;
            }
            std::string text = line.substr(tab + 1);
            // Validate escapes: only \n \t \r \\ \" are allowed.
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\\') {
                    if (i + 1 >= text.size() || std::string("ntr\\\"").find(text[i + 1]) == std::string::npos) {
                        std::cerr << where << ": bad escape\n";
                        return 1;
                    }
                    ++i;
                }
            }
            table[id] = {text, where};
        }
    }
    std::string out = "// Generated from resources/strings by embed_strings. Do not edit.\n"
                      "#include \"platform/StringTable.h\"\n\nconst BuiltinString kBuiltinStrings[] = {\n";
    for (auto& [id, v] : table) {
        out += "    {" + std::to_string(id) + ", \"";
        const std::string& t = v.first;
        for (size_t i = 0; i < t.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(t[i]);
            if (c == '\\') { out += '\\'; out += t[++i]; }
            else if (c == '"') out += "\\\"";
            else if (c == '?') out += "\\?";  // no trigraphs
            else if (c < 0x20 || c >= 0x7F) { char buf[8]; std::snprintf(buf, sizeof buf, "\\%03o", c); out += buf; }
            else out += static_cast<char>(c);
        }
        out += "\"},\n";
    }
    if (table.empty()) out += "    {-1, \"\"},\n";
    out += "};\nconst unsigned kBuiltinStringCount = " + std::to_string(table.size()) + ";\n";
    // Write only when changed, so that a rebuild does not recompile needlessly.
    {
        std::ifstream old(argv[1], std::ios::binary);
        std::string prev((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
        if (prev == out) return 0;
    }
    std::ofstream o(argv[1], std::ios::binary);
    o << out;
    return o ? 0 : 1;
}
