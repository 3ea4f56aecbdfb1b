// The concrete table of the materials (data item 26): a list of concrete
// types (grid 216: designation, shrinkage and creep model, description),
// each with its grades (grid 26: the grades run across the columns, the
// seventeen properties of a grade down the rows). One type is the current
// one; grid 26 and every query of the rest of the program work on its
// grades. A new table holds one type, "Standard Concrete", without grades.
//
// Concrete values are held in MPa (strengths, moduli), kN/m3 (density),
// plain ratios (strains), microstrain (basic shrinkage strain) and mm
// (aggregate size). Strengths are stored on the strength basis of the
// materials file (field 0 of record 8 of item 24: 0 cylinder, 1 cube); a
// cube strength turns into a cylinder strength by the factor 0.8.
//
// The code-dependent properties of a grade follow the design code of the
// document (item 17) or, where the document has none, the code the user
// picks in the "Default Concrete Properties" dialog; the formulas are in
// ConcreteProperties.cpp.
//
// Cell operations: (column, row) of the grid. Grid 216: (field, type);
// grid 26: (grade, property) of type `sub`, the corner cell (-2, -1) the
// strength basis title.
#pragma once

#include <cstdint>
#include <string>

#include "defaults/items/PassListMemo.h"
#include "document/GridDataItem.h"
#include "foundation/CStr.h"
#include "foundation/MultiDimArray.h"

class Archive;
class CDruxDoc;
class CGridDataItemList;

// One concrete type with its grades; every column has one entry per grade.
struct ConcretePropertySet {
    ConcretePropertySet();

    MultiDimArray<float> density;                 // kN/m3
    MultiDimArray<float> characteristicStrength;  // MPa, on the file's basis
    MultiDimArray<float> reserved1;
    MultiDimArray<float> strainLimit;
    MultiDimArray<float> basicShrinkageStrain;    // microstrain
    MultiDimArray<float> basicCreepFactor;
    MultiDimArray<float> meanStrength;
    MultiDimArray<float> lowerTensileStrength;
    MultiDimArray<float> upperTensileStrength;
    MultiDimArray<float> designModulus;
    MultiDimArray<float> meanModulus;
    MultiDimArray<float> reserved2;
    MultiDimArray<float> shrinkageMultiplier;
    MultiDimArray<float> creepMultiplier;
    MultiDimArray<float> strainAtPeakStress;
    MultiDimArray<float> squashLoadFactor;
    MultiDimArray<int16_t> strengthGainRate;      // 0 slow, 1 normal, 2 rapid
    MultiDimArray<float> maxAggregateSize;        // mm
    MultiDimArray<CStr> description;
    CStr titleText;  // the corner title of grid 26 while it is asked for
    CStr designation;
    int16_t shrinkageCreepModel = 0;  // a value of choice list 21572
    CStr typeDescription;
    char setAsDefault = 0;

    // Every column empty with its fill value (0; multipliers 1, gain rate
    // 1, aggregate 20 mm, description ""); "Standard Concrete", model 0.
    void SetDefaults();
    int GetGradeCount() const { return description.GetExtent(0); }
    // Inserts / deletes grades of every column; see the cpp.
    void InsertGrade(int position, int gridId, CGridDataItemList* list);
    void DeleteGrades(int first, int count, int gridId, CGridDataItemList* list);
    // Copies every column value of grade `from` into `to` (both existing).
    void CopyGrade(int from, int to);

    // ---- the properties per design code (ConcreteProperties.cpp)
    void ApplyCodeDefaults(int grade, int codeId, int full, CGridDataItemList* list);
    void RecalculateCodeProperties(int grade, int codeId, int model, CGridDataItemList* list);
    void ApplyStrainDefaults(int grade, float q);
    // After a typed basic shrinkage strain: the 56-day conversion, nothing,
    // or message 59394 and 0, by the code.
    void EditBasicShrinkageStrain(int grade, int codeId, CGridDataItemList* list);
    // The stress at a strain in steps of 0.0001; false for a negative grade
    // or a strain beyond the strain limit.
    bool GetStressStrainPoint(int grade, int strain, float* stress, float* strainOut) const;

    // The record; the layout read follows the file version (see the cpp).
    static constexpr unsigned kArchiveMinBytes = 156;
    void Write(Archive& ar) const;
    void Read(Archive& ar, int fileVersion);
    bool operator==(const ConcretePropertySet& o) const;
};

class InConcreteDataSet : public CGridDataItem {
public:
    explicit InConcreteDataSet(CGridDataItemList* owner);
    InConcreteDataSet();

    int GetOwnerGridId(int gridId) override { return gridId == 26 ? 216 : -1; }
    std::string GetGridTitle(int gridId) override;
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool IsRecordPerRow(int gridId) override { return gridId != 26; }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override { return true; }
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override { return 0; }
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    // ---- the current type
    int SetCodeIndex(int index) { return codeIndex = index; }
    int GetCodeIndex() const { return codeIndex; }
    ConcretePropertySet& GetCodeRecord() { return types.At(codeIndex); }
    ConcretePropertySet& GetTypeRecord(int index) { return types.At(index); }
    int GetTypeCount() const { return types.GetExtent(0); }

    // ---- strengths
    // Of a grade of the current type on the design code's basis; 0 outside.
    float GetCompressiveStrength(bool mean, short grade);
    float ConvertStrengthToCodeBasis(float value);
    // Of a grade of the current type as a cylinder strength (basis 1 cube:
    // times 0.8); 0 outside.
    float GetCylinderStrength(short basis, short grade);
    // The grade of the current type nearest in cylinder strength; 2 when
    // the type has no grades (kept so: callers of old files expect it).
    short FindNearestGrade(short ignored, float strength);

    // ---- choice lists of the grades of the current type and of the types
    // (made once in an update pass of the item list: the general data and
    // the materials' general item both offer them)
    std::string GetConcreteChoiceList();
    std::string GetShrinkageCreepChoiceList();

    // ---- types
    void AddType(int position, int gridId);
    // Leaves the current type index as it is (reads beyond the table reach
    // the default type).
    void DeleteTypes(int first, int count, int gridId);
    bool IsDesignationUsed(const std::string& name, int except) const;
    // Grades of a type (the grade view's Add and Delete). The frame's grade
    // references, which are indexes into the current type, follow only the
    // current type's changes.
    void InsertGrade(int type, int position, int gridId);
    void DeleteGrades(int type, int first, int count, int gridId);

    // ---- the properties per design code of every grade of the current
    // type
    void ApplyCodeDefaults(int codeId, int full);
    void RecalculateCodeProperties(int codeId, int model);
    bool GetStressStrainPoint(short type, short grade, short strain, float* stress, float* strainOut);

    // The strength basis of the materials (item 24 field 0 of record 8);
    // false when the list has no such item.
    static bool ReadMaterialsStrengthBasis(CGridDataItemList* list, short& basis);
    // The design code id of the list's item 17 (10100 + its code); false
    // when the list has none.
    static bool ReadDesignCodeId(CGridDataItemList* list, int& codeId);

    bool operator==(const InConcreteDataSet& o) const;

    // The design code id a document hands to the table of an old file it
    // reads (the materials document's, set by its import); null, or an
    // answer of 0 or less, when the document has none.
    static int (*documentDesignCodeId)(CDruxDoc* doc);

    MultiDimArray<ConcretePropertySet> types;
    int codeIndex = 0;
    // The code ids (and model) of the last derivations over the whole
    // table; not stored.
    int defaultsCode = 0;
    int propertiesCode = 0;
    int formulaOption = 0;

private:
    std::string MakeConcreteChoiceList();
    std::string MakeShrinkageCreepChoiceList();
    void InitGrids();
    // The code id for a derivation: item 17, else the dialog; false when
    // the dialog was cancelled.
    bool CodeIdForDerivation(int& codeId);

    defitem::PassListMemo passLists;
};

// The strength of a concrete at an age and its inverse: gain rate 3 the
// hyperbolic law f28 t / (a + b t); 0 slow, 1 normal, 2 rapid the
// exponential law f28 exp(s (1 - sqrt(28 / t))) with s 0.38, 0.25, 0.20.
float ConcreteStrengthAtAge(float f28, float t, float a, float b, short rate);
float ConcreteAgeForStrength(float f28, float f, float a, float b, short rate);
