// Panel loads: each piece of a panel load is cut at the points of the
// column strip and turned into load segments in kN/m through the width of
// the slab panel the load model gives at each end of a part.

#include "input/loads/InLoadsDataSet.h"
#include "input/loads/LoadsFrame.h"
#include "model/FrameModel.h"

namespace {

// Parts ending less than this after a strip point are not cut there (mm).
constexpr float kStripCutTolerance = 0.5f;

// The column strip of the load model, as the panel loads read it: its
// points along the frame and the loaded width of the slab panel.
class PanelStrip {
public:
    explicit PanelStrip(FrameModel* model) : model_(model) {}

    int PointCount() const { return model_ ? model_->stripPointCount.Get(1) : 0; }
    // The location of point p (1..count).
    float PointX(int p) const { return model_ ? model_->GetStripPointLocation(1, p) : 0.0f; }
    // The last point at or before x (0.01 mm after it counts as at it).
    int FindPoint(float x) const {
        if (!model_ || PointCount() <= 0) return 0;
        short index = 0;
        float at = x;
        model_->FindStripPointIndex(1, &at, &index);
        return index;
    }
    // The loaded width (mm) of the panel at x: side 1 of the section that
    // begins there, side 2 of the one that ends there.
    float Width(int side, float x, int point) const {
        return model_ && point > 0 ? model_->GetMeanSectionWidth(side, x, static_cast<short>(point)) : 0.0f;
    }

private:
    FrameModel* model_;
};

}  // namespace

void InLoadsDataSet::AddPanelLoadPiece(short loadCase, float x1, float w1, float x2, float w2, float llr,
                                       float impact, short sourceRow) {
    if (x2 - x1 == 0.0f) return;
    const PanelStrip strip(GetLoadModel());
    const int count = strip.PointCount();
    // The strip point at or before the start (one less than 0.01 after it
    // counts as at it); without a point after it nothing of the stretch
    // lies on the strip.
    const int at = strip.FindPoint(x1);
    if (at + 1 > count || strip.PointX(at + 1) < strip.PointX(at)) return;
    float x = x1, w = w1, end = x2;
    for (int next = at + 1;; ++next) {
        const float p = strip.PointX(next);
        // A point less than the tolerance before the end does not cut.
        if (!(p + kStripCutTolerance <= x2)) break;
        const float wp = (p - x) * (w2 - w) / (x2 - x) + w;
        AddPanelLoadSegment(loadCase, x, w, p, wp, llr, impact, sourceRow);
        x = p;
        w = wp;
        // Past the strip's last point the last piece ends at the frame's
        // end (the end of its last slot, the end length beyond the last
        // support included: that length lies before the strip's last point,
        // and a piece ending there would run backwards).
        if (next == count) {
            const loadsframe::FrameSpans frame(Spans());
            end = frame.IsValid() ? frame.FrameEnd() : x2;
            break;
        }
    }
    // Nothing of the stretch lies beyond the frame's end.
    if (end > x) AddPanelLoadSegment(loadCase, x, w, end, w2, llr, impact, sourceRow);
}

void InLoadsDataSet::AddPanelLoadSegment(short loadCase, float x1, float w1, float x2, float w2, float llr,
                                         float impact, short sourceRow) {
    const loadsframe::FrameSpans frame(Spans());
    const PanelStrip strip(GetLoadModel());
    short s = 0, last = 0;
    FindLoadSpans(x1, x2, &s, &last);
    const int n = loadCount.Get(loadCase, 8) + 1;
    loadCount.At(loadCase, 8) = static_cast<short>(n);
    if (n + 1 >= loadSegments.GetExtent(1)) loadSegments.Resize(numOfLoadCases + 1, n + 1);
    LoadSegmentRecord& r = loadSegments.At(loadCase, n);
    const float origin = frame.Start(s);
    r.refColumn = s;
    r.startDistance = x1 - origin;
    r.startLoad = strip.Width(1, x1, strip.FindPoint(x1)) * w1 / 1000.0f;
    r.endDistance = x2 - origin;
    r.endLoad = strip.Width(2, x2, strip.FindPoint(x2)) * w2 / 1000.0f;
    r.liveLoadReduction = llr;
    r.impactFactor = impact;
    r.loadKind = 1;
    r.sourceRow = sourceRow;
}
