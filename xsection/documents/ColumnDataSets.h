// The input data items of a column document and their container: the
// column's general data (item 184), its design rotations (186, also shown
// as the interaction points 626, the section actions 570 and the design
// reinforcement 624 of the rotation chosen), its slenderness input (187)
// and the design data (196, as a cross section has it), after the
// document's own copies of the design-code and material items.
//
// A column keeps its actions and its design reinforcement per design
// rotation: the container has no items 197 or 198.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CStr.h"
#include "xsection/items/XSectionItems.h"

enum : int {
    kColumnGeneralId = 184,
    kColumnDesignPointId = 186,
    kColumnSlendernessId = 187,
    kColumnInteractionGridId = 626,
    kColumnActionGridId = 570,
    kColumnReinforcementGridId = 624,
    kColumnTemplateId = 952,
};

// General data of a column: that of a cross section, the concrete of
// columns from the materials, no composite elements, and the choice of a
// tension curve (field 9).
class ColumnGeneral : public XSectionGeneral {
public:
    explicit ColumnGeneral(CGridDataItemList* owner);

    // The concrete grade the materials give columns (row 6 of item 24).
    void OnMaterialsChanged(int highlight) override;
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override { return field >= 0 && field != 8; }
    // The cross section's record, then the tension curve (one byte); files
    // up to 6.5.16.0 keep the design rotation before it.
    void Serialize(Archive& ar) override;

    int legacyRotation = 0;
    char tensionCurve = 'N';
};

// The actions of one limit state of a design rotation.
struct SectionActionRecord {
    int16_t calculationRequired = 'N';
    float moment = 0.0f;
    float axialForce = 0.0f;
    float shear = 0.0f;
    float shearWidth = 0.0f;
    int16_t reverseCalculationRequired = 'N';
    float reverseMoment = 0.0f;
    float reverseAxialForce = 0.0f;
    float reverseShear = 0.0f;
};

// One design rotation: its angle (degrees), its interaction points
// (moment kNm, axial force kN, description), four limit states of section
// actions and the top and bottom design reinforcement.
struct DesignRotation {
    struct Point {
        float moment = 0.0f;
        float axial = 0.0f;
        CStr description;
    };
    float rotation = 0.0f;
    std::vector<Point> points;
    std::array<SectionActionRecord, 4> sectionActions{};
    DesignReinforcement reinforcement;
};

class ColumnDesignPoint : public CGridDataItem {
public:
    explicit ColumnDesignPoint(CGridDataItemList* owner);

    int GetOwnerGridId(int gridId) override;
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool IsRecordPerRow(int gridId) override { return gridId != kColumnActionGridId; }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    // Why a section action's cell takes no value: a row or a column that
    // holds none, a characteristic action before its box is ticked, a
    // service state's shear.
    std::string GetDisabledReason(int col, int row, int gridId, int sub) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    // The rotations in the array form: one dimension, its extent, the
    // element count, then each rotation's record. A stored array of another
    // shape, or one larger than 65536 rotations, is refused as damaged.
    void Serialize(Archive& ar) override;

    // start < 0: after the last. The column results of the document follow.
    void InsertRotations(int start, int count);
    void RemoveRotations(int start, int count);
    void InsertInteractionPoints(int rotation, int start, int count);
    void RemoveInteractionPoints(int rotation, int start, int count);
    void GetRotationAngles(std::vector<float>& angles) const;
    int RotationCount() const { return static_cast<int>(rotations.size()); }
    // The rotation of the index; the default rotation outside the list.
    DesignRotation& Rotation(int index);

    std::vector<DesignRotation> rotations;
    DesignRotation defaultRotation;
    CStr headerText;

private:
    // The column results of the owning document as many as the rotations.
    void SyncResults();
};

// The slenderness input of a column (one record, shown transposed).
class ColumnSlenderness : public CGridDataItem {
public:
    explicit ColumnSlenderness(CGridDataItemList* owner);

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool IsRecordPerRow(int gridId) override { return false; }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override { return 1; }
    // By framing and design code (the fields a code's method reads).
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override { return col == 0 ? 0 : 2; }
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override { return col >= 0 && row >= 0; }
    // A braced column has no sway moments.
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    float unsupportedLength = 0.0f;
    int16_t framing = 0;  // 0 braced, 1 sway
    float lengthFactorBraced = 1.0f;
    float lengthFactorSway = 1.0f;
    float creepMomentRatio = 0.0f;
    float momentM1 = 0.0f;
    float momentM1s = 0.0f;
    float momentM2 = 0.0f;
    float momentM2s = 0.0f;
    float axialLoadRatio = 0.0f;
    float appliedAxialLoad = 0.0f;
    float memberDepth = 0.0f;
};

// The data-set container of a column document (template 952).
class CColumnDataSets : public XSectionDataSets {
public:
    // Imports the current defaults documents and makes the four items.
    explicit CColumnDataSets(CDruxDoc* document);
    CColumnDataSets();

    CGridDataItemList* Clone() override;
    CGridDataItem* GetItem(int id, int index = 0) override;
    void SetNeedsUpdate(int id) override;

    void CreateItems();

    ColumnGeneral* GetColumnGeneral();
    ColumnDesignPoint* GetDesignPoints();
    ColumnSlenderness* GetSlenderness();
};
