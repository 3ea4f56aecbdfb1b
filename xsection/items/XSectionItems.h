// The input data items of a cross-section document and their container:
// the general data (item 183), the design data (196), the design
// reinforcement (197) and the design actions (198), each held as a list of
// one item, after the document's own copies of the design-code items (17 to
// 23) and of the material items (24 to 40).
//
// Every item keeps its numbers as 32-bit floats in internal units (mm,
// mm², kN, kNm, MPa), choices as indices and "Y/N" cells as 'Y' or 'N', and
// writes its record inside the container's block of the document file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "document/GridDataItem.h"
#include "document/GridDataItemList.h"
#include "foundation/CStr.h"

class CDruxDoc;

// Item ids of the cross-section input.
enum : int {
    kXSectionGeneralId = 183,
    kXDesignDataId = 196,
    kXDesignReinId = 197,
    kXDesignActionId = 198,
};

// General data: designer, project, the defaults files chosen and the
// concrete of the section (one record, shown transposed).
class XSectionGeneral : public CGridDataItem {
public:
    explicit XSectionGeneral(CGridDataItemList* owner);

    void OnMaterialsChanged(int highlight) override;
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool IsRecordPerRow(int gridId) override { return false; }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override { return 1; }
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override { return col >= 0 && row >= 0; }
    // A new design code gives the concrete and the design data its
    // defaults; new materials reset every item's materials; a new concrete
    // type selects it in the concrete table; a new grade recomputes the
    // strength at loading.
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    // Rebuilds the concrete type and grade lists from the section's
    // concrete table.
    void Update() override;
    // The choice lists of the Design Code and Material cells: the tables of
    // the defaults files (their first entry "*SAVED*", the defaults the
    // section holds, when there is one).
    void SetDefaultsFileLists(const std::string& codeFiles, const std::string& materialsFiles);
    // The concrete table takes the defaults of the section's design code
    // (flag as the table's ApplyCodeDefaults takes it) and recomputes its
    // derived properties with the design data's long-term basis.
    void ApplyDesignCodeToConcrete(int flag);
    // The concrete table selects the section's concrete type.
    void SelectConcreteType();
    // The design-code and materials choices are written as 0 ("*SAVED*"):
    // a saved section carries its own defaults. The concrete type is read
    // from files newer than 6.4.5.
    void Serialize(Archive& ar) override;

    std::string GetDescription() const { return description.c_str(); }

    CStr designer;
    CStr projectName;
    CStr projectNumber;
    CStr description;
    int designCodeFile = 0;
    int materialsFile = 0;
    int concreteType = 0;
    int concreteStrength = 0;
    int compositeConcrete = 0;
};

// Design data: capacity reduction and material factors, ductility limit,
// long-term parameters, service and minimum-reinforcement choices.
class XDesignData : public CGridDataItem {
public:
    explicit XDesignData(CGridDataItemList* owner);

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool IsRecordPerRow(int gridId) override { return false; }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override { return 1; }
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override { return col == 0 ? 0 : 2; }
    // The limits of each factor, checked on the value as stored.
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    // Fields added by later versions are read only from files that have
    // them (transfer strength above 6110, compression factor above 6216,
    // loading age and strength above 6222); the others keep the design
    // code's values.
    void Serialize(Archive& ar) override;

    // Takes the factors and long-term values of the design-code items of
    // the owning list (17 general, 21 design, 22 deflection); a strength at
    // loading of 0 is worked out from the section's concrete.
    void ApplyDesignCodeDefaults();
    // The strength of the section's concrete grade (general data, concrete
    // item 26) at the age of loading, by the strength-gain rate.
    void UpdateStrengthAtLoading();
    // A new age of loading (field 8) gives a new strength at loading.
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;

    float phiTension = 0.8f;
    float phiCompression = 0.6f;
    float phiShear = 0.7f;
    float gammaConcreteFlexure = 1.0f;
    float gammaConcreteShear = 1.0f;
    float gammaReinforcement = 1.0f;
    float maxNeutralAxisRatio = 0.4f;
    char shearEnhancement = 'N';
    float loadingAge = 28.0f;
    float strengthAtLoading = 0.0f;
    float designPeriod = 0.0f;
    float relativeHumidity = 0.0f;
    float averageTemperature = 0.0f;
    short longTermBasis = 0;
    short strengthGainRate = 1;
    float gainConstantA = 4.0f;
    float gainConstantB = 0.85f;
    float maxStressChange = 0.0f;
    // The crack-width requirement: a 32-bit field that a new item fills with
    // the float 1.0 and files carry as held.
    float crackWidth = 1.0f;
    float minReinforcementStrength = 0.0f;
    short unbondedMinBasis = 0;
    short tensionStiffening = 0;
    float transferStrength = 0.0f;
};

// Top (record 0) and bottom (record 1) design reinforcement: type, size,
// cover and the area the design finds.
struct DesignReinforcement {
    struct Layer {
        int type = 0;
        int size = 0;
        float cover = 20.0f;
        float area = 0.0f;
    };
    std::array<Layer, 2> layers;
};

class XDesignRein : public CGridDataItem {
public:
    explicit XDesignRein(CGridDataItemList* owner);

    // Both records go back to the material defaults: the materials'
    // flexural bar type, its size nearest 600 mm², 20 mm cover, no area.
    void OnMaterialsChanged(int highlight) override;
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override { return 2; }
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    // A new type gives its record the sizes of that type; the size index
    // stays as it was.
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    // Per record: type, size (32-bit), cover, area (floats): 32 bytes.
    void Serialize(Archive& ar) override;
    // The Type lists (the bar types, then the mesh types numbered after
    // them) and each record's Size list.
    void Update() override;
    // The Size list of one record: the bar sizes of its bar type or the
    // mesh sizes of its mesh type.
    void SetSizeChoiceList(int record);

    DesignReinforcement rein;
};

// Design actions of five load states (ultimate, service total and
// external, transfer total and external): moment, shear, reverse moment,
// reverse shear.
class XDesignAction : public CGridDataItem {
public:
    explicit XDesignAction(CGridDataItemList* owner);

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override { return 5; }
    // The transfer states take a moment only.
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    // A transfer state's other cells say so.
    std::string GetDisabledReason(int col, int row, int gridId, int sub) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    // Five records of four floats: 80 bytes.
    void Serialize(Archive& ar) override;

    std::array<std::array<float, 4>, 5> actions{};
};

// The data-set container of a cross-section or graphical-input document
// (template 230).
class XSectionDataSets : public CGridDataItemList {
public:
    // With create, imports the current defaults documents and makes the
    // four items.
    XSectionDataSets(CDruxDoc* document, bool create);
    XSectionDataSets();

    CGridDataItemList* Clone() override;
    // The item record, then the highlighted cells. Reading, the copies of
    // the defaults the container was made with give way to the file's.
    void Serialize(Archive& ar) override;
    bool MayHoldItemId(int id) override;
    CGridDataItem* MakeItem(int id) override;
    // The defaults ids may hold any count; the section's own ids exactly one.
    bool IsItemCountValid(int id, int count) override;

    void CreateItems();

    XSectionGeneral* GetGeneral();
    XDesignData* GetDesignData();
    XDesignRein* GetDesignRein();
    XDesignAction* GetDesignAction();
};
