// The depths of the concrete's top and bottom surfaces at a location, as
// the tendon, reinforcement and input calculations ask for them, and the
// table of those depths beside every point of the model.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameModelInternal.h"
#include "xsection/geometry/ShapeList.h"

namespace frame_model_levels {

// The warning of a point whose concrete levels could not be measured.
constexpr int kMsgLevelsFailed = 15137;
// The prestress grid, where the warning is shown.
constexpr int kPrestressGrid = 16;

// The recorded calls of a section the walk's buffers have room for from
// the start (eight values a trapezoid, five a circle).
constexpr size_t kWalkCalls = 128;

// The band about the centreline measured by default.
constexpr float kDefaultBand = 50.0f;
// An empty band: the strip's whole window is measured.
constexpr float kEmptyBandLow = 1000000.0f;
constexpr float kEmptyBandHigh = -1000000.0f;

// What one measurement between two vertical lines found.
struct Limits {
    float outerTop = 0.0f, outerBottom = 0.0f;   // shallowest and deepest concrete
    float innerTop = -FLT_MAX, innerBottom = -FLT_MAX;  // the depth range concrete across the whole band
    bool OuterFound() const { return outerTop < outerBottom; }
    bool InnerValid() const { return innerTop < innerBottom; }
};

// Measures the list between the lines at from and to; the result is
// nonzero when the inner pair was found. consistent receives 0 when voids
// outside the solids had to be removed.
int Measure(CShapeList& list, float from, float to, Limits* out, int* consistent) {
    Limits l;
    const bool found =
        list.GetEdgeLimitsBetweenLines(&from, &to, false, &l.outerTop, &l.outerBottom, &l.innerTop, &l.innerBottom,
                                       consistent);
    *out = l;
    return found ? 1 : 0;
}

const FrameSectionRecord::Group* SideGroup(const FrameSectionRecord& r, int side) {
    return side == 1 ? &r.after : side == 2 ? &r.before : nullptr;
}

}  // namespace frame_model_levels

float FrameModel::GetFrameStart() const {
    InSpansDataSet* sp = Spans();
    return sp ? sp->spanPosition.Get(0, 1) : 0.0f;
}

float FrameModel::GetFrameEnd() const {
    InSpansDataSet* sp = Spans();
    return sp ? sp->spanPosition.Get(sp->numOfSpans + 1, 2) : 0.0f;
}

int FrameModel::GetConcreteTopBottomInBand(int unionMode, short strip, short* point, float x, int side,
                                           float bandLow, float bandHigh, float* top, float* bottom,
                                           short skipGroup, short skipElement) {
    using namespace frame_model_levels;
    const Inputs in = GetInputs();
    x = std::clamp(x, GetFrameStart(), std::max(GetFrameStart(), GetFrameEnd()));
    FindStripPointIndex(1, &x, point);

    // The slab's extent, and the window of the strip within it.
    FrameSectionRecord slab;
    short part = 3;
    GetSectionAt(x, 1, point, &part, &slab);
    float lo = 0.0f, hi = 0.0f;
    if (const FrameSectionRecord::Group* g = SideGroup(slab, side)) lo = -g->bottomLeft, hi = g->bottomRight;
    float wLo = 0.0f, wHi = 0.0f;
    if (strip == 0) {
        wLo = lo, wHi = hi;
    } else if (strip == 1) {
        FrameSectionRecord r;
        part = 4;
        GetSectionAt(x, 1, point, &part, &r);
        if (const FrameSectionRecord::Group* g = SideGroup(r, side)) wLo = -g->bottomLeft, wHi = g->bottomRight;
    } else if (strip == 2) {
        // The middle strip's halves are [lo, wLo] and [wHi, hi].
        short p2 = 0;
        FindStripPointIndex(2, &x, &p2);
        FrameSectionRecord r;
        part = 4;
        GetSectionAt(x, 2, &p2, &part, &r);
        if (const FrameSectionRecord::Group* g = SideGroup(r, side)) wLo = lo + g->topLeft, wHi = hi - g->topRight;
        FindStripPointIndex(1, &x, point);
    }

    // The free edge of an external panel: where the parts above and below
    // the slab end flush with it, the band reaches the edge.
    if (in.general && in.general->panelType == 1 && hi > bandHigh) {
        bool flush = true;
        auto rightAt = [&](short k) {
            FrameSectionRecord r;
            GetSectionAt(x, 1, point, &k, &r);
            const FrameSectionRecord::Group* g = SideGroup(r, side);
            return g ? g->bottomRight : 0.0f;
        };
        if (firstLayer.Get(strip) < 3 && rightAt(2) != hi) flush = false;
        if (lastLayer.Get(strip) > 4 && rightAt(5) != hi) flush = false;
        if (flush) bandHigh = hi;
    }

    // The shapes' calls are recorded into the model's buffer, so that the
    // walk's many sections take no fresh memory (a call made meanwhile
    // finds the buffer taken and records into its own).
    struct CallBuffer {
        std::vector<float>& home;
        std::vector<float> calls;
        explicit CallBuffer(std::vector<float>& buffer) : home(buffer) {
            calls.swap(home);
            calls.clear();
        }
        ~CallBuffer() { calls.swap(home); }
    } buffer(levelCallBuffer);
    std::vector<float>& calls = buffer.calls;
    // During the walk the strips measured at one location and side read
    // the same shapes: they are recorded once.
    LevelShapes* shapes = levelWalkOn && (side == 1 || side == 2) ? &levelWalkShapes[side - 1] : nullptr;
    if (shapes && shapes->valid && shapes->point == *point && shapes->x == x && shapes->skipGroup == skipGroup &&
        shapes->skipElement == skipElement) {
        calls.assign(shapes->calls.begin(), shapes->calls.end());
    } else {
        RecordSectionShapesAt(*point, x, side, &calls, skipGroup, skipElement);
        if (shapes) {
            shapes->calls.assign(calls.begin(), calls.end());
            shapes->point = *point;
            shapes->x = x;
            shapes->skipGroup = skipGroup;
            shapes->skipElement = skipElement;
            shapes->valid = true;
        }
    }
    // The measurement depends only on the shapes and the limits: during the
    // walk a section measured before is not measured again.
    LevelMeasurement* known = nullptr;
    bool measured = false;
    if (levelWalkOn) {
        const float limits[8] = {static_cast<float>(unionMode), static_cast<float>(strip), lo, hi, wLo, wHi,
                                 bandLow, bandHigh};
        std::string& key = levelKeyBuffer;
        key.assign(reinterpret_cast<const char*>(calls.data()), calls.size() * sizeof(float));
        key.append(reinterpret_cast<const char*>(limits), sizeof limits);
        LevelMeasurements& table = sharedLevelMeasurements ? *sharedLevelMeasurements : levelWalkMeasurements;
        auto it = table.find(key);
        measured = it != table.end();
        if (!measured) it = table.emplace(key, LevelMeasurement()).first;
        known = &it->second;
    }
    auto give = [&](const LevelMeasurement& l) {
        *top = l.top;
        *bottom = l.bottom;
        if (l.depthMismatch && in.spans) in.spans->middleStripDepthMismatch = 1;
        return l.consistent;
    };
    if (measured && known->valid) return give(*known);
    CShapeList list;
    if (!measured) PlaySectionShapes(calls, &list);
    if (measured || !list.IsValid()) {
        // The levels of the strip's own parts stand in for the section.
        const short s = strip == 0 ? 1 : strip;
        short p = 0;
        FindStripPointIndex(s, &x, &p);
        FrameSectionRecord r;
        short k = firstLayer.Get(s);
        short q = p;
        GetSectionAt(x, s, &q, &k, &r);
        *top = side == 2 ? r.before.topDepth : r.after.topDepth;
        FrameSectionRecord b;
        k = lastLayer.Get(s);
        q = p;
        GetSectionAt(x, s, &q, &k, &b);
        *bottom = side == 2 ? b.before.bottomDepth : b.after.bottomDepth;
        return 0;
    }

    int consistent = 1;
    int r = 1;
    bool mismatch = false;
    Limits m;
    // A band, falling back to the window when it finds no concrete.
    auto bandOrWindow = [&](float a, float b) {
        if (bandLow >= bandHigh) {
            r = Measure(list, a, b, &m, &consistent);
        } else {
            r = Measure(list, bandLow, bandHigh, &m, &consistent);
            if (!m.OuterFound() && r == 0) r = Measure(list, a, b, &m, &consistent);
        }
    };
    if (strip == 0) {
        bandOrWindow(lo, hi);
    } else if (strip == 1) {
        bandOrWindow(wLo, wHi);
    } else if (strip == 2) {
        // Each half is measured next to its inner boundary.
        int rL = 1;
        const bool left = wLo > lo;
        if (left) {
            if (bandLow >= bandHigh || lo > wLo + bandLow) {
                rL = Measure(list, lo, wLo, &m, &consistent);
            } else {
                rL = Measure(list, wLo + bandLow, wLo, &m, &consistent);
                if (!m.OuterFound() && rL == 0) rL = Measure(list, lo, wLo, &m, &consistent);
            }
        }
        if (hi > wHi) {
            Limits right;
            int rR;
            if (bandLow < bandHigh && hi >= wHi + bandHigh) {
                rR = Measure(list, wHi, wHi + bandHigh, &right, &consistent);
                if (!right.OuterFound() && rR == 0) rR = Measure(list, wHi, hi, &right, &consistent);
            } else {
                rR = Measure(list, wHi, hi, &right, &consistent);
            }
            if (left) {
                if (std::fabs(m.outerTop - right.outerTop) > 1.0f || std::fabs(m.outerBottom - right.outerBottom) > 1.0f)
                    mismatch = true;
                Limits both = m;
                if (!right.OuterFound()) {
                    // the left half's
                } else if (!m.OuterFound()) {
                    both.outerTop = right.outerTop, both.outerBottom = right.outerBottom;
                } else if (unionMode) {
                    both.outerTop = std::min(m.outerTop, right.outerTop);
                    both.outerBottom = std::max(m.outerBottom, right.outerBottom);
                } else if (right.outerBottom - right.outerTop < m.outerBottom - m.outerTop) {
                    both.outerTop = right.outerTop, both.outerBottom = right.outerBottom;
                }
                if (rL && rR && m.InnerValid() && right.InnerValid()) {
                    if (right.innerBottom - right.innerTop < m.innerBottom - m.innerTop)
                        both.innerTop = right.innerTop, both.innerBottom = right.innerBottom;
                } else if (rR && right.InnerValid()) {
                    both.innerTop = right.innerTop, both.innerBottom = right.innerBottom;
                }
                m = both;
                r = (rL || rR) ? 1 : 0;
            } else {
                m = right;
                r = 1;
            }
        }
    }

    if (unionMode || r == 0 || !m.InnerValid()) {
        *top = m.outerTop;
        *bottom = m.outerBottom;
    } else {
        *top = m.innerTop;
        *bottom = m.innerBottom;
    }
    // Nothing in the band or the window: the slab's whole width.
    if (strip != 0 && *top >= *bottom && bandHigh > bandLow) {
        const int found = Measure(list, lo, hi, &m, &consistent);
        if (unionMode || !found || !m.InnerValid()) {
            *top = m.outerTop;
            *bottom = m.outerBottom;
        } else {
            *top = m.innerTop;
            *bottom = m.innerBottom;
        }
    }
    LevelMeasurement found;
    found.valid = true;
    found.top = *top;
    found.bottom = *bottom;
    found.consistent = consistent;
    found.depthMismatch = mismatch;
    if (known) *known = found;
    return give(found);
}

int FrameModel::GetConcreteTopBottom(short strip, short* point, float x, int side, float* top, float* bottom,
                                     short skipGroup, short skipElement, int fullWidth) {
    InGeneralDataSet* general = GetInputs().general;
    const bool extreme = general && general->designSurfaceLevels == 1;
    if (!extreme && fullWidth == 0)
        return GetConcreteTopBottomInBand(0, strip, point, x, side, -frame_model_levels::kDefaultBand,
                                          frame_model_levels::kDefaultBand, top, bottom, skipGroup, skipElement);
    return GetConcreteTopBottomFullWidth(strip, x, side, top, bottom, skipGroup, skipElement);
}

int FrameModel::GetConcreteTopBottomFullWidth(short strip, float x, int side, float* top, float* bottom,
                                              short skipGroup, short skipElement) {
    x = std::clamp(x, GetFrameStart(), std::max(GetFrameStart(), GetFrameEnd()));
    short point = 0;
    FindStripPointIndex(strip, &x, &point);
    return GetConcreteTopBottomInBand(1, strip, &point, x, side, frame_model_levels::kEmptyBandLow,
                                      frame_model_levels::kEmptyBandHigh, top, bottom, skipGroup, skipElement);
}

namespace frame_model_levels {

// The two sides combined: at the frame's ends the side inside the frame,
// elsewhere the concrete on both sides (common) or on either (envelope).
void Combine(float x, float start, float end, bool envelope, float t1, float b1, float t2, float b2, float* top,
             float* bottom) {
    if (x == start) {
        *top = t1, *bottom = b1;
    } else if (x == end) {
        *top = t2, *bottom = b2;
    } else if (envelope) {
        *top = std::min(t1, t2), *bottom = std::max(b1, b2);
    } else {
        *top = std::max(t1, t2), *bottom = std::min(b1, b2);
    }
}

}  // namespace frame_model_levels

int FrameModel::GetConcreteTopBottomBothSides(short strip, short* point, float x, float* top, float* bottom,
                                              short skipGroup, short skipElement, int fullWidth) {
    float t1 = 0, b1 = 0, t2 = 0, b2 = 0;
    const int r1 = GetConcreteTopBottom(strip, point, x, 1, &t1, &b1, skipGroup, skipElement, fullWidth);
    const int r2 = GetConcreteTopBottom(strip, point, x, 2, &t2, &b2, skipGroup, skipElement, fullWidth);
    frame_model_levels::Combine(x, GetFrameStart(), GetFrameEnd(), false, t1, b1, t2, b2, top, bottom);
    return r1 != 0 && r2 != 0 ? 1 : 0;
}

void FrameModel::GetConcreteEnvelopeBothSides(short strip, short* point, float x, float* top, float* bottom,
                                              short skipGroup, short skipElement, int fullWidth) {
    float t1 = 0, b1 = 0, t2 = 0, b2 = 0;
    GetConcreteTopBottom(strip, point, x, 1, &t1, &b1, skipGroup, skipElement, fullWidth);
    GetConcreteTopBottom(strip, point, x, 2, &t2, &b2, skipGroup, skipElement, fullWidth);
    frame_model_levels::Combine(x, GetFrameStart(), GetFrameEnd(), true, t1, b1, t2, b2, top, bottom);
}

void FrameModel::GetConcreteTopBottomBothSidesInBand(short strip, short* point, float x, float bandLow,
                                                     float bandHigh, float* top, float* bottom, short skipGroup,
                                                     short skipElement) {
    float t1 = 0, b1 = 0, t2 = 0, b2 = 0;
    GetConcreteTopBottomInBand(0, strip, point, x, 1, bandLow, bandHigh, &t1, &b1, skipGroup, skipElement);
    GetConcreteTopBottomInBand(0, strip, point, x, 2, bandLow, bandHigh, &t2, &b2, skipGroup, skipElement);
    frame_model_levels::Combine(x, GetFrameStart(), GetFrameEnd(), false, t1, b1, t2, b2, top, bottom);
}

void FrameModel::GetConcreteEnvelopeBothSidesInBand(short strip, short* point, float x, float bandLow,
                                                    float bandHigh, float* top, float* bottom) {
    float t1 = 0, b1 = 0, t2 = 0, b2 = 0;
    GetConcreteTopBottomInBand(0, strip, point, x, 1, bandLow, bandHigh, &t1, &b1, -1, -1);
    GetConcreteTopBottomInBand(0, strip, point, x, 2, bandLow, bandHigh, &t2, &b2, -1, -1);
    frame_model_levels::Combine(x, GetFrameStart(), GetFrameEnd(), true, t1, b1, t2, b2, top, bottom);
}

// ------------------------------------------------------------ levels at the points

void FrameModel::PrecomputeConcreteLevels(int report) { ComputeConcreteLevelsAtPoints(report); }

int FrameModel::ComputeConcreteLevelsAtPoints(int report) {
    using frame_model_detail::Put;
    if (concreteLevels.GetNumDims() != 4 || concreteLevels.GetExtent(1) < pointCount)
        concreteLevels.Resize(2, std::max<int>(pointCount, concreteLevels.GetExtent(1)), 2, 2);
    if (pointCount < 1) return 1;
    const int strips = std::min(StripCount(), 2);
    int result = 1;
    // The point lookups of the walk search the strips' locations, which do
    // not change while the levels are measured.
    const frame_model_detail::StripLocationScope listed(*this);
    struct WalkScope {
        FrameModel& m;
        explicit WalkScope(FrameModel& model) : m(model) {
            // Room for the calls of a section of a few parts and elements
            // and for the key they make, taken once for the model's walks.
            m.levelCallBuffer.reserve(frame_model_levels::kWalkCalls);
            m.levelKeyBuffer.reserve(frame_model_levels::kWalkCalls * sizeof(float) + 8 * sizeof(float));
            m.levelWalkMeasurements.clear();
            for (LevelShapes& shapes : m.levelWalkShapes) shapes.valid = false;
            m.levelWalkOn = true;
        }
        ~WalkScope() {
            m.levelWalkOn = false;
            m.levelWalkMeasurements.clear();
            for (LevelShapes& shapes : m.levelWalkShapes) shapes.valid = false;
        }
    } walk(*this);
    for (int i = 1; i <= pointCount; ++i) {
        const float x = GetPointLocation(i);
        bool ok = true;
        for (int j = 1; j <= strips; ++j) {
            short scratch = 0;
            float t = 0.0f, b = 0.0f;
            const short s = static_cast<short>(j);
            // Element group 2 (metal-deck ribs) is left out of the levels.
            if (i > 1) {
                if (!GetConcreteTopBottom(s, &scratch, x, 2, &t, &b, 2, -1, 0)) ok = false;
                Put(concreteLevels, t, j - 1, i - 1, 1, 0);
                Put(concreteLevels, b, j - 1, i - 1, 1, 1);
            }
            if (i < pointCount) {
                if (!GetConcreteTopBottom(s, &scratch, x, 1, &t, &b, 2, -1, 0)) ok = false;
                Put(concreteLevels, t, j - 1, i, 0, 0);
                Put(concreteLevels, b, j - 1, i, 0, 1);
            }
            if (report != 0 && !ok) {
                if (dataSets)
                    dataSets->AddError(frame_model_levels::kMsgLevelsFailed, 1, -1, -1,
                                       frame_model_levels::kPrestressGrid, -1, -1, -1, -1);
                result = 0;
            }
        }
    }
    return result;
}
