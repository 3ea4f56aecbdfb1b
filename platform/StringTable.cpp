#include "platform/StringTable.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Text.h"

namespace {
unsigned generation = 0;

std::unordered_map<int, std::string>& Overlay() {
    static std::unordered_map<int, std::string> m;
    return m;
}

const BuiltinString* FindBuiltin(int id) {
    // The position of every id in the table, found once and kept past the
    // end of main (texts are looked up while the program closes too): the
    // ids are dense enough for a table indexed by id.
    static const std::vector<int32_t>& position = *new std::vector<int32_t>([] {
        std::vector<int32_t> made;
        for (unsigned i = 0; i < kBuiltinStringCount; ++i) {
            const int at = kBuiltinStrings[i].id;
            if (at < 0) continue;
            if (static_cast<size_t>(at) >= made.size()) made.resize(static_cast<size_t>(at) + 1, -1);
            if (made[static_cast<size_t>(at)] < 0) made[static_cast<size_t>(at)] = static_cast<int32_t>(i);
        }
        return made;
    }());
    if (id < 0 || static_cast<size_t>(id) >= position.size() || position[static_cast<size_t>(id)] < 0) return nullptr;
    return kBuiltinStrings + position[static_cast<size_t>(id)];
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

std::string_view StrView(int id) {
    auto& ov = Overlay();
    if (!ov.empty()) {
        auto it = ov.find(id);
        if (it != ov.end()) return it->second;
    }
    const BuiltinString* s = FindBuiltin(id);
    return std::string_view(s ? s->text : "");
}

std::string LoadStr(int id) { return std::string(StrView(id)); }

const std::string* BuiltinStrShared(int id) {
    auto& ov = Overlay();
    if (!ov.empty() && ov.count(id)) return nullptr;
    const BuiltinString* s = FindBuiltin(id);
    if (!s) return nullptr;
    // Made on first use and kept for the whole run, past the end of main:
    // the built-in texts never change, and holders made before or after
    // this table reach their texts through it.
    static std::vector<std::unique_ptr<const std::string>>& shared =
        *new std::vector<std::unique_ptr<const std::string>>(kBuiltinStringCount);
    std::unique_ptr<const std::string>& text = shared[static_cast<size_t>(s - kBuiltinStrings)];
    if (!text) text = std::make_unique<const std::string>(s->text);
    return text.get();
}

bool HasStr(int id) { return Overlay().count(id) || FindBuiltin(id); }

void SetStr(int id, const std::string& text) {
    Overlay()[id] = text;
    ++generation;
}

void ClearStringOverlay() {
    Overlay().clear();
    ++generation;
}

unsigned StringTableGeneration() { return generation; }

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
    ++generation;
    return true;
}
