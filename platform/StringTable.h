// The program's string table: every user-visible text by its numeric id.
// The built-in (English) texts are compiled in from resources/strings/*.tsv;
// another language can be laid over them from a file of the same form.
#pragma once

#include <string>
#include <string_view>

// The text of a string id; "" when the id has no text.
std::string LoadStr(int id);
// The built-in text of the id as one string that lives as long as the
// program, for holders that keep a text without a copy of their own; null
// when the id has no built-in text or a text laid over it gives the id
// another (LoadStr gives that one).
const std::string* BuiltinStrShared(int id);
// The text of a string id as LoadStr gives it, without a copy: valid until
// a text is next laid over, replaced or dropped (StringTableGeneration),
// and followed by a zero; empty when the id has no text.
std::string_view StrView(int id);
// True when the id has a text.
bool HasStr(int id);
// A number that changes whenever a text is laid over, replaced or dropped:
// what was made from the texts under another number may be out of date.
unsigned StringTableGeneration();

// Lays the texts of a string file ("id<TAB>text" lines, C escapes \n \t \\)
// over the built-in ones. Returns false (nothing changed) when the file
// cannot be read or a line is malformed.
bool LoadStringOverlay(const std::string& path);
// Drops every overlay: only the built-in texts remain.
void ClearStringOverlay();
// Sets or replaces one text (tests and generated texts).
void SetStr(int id, const std::string& text);

struct BuiltinString {
    int id;
    const char* text;
};
// The compiled-in table, sorted by id.
extern const BuiltinString kBuiltinStrings[];
extern const unsigned kBuiltinStringCount;
