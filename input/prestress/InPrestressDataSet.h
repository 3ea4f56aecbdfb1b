// The tendons of the frame (data item 16; grids 16, 110 to 116).
//
// This holds what the container uses: the tendon count, per tendon and
// design strip the three flags left anchorage to check, right anchorage to
// check and profile to recalculate, and the embedded tendon-profile item;
// and, in the block of the tendon geometry, what the profile solver reads
// and writes: the span range and anchorage positions of every tendon and
// strip, the drape input of every span, the duct values, the reverse-curve
// flags at the anchorages, the data set's own span lengths and positions,
// the profile status and the data set's frame model.
//
// Indices: tendon t from 1 to tendonCount, strip s from 1 to the number of
// design strips (1 the column strip, 2 the middle strip), span k from 0
// (left cantilever) to numOfSpans + 1 (right cantilever); index 0 of a
// tendon or strip dimension is not used.
#pragma once

#include <vector>

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"
#include "input/prestress/TendonRecords.h"
#include "input/prestress/TendonSystemRefs.h"

class FrameDataSets;
class FrameModel;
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

    // ---- flags per tendon (1..tendonCount) and strip (1..2)
    // Makes the per-tendon tables hold tendonCount tendons (the tendon
    // geometry too), keeping their other extents and their contents. The
    // tendon-profile item follows through its own notifications.
    void ResizeForTendons();
    int GetCheckLeftAnchorage(int tendon, int strip) const { return checkLeftAnchorage.Get(tendon, strip); }
    int GetCheckRightAnchorage(int tendon, int strip) const { return checkRightAnchorage.Get(tendon, strip); }
    int GetProfileStale(int tendon, int strip) const { return profileCalcState.Get(tendon, strip); }
    void SetCheckLeftAnchorage(int tendon, int strip, int on) { checkLeftAnchorage.At(tendon, strip) = on; }
    void SetCheckRightAnchorage(int tendon, int strip, int on) { checkRightAnchorage.At(tendon, strip) = on; }
    void SetProfileStale(int tendon, int strip, int on) { profileCalcState.At(tendon, strip) = on; }

    // ---- prestress input
    void GetTendonAndStrip(int row, short* tendon, short* strip) const;
    TendonProf* GetTendonProf() const { return tendonProf; }
    // Resizes the per-tendon material tables after a file was read.
    void RefreshTendonMaterials() { ResizeForTendons(); }
    void SetChartStale(int flag) { chartStale = flag; }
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

    short tendonCount = 0;
    int chartStale = 0;
    MultiDimArray<int> checkLeftAnchorage;   // (tendon, strip)
    MultiDimArray<int> checkRightAnchorage;  // (tendon, strip)
    // (tendon, strip): 1 while the recalculation of the tendon's profile is
    // pending; the profile calculation clears it.
    MultiDimArray<int> profileCalcState;
    MultiDimArray<short> tendonMaterialKind;  // (tendon)
    MultiDimArray<short> tendonMaterialRow;   // (tendon)
    // The anchorages and ducts of the tendon systems the tendons use.
    TendonSystemRefs tendonSystems;

    // ================================================ tendon geometry
    // Rebuilds spanLength, spanPosition and frameLength from the spans: span
    // 1 takes the left end portion when there is no left cantilever, span
    // numOfSpans the right one when there is no right cantilever.
    void UpdateSpanLengths();
    // Shapes the tendon-geometry tables for tendonCount tendons and the
    // frame's strips and spans, keeping their contents.
    void FitTendonGeometry();
    // The depth the profile heights of a span are measured from: the larger
    // of the slab depth and the beam depth (an upturn beam never governs).
    float GetSpanMaxDepth(short span) const;
    // The tendon's row in the prestress grids: tendon - 1 for one design
    // strip; otherwise 2 x tendon - 2 in the column strip and 2 x tendon - 1
    // in the middle strip; 0 for any other strip.
    short GetTendonRow(short tendon, short strip) const;
    // The span's row in the tendon's span tables (0 for its first span).
    short ToTendonSpan(short tendon, short strip, short span) const;
    // Recalculates the tendon's profile on the embedded tendon-profile item
    // after an edit of its data; the item's status (0 no message).
    short RecalculateTendonProfile(short tendon, short strip);
    // The input check's solve: every tendon and strip on the tendon-profile
    // item of the frame document that owns the data set (its messages go to
    // that document's output messages); 0 when no message was posted. 0 as
    // well without such a document.
    short SolveTendonsOnDocumentItem();
    FrameModel* GetFrameModel() const { return frameModel; }

    MultiDimArray<short> firstSpan;                // (tendon, strip)
    MultiDimArray<short> lastSpan;                 // (tendon, strip)
    MultiDimArray<float> leftAnchoragePosition;    // (tendon, strip), along the frame (mm)
    MultiDimArray<float> rightAnchoragePosition;   // (tendon, strip)
    MultiDimArray<float> spanLength;               // (span): the span lengths the tendons see
    MultiDimArray<float> spanPosition;             // (span, 3): [1] start, [2] end along the frame
    float frameLength = 0.0f;
    MultiDimArray<TendonSpanRecord> spanRecords;   // (tendon, strip, span)
    MultiDimArray<TendonMaterialRecord> ductMaterial;  // (tendon, strip)
    MultiDimArray<char> reverseCurve;              // (tendon, strip, 3): [1] left, [2] right anchorage, 'Y'/'N'
    MultiDimArray<short> profileStatus;            // (tendon, strip): the last profile calculation's status

private:
    // Creates the tendon-geometry tables empty of tendons.
    void CreateTendonGeometry();
    void CopyTendonGeometry(const InPrestressDataSet& other);

    TendonProf* tendonProf = nullptr;  // owned
    FrameModel* frameModel = nullptr;  // owned, mode 2
};
