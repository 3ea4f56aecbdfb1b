// CStr: the program's own small text value. It owns one zero-terminated
// 8-bit character array of exactly its length plus one characters and is
// never null (every empty text shares one single zero character; a text of
// fewer than kLocalChars characters is kept inside the value). It is the element
// type of the text tables (MultiDimArray<CStr>) and is stored in document
// files as a framework string record.
#pragma once

#include <type_traits>

class Archive;

class CStr {
public:
    // Room inside the value, the terminating zero included: texts of up to
    // 23 characters need no array of their own. That holds most texts a
    // frame is made with (load case and combination names such as "Dead
    // Load" or "Short Term - Deflection", column titles, unit names).
    static constexpr int kLocalChars = 24;

    // The empty text. (Made and released in place: the text tables make
    // and release their many empty cells in runs. Neither this nor the
    // moving assignment throws, so that a small text table can hold its
    // texts inside itself.)
    CStr() noexcept : m_text(s_emptyText) {}
    // A copy of the text; a null pointer gives the empty text.
    CStr(const char* text);
    CStr(const CStr& other);
    // The number in decimal ("%d"), with a leading minus sign when negative.
    explicit CStr(short value);
    explicit CStr(int value);
    // The number formatted with "%f" (six decimals, "C" locale).
    explicit CStr(double value);
    ~CStr() {
        if (m_text != s_emptyText && m_text != m_local) delete[] m_text;
    }

    // Each assignment gives the text an array of the exact size (its own one
    // when the length stays); on an allocation failure the old text stays.
    CStr& operator=(const CStr& other);   // self-assignment changes nothing
    CStr& operator=(CStr&& other) noexcept;  // exchanges the two texts
    CStr& operator=(const char* text);    // null gives ""; may point into this text
    CStr& operator=(short value);         // "%d"
    CStr& operator=(int value);           // "%d"
    // Appends the other's text; appending a value to itself doubles it.
    CStr& operator+=(const CStr& other);

    // The text, zero-terminated; never null.
    const char* c_str() const { return m_text; }
    // Number of characters before the terminating zero.
    int GetLength() const;
    bool IsEmpty() const { return m_text[0] == '\0'; }

    // The character at pos; 0 for a position outside 0 .. length - 1.
    char GetAt(int pos) const;
    // Converts every character to upper case in place (single-byte "C" rules).
    void MakeUpper();
    // True when both texts are non-empty, other is at least as long, and this
    // text equals the beginning of other compared in lower case.
    bool IsPrefixOfNoCase(const CStr& other) const;

    // Text comparison (not pointer comparison).
    friend bool operator==(const CStr& a, const CStr& b);
    friend bool operator==(const CStr& a, const char* b);
    friend bool operator!=(const CStr& a, const CStr& b) { return !(a == b); }
    friend bool operator!=(const CStr& a, const char* b) { return !(a == b); }

private:
    friend Archive& operator>>(Archive& ar, CStr& value);
    // Replaces the text with a copy of n characters from text (which may
    // lie inside the current text).
    void Assign(const char* text, unsigned long n);
    // Gives up the text's array (none for the empty or a local text).
    void Release();
    bool IsLocal() const { return m_text == m_local; }

    static char s_emptyText[1];  // the one array every empty text shares
    char* m_text;
    char m_local[kLocalChars];
};

// Reads a framework string record and assigns its text (the text ends at a
// zero character, should the record hold one). A damaged record raises the
// archive's exception.
Archive& operator>>(Archive& ar, CStr& value);
// Writes the text as a framework string record.
Archive& operator<<(Archive& ar, const CStr& value);

static_assert(std::is_nothrow_default_constructible_v<CStr> && std::is_nothrow_move_assignable_v<CStr>,
              "small text tables (MultiDimArray) hold their texts inside themselves");
