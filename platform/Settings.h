// The settings store: small named values kept between runs (in place of a
// system registry). One text file in the user's configuration folder,
// "<section>/<key>=value" per line, written through a temporary file.
#pragma once

#include <map>
#include <string>

namespace plat {

class Settings {
public:
    // The program's store: $XDG_CONFIG_HOME/DruxDemo/settings.ini.
    static Settings& Instance();
    // Points the program's store at another file (tests, portable runs);
    // the values of that file are read.
    static void UseFile(const std::string& path);

    explicit Settings(std::string path);

    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue = std::string()) const;
    int GetInt(const std::string& section, const std::string& key, int defaultValue = 0) const;
    bool Has(const std::string& section, const std::string& key) const;
    // Each setter writes the file at once; false when it cannot be written.
    bool SetString(const std::string& section, const std::string& key, const std::string& value);
    bool SetInt(const std::string& section, const std::string& key, int value);
    bool Remove(const std::string& section, const std::string& key);
    bool RemoveSection(const std::string& section);
    // Replaces every value of a section with the given ones, in one write.
    bool SetSection(const std::string& section, const std::map<std::string, std::string>& values);

    const std::string& Path() const { return path_; }
    void Reload();

private:
    bool Save() const;
    void EraseSection(const std::string& section);
    std::string path_;
    std::map<std::string, std::string> values_;  // "section/key" -> value
};

}  // namespace plat
