// The reinforcement of the frame (data item 12): for every design strip the
// top and bottom design zones that run end to end over the frame, the
// user-defined bars, meshes and fibre-reinforced polymer layers, and the
// metal decks; once per frame the six general reinforcement rows and the two
// arrangement rules.
//
// Indexing: `layers` and `layerCounts` are [strip][kind][layer]. Strip 1 is
// the column strip (or the only strip), 2 the middle strip; strip 0 is held
// and never shown. Kinds: 0 top design zones (grid 118), 1 bottom design
// zones (119), 2 user-defined top (120), 3 user-defined bottom (121), 4
// user-defined general (122), 5 metal decks (611); 6 is "no kind". Layers
// are numbered from 1; grid record r is layer r + 1. The grids show strip
// `currentStrip` + 1. Grids 12 (general rows) and 123 (arrangement rules)
// belong to the data set as well.
//
// Steel type: 0 bar, 1 mesh, 2 fibre-reinforced polymer, 3 metal deck. The
// combined material index lists the bar types, then the mesh types, the FRP
// types and the deck sheets of the active supplier.
//
// Locations along the frame are those of the spans data set's
// `spanPosition`: a layer end is a reference column and a signed distance;
// column j stands at the start of span j.
//
// The design calculations of other parts of the program read `layers` and
// `layerCounts` directly: the field order and widths of ReinfLayer are
// shared.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/CStr.h"
#include "foundation/MultiDimArray.h"

class Archive;
class FrameDataSets;
class InGeneralDataSet;
class InSpansDataSet;
struct MaterialUsage;
struct NewFrameSettings;

// One layer: a design zone, a user-defined bar, mesh or FRP layer, or a
// metal deck. Lengths in mm, levels those of the frame model (growing
// downward), percentages 0 to 100.
struct ReinfLayer {
    uint16_t materialIndex = 0;      // combined material index
    short materialRow = 0;           // row of the type within its own table
    short steelType = 0;             // 0 bar, 1 mesh, 2 FRP, 3 metal deck
    short leftRefColumn = 0;
    float leftDistance = 0;
    float leftStagger = 0;           // deck: start of the concrete void from the sheet start
    float leftCover = 0;             // deck: concrete depth at the left end
    float leftDevTension = 0;
    float leftDevCompression = 0;
    short rightRefColumn = 0;
    float rightDistance = 0;
    float rightStagger = 0;          // deck: end of the concrete void from the sheet end
    float rightCover = 0;            // deck: concrete depth at the right end
    float rightDevTension = 0;
    float rightDevCompression = 0;
    short maxBarSize = 0;
    float maxBarValue = 0;
    short minBarSize = 0;
    float minBarValue = 0;
    short barSize = 0;               // deck: sheet thickness row; negative: none chosen
    float barValue = 0;
    short numberOfBars = 0;          // deck: number of rib sheets
    float barSpacing = 0;
    float minSteelPercent = 0;
    short meshFullWidth = 'N';
    float meshWidth = 0;
    short minReinfPlacedAt = 0;      // 0 tension points, 1 all points
    short placementType = 0;         // 0..6, how the ends follow the geometry
    float leftEndRatio = 0;
    float leftStaggerRatio = 0;
    float rightEndRatio = 0;
    float rightStaggerRatio = 0;
    short coverFace = 0;             // 0 top surface, 1 bottom surface
    float leftEffectiveCover = 0;
    float rightEffectiveCover = 0;
    float governingSurfaceLevel = 0;
    float previousGoverningSurfaceLevel = 0;
    short prevLeftRefColumn = 0;
    short prevRightRefColumn = 0;
    float flangePercent = 0;
    int kind = 6;                    // the layer's own kind, 6 none
    float leftBarLevel = 0;
    float rightBarLevel = 0;
    short afterPreExisting = 'N';
    CStr description;

    // The fewest bytes a stored layer takes (the fields every version holds).
    static constexpr unsigned kArchiveMinBytes = 130;
    bool operator==(const ReinfLayer&) const = default;
};

// One row of the general reinforcement grid (12): 0 "Flexural Bar",
// 1 "Flexural Mesh", 2..4 "Shear Option 1..3", 5 "Punching Shear".
struct GeneralReinfRecord {
    short steelType = 0;
    short materialIndex = 0;
    short materialRow = 0;
    short barSize = 0;
    short numberOfLegs = 0;
    float barValue = 0;

    static constexpr unsigned kArchiveMinBytes = 14;
    bool operator==(const GeneralReinfRecord&) const = default;
};

// One row of grid 123: 0 support (top) reinforcement, 1 span (bottom).
struct BarArrangementRecord {
    short defaultSteelType = 0;
    short defaultBarSize = 0;
    short defaultMaxBarSize = 0;
    short defaultMinBarSize = 0;
    float maxBarSpacing = 0;
    float minBarSpacing = 0;
    float minContinuous = 0;
    float minIntoEndSupport = 0;
    float minIntoInternalSupport = 0;
    float defaultMaxBarValue = 0;
    float defaultMinBarValue = 0;
    float defaultBarValue = 0;
    char infillBars = 'N';
    char staggerBars = 'N';

    static constexpr unsigned kArchiveMinBytes = 42;
    bool operator==(const BarArrangementRecord&) const = default;
};

// Element records of the frame file. The readers read the layout of the
// given file version; the writers always write the newest.
Archive& ReadReinfLayer(Archive& ar, ReinfLayer& layer, int fileVersion);
void WriteReinfLayer(Archive& ar, const ReinfLayer& layer);
Archive& ReadGeneralReinfRecord(Archive& ar, GeneralReinfRecord& record);
void WriteGeneralReinfRecord(Archive& ar, const GeneralReinfRecord& record);
Archive& ReadBarArrangementRecord(Archive& ar, BarArrangementRecord& record, int fileVersion);
void WriteBarArrangementRecord(Archive& ar, const BarArrangementRecord& record);

// The archive forms the arrays use when storing (the writers above).
inline Archive& operator<<(Archive& ar, const ReinfLayer& v) { WriteReinfLayer(ar, v); return ar; }
inline Archive& operator<<(Archive& ar, const GeneralReinfRecord& v) { WriteGeneralReinfRecord(ar, v); return ar; }
inline Archive& operator<<(Archive& ar, const BarArrangementRecord& v) { WriteBarArrangementRecord(ar, v); return ar; }
Archive& operator>>(Archive& ar, ReinfLayer& v);            // newest layout
Archive& operator>>(Archive& ar, GeneralReinfRecord& v);
Archive& operator>>(Archive& ar, BarArrangementRecord& v);  // newest layout

// Grid id of a layer kind: 118, 119, 120, 121, 122, 611; 0 for any other.
int GridIdOfKind(int kind);
// Rounds a length (mm) down or up to the display step of the current unit
// system: 50 mm (SI), 5 cm (metric), 1 in (imperial); a unit system without
// a step leaves the length unchanged.
void RoundDownToDisplayStep(float& length);
void RoundUpToDisplayStep(float& length);
// Cut lengths of staggers at a section.
float LengthPastStart(float x, float limit, float start);
float LengthToEnd(float x, float limit, float start);

class InReinfDataSet : public FrameItemDataSet {
public:
    static constexpr int kKindCount = 6;
    static constexpr int kNoKind = 6;
    static constexpr int kGeneralRows = 6;
    static constexpr int kArrangementRows = 2;

    InReinfDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    explicit InReinfDataSet(CGridDataItemList* owner);
    InReinfDataSet();
    InReinfDataSet(const InReinfDataSet&) = default;
    InReinfDataSet& operator=(const InReinfDataSet&) = default;
    ~InReinfDataSet() override = default;

    // ------------------------------------------------ grid item overrides
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;
    std::string GetGridTitle(int gridId) override;
    bool GetCellValuePointer(CellValueRef& value, int field, int record, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    int GetCellState(int field, int record, int gridId, int sub, DocView* view) override;
    // Why a greyed (state 2) or read-only (state 1) cell of GetCellState
    // takes no value; "" for a cell that takes one.
    std::string GetDisabledReason(int field, int record, int gridId, int sub) override;
    bool IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) override;
    void Update() override;
    bool IsCellValueValid(int field, int record, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int field, int record, int flag, int gridId, int sub, DocView* view) override;
    bool CheckInput() override;
    void OnMaterialsChanged(int highlight) override;
    void OnGeneralDataChanged(int highlight) override;

    // ------------------------------------------------ small helpers
    // Strip count of the frame: |numOfStrips| of the general data (1 without
    // one).
    int GetStripCount() const;
    short GetLayerCount(int strip, int kind) const { return layerCounts.Get(strip, kind); }
    ReinfLayer& Layer(int strip, int kind, int layer) { return layers.At(strip, kind, layer); }
    const ReinfLayer& Layer(int strip, int kind, int layer) const { return layers.At(strip, kind, layer); }
    // Location of column j (start of span j) and of a layer's ends.
    float GetColumnLocation(int column) const;
    float GetLeftEndLocation(int strip, int kind, int layer) const;
    float GetRightEndLocation(int strip, int kind, int layer) const;
    // The same with the frame's spans (FrameSpans()) found once by a caller that
    // asks for the ends of many layers.
    const InSpansDataSet* FrameSpans() const;
    float GetLeftEndLocation(const InSpansDataSet* spans, int strip, int kind, int layer) const;
    float GetRightEndLocation(const InSpansDataSet* spans, int strip, int kind, int layer) const;
    float GetFrameStart() const;
    float GetFrameEnd() const;
    int GetFirstColumn() const;  // 1 - leftCantilever
    int GetLastColumn() const;   // numOfSupports + rightCantilever
    // Makes room for n layers of a strip and kind (third extent at least
    // n + 1), keeping what is held.
    void EnsureLayerCapacity(int n);
    // Rebuilds rowLabels: "1" to the largest layer count.
    void RebuildRowLabels();
    // The size list of a combined material index; the size lists of one
    // row of a zone or user-defined grid.
    std::string GetSizeListOfIndex(int index);
    // made, when given, keeps the lists made for the rows before (one pass
    // over the rows makes each list once).
    void SetRowSizeLists(int gridId, int record, std::map<std::pair<int, int>, std::string>* made = nullptr);

    // ------------------------------------------------ combined index, covers
    void MakeMaterialIndex(short* out, short steelKind, short row) const;
    void RaiseCoverForBar(short kind, short steelKind, short materialRow, short barSize, float* cover) const;

    // ------------------------------------------------ new frame, code defaults
    // settings may be null (legacy files of old versions).
    void ApplyNewFrameSettings(const NewFrameSettings* settings);
    void ApplyNewFrameSettings(const NewFrameSettings& settings) { ApplyNewFrameSettings(&settings); }
    // strip 0: every strip 1 .. strip count.
    void CreateDefaultZones(int strip);
    void ApplyCodeBarSpacing();
    void ApplyCodeMinimumReinforcement();
    void ApplyDefaultShearLegs();

    // ------------------------------------------------ deleting
    void RemoveLayers(int kind, int strip, short& count, int first, int number);
    void DeleteLayers(int kind, int strip, int first, int number);
    bool DeleteZones(int kind, int strip, int first, int mode, int number);
    void DeleteSelectedZones(int kind, int firstRow, int mode, int rowCount);
    void DeleteSelectedBars(int kind, int firstRow, int rowCount);
    void DeleteSelectedMetalDecking(int firstRow, int rowCount);
    void ClearUserDefinedReinforcement();
    // ------------------------------------------------ pattern from the last design
    // "Insert reinforcement pattern from last design": for every strip s the
    // designed layers of the layout (layout[s - 1][i], i from 1 to
    // counts[s - 1]) past the strip's user-defined bars are appended, top
    // bars (placement 5) as user-defined top bars, bottom bars (6) as
    // bottom bars, with covers raised to clear their bar and development
    // percentages rounded to what the grids accept; the new rows are
    // highlighted.
    void InsertPatternFromLastDesign(const MultiDimArray<ReinfLayer>& layout, const MultiDimArray<short>& counts);

    // ------------------------------------------------ design-zone cell changes
    int OnDesignZoneCellChanged(int field, int record, short kind, short strip);
    int OnZoneLeftRefColumnChanged(short kind, short strip, short layer);
    int OnZoneRightRefColumnChanged(short kind, short strip, short layer);
    int OnZoneLeftDistanceChanged(short kind, short strip, short layer);
    int OnZoneRightDistanceChanged(short kind, short strip, short layer);
    short AbsorbCoveredZones(short kind, short strip, float xFirst, float xLast, short* first, short* last);
    // The two forms of the end rules (left true: the left end).
    int OnZoneRefColumnChanged(short kind, short strip, short layer, bool left);
    int OnZoneDistanceChanged(short kind, short strip, short layer, bool left);
    // The neighbouring zone's meeting end follows the edited end.
    void FollowNeighbour(short kind, short strip, short layer, bool left, bool keepPrevious);
    // Distance and stagger of an end placed from its relative positions by
    // the layer's placement rule (unchanged for a fixed layer).
    void PlaceEndFromRatios(short kind, short strip, short layer, bool left, float* distance, float* stagger);
    // Highlights one cell of the kind's grid (while interactive); marks the
    // design-zone and user-defined pages for refresh.
    void HighlightLayerCell(short kind, short strip, short layer, int field);
    void RefreshLayerPages();
    // The area of a user-defined layer's or deck's own type and size (0
    // when the materials have no such size).
    float GetOwnArea(short strip, short kind, short layer);
    // Tells the output tree whether any layer is attached after the
    // PreExisting load case.
    void RefreshPreExistingNodes();

    // ------------------------------------------------ file record upgrades
    // Files up to version 6208 kept covers to the layers' steel centroid:
    // every cover is taken to the bar face, the general covers of the
    // general data with them. Files up to 6209 lack the bar levels.
    void ConvertCoversToBarFaces();
    void ComputeBarLevels();
    // The material tables the reinforcement uses, for the input report:
    // the general rows, then one record per layer type in use, decks as
    // supplier then sheet.
    void CollectMaterialUsage(std::vector<MaterialUsage>& usage);
    bool UsesMetalDecking();

    // ------------------------------------------------ prepared layers and span changes
    // Puts the usable entries 1 .. count of a prepared list into the strip
    // and kind: design zones by their place along the frame (the zones they
    // overlap cut back, split or absorbed), bars and decks as a block at
    // layer `position` with covers that follow the concrete surface (face 0
    // top, 1 bottom).
    void InsertPreparedLayers(short strip, short kind, short count, float baseLeftCover, float baseRightCover,
                              MultiDimArray<ReinfLayer>* list, short position, short face);
    // One design zone of the list placed among the zones; 1 when placed.
    int InsertDesignZone(short kind, short strip, MultiDimArray<ReinfLayer>* list, short entry);
    // The usable entries of the list as consecutive layers from `position`;
    // `added` is their number.
    void InsertLayersAt(short strip, short kind, short count, MultiDimArray<ReinfLayer>* list, short position,
                        short added);
    bool OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                         int oldSpanCount) override;
    bool OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) override;

    // ------------------------------------------------ general-data followers
    // A general cover changed: layers that still used the old one take the
    // new one. An axis depth limit edited: the layers of the kind checked
    // against their minimum covers; set from the design code: the end
    // covers raised to it. A new member type: arrangement rules and zone
    // bar sizes from the design code and materials.
    void OnTopCoverChanged(float oldCover);
    void OnBottomCoverChanged(float oldCover);
    void EnforceMinimumCoversOfKind(short kind);
    void OnTopAxisDepthLimitChanged();
    void OnBottomAxisDepthLimitChanged();
    void ApplyDesignCodeReinforcementDefaults();
    // The reinforcement section of the legacy text file, read through the
    // container's token readers in the container's two passes (pass 1 the
    // strip widths, distribution fractions and general rows, any other the
    // layers; version the file's own number, e.g. 5.10). A damaged section
    // raises the archive's damaged-file error and the frame keeps what it
    // held.
    void ReadLegacyText(Archive& ar, short pass, float legacyVersion);
    // The type row of a steel type (0 bar, 1 mesh, 2 FRP, 3 deck sheet of
    // the active supplier) whose size is nearest, bar and mesh types only
    // among those of the material class; the index as general row `row`
    // keeps it.
    void FindMaterialRowBySize(short row, short steelType, short materialClass, float size, short* materialIndex,
                               short* materialRow);
    // One layer entry of the legacy section into layer l of the strip and
    // kind.
    void ReadLegacyLayer(Archive& ar, FrameDataSets& sets, bool withRightCover, short strip, short kind, short l);
    // The section itself (version in hundredths).
    void ReadLegacySection(Archive& ar, FrameDataSets& sets, short pass, long version);

    // ------------------------------------------------ layer end geometry
    float GetEndRatio(short kind, short strip, short layer, short end);
    float GetStaggerRatio(short kind, short strip, short layer, short end);
    void GetSpanPatternLeftEnd(short kind, short column, float endCover, float fraction, float shortFraction,
                               short steelType, float* distance, float* stagger);
    void GetSpanPatternRightEnd(short kind, short span, float endCover, float fraction, float shortFraction,
                                short steelType, float* distance, float* stagger);
    void GetSupportBarLeftEnd(short kind, short column, float endCover, float fraction, float shortFraction,
                              short steelType, float* distance, float* stagger);
    void GetSupportBarRightEnd(short kind, short column, float endCover, float fraction, float shortFraction,
                               short steelType, float* distance, float* stagger);
    void GetLappedBarLeftEnd(short kind, short column, float endCover, float fraction, float shortFraction,
                             short steelType, float* distance, float* stagger);
    void GetLappedBarRightEnd(short kind, short column, float endCover, float fraction, float shortFraction,
                              short steelType, float* distance, float* stagger);
    void RereferenceLeftEnd(short strip, short kind, short layer);
    void RereferenceRightEnd(short strip, short kind, short layer);

    // ------------------------------------------------ covers and levels
    float GetHighestTopLevel(short strip, float x0, float x1, float* levelAtStart, float* levelAtEnd);
    float GetLowestSoffitLevel(short strip, float x0, float x1, float* levelAtStart, float* levelAtEnd);
    float GetGoverningSurfaceLevel(short kind, short strip, short layer);
    float GetEffectiveCover(short kind, short strip, short layer, short end);
    float GetBarLevel(short kind, short strip, short layer, short end);
    void RestoreEndCovers(short kind, short strip, short layer, float* leftCover, float* rightCover, float* level);
    short EnforceMinimumCovers(short kind, short strip, short steelType, short materialRow, short barSize,
                               short layer);

    // ------------------------------------------------ input check
    float GetLayerBarDiameter(short strip, short kind, short layer);
    float GetLayerBarArea(short strip, short kind, short layer);
    float GetLayerLength(short kind, short strip, short layer) const;
    bool IsInsideConcrete(short strip, float x, float level, float margin, short endSide, short face);
    bool HasSoffitChangeAt(short strip, short point, float x, short pointCopy);

    // ------------------------------------------------ metal-deck voids
    bool RebuildMetalDeckVoids(bool skip, int rebuildArg);
    void ClearMetalDeckVoids(bool rebuildModels);
    bool HasMetalDecking() const;

    // ------------------------------------------------ cross-checks
    short GetDuctilityClassInUse();
    bool CheckFrpStrainLimit();
    bool HasMetalDeckData(short supplier);
    void LimitDeckSheetsToSectionWidth();
    bool ClearCopiedLayers();
    // Adds one layer of a kind (0 top zone, 1 bottom zone, 2 top, 3 bottom,
    // 4 general bar) on a face (0 top, 1 bottom) to the current strip's
    // list: bars before the layer of grid record `row` (-1 after the last),
    // zones by their place along the frame.
    void AddLayer(short kind, short face, int row, short leftRefColumn, short rightRefColumn, float leftDistance,
                  float rightDistance, float leftCover, float rightCover);
    // A new layer's steel, material, bar size and development.
    ReinfLayer MakeNewLayer(short kind) const;
    // A span pattern: one layer in each span leftSpan .. rightSpan, each
    // between the two columns of its span, its ends at the main fraction of
    // the span (the short bars at the short fraction, the stagger).
    void AddSpanPattern(short kind, short face, int row, int leftSpan, int rightSpan, float mainFraction,
                        float shortFraction, float cover);
    // A support pattern over columns leftColumn .. rightColumn: choice 1094
    // bars local over the columns, 1095 with a secondary bar in each span,
    // 1096 bars lapping at midspan; any other choice adds nothing.
    void AddSupportPattern(int choice, short kind, short face, int row, int leftColumn, int rightColumn,
                           float mainFraction, float shortFraction, float cover);
    void AddLocalSupportPattern(short kind, short face, int row, int leftColumn, int rightColumn, float mainFraction,
                                float shortFraction, float cover);
    void AddSecondarySupportPattern(short kind, short face, int row, int leftColumn, int rightColumn,
                                    float mainFraction, float shortFraction, float cover);
    void AddLappedSupportPattern(short kind, short face, int row, int leftColumn, int rightColumn, float mainFraction,
                                 float shortFraction, float cover);
    // Copy Data: the layers of the data rows (0-based) of the current
    // strip's list of a kind, whole, into the data set's own buffer; false
    // (the buffer kept) when a row is not a layer of the list.
    bool CopyLayers(int kind, const std::vector<int>& rows);
    // Paste Data is possible into a list of the kind copied.
    bool CanPasteLayers(int kind) const;
    // The copied layers inserted at layer number `position` (1-based; 0 or
    // less: after the last) of the current strip's list of the kind.
    bool PasteLayers(int kind, int position);

    // ------------------------------------------------ material references
    void OnMaterialTypeInserted(int steelType, int row);
    void OnMaterialSizeInserted(int steelType, int row, int typeRow);
    bool IsMaterialTypeInUse(int steelType, int first, int count);
    void OnMaterialTypesDeleted(int steelType, int first, int count);
    bool IsMaterialSizeInUse(int steelType, int first, int count, int typeRow);
    void OnMaterialSizesDeleted(int steelType, int first, int count, int typeRow);
    void OnDeckSheetInserted(int row);
    void OnDeckThicknessInserted(int row, int sheetRow);
    bool IsDeckSheetInUse(int first, int count);
    void OnDeckSheetsDeleted(int first, int count);
    bool IsDeckThicknessInUse(int first, int count, int sheetRow);
    void OnDeckThicknessesDeleted(int first, int count, int sheetRow);
    void OnMaterialAreaChanged(int steelType, int typeRow, int sizeRow);
    float GetBarArea(int generalRow, int sizeRow);
    void SplitMaterialIndex(int index, short* steelType, short* typeRow);
    void FindNearestSize(int steelType, int typeRow, float area, short* sizeRow, float* sizeArea);
    void FindNearestSizeOfRow(int generalRow, int typeRow, float area, short* sizeRow, float* sizeArea);

    // ------------------------------------------------ metal decking
    void AddMetalDeckingToAllSpans(int row, int sheetRow, int thicknessRow);
    void AddMetalDeckingToSpan(int row, int span, int sheetRow, int thicknessRow);
    void InsertMetalDecks(int row, int firstSpan, int lastSpan, int sheetRow, int thicknessRow);
    bool CanTakeMetalDeck(int span);
    void UpdateDeckDepths(int strip, int deck);
    void UpdateAllDeckDepths();
    void GetDeckEndDepths(int strip, int deck, float* leftDepth, float* rightDepth);
    void RefreshDeckValues();
    int FindNearestDeckThickness(int sheetRow, float thickness);

    // ------------------------------------------------ followers
    void OnGeneralDataEdited();
    // A general record's material index split into its steel type and row;
    // the bar and mesh records (0, 1) pass theirs on to the zone layers.
    void DecodeGeneralMaterial(int generalRow);
    void DecodeGeneralRecord(int generalRow);
    void ApplyGeneralMaterialsToLayers();
    void LoadArrangementBarSizes();
    void ResetZoneBarSizes();
    void RefitUserDefinedLayers();
    void RematchMetalDecks(int highlight);
    short GetDefaultBarSizes(int baseRow, int offset, short* type, short* maxSize, short* minSize,
                             short* preferred);
    void OnStripCountChanged();
    void OnSpanGeometryChanged(int span);
    void OnColumnGeometryChanged(int column);
    void OnTransverseBeamChanged(int column, bool quiet);
    int ReplaceLayerEnds(short kind, short strip, short layer);
    void RefreshUserDefinedCovers();
    void RefreshLayerCovers(short strip, short kind, short layer);
    void ClearRightStaggers(short strip, short kind);

    // ------------------------------------------------ refit and queries
    void RefitLayerBarSizes(short strip, short kind, short materialRow, short steelType, short layer,
                            short takeMaterial);
    void RefitBarSizesAfterMaterialChange(short generalRow);
    short IsCoveredByMetalDeck(short strip, float x0, float x1, short span);
    int HasPreExistingLayers();

    // ------------------------------------------------ members (in order)
    MultiDimArray<ReinfLayer> layers;              // [strip][kind][layer]
    MultiDimArray<short> layerCounts;              // [strip][kind]
    int currentStrip = 0;                          // 0-based strip of the layer grids
    MultiDimArray<GeneralReinfRecord> generalReinf;        // [6], grid 12
    MultiDimArray<BarArrangementRecord> arrangementRules;  // [2], grid 123
    int interactive = 1;                           // 0 while rebuilt silently
    int hasLayersAfterPreExisting = 0;
    short clipboardStrip = -1;
    int clipboardKind = kNoKind;
    MultiDimArray<ReinfLayer> clipboardLayers;     // [n]
    MultiDimArray<float> deckSheetProperties;      // [deck of strip 1][8]
    CStr deckSupplierName;
    MultiDimArray<CStr> rowLabels;                 // [m + 1]
    short spareShortA = 0;
    short spareShortB = 0;
    int spareInt1 = 0;
    int spareInt2 = 0;
    MultiDimArray<float> spareFloats;              // never given dimensions
    int spareInts[8] = {};
    short spareShorts[8] = {};

    // ====================================================================
    // Declarations added by the second half of the reinforcement work go
    // below this line (definitions in their own .cpp files).
    // ====================================================================
    // The area of a size in the size table of a steel type's type row (bar,
    // mesh, FRP; for a metal deck the thickness rows of a sheet of the
    // active supplier); 0 for a negative size or another steel type.
    float GetSizeArea(short steelType, short typeRow, short size);
    // The stored areas of one general row (and what depends on it) that use
    // the size row take its current area.
    void RefreshSizeArea(short steelType, short typeRow, short sizeRow, short generalRow);

private:
    // The location of column j of the spans; 0 without them.
    static float ColumnLocation(const InSpansDataSet* spans, int column);
};
