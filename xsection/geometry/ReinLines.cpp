#include "xsection/geometry/ReinLines.h"

#include <cmath>
#include <cstring>

#include "platform/StringTable.h"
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
