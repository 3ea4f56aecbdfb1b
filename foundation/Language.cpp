#include "foundation/Language.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <unordered_map>

#include "foundation/CStr.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace {

constexpr int kBuiltinLanguage = 1130;  // "ENA"

std::map<int, LanguageEntry>& Table() {
    static std::map<int, LanguageEntry> table;
    return table;
}

std::map<int, LanguageEntry>& FilledTable() {
    if (Table().empty()) InitLanguageTable();
    return Table();
}

int g_currentLanguage = kBuiltinLanguage;

const LanguageEntry* Find(int codeStringId) {
    const auto& t = FilledTable();
    auto it = t.find(codeStringId);
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace

const std::map<int, LanguageEntry>& LanguageTable() { return FilledTable(); }

void InitLanguageTable() {
    LanguageEntry e;
    e.nameStringId = 1132;  // "English (Australia)"
    e.languageId = 0x0C09;
    e.noSpaces = 0;
    Table()[kBuiltinLanguage] = e;
}

int GetLanguageId(int codeStringId) {
    const LanguageEntry* e = Find(codeStringId);
    return e ? e->languageId : -1;
}

int GetLanguageNameId(int codeStringId) {
    const LanguageEntry* e = Find(codeStringId);
    return e ? e->nameStringId : -1;
}

char GetLanguageNoSpaceFlag(int codeStringId) {
    const LanguageEntry* e = Find(codeStringId);
    return e ? e->noSpaces : 0;
}

int FindLanguageIdByCode(const std::string& code) {
    for (const auto& [key, entry] : FilledTable())
        if (EqualsNoCase(LoadStr(key), code)) return entry.languageId;
    return -1;
}

int FindLanguageCodeByName(const std::string& name) {
    for (const auto& [key, entry] : FilledTable())
        if (LoadStr(entry.nameStringId) == name) return key;
    return -1;
}

int FindLanguageCodeByNameId(int nameStringId) {
    for (const auto& [key, entry] : FilledTable())
        if (entry.nameStringId == nameStringId) return key;
    return -1;
}

char GetNoSpaceFlagByLanguageId(int languageId) {
    for (const auto& [key, entry] : FilledTable())
        if (entry.languageId == languageId) return entry.noSpaces;
    return 0;
}

void ListLanguageNameIds(std::vector<int>& ids) {
    ids.clear();
    for (const auto& [key, entry] : FilledTable()) ids.push_back(entry.nameStringId);
}

int GetCurrentLanguage() { return g_currentLanguage; }

void SetCurrentLanguage(int codeStringId) { g_currentLanguage = codeStringId; }

std::string LanguageWordSeparator() {
    static bool fixed = false;
    static std::string separator;
    if (!fixed) {
        fixed = true;
        if (GetLanguageNoSpaceFlag(g_currentLanguage) == 0) separator.push_back(' ');
    }
    return separator;
}

std::string JoinLabel(const std::string& first, const std::string& second) {
    return first + ":" + second;
}

std::string StripTypeNamePrefix(const std::string& runtimeName) {
    if (runtimeName.size() > 6 && runtimeName.compare(0, 6, "class ") == 0)
        return runtimeName.substr(6);
    if (runtimeName.size() > 7 && runtimeName.compare(0, 7, "struct ") == 0)
        return runtimeName.substr(7);
    return runtimeName;
}

std::string GetPlainTypeName(const std::type_info& type) {
    // The run-time names under which the framework knows the program's value
    // types; this platform's own names are mangled.
    static const std::unordered_map<std::type_index, const char*> names = {
        {typeid(std::string), "class CString"},
        {typeid(CStr), "class CStr"},
        {typeid(ArchiveDateTime), "class COleDateTime"},
        {typeid(bool), "bool"},
        {typeid(char), "char"},
        {typeid(signed char), "signed char"},
        {typeid(unsigned char), "unsigned char"},
        {typeid(short), "short"},
        {typeid(unsigned short), "unsigned short"},
        {typeid(int), "int"},
        {typeid(unsigned int), "unsigned int"},
        {typeid(long), "long"},
        {typeid(unsigned long), "unsigned long"},
        {typeid(long long), "__int64"},
        {typeid(unsigned long long), "unsigned __int64"},
        {typeid(float), "float"},
        {typeid(double), "double"},
    };
    auto it = names.find(std::type_index(type));
    if (it != names.end()) return StripTypeNamePrefix(it->second);
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return StripTypeNamePrefix(name);
}
