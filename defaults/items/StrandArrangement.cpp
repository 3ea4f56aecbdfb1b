#include "defaults/items/StrandArrangement.h"

#include <cmath>

namespace {

constexpr double kArrangePi = 3.141592653589793;

struct ArrangedStrand {
    double x = 0.0;
    double y = 0.0;
};

double ArrangeSign(double v) { return v < 0.0 ? -1.0 : 1.0; }

// The angle of a point seen from the duct centre, in the convention of the
// group turn: atan(y / x), less pi left of the centre, +-pi/2 on the
// vertical.
double ArrangeTurnAngle(const ArrangedStrand& s) {
    if (s.x == 0.0) return s.y == 0.0 ? 0.0 : ArrangeSign(s.y) * kArrangePi / 2.0;
    const double a = std::atan(s.y / s.x);
    return s.x < 0.0 ? a - kArrangePi : a;
}

// The placing of one more strand in a round duct of wall radius R (the
// circle of the strand centres touching the wall), strand diameter d.
class ArrangePacker {
public:
    ArrangePacker(double R, double d) : R_(R), d_(d) {}

    std::vector<ArrangedStrand> strands;  // placed strands, from 0

    // The lowest free place; false when there is none.
    bool Place(ArrangedStrand& best) {
        bool found = false;
        best.x = 0.0;
        best.y = 2.0 * R_ + d_;  // above any real position
        const int n = static_cast<int>(strands.size());
        for (int i = 0; i < n; ++i) {
            const ArrangedStrand& a = strands[static_cast<size_t>(i)];
            const double rho = std::hypot(a.x, a.y);
            if (rho > R_ - d_ && d_ < R_) {
                // Beside strand i on the wall, away from the bottom.
                const double cosPhi = (R_ * R_ + rho * rho - d_ * d_) / (2.0 * R_ * rho);
                const double phi = std::atan(std::sqrt(1.0 / (cosPhi * cosPhi) - 1.0));
                double theta = 0.0;
                if (a.x == 0.0) theta = a.y == 0.0 ? 0.0 : ArrangeSign(a.y) * kArrangePi / 2.0;
                else theta = std::atan(a.y / a.x) * ArrangeSign(a.x);
                const double psi = theta + phi;
                ArrangedStrand c{R_ * std::cos(psi), R_ * std::sin(psi)};
                if (a.x != 0.0) c.x *= ArrangeSign(a.x);
                Consider(c, i, -1, best, found);
            }
            for (int j = 0; j < n; ++j) {
                if (j == i) continue;
                const ArrangedStrand& b = strands[static_cast<size_t>(j)];
                const double s = std::hypot(b.x - a.x, b.y - a.y);
                if (!(s < 2.0 * d_)) continue;
                // Touching both strands i and j.
                const double alpha = std::atan(std::sqrt((2.0 * d_ / s) * (2.0 * d_ / s) - 1.0));
                double angle = 0.0;
                if (a.x == b.x)
                    angle = std::atan((s / 2.0) / std::sqrt(d_ * d_ - s * s / 4.0)) * ArrangeSign(b.y - a.y);
                else
                    angle = std::atan((b.y - a.y) / (b.x - a.x)) + alpha;
                ArrangedStrand c{a.x + d_ * std::cos(angle), a.y + d_ * std::sin(angle)};
                Consider(c, i, j, best, found);
            }
        }
        return found;
    }

private:
    void Consider(const ArrangedStrand& c, int skipA, int skipB, ArrangedStrand& best, bool& found) const {
        if (std::hypot(c.x, c.y) > R_) return;
        for (int k = 0; k < static_cast<int>(strands.size()); ++k) {
            if (k == skipA || k == skipB) continue;
            const ArrangedStrand& p = strands[static_cast<size_t>(k)];
            if (std::hypot(c.x - p.x, c.y - p.y) < d_) return;
        }
        // A candidate without a real solution compares false and is never
        // taken.
        if (c.y < best.y) {
            best = c;
            found = true;
        }
    }

    double R_;
    double d_;
};

}  // namespace

namespace defitem {

bool ArrangeStrandsInDuct(bool packed, float width, float depth, float wall, float strandDiameter,
                          short& minStrands, short& maxStrands, MultiDimArray<float>& offsets) {
    const double d = strandDiameter;
    const double A = kArrangePi * d * d / 4.0;
    const double D = static_cast<double>(depth) - 2.0 * wall;
    const double innerWidth = static_cast<double>(width) - 2.0 * wall;
    if (A == 0.0 || d == 0.0 || !(D > 0.0)) return false;
    const double innerArea = kArrangePi * D * D / 4.0 + (innerWidth - D) * D;
    const double fits = std::trunc(innerArea / A * 0.6);
    const int capacity = fits > 32767.0 ? 32767 : fits < -32768.0 ? -32768 : static_cast<int>(fits);
    if (capacity < maxStrands) maxStrands = static_cast<short>(capacity);
    if (maxStrands > kMaxArrangedStrands) maxStrands = kMaxArrangedStrands;
    if (maxStrands < minStrands) minStrands = maxStrands;
    const double R = (D - d) / 2.0;

    if (!packed || maxStrands == 1) {
        if (maxStrands < 1) return true;
        for (int n = 1; n <= maxStrands; ++n) offsets.At(n) = static_cast<float>(-R);
        return true;
    }

    const double t = (2.0 * R / d) * (2.0 * R / d) - 1.0;
    if (t <= 0.0) return false;
    const double h = std::atan(std::sqrt(1.0 / t));
    offsets.At(1) = static_cast<float>(-R);
    ArrangePacker packer(R, d);
    packer.strands.push_back({R * std::sin(h), -R * std::cos(h)});
    packer.strands.push_back({-R * std::sin(h), -R * std::cos(h)});
    offsets.At(2) += static_cast<float>(packer.strands[0].y / 2.0 + packer.strands[1].y / 2.0);
    if (maxStrands < 3) return true;

    while (static_cast<int>(packer.strands.size()) < maxStrands) {
        ArrangedStrand next;
        if (!packer.Place(next)) {
            // The duct is full before the maximum.
            const short n = static_cast<short>(packer.strands.size());
            maxStrands = n;
            if (minStrands > n) minStrands = n;
            return true;
        }
        packer.strands.push_back(next);
        const double n = static_cast<double>(packer.strands.size());
        double sx = 0.0, sy = 0.0;
        for (const ArrangedStrand& s : packer.strands) {
            sx += s.x;
            sy += s.y;
        }
        const double cx = sx / n, cy = sy / n;
        if (cx != 0.0) {
            // Turn the group until its centroid lies below the centre.
            const double delta = std::atan(cx / cy);
            for (ArrangedStrand& s : packer.strands) {
                const double r = std::hypot(s.x, s.y);
                const double beta = ArrangeTurnAngle(s);
                s.x = r * std::cos(delta + beta);
                s.y = r * std::sin(delta + beta);
            }
        }
        double sum = 0.0;
        for (const ArrangedStrand& s : packer.strands) sum += s.y;
        offsets.At(static_cast<int>(packer.strands.size())) += static_cast<float>(sum / n);
    }
    return true;
}

}  // namespace defitem
