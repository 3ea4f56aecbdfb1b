// The camera of the frame's 3D view, apart from its window: the turns, pan
// and zoom, the mouse modes and the zoom rectangle, and the matrices that
// put the solids on the screen. The window forwards its size, keys and
// mouse to it and draws with its matrices; the tests drive it headless.
//
// The camera keeps the screen's horizontal, vertical and depth axes in
// model coordinates, so that every turn is about an axis fixed to the
// screen. The solids are seen centred on their box, inside a sphere of
// radius R (half the box's diagonal). Window pixels have y downwards; the
// viewport (a square, where pan and zoom act) has y upwards.
#pragma once

#include <array>

#include "model/Shape3D.h"

class View3DState {
public:
    // Mouse modes (command ids of the view's tool bar).
    enum Mode : int {
        kNone = -1,
        kZoomOut = 12912,
        kZoomIn = 12913,
        kZoomRect = 12914,
        kPan = 12915,
        kRotateXY = 12916,
        kRotateZ = 12917,
    };
    // Turn ops: 0, 1, 2 about the screen's x, y, z axes by +angle; the key
    // codes of the navigation keys as the keys turn.
    enum Op : int {
        kAboutX = 0, kAboutY = 1, kAboutZ = 2,
        kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38, kRight = 39, kDown = 40,
    };
    // Degrees a navigation key turns the model.
    static constexpr double kKeyStep = 10.0;
    // Degrees a mouse drag turns the model per pixel.
    static constexpr double kDragStep = 0.5;
    // Projection constants: the vertical field of view (degrees), the eye's
    // distance and the near and far planes in multiples of R; the half side
    // of the parallel projection's box in multiples of R.
    static constexpr double kFieldOfView = 38.0, kEye = 3.5, kNear = 2.0, kFar = 5.0, kWireBox = 1.206;

    using Matrix = std::array<double, 16>;  // column by column, as OpenGL takes it

    View3DState();

    // ------------------------------------------------------------ scene and window
    void SetScene(const CGLQuad& minCorner, const CGLQuad& maxCorner);
    double GetRadius() const { return radius_; }
    void Resize(int width, int height);
    int ClientWidth() const { return clientW_; }
    int ClientHeight() const { return clientH_; }

    // ------------------------------------------------------------ camera
    void ResetCamera();
    // Turns by angle degrees as op says; false for an op that turns nothing.
    bool Rotate(int op, double angle);
    // A navigation key (its code as in Op); false for any other key.
    bool OnKeyDown(int key) { return key >= kPageUp && key <= kDown && Rotate(key, kKeyStep); }
    // Axis j (0 horizontal, 1 vertical, 2 depth) of the screen in model
    // coordinates.
    const std::array<double, 3>& Axis(int j) const { return axes_[static_cast<size_t>(j)]; }
    float GetPanX() const { return panX_; }
    float GetPanY() const { return panY_; }
    float GetZoom() const { return zoom_; }
    bool IsSolid() const { return solid_; }
    void ToggleSolid() { solid_ = !solid_; }
    void SetSolid(bool on) { solid_ = on; }

    // ------------------------------------------------------------ viewport and matrices
    struct Viewport { double x = 0, y = 0, width = 0, height = 0; };
    const Viewport& GetViewport() const { return viewport_; }
    Matrix Projection() const;
    Matrix ModelView() const;
    Matrix ModelViewProjection() const;
    // Where a model point lands in the window (pixels, y down).
    void ProjectToWindow(double x, double y, double z, double* px, double* py) const;
    // A window pixel in viewport units (-1 .. 1 across the square, y up),
    // and back.
    void WindowToUnit(double px, double py, double* u, double* v) const;
    void UnitToWindow(double u, double v, double* px, double* py) const;

    // ------------------------------------------------------------ mouse
    void SetMouseMode(int mode);
    int GetMouseMode() const { return mode_; }
    // Whether the zoom commands can be chosen (the zoom's limits).
    bool CanZoomOut() const { return zoom_ >= 0.2f; }
    bool CanZoomIn() const { return zoom_ <= 5.0f; }
    // Each returns true when the picture changed and wants a redraw.
    bool OnButtonDown(int x, int y);
    bool OnMouseMove(int x, int y);
    bool OnButtonUp(int x, int y);
    bool IsButtonDown() const { return buttonDown_; }
    // The zoom rectangle being dragged (window pixels): anchor and pointer.
    bool HasRubberBand() const { return buttonDown_ && mode_ == kZoomRect; }
    void RubberBand(int* x0, int* y0, int* x1, int* y1) const;

private:
    void UpdateViewport();

    std::array<std::array<double, 3>, 3> axes_;
    double centre_[3] = {0, 0, 0};
    double radius_ = 1.0;
    float panX_ = 0, panY_ = 0, zoom_ = 1;
    bool solid_ = true;
    int clientW_ = 0, clientH_ = 0;
    Viewport viewport_;
    int mode_ = kRotateXY;
    bool buttonDown_ = false;
    int anchorX_ = 0, anchorY_ = 0, lastX_ = 0, lastY_ = 0;
    int lastZOp_ = kHome;
};
