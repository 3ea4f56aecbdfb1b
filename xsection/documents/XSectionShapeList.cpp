#include "xsection/documents/XSectionShapeList.h"

#include <cmath>

#include "platform/Archive.h"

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
    for (int i = 0; i < GetCount() && i < other.GetCount(); ++i) fields_[GetAt(i)] = other.GetFileFields(other.GetAt(i));
}

void CXSectionShapeList::RemoveAll() {
    CShapeList::RemoveAll();
    fields_.clear();
}

CShape2D* CXSectionShapeList::AddShape(std::unique_ptr<CShape2D> shape) {
    if (!shape) return nullptr;
    CShape2D* added = shape.get();
    added->SetId(NextShapeId());
    Add(std::move(shape));
    fields_[added] = ShapeFileFields();
    RebuildOutline();
    return added;
}

ShapeFileFields CXSectionShapeList::GetFileFields(const CShape2D* shape) const {
    auto it = fields_.find(shape);
    return it == fields_.end() ? ShapeFileFields() : it->second;
}

void CXSectionShapeList::SetFileFields(const CShape2D* shape, const ShapeFileFields& fields) { fields_[shape] = fields; }

namespace xsshapes {

// Kind (4 bytes) and head (40 bytes): the least a shape takes in a file.
constexpr size_t kLeastShapeBytes = 44;
constexpr int kFirstVersionWithLockedFlag = 6211;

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
    default: return;  // reference lines: the head alone
    }
}

bool IsStoredKind(uint32_t kind) { return kind >= kShapeRectangle && kind <= kShapeVerticalRefLine; }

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
            const ShapeFileFields f = GetFileFields(&s);
            ar << int32_t(s.GetKind());
            ar << f.selected << int32_t(s.IsSolid() ? 1 : 0) << s.GetOrigin().x << s.GetOrigin().y << int32_t(s.GetId())
               << f.placementTag << f.bar << f.concreteType << f.locked;
            ar << int32_t(0);  // reinforcement sets
            xsshapes::WriteBody(ar, s);
        }
        ar << int32_t(0);  // reinforcement lines
        return;
    }

    RemoveAll();
    const int32_t n = ar.ReadInt32();
    if (n < 0 || static_cast<size_t>(n) > ar.BytesLeft() / xsshapes::kLeastShapeBytes)
        ar.Fail(ArchiveException::badIndex, "shape count");
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t kind = ar.ReadUInt32();
        if (!xsshapes::IsStoredKind(kind)) ar.Fail(ArchiveException::badIndex, "shape kind");
        ShapeFileFields f;
        f.selected = ar.ReadInt32();
        const int32_t solid = ar.ReadInt32();
        const float x = xsshapes::ReadPlace(ar);
        const float y = xsshapes::ReadPlace(ar);
        ar.ReadInt32();  // the id the shape had: it becomes its position
        f.placementTag = ar.ReadInt32();
        f.bar = ar.ReadInt32();
        f.concreteType = ar.ReadInt32();
        if (version < 0 || version >= xsshapes::kFirstVersionWithLockedFlag) f.locked = ar.ReadInt32();
        const int32_t sets = ar.ReadInt32();
        if (sets < 0) ar.Fail(ArchiveException::badIndex, "reinforcement set count");
        if (sets > 0) throw ReinforcementNotReadable();
        std::unique_ptr<CShape2D> shape = xsshapes::ReadBody(ar, kind, solid != 0 ? 1 : 0);
        shape->MoveTo(x, y);
        shape->SetId(NextShapeId());
        CShape2D* added = shape.get();
        Add(std::move(shape));
        fields_[added] = f;
    }
    const int32_t lines = ar.ReadInt32();
    if (lines < 0) ar.Fail(ArchiveException::badIndex, "reinforcement line count");
    if (lines > 0) throw ReinforcementNotReadable();
    RebuildOutline();
}
