/*
 * Draws small pictures of reinforcement patterns by running the real placement rule on a sample
 * host of fixed size. Make takes a page id and a shape kind, gets a host and packed default
 * parameters from two lookup helpers, lets rein::PlaceBars fill a temporary set, and turns the
 * outline and the bar centres into lines and dots. A step without a result ends in an empty
 * drawing, so callers need no separate error path, and nothing is kept between calls.
 */
#include "ui/PatternPictures.h"

#include <cmath>
#include <memory>
#include <string>

#include "xsection/geometry/ReinFormulas.h"
#include "xsection/geometry/Shapes.h"

namespace patternpicture {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::unique_ptr<CShape2D> SampleShape(uint32_t hostKind) {
    switch (hostKind) {
    case kShapeRectangle: return std::make_unique<CRecta>(1, kRectWidth, kRectHeight);
    case kShapeTrapezium:
        // The origin is the top-left corner; the bottom starts further left.
        {
            auto t = std::make_unique<CTrape>(1, kTrapeTop, kTrapeBottom, kTrapeOffset, kTrapeHeight);
            // Moving by the 100 mm offset brings the bottom-left corner back to x = 0, so the
            // bottom runs from 0 to 500 and the top from 100 to 400.
            t->MoveTo(kTrapeOffset, 0.0f);
            return t;
        }
    case kShapeCircle: return std::make_unique<CCircle>(1, kCircleRadius);
    case kShapeQuadCircle: return std::make_unique<CQuadCircle>(1, 0, kQuadRadius);
    default: return nullptr;
    }
}

// The default values of each bar pattern's page.
bool DefaultFields(int pageId, std::vector<uint32_t>& fields) {
    switch (pageId) {
    case kPatternRectNumber: fields = rein::Pack(rein::RectNumberFields{}); return true;
    case kPatternRectSpacing: fields = rein::Pack(rein::RectSpacingFields{}); return true;
    case kPatternRectGeneralBar:
    case kPatternCircleGeneralBar:
    case kPatternQuadGeneralBar: fields = rein::Pack(rein::OffsetBarFields{}); return true;
    case kPatternCircleNumber: fields = rein::Pack(rein::CircleNumberFields{}); return true;
    case kPatternCircleSpacing: fields = rein::Pack(rein::CircleSpacingFields{}); return true;
    case kPatternCircleGeneralAngleBar: fields = rein::Pack(rein::CircleAngleBarFields{}); return true;
    case kPatternQuadNumber: fields = rein::Pack(rein::QuadNumberFields{}); return true;
    case kPatternQuadSpacing: fields = rein::Pack(rein::QuadSpacingFields{}); return true;
    default: return false;
    }
}

// The outline: a polygon's vertices closed, a circle's and a quadrant's
// arcs as short chords.
std::vector<std::pair<double, double>> Outline(const CShape2D& shape) {
    std::vector<std::pair<double, double>> out;
    // One chord spans 360 / 48 = 7.5 degrees; the quadrant below takes a quarter of them, 12 over
    // its 90 degrees, and so looks equally smooth.
    constexpr int kChords = 48;
    if (shape.GetKind() == kShapeCircle) {
        CFRect r;
        shape.GetBoundingRect(r);
        const double cx = (r.minX + r.maxX) / 2.0, cy = (r.minY + r.maxY) / 2.0, radius = (r.maxX - r.minX) / 2.0;
        for (int i = 0; i <= kChords; ++i) {
            const double a = 2.0 * kPi * i / kChords;
            out.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a));
        }
        return out;
    }
    if (shape.GetKind() == kShapeQuadCircle) {
        // The centre corner, one radius end, the arc about the corner to
        // the other end, back to the corner.
        const CDPoint c = shape.GetVertex(0), a = shape.GetVertex(1), b = shape.GetVertex(2);
        const double radius = std::hypot(a.x - c.x, a.y - c.y);
        const double from = std::atan2(a.y - c.y, a.x - c.x);
        // The difference of two atan2 angles can come out a full turn off. The loops bring it
        // within half a turn of zero: from 170 to -100 degrees is -270 at first and +90 after, so
        // the arc takes the short way round.
        double sweep = std::atan2(b.y - c.y, b.x - c.x) - from;
        while (sweep > kPi) sweep -= 2.0 * kPi;
        while (sweep <= -kPi) sweep += 2.0 * kPi;
        out.emplace_back(c.x, c.y);
        for (int i = 0; i <= kChords / 4; ++i) {
            const double t = from + sweep * i / (kChords / 4);
            out.emplace_back(c.x + radius * std::cos(t), c.y + radius * std::sin(t));
        }
        out.emplace_back(c.x, c.y);
        return out;
    }
    for (int i = 0; i < shape.GetVertexCount(); ++i) out.emplace_back(shape.GetVertex(i).x, shape.GetVertex(i).y);
    if (!out.empty()) out.push_back(out.front());
    return out;
}

}  // namespace

IconDrawing Make(int pageId, uint32_t hostKind) {
    IconDrawing d;
    std::vector<uint32_t> fields;
    const std::unique_ptr<CShape2D> host = SampleShape(hostKind);
    if (!host || !DefaultFields(pageId, fields)) return d;
    // A trapezium's pages make the trapezium's own patterns, as OK does.
    int32_t patternId = pageId;
    if (hostKind == kShapeTrapezium && pageId == kPatternRectNumber) patternId = kPatternTrapeNumber;
    if (hostKind == kShapeTrapezium && pageId == kPatternRectSpacing) patternId = kPatternTrapeSpacing;
    // Asked after the trapezium ids are swapped in, so the test is made for the pattern that will
    // be placed.
    if (!rein::CanPlace(patternId, hostKind)) return d;
    CReinforcement set;
    set.formula = std::make_unique<ReinPattern>();
    set.formula->id = patternId;
    // Rows in the order in which the dialog's cascade stores them: kind, bar type, size, bundle.
    // Bundle row 0 means one bar.
    set.formula->barData = {kBarDataBars, 0, 3, 0};
    set.formula->barTemplate = rein::MakeBarShape(kBarDiameter);
    set.formula->parameters = std::move(fields);
    if (!rein::PlaceBars(*host, set, nullptr)) return d;
    CFRect box;
    // The frame is the host's box, not the bars', so pictures of one host kind share the same
    // extent whatever is placed.
    host->GetBoundingRect(box);
    d.minX = box.minX, d.maxX = box.maxX, d.minY = box.minY, d.maxY = box.maxY;
    d.lines.push_back(Outline(*host));
    for (const ReinBar& bar : set.bars) {
        const CFPoint c = rein::BarCentre(bar);
        d.dots.emplace_back(c.x, c.y);
    }
    return d;
}

}  // namespace patternpicture
