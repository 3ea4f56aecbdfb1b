#include "foundation/CStr.h"

#include <cstring>
#include <string>

#include "platform/Archive.h"
#include "platform/Text.h"

// Every empty text shares this one array, so that the many empty cells of
// the text tables take no storage of their own. Nothing writes into it: the
// only in-place change (MakeUpper) stops at the terminating zero.
char CStr::s_emptyText[1] = {'\0'};

CStr::CStr(const char* text) : m_text(s_emptyText) {
    if (text) Assign(text, std::strlen(text));
}

CStr::CStr(const CStr& other) : m_text(s_emptyText) { Assign(other.m_text, std::strlen(other.m_text)); }

CStr::CStr(short value) : CStr(static_cast<int>(value)) {}

CStr::CStr(int value) : m_text(s_emptyText) {
    const std::string s = FormatC("%d", value);
    Assign(s.data(), s.size());
}

CStr::CStr(double value) : m_text(s_emptyText) {
    const std::string s = FormatC("%f", value);
    Assign(s.data(), s.size());
}

void CStr::Release() {
    if (m_text != s_emptyText && m_text != m_local) delete[] m_text;
    m_text = s_emptyText;
}

void CStr::Assign(const char* text, unsigned long n) {
    if (n == 0) {
        Release();
        return;
    }
    if (n < static_cast<unsigned long>(kLocalChars)) {
        // text may lie in the array about to go, or in the local room itself.
        char copy[kLocalChars];
        std::memcpy(copy, text, n);
        Release();
        std::memcpy(m_local, copy, n);
        m_local[n] = '\0';
        m_text = m_local;
        return;
    }
    // A text of the same length is copied into the array it already owns
    // (its exact size still): the tables copy mostly such texts.
    if (m_text != s_emptyText && !IsLocal() && std::strlen(m_text) == n) {
        std::memmove(m_text, text, n);
        return;
    }
    char* fresh = new char[n + 1];  // before the old text goes: text may lie in it
    std::memcpy(fresh, text, n);
    fresh[n] = '\0';
    Release();
    m_text = fresh;
}

CStr& CStr::operator=(const CStr& other) {
    if (&other != this) Assign(other.m_text, std::strlen(other.m_text));
    return *this;
}

CStr& CStr::operator=(CStr&& other) noexcept {
    if (&other == this) return *this;
    if (!IsLocal() && !other.IsLocal()) {
        char* t = m_text;
        m_text = other.m_text;
        other.m_text = t;
        return *this;
    }
    // A local text is copied into the other value's own room.
    char mine[kLocalChars];
    char* mineText = m_text;
    if (IsLocal()) {
        std::memcpy(mine, m_local, sizeof mine);
        mineText = nullptr;
    }
    if (other.IsLocal()) {
        std::memcpy(m_local, other.m_local, sizeof m_local);
        m_text = m_local;
    } else {
        m_text = other.m_text;
    }
    if (mineText) {
        other.m_text = mineText;
    } else {
        std::memcpy(other.m_local, mine, sizeof mine);
        other.m_text = other.m_local;
    }
    return *this;
}

CStr& CStr::operator=(const char* text) {
    if (!text) text = "";
    Assign(text, std::strlen(text));
    return *this;
}

CStr& CStr::operator=(short value) { return *this = static_cast<int>(value); }

CStr& CStr::operator=(int value) {
    const std::string s = FormatC("%d", value);
    Assign(s.data(), s.size());
    return *this;
}

CStr& CStr::operator+=(const CStr& other) {
    const size_t a = std::strlen(m_text);
    const size_t b = std::strlen(other.m_text);
    if (b == 0) return *this;
    if (a + b < static_cast<size_t>(kLocalChars)) {
        char joined[kLocalChars];
        std::memcpy(joined, m_text, a);
        std::memcpy(joined + a, other.m_text, b);  // other may be this value
        Assign(joined, a + b);
        return *this;
    }
    char* fresh = new char[a + b + 1];
    std::memcpy(fresh, m_text, a);
    std::memcpy(fresh + a, other.m_text, b);  // other may be this value
    fresh[a + b] = '\0';
    Release();
    m_text = fresh;
    return *this;
}

int CStr::GetLength() const { return static_cast<int>(std::strlen(m_text)); }

char CStr::GetAt(int pos) const {
    if (pos < 0) return 0;
    const size_t n = std::strlen(m_text);
    return static_cast<size_t>(pos) < n ? m_text[pos] : 0;
}

void CStr::MakeUpper() {
    for (char* p = m_text; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
}

bool CStr::IsPrefixOfNoCase(const CStr& other) const {
    const size_t a = std::strlen(m_text);
    const size_t b = std::strlen(other.m_text);
    if (a == 0 || b == 0 || b < a) return false;
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a; ++i)
        if (lower(m_text[i]) != lower(other.m_text[i])) return false;
    return true;
}

bool operator==(const CStr& a, const CStr& b) { return std::strcmp(a.m_text, b.m_text) == 0; }

bool operator==(const CStr& a, const char* b) { return std::strcmp(a.m_text, b ? b : "") == 0; }

Archive& operator>>(Archive& ar, CStr& value) {
    const std::string_view text = ar.ReadText();
    // The text ends at its first zero character.
    const void* zero = text.empty() ? nullptr : std::memchr(text.data(), '\0', text.size());
    const size_t n = zero ? static_cast<size_t>(static_cast<const char*>(zero) - text.data()) : text.size();
    value.Assign(text.data(), n);
    return ar;
}

Archive& operator<<(Archive& ar, const CStr& value) { return ar << std::string(value.c_str()); }
