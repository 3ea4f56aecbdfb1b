#include "platform/Settings.h"

#include <memory>

#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace plat {

namespace {
std::unique_ptr<Settings>& Global() {
    static std::unique_ptr<Settings> s;
    return s;
}

std::string Escape(const std::string& v) {
    std::string out;
    for (char c : v) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::string Unescape(const std::string& v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) {
            char n = v[++i];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += v[i];
        }
    }
    return out;
}
}  // namespace

Settings& Settings::Instance() {
    auto& g = Global();
    if (!g) g = std::make_unique<Settings>(ConfigHomeFolder() + "DruxDemo/settings.ini");
    return *g;
}

void Settings::UseFile(const std::string& path) { Global() = std::make_unique<Settings>(path); }

Settings::Settings(std::string path) : path_(std::move(path)) { Reload(); }

void Settings::Reload() {
    values_.clear();
    std::string text;
    if (!ReadFileText(path_, text)) return;
    for (const std::string& line : SplitLines(text)) {
        size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
        values_[line.substr(0, eq)] = Unescape(line.substr(eq + 1));
    }
}

bool Settings::Save() const {
    std::string text = "# DruxDemo settings\n";
    for (auto& [k, v] : values_) text += k + "=" + Escape(v) + "\n";
    size_t slash = path_.find_last_of('/');
    if (slash != std::string::npos) CreateFolders(path_.substr(0, slash));
    try {
        WriteFileAtomic(path_, text.data(), text.size());
    } catch (const FileException&) {
        return false;
    }
    return true;
}

std::string Settings::GetString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
    auto it = values_.find(section + "/" + key);
    return it == values_.end() ? defaultValue : it->second;
}

int Settings::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    auto it = values_.find(section + "/" + key);
    if (it == values_.end()) return defaultValue;
    size_t used = 0;
    long long v = StrToLongC(it->second.c_str(), &used);
    return used ? static_cast<int>(v) : defaultValue;
}

bool Settings::Has(const std::string& section, const std::string& key) const {
    return values_.count(section + "/" + key) != 0;
}

bool Settings::SetString(const std::string& section, const std::string& key, const std::string& value) {
    values_[section + "/" + key] = value;
    return Save();
}

bool Settings::SetInt(const std::string& section, const std::string& key, int value) {
    return SetString(section, key, std::to_string(value));
}

bool Settings::Remove(const std::string& section, const std::string& key) {
    values_.erase(section + "/" + key);
    return Save();
}

void Settings::EraseSection(const std::string& section) {
    std::string prefix = section + "/";
    for (auto it = values_.begin(); it != values_.end();) {
        if (it->first.compare(0, prefix.size(), prefix) == 0) it = values_.erase(it);
        else ++it;
    }
}

bool Settings::RemoveSection(const std::string& section) {
    EraseSection(section);
    return Save();
}

bool Settings::SetSection(const std::string& section, const std::map<std::string, std::string>& values) {
    EraseSection(section);
    for (const auto& [key, value] : values) values_[section + "/" + key] = value;
    return Save();
}

}  // namespace plat
