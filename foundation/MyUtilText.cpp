// CMyUtil: texts, their lines and fields, splitting and tokenizing.
#include "foundation/MyUtil.h"

#include <cstring>
#include <string_view>

#include "foundation/MyUtilInternal.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace {

bool IsIn(char c, const std::string& set) { return set.find(c) != std::string::npos; }

bool IsHighByte(char c) { return static_cast<unsigned char>(c) >= 128; }

std::vector<std::string> FieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    CMyUtil::SplitString(fields, line, "\t");
    return fields;
}

// Part `index` of a text split at `delimiter` (n delimiters give n + 1
// parts), or false when outside.
bool PickPart(std::string_view text, char delimiter, unsigned long long index, std::string_view* out) {
    size_t start = 0;
    for (unsigned long long i = 0; i < index; ++i) {
        const size_t next = text.find(delimiter, start);
        if (next == std::string_view::npos) return false;
        start = next + 1;
    }
    const size_t end = text.find(delimiter, start);
    *out = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    return true;
}

// The line `line` of a text split at '\n' (a trailing empty line is not
// counted), or false when outside.
bool PickLine(std::string_view text, long long line, std::string_view* out) {
    if (line < 0) return false;
    // A text that ends in a line break has no empty line after it.
    const std::string_view body = !text.empty() && text.back() == '\n' ? text.substr(0, text.size() - 1) : text;
    return PickPart(body, '\n', static_cast<unsigned long long>(line), out);
}

bool PickLine(const std::string& text, long long line, std::string* out) {
    std::string_view l;
    if (!PickLine(std::string_view(text), line, &l)) return false;
    out->assign(l);
    return true;
}

char* g_tokenContinuation = nullptr;

}  // namespace

namespace myutil_detail {

std::string InsertSeparators(const std::string& text, char fill, const std::string& before,
                             const std::string& after) {
    std::string out;
    out.reserve(text.size() * 2);
    bool inAfterRun = false;
    for (char c : text) {
        if (inAfterRun) {
            if (IsIn(c, after)) {
                out.push_back(c);
                continue;
            }
            // One fill closes the run, also before a character of `before`.
            out.push_back(fill);
            out.push_back(c);
            inAfterRun = false;
            continue;
        }
        if (IsIn(c, before)) out.push_back(fill);
        out.push_back(c);
        if (IsIn(c, after)) inAfterRun = true;
    }
    return out;
}

}  // namespace myutil_detail

bool CMyUtil::IsBlankText(const std::string& text) {
    for (char c : text)
        if (!IsWhiteSpace(c)) return false;
    return true;
}

bool CMyUtil::IsBlankRange(const std::string& text, int a, int b) {
    int last = static_cast<int>(text.size()) - 1;
    if (a > last || b < 0) return true;
    int lo = std::min(a, b), hi = std::max(a, b);
    if (lo < 0) lo = 0;
    if (hi > last) hi = last;
    for (int i = lo; i <= hi; ++i)
        if (!IsBlankChar(text[static_cast<size_t>(i)])) return false;
    return true;
}

void CMyUtil::TrimSpaces(std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && IsWhiteSpace(text[b])) ++b;
    while (e > b && IsWhiteSpace(text[e - 1])) --e;
    text = text.substr(b, e - b);
}

bool CMyUtil::Unquote(const std::string& text, std::string* out) {
    if (out) out->clear();
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    if (out) *out = text.substr(1, text.size() - 2);
    return true;
}

bool CMyUtil::FindText(const std::string& text, const std::string& what, int* outPos, int start,
                       bool caseSensitive) {
    if (what.size() > text.size()) return false;
    if (start < 0) start = 0;
    std::string hay = caseSensitive ? text : ToLowerC(text);
    std::string needle = caseSensitive ? what : ToLowerC(what);
    size_t pos = hay.find(needle, static_cast<size_t>(start));
    if (pos == std::string::npos) return false;
    if (outPos) *outPos = static_cast<int>(pos);
    return true;
}

std::string CMyUtil::LeftChars(const std::string& text, int count) {
    if (count <= 0) return std::string();
    if (!IsNoSpaceLanguage()) return text.substr(0, std::min(text.size(), static_cast<size_t>(count)));
    size_t i = 0;
    int chars = 0;
    while (i < text.size() && chars < count) {
        if (IsHighByte(text[i]) && i + 1 < text.size() && IsHighByte(text[i + 1]))
            i += 2;
        else
            i += 1;
        ++chars;
    }
    return text.substr(0, i);
}

bool CMyUtil::IsNoSpaceLanguage() {
    // Read once: the language is chosen at start-up and kept for the run.
    static const int noSpaces = myutil_detail::UiLanguageNoSpaces() ? 1 : 0;
    return noSpaces != 0;
}

bool CMyUtil::PadRight(std::string& text, int length, char fill) {
    if (length < 0 || text.size() >= static_cast<size_t>(length)) return false;
    text.append(static_cast<size_t>(length) - text.size(), fill);
    return true;
}

bool CMyUtil::ReplaceAll(std::string& text, const std::string& what, const std::string& replacement) {
    // A replacement holding the searched text would be found again forever.
    if (what.empty() || replacement.find(what) != std::string::npos) return false;
    bool any = false;
    // Each round searches again from the start; the bound only stops a
    // pathological cascade of replacements.
    for (size_t rounds = 0; rounds < 1000000; ++rounds) {
        size_t pos = text.find(what);
        if (pos == std::string::npos) break;
        text.replace(pos, what.size(), replacement);
        any = true;
    }
    return any;
}

int CMyUtil::FindBreakBefore(const std::string& text, char c, int limit) {
    int len = static_cast<int>(text.size());
    if (len == 0 || limit < 1 || limit > len - 1) return -1;
    for (int i = len - 1; i >= 0; --i)
        if (text[static_cast<size_t>(i)] == c && i <= limit) return i;
    return -1;
}

int CMyUtil::SplitString(std::vector<std::string>& out, const std::string& text, const std::string& delimiters) {
    out.clear();
    const bool doubleByte = IsIn(' ', delimiters) && IsNoSpaceLanguage();
    std::string part;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsIn(c, delimiters)) {
            out.push_back(part);
            part.clear();
            continue;
        }
        if (doubleByte && IsHighByte(c) && i + 1 < text.size() && IsHighByte(text[i + 1])) {
            if (!part.empty()) out.push_back(part);
            out.push_back(text.substr(i, 2));
            part.clear();
            ++i;
            continue;
        }
        part.push_back(c);
    }
    out.push_back(part);
    return static_cast<int>(out.size());
}

int CMyUtil::SplitCommaText(std::vector<std::string>& out, const std::string& text) {
    if (text.size() > 4096) return 0;
    out.clear();
    std::string field;
    bool inQuotes = false;
    bool quotedSinceComma = false;
    for (char c : text) {
        if (inQuotes) {
            if (c == '"') {
                out.push_back("\"" + field + "\"");
                field.clear();
                inQuotes = false;
            } else {
                field.push_back(c);
            }
            continue;
        }
        if (c == ',') {
            if (!field.empty()) {
                TrimSpaces(field);
                out.push_back(field);
            }
            field.clear();
            quotedSinceComma = false;
            continue;
        }
        if (c == '"') {
            if (quotedSinceComma) {
                out.clear();
                return -1;
            }
            field.clear();
            inQuotes = true;
            quotedSinceComma = true;
            continue;
        }
        field.push_back(c);
    }
    if (!field.empty()) {
        TrimSpaces(field);
        out.push_back(field);
    }
    return static_cast<int>(out.size());
}

char* CMyUtil::NextToken(char* buffer, const char* delimiters, char* outDelim, int* outCount) {
    return NextToken(buffer, delimiters, outDelim, outCount, &g_tokenContinuation);
}

char* CMyUtil::NextToken(char* buffer, const char* delimiters, char* outDelim, int* outCount, char** context) {
    char* p = buffer ? buffer : (context ? *context : nullptr);
    if (!p) return nullptr;
    const char* delims = delimiters ? delimiters : "";
    auto isDelim = [delims](char c) { return c != '\0' && std::strchr(delims, c) != nullptr; };
    while (*p && isDelim(*p)) ++p;
    if (!*p) {
        if (context) *context = nullptr;
        return nullptr;
    }
    char* word = p;
    while (*p && !isDelim(*p)) ++p;
    if (!*p) {
        if (outDelim) *outDelim = '\0';
        if (outCount) *outCount = 0;
        if (context) *context = nullptr;
        return word;
    }
    char d = *p;
    int count = 1;
    while (p[count] == d) ++count;
    *p = '\0';
    if (outDelim) *outDelim = d;
    if (outCount) *outCount = count;
    if (context) *context = p + 1;
    return word;
}

bool CMyUtil::InsertBeforeChars(std::string& text, char fill, const std::string& before, const std::string& after) {
    std::string out = myutil_detail::InsertSeparators(text, fill, before, after);
    if (out.size() > 255) return false;
    text = out;
    return true;
}

std::string CMyUtil::RemoveBracketed(const std::string& text, char open, char close) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == open) {
            size_t end = text.find(close, i + 1);
            if (end == std::string::npos) {
                out += text.substr(i);  // an opening without its closing character stays
                break;
            }
            i = end + 1;
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

bool CMyUtil::IsBmpReference(const std::string& text) {
    return text.size() >= 5 && EqualsNoCase(text.substr(0, 5), "#BMP(");
}

short CMyUtil::GetBmpReferenceId(const std::string& text) {
    if (text.size() < 6 || !IsBmpReference(text) || text.back() != ')') return 0;
    short id = 0;
    if (ParseShort(text.substr(5, text.size() - 6), &id) != 1) return 0;
    return id;
}

std::string CMyUtil::LoadPromptText(int id) {
    std::string s = LoadStr(id);
    size_t pos = s.find('\n');
    return pos == std::string::npos ? std::string() : s.substr(0, pos);
}

std::string CMyUtil::LoadTipText(int id) {
    std::string s = LoadStr(id);
    size_t pos = s.rfind('\n');
    return pos == std::string::npos ? std::string() : s.substr(pos + 1);
}

std::string CMyUtil::GetSubString(const std::string& text, int line, int field) {
    std::string_view l;
    if (!PickLine(std::string_view(text), line, &l)) return std::string();
    if (field < 0) return std::string(l);
    std::string_view part;
    if (!PickPart(l, '\t', static_cast<unsigned long long>(field), &part)) return std::string();
    return std::string(part);
}

std::string CMyUtil::LoadSubString(int id, int line, int field) { return GetSubString(LoadStr(id), line, field); }

std::string CMyUtil::JoinSelectedFields(const std::string& text, int line, bool skipFirstLine,
                                        const std::vector<int>& fields, const std::string& separator) {
    std::string l;
    if (!PickLine(text, skipFirstLine ? line + 1LL : line, &l)) return std::string();
    std::vector<std::string> parts = FieldsOf(l);
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!IsInList(static_cast<int>(i), fields, true)) continue;
        if (!out.empty()) out += separator;
        out += parts[i];
    }
    return out;
}

std::string CMyUtil::JoinLineFields(const std::string& text, int line, bool skipFirstLine, bool skipFirstField,
                                    const std::string& separator) {
    std::string l;
    if (!PickLine(text, skipFirstLine ? line + 1LL : line, &l)) return std::string();
    std::vector<std::string> parts = FieldsOf(l);
    std::string out;
    for (size_t i = skipFirstField ? 1 : 0; i < parts.size(); ++i) {
        if (i > (skipFirstField ? 1u : 0u)) out += separator;
        out += parts[i];
    }
    return out;
}

int CMyUtil::CountRunAt(char c, const std::string& text, int index) {
    if (index < 0) return 0;
    int n = 0;
    for (size_t i = static_cast<size_t>(index); i < text.size() && text[i] == c; ++i) ++n;
    return n;
}

int CMyUtil::MatchRunAt(const std::string& candidates, const std::string& text, int index, char* out) {
    for (char c : candidates) {
        int n = CountRunAt(c, text, index);
        if (n > 0) {
            if (out) *out = c;
            return n;
        }
    }
    return 0;
}

void CMyUtil::MakePathBreakable(std::string& path) {
    if (path.size() <= 3) return;
    // Not bounded like InsertBeforeChars: long paths are the ones that need
    // to wrap.
    path = path.substr(0, 3) + myutil_detail::InsertSeparators(path.substr(3), ' ', "\\/", "");
}
