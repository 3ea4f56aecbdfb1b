// The table that reports are built with: a table whose columns (or rows)
// carry a unit. Numeric cells of such a column hold raw values in the
// internal units and are formatted in the unit system in use whenever the
// table asks for a cell's text, so a report follows a change of units
// without being rebuilt. Cells holding a bitmap reference ("#BMP(id)") are
// drawn as line symbols that follow the small grid pictures of that id at
// any resolution.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "reports/TableGlyph.h"

class CReportGrid : public CTableGlyph {
public:
    struct UnitRecord {
        int unitId = 0;
        std::vector<float> values;  // NaN: no value
    };

    explicit CReportGrid(PrintViewState* view);

    // 1: units and values run per column (the default); 0: per row.
    void SetQuantitiesInColumns(int flag) { perColumn_ = flag != 0; }
    bool IsQuantitiesInColumns() const { return perColumn_; }
    // The unit's label into the last header row at the column (per row:
    // the last header column at the row) and, unless the unit is 650, 654
    // or 656, a record of values (NaN) for a number unit.
    void SetColumnUnit(int unitId, int index);
    const UnitRecord* GetUnitRecord(int index) const;

    void SetCellValue(int row, int col, float value) override;
    std::string GetCellText(int row, int col) const override;
    void AddRows(int count) override;

    // The text of a value of a unit cell: empty for NaN, 0 below 1e-4.
    static std::string FormatUnitValue(float value, int unitId);
    // The symbol of a bitmap reference drawn in the rectangle; false for a
    // text that is no symbol reference.
    static bool DrawSymbol(CClipDC& dc, const CFRect& rect, const std::string& text, COLORREF colour);

protected:
    void DrawCell(CClipDC* dc, const CFRect& rect, const DrawPen* left, const DrawPen* top, const DrawPen* right,
                  const DrawPen* bottom, const std::string& text, const LogFont& font, unsigned format,
                  COLORREF colour) override;

private:
    bool perColumn_ = true;
    std::map<int, UnitRecord> units_;
};

// One entry of a grid choice list whose label is a bitmap.
class ResourceInteger {
public:
    ResourceInteger() = default;
    explicit ResourceInteger(int id) : id_(id) {}
    // "value<TAB>#BMP(id)\n"
    std::string Format(int value, int bitmapId);
    std::string ToString() const;
    const std::string& GetText() const { return text_; }

private:
    std::string text_;
    int id_ = 0;
};
