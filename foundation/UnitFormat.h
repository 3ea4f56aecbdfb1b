// Unit formats: in which unit every unit-bearing column of every input grid
// is shown. Values are always held in the internal units; a format only
// decides what the user sees and types (the conversion itself is
// UnitConverter's work).
//
// Three fixed formats give the units of the unit systems SI (format id 0),
// metric (1) and imperial (2). A user-defined format holds one unit per
// column of every grid, copied from another format and then changed column by
// column; three of them exist: the "Document Format" (the units of the
// document last stored or loaded), the "Temp Format" (the format in use in
// the main window) and the "User Defined Format" (the user's own).
//
// The grid column table (grid id -> number of unit-bearing columns) is shared
// by every format and by the grid data items; every document keeps a copy of
// it and puts it back with SetGridColumnTable.
//
// Unit ids are the string ids of the units' labels; columns are numbered
// from 1. All formats live on the GUI thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class Archive;

// Grid id -> number of unit-bearing columns, ordered by grid id.
using GridColumnTable = std::map<int, int>;

// The pop-up menu that offers the units of one kind (for a unit header cell
// of a grid). The command id of an item is its unit id.
struct UnitMenu {
    struct Item {
        int commandId = 0;
        std::string text;
        bool enabled = true;  // false: disabled and greyed (the column's unit)
    };
    int resourceId = 0;   // the menu resource (544 lengths, 476 stresses ...)
    std::string name;     // the resource's name ("Units Length" ...)
    std::vector<Item> items;
};

class CUnitFormat {
public:
    CUnitFormat(std::string name, int formatId);
    CUnitFormat(const CUnitFormat&) = delete;
    CUnitFormat& operator=(const CUnitFormat&) = delete;

    // The grid ids of the grid column table, ascending.
    virtual std::vector<int> GetGridIds() const;
    // Sets (or adds) a grid's count in the grid column table; a negative
    // count is taken as 0.
    virtual void SetGridColumnCount(int gridId, int count);
    // Sets a column's unit. The fixed formats refuse (false).
    virtual bool SetColumnUnit(int gridId, int column, int unitId);
    // The unit id of a column (columns from 1).
    virtual int GetColumnUnit(int gridId, int column) const;
    virtual ~CUnitFormat();
    // Copies one grid's units from `format` (nothing in the fixed formats).
    virtual void ResetGridUnits(const CUnitFormat* format, int gridId);
    // Copies all units from `format` (nothing in the fixed formats).
    virtual void SetBaseFormat(const CUnitFormat* format);
    // Stores or loads the format's record (nothing in the fixed formats).
    virtual void Serialize(Archive& ar);
    virtual int GetLengthUnit() const = 0;
    virtual int GetForceUnit() const = 0;
    virtual int GetMomentUnit() const = 0;
    // 1: 654 "A"; 10-15: 652 "#.#"; 16: 650 "List"; 9: the strain unit in
    // the fixed formats (0 otherwise); every other value type 0.
    virtual int GetValueTypeUnit(int valueType) const;

    int GetFormatId() const { return formatId_; }
    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    // The grid column table shared by all formats.
    static int GetColumnCount(int gridId);  // 0 for a grid not in the table
    static const GridColumnTable& GetGridColumnTable();
    // The table as it is now, to keep: later changes of the program's table
    // leave it as it is.
    static std::shared_ptr<const GridColumnTable> GetSharedGridColumnTable();
    static void SetGridColumnTable(const GridColumnTable& table);
    // The default counts of all grids (what a fresh program starts with).
    static GridColumnTable GetDefaultGridColumnTable();

    // Kinds of unit.
    static bool IsNumericUnit(int unitId);  // not 0, 650, 654, 656, 734, 735, 790
    static bool IsNumberUnit(int unitId);   // numeric, or 735, 790
    static bool IsKnownUnit(int unitId);    // has a conversion factor
    // The unit's label as a report or a grid shows it under a column's
    // heading: none for a plain number, a ratio or a count (652 and 655
    // "#.#" and 735 and 790 "#" are their number formats, no units).
    static std::string ShownUnitLabel(int unitId);
    static bool IsLengthUnit(int unitId);
    static bool IsAreaUnit(int unitId);
    static bool IsDensityUnit(int unitId);
    static bool IsStressUnit(int unitId);
    static bool IsTemperatureUnit(int unitId);
    static bool IsUnitWeightUnit(int unitId);
    static bool IsMassPerAreaUnit(int unitId);
    static bool IsMassPerLengthUnit(int unitId);

    // Re-expresses in `text` every value followed by the label of unit
    // `from` in unit `to` (for the lengths of a file preview). True when at
    // least one value was re-expressed.
    static bool ConvertTextUnits(int from, int to, std::string& text);

protected:
    std::string name_;
    int formatId_ = 0;
};

// The fixed formats. Each exists once, made on first use.
class CSIFormat : public CUnitFormat {
public:
    static CSIFormat* GetInstance();
    int GetColumnUnit(int gridId, int column) const override;
    int GetLengthUnit() const override { return 694; }
    int GetForceUnit() const override { return 711; }
    int GetMomentUnit() const override { return 738; }
    int GetValueTypeUnit(int valueType) const override;

private:
    friend class CUnitFormatProvider;
    CSIFormat();
};

class CMetricFormat : public CUnitFormat {
public:
    static CMetricFormat* GetInstance();
    int GetColumnUnit(int gridId, int column) const override;
    int GetLengthUnit() const override { return 693; }
    int GetForceUnit() const override { return 730; }
    int GetMomentUnit() const override { return 736; }
    int GetValueTypeUnit(int valueType) const override;

private:
    friend class CUnitFormatProvider;
    CMetricFormat();
};

class CImperialFormat : public CUnitFormat {
public:
    static CImperialFormat* GetInstance();
    int GetColumnUnit(int gridId, int column) const override;
    int GetLengthUnit() const override { return 691; }
    int GetForceUnit() const override { return 733; }
    int GetMomentUnit() const override { return 737; }
    int GetValueTypeUnit(int valueType) const override;

private:
    friend class CUnitFormatProvider;
    CImperialFormat();
};

class CUserDefinedFormat : public CUnitFormat {
public:
    // A format named `name`, a copy of the SI format.
    explicit CUserDefinedFormat(const std::string& name);
    ~CUserDefinedFormat() override;

    // The three program-wide user-defined formats, made on first use.
    static CUserDefinedFormat* GetDocumentFormat();
    static CUserDefinedFormat* GetTempFormat();
    static CUserDefinedFormat* GetUserDefinedFormat();

    // Sets the table's count of the grid and takes the grid's units afresh
    // from the format this one was copied from.
    void SetGridColumnCount(int gridId, int count) override;
    // Writes the unit of an existing column of a grid the format holds;
    // false (nothing changed) for any other grid or column.
    bool SetColumnUnit(int gridId, int column, int unitId) override;
    int GetColumnUnit(int gridId, int column) const override;
    void ResetGridUnits(const CUnitFormat* format, int gridId) override;
    void SetBaseFormat(const CUnitFormat* format) override;
    // The record: int32 count; per grid int32 grid id, int32 n, n x int32
    // unit. Loading raises an archive exception with cause 5 for a grid id
    // above 641 or a unit count more than 100 away from the grid's column
    // count; the records read before stay in the format. Storing a grid id
    // above 641 raises the same exception: no record is written that could
    // not be read again.
    void Serialize(Archive& ar) override;
    // Loads the record as Serialize does, but returns false where that
    // raises the exception with cause 5 (the archive then stands where the
    // refused value ended).
    bool Load(Archive& ar);
    int GetLengthUnit() const override;
    int GetForceUnit() const override;
    int GetMomentUnit() const override;

    // The fixed format of this format's unit system (1 metric, 2 imperial,
    // otherwise SI).
    CUnitFormat* GetBaseFormat() const;
    // The format this one was last copied from (not owned).
    const CUnitFormat* GetSourceFormat() const { return sourceFormat_; }
    // The units held for a grid (index 0 for column 1); empty when none.
    std::vector<int> GetGridUnits(int gridId) const;

    // Loads the unit menu of the unit's kind with the item of `unitId`
    // disabled; false, with `menu` untouched, for a unit no menu lists.
    static bool LoadUnitMenu(int unitId, UnitMenu& menu);

private:
    // Copies the fixed format's units the format stands for into its own
    // lists (before the first change).
    void TakeFixedUnits();
    // The same for the grids of the fixed copy that `table` lacks.
    void TakeFixedGridsNotIn(const GridColumnTable& table);
    // Loads the record; false, with the reason, for a refused grid id or
    // unit count.
    bool ReadRecord(Archive& ar, const char*& refusal);

    const CUnitFormat* sourceFormat_ = nullptr;
    std::map<int, std::vector<int>> units_;
    // While set, every grid of this table holds the units of the fixed
    // format last copied (fixedLists_ names its lists), whatever units_
    // holds for it: a copy of a fixed format shares the fixed lists until
    // it is changed.
    std::shared_ptr<const GridColumnTable> fixedTable_;
    int fixedLists_ = 0;
};

// Static operations on the six program-wide formats.
class CUnitFormatProvider {
public:
    // The Temp Format after SetBaseFormat of the named format.
    static CUserDefinedFormat* TempFormatFromDocument();
    static CUserDefinedFormat* TempFormatFromUserDefined();
    static CUserDefinedFormat* TempFormatFromSI();
    static CUserDefinedFormat* TempFormatFromMetric();
    static CUserDefinedFormat* TempFormatFromImperial();
    // The Document Format / User Defined Format takes a copy of `format`
    // (unless it is that format itself).
    static void SetDocumentFormat(const CUnitFormat* format);
    static void SetUserDefinedFormat(const CUnitFormat* format);
    // Destroys the six formats (at exit); they are made afresh when asked
    // for again.
    static void DeleteFormats();
    // The format in use in the main window: the main frame's, or the Temp
    // Format while the main frame holds none.
    static CUserDefinedFormat* GetFormatInUse();
    // True when SI stresses carry the label 657 "MPa", false for 658 "N/mm2"
    // (the options' stress label choice).
    static bool IsStressLabelMPa();
};
