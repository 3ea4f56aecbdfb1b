// A label of letters that counts like a number, the way the grid lines of a
// building are labelled: "A" .. "Z", "AA", "AB", ... ("A" is 1, "Z" 26,
// "AA" 27, "ZZ" 702, "AAA" 703; the empty label is 0). The supports input
// labels its column grid lines with it.
#pragma once

#include <stdexcept>
#include <string>

// Raised for a text with anything but the letters A-Z and a-z; what() is
// "Illegal assignment".
struct AlphabeticNumError : std::invalid_argument {
    AlphabeticNumError() : std::invalid_argument("Illegal assignment") {}
};

class AlphabeticNum {
public:
    // "A", upper case.
    AlphabeticNum();
    // The letters (SetText), upper case when the first one is an upper-case
    // letter. Throws AlphabeticNumError.
    explicit AlphabeticNum(const std::string& letters);
    AlphabeticNum(const AlphabeticNum&) = default;
    AlphabeticNum& operator=(const AlphabeticNum&) = default;
    virtual ~AlphabeticNum() = default;

    // Stores the letters as given (an empty text is accepted); any other
    // character throws AlphabeticNumError and leaves the label unchanged.
    void SetText(const std::string& letters);
    // The letters in the label's case, judged by the first letter only: a
    // text whose first letter is in the other case is converted as a whole
    // (and kept so); otherwise it is returned as stored.
    std::string GetText() const;

    bool IsUpperCase() const { return upperCase; }
    void SetUpperCase(bool upper) { upperCase = upper; }

    // The number of the label. A number beyond the largest int (labels of
    // seven letters and more) gives the largest int.
    int LettersToNumber() const;
    // Replaces the letters by those of n in the label's case; 0 or less gives
    // the empty label.
    void NumberToLetters(int n);

    // Same letters, ignoring case.
    bool operator==(const AlphabeticNum& other) const;
    bool operator!=(const AlphabeticNum& other) const { return !(*this == other); }

    // Labels of the sum or difference of the numbers, in this label's case.
    // Results beyond the int range are held at its ends.
    AlphabeticNum operator+(const AlphabeticNum& other) const;
    AlphabeticNum operator+(int n) const;
    AlphabeticNum operator-(const AlphabeticNum& other) const;
    AlphabeticNum operator-(int n) const;
    AlphabeticNum& operator+=(const AlphabeticNum& other) { return *this = *this + other; }
    AlphabeticNum& operator+=(int n) { return *this = *this + n; }
    AlphabeticNum& operator-=(const AlphabeticNum& other) { return *this = *this - other; }
    AlphabeticNum& operator-=(int n) { return *this = *this - n; }
    AlphabeticNum& operator++() { return *this += 1; }
    AlphabeticNum operator++(int) {
        AlphabeticNum before = *this;
        *this += 1;
        return before;
    }

private:
    AlphabeticNum WithNumber(long long n) const;

    mutable std::string text;  // brought into the label's case by GetText
    bool upperCase = true;
};
