// Moving loads: every "Moving Loads" case becomes a series of generated
// positions of its train of loads (the moving load pattern), swept across
// the frame in increments, with each of its key points over each column and
// each of its loads at each cantilever tip. The loads of each position are
// stored per span for the frame analysis.
//
// Positions and generated cases are counted in int; a zero increment or a
// frame with nothing to sweep gives no sweep positions.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "input/loads/InLoadsDataSet.h"
#include "input/loads/LoadsFrame.h"

namespace {

// Turns the moving load cases into numbered positions of their load patterns.
// GenerateMovingLoadCases numbers the cases, lays out the tables and calls
// GenerateMovingLoadPositions for each direction a case asks for. That method joins the load
// trains into one pattern, picks locations from the sweep, the columns and the cantilever tips,
// and passes each to PlaceMovingPattern, which cuts the pattern at the spans and stores the parts.
// The position tables are shared between these steps, and movingPositionLoadCount tells how many
// of their records are in use. The next run reads those counts to clear the old records, so they
// must stay in step with the tables.
constexpr float kFarAway = 1.0e11f;
// Spare positions gained each time PlaceMovingPattern runs out of room.
constexpr int kPositionBlock = 20;
// The item extent of new position tables and the spare room when one grows. ClearPlacedRecords
// accepts this extent alone, so a table that grew in one run is made anew in the next.
constexpr int kItemBlock = 20;
constexpr int kGeneratedBlock = 100;
// Positions laid out before the generation starts; more are added in
// blocks as they are placed.
constexpr int kMaxInitialPositions = 2000;

// The pattern of one case and direction: pieces (startDistance = start,
// endDistance = length, spareValue = end), point loads and moments (distance
// = position), all in mm from the pattern origin.
struct MovingPattern {
    std::vector<LoadSegmentRecord> pieces;
    std::vector<PointLoadRecord> points;
    std::vector<PointLoadRecord> moments;
};

// endDistance carries the length here, while in the parts PlaceMovingPattern stores it is the end
// location within the slot. Code that reads a pattern piece must therefore add startDistance to
// get its end.
LoadSegmentRecord PatternPiece(float start, float startLoad, float length, float endLoad, float llr, float impact) {
    LoadSegmentRecord p;
    p.startDistance = start;
    p.startLoad = startLoad;
    p.endDistance = length;
    p.endLoad = endLoad;
    p.liveLoadReduction = llr;
    p.impactFactor = impact;
    p.spareValue = start + length;
    return p;
}

// A 1-based working list of the pattern (index 0 unused).
template <class T>
MultiDimArray<T> ToWorkingList(const std::vector<T>& items) {
    // The extra element shifts the items to 1..size, the range the placing and key point loops run
    // over. An empty pattern gives a list of one unused element.
    MultiDimArray<T> list(T{}, static_cast<int>(items.size()) + 1);
    for (size_t i = 0; i < items.size(); ++i) list.At(static_cast<int>(i) + 1) = items[i];
    return list;
}

// The increment of the sweep's first move: the end slot's length over the
// points per span (more points when the maximum increment asks for them),
// never finer than a twentieth of the slot. 0 when there is no increment.
float StartIncrement(float slotLength, int points, float maxIncrement) {
    // Written as negated comparisons so that a NaN length or increment also gives 0, which the
    // caller takes as no sweep.
    if (!(maxIncrement > 0.0f) || !(slotLength > 0.0f)) return 0.0f;
    int n = points;
    const float quotient = slotLength / maxIncrement;
    // The cast is reached only below 2.0e9, since converting a larger float to int would be
    // undefined.
    if (quotient > static_cast<float>(n)) n = quotient < 2.0e9f ? static_cast<int>(quotient) : 2000000000;
    if (n <= 0) return 0.0f;
    float inc = slotLength / static_cast<float>(n);
    // The floor wins over the maximum increment. With a slot of 6000, 10 points and a maximum of
    // 200, n becomes 30 and the increment 200, but 6000 / 20 raises it to 300.
    if (slotLength / 20.0f > inc) inc = slotLength / 20.0f;
    return inc;
}

}  // namespace

// ------------------------------------------------------------ helpers

short InLoadsDataSet::FindSpanAtLocation(float x, int closed) {
    // Slots run from 0 (before the first column) to n + 1 (after the last), and the first one that
    // holds x wins. At a column between two spans, closed gives the span on the left and open the
    // one on the right: with a column at 6000 between spans 1 and 2, x = 6000 gives 1 when closed
    // and 2 when open.
    const loadsframe::FrameSpans frame(Spans());
    const int n = frame.SpanCount();
    for (int i = 0; i <= n + 1; ++i) {
        // An empty slot 0 starts and ends at the same location, so the closed test would otherwise
        // pick it for a load at the frame's start.
        if (i == 0 && frame.Length(0) == 0.0f) continue;
        const bool inside = frame.Start(i) <= x && (closed ? x <= frame.End(i) : x < frame.End(i));
        if (!inside) continue;
        if (i == n + 1 && frame.Length(i) == 0.0f) return static_cast<short>(n);
        return static_cast<short>(i);
    }
    // 0 is also the number of the left end slot, so a caller can't tell "not found" from it.
    // PlaceMovingPattern cuts or drops what lies outside the frame before it asks.
    return 0;
}

// Gathers the offsets in the pattern that are worth setting over a column: points on the pieces,
// the concentrated loads, and the middle between each two neighbours. The result is sorted,
// 0-based and in the pattern's own coordinates, while counts and the lists are 1-based, with
// counts[1] for pieces, [2] for point loads and [3] for moments.
void InLoadsDataSet::CollectPatternKeyOffsets(short& count, MultiDimArray<float>& offsets, const int* counts,
                                              const MultiDimArray<LoadSegmentRecord>& pieces,
                                              const MultiDimArray<PointLoadRecord>& pointLoads,
                                              const MultiDimArray<PointLoadRecord>& moments) {
    int held = 0;
    // Offsets closer than 1 mm to one already held are dropped, which keeps near-identical
    // positions from being generated at each column.
    auto add = [&](float x) {
        for (int i = 0; i < held; ++i)
            if (std::abs(offsets.Get(i) - x) < 1.0f) return;
        ++held;
        if (held + 1 >= offsets.GetExtent(0)) offsets.Resize(held + 10);
        offsets.At(held - 1) = x;
    };
    for (int i = 1; i <= counts[1]; ++i) {
        const LoadSegmentRecord& p = pieces.At(i);
        const float start = p.startDistance, length = p.endDistance;
        // Short pieces count as one point at their middle, and the middle of a long one is added
        // to its ends. A piece at 1000 of length 800 gives 1400; one at 0 of length 3000 gives 0,
        // 1500 and 3000; one of length 1500 gives just its ends.
        if (length < 1000.0f) {
            add(start + length / 2.0f);
        } else {
            add(start);
            if (length > 2000.0f) add(start + length / 2.0f);
            add(start + length);
        }
    }
    for (int i = 1; i <= counts[2]; ++i) add(pointLoads.At(i).distance);
    for (int i = 1; i <= counts[3]; ++i) add(moments.At(i).distance);
    auto sortHeld = [&] {
        if (held < 2) return;
        std::vector<float> v(static_cast<size_t>(held));
        for (int i = 0; i < held; ++i) v[static_cast<size_t>(i)] = offsets.Get(i);
        std::sort(v.begin(), v.end());
        for (int i = 0; i < held; ++i) offsets.At(i) = v[static_cast<size_t>(i)];
    };
    sortHeld();
    // The bound is fixed before the midpoints are added. They are appended after the sorted
    // offsets, so the loop keeps reading neighbours from the sorted part and makes no midpoints of
    // midpoints.
    const int sorted = held;
    for (int i = 1; i < sorted; ++i) add((offsets.Get(i - 1) + offsets.Get(i)) / 2.0f);
    sortHeld();
    // The count is a short, so it is held at 32767 rather than wrapping to a negative number.
    count = static_cast<short>(std::min(held, 32767));
}

// Gives the sweep's next step for a pattern lying between left and right: the smallest step asked
// for by the spans it touches. With spans of 6000 and 8000, 10 points and a maximum of 1000, the
// spans ask for 600 and 800 and the result is 600.
float InLoadsDataSet::GetMovingIncrement(float left, float right, short loadCase) {
    const loadsframe::FrameSpans frame(Spans());
    const int points = movingLoadPointCount.Get(loadCase);
    const float maxIncrement = movingLoadMaxIncrement.Get(loadCase);
    float step = kFarAway;
    int critical = 0;
    short first = 0, last = 0;
    FindLoadSpans(left, right, &first, &last);
    // A reversed range would skip the loop below. At an end of the frame it is widened to the
    // opposite end slot, and if it is still reversed the shorter of the two slots is used alone.
    if (first > last) {
        if (first >= frame.LastSlot())
            first = static_cast<short>(frame.FirstSlot());
        else if (last <= frame.FirstSlot())
            last = static_cast<short>(frame.LastSlot());
        if (first > last) {
            const short one = frame.Length(first) > frame.Length(last) ? last : first;
            first = last = one;
        }
    }
    for (int s = first; s <= last; ++s) {
        const float length = frame.Length(s);
        int n = points;
        if (maxIncrement > 0.0f) {
            const float quotient = length / maxIncrement;
            if (quotient > static_cast<float>(n)) n = quotient < 2.0e9f ? static_cast<int>(quotient) : 2000000000;
        }
        // Without points and without a maximum increment a span has no say in the step.
        if (n <= 0) continue;
        const float q = length / static_cast<float>(n);
        // The comparison is strict, so of spans with equal steps the first one stays the critical
        // span, whose length sets the floor below.
        if (q < step) {
            step = q;
            critical = s;
        }
    }
    // The cap comes before the floor, so a twentieth of the critical span holds even when it
    // exceeds the maximum increment.
    if (step > maxIncrement) step = maxIncrement;
    if (frame.Length(critical) / 20.0f > step) step = frame.Length(critical) / 20.0f;
    return step;
}

// ------------------------------------------------------------ placing one position

int InLoadsDataSet::PlaceMovingPattern(int& position, short movingCase, float x, float reference, const int* counts,
                                       const MultiDimArray<LoadSegmentRecord>& pieces,
                                       const MultiDimArray<PointLoadRecord>& pointLoads,
                                       const MultiDimArray<PointLoadRecord>& moments) {
    // x is where the pattern's reference point goes on the frame, so shift turns pattern offsets
    // into frame locations. The caller has already raised position to the number to fill, and the
    // return value tells whether anything of the pattern landed on the frame.
    const loadsframe::FrameSpans frame(Spans());
    const float shift = x - reference;
    const float frameStart = frame.FrameStart(), frameEnd = frame.FrameEnd();
    const int m = movingCase, p = position;
    const int cases = movingPositionLoadCount.GetExtent(0);

    // Room for the position in every position table.
    if (p + 1 >= movingPositionLoadCount.GetExtent(1)) {
        const int positions = p + kPositionBlock;
        movingPositionLoadCount.Resize(cases, positions, 4);
        movingPositionX.Resize(cases, positions);
    }
    // Read after the resize above, since room compares the record tables with this extent.
    const int positions = movingPositionLoadCount.GetExtent(1);
    // Records are counted from 1, so index needed must lie below the extent. The table also grows
    // when its position extent lags behind the count table's, even if its items would fit.
    auto room = [&](auto& table, int needed) {
        int items = std::max(table.GetExtent(2), 1);
        if (needed + 1 >= items) items = needed + kItemBlock + 1;
        if (table.GetExtent(1) != positions || table.GetExtent(2) != items) table.Resize(cases, positions, items);
    };
    // Brings all three tables to the new position extent at once, also those that receive no
    // record at this position.
    room(movingPositionPieces, movingPositionLoadCount.Get(m, p, 1));
    room(movingPositionPointLoads, movingPositionLoadCount.Get(m, p, 2));
    room(movingPositionMoments, movingPositionLoadCount.Get(m, p, 3));

    for (int i = 1; i <= counts[1]; ++i) {
        const LoadSegmentRecord& piece = pieces.At(i);
        float v = piece.startDistance + shift;
        float w = piece.startDistance + shift + piece.endDistance;
        // The part left of the frame is cut off, and a piece reaching no more than 0.01 mm into it
        // is dropped. The right end is handled the same way.
        if (v < frameStart) {
            if (frameStart + 0.01f >= w) continue;
            v = frameStart;
        }
        if (w > frameEnd) {
            if (v >= frameEnd - 0.01f) continue;
            w = frameEnd;
        }
        // The start is looked up open and the end closed, so a piece that begins or ends exactly
        // on a column gets no zero-length part in the neighbouring span. A piece from 5000 to 7000
        // over a column at 6000 is split into 5000 to 6000 in one span and 0 to 1000 in the next.
        const int first = FindSpanAtLocation(v, 0), last = FindSpanAtLocation(w, 1);
        for (int s = first; s <= last; ++s) {
            const int k = movingPositionLoadCount.Get(m, p, 1) + 1;
            // Room is made before the reference to the record is taken, because growing the table
            // may move its storage.
            room(movingPositionPieces, k);
            movingPositionLoadCount.At(m, p, 1) = k;
            LoadSegmentRecord& part = movingPositionPieces.At(m, p, k);
            part = LoadSegmentRecord{};
            // Stored distances are measured from the start of the slot, not from the frame's
            // start.
            const float origin = frame.Start(s);
            part.refColumn = static_cast<short>(s);
            if (first == last) {
                part.startDistance = v - origin;
                part.endDistance = w - origin;
            } else if (s == first) {
                part.startDistance = v - origin;
                part.endDistance = frame.End(s) - origin;
            } else if (s == last) {
                part.startDistance = 0.0f;
                part.endDistance = w - origin;
            } else {
                part.startDistance = 0.0f;
                part.endDistance = frame.Length(s);
            }
            part.startLoad = piece.startLoad;
            part.endLoad = piece.endLoad;
            part.liveLoadReduction = piece.liveLoadReduction;
            part.impactFactor = piece.impactFactor;
        }
    }
    auto placeConcentrated = [&](const MultiDimArray<PointLoadRecord>& source, int count, int kind,
                                 MultiDimArray<PointLoadRecord>& target) {
        for (int i = 1; i <= count; ++i) {
            const PointLoadRecord& load = source.At(i);
            const float u = load.distance + shift;
            // Loads exactly on either end of the frame are kept; those beyond it are left out of
            // this position.
            if (!(frameStart <= u && u <= frameEnd)) continue;
            const int k = movingPositionLoadCount.Get(m, p, kind) + 1;
            room(target, k);
            movingPositionLoadCount.At(m, p, kind) = k;
            // Closed lookup: a load over an inner column belongs to the span on its left, at that
            // span's full length.
            const int s = FindSpanAtLocation(u, 1);
            PointLoadRecord& placed = target.At(m, p, k);
            placed = PointLoadRecord{};
            placed.refColumn = static_cast<short>(s);
            placed.distance = u - frame.Start(s);
            placed.load = load.load;
            placed.liveLoadReduction = load.liveLoadReduction;
            placed.impactFactor = load.impactFactor;
        }
    };
    placeConcentrated(pointLoads, counts[2], 2, movingPositionPointLoads);
    placeConcentrated(moments, counts[3], 3, movingPositionMoments);

    const int placed =
        movingPositionLoadCount.Get(m, p, 1) + movingPositionLoadCount.Get(m, p, 2) + movingPositionLoadCount.Get(m, p, 3);
    // A position counts as soon as one record of any kind was placed.
    if (placed != 0) {
        movingPositionX.At(m, p) = x;
        return 1;
    }
    // The number is given back for the next try. Its counts are still 0, as nothing was placed, so
    // the numbers of a case stay without gaps.
    --position;
    return 0;
}

// ------------------------------------------------------------ one case and direction

int InLoadsDataSet::GenerateMovingLoadPositions(short loadCase, int rightToLeft, short movingCase,
                                                int& generatedCount, int& positionCount) {
    const loadsframe::FrameSpans frame(Spans());
    MovingPattern forward;
    // Line train.
    float x = 0.0f;
    for (int i = 1; i <= movingLoadCount.Get(loadCase, 1); ++i) {
        const LineLoadRecord l = movingLineLoads.Get(loadCase, i);
        // leftDistance is the gap after the previous load and rightDistance the load's length.
        // Gaps 0 and 1000 with lengths 2000 and 3000 give starts at 0 and 3000 and an end at 6000.
        const float start = x + l.leftDistance;
        forward.pieces.push_back(
            PatternPiece(start, l.leftLoad, l.rightDistance, l.rightLoad, l.liveLoadReduction, l.impactFactor));
        x = start + l.rightDistance;
    }
    const size_t lineCount = forward.pieces.size();
    const float lineEnd = x;
    // Area train.
    x = 0.0f;
    for (int i = 1; i <= movingLoadCount.Get(loadCase, 6); ++i) {
        const AreaLoadRecord a = movingAreaLoads.Get(loadCase, i);
        const float start = x + a.leftDistance;
        // The load over the width becomes a load per metre of frame: a width of 2000 mm under a
        // load of 5 gives 10.
        forward.pieces.push_back(PatternPiece(start, a.leftWidth / 1000.0f * a.load, a.rightDistance,
                                              a.rightWidth / 1000.0f * a.load, a.liveLoadReduction, a.impactFactor));
        x = start + a.rightDistance;
    }
    const size_t areaCount = forward.pieces.size() - lineCount;
    const float areaEnd = x;
    // Point train: a point load with a load length is spread uniformly.
    x = 0.0f;
    float pointEnd = 0.0f;
    for (int i = 1; i <= movingLoadCount.Get(loadCase, 2); ++i) {
        PointLoadRecord pl = movingPointLoads.Get(loadCase, i);
        // Distances run from one point load to the next, and x is the centre of the load. A load
        // of 100 with a length of 500 becomes a piece of 200 per metre from x - 250 to x + 250.
        x += pl.distance;
        if (pl.loadLength > 0.0f) {
            forward.pieces.push_back(PatternPiece(x - pl.loadLength / 2.0f, pl.load / (pl.loadLength / 1000.0f),
                                                  pl.loadLength, pl.load / (pl.loadLength / 1000.0f),
                                                  pl.liveLoadReduction, pl.impactFactor));
        } else {
            pl.distance = x;
            forward.points.push_back(pl);
        }
        // Half the load length is added so that a spread last load counts with its far edge when
        // the pattern is mirrored.
        pointEnd = x + std::max(pl.loadLength, 0.0f) / 2.0f;
    }
    const size_t spreadCount = forward.pieces.size() - lineCount - areaCount;
    // Moment train.
    x = 0.0f;
    for (int i = 1; i <= movingLoadCount.Get(loadCase, 3); ++i) {
        PointLoadRecord mo = movingMomentLoads.Get(loadCase, i);
        x += mo.distance;
        mo.distance = x;
        forward.moments.push_back(mo);
    }
    const float momentEnd = x;

    MovingPattern pattern;
    if (!rightToLeft) {
        pattern = forward;
    } else {
        // The mirror image, each train from its last load to its first.
        const float L = std::max({lineEnd, areaEnd, pointEnd, momentEnd});
        // Mirroring swaps a piece's ends, so its start and end loads change places. With L = 6000,
        // a piece at 0 of length 2000 going from 10 to 20 becomes one at 4000 going from 20 to 10.
        // Walking the run backwards keeps the mirrored pieces in rising order.
        auto mirrorRun = [&](size_t from, size_t count) {
            for (size_t k = count; k-- > 0;) {
                const LoadSegmentRecord& p = forward.pieces[from + k];
                pattern.pieces.push_back(PatternPiece(L - p.startDistance - p.endDistance, p.endLoad, p.endDistance,
                                                      p.startLoad, p.liveLoadReduction, p.impactFactor));
            }
        };
        mirrorRun(0, lineCount);
        mirrorRun(lineCount, areaCount);
        mirrorRun(lineCount + areaCount, spreadCount);
        for (size_t k = forward.points.size(); k-- > 0;) {
            PointLoadRecord pl = forward.points[k];
            pl.distance = L - pl.distance;
            pattern.points.push_back(pl);
        }
        for (size_t k = forward.moments.size(); k-- > 0;) {
            PointLoadRecord mo = forward.moments[k];
            mo.distance = L - mo.distance;
            pattern.moments.push_back(mo);
        }
    }
    // Each train starts at the same origin, so several of them overlap and are merged by the end
    // of their pieces. A single train keeps the order it was built in.
    const int trains = (lineCount > 0 ? 1 : 0) + (areaCount > 0 ? 1 : 0) + (spreadCount > 0 ? 1 : 0);
    if (trains > 1)
        std::stable_sort(pattern.pieces.begin(), pattern.pieces.end(),
                         [](const LoadSegmentRecord& a, const LoadSegmentRecord& b) {
                             return a.startDistance + a.endDistance < b.startDistance + b.endDistance;
                         });

    // With these start values an empty pattern leaves hi below lo, which the test after the loops
    // relies on.
    float lo = FLT_MAX, hi = 0.0f;
    for (const LoadSegmentRecord& p : pattern.pieces) {
        lo = std::min(lo, p.startDistance);
        hi = std::max(hi, p.startDistance + p.endDistance);
    }
    for (const PointLoadRecord& pl : pattern.points) {
        lo = std::min(lo, pl.distance);
        hi = std::max(hi, pl.distance);
    }
    for (const PointLoadRecord& mo : pattern.moments) {
        lo = std::min(lo, mo.distance);
        hi = std::max(hi, mo.distance);
    }
    // The 1 says only that no sweep failed. The driver notices the empty pattern because
    // positionCount has not risen.
    if (hi < lo) return 1;

    const MultiDimArray<LoadSegmentRecord> pieces = ToWorkingList(pattern.pieces);
    const MultiDimArray<PointLoadRecord> points = ToWorkingList(pattern.points);
    const MultiDimArray<PointLoadRecord> moments = ToWorkingList(pattern.moments);
    const int counts[4] = {0, static_cast<int>(pattern.pieces.size()), static_cast<int>(pattern.points.size()),
                           static_cast<int>(pattern.moments.size())};
    short keyCount = 0;
    MultiDimArray<float> keys(0.0f, 10);
    CollectPatternKeyOffsets(keyCount, keys, counts, pieces, points, moments);

    const float length = hi - lo;
    const float half = length / 2.0f;
    // The reference is the middle of the pattern, so each location passed to tryAt is that of the
    // pattern's centre, in either direction.
    const float reference = lo + half;
    // A side without a limit lies so far out that the same comparisons work with and without
    // limits.
    float leftLimit = -kFarAway, rightLimit = kFarAway;
    const bool limitLeft = movingLoadLimitExtent.Get(loadCase, 0) == 'Y';
    const bool limitRight = movingLoadLimitExtent.Get(loadCase, 1) == 'Y';
    if (limitLeft)
        leftLimit = static_cast<float>(
            frame.X(movingLoadExtentColumn.Get(loadCase, 0), movingLoadExtentDistance.Get(loadCase, 0)));
    if (limitRight)
        rightLimit = static_cast<float>(
            frame.X(movingLoadExtentColumn.Get(loadCase, 1), movingLoadExtentDistance.Get(loadCase, 1)));

    const int pointsPerSpan = movingLoadPointCount.Get(loadCase);
    const float maxIncrement = movingLoadMaxIncrement.Get(loadCase);
    // The longest slot's step at the points per span, held to the maximum increment, or the
    // maximum itself when there are no points.
    float inc0 = 0.0f;
    if (pointsPerSpan > 0)
        for (int s = frame.FirstSlot(); s <= frame.LastSlot(); ++s)
            inc0 = std::max(inc0, frame.Length(s) / static_cast<float>(pointsPerSpan));
    if (inc0 > maxIncrement || inc0 == 0.0f) inc0 = maxIncrement;
    // The limits must leave room for the pattern and two such increments. With a pattern of 4000
    // and an increment of 500 they must be at least 5000 apart, or nothing is placed.
    if (2.0f * inc0 + length > rightLimit - leftLimit) return 1;

    // Adds the row (moving case, position number) for the position just placed. Rows are counted
    // from 1 across all cases, so row 0 stays unused.
    auto register_ = [&] {
        ++generatedCount;
        if (generatedCount + 1 > movingGeneratedCases.GetExtent(0))
            movingGeneratedCases.Resize(movingGeneratedCases.GetExtent(0) + kGeneratedBlock, 2);
        movingGeneratedCases.At(generatedCount, 0) = movingCase;
        movingGeneratedCases.At(generatedCount, 1) = positionCount;
    };
    // The number is raised before placing, and PlaceMovingPattern lowers it again when nothing
    // lands on the frame. Registering must come after that, as it stores positionCount.
    auto tryAt = [&](float at) {
        ++positionCount;
        if (PlaceMovingPattern(positionCount, movingCase, at, reference, counts, pieces, points, moments))
            register_();
    };
    auto withinLimits = [&](float at) { return leftLimit <= at - half && at + half <= rightLimit; };

    // The sweep.
    const int endSlot = rightToLeft ? frame.LastSlot() : frame.FirstSlot();
    // The sweep starts with the increment of the slot it enters first; later steps come from
    // GetMovingIncrement.
    const float inc = StartIncrement(frame.Length(endSlot), pointsPerSpan, maxIncrement);
    const bool sweeps = inc > 0.0f && std::isfinite(inc);
    if (sweeps) {
        float prev = inc, cur = inc;
        if (!rightToLeft) {
            // Here lead is the pattern's right end. Without a left limit the pattern starts just
            // outside the frame, and its first position is one increment in; with a limit it
            // starts with its left end on the limit and is placed there first.
            float lead = frame.Start(endSlot);
            if (limitLeft) {
                lead = leftLimit + length;
                tryAt(lead - half);
            }
            lead += inc;
            const float stop = frame.End(frame.LastSlot());
            for (;;) {
                const float before = lead;
                // When the new increment is larger than the one just used, the last move is
                // lengthened to match. From 6000 with a step of 500, a new increment of 800 turns
                // 6500 into 6800.
                if (cur > prev) lead = lead - prev + cur;
                if (leftLimit <= lead - length && lead <= rightLimit) tryAt(lead - half);
                prev = cur;
                lead += cur;
                cur = GetMovingIncrement(lead - length, lead, loadCase);
                // A smaller new increment shortens the move before the stop test: 6000 plus 500
                // with a new increment of 300 becomes 6300.
                if (prev > cur) lead = lead - prev + cur;
                // The sweep ends once the pattern's left end reaches the frame's end or its right
                // end passes the right limit.
                if (!(stop > lead - length && lead <= rightLimit)) break;
                // A move that no longer advances the pattern ends the sweep.
                if (!(cur > 0.0f) || !(lead > before)) break;
            }
            // The steps need not end exactly on the limit, so the position touching it is added
            // separately.
            if (limitRight) tryAt(rightLimit - half);
        } else {
            // Mirror of the branch above: lead is now the pattern's left end and falls with each
            // step, so the centre is lead + half and the signs of the corrections are reversed.
            float lead = frame.End(endSlot) - inc;
            if (limitRight) {
                lead = rightLimit - length;
                tryAt(lead + half);
                lead -= inc;
            }
            const float stop = frame.Start(frame.FirstSlot());
            for (;;) {
                const float before = lead;
                if (cur > prev) lead = lead + prev - cur;
                if (lead >= leftLimit && lead + length <= rightLimit) tryAt(lead + half);
                prev = cur;
                lead -= cur;
                cur = GetMovingIncrement(lead, lead + length, loadCase);
                if (prev > cur) lead = lead + prev - cur;
                if (!(stop < lead + length && lead >= leftLimit)) break;
                if (!(cur > 0.0f) || !(lead < before)) break;
            }
            if (limitLeft) tryAt(leftLimit + half);
        }
    }

    // Key points over the columns.
    for (int j = 1; j <= frame.ColumnCount(); ++j)
        for (int k = 0; k < keyCount; ++k) {
            // Puts key offset k exactly over column j. For a pattern from 0 to 4000 the reference
            // is 2000, so offset 0 over a column at 6000 gives a centre of 8000.
            const float at = frame.Start(j) + reference - keys.Get(k);
            if (withinLimits(at)) tryAt(at);
        }

    // The loads at the cantilever tips.
    auto tips = [&](float t, bool atEnd) {
        for (int i = 1; i <= counts[1]; ++i) {
            const LoadSegmentRecord& p = pieces.At(i);
            // At the left tip a piece is set with its left end on the tip, at the right tip with
            // its right end, so that it extends over the frame and not away from it.
            const float at = t + reference - (atEnd ? p.startDistance + p.endDistance : p.startDistance);
            if (withinLimits(at)) tryAt(at);
        }
        for (int i = 1; i <= counts[2]; ++i) {
            const float at = t + reference - points.At(i).distance;
            if (withinLimits(at)) tryAt(at);
        }
        for (int i = 1; i <= counts[3]; ++i) {
            const float at = t + reference - moments.At(i).distance;
            if (withinLimits(at)) tryAt(at);
        }
    };
    // An end slot with a length gets the tip positions even when it is not marked as a cantilever.
    if (frame.LeftCantilever() == 1 || frame.Length(0) > 0.0f) tips(frame.FrameStart(), false);
    if (frame.RightCantilever() == 1 || frame.Length(frame.SpanCount() + 1) > 0.0f) tips(frame.FrameEnd(), true);
    // Column and tip positions are stored even without a sweep, but the direction is then reported
    // as failed.
    return sweeps ? 1 : 0;
}

// ------------------------------------------------------------ the driver

namespace {

// A position table of the run before that is of the size this run lays out
// holds the fill record everywhere but in the records its counts (kind 1
// pieces, 2 point loads, 3 moments) cover, the only ones a placing writes:
// those go back to the fill record, and the table is as a new one of the
// size, without its room made and filled afresh. False, with nothing
// changed, for a table of another size or counts that do not fit it: the
// caller makes that one anew.
template <class Record>
bool ClearPlacedRecords(MultiDimArray<Record>& table, const MultiDimArray<int>& counts, int kind, int cases,
                        int positions) {
    // A table that grew during the run before has another extent and is refused here.
    if (!table.allocated || table.GetNumDims() != 3 || table.GetExtent(0) != cases ||
        table.GetExtent(1) != positions || table.GetExtent(2) != kItemBlock || !(table.defaultValue == Record{}))
        return false;
    if (!counts.allocated || counts.GetNumDims() != 3 || counts.GetExtent(0) != cases ||
        counts.GetExtent(1) != positions || counts.GetExtent(2) != 4)
        return false;
    // All counts are checked before the first record is cleared, so a refusal leaves the table as
    // it was and the clearing loop stays inside it.
    for (int c = 0; c < cases; ++c)
        for (int p = 0; p < positions; ++p) {
            const int n = counts.Get(c, p, kind);
            if (n < 0 || n >= kItemBlock) return false;
        }
    const Record fill{};
    for (int c = 0; c < cases; ++c)
        for (int p = 0; p < positions; ++p)
            for (int k = 1, n = counts.Get(c, p, kind); k <= n; ++k) table.At(c, p, k) = fill;
    return true;
}

}  // namespace

// Numbers the cases with loadDefinition 3 from 1 in their order; the others keep 0. If cases 2 and
// 4 of four are moving, the numbers for 1 to 4 are 0, 1, 0, 2 and the result is 2.
short InLoadsDataSet::NumberMovingLoadCases() {
    const int n = std::max<int>(numOfLoadCases, 0);
    movingCaseNumber.Create(0, n + 1);
    short count = 0;
    for (int i = 1; i <= n; ++i)
        if (loadCaseInfo.Get(i).loadDefinition == 3) movingCaseNumber.At(i) = ++count;
    return count;
}

// Rebuilds all positions and returns 1 only if each moving case succeeded in each of its
// directions. A failing case does not stop the others, whose positions are still generated.
int InLoadsDataSet::GenerateMovingLoadCases() {
    const loadsframe::FrameSpans frame(Spans());
    const int n = numOfLoadCases;
    numOfMovingCases = NumberMovingLoadCases();
    numOfMovingGeneratedCases = 0;
    // A starting estimate of the steps per span, taken from the most demanding case and doubled
    // when it runs both ways.
    int maxSteps = 10;
    for (int i = 1; i <= n; ++i) {
        if (loadCaseInfo.Get(i).loadDefinition != 3) continue;
        int v = movingLoadPointCount.Get(i) + 10;
        if (movingLoadDirection.Get(i) == 2) v *= 2;
        maxSteps = std::max(maxSteps, v);
    }
    // Worked out in long long so that large point counts can't overflow before the clamp. With 20
    // points in both directions maxSteps is 60, and 3 spans plus one cantilever give 241
    // positions.
    const long long expected =
        static_cast<long long>(maxSteps) * (frame.SpanCount() + frame.LeftCantilever() + frame.RightCantilever()) + 1;
    const int positions = static_cast<int>(std::clamp<long long>(expected, 1, kMaxInitialPositions));
    const int m = numOfMovingCases;
    // The tables of the records placed at the positions: those of the run
    // before are taken again when they are of the size (their counts say
    // which records to clear), else made anew.
    if (!ClearPlacedRecords(movingPositionPieces, movingPositionLoadCount, 1, m + 1, positions))
        movingPositionPieces.Create(LoadSegmentRecord{}, m + 1, positions, kItemBlock);
    if (!ClearPlacedRecords(movingPositionPointLoads, movingPositionLoadCount, 2, m + 1, positions))
        movingPositionPointLoads.Create(PointLoadRecord{}, m + 1, positions, kItemBlock);
    if (!ClearPlacedRecords(movingPositionMoments, movingPositionLoadCount, 3, m + 1, positions))
        movingPositionMoments.Create(PointLoadRecord{}, m + 1, positions, kItemBlock);
    // Must come after the three clearings above, which read the counts of the run before. From
    // here on the counts are 0, as PlaceMovingPattern needs for a fresh position.
    movingPositionLoadCount.Create(0, m + 1, positions, 4);
    movingPositionX.Create(0.0f, m + 1, positions);
    movingGeneratedCases.Create(0, kGeneratedBlock, 2);

    int result = 1;
    short movingCase = 0;
    for (short i = 1; i <= n; ++i) {
        if (loadCaseInfo.Get(i).loadDefinition != 3) continue;
        // Raised before the direction is checked, so a case with a bad direction still uses up its
        // number and the later ones agree with NumberMovingLoadCases.
        ++movingCase;
        // Positions are numbered afresh for each case but run on from the first direction to the
        // second, while numOfMovingGeneratedCases runs on over all cases.
        int positionCount = 0;
        const short direction = movingLoadDirection.Get(i);
        if (direction < 0 || direction > 2) {
            result = 0;
            continue;
        }
        // Each direction must give positions, and its sweep must be able to
        // move the pattern.
        if (direction == 0 || direction == 2) {
            const int swept = GenerateMovingLoadPositions(i, 0, movingCase, numOfMovingGeneratedCases, positionCount);
            if (positionCount < 1 || !swept) result = 0;
        }
        if (direction == 1 || direction == 2) {
            // The second direction is judged by the positions it adds itself, not by those left
            // from the first.
            const int before = positionCount;
            const int swept = GenerateMovingLoadPositions(i, 1, movingCase, numOfMovingGeneratedCases, positionCount);
            if (positionCount <= before || !swept) result = 0;
        }
    }
    return result;
}
