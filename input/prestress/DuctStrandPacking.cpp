// The strand packing of a duct: strands placed one at a time at the lowest
// point where they touch the wall or two strands already placed, the
// bundle turned after each so that its centroid lies below the centre.
#include "input/prestress/DuctStrandPacking.h"

#include <cmath>
#include <vector>

namespace ductstrandpacking {

constexpr double kPi = 3.14159265358979323846;
// A strand resting on the wall or on another strand lies exactly at the
// limit; rounding must not make that place invalid.
constexpr double kTouch = 1e-9;
constexpr int kMaxStrands = 199;

double Sign(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

struct Bundle {
    std::vector<double> x, y;  // centres relative to the duct centre, y up
};

// A candidate centre is valid inside the circle of radius o and at least
// d from every placed strand but the ones it rests on.
bool IsValid(const Bundle& b, double cx, double cy, double o, double d, size_t restA, size_t restB) {
    if (std::sqrt(cx * cx + cy * cy) > o + kTouch) return false;
    for (size_t k = 0; k < b.x.size(); ++k) {
        if (k == restA || k == restB) continue;
        const double dx = cx - b.x[k], dy = cy - b.y[k];
        if (std::sqrt(dx * dx + dy * dy) < d - kTouch) return false;
    }
    return true;
}

// The polar angle of a strand: atan(y/x), less pi left of the axis, +-pi/2
// on it.
double PolarAngle(double x, double y) {
    if (x == 0.0) return Sign(y) * kPi / 2.0;
    const double a = std::atan(y / x);
    return x < 0.0 ? a - kPi : a;
}

}  // namespace ductstrandpacking

bool CalcDuctStrandPacking(int roundDuct, float width, float depth, float wall, float strandDiameter, short* limit,
                           short* strands, MultiDimArray<float>& offsets) {
    using namespace ductstrandpacking;
    const double h = static_cast<double>(depth) - 2.0 * wall;
    const double w = static_cast<double>(width) - 2.0 * wall;
    const double d = strandDiameter;
    const double innerArea = kPi * h * h / 4.0 + (w - h) * h;
    const float d2 = strandDiameter * strandDiameter;
    const double strandArea = kPi * static_cast<double>(d2) / 4.0;
    const double o = (h - d) / 2.0;
    const int capacity = static_cast<int>(innerArea / strandArea * static_cast<double>(0.6f));
    if (capacity < *strands) *strands = static_cast<short>(capacity);
    if (*strands < *limit) *limit = *strands;
    if (*strands > kMaxStrands) *strands = kMaxStrands;

    if (!roundDuct || *strands <= 1) {
        for (int i = 1; i <= *strands; ++i) offsets.At(i) = static_cast<float>(-o);
        return true;
    }
    const double ratio = std::pow(2.0 * o / d, 2.0) - 1.0;
    if (ratio <= 0.0) return false;

    const double theta0 = std::atan(std::sqrt(1.0 / ratio));
    offsets.At(1) = static_cast<float>(-o);
    Bundle b;
    b.x = {o * std::sin(theta0), -o * std::sin(theta0)};
    b.y = {-o * std::cos(theta0), -o * std::cos(theta0)};
    offsets.At(2) += static_cast<float>((b.y[0] + b.y[1]) / 2.0);

    while (static_cast<int>(b.x.size()) < *strands) {
        const size_t u = b.x.size();
        bool found = false;
        double bestX = 0.0, bestY = h;
        auto consider = [&](double cx, double cy, size_t restA, size_t restB) {
            if (!IsValid(b, cx, cy, o, d, restA, restB)) return;
            if (found && !(cy < bestY)) return;
            found = true;
            bestX = cx;
            bestY = cy;
        };
        for (size_t Y = 0; Y < u; ++Y) {
            const double xY = b.x[Y], yY = b.y[Y];
            const double rY = std::sqrt(xY * xY + yY * yY);
            if (rY > o - d && d < o) {
                const double q = 2.0 * o * rY / (rY * rY + o * o - d * d);
                const double delta = std::atan(std::sqrt(q * q - 1.0));
                const double phi = xY == 0.0 ? Sign(yY) * kPi / 2.0 : std::atan(yY / xY);
                const double alpha = xY == 0.0 ? phi : Sign(xY) * phi;
                const double theta = alpha + delta;
                const double s = xY == 0.0 ? 1.0 : Sign(xY);
                const double cx = s * o * std::cos(theta), cy = o * std::sin(theta);
                if (std::isfinite(cx) && std::isfinite(cy)) consider(cx, cy, Y, Y);
            }
            for (size_t j = 0; j < u; ++j) {
                if (j == Y) continue;
                const double dx = b.x[j] - xY, dy = b.y[j] - yY;
                const double c = std::sqrt(dx * dx + dy * dy);
                if (!(c < 2.0 * d)) continue;
                const double beta = std::atan(std::sqrt(std::pow(2.0 * d / c, 2.0) - 1.0));
                double gamma = 0.0;
                if (xY == b.x[j]) gamma = Sign(dy) * std::atan((c / 2.0) / std::sqrt(d * d - c * c / 4.0));
                else gamma = std::atan(dy / dx) + beta;
                const double cx = xY + d * std::cos(gamma), cy = yY + d * std::sin(gamma);
                if (std::isfinite(cx) && std::isfinite(cy)) consider(cx, cy, Y, j);
            }
        }
        if (!found) {
            *strands = static_cast<short>(u);
            if (*limit > *strands) *limit = *strands;
            break;
        }
        b.x.push_back(bestX);
        b.y.push_back(bestY);
        const size_t n = b.x.size();
        double sumX = 0.0, sumY = 0.0;
        for (size_t k = 0; k < n; ++k) {
            sumX += b.x[k];
            sumY += b.y[k];
        }
        const double meanX = sumX / n, meanY = sumY / n;
        if (meanX != 0.0) {
            const double rho = std::atan(meanX / meanY);
            for (size_t k = 0; k < n; ++k) {
                const double r = std::sqrt(b.x[k] * b.x[k] + b.y[k] * b.y[k]);
                const double phi = PolarAngle(b.x[k], b.y[k]);
                b.x[k] = r * std::cos(phi + rho);
                b.y[k] = r * std::sin(phi + rho);
            }
        }
        double y = 0.0;
        for (size_t k = 0; k < n; ++k) y += b.y[k];
        offsets.At(static_cast<int>(n)) += static_cast<float>(y / n);
    }
    return true;
}
