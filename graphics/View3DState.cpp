/*
 * Keeps the camera of a 3D view and derives its matrices and viewport from it. Rotate changes only
 * axes_, while pan, zoom and window size meet in viewport_, so code that changes one of these must
 * call UpdateViewport before the viewport is read. A drag is a press, moves and a release: the
 * press sets the anchor, each move acts on the step since the last point, and the release does the
 * zoom in kZoomRect. ProjectToWindow takes a model point through both matrices and then the
 * viewport.
 */
#include "graphics/View3DState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/Rotate3D.h"

namespace view3d_state {

constexpr double kPi = 3.141592653589793;

// Element (r, c) sits at 4 * c + r. The product applies b first and then a, so Projection() has to
// be the left factor.
View3DState::Matrix Multiply(const View3DState::Matrix& a, const View3DState::Matrix& b) {
    View3DState::Matrix m{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += a[static_cast<size_t>(4 * k + r)] * b[static_cast<size_t>(4 * c + k)];
            m[static_cast<size_t>(4 * c + r)] = s;
        }
    return m;
}

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace view3d_state

// axes_ has no initialiser of its own; this call gives it its first value.
View3DState::View3DState() { ResetCamera(); }

// Corners 8 x 6 x 0 apart give a radius of 5. Equal corners give 1, which keeps Projection from
// dividing by zero.
void View3DState::SetScene(const CGLQuad& lo, const CGLQuad& hi) {
    centre_[0] = 0.5 * (lo.x + hi.x), centre_[1] = 0.5 * (lo.y + hi.y), centre_[2] = 0.5 * (lo.z + hi.z);
    const double dx = hi.x - lo.x, dy = hi.y - lo.y, dz = hi.z - lo.z;
    // An empty or flat scene still has a size to look at.
    radius_ = std::max(0.5 * std::sqrt(dx * dx + dy * dy + dz * dz), 1.0);
}

void View3DState::Resize(int width, int height) {
    // A negative size counts as 0. Pan is in pixels and is kept, not scaled, when the window
    // changes.
    clientW_ = std::max(width, 0), clientH_ = std::max(height, 0);
    UpdateViewport();
}

void View3DState::ResetCamera() {
    axes_ = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    panX_ = panY_ = 0.0f;
    zoom_ = 1.0f;
    UpdateViewport();
}

bool View3DState::Rotate(int op, double angle) {
    int axis;
    double signedAngle = angle;
    // The sign is chosen here because OnKeyDown passes the same positive step for every key.
    switch (op) {
    case kAboutX: case kAboutY: case kAboutZ: axis = op; break;
    case kPageUp: case kPageDown: axis = 2, signedAngle = -angle; break;
    case kEnd: case kHome: axis = 2; break;
    case kLeft: axis = 1, signedAngle = -angle; break;
    case kUp: axis = 0, signedAngle = -angle; break;
    case kRight: axis = 1; break;
    case kDown: axis = 0; break;
    default: return false;
    }
    // The model turns by +angle about the screen axis; the screen's axes,
    // seen from the model, turn the other way about that same axis.
    const auto& a = axes_[static_cast<size_t>(axis)];
    const CRotate r(a[0], a[1], a[2], signedAngle);
    // All three axes turn together, so they stay perpendicular and of unit length, as ModelView
    // needs for a pure turn.
    for (auto& v : axes_) r.Apply(v[0], v[1], v[2]);
    return true;
}

void View3DState::UpdateViewport() {
    // The longer side sets the square, so the shorter one cuts it off evenly: 800 x 600 at zoom 1
    // gives s = 800, x = 0, y = -100.
    const double s = std::max(clientW_, clientH_) * static_cast<double>(zoom_);
    viewport_.x = (clientW_ - s) / 2.0 + panX_;
    viewport_.y = (clientH_ - s) / 2.0 + panY_;
    viewport_.width = viewport_.height = s;
}

View3DState::Matrix View3DState::Projection() const {
    Matrix m{};
    const double R = radius_;
    if (solid_) {
        // Dividing by 360 gives half the angle in radians. The viewport is square, so f serves
        // both x and y.
        const double f = 1.0 / std::tan(kFieldOfView * view3d_state::kPi / 360.0);
        // With the eye 3.5 R from the centre, the sphere spans depths 2.5 R to 4.5 R, between
        // these planes.
        const double n = kNear * R, fa = kFar * R;
        m[0] = f, m[5] = f;
        m[10] = (fa + n) / (n - fa), m[11] = -1.0;
        m[14] = 2.0 * fa * n / (n - fa);
    } else {
        // 3.5 * tan(19 degrees) is about 1.205, so toggling solid_ hardly changes the size seen at
        // the centre.
        const double h = kWireBox * R;
        m[0] = m[5] = 1.0 / h;
        m[10] = -1.0 / h;
        m[15] = 1.0;
    }
    return m;
}

View3DState::Matrix View3DState::ModelView() const {
    // Rows of the turn are the screen's axes in model coordinates; the
    // model is moved to its centre first and, in perspective, away from the
    // eye.
    Matrix m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m[static_cast<size_t>(4 * c + r)] = axes_[static_cast<size_t>(r)][static_cast<size_t>(c)];
    for (int r = 0; r < 3; ++r) {
        double t = 0.0;
        for (int c = 0; c < 3; ++c) t -= axes_[static_cast<size_t>(r)][static_cast<size_t>(c)] * centre_[c];
        m[static_cast<size_t>(12 + r)] = t;
    }
    if (solid_) m[14] -= kEye * radius_;
    m[15] = 1.0;
    return m;
}

View3DState::Matrix View3DState::ModelViewProjection() const {
    return view3d_state::Multiply(Projection(), ModelView());
}

void View3DState::ProjectToWindow(double x, double y, double z, double* px, double* py) const {
    const Matrix m = ModelViewProjection();
    double clip[4];
    for (int r = 0; r < 4; ++r)
        clip[r] = m[static_cast<size_t>(r)] * x + m[static_cast<size_t>(4 + r)] * y + m[static_cast<size_t>(8 + r)] * z +
                  m[static_cast<size_t>(12 + r)];
    // A point in the eye's own plane has w = 0 and would divide by zero.
    const double w = clip[3] != 0.0 ? clip[3] : 1.0;
    UnitToWindow(clip[0] / w, clip[1] / w, px, py);
}

void View3DState::WindowToUnit(double px, double py, double* u, double* v) const {
    // A viewport without width would divide by zero. In an 800 x 600 window at zoom 1, pixel (0,
    // 0) gives u = -1 and v = 2 * 700 / 800 - 1 = 0.75.
    const double s = viewport_.width > 0 ? viewport_.width : 1.0;
    *u = 2.0 * (px - viewport_.x) / s - 1.0;
    *v = 2.0 * ((clientH_ - py) - viewport_.y) / s - 1.0;
}

void View3DState::UnitToWindow(double u, double v, double* px, double* py) const {
    *px = viewport_.x + (u + 1.0) / 2.0 * viewport_.width;
    *py = clientH_ - (viewport_.y + (v + 1.0) / 2.0 * viewport_.height);
}

void View3DState::SetMouseMode(int mode) {
    mode_ = mode;
    // Every zoom to a rectangle starts from the unzoomed picture.
    if (mode == kZoomRect) {
        panX_ = panY_ = 0.0f;
        zoom_ = 1.0f;
        UpdateViewport();
    }
}

bool View3DState::OnButtonDown(int x, int y) {
    buttonDown_ = true;
    anchorX_ = lastX_ = x, anchorY_ = lastY_ = y;
    // The old centre, y up, is needed by the pan steps below, so it is taken before zoom or pan
    // change.
    const double cx0 = viewport_.x + viewport_.width / 2.0, cy0 = viewport_.y + viewport_.height / 2.0;
    const double yu = clientH_ - y;
    // The model point under the pointer stays under it: the viewport grows
    // (or shrinks) about that point.
    if (mode_ == kZoomIn) {
        zoom_ *= 1.25f;
        // Growing by 1.25 about x puts the centre at x + 1.25 * (cx0 - x), a move of 0.25 * (cx0 -
        // x).
        panX_ += static_cast<float>(0.25 * (cx0 - x));
        panY_ += static_cast<float>(0.25 * (cy0 - yu));
        UpdateViewport();
        // The limit is tested after the step: from zoom 1 the eighth click reaches about 5.96 and
        // ends the mode.
        if (zoom_ > 5.0f) mode_ = kNone;
        return true;
    }
    if (mode_ == kZoomOut) {
        zoom_ /= 1.25f;
        panX_ -= static_cast<float>(0.2 * (cx0 - x));
        panY_ -= static_cast<float>(0.2 * (cy0 - yu));
        UpdateViewport();
        if (zoom_ < 0.2f) mode_ = kNone;
        return true;
    }
    return false;
}

bool View3DState::OnMouseMove(int x, int y) {
    if (!buttonDown_) return false;
    const int dx = x - lastX_, dy = y - lastY_;
    bool changed = false;
    switch (mode_) {
    case kZoomRect: changed = true; break;  // the band follows the pointer
    case kPan:
        panX_ += static_cast<float>(dx);
        // Window y runs down and viewport y up, hence the minus.
        panY_ -= static_cast<float>(dy);
        UpdateViewport();
        changed = dx != 0 || dy != 0;
        break;
    case kRotateXY:
        if (dx != 0) changed |= Rotate(kRight, kDragStep * dx);
        if (dy != 0) changed |= Rotate(kDown, kDragStep * dy);
        break;
    case kRotateZ: {
        // Below the middle a drag to the right turns the model clockwise
        // as seen, above it the other way.
        const int middle = clientH_ / 2;
        int op = lastZOp_;
        // lastY_ is still the previous point here. Exactly on the middle line the op used last is
        // kept.
        if (lastY_ > middle) op = kHome;
        else if (lastY_ < middle) op = kPageUp;
        lastZOp_ = op;
        if (dx != 0) changed = Rotate(op, kDragStep * dx);
        break;
    }
    default: break;
    }
    lastX_ = x, lastY_ = y;
    return changed;
}

bool View3DState::OnButtonUp(int x, int y) {
    if (!buttonDown_) return false;
    buttonDown_ = false;
    lastX_ = x, lastY_ = y;
    if (mode_ != kZoomRect) return false;
    // A 15 x 40 band covers 600 pixels and is refused, 25 x 25 just passes. A refused band leaves
    // the mode on for another try.
    const int w = std::abs(x - anchorX_), h = std::abs(y - anchorY_);
    // A click or a thin band is no rectangle to zoom to.
    if (w < 15 || h < 15 || w * h < 625) return true;
    const int rx = std::min(x, anchorX_), ry = std::min(y, anchorY_);
    const double cw = clientW_, ch = clientH_;
    // This is the smaller of cw / w and ch / h, so the whole band fits: 200 x 100 in 800 x 600
    // gives 4, not 6.
    const double factor = (cw > 0 && ch / cw > static_cast<double>(h) / w) ? cw / w : ch / h;
    const Viewport v = viewport_;
    // SetMouseMode left zoom 1 and pan 0, so zoom_ now equals factor, the scale the offsets below
    // need. With that band's left edge at 100, panX_ becomes 4 * (400 - 100 - 100) = 800.
    zoom_ = static_cast<float>(zoom_ * factor);
    // The band's centre comes to the window's centre.
    panX_ = static_cast<float>(panX_ + zoom_ * (v.width / 2.0 - (rx - v.x) - w / 2.0));
    const double vyTop = ch - v.y - v.height;  // the viewport's top edge, y down
    panY_ = static_cast<float>(panY_ - zoom_ * (v.height / 2.0 - (ry - vyTop) - h / 2.0));
    UpdateViewport();
    mode_ = kNone;
    return true;
}

void View3DState::RubberBand(int* x0, int* y0, int* x1, int* y1) const {
    *x0 = anchorX_, *y0 = anchorY_, *x1 = lastX_, *y1 = lastY_;
}
