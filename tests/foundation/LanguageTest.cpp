#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CStr.h"
#include "foundation/Language.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

TEST(LanguageTable, HoldsOnlyTheBuiltInLanguage) {
    EXPECT_EQ(GetLanguageId(1130), 3081);
    EXPECT_EQ(GetLanguageNameId(1130), 1132);
    EXPECT_EQ(GetLanguageNoSpaceFlag(1130), 0);
    // The string table knows the second language, the table does not.
    EXPECT_EQ(LoadStr(1131), "CHS");
    EXPECT_EQ(LoadStr(1133), "Chinese (PRC)");
    EXPECT_EQ(GetLanguageId(1131), -1);
    EXPECT_EQ(GetLanguageNameId(1131), -1);
    EXPECT_EQ(GetLanguageNoSpaceFlag(1131), 0);
    EXPECT_EQ(LanguageTable().size(), 1u);
}

TEST(LanguageTable, LookupsByCodeNameAndIds) {
    EXPECT_EQ(LoadStr(1130), "ENA");
    EXPECT_EQ(LoadStr(1132), "English (Australia)");

    struct CodeCase { const char* code; int languageId; };
    for (const CodeCase& c : {CodeCase{"ENA", 3081}, CodeCase{"ena", 3081}, CodeCase{"eNa", 3081},
                              CodeCase{"CHS", -1}, CodeCase{"EN", -1}, CodeCase{"", -1}})
        EXPECT_EQ(FindLanguageIdByCode(c.code), c.languageId) << c.code;

    struct NameCase { const char* name; int code; };
    for (const NameCase& c : {NameCase{"English (Australia)", 1130},
                              NameCase{"english (australia)", -1}, NameCase{"English", -1},
                              NameCase{"Chinese (PRC)", -1}})
        EXPECT_EQ(FindLanguageCodeByName(c.name), c.code) << c.name;

    EXPECT_EQ(FindLanguageCodeByNameId(1132), 1130);
    EXPECT_EQ(FindLanguageCodeByNameId(1133), -1);
    EXPECT_EQ(GetNoSpaceFlagByLanguageId(3081), 0);
    EXPECT_EQ(GetNoSpaceFlagByLanguageId(2052), 0);
}

TEST(LanguageTable, ListsNameIdsIntoAnEmptiedVector) {
    std::vector<int> ids = {7, 8, 9};
    ListLanguageNameIds(ids);
    EXPECT_EQ(ids, std::vector<int>{1132});
}

TEST(LanguageTable, InitOverwritesInsteadOfAdding) {
    InitLanguageTable();
    InitLanguageTable();
    EXPECT_EQ(LanguageTable().size(), 1u);
    EXPECT_EQ(GetLanguageId(1130), 3081);
}

TEST(Language, BuiltInLanguageSeparatesWordsBySpaces) {
    EXPECT_EQ(GetCurrentLanguage(), 1130);
    EXPECT_EQ(LanguageWordSeparator(), " ");
    EXPECT_EQ("Load" + LanguageWordSeparator() + "Cases", "Load Cases");
    // Fixed by the first call of the run.
    SetCurrentLanguage(1131);
    EXPECT_EQ(GetCurrentLanguage(), 1131);
    EXPECT_EQ(LanguageWordSeparator(), " ");
    SetCurrentLanguage(1130);
}

TEST(Language, JoinLabelPutsOnlyAColonBetween) {
    EXPECT_EQ(JoinLabel("Spans", "3"), "Spans:3");
    EXPECT_EQ(JoinLabel("", ""), ":");
    EXPECT_EQ(JoinLabel("Load Cases", " a b "), "Load Cases: a b ");
}

namespace {
struct SomeRecord {};
class SomeClass {};
}  // namespace

TEST(Language, TypeNamesLoseTheirClassOrStructPrefix) {
    struct Case { const char* runtime; const char* plain; };
    const Case cases[] = {
        {"class CString", "CString"}, {"struct LoadCaseInfo", "LoadCaseInfo"},
        {"class ", "class "},         {"struct ", "struct "},
        {"class C", "C"},             {"struct S", "S"},
        {"int", "int"},               {"classy", "classy"},
        {"structure", "structure"},   {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StripTypeNamePrefix(c.runtime), c.plain) << c.runtime;

    EXPECT_EQ(GetPlainTypeName<std::string>(), "CString");
    EXPECT_EQ(GetPlainTypeName<CStr>(), "CStr");
    EXPECT_EQ(GetPlainTypeName<int>(), "int");
    EXPECT_EQ(GetPlainTypeName<short>(), "short");
    EXPECT_EQ(GetPlainTypeName<float>(), "float");
    EXPECT_EQ(GetPlainTypeName<double>(), "double");
    EXPECT_EQ(GetPlainTypeName<char>(), "char");
    EXPECT_EQ(GetPlainTypeName<ArchiveDateTime>(), "COleDateTime");
    EXPECT_EQ(GetPlainTypeName(std::string("value")), "CString");
    EXPECT_EQ(GetPlainTypeName(2.5), "double");
    EXPECT_NE(GetPlainTypeName<SomeRecord>().find("SomeRecord"), std::string::npos);
    EXPECT_EQ(GetPlainTypeName<SomeClass>().rfind("class ", 0), std::string::npos);
}
