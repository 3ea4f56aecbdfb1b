#include "platform/StringTable.h"

#include <algorithm>
#include <fstream>
#include <unordered_map>

#include "platform/Text.h"

namespace {
std::unordered_map<int, std::string>& Overlay() {
    static std::unordered_map<int, std::string> m;
    return m;
}

const BuiltinString* FindBuiltin(int id) {
    const BuiltinString* b = kBuiltinStrings;
    const BuiltinString* e = kBuiltinStrings + kBuiltinStringCount;
    auto it = std::lower_bound(b, e, id, [](const BuiltinString& s, int v) { return s.id < v; });
    return (it != e && it->id == id) ? it : nullptr;
}

bool Unescape(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c != '\\') { out.push_back(c); continue; }
        if (++i >= in.size()) return false;
        switch (in[i]) {
        case 'n': out.push_back('\n'); break;
        case 't': out.push_back('\t'); break;
        case 'r': out.push_back('\r'); break;
        case '\\': out.push_back('\\'); break;
        case '"': out.push_back('"'); break;
        default: return false;
        }
    }
    return true;
}
}  // namespace

std::string LoadStr(int id) {
    auto& ov = Overlay();
    if (!ov.empty()) {
        auto it = ov.find(id);
        if (it != ov.end()) return it->second;
    }
    const BuiltinString* s = FindBuiltin(id);
    return s ? std::string(s->text) : std::string();
}

bool HasStr(int id) { return Overlay().count(id) || FindBuiltin(id); }

void SetStr(int id, const std::string& text) { Overlay()[id] = text; }

void ClearStringOverlay() { Overlay().clear(); }

bool LoadStringOverlay(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::unordered_map<int, std::string> read;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) return false;
        size_t used = 0;
        long long id = StrToLongC(line.c_str(), &used);
        if (used != tab || id < 0 || id > 0x7FFFFFFF) return false;
        std::string text;
        if (!Unescape(line.substr(tab + 1), text)) return false;
        read[static_cast<int>(id)] = std::move(text);
    }
    for (auto& [id, text] : read) Overlay()[id] = std::move(text);
    return true;
}
