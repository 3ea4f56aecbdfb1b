// The general design-code parameters (data item 17, "General"), the first
// item of a design-code file: the code the file follows, a country and a
// description, and the general options of a frame designed to that code.
//
// Grid 17 is transposed: one field per row (16 rows), the single record in
// the value column. Loading a record that names a code fixes the code for
// the life of the item and its copies: the code cell turns read-only, the
// "Moment Redistribution" row and the three maximum-jacking rows of the
// prestress item (18) are hidden. Choosing a code in a new file fixes
// nothing; only loading does.
//
// Record: designCode, country, description, reinforcementType, memberType,
// systemType (int16), bracedFrame, pinBasedColumns (one byte each),
// columnShortening (int16), patternLiveLoadFactor, designPeriod,
// relativeHumidity, averageTemperature, momentRedistribution,
// concreteUnitWeight (float), 7 spare floats, concreteStrengthBasis
// (int16), 7 spare int16: 80 bytes plus the two texts. Files of version
// 6222 or older take the unit weight 25 (the document becomes modified).
#pragma once

#include <string>

#include "defaults/DefaultItemFrame.h"
#include "document/GridDataItem.h"

class DefGeneral : public CGridDataItem {
public:
    explicit DefGeneral(CGridDataItemList* owner);
    DefGeneral();

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool IsRecordPerRow(int gridId) override { return false; }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override { return 1; }
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    // The code cell of a fixed code: why it is fixed and how defaults of
    // another code are made.
    std::string GetDisabledReason(int col, int row, int gridId, int sub) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    short GetDesignCode() const { return designCode; }
    void SetDesignCode(short code) { designCode = code; }
    std::string GetCountry() const { return country.c_str(); }
    std::string GetDescription() const { return description.c_str(); }
    // True once a record that names a code has been loaded.
    bool IsCodeFixed() const { return codeFixed != 0; }

    bool operator==(const DefGeneral& other) const;

    short designCode = -1;
    CStr country;
    CStr description;
    short reinforcementType = 0;   // 0 reinforced, 1 bonded, 2 unbonded prestress
    short memberType = 0;          // 0 slab, 1 beam
    short systemType = 0;          // 0 to 3
    char bracedFrame = 'N';
    char pinBasedColumns = 'N';
    short columnShortening = 0;    // 0 allowed, 1 restrained
    float patternLiveLoadFactor = 0.0f;
    float designPeriod = 0.0f;           // years
    float relativeHumidity = 0.0f;       // %
    float averageTemperature = 0.0f;     // degrees C
    float momentRedistribution = 0.0f;   // %
    short concreteStrengthBasis = 0;     // 0 cylinder, 1 cube
    float concreteUnitWeight = 25.0f;    // kN/m3
    int codeFixed = 0;
    defitem::SpareFields<7, 7> spare;
};
