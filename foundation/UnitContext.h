// What value formatting needs of the program-wide state: the unit format in
// use and the display options (precision, feet-inch separator, stress
// label). The application installs its own (the main frame with the options
// tree); until then, and in tests and batch runs, the built-in context keeps
// a format in use of its own and the options of a new options tree.
#pragma once

#include <string>
#include <vector>

class CUserDefinedFormat;

class UnitContext {
public:
    virtual ~UnitContext() = default;

    // The format in use; null when none was chosen (callers fall back to the
    // temporary format).
    virtual CUserDefinedFormat* GetUnitFormat() const = 0;
    virtual void SetUnitFormat(CUserDefinedFormat* format) = 0;
    // The id of the format in use (the temporary format's when none).
    virtual int GetUnitFormatId() const;

    // Display precision code of a unit (see the options tree).
    virtual int GetPrecision(int unitId) const;
    // "-" or " " between feet and inches.
    virtual std::string GetFeetInchSeparator() const { return "-"; }
    // True when SI stresses are labelled "MPa" rather than "N/mm2".
    virtual bool IsStressLabelMPa() const { return true; }
};

// The context outside the application: a format in use of its own and the
// options of a new options tree.
class BuiltinUnitContext : public UnitContext {
public:
    CUserDefinedFormat* GetUnitFormat() const override { return format_; }
    void SetUnitFormat(CUserDefinedFormat* format) override { format_ = format; }

private:
    CUserDefinedFormat* format_ = nullptr;
};

// The context in use; never null. SetUnitContext installs one (not owned);
// null returns to the built-in one.
UnitContext& Units();
void SetUnitContext(UnitContext* context);

// A precision group of the options: the unit it serves, whether it offers
// the inch fractions (options 0..9, else 4..9) and its default option.
// Options 0-3 are 1/16, 1/8, 1/4 and 1/2 inch, options 4-9 are 0 to 5
// decimals, so the precision code is always the option index minus 4.
struct UnitPrecisionGroup {
    int unitId;
    bool inchFractions;
    int defaultOption;
};
const std::vector<UnitPrecisionGroup>& UnitPrecisionGroups();
// The group of a unit; null when the unit has none.
const UnitPrecisionGroup* FindUnitPrecisionGroup(int unitId);
// The precision code of a unit in a new options tree: the group's default,
// 2 for 655, 0 for 735 and 790, 4 for a unit without a group.
int DefaultUnitPrecision(int unitId);
