// The solids of the 3D view on their own: volumes against closed forms,
// bounds, the mesh's outward normals and the list's extent.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/Shape3D.h"

namespace shape3d_test {

constexpr double kPi = 3.141592653589793;

std::vector<CVpoint> Rect(double x, double y0, double y1, double z0, double z1) {
    return {CVpoint(x, y0, z0), CVpoint(x, y1, z0), CVpoint(x, y1, z1), CVpoint(x, y0, z1)};
}

TEST(Shape3D, PrismVolumesMatchClosedForms) {
    struct Case {
        const char* what;
        std::vector<CVpoint> a, b;
        double volume;
    };
    const Case cases[] = {
        // A box 1000 x 200 x 3000: 6e8.
        {"box", Rect(0, 0, 200, 0, 3000), Rect(1000, 0, 200, 0, 3000), 6e8},
        // The same faces listed the other way round still enclose 6e8.
        {"box, faces swapped", Rect(1000, 0, 200, 0, 3000), Rect(0, 0, 200, 0, 3000), 6e8},
        // A depth tapering from 200 to 400 over 1000 at constant width 3000:
        // the side faces stay plane, a trapezoidal prism of area
        // (200 + 400) / 2 x 1000 times 3000 = 9e8.
        {"taper in depth", Rect(0, 0, 200, 0, 3000), Rect(1000, 0, 400, 0, 3000), 9e8},
        // A wedge: a triangle of legs 300 and 400 (area 60000) extruded
        // 500: 3e7.
        {"triangular", {CVpoint(0, 0, 0), CVpoint(0, 300, 0), CVpoint(0, 0, 400)},
         {CVpoint(500, 0, 0), CVpoint(500, 300, 0), CVpoint(500, 0, 400)}, 3e7},
        // Faces of unequal counts make no body.
        {"unequal faces", Rect(0, 0, 1, 0, 1), {CVpoint(1, 0, 0), CVpoint(1, 1, 0), CVpoint(1, 1, 1)}, 0.0},
    };
    for (const Case& c : cases) {
        CPrism p;
        p.SetFirstFace(c.a);
        p.SetSecondFace(c.b);
        EXPECT_NEAR(p.Volume(), c.volume, c.volume * 1e-12 + 1e-9) << c.what;
    }
}

TEST(Shape3D, MeshNormalsPointOutwards) {
    // Every triangle's normal points away from the box's centre (500, 100,
    // 1500), whichever way the faces were listed; 12 triangles (2 per face)
    // and 12 edges.
    for (bool swapped : {false, true}) {
        CPrism p;
        p.SetFirstFace(swapped ? Rect(1000, 0, 200, 0, 3000) : Rect(0, 0, 200, 0, 3000));
        p.SetSecondFace(swapped ? Rect(0, 0, 200, 0, 3000) : Rect(1000, 0, 200, 0, 3000));
        Mesh3D mesh;
        p.AppendMesh(mesh);
        ASSERT_EQ(mesh.TriangleCount(), 12);
        EXPECT_EQ(mesh.EdgeCount(), 12);
        for (int t = 0; t < mesh.TriangleCount(); ++t) {
            const float* v = &mesh.triangles[static_cast<size_t>(27 * t)];
            const double cx = (v[0] + v[9] + v[18]) / 3 - 500, cy = (v[1] + v[10] + v[19]) / 3 - 100,
                         cz = (v[2] + v[11] + v[20]) / 3 - 1500;
            EXPECT_GT(cx * v[3] + cy * v[4] + cz * v[5], 0.0) << t;
            EXPECT_NEAR(v[3] * v[3] + v[4] * v[4] + v[5] * v[5], 1.0, 1e-6);
        }
    }
}

TEST(Shape3D, CylindersAlongEachAxis) {
    // Radius 300, length 3000: pi r^2 L = 8.4823e8, along any axis. The
    // drawn polygon of n sides has the area n/2 r^2 sin(2 pi / n).
    struct Case {
        int axis;
        CGLQuad a, b;
        double lo[3], hi[3];
    };
    const Case cases[] = {
        {2, CGLQuad(0, 0, 0), CGLQuad(0, 3000, 0), {-300, 0, -300}, {300, 3000, 300}},
        {1, CGLQuad(0, 0, 0), CGLQuad(3000, 0, 0), {0, -300, -300}, {3000, 300, 300}},
        {0, CGLQuad(0, 0, 0), CGLQuad(0, 0, 3000), {-300, -300, 0}, {300, 300, 3000}},
    };
    for (const Case& c : cases) {
        COrthoCylinder cyl(c.a, c.b, c.axis, 300.0);
        cyl.SetSegments(32);
        EXPECT_NEAR(cyl.Volume(), kPi * 300 * 300 * 3000, 1.0) << c.axis;
        EXPECT_NEAR(cyl.CPrism::Volume(), 16.0 * 300 * 300 * std::sin(2 * kPi / 32) * 3000, 1.0) << c.axis;
        CGLQuad hi, lo;
        cyl.GetBounds(hi, lo);
        const double got[2][3] = {{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(got[0][k], c.lo[k], 1e-9) << c.axis << " " << k;
            EXPECT_NEAR(got[1][k], c.hi[k], 1e-9) << c.axis << " " << k;
        }
    }
    COrthoCylinder c;
    for (int n : {5, 101, -1}) {
        c.SetSegments(n);
        EXPECT_EQ(c.GetSegments(), 10) << n;
    }
    c.SetSegments(6);
    EXPECT_EQ(c.GetSegments(), 6);
}

TEST(Shape3D, ListCountsMeasuresAndSpans) {
    CShape3DList list;
    // The empty list: extent 1 (w of the corners), nothing counted.
    EXPECT_EQ(list.GetExtent(), 1.0);
    EXPECT_EQ(list.GetCount(), 0);
    auto box = std::make_unique<CPrism>();
    box->SetFirstFace(Rect(-2000, 0, 200, 0, 3000));
    box->SetSecondFace(Rect(1000, 0, 200, 0, 3000));
    list.Add(std::move(box));
    list.Add(std::make_unique<COrthoCylinder>(CGLQuad(0, 200, 0), CGLQuad(0, 3200, 0), 2, 200.0));
    list.Add(nullptr);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.CountPrisms(), 1);
    EXPECT_EQ(list.CountCylinders(), 1);
    // 3000 x 200 x 3000 = 1.8e9 and pi 200^2 3000 = 3.7699e8.
    EXPECT_NEAR(list.TotalVolume(), 1.8e9 + kPi * 200 * 200 * 3000, 1.0);
    // Corners (-2000, 0, -200) and (1000, 3200, 3000): extent 3200.
    EXPECT_DOUBLE_EQ(list.GetMinCorner().x, -2000.0);
    EXPECT_DOUBLE_EQ(list.GetMaxCorner().y, 3200.0);
    EXPECT_DOUBLE_EQ(list.GetExtent(), 3200.0);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetExtent(), 1.0);
}

}  // namespace shape3d_test
