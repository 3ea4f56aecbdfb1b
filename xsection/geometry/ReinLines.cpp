#include "xsection/geometry/ReinLines.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/StringTable.h"
#include "xsection/geometry/ShapeList.h"
#include "xsection/geometry/ReinMeshFormulas.h"

namespace rein {

namespace lines {

uint32_t Bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    return b;
}

bool Fail(std::string* error) {
    if (error) *error = LoadStr(kStrInvalidSpecification);
    return false;
}

}  // namespace lines

std::vector<uint32_t> Pack(const LineNumberFields& f) {
    return {lines::Bits(f.cover), lines::Bits(f.startCover), lines::Bits(f.endCover), static_cast<uint32_t>(f.count),
            static_cast<uint32_t>(f.noCornerBars)};
}

std::vector<uint32_t> Pack(const LineSpacingFields& f) {
    return {lines::Bits(f.cover),   lines::Bits(f.startCover), lines::Bits(f.endCover), lines::Bits(f.spacing), static_cast<uint32_t>(f.roundingMode),
            static_cast<uint32_t>(f.noCornerBars)};
}

LineNumberFields LineNumberOf(const ReinPattern& p) {
    LineNumberFields f;
    f.cover = FieldF(p, 0);
    f.startCover = FieldF(p, 1);
    f.endCover = FieldF(p, 2);
    f.count = FieldI(p, 3);
    f.noCornerBars = FieldI(p, 4);
    return f;
}

LineSpacingFields LineSpacingOf(const ReinPattern& p) {
    LineSpacingFields f;
    f.cover = FieldF(p, 0);
    f.startCover = FieldF(p, 1);
    f.endCover = FieldF(p, 2);
    f.spacing = FieldF(p, 3);
    f.roundingMode = FieldI(p, 4);
    f.noCornerBars = FieldI(p, 5);
    return f;
}

bool IsLinePattern(int32_t patternId) {
    return patternId == kPatternLineNumber || patternId == kPatternLineSpacing || patternId == kPatternLineMesh;
}

bool PlaceLineBars(const CReinLine& line, CReinforcement& set, std::string* error) {
    set.ClearBars();
    if (!set.formula) return true;
    if (set.formula->id == kPatternLineMesh) return PlaceLineMeshBars(line, set, error);
    const ReinPattern& p = *set.formula;
    const float d = TemplateDiameter(p);
    if (!IsLinePattern(p.id) || d <= 0.0f || BundleCount(p) > 1) return lines::Fail(error);
    const double r = d / 2.0;
    float cover, startCover, endCover;
    int positions = 0;
    bool skipEnds = false;
    const CDPoint u = line.Direction(), n = line.Inward();
    const double L = line.GetLength();
    if (p.id == kPatternLineNumber) {
        const LineNumberFields f = LineNumberOf(p);
        cover = f.cover;
        startCover = f.startCover;
        endCover = f.endCover;
        if (f.count < 0) return lines::Fail(error);
        // The count holds both end positions unless they are left out.
        skipEnds = f.noCornerBars != 0;
        positions = skipEnds ? f.count + 2 : f.count;
    } else {
        const LineSpacingFields f = LineSpacingOf(p);
        cover = f.cover;
        startCover = f.startCover;
        endCover = f.endCover;
        if (!(f.spacing > 0.0f)) return lines::Fail(error);
        skipEnds = f.noCornerBars != 0;
        const double free = L - startCover - endCover - d;
        positions = free >= 0.0 ? BarCountForLength(free, f.spacing, f.roundingMode) : 0;
        // A run shorter than one spacing holds its two ends.
        if (positions == 0 && free >= 0.0) positions = free > 0.0 ? 2 : 1;
    }
    if (cover < 0.0f || startCover < 0.0f || endCover < 0.0f) return lines::Fail(error);
    // The centres run from the start cover to the end cover, each half a
    // bar further in, on the line moved into the section by cover + d / 2.
    const double a = startCover + r, b = L - endCover - r;
    if (b < a) return lines::Fail(error);
    const double off = cover + r;
    for (int k = 0; k < positions; ++k) {
        if (skipEnds && (k == 0 || k == positions - 1)) continue;
        const double t = positions > 1 ? a + (b - a) * k / (positions - 1) : a;
        ReinBar bar = MakeBarShape(d);
        bar.fields = p.barTemplate.fields;
        bar.fields.bar = 1;
        bar.fields.selected = 0;
        bar.fields.placementTag = -1;
        bar.shape->MoveTo(static_cast<float>(line.start.x + u.x * t + n.x * off - r),
                          static_cast<float>(line.start.y + u.y * t + n.y * off - r));
        set.AddBar(std::move(bar));
    }
    return true;
}

}  // namespace rein

double CReinLine::GetLength() const { return std::hypot(end.x - start.x, end.y - start.y); }

CDPoint CReinLine::Direction() const {
    const double L = GetLength();
    return L > 0.0 ? CDPoint((end.x - start.x) / L, (end.y - start.y) / L) : CDPoint(1.0, 0.0);
}

CDPoint CReinLine::Inward() const {
    // Left of the direction as the screen shows it (y downward): (sin a,
    // -cos a) for the direction (cos a, sin a).
    const CDPoint u = Direction();
    return CDPoint(u.y, -u.x);
}

void CReinLine::MoveEnds(bool moveStart, bool moveEnd, double dx, double dy) {
    if (moveStart) start = CDPoint(start.x + dx, start.y + dy);
    if (moveEnd) end = CDPoint(end.x + dx, end.y + dy);
    if (moveStart || moveEnd) PlaceAllBars();
}

void CReinLine::PlaceAllBars() {
    for (CReinforcement& set : sets)
        if (set.formula && rein::TemplateDiameter(*set.formula) > 0.0f) rein::PlaceLineBars(*this, set, nullptr);
}

namespace rein {
namespace lines {

// An edge runs the line's way when their directions differ by no more than
// this (degrees), and lies on its supporting line when both its ends are
// within kOnLine of it (mm).
constexpr double kSameDirectionDegrees = 1e-5;
constexpr double kOnLine = 1e-3;

bool EdgeOnLine(const CReinLine& line, const CDoubleLine& edge) {
    const double L = line.GetLength();
    const double edgeLength = edge.GetLength();
    if (!(L > 0.0) || !(edgeLength > 0.0)) return false;
    const CDPoint u = line.Direction();
    const CDPoint a = edge.GetStart(), b = edge.GetEnd();
    const double ex = (b.x - a.x) / edgeLength, ey = (b.y - a.y) / edgeLength;
    // The angle between the two directions: atan2 of their cross and dot
    // products.
    const double turn = std::atan2(u.x * ey - u.y * ex, u.x * ex + u.y * ey) * 180.0 / 3.14159265358979323846;
    if (std::fabs(turn) > kSameDirectionDegrees) return false;
    // Distances of the edge's ends from the supporting line, and where
    // they lie along it.
    auto across = [&](const CDPoint& p) { return (p.x - line.start.x) * u.y - (p.y - line.start.y) * u.x; };
    auto along = [&](const CDPoint& p) { return (p.x - line.start.x) * u.x + (p.y - line.start.y) * u.y; };
    if (std::fabs(across(a)) > kOnLine || std::fabs(across(b)) > kOnLine) return false;
    const double t0 = std::min(along(a), along(b)), t1 = std::max(along(a), along(b));
    return t1 >= -kOnLine && t0 <= L + kOnLine;
}

// The place of a bar's centre: a round bar's centre, a bundle's origin
// (where the one-bar pattern puts a bundle).
CFPoint CentreOf(const ReinBar& bar) {
    if (bar.kind == kShapeMultiCircle) return bar.shape->GetOrigin();
    CFRect r;
    bar.shape->GetBoundingRect(r);
    r.Normalize();
    return CFPoint((r.minX + r.maxX) * 0.5f, (r.minY + r.maxY) * 0.5f);
}

}  // namespace lines
}  // namespace rein

std::vector<const CShape2D*> CReinLine::FindShapes(const CShapeList& list) const {
    std::vector<const CShape2D*> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CShape2D* shape = list.GetAt(i);
        if (!shape || !shape->IsSectionShape()) continue;
        CDbLineSet edges;
        shape->GetOutlineLines(edges);
        for (int k = 0; k < edges.GetCount(); ++k)
            if (rein::lines::EdgeOnLine(*this, *edges.GetAt(k))) {
                out.push_back(shape);
                break;
            }
    }
    return out;
}

std::vector<ShapeBarSet> CReinLine::AttachToShapes(size_t i, const std::vector<const CShape2D*>& shapes) const {
    std::vector<ShapeBarSet> out;
    if (i >= sets.size() || !sets[i].formula) return out;
    const CReinforcement& from = sets[i];
    for (const ReinBar& bar : from.bars) {
        if (!bar.shape) continue;
        const CShape2D* host = nullptr;
        for (const CShape2D* s : shapes)
            if (s && bar.shape->Overlaps(s)) {
                host = s;
                break;
            }
        if (!host) continue;
        // The offsets are measured from the reference point the one-bar
        // pattern of the host's kind places from.
        CFPoint base;
        int32_t patternId = 0;
        switch (host->GetKind()) {
        case kShapeRectangle:
        case kShapeTrapezium:
            patternId = kPatternRectGeneralBar;
            base = host->GetOrigin();
            break;
        case kShapeQuadCircle: {
            const auto& q = static_cast<const CQuadCircle&>(*host);
            patternId = kPatternQuadGeneralBar;
            base = CFPoint(q.GetCentreX(), q.GetCentreY());
            break;
        }
        default: break;
        }
        // No other kind has a straight edge to lie under a line.
        if (patternId == 0) continue;
        const CFPoint c = rein::lines::CentreOf(bar);
        rein::OffsetBarFields f;
        f.x = c.x - base.x;
        f.y = c.y - base.y;
        if (bar.kind == kShapeMultiCircle)
            f.direction = static_cast<float>(static_cast<const CMultiCircle&>(*bar.shape).GetAngle());
        ShapeBarSet one;
        one.shape = host;
        auto p = std::make_unique<ReinPattern>(*from.formula);
        p->id = patternId;
        p->parameters = rein::Pack(f);
        one.set.formula = std::move(p);
        if (!rein::PlaceBars(*host, one.set, nullptr)) continue;
        out.push_back(std::move(one));
    }
    return out;
}

std::vector<ShapeBarSet> CReinLine::AttachAllToShapes(const std::vector<const CShape2D*>& shapes) const {
    std::vector<ShapeBarSet> out;
    for (size_t i = sets.size(); i-- > 0;) {
        std::vector<ShapeBarSet> one = AttachToShapes(i, shapes);
        for (ShapeBarSet& s : one) out.push_back(std::move(s));
    }
    return out;
}

bool CReinLine::ConvertToShapeReinforcement(bool checkOnly, int& notConverted, bool selectedOnly,
                                            const std::vector<const CShape2D*>& shapes,
                                            std::vector<ShapeBarSet>* handed) {
    notConverted = 0;
    bool any = false;
    for (size_t i = sets.size(); i-- > 0;) {
        // A set left out of the selection is not looked at: it says
        // nothing of what could be converted.
        if (selectedOnly && sets[i].selected == 0) continue;
        if (!sets[i].formula || !sets[i].HasUniformRoundBars()) {
            ++notConverted;
            continue;
        }
        any = true;
        if (checkOnly) continue;
        std::vector<ShapeBarSet> one = AttachToShapes(i, shapes);
        if (handed)
            for (ShapeBarSet& s : one) handed->push_back(std::move(s));
        sets.erase(sets.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return any;
}
