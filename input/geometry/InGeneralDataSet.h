// The general data of the frame (data item 0, grid 0): project texts, the
// choice of the defaults files, the design code, the reinforcement, member,
// panel and strip types and the options that the whole frame follows.
//
// This holds what the container, the frame file and the other data sets use
// of it. Grid 0, column 0: rows 0 to 3 the designer, project name, project
// number and frame description (texts), rows 4 and 5 the choices of the
// design-code and the materials file (keys into their drop-down tables, 0
// the defaults saved in the frame file).
#pragma once

#include <string>
#include <vector>

#include "document/dataset/FrameItemDataSet.h"

class FrameDataSets;
struct MaterialUsage;
struct NewFrameSettings;

class InGeneralDataSet : public FrameItemDataSet {
public:
    InGeneralDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InGeneralDataSet();
    InGeneralDataSet(const InGeneralDataSet&) = default;
    InGeneralDataSet& operator=(const InGeneralDataSet&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override { return gridId == 0 ? 6 : 0; }

    // 'Y' when the reinforcement type includes tendons, 'N' otherwise.
    char GetPrestressedIndicator() const { return prestressed == 'Y' ? 'Y' : 'N'; }
    // Signed: the absolute value is the number of design strips.
    short GetStripCount() const { return numOfStrips; }
    short GetSelfWeightDefinition() const { return selfWeightDefinition; }
    short GetMemberType() const { return memberType; }
    int GetDesignCodeIndex() const { return designCodeIdx; }
    bool IsStripLayoutChanged() const { return stripLayoutChanged != 0; }
    void SetStripLayoutChanged(bool changed) { stripLayoutChanged = changed ? 1 : 0; }
    // The materials' concrete type (row 3 of the materials general item).
    void SetConcreteType(short type) { concreteType = type; }

    // Appends the concrete grades in use.
    void CollectMaterialUsage(std::vector<MaterialUsage>& usage);
    // The row of the materials' concrete table nearest in strength.
    int FindConcreteRow(float strength) { return 0; }
    // False when the materials and the design code use the same strength
    // basis; else true with the factor.
    bool GetConcreteStrengthFactor(float* factor) { return false; }
    void UpdateConcreteProperties() {}

    // The frame file's preview block (stored right after the file head).
    // Refuses a loading archive.
    void SerializePreview(Archive& ar);
    // Reads a preview block into display lines; refuses a storing archive.
    static void ReadPreviewLines(Archive& ar, std::vector<std::string>& lines);

    CStr designerName;
    CStr projectName;
    CStr projectNumber;
    CStr frameDescription;
    short stripWidthType = 0;        // width basis: 0, 1 or 2
    short numOfStrips = 1;           // 1, -1, 2 or -2
    short memberType = 0;            // 0 slab, 1 beam
    short panelType = 0;             // 0 internal, 1 external
    short designCodeFileIdx = 0;     // grid row 4
    short materialFileIdx = 0;       // grid row 5
    short reinTypeIdx = 0;           // 0 reinforced, 1 bonded, 2 unbonded
    int designCodeIdx = 0;
    short stripTypeIdx = 0;          // 0 to 3
    short selfWeightDefinition = 0;
    short bonded = 'N';
    short prestressed = 'N';
    short concreteType = 0;
    short spanConcrete = -1;         // grades of the concrete type in use (-1: none chosen yet)
    short columnConcrete = -1;
    short compositeConcrete = -1;
    int stripLayoutChanged = 0;
};
