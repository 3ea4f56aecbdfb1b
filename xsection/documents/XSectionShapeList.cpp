#include "xsection/documents/XSectionShapeList.h"

#include <algorithm>
#include <cmath>

#include "platform/Archive.h"
#include "xsection/geometry/MultiShape.h"
#include "xsection/geometry/ReinFormulas.h"
#include "xsection/geometry/ShapeLine.h"

void CRefLine::GetBoundingRect(CFRect& rect) const { rect = CFRect(origin.x, origin.y, origin.x, origin.y); }

CXSectionShapeList::CXSectionShapeList(const CXSectionShapeList& other) : CShapeList(other) { CopyFieldsFrom(other); }

CXSectionShapeList& CXSectionShapeList::operator=(const CXSectionShapeList& other) {
    if (this == &other) return *this;
    CShapeList::operator=(other);
    CopyFieldsFrom(other);
    return *this;
}

void CXSectionShapeList::CopyFieldsFrom(const CXSectionShapeList& other) {
    // The copies stand at the positions of their originals.
    fields_.clear();
    sets_.clear();
    lines_ = other.lines_;
    for (int i = 0; i < GetCount() && i < other.GetCount(); ++i) {
        fields_[GetAt(i)] = other.GetFileFields(other.GetAt(i));
        const std::vector<CReinforcement>& sets = other.GetReinforcement(other.GetAt(i));
        if (!sets.empty()) sets_[GetAt(i)] = sets;
    }
}

std::function<bool()>& AutoDeleteBarsInVoids() {
    static std::function<bool()> setting;
    return setting;
}

namespace {

bool BarOverlaps(const ReinBar& bar, const CShape2D& shape) {
    if (!bar.shape) return false;
    // A bundle knows its own bars' circles.
    if (bar.kind == kShapeMultiCircle) return bar.shape->Overlaps(&shape);
    return ShapesOverlap(*bar.shape, shape);
}

}  // namespace

bool CXSectionShapeList::RebuildOutlineAfterEdit() {
    bool changed = RebuildOutline();
    if (GetCount() == 0) return changed;
    const std::function<bool()>& setting = AutoDeleteBarsInVoids();
    if (setting && setting()) changed = DeleteBarsInVoids() || changed;
    return changed;
}

namespace {

std::vector<const CShape2D*> VoidsOf(const CShapeList& list) {
    std::vector<const CShape2D*> voids;
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->IsSectionShape() && list.GetAt(i)->IsSolid() == 0) voids.push_back(list.GetAt(i));
    return voids;
}

bool OverVoid(const std::vector<const CShape2D*>& voids, const ReinBar& bar, const CShape2D* owner) {
    for (const CShape2D* v : voids)
        if (v != owner && BarOverlaps(bar, *v)) return true;
    return false;
}

}  // namespace

bool CXSectionShapeList::DeleteBarsInVoids() {
    const std::vector<const CShape2D*> voids = VoidsOf(*this);
    if (voids.empty()) return false;
    auto overVoid = [&voids](const ReinBar& bar, const CShape2D* owner) { return OverVoid(voids, bar, owner); };
    bool deleted = false;
    // A shape's sets from the last: each keeps its pattern and loses the
    // bars over a void; a set left without bars goes.
    for (int i = 0; i < GetCount(); ++i) {
        const CShape2D* shape = GetAt(i);
        auto it = sets_.find(shape);
        if (it == sets_.end()) continue;
        std::vector<CReinforcement>& sets = it->second;
        for (size_t k = sets.size(); k-- > 0;) {
            std::vector<ReinBar>& bars = sets[k].bars;
            const size_t before = bars.size();
            bars.erase(std::remove_if(bars.begin(), bars.end(),
                                      [&](const ReinBar& b) { return overVoid(b, shape); }),
                       bars.end());
            if (bars.size() == before) continue;
            deleted = true;
            if (bars.empty()) sets.erase(sets.begin() + static_cast<std::ptrdiff_t>(k));
        }
        if (sets.empty()) sets_.erase(it);
    }
    return DeleteLineSetsInVoids() || deleted;
}

bool CXSectionShapeList::DeleteLineSetsInVoids() {
    const std::vector<const CShape2D*> voids = VoidsOf(*this);
    if (voids.empty()) return false;
    auto overVoid = [&voids](const ReinBar& bar, const CShape2D* owner) { return OverVoid(voids, bar, owner); };
    bool deleted = false;
    // The lines' sets from the last line: a set with a bar over a void
    // goes whole; a line left without sets goes.
    for (size_t l = lines_.size(); l-- > 0;) {
        std::vector<CReinforcement>& sets = lines_[l].sets;
        const size_t before = sets.size();
        sets.erase(std::remove_if(sets.begin(), sets.end(),
                                  [&](const CReinforcement& set) {
                                      return std::any_of(set.bars.begin(), set.bars.end(),
                                                         [&](const ReinBar& b) { return overVoid(b, nullptr); });
                                  }),
                   sets.end());
        if (sets.size() == before) continue;
        deleted = true;
        if (sets.empty()) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(l));
    }
    return deleted;
}

void CXSectionShapeList::RemoveAll() {
    CShapeList::RemoveAll();
    fields_.clear();
    sets_.clear();
    lines_.clear();
}

CShape2D* CXSectionShapeList::AddShape(std::unique_ptr<CShape2D> shape) {
    if (!shape) return nullptr;
    CShape2D* added = shape.get();
    added->SetId(NextShapeId());
    Add(std::move(shape));
    fields_[added] = ShapeFileFields();
    // A new shape has no sets, even where a removed one stood.
    sets_.erase(added);
    RebuildOutlineAfterEdit();
    return added;
}

bool CXSectionShapeList::DeleteShape(const CShape2D* shape) {
    // The fields go first: the key must not outlive the shape it names.
    fields_.erase(shape);
    sets_.erase(shape);
    if (!RemoveShape(shape)) return false;
    RebuildOutline();
    return true;
}

ShapeFileFields CXSectionShapeList::GetFileFields(const CShape2D* shape) const {
    auto it = fields_.find(shape);
    return it == fields_.end() ? ShapeFileFields() : it->second;
}

void CXSectionShapeList::SetFileFields(const CShape2D* shape, const ShapeFileFields& fields) { fields_[shape] = fields; }

const std::vector<CReinforcement>& CXSectionShapeList::GetReinforcement(const CShape2D* shape) const {
    static const std::vector<CReinforcement> none;
    auto it = sets_.find(shape);
    return it == sets_.end() ? none : it->second;
}

void CXSectionShapeList::SetReinforcement(const CShape2D* shape, std::vector<CReinforcement> sets) {
    if (sets.empty())
        sets_.erase(shape);
    else
        sets_[shape] = std::move(sets);
}

namespace {

// The single-bar offset pattern of the owner's kind.
int32_t SingleBarPatternId(uint32_t ownerKind) {
    switch (ownerKind) {
    case kShapeCircle: return kPatternCircleGeneralBar;
    case kShapeQuadCircle: return kPatternQuadGeneralBar;
    default: return kPatternRectGeneralBar;
    }
}

}  // namespace

int CXSectionShapeList::ExplodeReinforcement(const CShape2D* owner, size_t setIndex) {
    auto it = sets_.find(owner);
    if (!owner || it == sets_.end() || setIndex >= it->second.size()) return 0;
    // The set is copied out: appending may move the shape's sets.
    const CReinforcement from = it->second[setIndex];
    if (!from.formula) return 0;
    const CFPoint base = rein::OffsetBarBase(*owner);
    int made = 0;
    for (const ReinBar& bar : from.bars) {
        if (!bar.shape) continue;
        // A bundle keeps its centre and the direction of its first bar; a
        // single bar its centre, direction 0.
        const CFPoint at = rein::BarCentre(bar);
        rein::OffsetBarFields fields;
        fields.x = at.x - base.x;
        fields.y = at.y - base.y;
        if (bar.kind == kShapeMultiCircle)
            fields.direction = static_cast<float>(static_cast<const CMultiCircle&>(*bar.shape).GetAngle());
        // The old pattern's material, bar template, distance to end and
        // tendon force, with the offsets of this bar.
        CReinforcement single;
        single.formula = std::make_unique<ReinPattern>(*from.formula);
        single.formula->id = SingleBarPatternId(owner->GetKind());
        single.formula->parameters = rein::Pack(fields);
        single.selected = from.selected;
        std::string error;
        if (!rein::PlaceBars(*owner, single, &error)) continue;
        it->second.push_back(std::move(single));
        ++made;
    }
    return made;
}

bool CXSectionShapeList::ExplodeReinforcementSets(const CShape2D* owner, bool dryRun, int* notExploded,
                                                  bool selectedOnly) {
    auto it = sets_.find(owner);
    if (it == sets_.end()) return false;
    bool any = false;
    // From the last set to the first: the new single-bar sets go to the end
    // and the set they came from is removed, so the indices still to visit
    // stay where they were.
    for (size_t i = it->second.size(); i-- > 0;) {
        const CReinforcement& set = it->second[i];
        if (selectedOnly && set.selected == 0) continue;
        if (!set.formula || !set.HasUniformRoundBars()) {
            if (notExploded) ++*notExploded;
            continue;
        }
        if (dryRun) {
            any = true;
            continue;
        }
        const size_t before = it->second.size();
        const size_t bars = set.bars.size();
        if (static_cast<size_t>(ExplodeReinforcement(owner, i)) != bars) {
            // A bar its single-bar pattern cannot place (beyond a circle's
            // face): the set stays whole rather than lose that bar.
            it->second.erase(it->second.begin() + static_cast<std::ptrdiff_t>(before), it->second.end());
            if (notExploded) ++*notExploded;
            continue;
        }
        any = true;
        it->second.erase(it->second.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (it->second.empty()) sets_.erase(it);
    return any;
}

bool CXSectionShapeList::ExplodeAllReinforcement(bool dryRun, int* notExploded, bool selectedOnly) {
    int cannot = 0;
    bool any = false;
    for (int i = 0; i < GetCount(); ++i)
        if (ExplodeReinforcementSets(GetAt(i), dryRun, &cannot, selectedOnly)) any = true;
    for (size_t k = lines_.size(); k-- > 0;) {
        int lineCannot = 0;
        if (!ConvertLineReinforcement(k, dryRun, &lineCannot, selectedOnly)) continue;
        any = true;
        cannot += lineCannot;
    }
    if (notExploded) *notExploded = cannot;
    return any;
}

bool CXSectionShapeList::ConvertLineReinforcement(size_t lineIndex, bool dryRun, int* notConverted,
                                                  bool selectedOnly) {
    int cannot = 0;
    if (notConverted) *notConverted = 0;
    if (lineIndex >= lines_.size()) return false;
    CReinLine& line = lines_[lineIndex];
    // The shapes with an edge on the line come first; then, for a bar that
    // reaches past them (a cover deeper than a thin shape under the line),
    // the other solid shapes of the drawing, so that no bar in the
    // concrete is lost. A bar over no shape at all is dropped.
    std::vector<const CShape2D*> shapes = line.FindShapes(*this);
    for (int i = 0; i < GetCount(); ++i) {
        const CShape2D* s = GetAt(i);
        if (s->IsSectionShape() && s->IsSolid() && std::find(shapes.begin(), shapes.end(), s) == shapes.end())
            shapes.push_back(s);
    }
    std::vector<ShapeBarSet> handed;
    const bool any = line.ConvertToShapeReinforcement(dryRun, cannot, selectedOnly, shapes, &handed);
    if (notConverted) *notConverted = cannot;
    if (!any || dryRun) return any;
    for (ShapeBarSet& one : handed) sets_[one.shape].push_back(std::move(one.set));
    // A line without sets has nothing to show or keep.
    if (line.sets.empty()) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(lineIndex));
    return true;
}

std::vector<XSectionBar> CXSectionShapeList::GetBars() const {
    std::vector<XSectionBar> out;
    // The shapes' sets in shape order, then those of the reinforcement lines.
    std::vector<const CReinforcement*> all;
    for (int i = 0; i < GetCount(); ++i)
        for (const CReinforcement& set : GetReinforcement(GetAt(i))) all.push_back(&set);
    for (const CReinLine& line : lines_)
        for (const CReinforcement& set : line.sets) all.push_back(&set);
    {
        for (const CReinforcement* setp : all) {
            const CReinforcement& set = *setp;
            if (!set.formula) continue;
            int layerKind = kDeformedBarLayer;
            switch (set.formula->GetBarDataKind()) {
            case kBarDataBars: layerKind = kDeformedBarLayer; break;
            case kBarDataMesh: layerKind = kDeformedMeshLayer; break;
            case kBarDataStrand:
            case kBarDataWire: layerKind = kBondedTendonLayer; break;
            case kBarDataPrestressBar: layerKind = kUnbondedTendonLayer; break;
            default: continue;  // strips take no part as bars
            }
            // The type of a bar or mesh: the row its set's bar data name.
            const int materialType = (layerKind == kDeformedBarLayer || layerKind == kDeformedMeshLayer) &&
                                             set.formula->barData.size() > 1
                                         ? static_cast<int>(set.formula->barData[1])
                                         : -1;
            const int materialSize = materialType >= 0 && set.formula->barData.size() > 2
                                         ? static_cast<int>(set.formula->barData[2])
                                         : -1;
            auto add = [&out, &set, layerKind, materialType, materialSize](const CCircle& circle) {
                XSectionBar b;
                b.x = circle.GetCentreX();
                b.y = circle.GetCentreY();
                // A bar's area whatever its solid flag (bars are kept void).
                b.area = std::fabs(circle.GetArea());
                b.layerKind = layerKind;
                b.materialType = materialType;
                b.materialSize = materialSize;
                b.tendonForce = set.formula->tendonForce;
                b.distanceToEnd = set.formula->distanceToEnd;
                out.push_back(b);
            };
            for (const ReinBar& bar : set.bars) {
                if (const auto* circle = dynamic_cast<const CCircle*>(bar.shape.get())) add(*circle);
                // Each bar of a bundle stands where it is drawn.
                if (const auto* bundle = dynamic_cast<const CMultiCircle*>(bar.shape.get()))
                    for (int k = 0; k < bundle->GetUsedCount(); ++k) add(bundle->GetCircle(k));
            }
        }
    }
    return out;
}

std::vector<BarRow> CXSectionShapeList::GetBarRows(float top) const {
    // Sets of equal bar data make one row, whether a shape or a
    // reinforcement line holds them.
    std::vector<BarRow> rows;
    auto addSet = [&rows, top](const CReinforcement& set) {
        if (!set.formula) return;
        const std::vector<int> data(set.formula->barData.begin(), set.formula->barData.end());
        BarRow* row = nullptr;
        for (BarRow& r : rows)
            if (r.barData == data) {
                row = &r;
                break;
            }
        if (!row) {
            rows.emplace_back();
            row = &rows.back();
            row->barData = data;
        }
        for (const ReinBar& bar : set.bars) {
            // A strip stands at the centre of its area: the design takes it
            // as one layer there.
            if (const auto* strip = dynamic_cast<const CLine*>(bar.shape.get())) {
                if (set.formula->GetBarDataKind() != kBarDataStrip) continue;
                const CDPoint c = strip->GetAreaCentre();
                BarPosition p;
                p.x = static_cast<float>(c.x);
                p.y = static_cast<float>(c.y) - top;
                p.distanceToEnd = set.formula->distanceToEnd;
                p.tendonForce = set.formula->tendonForce;
                row->bars.push_back(p);
                continue;
            }
            // A bundle is one position at its centre: the row's bars per
            // position (bar data entry 3) counts its bars.
            if (const auto* bundle = dynamic_cast<const CMultiCircle*>(bar.shape.get())) {
                BarPosition p;
                p.x = bundle->GetOriginX();
                p.y = bundle->GetOriginY() - top;
                p.distanceToEnd = set.formula->distanceToEnd;
                p.tendonForce = set.formula->tendonForce;
                row->bars.push_back(p);
                continue;
            }
            const auto* circle = dynamic_cast<const CCircle*>(bar.shape.get());
            if (!circle) continue;
            BarPosition p;
            p.x = circle->GetCentreX();
            p.y = circle->GetCentreY() - top;
            p.distanceToEnd = set.formula->distanceToEnd;
            p.tendonForce = set.formula->tendonForce;
            row->bars.push_back(p);
        }
    };
    for (int i = 0; i < GetCount(); ++i)
        for (const CReinforcement& set : GetReinforcement(GetAt(i))) addSet(set);
    for (const CReinLine& line : lines_)
        for (const CReinforcement& set : line.sets) addSet(set);
    return rows;
}

bool CXSectionShapeList::HasReinforcement() const {
    for (const auto& [shape, sets] : sets_)
        if (!sets.empty()) return true;
    for (const CReinLine& line : lines_)
        if (!line.sets.empty()) return true;
    return false;
}

void CXSectionShapeList::AddReinLine(CReinLine line) { lines_.push_back(std::move(line)); }

bool CXSectionShapeList::HasBarsOutsideShapes() const {
    // A point is in the concrete when a solid shape holds it and no void
    // does.
    auto inConcrete = [this](double x, double y) {
        bool solid = false;
        for (int i = 0; i < GetCount(); ++i) {
            const CShape2D* s = GetAt(i);
            if (!s->IsSectionShape()) continue;
            if (s->IsSolid() == 0 && s->ContainsPoint(x, y)) return false;
            solid = solid || (s->IsSolid() != 0 && !s->IsOutside(x, y));
        }
        return solid;
    };
    // A bar overlaps the concrete when its centre or a point just inside
    // its circle (eight round it) lies in the concrete.
    constexpr double kPi = 3.14159265358979323846;
    for (const XSectionBar& bar : GetBars()) {
        const double r = 0.999 * std::sqrt(std::fabs(bar.area) / kPi);
        bool overlaps = inConcrete(bar.x, bar.y);
        for (int k = 0; k < 8 && !overlaps; ++k)
            overlaps = inConcrete(bar.x + r * std::cos(k * kPi / 4.0), bar.y + r * std::sin(k * kPi / 4.0));
        if (!overlaps) return true;
    }
    return false;
}

bool CXSectionShapeList::HasBarsInVoids() const {
    auto inVoid = [this](double x, double y) {
        for (int i = 0; i < GetCount(); ++i) {
            const CShape2D* s = GetAt(i);
            if (s->IsSectionShape() && s->IsSolid() == 0 && s->ContainsPoint(x, y)) return true;
        }
        return false;
    };
    // The centre, or a point just inside the bar's circle (eight round it).
    constexpr double kPi = 3.14159265358979323846;
    for (const XSectionBar& bar : GetBars()) {
        const double r = 0.999 * std::sqrt(std::fabs(bar.area) / kPi);
        if (inVoid(bar.x, bar.y)) return true;
        for (int k = 0; k < 8; ++k)
            if (inVoid(bar.x + r * std::cos(k * kPi / 4.0), bar.y + r * std::sin(k * kPi / 4.0))) return true;
    }
    return false;
}

bool CXSectionShapeList::HasOverlappingBars() const {
    constexpr double kPi = 3.14159265358979323846;
    const std::vector<XSectionBar> bars = GetBars();
    std::vector<double> radius(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) radius[i] = std::sqrt(std::fabs(bars[i].area) / kPi);
    for (size_t i = 0; i < bars.size(); ++i)
        for (size_t j = i + 1; j < bars.size(); ++j) {
            // Bars that touch (a bundle's, a duct's strands) do not overlap:
            // a hundredth of a millimetre of the drawing's rounding is
            // allowed.
            const double dx = bars[i].x - bars[j].x, dy = bars[i].y - bars[j].y;
            const double reach = radius[i] + radius[j] - 0.01;
            if (reach > 0.0 && dx * dx + dy * dy < reach * reach) return true;
        }
    return false;
}

std::vector<ReinSetRef> CXSectionShapeList::GetAllReinforcement() {
    std::vector<ReinSetRef> out;
    for (int i = 0; i < GetCount(); ++i) {
        auto it = sets_.find(GetAt(i));
        if (it == sets_.end()) continue;
        for (CReinforcement& set : it->second) out.push_back(ReinSetRef{GetAt(i), nullptr, &set});
    }
    for (CReinLine& line : lines_)
        for (CReinforcement& set : line.sets) out.push_back(ReinSetRef{nullptr, &line, &set});
    return out;
}

std::vector<ReinSetRef> CXSectionShapeList::GetSelectedReinforcement() {
    std::vector<ReinSetRef> out;
    for (const ReinSetRef& r : GetAllReinforcement())
        if (r.set->selected != 0) out.push_back(r);
    return out;
}

namespace xsshapes {

// Kind (4 bytes) and head (40 bytes): the least a shape takes in a file.
constexpr size_t kLeastShapeBytes = 44;
constexpr int kFirstLockedFlagVersion = 6211;

// A size read from a file: a number from 0 up to the largest extent.
float ReadSize(Archive& ar) {
    const float v = ar.ReadFloat();
    if (!(v >= 0.0f && v <= CXSectionShapeList::kMaxExtent)) ar.Fail(ArchiveException::badIndex, "shape size");
    return v;
}

// A coordinate read from a file (or an offset): a number within the
// largest extent either way.
float ReadPlace(Archive& ar) {
    const float v = ar.ReadFloat();
    if (!(std::fabs(v) <= CXSectionShapeList::kMaxExtent)) ar.Fail(ArchiveException::badIndex, "shape place");
    return v;
}

std::unique_ptr<CShape2D> ReadBody(Archive& ar, uint32_t kind, int solid) {
    switch (kind) {
    case kShapeRectangle: {
        const float width = ReadSize(ar);
        const float height = ReadSize(ar);
        return std::make_unique<CRecta>(solid, width, height);
    }
    case kShapeTrapezium: {
        const float bottomWidth = ReadSize(ar);
        const float height = ReadSize(ar);
        const float bottomOffset = ReadPlace(ar);
        const float topWidth = ReadSize(ar);
        return std::make_unique<CTrape>(solid, topWidth, bottomWidth, bottomOffset, height);
    }
    case kShapeQuadCircle: {
        const int32_t quadrant = ar.ReadInt32();
        if (quadrant < 0 || quadrant > 3) ar.Fail(ArchiveException::badIndex, "quadrant");
        const float radius = ReadSize(ar);
        return std::make_unique<CQuadCircle>(solid, quadrant, radius);
    }
    case kShapeCircle: return std::make_unique<CCircle>(solid, ReadSize(ar));
    case kShapeMultiCircle: {
        // A bundle of bars: the radius of each, the direction of the first
        // from the centre and the bars in use (one to three).
        const float radius = ReadSize(ar);
        const double angle = ar.ReadDouble();
        if (!std::isfinite(angle)) ar.Fail(ArchiveException::badIndex, "bundle angle");
        const int32_t count = ar.ReadInt32();
        if (count < 1 || count > 3) ar.Fail(ArchiveException::badIndex, "bundle count");
        return std::make_unique<CMultiCircle>(solid, radius, angle, count);
    }
    case kShapeHorizontalRefLine: return std::make_unique<CRefLine>(true);
    case kShapeVerticalRefLine: return std::make_unique<CRefLine>(false);
    default: ar.Fail(ArchiveException::badIndex, "shape kind");
    }
}

void WriteBody(Archive& ar, const CShape2D& shape) {
    switch (shape.GetKind()) {
    case kShapeRectangle: {
        const auto& r = static_cast<const CRecta&>(shape);
        ar << r.GetWidth() << r.GetHeight();
        return;
    }
    case kShapeTrapezium: {
        const auto& t = static_cast<const CTrape&>(shape);
        ar << t.GetBottomWidth() << t.GetHeight() << t.GetBottomOffset() << t.GetTopWidth();
        return;
    }
    case kShapeQuadCircle: {
        const auto& q = static_cast<const CQuadCircle&>(shape);
        ar << int32_t(q.GetQuadrant()) << q.GetRadius();
        return;
    }
    case kShapeCircle: ar << static_cast<const CCircle&>(shape).GetRadius(); return;
    case kShapeRing: {
        // A mesh's cross-wire ring: band thickness, outer radius.
        const auto& r = static_cast<const CRing&>(shape);
        ar << r.GetThickness() << r.GetOuterRadius();
        return;
    }
    case kShapeMultiCircle: {
        const auto& b = static_cast<const CMultiCircle&>(shape);
        ar << b.GetRadius() << b.GetAngle() << int32_t(b.GetCount());
        return;
    }
    case kShapeLine: {
        // A strip: thickness, length, angle, arc radius and centre, then
        // the pen width, arc side, minimum-width and radius-offset flags.
        const auto& l = static_cast<const CLine&>(shape);
        ar << l.GetThickness() << l.GetLength() << l.GetAngle() << l.GetArcRadius() << l.GetArcCentre().x
           << l.GetArcCentre().y << int32_t(l.GetPenWidth()) << int32_t(l.GetArcSide())
           << int32_t(l.GetMinimumWidth()) << int32_t(l.GetRadiusOffset());
        return;
    }
    default: return;  // reference lines: the head alone
    }
}

bool IsStoredKind(uint32_t kind) { return kind >= kShapeRectangle && kind <= kShapeVerticalRefLine; }

// The least a set record takes: flags, bar count, pattern id, distance to
// end, bar data count and three entries, template kind and head.
constexpr size_t kLeastSetBytes = 4 * 4 + 4 + 4 + 12 + kLeastShapeBytes;
constexpr int kFirstMarkedFlagVersion = 6114;
constexpr int kFirstTendonForceVersion = 6111;
constexpr int32_t kLeastBarData = 3;
constexpr int32_t kMostBarData = 6;

bool IsCurrent(int version, int first) { return version < 0 || version >= first; }

void WriteSets(Archive& ar, const std::vector<CReinforcement>& sets);

// The head of a shape record after its kind, its sets and its body.
void WriteShape(Archive& ar, const CShape2D& s, const ShapeFileFields& f, const std::vector<CReinforcement>& sets) {
    ar << f.selected << int32_t(s.IsSolid() ? 1 : 0) << s.GetOrigin().x << s.GetOrigin().y << int32_t(s.GetId())
       << f.placementTag << f.bar << f.concreteType << f.locked;
    WriteSets(ar, sets);
    WriteBody(ar, s);
}

void WriteBar(Archive& ar, const ReinBar& bar) {
    ar << int32_t(bar.kind);
    WriteShape(ar, *bar.shape, bar.fields, {});
}

void WriteSets(Archive& ar, const std::vector<CReinforcement>& sets) {
    // Every set written has a pattern: one without is left out.
    int32_t n = 0;
    for (const CReinforcement& set : sets) n += set.formula ? 1 : 0;
    ar << n;
    for (const CReinforcement& set : sets) {
        if (!set.formula) continue;
        ar << set.selected << set.marked;
        int32_t bars = 0;
        for (const ReinBar& bar : set.bars) bars += bar.shape ? 1 : 0;
        ar << bars;
        for (const ReinBar& bar : set.bars)
            if (bar.shape) WriteBar(ar, bar);
        const ReinPattern& p = *set.formula;
        ar << p.id << p.distanceToEnd << p.tendonForce << int32_t(p.barData.size());
        for (int32_t v : p.barData) ar << v;
        if (p.barTemplate.shape) {
            WriteBar(ar, p.barTemplate);
        } else {
            // A pattern without a template keeps a circle of no size.
            ReinBar empty;
            empty.shape = std::make_unique<CCircle>(0, 0.0f);
            WriteBar(ar, empty);
        }
        for (uint32_t v : p.parameters) ar << v;
    }
}

// The head fields after the kind; the set count is the caller's.
struct ShapeHead {
    ShapeFileFields fields;
    int32_t solid = 1;
    float x = 0.0f, y = 0.0f;
    int32_t id = -1;
};

ShapeHead ReadHead(Archive& ar, int version) {
    ShapeHead h;
    h.fields.selected = ar.ReadInt32();
    h.solid = ar.ReadInt32();
    h.x = ReadPlace(ar);
    h.y = ReadPlace(ar);
    h.id = ar.ReadInt32();
    h.fields.placementTag = ar.ReadInt32();
    h.fields.bar = ar.ReadInt32();
    h.fields.concreteType = ar.ReadInt32();
    if (IsCurrent(version, kFirstLockedFlagVersion)) h.fields.locked = ar.ReadInt32();
    return h;
}

// The strips' pen width and flags are in files from this version on.
constexpr int kFirstStripFlagsVersion = 6112;

// A strip's body after its head; the strip stands at the head's origin.
std::unique_ptr<CShape2D> ReadStrip(Archive& ar, int version, const ShapeHead& h) {
    const float thickness = ReadSize(ar);
    const float length = ReadSize(ar);
    const double angle = ar.ReadDouble();
    if (!(std::fabs(angle) <= 1000.0)) ar.Fail(ArchiveException::badIndex, "strip angle");
    const float radius = ReadSize(ar);
    const float cx = ReadPlace(ar);
    const float cy = ReadPlace(ar);
    int32_t pen = 0, side = 1, minimumWidth = 0, offset = 0;
    if (IsCurrent(version, kFirstStripFlagsVersion)) {
        pen = ar.ReadInt32();
        side = ar.ReadInt32();
        minimumWidth = ar.ReadInt32();
        offset = ar.ReadInt32();
    }
    auto strip = std::make_unique<CLine>();
    strip->SetSolid(h.solid != 0 ? 1 : 0);
    strip->MoveTo(h.x, h.y);
    strip->SetFileFields(thickness, length, angle, radius, CFPoint(cx, cy), pen, side, minimumWidth, offset);
    strip->SetId(h.id);
    return strip;
}

// A bar shape or a template: its head (with no sets of its own) and body.
// Only the kinds whose bodies this program reads are made; the other bar
// kinds are reinforcement it cannot read yet.
ReinBar ReadBar(Archive& ar, int version, uint32_t kind) {
    ReinBar bar;
    bar.kind = kind;
    const ShapeHead h = ReadHead(ar, version);
    bar.fields = h.fields;
    if (ar.ReadInt32() != 0) ar.Fail(ArchiveException::badIndex, "bar with reinforcement");
    if (kind == kShapeLine) {
        bar.shape = ReadStrip(ar, version, h);
        return bar;
    }
    if (kind == kShapeRing) {
        // A ring is a bar shape only (the cross wires of a mesh round a
        // circle): band thickness, then outer radius.
        const float thickness = ReadSize(ar);
        const float outerRadius = ReadSize(ar);
        if (thickness > outerRadius) ar.Fail(ArchiveException::badIndex, "ring band");
        bar.shape = std::make_unique<CRing>(h.solid != 0 ? 1 : 0, thickness, outerRadius);
    } else {
        if (!IsStoredKind(kind) && kind != kShapeMultiCircle) throw ReinforcementNotReadable();
        bar.shape = ReadBody(ar, kind, h.solid != 0 ? 1 : 0);
    }
    bar.shape->MoveTo(h.x, h.y);
    // A bar keeps the id it was written with, so that it is written back
    // the same.
    bar.shape->SetId(h.id);
    return bar;
}

CReinforcement ReadSet(Archive& ar, int version) {
    CReinforcement set;
    set.selected = ar.ReadInt32();
    if (IsCurrent(version, kFirstMarkedFlagVersion)) set.marked = ar.ReadInt32();
    const int32_t n = ar.ReadInt32();
    if (n < 0 || static_cast<size_t>(n) > ar.BytesLeft() / kLeastShapeBytes)
        ar.Fail(ArchiveException::badIndex, "bar count");
    set.ClearBars();
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t kind = ar.ReadUInt32();
        if (!IsBarShapeKind(kind)) ar.Fail(ArchiveException::badIndex, "bar kind");
        set.AddBar(ReadBar(ar, version, kind));
    }
    auto p = std::make_unique<ReinPattern>();
    p->id = ar.ReadInt32();
    const int count = PatternParameterCount(p->id, version);
    if (count == -2) ar.Fail(ArchiveException::badIndex, "pattern id");
    if (count < 0) throw ReinforcementNotReadable();
    p->distanceToEnd = ar.ReadFloat();
    if (IsCurrent(version, kFirstTendonForceVersion)) p->tendonForce = ar.ReadFloat();
    const int32_t m = ar.ReadInt32();
    if (m < kLeastBarData || m > kMostBarData) ar.Fail(ArchiveException::badIndex, "bar data count");
    p->barData.resize(static_cast<size_t>(m));
    for (int32_t& v : p->barData) v = ar.ReadInt32();
    const uint32_t templateKind = ar.ReadUInt32();
    if (templateKind != kShapeCircle && templateKind != kShapeMultiCircle && templateKind != kShapeLine) ar.Fail(ArchiveException::badIndex, "bar template kind");
    p->barTemplate = ReadBar(ar, version, templateKind);
    p->parameters.resize(static_cast<size_t>(count));
    for (uint32_t& v : p->parameters) v = ar.ReadUInt32();
    // Saved again, the set is written in the current layout.
    CompletePatternFields(*p);
    set.formula = std::move(p);
    return set;
}

// An end of a reinforcement line: a number within the largest extent.
double ReadLinePlace(Archive& ar) {
    const double v = ar.ReadDouble();
    if (!(std::fabs(v) <= CXSectionShapeList::kMaxExtent)) ar.Fail(ArchiveException::badIndex, "line end");
    return v;
}

std::vector<CReinforcement> ReadSets(Archive& ar, int version) {
    const int32_t sets = ar.ReadInt32();
    if (sets < 0 || static_cast<size_t>(sets) > ar.BytesLeft() / kLeastSetBytes)
        ar.Fail(ArchiveException::badIndex, "reinforcement set count");
    std::vector<CReinforcement> out;
    for (int32_t i = 0; i < sets; ++i) out.push_back(ReadSet(ar, version));
    return out;
}

}  // namespace xsshapes

void CXSectionShapeList::Serialize(Archive& ar, int version) {
    if (ar.IsStoring()) {
        // Only the kinds the file knows are written; a shape of another
        // kind (none is made in a section) is left out, count and all.
        int32_t n = 0;
        for (int i = 0; i < GetCount(); ++i) n += xsshapes::IsStoredKind(GetAt(i)->GetKind()) ? 1 : 0;
        ar << n;
        for (int i = 0; i < GetCount(); ++i) {
            const CShape2D& s = *GetAt(i);
            if (!xsshapes::IsStoredKind(s.GetKind())) continue;
            ar << int32_t(s.GetKind());
            xsshapes::WriteShape(ar, s, GetFileFields(&s), GetReinforcement(&s));
        }
        // The reinforcement lines: ends, flags and sets.
        ar << int32_t(lines_.size());
        for (const CReinLine& line : lines_) {
            ar << line.start.x << line.start.y << line.end.x << line.end.y << line.selected << line.matchScore;
            xsshapes::WriteSets(ar, line.sets);
        }
        return;
    }

    RemoveAll();
    const int32_t n = ar.ReadInt32();
    if (n < 0 || static_cast<size_t>(n) > ar.BytesLeft() / xsshapes::kLeastShapeBytes)
        ar.Fail(ArchiveException::badIndex, "shape count");
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t kind = ar.ReadUInt32();
        if (!xsshapes::IsStoredKind(kind)) ar.Fail(ArchiveException::badIndex, "shape kind");
        // The id the shape had becomes its position.
        const xsshapes::ShapeHead h = xsshapes::ReadHead(ar, version);
        std::vector<CReinforcement> sets = xsshapes::ReadSets(ar, version);
        std::unique_ptr<CShape2D> shape = xsshapes::ReadBody(ar, kind, h.solid != 0 ? 1 : 0);
        shape->MoveTo(h.x, h.y);
        shape->SetId(NextShapeId());
        CShape2D* added = shape.get();
        Add(std::move(shape));
        fields_[added] = h.fields;
        SetReinforcement(added, std::move(sets));
    }
    const int32_t lines = ar.ReadInt32();
    // A line takes at least its ends, two flags and its set count.
    if (lines < 0 || static_cast<size_t>(lines) > ar.BytesLeft() / (4 * 8 + 3 * 4))
        ar.Fail(ArchiveException::badIndex, "reinforcement line count");
    for (int32_t i = 0; i < lines; ++i) {
        CReinLine line;
        line.start.x = xsshapes::ReadLinePlace(ar);
        line.start.y = xsshapes::ReadLinePlace(ar);
        line.end.x = xsshapes::ReadLinePlace(ar);
        line.end.y = xsshapes::ReadLinePlace(ar);
        line.selected = ar.ReadInt32();
        line.matchScore = ar.ReadInt32();
        // The bars are read as they were placed, not placed again.
        line.sets = xsshapes::ReadSets(ar, version);
        lines_.push_back(std::move(line));
    }
    RebuildOutline();
}
