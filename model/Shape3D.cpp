#include "model/Shape3D.h"

#include <algorithm>
#include <cmath>

namespace shape3d_detail {

constexpr double kTwoPi = 6.283185307179586;

CGLQuad Cross(const CGLQuad& a, const CGLQuad& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0};
}
double Dot(const CGLQuad& a, const CGLQuad& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void PushVertex(std::vector<float>& out, const CGLQuad& p, const CGLQuad& n, const CGLQuad& c) {
    out.insert(out.end(), {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z),
                           static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z),
                           static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)});
}
void PushEdge(std::vector<float>& out, const CGLQuad& a, const CGLQuad& b) {
    out.insert(out.end(), {static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.z),
                           static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.z)});
}

}  // namespace shape3d_detail

CGLQuad CGLQuad::Max(const CGLQuad& a, const CGLQuad& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}
CGLQuad CGLQuad::Min(const CGLQuad& a, const CGLQuad& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}
double CGLQuad::MaxComponent() const { return std::max({x, y, z, w}); }
double CGLQuad::MinComponent() const { return std::min({x, y, z, w}); }

void CShape3D::SetColour(double r, double g, double b, double a) { colour = {r, g, b, a}; }

// ------------------------------------------------------------ prism

void CPrism::SetFirstFace(const std::vector<CVpoint>& face) {
    firstFace = face;
    built = false;
}
void CPrism::SetSecondFace(const std::vector<CVpoint>& face) {
    secondFace = face;
    built = false;
}

bool CPrism::Build() {
    if (built) return false;
    surface.clear();
    if (!HasBody()) return false;
    const size_t n = firstFace.size();
    const auto& f = firstFace;
    const auto& s = secondFace;
    auto tri = [&](const CVpoint& a, const CVpoint& b, const CVpoint& c) {
        surface.push_back(a), surface.push_back(b), surface.push_back(c);
    };
    // Every edge is walked once each way: the first face fanned one way,
    // the second the other, the sides from the first face to the second.
    for (size_t i = 1; i + 1 < n; ++i) tri(f[0], f[i], f[i + 1]);
    for (size_t i = 1; i + 1 < n; ++i) tri(s[0], s[i + 1], s[i]);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        tri(f[i], s[i], s[j]);
        tri(f[i], s[j], f[j]);
    }
    // Outwards: the enclosed volume comes out positive.
    double v = 0.0;
    for (size_t t = 0; t + 2 < surface.size(); t += 3)
        v += shape3d_detail::Dot(surface[t], shape3d_detail::Cross(surface[t + 1], surface[t + 2]));
    if (v < 0.0)
        for (size_t t = 0; t + 2 < surface.size(); t += 3) std::swap(surface[t + 1], surface[t + 2]);
    built = true;
    return true;
}

void CPrism::GetBounds(CGLQuad& maxCorner, CGLQuad& minCorner) {
    if (firstFace.size() < 3) return;
    maxCorner = minCorner = firstFace[0];
    for (const auto* face : {&firstFace, &secondFace})
        for (const CVpoint& p : *face) {
            maxCorner = CGLQuad::Max(maxCorner, p);
            minCorner = CGLQuad::Min(minCorner, p);
        }
}

double CPrism::Volume() {
    Build();
    // Divergence theorem over the closed triangulated surface, about its
    // first vertex to keep the products small.
    if (surface.empty()) return 0.0;
    const CGLQuad o = surface[0];
    double v = 0.0;
    for (size_t t = 0; t + 2 < surface.size(); t += 3) {
        const CGLQuad a = surface[t].Subtract(o), b = surface[t + 1].Subtract(o), c = surface[t + 2].Subtract(o);
        v += shape3d_detail::Dot(a, shape3d_detail::Cross(b, c));
    }
    return std::fabs(v) / 6.0;
}

void CPrism::AppendMesh(Mesh3D& mesh) {
    Build();
    if (surface.empty()) return;
    for (size_t t = 0; t + 2 < surface.size(); t += 3) {
        CGLQuad n = shape3d_detail::Cross(surface[t + 1].Subtract(surface[t]), surface[t + 2].Subtract(surface[t]));
        const double len = std::sqrt(shape3d_detail::Dot(n, n));
        if (len == 0.0) continue;  // a degenerate triangle shows nothing
        n = n.Scale(1.0 / len);
        for (size_t k = 0; k < 3; ++k) shape3d_detail::PushVertex(mesh.triangles, surface[t + k], n, colour);
    }
    const size_t n = firstFace.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        shape3d_detail::PushEdge(mesh.edges, firstFace[i], firstFace[j]);
        shape3d_detail::PushEdge(mesh.edges, secondFace[i], secondFace[j]);
        shape3d_detail::PushEdge(mesh.edges, firstFace[i], secondFace[i]);
    }
}

// ------------------------------------------------------------ cylinder

COrthoCylinder::COrthoCylinder(const CGLQuad& c1, const CGLQuad& c2, int a, double r) { Set(c1, c2, a, r); }

void COrthoCylinder::Set(const CGLQuad& c1, const CGLQuad& c2, int a, double r) {
    centre1 = c1, centre2 = c2, axis = a, radius = r;
    built = false;
}

void COrthoCylinder::SetSegments(int n) {
    segments = (n >= 6 && n <= 100) ? n : 10;
    built = false;
}

bool COrthoCylinder::Build() {
    if (built) return false;
    const int n = segments;
    firstFace.assign(static_cast<size_t>(n), CVpoint());
    secondFace.assign(static_cast<size_t>(n), CVpoint());
    for (int i = 0; i < n; ++i) {
        const double t = i * shape3d_detail::kTwoPi / n;
        const double c = radius * std::cos(t), s = radius * std::sin(t);
        auto at = [&](const CGLQuad& m) -> CVpoint {
            switch (axis) {
            case 1: return CVpoint(m.x, m.y + s, m.z + c);
            case 2: return CVpoint(m.x + c, m.y, m.z + s);
            default: return CVpoint(m.x + c, m.y + s, m.z);
            }
        };
        firstFace[static_cast<size_t>(i)] = at(centre1);
        secondFace[static_cast<size_t>(i)] = at(centre2);
    }
    return CPrism::Build();
}

void COrthoCylinder::GetBounds(CGLQuad& maxCorner, CGLQuad& minCorner) {
    Build();
    CPrism::GetBounds(maxCorner, minCorner);
}

double COrthoCylinder::Volume() {
    const CGLQuad d = centre2.Subtract(centre1);
    const double length = std::sqrt(shape3d_detail::Dot(d, d));
    return shape3d_detail::kTwoPi / 2.0 * radius * radius * length;
}

void COrthoCylinder::AppendMesh(Mesh3D& mesh) {
    Build();
    CPrism::AppendMesh(mesh);
}

// ------------------------------------------------------------ list

void CShape3DList::Add(std::unique_ptr<CShape3D> shape) {
    if (!shape) return;
    shapes.push_back(std::move(shape));
    extentsValid = false;
}

int CShape3DList::CountCylinders() const {
    return static_cast<int>(std::count_if(shapes.begin(), shapes.end(), [](const auto& s) { return s->IsCylinder(); }));
}

double CShape3DList::TotalVolume() const {
    double v = 0.0;
    for (const auto& s : shapes) v += s->Volume();
    return v;
}

void CShape3DList::UpdateExtents() {
    if (extentsValid) return;
    bool first = true;
    for (const auto& s : shapes) {
        CGLQuad hi{0, 0, 0, 1}, lo{0, 0, 0, 1};
        s->GetBounds(hi, lo);
        if (first) maxCorner = hi, minCorner = lo;
        else maxCorner = CGLQuad::Max(maxCorner, hi), minCorner = CGLQuad::Min(minCorner, lo);
        first = false;
    }
    if (first) maxCorner = minCorner = CGLQuad{0, 0, 0, 1};
    extentsValid = true;
}

double CShape3DList::GetExtent() {
    UpdateExtents();
    return std::max(std::fabs(maxCorner.MaxComponent()), std::fabs(minCorner.MinComponent()));
}

Mesh3D CShape3DList::BuildMesh() const {
    Mesh3D mesh;
    for (const auto& s : shapes) s->AppendMesh(mesh);
    return mesh;
}
