// The loads section of a legacy frame text file (".dat"): read in the first
// pass into the load cases of the legacy numbering, stepped over in the
// second, which then removes the cases that stayed empty; the legacy
// combination tables become the combination tables. A count that does not
// fit the tables makes the file damaged, and a refused read leaves the data
// set as it was.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/loads/LoadsFrame.h"
#include "platform/Archive.h"

namespace {

// The counts the legacy program could hold at most.
constexpr int kMaxLegacyCount = 10000;
constexpr int kMaxLegacyCases = 300;

// Turns a column number stored as a float into a short by cutting the fraction: 2.7 gives 2 and
// -2.7 gives -2. The test is written as a negated less-than so that a NaN, for which the
// comparison is false, gives 0 like a value outside the short range; 40000 gives 0 too.
short Truncated(float v) {
    if (!(std::fabs(v) < 32767.0f)) return 0;
    return static_cast<short>(std::trunc(v));
}

// The ultimate and the other kinds' columns from the legacy columns.
constexpr int kUltimateFrom[11] = {0, 6, 7, 3, 4, 5, 10, 11, 12, 13, 14};
constexpr int kOtherFrom[10] = {0, 2, 3, 4, 5, 10, 11, 12, 13, 14};

}  // namespace

// The largest counts of the section. They size the first pass's tables and then serve as the
// limits for the counts of each case.
struct InLoadsDataSet::LegacyCounts {
    short points = 0, distributed = 0, pointLoads = 0, moments = 0;
};

// Reads the section for one pass; a pass other than 1 is taken as the second. The first pass has
// to come before it, because the second decides which cases to remove from the loadCount values
// the first one stored.
void InLoadsDataSet::ReadLegacyText(Archive& ar, short pass, float legacyVersion, int secondPass) {
    FrameDataSets* sets = GetDataSets();
    if (!sets || !Spans() || !General()) ar.Fail(ArchiveException::genericException, "loads outside a frame");
    // Before 4.299 the file holds two cases fewer than numOfLoadCases, so at least 3 are needed
    // there to leave one case to read.
    if (numOfLoadCases < 1 || numOfLoadCases > kMaxLegacyCases || (legacyVersion < 4.299f && numOfLoadCases < 3))
        ar.Fail(ArchiveException::badIndex, "legacy file: load case count");
    // The section is read into a copy: a damaged file changes nothing.
    InLoadsDataSet work(*this);
    // Both passes work on the copy and use its numOfLoadCases, which the second pass lowers; the
    // assignment below is reached when the whole pass has gone through.
    if (pass == 1) work.ReadLegacyFirstPass(ar, *sets, legacyVersion);
    else work.ReadLegacySecondPass(ar, *sets, legacyVersion);
    (void)secondPass;
    *this = work;
}

// Reads the start of the section, which both passes need. The order of the reads is the file's
// layout, so values that are not wanted are still read to keep the position right.
InLoadsDataSet::LegacyCounts InLoadsDataSet::ReadLegacyHead(Archive& ar, FrameDataSets& sets) {
    const loadsframe::FrameSpans frame(Spans());
    // One float per slot, then a string, are read and dropped.
    for (int s = frame.FirstSlot(); s <= frame.LastSlot(); ++s) sets.ReadLegacyFloat(ar);
    sets.ReadLegacyString(ar);
    LegacyCounts c;
    c.points = sets.ReadLegacyShort(ar);
    const short generated = sets.ReadLegacyShort(ar);
    c.distributed = sets.ReadLegacyShort(ar);
    c.pointLoads = sets.ReadLegacyShort(ar);
    c.moments = sets.ReadLegacyShort(ar);
    for (short v : {c.points, generated, c.distributed, c.pointLoads, c.moments})
        if (v < 0 || v > kMaxLegacyCount) ar.Fail(ArchiveException::badIndex, "legacy file: load count");
    // The generated count is checked with the others but kept in a member instead of the returned
    // counts; the first pass puts it into slice 0 of loadCount.
    legacyGeneratedCount = generated;
    return c;
}

// A case block's title and counts: B2 (count 5), B3 distributed, B4 point,
// B5 moment loads, B6 diagram; loads beyond the largest counts of the
// section do not fit its tables.
void InLoadsDataSet::ReadLegacyCaseHead(Archive& ar, FrameDataSets& sets, const LegacyCounts& counts, short b[5]) {
    sets.ReadLegacyString(ar);
    // The array starts at B2: b[0] is B2, b[1] the distributed, b[2] the point, b[3] the moment
    // loads and b[4] B6.
    for (int k = 0; k < 5; ++k) b[k] = sets.ReadLegacyShort(ar);
    // A count equal to the section's largest is allowed, since the tables have one entry more:
    // with 3 point loads the extent is 4 and rows 1 to 3 are used.
    if (b[1] < 0 || b[1] > counts.distributed || b[2] < 0 || b[2] > counts.pointLoads || b[3] < 0 ||
        b[3] > counts.moments)
        ar.Fail(ArchiveException::badIndex, "legacy file: loads of a case");
}

// Sizes the tables, fills them from the case blocks, then brings load positions and combinations
// into the present form. The head has to be read before the sizing because its counts give the
// extents.
void InLoadsDataSet::ReadLegacyFirstPass(Archive& ar, FrameDataSets& sets, float version) {
    const InSpansDataSet* spans = Spans();
    const InGeneralDataSet* general = General();
    const loadsframe::FrameSpans frame(spans);
    SetDesignCodeFamily();
    // Stays 0 between the passes; the end of the second pass sets it back to 1.
    notifyViews = 0;
    const LegacyCounts counts = ReadLegacyHead(ar, sets);
    // Cases are numbered from 1, so the tables get one slice more than there are cases.
    const int n1 = numOfLoadCases + 1;
    const int columns = frame.ColumnCount();
    // The strip count can be negative, so its size is used for the table widths, while the beam
    // test below compares the signed value.
    const int strips = std::abs(static_cast<int>(general->numOfStrips));
    const bool beamStrip = general->memberType == 1 && general->numOfStrips == 1;
    // The column of loadCount for distributed loads: 1 goes with lineLoads, 7 with panelLoads. The
    // extension loop further down picks its counts by the same pair.
    const int d = beamStrip ? 1 : 7;
    const int D = std::max<int>(counts.distributed, 1) + 1;
    // Slot 0 is always counted, the slot after the last span only with a right cantilever: 3 spans
    // and a right cantilever give 5 slots, 0 to 4.
    const int diagramSlots = frame.SpanCount() + frame.RightCantilever() + 1;
    loadCaseDescription.Resize(n1);
    loadCaseInfo.Resize(n1);
    loadCount.Resize(n1, 10);
    loadCount.At(0, d) = legacyGeneratedCount;
    legacySpanTable.Resize(columns + 1, 2 * strips + 3);
    MultiDimArray<LineLoadRecord>& distributed = beamStrip ? lineLoads : panelLoads;
    MultiDimArray<CStr>& distributedText = beamStrip ? lineLoadDescription : panelLoadDescription;
    distributed.Resize(n1, D);
    distributedText.Resize(n1, D);
    (beamStrip ? panelLoads : lineLoads).Resize(n1, 1);
    (beamStrip ? panelLoadDescription : lineLoadDescription).Resize(n1, 1);
    areaLoads.Resize(n1, 1);
    areaLoadDescription.Resize(n1, 1);
    pointLoads.Resize(n1, counts.pointLoads + 1);
    pointLoadDescription.Resize(n1, counts.pointLoads + 1);
    momentLoads.Resize(n1, counts.moments + 1);
    momentLoadDescription.Resize(n1, counts.moments + 1);
    columnActions.Resize(n1, columns + 1);
    diagramPointCount.Resize(n1, diagramSlots);
    // Room for at least two points per slot, the same lower limit ReadLegacyDiagram uses when it
    // checks a point count. The two have to stay in step, or an accepted count would run past the
    // table.
    spanDiagramPoints.Resize(n1, diagramSlots, std::max<int>(counts.points, 2) + 1);
    movingLoadPointCount.Resize(n1);
    movingLoadMaxIncrement.Resize(n1);
    movingLoadDirection.Resize(n1);
    movingLoadLimitExtent.Resize(n1, 2);
    movingLoadExtentColumn.Resize(n1, 2);
    movingLoadExtentDistance.Resize(n1, 2);
    movingLoadCount.Resize(n1, 10);
    // The load segments are per case too: a frame of another case count
    // would otherwise keep tables the file record refuses.
    loadSegments.Resize(n1, std::max(loadSegments.GetExtent(1), 1));
    spanLoadSegments.Resize(n1, std::max(spanLoadSegments.GetExtent(1), 1));
    for (auto* t : {&movingMomentLoads, &movingPointLoads}) t->Resize(n1, 1);
    movingLineLoads.Resize(n1, 1);
    movingAreaLoads.Resize(n1, 1);
    for (auto* t : {&movingMomentLoadDescription, &movingPointLoadDescription, &movingLineLoadDescription,
                    &movingAreaLoadDescription})
        t->Resize(n1, 1);
    preExistingComboName.Resize(2);
    preExistingComboType.Resize(2);
    constructionComboName.Resize(2);
    constructionComboType.Resize(2);
    preExistingComboFactor.Resize(2, numOfLoadCases + 3);
    constructionComboFactor.Resize(2, numOfLoadCases + 3);
    combinationCount.Resize(9);

    const int fileCases = version >= 4.299f ? numOfLoadCases : numOfLoadCases - 2;
    for (int N = 1; N <= fileCases; ++N) {
        // Older files have no blocks for cases 4 and 5, so blocks after the third move up by two.
        // With numOfLoadCases 7 there are 5 blocks, going to cases 1, 2, 3, 6 and 7.
        const int i = version < 4.299f && N > 3 ? N + 2 : N;
        short b[5];
        ReadLegacyCaseHead(ar, sets, counts, b);
        loadCount.At(i, 5) = version < 4.299f ? 0 : b[0];
        loadCount.At(i, d) = b[1];
        loadCount.At(i, 2) = b[2];
        loadCount.At(i, 3) = b[3];
        // For older files the count is stored as 0 even if b[4] is positive; the diagram is then
        // stepped over below instead of stored.
        loadCount.At(i, 4) = version < 4.299f ? 0 : b[4];
        LoadCaseInfo& info = loadCaseInfo.At(i);
        info.liveLoadDeflectionCase = 'N';
        static const short types[6] = {0, kSelfWeight, kInitialDead, kLiveLoad, kWindLoad, kEarthquakeLoad};
        // The first five cases have fixed types by number, which is why the legacy numbering must
        // hold until the second pass has removed the empty ones.
        info.loadType = i <= 5 ? types[i] : static_cast<short>(kOtherNormal);
        if (i == 3) info.liveLoadDeflectionCase = 'Y';
        info.loadDefinition = 0;
        // Five floats per load. The file gives one reference column, used for both ends. The
        // second pass skips by this size, so a change here needs the same change there.
        for (int r = 1; r <= b[1]; ++r) {
            LineLoadRecord& l = distributed.At(i, r);
            l.leftRefColumn = Truncated(sets.ReadLegacyFloat(ar));
            l.leftDistance = sets.ReadLegacyFloat(ar);
            l.leftLoad = sets.ReadLegacyFloat(ar);
            l.rightRefColumn = l.leftRefColumn;
            l.rightDistance = sets.ReadLegacyFloat(ar);
            l.rightLoad = sets.ReadLegacyFloat(ar);
            l.liveLoadReduction = 1.0f;
            l.impactFactor = 1.0f;
        }
        // Point and moment loads share one layout of three floats, point loads first.
        for (auto* table : {&pointLoads, &momentLoads}) {
            const int count = table == &pointLoads ? b[2] : b[3];
            for (int r = 1; r <= count; ++r) {
                PointLoadRecord& p = table->At(i, r);
                p.refColumn = Truncated(sets.ReadLegacyFloat(ar));
                p.distance = sets.ReadLegacyFloat(ar);
                p.load = sets.ReadLegacyFloat(ar);
                p.liveLoadReduction = 1.0f;
                p.impactFactor = 1.0f;
            }
        }
        if (loadCount.Get(i, 4) > 0) {
            info.loadDefinition = (i >= 3 && i <= 5) ? 2 : 1;
            ReadLegacyDiagram(ar, sets, static_cast<short>(i), counts.points, true);
        } else if (b[4] > 0) {
            // Nothing is kept here, but the numbers must be consumed or the next case block would
            // be read from the wrong place.
            ReadLegacyDiagram(ar, sets, static_cast<short>(i), counts.points, false);
        }
    }
    if (version > 4.9f)
        for (int s = frame.FirstSlot(); s <= frame.LastSlot(); ++s)
            for (int k = 1; k <= 2 * strips + 1; ++k) legacySpanTable.At(s, k) = sets.ReadLegacyFloat(ar);

    // The distributed loads reach the frame's ends over the end lengths.
    const int n = frame.SpanCount();
    for (int k = 1; k <= numOfLoadCases; ++k) {
        for (auto* table : {&lineLoads, &panelLoads}) {
            const int count = loadCount.Get(k, table == &lineLoads ? 1 : 7);
            for (int r = 1; r <= count && r < table->GetExtent(1); ++r) {
                LineLoadRecord& l = table->At(k, r);
                // Start and end are measured along the whole frame, so that they can be compared
                // with its ends.
                float start = l.leftDistance + frame.Start(l.leftRefColumn);
                const float end = l.rightDistance + frame.Start(l.rightRefColumn);
                const float L0 = frame.Length(0), LR = frame.Length(n + 1);
                // The load line is extended backwards at its own slope. With loads 10 and 20 from
                // 0 to 5 and L0 0.5, the left load becomes 10 - 10 * 0.5 / 5 = 9 at distance -0.5.
                // The test for end != start keeps the division from a zero length.
                if (!frame.LeftCantilever() && L0 > 0.0f && start == 0.0f && end != start) {
                    l.leftLoad = l.leftLoad - (l.rightLoad - l.leftLoad) * L0 / (end - start);
                    l.leftDistance -= L0;
                    // The right end below divides by the length and uses the left load, so both
                    // must already be the extended ones. Going on with LR 0.5, the right load
                    // becomes 20 + 11 * 0.5 / 5.5 = 21, still on the same slope.
                    start = l.leftDistance + frame.Start(l.leftRefColumn);
                }
                if (!frame.RightCantilever() && LR > 0.0f && end == spans->totalLength && end != start) {
                    l.rightLoad = l.rightLoad - (l.leftLoad - l.rightLoad) * LR / (end - start);
                    l.rightDistance += LR;
                }
                // Done after the extension, which changes the distances relative to the old
                // reference columns.
                frame.NormaliseLocation(&l.leftRefColumn, &l.leftDistance);
                frame.NormaliseLocation(&l.rightRefColumn, &l.rightDistance);
            }
        }
        for (auto* table : {&pointLoads, &momentLoads}) {
            const int count = loadCount.Get(k, table == &pointLoads ? 2 : 3);
            for (int r = 1; r <= count && r < table->GetExtent(1); ++r)
                frame.NormaliseLocation(&table->At(k, r).refColumn, &table->At(k, r).distance);
        }
    }
    // The legacy combination tables hold rows 1..14 of eleven kinds.
    for (int kind = 0; kind < legacyComboCount.GetExtent(0); ++kind) {
        // The count is used as a row index into the third dimension of legacyComboFactor, so it
        // must be below that extent before the conversion runs.
        const short rows = legacyComboCount.Get(kind);
        if (rows < 0 || rows >= legacyComboFactor.GetExtent(2))
            ar.Fail(ArchiveException::badIndex, "legacy file: combination count");
    }
    ConvertLegacyCombinations(0);
    AddPreExistingAndConstructionCombinations();
    beamInertia.Resize(columns + 1);
    torsionalConstant.Resize(columns + 1);
    slabInertia.Resize(columns + 1);
}

// Reads the diagram block of one case: for each slot a point count and five floats per point, then
// six floats per column. With store false the same numbers are consumed and loadCase is not used,
// so the second pass can give 0.
void InLoadsDataSet::ReadLegacyDiagram(Archive& ar, FrameDataSets& sets, short loadCase, short maxPoints,
                                       bool store) {
    const loadsframe::FrameSpans frame(Spans());
    for (int s = frame.FirstSlot(); s <= frame.LastSlot(); ++s) {
        const short k = sets.ReadLegacyShort(ar);
        // Up to two points are accepted even when the section's largest count is 0 or 1, matching
        // the size of spanDiagramPoints.
        if (k < 0 || k > std::max<short>(maxPoints, 2)) ar.Fail(ArchiveException::badIndex, "legacy file: diagram points");
        if (store) diagramPointCount.At(loadCase, s) = k;
        for (int p = 1; p <= k; ++p) {
            float v[5];
            for (float& x : v) x = sets.ReadLegacyFloat(ar);
            if (store) spanDiagramPoints.At(loadCase, s, p) = DiagramPointRecord{v[0], v[1], v[2], v[3], v[4]};
        }
    }
    for (int c = 1; c <= frame.ColumnCount(); ++c) {
        float v[6];
        for (float& x : v) x = sets.ReadLegacyFloat(ar);
        if (store) columnActions.At(loadCase, c) = ColumnActionRecord{v[0], v[1], v[2], v[3], v[4], v[5]};
    }
}

// Repeats the first pass's reads without storing loads, then removes empty cases. The removal
// waits until the reading is done, since the block count comes from the number of cases before it.
void InLoadsDataSet::ReadLegacySecondPass(Archive& ar, FrameDataSets& sets, float version) {
    const loadsframe::FrameSpans frame(Spans());
    const InGeneralDataSet* general = General();
    SetDesignCodeFamily();
    const LegacyCounts counts = ReadLegacyHead(ar, sets);
    const int fileCases = version >= 4.299f ? numOfLoadCases : numOfLoadCases - 2;
    for (int N = 1; N <= fileCases; ++N) {
        short b[5];
        ReadLegacyCaseHead(ar, sets, counts, b);
        // Five floats per distributed load and three per point or moment load: 2 distributed and 1
        // point load make 13.
        for (int t = 0; t < 5 * b[1] + 3 * b[2] + 3 * b[3]; ++t) sets.ReadLegacyFloat(ar);
        if (b[4] > 0) ReadLegacyDiagram(ar, sets, 0, counts.points, false);
    }
    if (version > 4.9f) {
        const int strips = std::abs(static_cast<int>(general->numOfStrips));
        for (int s = frame.FirstSlot(); s <= frame.LastSlot(); ++s)
            for (int k = 1; k <= 2 * strips + 1; ++k) sets.ReadLegacyFloat(ar);
    }
    // The cases that stayed empty go, with the combinations of an empty wind
    // or earthquake case.
    for (int m = numOfLoadCases; m >= 1; --m) {
        // The cases are taken from the highest down, so a removal shifts only cases already looked
        // at, and 4 and 5 still mean wind and earthquake when their turn comes.
        bool empty = true;
        for (int k = 1; k <= 9; ++k)
            if (loadCount.Get(m, k) != 0) empty = false;
        if (!empty) continue;
        if (m == 4 || m == 5) {
            // This comes before the case's slices are removed, because the factor column tested
            // here may go with them. Rows are taken from the last up, so a removed row does not
            // shift those still to be tested.
            for (int kind : {kUltimate, kShortTerm, kPermanent}) {
                const int column = CaseColumn(kind, m);
                for (int r = combinationCount.Get(kind); r >= 1; --r) {
                    if (ComboFactors(kind).Get(r, column) == 0.0f) continue;
                    RemoveComboRow(kind, r);
                    // The characteristic row of the same short-term row
                    // goes with it, its count too.
                    if (kind == kShortTerm) RemoveComboRow(kCharacteristic, r);
                }
            }
        }
        RemoveCaseSlices(m);
    }
    // The columns and the moving load numbering follow the number of cases, so they are brought up
    // to date once, after the last removal.
    UpdateCombinationGridColumns();
    NumberMovingLoadCases();
    notifyViews = 1;
}

// Takes case m out of the per-case tables and lowers the case count; the later cases move down by
// one. It does not test whether the case is empty, which is the caller's decision. A new table
// with the case as its first dimension has to be added here, or its slices would no longer match
// the case numbers.
void InLoadsDataSet::RemoveCaseSlices(int m, bool withCombinationColumns) {
    --numOfLoadCases;
    // A table too short to have a slice m is left alone.
    auto drop = [m](auto& t) {
        if (m < t.GetExtent(0)) t.RemoveSlices(0, m, 1);
    };
    drop(loadCaseInfo);
    drop(loadCaseDescription);
    drop(columnActions);
    drop(diagramPointCount);
    drop(spanDiagramPoints);
    drop(loadCount);
    drop(momentLoads);
    drop(pointLoads);
    drop(lineLoads);
    drop(areaLoads);
    drop(panelLoads);
    drop(loadSegments);
    drop(spanLoadSegments);
    for (auto* t : {&momentLoadDescription, &pointLoadDescription, &lineLoadDescription, &areaLoadDescription,
                    &panelLoadDescription, &movingMomentLoadDescription, &movingPointLoadDescription,
                    &movingLineLoadDescription, &movingAreaLoadDescription})
        drop(*t);
    drop(movingLoadPointCount);
    drop(movingLoadMaxIncrement);
    drop(movingLoadDirection);
    drop(movingLoadLimitExtent);
    drop(movingLoadExtentColumn);
    drop(movingLoadExtentDistance);
    drop(movingLoadCount);
    drop(movingMomentLoads);
    drop(movingPointLoads);
    drop(movingLineLoads);
    drop(movingAreaLoads);
    // Without this step the factor tables keep a column for the removed case, and the caller has
    // to deal with it.
    if (!withCombinationColumns) return;
    for (int kind = kUltimate; kind <= kCharacteristic; ++kind) {
        MultiDimArray<float>& f = ComboFactors(kind);
        // The column of a case differs between kinds, so it is asked for each kind; a table that
        // does not reach it stays as it is.
        const int column = CaseColumn(kind, m);
        if (column < f.GetExtent(1)) f.RemoveSlices(1, column, 1);
    }
}

// Builds the combination tables from the legacy ones: kind 1 gives the ultimate rows, kind 5 the
// short-term, characteristic and permanent rows, kinds 2 to 4 the deflection rows and kind 7 the
// transfer row. A flag other than 0 does nothing.
void InLoadsDataSet::ConvertLegacyCombinations(int flag) {
    if (flag != 0) return;
    UpdateCombinationGridColumns();
    const int n = numOfLoadCases;
    // A row stops at the last load case there is.
    auto copyRow = [&](MultiDimArray<float>& to, int row, int legacyKind, int legacyRow, bool ultimate) {
        const int columns = ultimate ? 10 : 9;
        for (int c = 1; c <= columns; ++c) {
            // The leading columns, two for ultimate and one otherwise, give a number below 1 and
            // are copied whatever the case count. With 4 cases an ultimate row is copied up to
            // column 6 and stops at column 7, which would be case 5.
            const int loadCase = ultimate ? c - 2 : c - 1;
            if (loadCase > n) break;
            const int from = ultimate ? kUltimateFrom[c] : kOtherFrom[c];
            if (row < to.GetExtent(0) && c < to.GetExtent(1))
                to.At(row, c) = legacyComboFactor.Get(legacyKind, from, legacyRow);
        }
    };
    auto anyFactor = [&](int legacyKind, int row) {
        // Looks at columns that copyRow does not carry over as well, such as 8 and 9.
        for (int c = 1; c <= 16; ++c)
            if (legacyComboFactor.Get(legacyKind, c, row) != 0.0f) return true;
        return false;
    };
    // The rows that hold factors, the tables cut to them.
    auto convert = [&](int kind, int legacyKind, std::initializer_list<MultiDimArray<float>*> tables, bool ultimate) {
        const int count = legacyComboCount.Get(legacyKind);
        combinationCount.At(kind) = static_cast<short>(count);
        ComboNames(kind).Resize(count + 1);
        ComboTypes(kind).Resize(count + 1);
        // The last case of an ultimate row is in column n + 2, so the extent n + 3 just holds it;
        // the other kinds use one column less.
        for (MultiDimArray<float>* t : tables) t->Resize(count + 1, n + 3);
        int copied = 0;
        for (int l = 1; l <= count; ++l) {
            if (!anyFactor(legacyKind, l)) continue;
            for (MultiDimArray<float>* t : tables) copyRow(*t, l, legacyKind, l, ultimate);
            ++copied;
        }
        // If no row holds a factor, the legacy count and the full table sizes stay.
        if (copied > 0 && copied < count) {
            combinationCount.At(kind) = static_cast<short>(copied);
            ComboNames(kind).Resize(copied + 1);
            ComboTypes(kind).Resize(copied + 1);
            for (MultiDimArray<float>* t : tables) t->Resize(copied + 1, n + 3);
        }
    };
    convert(kUltimate, 1, {&ultimateComboFactor}, true);
    // Both tables get the same rows at the same numbers, which lets the second pass remove a
    // characteristic row by its short-term row number.
    convert(kShortTerm, 5, {&shortTermComboFactor, &characteristicComboFactor}, false);
    // The characteristic combinations are the short-term rows: their count
    // is that of the table they were given.
    combinationCount.At(kCharacteristic) = combinationCount.Get(kShortTerm);
    // Column 4 is load case 3, the live load, in this layout. Its factor is set to 1 in the
    // characteristic rows, whatever the short-term factor is.
    for (int r = 1; r <= combinationCount.Get(kShortTerm); ++r)
        if (anyFactor(5, r) && 4 < characteristicComboFactor.GetExtent(1)) characteristicComboFactor.At(r, 4) = 1.0f;
    // Legacy kind 5 is converted again, so the permanent rows begin as the short-term ones. They
    // then differ where the live load factor is exactly factorTs, which becomes factorTl; other
    // values are kept.
    convert(kPermanent, 5, {&permanentComboFactor}, false);
    for (int r = 1; r <= combinationCount.Get(kPermanent); ++r)
        if (permanentComboFactor.Get(r, 4) == factorTs && 4 < permanentComboFactor.GetExtent(1))
            permanentComboFactor.At(r, 4) = factorTl;
    deflectionComboFactor.Resize(4, n + 3);
    // Each deflection row comes from row 1 of its own legacy kind: rows 1, 2 and 3 from kinds 2, 3
    // and 4.
    for (int r = 1; r <= 3; ++r) copyRow(deflectionComboFactor, r, r + 1, 1, false);
    transferComboFactor.Resize(2, n + 3);
    copyRow(transferComboFactor, 1, 7, 1, false);
    // Has to follow copyRow, which fills column 1 from legacy column 2; the transfer row takes
    // legacy column 1 there instead.
    transferComboFactor.At(1, 1) = legacyComboFactor.Get(7, 1, 1);
}
