// The tendons of the frame (data item 16; grids 16, 110 to 116).
//
// This holds what the container uses: the tendon count, per tendon and
// design strip the three flags left anchorage to check, right anchorage to
// check and profile stale, and the embedded tendon-profile item.
#pragma once

#include <vector>

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"

class FrameDataSets;
class TendonProf;
struct MaterialUsage;
struct NewFrameSettings;

class InPrestressDataSet : public FrameItemDataSet {
public:
    InPrestressDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InPrestressDataSet();
    InPrestressDataSet(const InPrestressDataSet& other);
    InPrestressDataSet& operator=(const InPrestressDataSet& other);
    ~InPrestressDataSet() override;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;

    // ---- flags per tendon (1..numOfTendons) and strip (1..2)
    // Makes the flag tables hold numOfTendons tendons.
    void ResizeForTendons();
    int GetCheckLeftAnchorage(int tendon, int strip) const { return checkLeftAnchorage.Get(tendon, strip); }
    int GetCheckRightAnchorage(int tendon, int strip) const { return checkRightAnchorage.Get(tendon, strip); }
    int GetProfileStale(int tendon, int strip) const { return profileStale.Get(tendon, strip); }
    void SetCheckLeftAnchorage(int tendon, int strip, int on) { checkLeftAnchorage.At(tendon, strip) = on; }
    void SetCheckRightAnchorage(int tendon, int strip, int on) { checkRightAnchorage.At(tendon, strip) = on; }
    void SetProfileStale(int tendon, int strip, int on) { profileStale.At(tendon, strip) = on; }

    // ---- prestress input
    void GetTendonAndStrip(int row, short* tendon, short* strip) const;
    TendonProf* GetTendonProf() const { return tendonProf; }
    // Resizes the per-tendon material tables after a file was read.
    void RefreshTendonMaterials() { ResizeForTendons(); }
    void SetChartStale(int flag) { chartStale = flag; }
    void UpdateSpanLengths() {}
    void UpdateTendonSpans(int tendon, int strip) {}

    // ---- tendon set-up and editing
    void CollectMaterialUsage(std::vector<MaterialUsage>& usage);
    void CreateDefaultTendons(const NewFrameSettings& settings);
    void UpdateTendonDrapes(int tendon, int strip) {}
    void UpdateTendonDrapePercentages(int tendon, int strip) {}
    void CalcRelativeMinTendonRatio(int tendon, int strip) {}
    void CalcBalancedLoads(int tendon, int strip) {}

    // ---- tendon profile calculation
    void CalculateTendonProfile(int tendon, int strip, int flag) {}
    // Check the tendon's anchorage against the frame ends.
    void CheckLeftAnchorage(int flag, int tendon, int strip) {}
    void CheckRightAnchorage(int flag, int tendon, int strip) {}
    void ConvertOldTendonData() {}
    // The tendon-profile item's calculation for every tendon and strip.
    void RecalculateAllProfiles();
    void RecalculateAllTendons() {}
    void RecalculateForSingleStrip() {}
    void RebuildForStrips() {}
    void RecalculateModel() {}
    void UpdateTendonAllSpans(int tendon) {}
    // True when any tendon that spans the support changed.
    bool UpdateTendonsAtSupport(int support, int kind, int mark);
    void UpdateTendonsForSpan(int row, int bothEnds) {}

    // ---- tendon materials: each tendon refers to a row of a size table of
    // the frame's materials by the kind of steel (0 strand, 1 prestressing
    // bar, 2 wire) and the row.
    short GetTendonMaterialKind(int tendon) const { return tendonMaterialKind.Get(tendon); }
    short GetTendonMaterialRow(int tendon) const { return tendonMaterialRow.Get(tendon); }
    void SetTendonMaterial(int tendon, short kind, short row);
    // True, after message 33636, when a tendon of the kind uses one of the
    // rows first .. first + count - 1.
    bool IsMaterialRowUsed(int first, int count, int kind);
    // The tendons keep their material when a row of the kind is inserted
    // or rows are deleted before theirs.
    void OnMaterialRowInserted(int row, int kind);
    void OnMaterialRowsDeleted(int kind, int first, int count);
    // The materials' strand, wire or bar sizes / their pretensioned, bonded
    // or unbonded tendon data changed: the tendons are recomputed.
    void OnStrandPropertiesChanged();
    void OnPretensionedPropertiesChanged();

    short numOfTendons = 0;
    int chartStale = 0;
    MultiDimArray<int> checkLeftAnchorage;   // (tendon, strip)
    MultiDimArray<int> checkRightAnchorage;  // (tendon, strip)
    MultiDimArray<int> profileStale;         // (tendon, strip)
    MultiDimArray<short> tendonMaterialKind;  // (tendon)
    MultiDimArray<short> tendonMaterialRow;   // (tendon)

private:
    TendonProf* tendonProf = nullptr;  // owned
};
