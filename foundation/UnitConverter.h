// Values crossing between their internal units and the units the user sees:
// conversion, formatting of cell, report and dialog texts, parsing of what
// the user typed, re-expressing texts from one unit in another, and lengths
// in feet and inches with fractions of an inch.
//
// Internal units: mm, mm2, mm4, mm3, MPa, degrees Celsius, kN/m3 (density
// and unit weight), kN/m2 (mass per area and pressure), kg/m, 1/m, kN, kN/m,
// kNm, mm/mm, mm2/mm and mm2/m, N mm2. Values are floats; conversions
// compute in double and store float.
//
// Every operation reports failure by its result (false, or 0 where it gives
// a value) and then leaves its outputs unwritten. Numbers are written and
// read in the "C" locale only. GUI thread only; no state of its own (the
// precision, the feet-inch separator and the stress label come from the
// options, the unit system from the format in use).
#pragma once

#include <string>

// The grid references of the supports of the active frame (its columns
// data set): unit 790 cells show and take a support as its grid reference.
class SupportReferenceSource {
public:
    virtual ~SupportReferenceSource() = default;
    // The support's grid reference; "" when there is no such support.
    virtual std::string GetGridReference(int supportIndex) const = 0;
    // The support a text names (a number, grid letters or a stored
    // reference); negative when it names none.
    virtual int FindColumnIndex(const std::string& text) const = 0;
};

class UnitConverter {
public:
    UnitConverter() = delete;

    // --- unit ids and unit systems ---

    // The kind of quantity of a unit: 0 plain number, 1 other (forces,
    // moments ... and every unknown id), 2 area, 3 density, 4 length,
    // 5 second moment of area, 7 stress, 8 temperature, 9 mass per area,
    // 10 mass per length, 12 list, 13 text, 14 per length, 15 unit weight.
    static int GetUnitCategory(int unitId);
    // Equal ids, or equal categories other than 0 and 1.
    static bool IsCompatibleUnit(int unitA, int unitB);
    // The unit of a kind of quantity in the unit system of the format in
    // use; 0 for a kind without a unit.
    static int GetQuantityUnit(int kind);
    // The unit of a chart axis (1 x, 2 y, 4 secondary y) for a chart kind,
    // in the unit system of the format in use.
    static int GetChartAxisUnit(int chartKind, int axis);

    // --- conversion ---

    enum Direction { kToBase = 0, kFromBase = 1 };
    // value in the unit -> internal value.
    static bool ToBase(int unitId, float value, float& baseValue);
    // internal value -> value in the unit.
    static bool FromBase(float baseValue, int unitId, float& value);
    static bool ConvertWithFactor(int unitId, float value, float& result, Direction direction);
    // From one unit to another through the internal unit.
    static bool Convert(int unitFrom, float value, int unitTo, float& result);

    // --- formatting and parsing ---

    // The text of an internal value in a unit. decimals outside 0-5: the
    // option's precision of the unit; fullPrecision: 5 decimals, sixteenths
    // of an inch for 691 and 692. appendLabel puts the unit's label right
    // after the number (not for feet-inch lengths).
    static bool FormatValue(float value, int unitId, std::string& text, bool appendLabel = false,
                            bool largeExponent = true, int decimals = -1, bool fullPrecision = false);
    // What the user typed in a unit -> internal value. Metric length
    // columns also take feet and inches.
    static bool ParseValue(int unitId, const std::string& text, float& baseValue);
    static bool ParseToBase(int unitId, const std::string& text, float& baseValue);

    // Imperial lengths. precision: 0-5 decimals of an inch, or -1..-4 for
    // halves, quarters, eighths, sixteenths. separator: between feet and
    // inches.
    static bool FormatImperialLength(float value, int unitId, std::string& text, int precision,
                                     const std::string& separator);
    static bool FormatFeetInches(float value, std::string& text, int precision, const std::string& separator,
                                 bool withFeet);
    static bool FormatInches(float value, std::string& text, int precision, const std::string& separator);
    // Feet and inches ("5'-6 1/2\"", "6 1/2", "5.5'") -> mm. A number
    // without marks counts in the unit (691 feet, 692 inches).
    static bool ParseFeetInches(const std::string& text, int unitId, float& baseValue);

    // Re-expressing texts.
    static bool ConvertToImperialText(int unitFrom, float value, int unitTo, std::string& text, int precision,
                                      const std::string& separator);
    static bool ConvertImperialText(int unitFrom, const std::string& text, int unitTo, std::string& result,
                                    int precision, const std::string& separator);
    static bool ConvertFromImperialText(int unitFrom, const std::string& text, int unitTo, float& value);
    static bool ConvertText(int unitFrom, const std::string& text, int unitTo, std::string& result);
    // Feet-inch operands of a grid formula (at most 255 characters) are
    // replaced by their values in the column's unit; true when at least one
    // was.
    static bool ConvertExpressionUnits(std::string& formula, int unitId);

    // --- rounding ---

    // The internal value of the text FormatValue shows; 0 when the unit
    // cannot be formatted or read back.
    static float RoundAsDisplayed(float value, int unitId);
    // Rounded to a step of the unit as shown; mode 0 nearest, 1 down, 2 up.
    static float RoundInUnit(int unitId, float value, float step, int mode);
    // Down or up to a round step of the unit as shown (chart axes).
    static float RoundToNiceValue(int unitId, float value, bool down);

    // The source of the support references (not owned; null: none, and
    // every unit 790 text fails).
    static void SetSupportReferenceSource(const SupportReferenceSource* source);
    static const SupportReferenceSource* GetSupportReferenceSource();

private:
    struct LengthWord;
    static bool ParseLengthWord(const std::string& word, char mark, LengthWord& result);
    static std::string FractionToDecimal(const std::string& word);
};
