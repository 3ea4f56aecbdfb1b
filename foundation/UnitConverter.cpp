#include "foundation/UnitConverter.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "foundation/UnitContext.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitFormat.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

// ------------------------------------------------------------ unit ids and systems

int UnitConverter::GetUnitCategory(int u) {
    switch (u) {
    case 420:
    case 422:
    case 424:
        return 5;
    case 421:
    case 425:
        return 10;
    case 521:
    case 522:
        return 14;
    case 552:
    case 553:
        return 15;
    case 650:
        return 12;
    case 652:
    case 653:
    case 656:
    case 735:
    case 790:
        return 0;
    case 654:
        return 13;
    case 670:
    case 671:
        return 8;
    case 700:
    case 701:
        return 3;
    case 720:
    case 721:
        return 9;
    default:
        break;
    }
    if (u >= 657 && u <= 662) return 7;
    if (u >= 680 && u <= 684) return 2;
    if (u >= 690 && u <= 694) return 4;
    return 1;
}

bool UnitConverter::IsCompatibleUnit(int a, int b) {
    if (a == b) return true;
    int ca = GetUnitCategory(a);
    return ca == GetUnitCategory(b) && ca != 0 && ca != 1;
}

namespace {

int SIStress() { return CUnitFormatProvider::IsStressLabelMPa() ? 657 : 658; }

// A unit by system; index 0 SI, 1 metric, 2 imperial.
struct SystemUnits {
    int si, metric, imperial;
    int Of(int system) const { return system == 0 ? si : system == 1 ? metric : imperial; }
};

constexpr SystemUnits kLength{694, 693, 691};
constexpr SystemUnits kSmallLength{694, 690, 692};
constexpr SystemUnits kForce{711, 730, 733};
constexpr SystemUnits kMoment{738, 736, 737};
constexpr SystemUnits kArea{680, 681, 683};
constexpr SystemUnits kForcePerLength{712, 714, 731};

}  // namespace

int UnitConverter::GetQuantityUnit(int kind) {
    int system = Units().GetUnitFormatId();
    if (system < 0 || system > 2) return 0;
    switch (kind) {
    case 2: return kArea.Of(system);
    case 3: return SystemUnits{700, 700, 701}.Of(system);
    case 4: return kLength.Of(system);
    case 5: return SystemUnits{422, 422, 424}.Of(system);
    case 6: return SystemUnits{SIStress(), 659, 660}.Of(system);
    case 7: return SystemUnits{SIStress(), 661, 662}.Of(system);
    case 8: return SystemUnits{670, 670, 671}.Of(system);
    case 9: return SystemUnits{713, 720, 732}.Of(system);
    case 10: return kForce.Of(system);
    case 11: return kMoment.Of(system);
    case 15: return SystemUnits{553, 553, 552}.Of(system);
    case 16: return SystemUnits{791, 792, 793}.Of(system);
    default: return 0;
    }
}

int UnitConverter::GetChartAxisUnit(int chartKind, int axis) {
    int system = Units().GetUnitFormatId();
    if (system < 0 || system > 2) return 652;
    if (axis != 1 && axis != 2 && axis != 4) return 652;
    const bool x = axis == 1;
    const bool y = axis == 2;
    switch (chartKind) {
    case 1:
        return x || y ? kLength.Of(system) : 735;
    case 2:
    case 6:
    case 13:
    case 14:
    case 20:
        return x ? kLength.Of(system) : kForce.Of(system);
    case 3:
    case 4:
    case 15:
    case 21:
    case 22:
        return x ? kLength.Of(system) : kSmallLength.Of(system);
    case 5:
    case 8:
    case 19:
        return x ? kLength.Of(system) : kMoment.Of(system);
    case 7:
        return x ? kLength.Of(system) : kArea.Of(system);
    case 9:
        return x ? kLength.Of(system) : 734;
    case 10:
    case 11:
        if (x) return kLength.Of(system);
        return y ? SystemUnits{SIStress(), 659, 660}.Of(system) : SystemUnits{SIStress(), 661, 662}.Of(system);
    case 12:
    case 18:
        if (x) return kLength.Of(system);
        return y ? kForcePerLength.Of(system) : kForce.Of(system);
    case 24:
        return x ? 652 : kForce.Of(system);
    case 25:
    case 26:
        return x ? kMoment.Of(system) : kForce.Of(system);
    case 28:
        return x ? 652 : SystemUnits{657, 658, 659}.Of(system);
    default:  // 0, 16, 17, 23, 27 and every other kind: lengths on all axes
        return kLength.Of(system);
    }
}

// ------------------------------------------------------------ conversion

namespace {

constexpr double kInch = 25.4;
constexpr double kFoot = 304.8;
// Texts longer than this are not read as feet and inches nor converted as
// formulas.
constexpr size_t kMaxTextLength = 255;

// value in the internal unit = value in the unit x factor.
bool FactorOf(int unitId, double& factor) {
    switch (unitId) {
    case 694: case 680: case 422: case 741: case 711: case 712: case 713: case 738: case 784: case 785:
    case 786: case 652: case 655: case 656: case 790: case 657: case 658: case 670: case 553: case 421:
    case 521: case 533: case 787: case 791: case 653: case 735: case 795:
        factor = 1.0; return true;
    case 690: factor = 10.0; return true;
    case 693: factor = 1000.0; return true;
    case 692: factor = kInch; return true;
    case 691: factor = kFoot; return true;
    case 681: factor = 100.0; return true;
    case 682: factor = 1000000.0; return true;
    case 683: factor = 645.16; return true;
    case 684: factor = 92903.03; return true;
    case 420: factor = 10000.0; return true;
    case 424: factor = kInch * kInch * kInch * kInch; return true;
    case 743: factor = 1000.0; return true;
    case 745: factor = kInch * kInch * kInch; return true;
    case 730: factor = 9.80665; return true;
    case 733: factor = 4.44822; return true;
    case 714: factor = 9.80665; return true;
    case 731: factor = 14.5939; return true;
    case 732: factor = 0.04788; return true;
    case 736: factor = 9.80665; return true;
    case 737: factor = 1.355818; return true;
    case 659: factor = 0.0980665; return true;
    case 660: factor = 0.00689476; return true;
    case 661: factor = 98.0665; return true;
    case 662: factor = 6.89476; return true;
    case 700: factor = 0.00980665; return true;
    case 701: factor = 0.15708783; return true;
    // A unit weight in pcf: 1 lbf/ft3 = 4.448222 N / 0.02831685 m3 =
    // 0.1570875 kN/m3. (The table's rounded 0.1571 showed 25 kN/m3 as
    // 159.13 pcf for 159.15, and read a typed unit weight 0.008 % high.)
    case 552: factor = 0.1570875; return true;
    case 720: factor = 0.00980665; return true;
    case 721: factor = 0.04788; return true;
    case 425: factor = 1.4885844; return true;
    case 426: factor = 0.00980665; return true;
    case 427: factor = 0.00444822; return true;
    case 522: factor = 3.2808399; return true;
    case 534: factor = 10.0; return true;
    case 535: factor = kInch; return true;
    case 788: factor = 100.0; return true;
    case 789: factor = 2116.6665; return true;
    case 792: factor = 980665.0; return true;
    case 793: factor = 2869813.5; return true;
    default: return false;
    }
}

bool IsImperialLength(int unitId) { return unitId == 691 || unitId == 692; }

std::string Separator() { return Units().GetFeetInchSeparator(); }

int Precision(int unitId) { return Units().GetPrecision(unitId); }

const SupportReferenceSource* g_supportSource = nullptr;

// Parses a whole text as a number (blanks around it allowed).
bool ReadNumber(const std::string& text, float& value) {
    float v = 0.0f;
    if (CMyUtil::ParseFloat(text, &v) != 1) return false;
    value = v;
    return true;
}

void TrimBlanks(std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) {
        text.clear();
        return;
    }
    size_t e = text.find_last_not_of(" \t");
    text = text.substr(b, e - b + 1);
}

}  // namespace

void UnitConverter::SetSupportReferenceSource(const SupportReferenceSource* source) { g_supportSource = source; }

const SupportReferenceSource* UnitConverter::GetSupportReferenceSource() { return g_supportSource; }

bool UnitConverter::ConvertWithFactor(int unitId, float value, float& result, Direction direction) {
    double x = value;
    double r;
    if (unitId == 671) {
        r = direction == kToBase ? (x - 32.0) / 9.0 * 5.0 : x / 5.0 * 9.0 + 32.0;
    } else {
        double factor = 0.0;
        if (!FactorOf(unitId, factor)) return false;
        r = direction == kToBase ? x * factor : x * (1.0 / factor);
    }
    float out = static_cast<float>(r);
    if (unitId == 735) CMyUtil::RoundToDecimals(out, &out, 0, 0);
    result = out;
    return true;
}

bool UnitConverter::ToBase(int unitId, float value, float& baseValue) {
    return ConvertWithFactor(unitId, value, baseValue, kToBase);
}

bool UnitConverter::FromBase(float baseValue, int unitId, float& value) {
    return ConvertWithFactor(unitId, baseValue, value, kFromBase);
}

bool UnitConverter::Convert(int unitFrom, float value, int unitTo, float& result) {
    float base = 0.0f, out = 0.0f;
    if (!ToBase(unitFrom, value, base) || !FromBase(base, unitTo, out)) return false;
    result = out;
    return true;
}

// ------------------------------------------------------------ formatting

bool UnitConverter::FormatValue(float value, int unitId, std::string& text, bool appendLabel, bool largeExponent,
                                int decimals, bool fullPrecision) {
    if (fullPrecision)
        decimals = IsImperialLength(unitId) ? -4 : 5;
    else if (decimals < 0 || decimals > 5)
        decimals = Precision(unitId);

    if (IsImperialLength(unitId)) return FormatImperialLength(value, unitId, text, decimals, Separator());

    if (unitId == 790) {
        // 2147483647.0f rounds up to 2^31, which no int holds: the bound is
        // taken in double.
        if (!g_supportSource || !std::isfinite(value) || std::fabs(static_cast<double>(value)) >= 2147483648.0)
            return false;
        std::string reference = g_supportSource->GetGridReference(static_cast<int>(std::trunc(value)));
        if (reference.empty()) return false;
        text = reference;
        return true;
    }

    float shown = 0.0f;
    if (!FromBase(value, unitId, shown)) return false;
    std::string out = CMyUtil::FormatNumber(shown, decimals, largeExponent, unitId == 655);
    if (appendLabel) out += LoadStr(unitId);
    text = out;
    return true;
}

bool UnitConverter::FormatImperialLength(float value, int unitId, std::string& text, int precision,
                                         const std::string& separator) {
    if (unitId == 691) return FormatFeetInches(value, text, precision, separator, true);
    if (unitId == 692) return FormatFeetInches(value, text, precision, separator, false);
    return false;
}

bool UnitConverter::FormatInches(float value, std::string& text, int precision, const std::string& separator) {
    return FormatFeetInches(value, text, precision, separator, false);
}

bool UnitConverter::FormatFeetInches(float value, std::string& text, int precision, const std::string& separator,
                                     bool withFeet) {
    if (precision < -4) precision = -4;
    if (precision > 5) precision = 5;
    const double v = std::isfinite(value) ? value : 0.0;
    const bool negative = v < 0.0;
    const double a = std::fabs(v);

    // Whole feet and inches are kept as doubles so that no length, however
    // long, overflows an integer. The feet are taken from the length's
    // magnitude: the small nudge that keeps a whole number of feet from
    // falling just short must push away from zero for negative lengths too,
    // or -3' would come out as 2 feet and 12 inches.
    double feet = 0.0;
    if (withFeet) feet = std::trunc(a / kFoot + 0.000001);
    double inches = std::trunc(std::fabs((a - feet * kFoot) / kInch));
    double fraction = std::fabs((a - feet * kFoot - inches * kInch) / kInch);

    std::string out;
    if (precision >= 0) {
        float x = static_cast<float>(inches + fraction);
        CMyUtil::RoundToDecimals(x, &x, precision, 0);
        if (withFeet && x == 12.0f) {
            x = 0.0f;
            ++feet;
        }
        if (feet != 0) out = FormatC(negative ? "-%.0f'" : "%.0f'", feet);
        if (x != 0.0f) {
            if (feet == 0 && negative)
                out = FormatC("-%g\"", static_cast<double>(x));
            else if (out.empty())
                out = FormatC("%g\"", static_cast<double>(x));
            else
                out += separator + FormatC("%g\"", static_cast<double>(x));
        }
    } else {
        const int d = 1 << (-precision);  // 2, 4, 8 or 16
        const bool roundsUp = fraction >= (2.0 * d - 1.0) / (2.0 * d);
        if (roundsUp) {
            ++inches;
            if (withFeet && inches == 12) {
                inches = 0;
                ++feet;
            }
        }
        if (feet != 0) out = FormatC(negative ? "-%.0f'" : "%.0f'", feet) + separator;
        if (inches != 0) out += FormatC(feet == 0 && negative ? "-%.0f" : "%.0f", inches);
        if (!roundsUp) {
            int n = static_cast<int>(std::floor(fraction * d + 0.5));
            int g = n == 0 ? 1 : CMyUtil::LargestCommonDivisor(n, d);
            int num = n / g;
            int den = d / g;
            if (num == 0) {
                if (inches != 0) {
                    out += "\"";
                    TrimBlanks(out);
                    text = out;
                    return true;
                }
                if (!out.empty() && out.back() == ' ') out.pop_back();
            } else {
                const char* format = feet == 0 && inches == 0 && negative ? " -%d/%1.0f\"" : " %d/%1.0f\"";
                out += FormatC(format, num, static_cast<double>(den));
            }
        } else if (inches > 0) {
            out += "\"";
        }
    }

    if (out.empty()) out = withFeet ? "0'" : "0\"";
    if (!separator.empty() && out.size() >= separator.size() &&
        out.compare(out.size() - separator.size(), separator.size(), separator) == 0)
        out.erase(out.size() - separator.size());
    TrimBlanks(out);
    text = out;
    return true;
}

// ------------------------------------------------------------ parsing

bool UnitConverter::ParseValue(int unitId, const std::string& text, float& baseValue) {
    if (IsImperialLength(unitId)) return ParseToBase(unitId, text, baseValue);
    float number = 0.0f;
    if (unitId == 690 || unitId == 693 || unitId == 694) {
        if (!ReadNumber(text, number)) return ParseToBase(691, text, baseValue);
        return ToBase(unitId, number, baseValue);
    }
    if (unitId == 790) {
        if (!g_supportSource) return false;
        int index = g_supportSource->FindColumnIndex(text);
        if (index < 0) return false;
        return ToBase(unitId, static_cast<float>(index), baseValue);
    }
    if (!ReadNumber(text, number)) return false;
    return ToBase(unitId, number, baseValue);
}

bool UnitConverter::ParseToBase(int unitId, const std::string& text, float& baseValue) {
    if (IsImperialLength(unitId)) return ParseFeetInches(text, unitId, baseValue);
    float number = 0.0f;
    if (ReadNumber(text, number)) return ToBase(unitId, number, baseValue);
    return ParseFeetInches(text, unitId, baseValue);
}

struct UnitConverter::LengthWord {
    double value = 0.0;
    bool whole = false;
    bool feet = false;    // ended by a foot mark
    bool inches = false;  // ended by an inch mark
};

std::string UnitConverter::FractionToDecimal(const std::string& word) {
    size_t slash = word.find('/');
    if (slash == std::string::npos || word.find('/', slash + 1) != std::string::npos) return word;
    short n = 0, d = 0;
    if (CMyUtil::ParseShort(word.substr(0, slash), &n) != 1 || CMyUtil::ParseShort(word.substr(slash + 1), &d) != 1)
        return word;
    if (d == 0) return word;  // no such fraction; the word then reads as no number
    return FormatC("%1.8f", static_cast<double>(n) / d);
}

bool UnitConverter::ParseLengthWord(const std::string& word, char mark, LengthWord& result) {
    LengthWord w;
    w.feet = mark == '\'';
    w.inches = mark == '"';
    std::string text = w.feet ? word : FractionToDecimal(word);
    float number = 0.0f;
    if (!ReadNumber(text, number)) return false;
    if (!(number >= -2147483648.0f && number <= 2147483648.0f)) return false;
    w.value = number;
    w.whole = CMyUtil::IsWhole(number);
    result = w;
    return true;
}

namespace {

struct RawWord {
    std::string text;
    char mark = '\0';  // the character that ended the word; NUL at the end of the text
};

// A word of the form n/d with n and d whole numbers (shorts).
bool IsFractionWord(const std::string& word) {
    size_t slash = word.find('/');
    if (slash == std::string::npos || word.find('/', slash + 1) != std::string::npos) return false;
    short n = 0, d = 0;
    return CMyUtil::ParseShort(word.substr(0, slash), &n) == 1 && CMyUtil::ParseShort(word.substr(slash + 1), &d) == 1;
}

// The value of a fraction word: false unless it is one, with a divisor
// other than 0 and a value from 0 to 1.
bool ReadFraction(const std::string& word, double& value) {
    if (!IsFractionWord(word)) return false;
    size_t slash = word.find('/');
    short n = 0, d = 0;
    CMyUtil::ParseShort(word.substr(0, slash), &n);
    CMyUtil::ParseShort(word.substr(slash + 1), &d);
    if (d == 0) return false;
    double f = static_cast<double>(n) / d;
    if (f > 1.0 || f < 0.0) return false;
    value = f;
    return true;
}

}  // namespace

bool UnitConverter::ParseFeetInches(const std::string& text, int unitId, float& baseValue) {
    if (text.size() > kMaxTextLength) return false;

    // Words end at blanks, tabs, foot and inch marks and minus signs; each
    // keeps the mark that ended it.
    std::vector<RawWord> words;
    std::string current;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\'' || c == '"' || c == '-') {
            if (!current.empty()) {
                words.push_back({current, c});
                current.clear();
            }
            continue;
        }
        current.push_back(c);
    }
    if (!current.empty()) words.push_back({current, '\0'});
    if (words.empty() || words.size() > 3) return false;
    int inchMarks = 0;
    for (const RawWord& w : words) inchMarks += w.mark == '"' ? 1 : 0;
    if (inchMarks > 1) return false;

    std::string trimmed = text;
    TrimBlanks(trimmed);
    const bool negative = !trimmed.empty() && trimmed[0] == '-';

    auto hasNoMark = [](const RawWord& w) { return w.mark != '\'' && w.mark != '"'; };

    LengthWord first;
    if (!ParseLengthWord(words[0].text, words[0].mark, first)) return false;
    const double firstValue = std::fabs(first.value);
    double mm = 0.0;

    if (words.size() == 1) {
        if (first.feet)
            mm = firstValue * kFoot;
        else if (first.inches)
            mm = firstValue * kInch;
        else if (unitId == 691)
            mm = firstValue * kFoot;
        else if (unitId == 692)
            mm = firstValue * kInch;
        else
            return false;
    } else if (words.size() == 2) {
        if (!first.whole) return false;
        const RawWord& second = words[1];
        double fraction = 0.0;
        if (IsFractionWord(second.text)) {
            if (!ReadFraction(second.text, fraction)) return false;
            if (second.mark == '\'') return false;
            if (first.feet && second.mark != '"') return false;
            if (first.inches) return false;
            mm = first.feet ? firstValue * kFoot + fraction * kInch : (firstValue + fraction) * kInch;
        } else {
            if (!first.feet) return false;
            LengthWord inches;
            if (!ParseLengthWord(second.text, second.mark, inches)) return false;
            if (inches.feet) return false;
            if (inches.inches && !(inches.value < 12.0)) return false;
            if (inches.value < 0.0) return false;
            mm = firstValue * kFoot + inches.value * kInch;
        }
    } else {
        const RawWord& second = words[1];
        const RawWord& third = words[2];
        if (!first.whole || first.inches) return false;
        if (!hasNoMark(second)) return false;
        LengthWord inches;
        if (!ParseLengthWord(second.text, second.mark, inches) || !inches.whole || inches.value < 0.0) return false;
        double fraction = 0.0;
        if (!ReadFraction(third.text, fraction)) return false;
        if (third.mark == '\'') return false;
        if (first.feet && third.mark != '"') return false;
        mm = firstValue * kFoot + (inches.value + fraction) * kInch;
    }

    if (negative) mm = -mm;
    float out = static_cast<float>(mm);
    if (!std::isfinite(out)) return false;
    baseValue = out;
    return true;
}

// ------------------------------------------------------------ re-expressing texts

bool UnitConverter::ConvertToImperialText(int unitFrom, float value, int unitTo, std::string& text, int precision,
                                          const std::string& separator) {
    if (!IsImperialLength(unitTo)) return false;
    float base = 0.0f;
    if (!ToBase(unitFrom, value, base)) return false;
    return FormatImperialLength(base, unitTo, text, precision, separator);
}

bool UnitConverter::ConvertImperialText(int unitFrom, const std::string& text, int unitTo, std::string& result,
                                        int precision, const std::string& separator) {
    if (!IsImperialLength(unitFrom) || !IsImperialLength(unitTo)) return false;
    float base = 0.0f;
    if (!ParseFeetInches(text, unitFrom, base)) return false;
    return FormatImperialLength(base, unitTo, result, precision, separator);
}

bool UnitConverter::ConvertFromImperialText(int unitFrom, const std::string& text, int unitTo, float& value) {
    if (!IsImperialLength(unitFrom)) return false;
    float base = 0.0f;
    if (!ParseFeetInches(text, unitFrom, base)) return false;
    return FromBase(base, unitTo, value);
}

bool UnitConverter::ConvertText(int unitFrom, const std::string& text, int unitTo, std::string& result) {
    if (!IsCompatibleUnit(unitFrom, unitTo)) return false;
    const int decimals = Precision(unitTo);
    const std::string separator = Separator();
    float value = 0.0f;
    if (IsImperialLength(unitFrom) && !IsImperialLength(unitTo)) {
        float base = 0.0f;
        if (!ParseToBase(unitFrom, text, base) || !FromBase(base, unitTo, value)) return false;
        result = CMyUtil::FormatNumber(value, decimals, true, false);
        return true;
    }
    if (IsImperialLength(unitFrom)) return ConvertImperialText(unitFrom, text, unitTo, result, decimals, separator);
    float number = 0.0f;
    if (!ReadNumber(text, number)) return false;
    if (IsImperialLength(unitTo)) return ConvertToImperialText(unitFrom, number, unitTo, result, decimals, separator);
    if (!Convert(unitFrom, number, unitTo, value)) return false;
    result = CMyUtil::FormatNumber(value, decimals, true, false);
    return true;
}

bool CUnitFormat::ConvertTextUnits(int from, int to, std::string& text) {
    if (from == to) return false;
    const std::string label = LoadStr(from);
    if (label.empty()) return false;
    const std::string toLabel = LoadStr(to);
    const int precision = Precision(to);
    const std::string separator = Separator();
    bool converted = false;
    // Each round searches on after the value it replaced, so that a new
    // label that holds the old one is never taken up again.
    int start = 0;
    while (true) {
        int pos = -1;
        if (!CMyUtil::FindText(text, label, &pos, start, true)) break;
        if (pos < 1) break;
        size_t after = static_cast<size_t>(pos) + label.size();
        if (after < text.size()) {
            char c = text[after];
            if (c != '\t' && c != '\n' && c != '\r' && c != ' ') break;
        }
        int blank = CMyUtil::FindBreakBefore(text, ' ', pos - 1);
        size_t begin = blank < start ? static_cast<size_t>(start) : static_cast<size_t>(blank) + 1;
        std::string number = text.substr(begin, static_cast<size_t>(pos) - begin);
        TrimBlanks(number);
        if (number.empty()) break;

        std::string replacement;
        if (IsImperialLength(from) && IsImperialLength(to)) {
            if (!UnitConverter::ConvertImperialText(from, number, to, replacement, precision, separator)) break;
        } else if (IsImperialLength(to)) {
            float value = 0.0f;
            if (!ReadNumber(number, value) ||
                !UnitConverter::ConvertToImperialText(from, value, to, replacement, precision, separator))
                break;
        } else {
            float value = 0.0f;
            if (IsImperialLength(from)) {
                if (!UnitConverter::ConvertFromImperialText(from, number, to, value)) break;
            } else {
                float shown = 0.0f;
                if (!ReadNumber(number, shown) || !UnitConverter::Convert(from, shown, to, value)) break;
            }
            replacement = FormatC("%1.2f", static_cast<double>(value)) + toLabel;
        }
        text.replace(begin, after - begin, replacement);
        start = static_cast<int>(begin + replacement.size());
        converted = true;
    }
    return converted;
}

bool UnitConverter::ConvertExpressionUnits(std::string& formula, int unitId) {
    if (formula.size() > kMaxTextLength) return false;
    std::string spaced = formula;
    if (!CMyUtil::InsertBeforeChars(spaced, ' ', "(+*)", "*")) return false;

    std::vector<char> buffer(spaced.begin(), spaced.end());
    buffer.push_back('\0');
    std::string out;
    bool converted = false;
    char* context = nullptr;
    char delimiter = '\0';
    int count = 0;
    for (char* token = CMyUtil::NextToken(buffer.data(), "(+*)", &delimiter, &count, &context); token;
         token = CMyUtil::NextToken(nullptr, "(+*)", &delimiter, &count, &context)) {
        std::string operand = token;
        std::string words = operand;
        TrimBlanks(words);
        int wordCount = 0;
        bool inWord = false;
        for (char c : words) {
            bool blank = c == ' ' || c == '\t';
            if (!blank && !inWord) ++wordCount;
            inWord = !blank;
        }
        float base = 0.0f, value = 0.0f;
        if (wordCount >= 1 && wordCount <= 3 && ParseFeetInches(words, unitId, base) && FromBase(base, unitId, value)) {
            out += FormatC("%f", static_cast<double>(value));
            converted = true;
        } else {
            out += operand;
        }
        if (delimiter != '\0') out.append(static_cast<size_t>(count), delimiter);
    }
    if (!converted) return false;
    formula = out;
    return true;
}

// ------------------------------------------------------------ rounding

float UnitConverter::RoundAsDisplayed(float value, int unitId) {
    std::string text;
    if (!FormatValue(value, unitId, text, false, true, -1, false)) return 0.0f;
    float result = 0.0f;
    if (!ParseValue(unitId, text, result)) return 0.0f;
    return result;
}

float UnitConverter::RoundInUnit(int unitId, float value, float step, int mode) {
    if (step == 0.0f || !std::isfinite(step) || !std::isfinite(value)) return value;
    float shown = 0.0f;
    if (unitId == 691)
        shown = static_cast<float>(value / kFoot);
    else if (unitId == 692)
        shown = static_cast<float>(value / kInch);
    else if (!FromBase(value, unitId, shown))
        return value;
    float rounded = shown;
    if (!CMyUtil::RoundToStep(shown, step, &rounded, mode)) return value;
    if (unitId == 691) return static_cast<float>(rounded * kFoot);
    if (unitId == 692) return static_cast<float>(rounded * kInch);
    float result = value;
    return ToBase(unitId, rounded, result) ? result : value;
}

float UnitConverter::RoundToNiceValue(int unitId, float value, bool down) {
    if (value == 0.0f || !std::isfinite(value)) return value;  // no round step for 0
    const double sign = value < 0.0f ? -1.0 : 1.0;
    const double c = std::fabs(static_cast<double>(value));
    auto roundTo = [down](double x, double step) { return (down ? std::floor(x / step) : std::ceil(x / step)) * step; };

    if (IsImperialLength(unitId)) {
        double step;
        if (unitId == 692 || c < kFoot) {
            if (c >= kInch) {
                step = kInch;
                while (step * 10.0 <= c) step *= 10.0;
            } else {
                step = kInch;
                while (step > c) step /= 2.0;
            }
        } else {
            step = kFoot;
            while (step * 10.0 <= c) step *= 10.0;
        }
        return static_cast<float>(sign * roundTo(c, step));
    }

    const bool converts = unitId != 0 && unitId != 734;
    float shown = static_cast<float>(c);
    if (converts && !FromBase(static_cast<float>(c), unitId, shown)) shown = static_cast<float>(c);
    const double p = shown;
    if (!(p > 0.0) || !std::isfinite(p)) return value;
    double step = std::pow(10.0, std::floor(std::log10(p)));
    if (step > p) step /= 10.0;
    if (step * 10.0 <= p) step *= 10.0;
    float result = static_cast<float>(roundTo(p, step));
    if (converts) {
        float back = result;
        if (ToBase(unitId, result, back)) result = back;
    }
    return static_cast<float>(sign * result);
}
