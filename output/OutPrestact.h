// The tendon actions ("Prestress", 412; "Tendon Actions" in the output
// tree): the loads that each tendon puts on the concrete, per tendon,
// design strip and load kind (2 service, 1 transfer).
//
// Indices of every load array: tendon 1..tendon count, strip 1..number of
// design strips, kind 1..2, load 1..n (index 0 of kind and load not used).
// - distributedLoads: the forces of the curved stretches (kN/m);
// - pointLoads: the vertical forces at the anchorages (codes -1 start, -2
//   end), at kinks of the profile (-3 in a span, -4 on a support) and at
//   changes of the centroid (-7 on a support, k at point k of the section
//   model), kN;
// - pointMoments: the anchorage moments P e (codes -1, -2), the moments of
//   the curved pieces (-6) and of the centroid changes (-7, k), kNm;
// - analysisLoads: the tendon's primary moment diagram P e / 1000 per step
//   of the walk along it (kNm, distances mm from the start of span row
//   refColumn, spareValue the force P, spareCode -6), from which the frame
//   analysis builds the tendon's load case.
// Loads are downward positive, as the loads data set's; the eccentricity e
// of the anchorage moments and of the primary moment is the tendon's level
// above the centroid (a tendon below the centroid gives a negative, hogging
// moment).
//
// The item's record in the frame file: loadCounts, distributedLoads,
// pointLoads, pointMoments, pointMoments again (a reader keeps the second
// copy), then the base's calculated flag. The analysis loads and the
// scalars are not stored.
#pragma once

#include <memory>
#include <vector>

#include "foundation/MultiDimArray.h"
#include "input/loads/LoadRecords.h"
#include "output/OutputDataItem.h"
#include "output/TendonLoadRows.h"

class InPrestressDataSet;
class InSpansDataSet;
class OutPrestressForces;
class OutXLocation;
class TendonProf;
class FrameModel;

// One distributed tendon load along a span: in the file the layout of the
// loads data set's load segments (40 bytes; 36 before 6213, without the
// second factor).
// In memory the short fields come first (40 bytes without padding); the
// file's order is the one Serialize and Fields give.
struct TendonLineLoad {
    short column = 0;          // span the locations are measured from
    short spare1 = 0;
    short spare2 = 0;
    short typeCode = 0;
    float startLocation = 0.0f;
    float startValue = 0.0f;   // kN/m
    float endLocation = 0.0f;
    float endValue = 0.0f;
    float factor1 = 1.0f;
    float factor2 = 1.0f;
    float prestressForce = 0.0f;  // kN at the load's start
    float transferFactor = 0.0f;

    static constexpr unsigned kArchiveMinBytes = 36;
    void Serialize(Archive& ar);
    // The bytes one load takes in the file being read, and its fields
    // from those bytes.
    static size_t StoredBytes();
    void TakeStored(const uint8_t* p);
    // Calls f with every field, in the order they are written.
    template <class F>
    void Fields(F&& f) {
        f(column, startLocation, startValue, endLocation, endValue, factor1, factor2, spare1, spare2, prestressForce,
          typeCode, transferFactor);
    }
    friend bool operator==(const TendonLineLoad&, const TendonLineLoad&) = default;
};

// The point records use the loads data set's point record: refColumn the
// span, distance the location in it, load the value, spareA the quantity it
// was made from, spareB the prestress force, spareCode the type code and
// spareC the transfer factor.
class OutPrestact : public OutputDataItem {
public:
    explicit OutPrestact(CDruxDoc* document);
    ~OutPrestact() override;
    void ResetResults() override;
    void Serialize(Archive& ar) override;
    // The "Tendon Actions" tables of load kind 2 for every tendon and
    // strip; null while the item is not calculated.
    CGlyph* BuildTable(PrintViewState* view, int reportId, std::vector<int>* context) override;
    // The "Tendon Actions" load diagrams of load kind 2 for every tendon
    // and strip, on one scale; null while the item is not calculated.
    CGlyph* BuildGraphic(PrintViewState* view, int reportType, std::vector<int>* context) override;
    // The unit of a column of table 0 to 3 in the unit system in use: 652
    // for a table outside them, 0 beyond a table's last column.
    int GetTableColumnUnitId(int table, int column);

    // ---- the calculation (OutPrestactCalc.cpp)
    // Sizes the arrays for the frame's tendons and strips, every count 0.
    void PrepareArrays();
    // The loads of one tendon and strip in both kinds, kind 2 then kind 1,
    // from the stations along the tendon and the walk between them.
    void CalcTendonActions(short tendon, short strip);
    // The loads of every tendon and strip of the prestress data set, as
    // PrepareArrays and then CalcTendonActions of each tendon and strip in
    // turn leave them: one walk at a time, its storage used again by the
    // next tendon's (and the next calculation's) walk.
    void CalcEveryTendonsActions();
    // The loads of one curved stretch from start to end (mm from the
    // span's start) cut into `pieces` equal pieces, of curvature
    // coefficient `coefficient` (half the second derivative of the height,
    // 1/mm).
    void AddCurvedSegmentLoads(short span, float start, float end, double coefficient, short code, short tendon,
                               short strip, short kind, float factor, short pieces);
    // Appends x as a station when it lies strictly inside the tendon's
    // effective extent, growing the list by 10 when full.
    void AddTendonStation(short tendon, short strip, short* count, MultiDimArray<float>& list, float x);
    int IsAtSpanEnd(float x);
    short FindSpanAt(float x);
    void FindTendonSpans(float* start, float* end, short* firstSpan);
    int GetStrandsAround(short strip, short span, short tendon, float x, short* before, short* after);
    void GetStrandsAtTendonEnds(short tendon, short span, short strip, short* atStart, short* atEnd);
    // The vertical load of a curved piece of tendon force P, coefficient
    // kappa (1/mm), slope angle theta, force drop dP over length L (mm),
    // kN/m downward positive: the load's direction phi = theta + pi/2 for
    // a sag and a hog alike.
    static double CurvedPieceLoad(double P, double kappa, double theta, double dP, double L);

    // What the calculation reads, set by the frame document for its run.
    OutPrestressForces* forces = nullptr;
    OutXLocation* points = nullptr;
    TendonProf* profile = nullptr;
    FrameModel* sectionModel = nullptr;  // the document's mode-5 model
    // Per span row the member segments of the frame properties (counts and
    // lengths), when the frame properties are calculated.
    const MultiDimArray<short>* segmentCounts = nullptr;
    const MultiDimArray<float>* segmentLengths = nullptr;

    // ---- stored
    MultiDimArray<short> loadCounts{0, 0, 0, 0, 4};                               // [t][s][kind][1 dist, 2 point, 3 moment]
    // Each row [t][s][kind] holds its own records (in the file the full
    // arrays of the extents).
    TendonLoadRows<TendonLineLoad> distributedLoads{TendonLineLoad{}, 0, 0, 0, 0};  // [t][s][kind][k]
    TendonLoadRows<PointLoadRecord> pointLoads{PointLoadRecord{}, 0, 0, 0, 0};     // [t][s][kind][k]
    TendonLoadRows<PointLoadRecord> pointMoments{PointLoadRecord{}, 0, 0, 0, 0};   // [t][s][kind][k]

    // ---- not stored
    MultiDimArray<short> analysisLoadCounts{0, 0, 0, 0, 4};                           // [t][s][kind][3]
    // Read by Get and written by Put (each record in the fields the walk
    // writes, others kept whole).
    TendonSegmentRows<LoadSegmentRecord> analysisLoads{LoadSegmentRecord{}, 0, 0, 0, 0};  // [t][s][kind][k]
    short lastTendonSpan = 0;
    float changePointCounter = 0.0f;
    int hasChartData = 0;

private:
    // One tendon's walk: its stations and steps with what they read, and
    // per step the values of its curved piece that both kinds share.
    struct TendonWalk;
    // The walk of one tendon and strip; false when the tendon has nothing
    // to walk (its loads are then left as they are).
    bool WalkTendon(short tendon, short strip, TendonWalk& walk);
    // The loads of a walked tendon and strip in both kinds, each kind's
    // counts from 0.
    void AddWalkLoads(short tendon, short strip, TendonWalk& walk);
    // The loads of the walk made afresh (AddWalkLoads's rows found in place
    // or not, and the room the walk's loads need).
    void MakeWalkLoads(short tendon, short strip, const TendonWalk& walk, bool inPlace, const int room[4]);
    // The extent of the last dimension each load array (distributed,
    // point loads, point moments, analysis loads) needs for a walk.
    static void LoadRoomOf(const TendonWalk& walk, int room[4]);
    // The arrays of the frame's tendons and strips, every count 0 and every
    // load the default, their last dimensions of the extents given.
    void ShapeArrays(const int room[4]);
    // Forgets the section model's centroids and locations read.
    void ForgetSectionReads();
    // The storage of a walk per strip, used again by the walks of every
    // tendon along the strip in turn.
    std::vector<std::unique_ptr<TendonWalk>> keptWalks_;
    InSpansDataSet* Spans();
    InPrestressDataSet* Prestress();
    // The tendon's force in the strip at x, kN: the strands times the
    // tendons times the force per strand of the kind (2 service, else
    // transfer), linear between the calculation points.
    float TendonForceAt(short tendon, short strip, short span, float x, short kind);
    // Both kinds at once: P[1] transfer, P[2] service.
    void TendonForcesAt(short tendon, short strip, short span, float x, float P[3]);
    // One curved piece from xa to xb along the frame of forces P1 and P2 at
    // its ends.
    void AddCurvedPiece(short span, float xa, float xb, double coefficient, short code, short tendon, short strip,
                        short kind, float factor, float P1, float P2);
    // What a curved piece reads of the profile and the section model, the
    // same for both kinds; the piece from what was read.
    struct PieceReads;
    PieceReads ReadPiece(short span, float xa, float xb, short tendon, short strip);
    // The same written into `reads` in place (every field of it).
    void ReadPiece(PieceReads& reads, short span, float xa, float xb, short tendon, short strip);
    void AddCurvedPiece(short span, float xa, float xb, double coefficient, short code, short tendon, short strip,
                        short kind, float factor, float P1, float P2, const PieceReads& reads);
    // The depth of the strip section's centroid at x on a side (1 after x,
    // 2 before it), mm, linear between the section model's points.
    float CentroidAt(short strip, short span, float x, int side);
    // The centroids of the model points read in this calculation: key
    // (strip, point, side).
    std::vector<float> centroidCache;
    std::vector<float> locationCache;  // the model's point locations, as centroidCache
    int cacheStrip = -1;
    int locationOrder = 0;  // 1 when locationCache rises along the model, -1 when not, 0 not known yet
    int locationHint = 2;   // where the search of the rising locations ended last
    // Appends a record to one of the load arrays, growing it by 10.
    TendonLineLoad& NewDistributedLoad(short tendon, short strip, short kind);
    PointLoadRecord& NewPointRecord(TendonLoadRows<PointLoadRecord>& list, int slot, short tendon, short strip,
                                    short kind);
    void NewAnalysisLoad(short tendon, short strip, short kind, const LoadSegmentRecord& load);
    int TendonSlots() const;
    int StripSlots() const;
};
