// The reinforcement of the frame (data item 12; grids 12, 118 to 123, 611;
// ids 13 and 14 are its design-zone and user-defined grids).
//
// This holds what the container uses: the current strip, the short settings
// table (element (1, 5) positive: the reinforcement generates concrete
// elements), and the entry points the container calls after edits, span
// changes, new frames and file reads.
#pragma once

#include <vector>

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"

class FrameDataSets;
struct MaterialUsage;
struct NewFrameSettings;

class InReinfDataSet : public FrameItemDataSet {
public:
    InReinfDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InReinfDataSet();
    InReinfDataSet(const InReinfDataSet&) = default;
    InReinfDataSet& operator=(const InReinfDataSet&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;

    void ApplyNewFrameSettings(const NewFrameSettings& settings);
    void RecalculateTables(int flag) {}
    void CheckAgainstGeometry() {}
    // Resets element group 2 of the elements data set (count 0).
    void ClearGeneratedElements();
    void CollectMaterialUsage(std::vector<MaterialUsage>& usage);
    void FixUpVersion6208() { ++fixUp6208Count; }
    void FixUpVersion6209() { ++fixUp6209Count; }
    bool NeedsGeneratedElements() const { return shortSettings.Get(1, 5) > 0; }
    void OnStripLayoutChanged() {}
    void RebuildGeneratedElements(int a, int b) {}
    void RefreshMaterialReferences() {}
    void RefreshDependentTables() {}
    void UpdateGeneratedElements(int flag) {}
    void UpdatePreExistingNodes() {}
    void UpdateSpanReinforcement(int row) {}
    void UpdateSupportReinforcement(int support) {}
    void UpdateTransverseBeamReinforcement(int support, int flag) {}
    bool UsesMetalDecking() const { return metalDecking != 0; }
    // False when a fibre-reinforced polymer layer is defined while the
    // design data do not limit the reinforcement strain; this form holds
    // no layers.
    bool IsFrpStrainLimitSet() const { return true; }

    // ---- reinforcement definitions: rows 0 to 5 each refer to a material
    // kind (0 bar, 1 mesh, 2 FRP, 3 metal deck) and a type of it; every
    // stored reinforcement entry of a definition uses a size of that type
    // and keeps its area.
    struct ReinforcementEntry {
        short definition = 0;  // 0 to 5
        short size = 0;        // row of the type's size table
        float area = 0.0f;     // the material's area of that size
    };
    static constexpr int kDefinitionCount = 6;
    // Every entry of a definition of the kind and type that uses the size
    // takes the material's current area of that size; then the material
    // choices are rebuilt and items 12, 13 and 14 marked for update.
    void UpdateReinforcementArea(int kind, int type, int size);

    short definitionKind[kDefinitionCount] = {};
    short definitionType[kDefinitionCount] = {};
    std::vector<ReinforcementEntry> entries;
    // The metal-deck layers (grid 611): a sheet and a properties row of the
    // selected decking supplier each.
    struct MetalDeckLayer {
        short sheet = 0;
        short propertiesRow = 0;
        bool operator==(const MetalDeckLayer&) const = default;
    };
    std::vector<MetalDeckLayer> metalDeckLayers;

    int currentStrip = 0;              // 0 column strip, 1 middle strip
    short metalDecking = 0;
    MultiDimArray<short> shortSettings;  // (2, 8)
    // How often the version fix-ups ran on this data set (they run once
    // per file read).
    int fixUp6208Count = 0;
    int fixUp6209Count = 0;
};
