#include "foundation/XmlWriter.h"

#include "platform/DateTime.h"

#include <cmath>

#include "platform/Archive.h"
#include "platform/Text.h"

namespace {

const char kCrLf[] = "\r\n";

std::string Escaped(std::string text) {
    XmlEscapeText(text);
    return text;
}

void ReplaceAll(std::string& text, char what, const char* with) {
    if (text.find(what) == std::string::npos) return;
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == what) out += with;
        else out.push_back(c);
    }
    text.swap(out);
}

// One value element: IND <tag attrs>ESC(text)</tag> CRLF.
void WriteValueLine(Archive& ar, const std::string& tag, const std::string& text, int level,
                    const std::string& n1, const std::string& v1, const std::string& n2,
                    const std::string& v2, const std::string& n3, const std::string& v3) {
    const std::string escTag = Escaped(tag);
    ar.WriteString(MyXMLUtil::Indent(level) + "<" + escTag);
    WriteXmlAttributes(ar, n1, v1, n2, v2, n3, v3, std::string(), std::string());
    ar.WriteString(">" + Escaped(text) + "</" + escTag + ">" + kCrLf);
}

// Calendar fields of a count of days since 1899-12-30; false outside the
// years 100 to 9999 or for a value that is no number.
struct DateFields {
    int year, month, day, hour, minute, second;
};

bool DaysToFields(double days, DateFields& out) {
    if (!std::isfinite(days)) return false;
    // 0100-01-01 and the day after 9999-12-31.
    if (days < -657434.0 || days >= 2958466.0) return false;
    // Round to the nearest second; the time of day is the distance from the
    // day's midnight whichever side of the epoch the day lies.
    const double halfSecond = 0.5 / 86400.0;
    double rounded = days + (days >= 0 ? halfSecond : -halfSecond);
    long long wholeDays = static_cast<long long>(rounded);  // toward zero
    double fraction = std::fabs(rounded - static_cast<double>(wholeDays));
    long long seconds = static_cast<long long>(fraction * 86400.0);
    if (seconds >= 86400) seconds = 86399;
    int y, m, d;
    plat::CivilFromDays(wholeDays, y, m, d);
    out.year = y;
    out.month = m;
    out.day = d;
    out.hour = static_cast<int>(seconds / 3600);
    out.minute = static_cast<int>(seconds / 60 % 60);
    out.second = static_cast<int>(seconds % 60);
    return true;
}

}  // namespace

void XmlEscapeText(std::string& text) {
    ReplaceAll(text, '&', "&amp;");
    ReplaceAll(text, '"', "&quot;");
    ReplaceAll(text, '\'', "&apos;");
    ReplaceAll(text, '<', "&lt;");
    ReplaceAll(text, '>', "&gt;");
}

void WriteXmlAttributes(Archive& ar,
                        const std::string& name1, const std::string& value1,
                        const std::string& name2, const std::string& value2,
                        const std::string& name3, const std::string& value3,
                        const std::string& name4, const std::string& value4) {
    const std::string* pairs[4][2] = {
        {&name1, &value1}, {&name2, &value2}, {&name3, &value3}, {&name4, &value4}};
    for (const auto& pair : pairs) {
        if (pair[0]->empty() || pair[1]->empty()) return;
        ar.WriteString(" " + Escaped(*pair[0]) + "=\"" + Escaped(*pair[1]) + "\"");
    }
}

std::string MyXMLUtil::Indent(int level) {
    if (level <= 0) return std::string();
    if (level > kMaxIndentLevel) level = kMaxIndentLevel;
    return std::string(static_cast<size_t>(level) * kIndentUnit, ' ');
}

std::string MyXMLUtil::FormatDateTime(const ArchiveDateTime& value) {
    DateFields f{-1, -1, -1, -1, -1, -1};
    if (value.status != 0 || !DaysToFields(value.days, f)) f = DateFields{-1, -1, -1, -1, -1, -1};
    return FormatC("%4d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                   f.second);
}

void MyXMLUtil::WriteXmlHeader(Archive& ar, const std::string& encoding) {
    ar.WriteString("<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + kCrLf);
}

void MyXMLUtil::WriteStartTag(Archive& ar, const std::string& tag, int level,
                              const std::string& name1, const std::string& value1,
                              const std::string& name2, const std::string& value2,
                              const std::string& name3, const std::string& value3,
                              const std::string& name4, const std::string& value4) {
    ar.WriteString(Indent(level) + "<" + Escaped(tag));
    WriteXmlAttributes(ar, name1, value1, name2, value2, name3, value3, name4, value4);
    ar.WriteString(std::string(">") + kCrLf);
}

void MyXMLUtil::WriteEndTag(Archive& ar, const std::string& tag, int level) {
    ar.WriteString(Indent(level) + "</" + Escaped(tag) + ">" + kCrLf);
}

void MyXMLUtil::WriteElement(Archive& ar, const std::string& tag, int32_t value, int level,
                             const std::string& attrName, const std::string& attrValue) {
    WriteValueLine(ar, tag, FormatC("%d", value), level, attrName, attrValue, std::string(),
                   std::string(), std::string(), std::string());
}

void MyXMLUtil::WriteElement(Archive& ar, const std::string& tag, int16_t value, int level) {
    WriteElement(ar, tag, static_cast<int32_t>(value), level);
}

void MyXMLUtil::WriteElement(Archive& ar, const std::string& tag, uint16_t value, int level) {
    WriteElement(ar, tag, static_cast<int32_t>(value), level);
}

void MyXMLUtil::WriteElement(Archive& ar, const std::string& tag, uint32_t value, int level) {
    WriteElement(ar, tag, static_cast<int32_t>(value), level);
}

void MyXMLUtil::WriteElement(Archive& ar, const std::string& tag, long value, int level) {
    WriteElement(ar, tag, static_cast<int32_t>(static_cast<uint32_t>(value)), level);
}

void MyXMLUtil::WriteElement(Archive& ar, const std::string& tag, double value, int level,
                             const std::string& attrName, const std::string& attrValue) {
    WriteValueLine(ar, tag, FormatC("%g", value), level, attrName, attrValue, std::string(),
                   std::string(), std::string(), std::string());
}

void MyXMLUtil::WriteElement(Archive& ar, const std::string& tag, float value, int level) {
    WriteElement(ar, tag, static_cast<double>(value), level);
}

void MyXMLUtil::WriteElement(Archive& ar, const std::string& tag, char value, int level,
                             const std::string& attrName, const std::string& attrValue) {
    // A NUL character has no place in an XML file (it would also end the
    // line early for any reader taking it as a C string): it is written as
    // an empty value.
    const std::string text = value == '\0' ? std::string() : std::string(1, value);
    WriteValueLine(ar, tag, text, level, attrName, attrValue, std::string(), std::string(),
                   std::string(), std::string());
}

void MyXMLUtil::WriteElement(Archive& ar, const std::string& tag, const std::string& value, int level,
                             const std::string& name1, const std::string& value1,
                             const std::string& name2, const std::string& value2,
                             const std::string& name3, const std::string& value3) {
    WriteValueLine(ar, tag, value, level, name1, value1, name2, value2, name3, value3);
}

void MyXMLUtil::WriteElement(Archive& ar, const std::string& tag, const char* value, int level,
                             const std::string& name1, const std::string& value1,
                             const std::string& name2, const std::string& value2,
                             const std::string& name3, const std::string& value3) {
    WriteValueLine(ar, tag, value ? std::string(value) : std::string(), level, name1, value1, name2,
                   value2, name3, value3);
}

void MyXMLUtil::WriteElement(Archive& ar, const std::string& tag, const ArchiveDateTime& value,
                             int level, const std::string& name1, const std::string& value1,
                             const std::string& name2, const std::string& value2,
                             const std::string& name3, const std::string& value3) {
    WriteValueLine(ar, tag, FormatDateTime(value), level, name1, value1, name2, value2, name3, value3);
}
