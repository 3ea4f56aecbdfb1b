// The table of user-interface languages, the word separator put between
// label fragments, and two small label helpers.
//
// The table maps the string id of a language's three-letter code (1130
// "ENA", the built-in language) to its display name's string id, its
// Windows language id and whether it writes words without spaces. Every
// table function fills the table on first use.
#pragma once

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

struct LanguageEntry {
    int nameStringId = -1;  // string id of the display name
    int languageId = -1;    // Windows language id (LANGID)
    char noSpaces = 0;      // 1 when words are written without spaces
};

// The process-wide table, filled when empty.
const std::map<int, LanguageEntry>& LanguageTable();
// Inserts (or overwrites) the built-in entry 1130 "ENA".
void InitLanguageTable();

// The entry's fields by code string id: -1, -1 and 0 when there is no entry.
int GetLanguageId(int codeStringId);
int GetLanguageNameId(int codeStringId);
char GetLanguageNoSpaceFlag(int codeStringId);
// The language id of the first entry (in key order) whose code text equals
// code ignoring case; -1 when none.
int FindLanguageIdByCode(const std::string& code);
// The code string id of the first entry whose display name equals name
// exactly; -1 when none.
int FindLanguageCodeByName(const std::string& name);
// The code string id whose display name id is nameStringId; -1 when none.
int FindLanguageCodeByNameId(int nameStringId);
// The no-space flag of the entry with that language id; 0 when none.
char GetNoSpaceFlagByLanguageId(int languageId);
// Empties ids and appends the display name id of every entry in key order.
void ListLanguageNameIds(std::vector<int>& ids);

// The user-interface language: the code string id chosen at start-up
// (1130, the built-in language, until set).
int GetCurrentLanguage();
void SetCurrentLanguage(int codeStringId);

// " " when the current language separates words by spaces, "" otherwise.
// Fixed by the first call of a run; later calls return the same value.
std::string LanguageWordSeparator();

// The label of a cell edit's undo step: first + ":" + second.
std::string JoinLabel(const std::string& first, const std::string& second);

// Drops a leading "class " (when the name is longer than 6 characters) or
// "struct " (when longer than 7) from a run-time type name.
std::string StripTypeNamePrefix(const std::string& runtimeName);
// The plain name of a type for the XML writer: the framework's names for
// the program's value types ("CString" for std::string, "CStr", "int",
// "float", ...), the demangled name of any other type.
std::string GetPlainTypeName(const std::type_info& type);
template <typename T>
std::string GetPlainTypeName() {
    return GetPlainTypeName(typeid(T));
}
template <typename T>
std::string GetPlainTypeName(const T& value) {
    return GetPlainTypeName(typeid(value));
}
