// The XML text writer: every XML file the program writes (the XML form of a
// frame file, the results file, data-item lists, tree models, project files)
// is written line by line through an archive, without a document tree.
//
// Each operation writes exactly one line (or, for the attributes, one piece
// of a line) ending in CRLF. Indentation is 2 spaces per nesting level, at
// most 1024 levels. Tag names, attribute names and values are escaped; the
// encoding named in the declaration is written as given.
//
// Texts are the program's own 8-bit strings, which hold UTF-8, so they are
// written unchanged: a file declared "UTF-8" is UTF-8, and a file of plain
// ASCII text is the same byte for byte in any encoding.
#pragma once

#include <cstdint>
#include <string>

class Archive;
struct ArchiveDateTime;

class MyXMLUtil {
public:
    virtual ~MyXMLUtil() = default;

    // Spaces per nesting level, and the deepest level that still indents
    // further.
    static constexpr int kIndentUnit = 2;
    static constexpr int kMaxIndentLevel = 1024;

    // <?xml version="1.0" encoding="..."?> CRLF
    static void WriteXmlHeader(Archive& ar, const std::string& encoding);

    // IND <tag attributes> CRLF. Attributes stop at the first pair with an
    // empty name or value.
    static void WriteStartTag(Archive& ar, const std::string& tag, int level,
                              const std::string& name1 = std::string(), const std::string& value1 = std::string(),
                              const std::string& name2 = std::string(), const std::string& value2 = std::string(),
                              const std::string& name3 = std::string(), const std::string& value3 = std::string(),
                              const std::string& name4 = std::string(), const std::string& value4 = std::string());

    // IND </tag> CRLF
    static void WriteEndTag(Archive& ar, const std::string& tag, int level);

    // IND <tag attributes>value</tag> CRLF, in the value's form:
    // integers as "%d" (every integer type is taken as a 32-bit int first:
    // 16-bit values are sign- or zero-extended, wider ones keep their low 32
    // bits), floating point as "%g", a character as itself, a text as it is,
    // a date and time as "%4d-%02d-%02dT%02d:%02d:%02d".
    static void WriteElement(Archive& ar, const std::string& tag, int32_t value, int level,
                             const std::string& attrName = std::string(),
                             const std::string& attrValue = std::string());
    static void WriteElement(Archive& ar, const std::string& tag, int16_t value, int level);
    static void WriteElement(Archive& ar, const std::string& tag, uint16_t value, int level);
    static void WriteElement(Archive& ar, const std::string& tag, uint32_t value, int level);
    static void WriteElement(Archive& ar, const std::string& tag, long value, int level);
    static void WriteElement(Archive& ar, const std::string& tag, double value, int level,
                             const std::string& attrName = std::string(),
                             const std::string& attrValue = std::string());
    static void WriteElement(Archive& ar, const std::string& tag, float value, int level);
    static void WriteElement(Archive& ar, const std::string& tag, char value, int level,
                             const std::string& attrName = std::string(),
                             const std::string& attrValue = std::string());
    static void WriteElement(Archive& ar, const std::string& tag, const std::string& value, int level,
                             const std::string& name1 = std::string(), const std::string& value1 = std::string(),
                             const std::string& name2 = std::string(), const std::string& value2 = std::string(),
                             const std::string& name3 = std::string(), const std::string& value3 = std::string());
    static void WriteElement(Archive& ar, const std::string& tag, const char* value, int level,
                             const std::string& name1 = std::string(), const std::string& value1 = std::string(),
                             const std::string& name2 = std::string(), const std::string& value2 = std::string(),
                             const std::string& name3 = std::string(), const std::string& value3 = std::string());
    static void WriteElement(Archive& ar, const std::string& tag, const ArchiveDateTime& value, int level,
                             const std::string& name1 = std::string(), const std::string& value1 = std::string(),
                             const std::string& name2 = std::string(), const std::string& value2 = std::string(),
                             const std::string& name3 = std::string(), const std::string& value3 = std::string());

    // The indentation of a level: 2 spaces per level, none for 0 or below,
    // at most 2048.
    static std::string Indent(int level);
    // The text a date-time value is written as; every field is -1 when the
    // value is not a valid date-time.
    static std::string FormatDateTime(const ArchiveDateTime& value);
};

// Replaces, in this order and each over the whole text, & " ' < > by their
// entities. Since & goes first, no entity is escaped twice.
void XmlEscapeText(std::string& text);

// Writes the attribute pairs, each as a space, name, =, and the value in
// double quotes (both escaped). Stops at the first pair whose name or value
// is empty.
void WriteXmlAttributes(Archive& ar,
                        const std::string& name1, const std::string& value1,
                        const std::string& name2, const std::string& value2,
                        const std::string& name3, const std::string& value3,
                        const std::string& name4, const std::string& value4);
