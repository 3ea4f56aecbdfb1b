// The signature record that follows the version at the head of every
// document file ("KPFFILES", "MATERIAL", "DESIGNCO", "XSECTION", "COLUMNDO"):
// an int32 count, then one int32 per character, the character's code taken
// as a signed 8-bit value plus 128.
#pragma once

#include <string>

class Archive;

class CSignature {
public:
    virtual ~CSignature() = default;

    // The longest text Read accepts.
    static constexpr unsigned kMaxReadLength = 256;

    // Writes the record (a loading archive raises readOnly).
    static void Write(Archive& ar, const std::string& text);
    // Reads the count; a count other than the expected length returns false
    // at once. Otherwise reads every character and returns true when all
    // match. A storing archive raises writeOnly.
    static bool Verify(Archive& ar, const std::string& expected);
    // Reads the record into text; a count above 256 (taken as unsigned)
    // returns false with nothing more read and the text unchanged.
    static bool Read(Archive& ar, std::string& text);
};
