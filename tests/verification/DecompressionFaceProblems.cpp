// The stress of a bonded tendon at decompression in a post-tensioned T-beam
// of a frame, the state from which the service check measures the steel
// stress change of crack control (AS 3600-2018 cl. 8.6.2). Made through
// File > New > Frame with the shipped AS 3600-2018 files; each point's
// design done again as the calculation does it, its short-term service
// check run, and the tendon's stress at decompression held against a hand
// calculation on the uncracked transformed T measured from the face the
// design moment compresses, at points where the check's moment has the
// design moment's sense and where it has the other.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "design/OutFramedes.h"
#include "document/frame/FrameDoc.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "tests/verification/StrandLaws.h"
#include "tests/verification/Verification.h"
#include "ui/NewFrameDialog.h"

namespace decompression_face_problems {

// The strand "AS/NZS 4672.1 12.7 mm" of the shipped materials, by its
// power formula (see StrandLaws.h).
using strandlaws::As4672Stress;

using verification::Row;
using verification::Values;

// The design moment's sense and the service check's, as the rows name them.
struct Senses {
    const char* key;
    bool designSags, checkSags;
    const char* what;
};
constexpr Senses kSenses[] = {
    {"ss", true, true, "design moment sagging, check moment sagging"},
    {"sh", true, false, "design moment sagging, check moment hogging"},
    {"hh", false, false, "design moment hogging, check moment hogging"},
    {"hs", false, true, "design moment hogging, check moment sagging"},
};

// The prestressed beam frame of New Frame (two 8000 spans, 600 x 400 beams
// under a 250 slab in 7000 panels, 400 columns 3000 high, 3 kPa live, New
// Frame's bonded tendons) in grade N40, calculated. Along span 1, each
// design point designed again as the calculation designs it (its section,
// its design actions, its ultimate design and minimum steel), then the
// short-term service check of crack control for each of its two actions;
// the first point of each pair of senses (design moment, check moment)
// gives: its x, the section's flange and web, the tendon's force after
// losses, area and depth from the top, the bars as the check left them
// (area and depth from the top of each layer), the check's modulus of the
// concrete and the tendon's stress at decompression.
Values RunTBeam() {
    Values v;
    CFrameDoc* doc = verification::NewFrame(verification::FillTwoSpanPrestressedBeamFrame);
    if (!doc) return v;
    v["picked"] = verification::PickSpanGrade(doc, "N40") ? 1.0 : 0.0;
    if (!doc->Calculate(true)) return v;
    v["calculated"] = 1.0;
    OutFramedes& item = *doc->GetOutFramedes();
    const OutXLocation& xloc = *doc->GetOutXLocation();
    const short span = 1, strip = 1;
    const int first = xloc.spanPoints.Get(span, spanpoints::kFirstDesignPoint);
    const int last = xloc.spanPoints.Get(span, spanpoints::kLastDesignPoint);
    for (int p = first; p > 0 && p <= last; ++p) {
        const short location = static_cast<short>(p);
        item.locationX = xloc.points.Get(location, 0);
        item.designCase = 0;
        item.BuildConcreteSectionAtLocation(location, strip, 0);
        const OutSectdes::PointInputHold held(&item);
        item.CalcGrossSectionProperties();
        item.SetUltimateStrain();
        item.SetDuctilityLimits(span, 0);
        item.CalcSectionWidths(strip, location);
        item.FillDesignActions(strip, location);
        item.ShiftDesignMoment(1, 0, span, location, strip);
        item.ShiftDesignMoment(2, 1, span, location, strip);
        item.OrderDesignActions();
        item.designStage = 0;
        if (!item.DesignUltimateAtPoint(0, span, location, strip, item.firstAction, item.secondAction)) continue;
        item.AddShrinkageTemperatureSteel(strip, location);
        const short f = item.firstAction, s = item.secondAction;
        for (const short a : {f, s}) {
            // As the point's checks run: the design moment that of its
            // first action, the check's moment that of the action.
            item.currentAction = a;
            item.designMoment = item.designActions.Get(1, f);
            item.SetCrackWidthLimit();
            item.BeginWarmStartedPoint(strip, location);
            const float input = item.SetUpCrackControlCase(2, location, strip, a, a == f ? s : f);
            item.designParamWork = 0.0f;
            item.neutralAxisDepth = input;
            item.RunStressCheck(9, span, location, strip, 0);
            item.EndWarmStartedPoint();
            const bool designSags = item.designMoment > 0.0f, checkSags = item.isSagging != 0;
            for (const Senses& c : kSenses) {
                const std::string k = std::string(c.key) + " ";
                if (c.designSags != designSags || c.checkSags != checkSags || v.count(k + "x")) continue;
                int tendons = 0;
                for (int i = 1; i <= item.layerCount; ++i) {
                    const SectionLayer& built = item.layers.Get(i);
                    const SectionLayer& w = item.workingLayers.Get(i);
                    if (IsTendonKind(built.kind)) {
                        ++tendons;
                        v[k + "P"] = built.serviceForce;
                        v[k + "Ap"] = built.steelArea;
                        v[k + "dp"] = built.depth;
                        v[k + "decompression"] = w.decompressionStress;
                    } else if (built.kind == kDeformedBarLayer && i <= 2) {
                        v[k + "As" + std::to_string(i)] = w.steelArea;
                        v[k + "ds" + std::to_string(i)] = built.depth;
                    }
                }
                v[k + "tendons"] = tendons;
                v[k + "x"] = item.locationX;
                v[k + "D"] = item.sectionDepth;
                v[k + "layers"] = item.layerCount;
                v[k + "Ec"] = item.ecEffective;
                if (item.elementCount == 2) {
                    v[k + "flange"] = item.elements.Get(1).topWidth;
                    v[k + "flangeDepth"] = item.elements.Get(1).bottomY - item.elements.Get(1).topY;
                    v[k + "web"] = item.elements.Get(2).topWidth;
                }
            }
        }
    }
    doc->SetModifiedFlag(false);
    return v;
}

// AS 3600-2018 by hand, the section's depths measured from the top:
// the flange bef = bw + 0.2 a of cl. 8.8.2 with a = 0.7 x 8000, the
// distance between the points of zero moment of a continuous span taken
// as 0.7 of it: 400 + 0.2 x 5600 = 1520 wide, 250 deep, over the 400 x
// 350 web. Ec = 32800 of N40 (Table 3.1.2), Es = 200000 (cl. 3.2.2), Ep =
// 195000 of the strand (cl. 3.3.2); the tendon of 5 AS/NZS 4672.1 12.7 mm
// strands, 5 x 98.6 mm2, at the program's force P after losses and depth
// dp; the bars as the check left them. The uncracked transformed section
// counts each bar and the grouted tendon at (m - 1) times its area:
// At, its centroid yt and It about it. Under the prestress alone the
// concrete at the tendon is strained (P / At + P e y / It) / Ec, e = y =
// dp - yt; at decompression the face the design moment puts in tension is
// at zero strain and the centroid at P / (At Ec), so the tendon's level
// is at (D - c) / (D - ct) P / (At Ec), c and ct the tendon's and the
// centroid's depths below the face the design moment compresses (dp and yt
// sagging, D - dp and D - yt hogging). The tendon's strain at
// decompression is P / (Ap Ep) + (P / At + P e^2 / It) / Ec - (D - c) /
// (D - ct) P / (At Ec), its stress that of the strand's law (tension
// negative). The bars' own second moments (below 1e-5 of It) are left out.
// The faces give stresses 1 % apart where the check's moment hogs and the
// design moment sags: the tolerance is 0.1 %.
std::vector<Row> TBeamRows(const Values& v) {
    auto get = [&](const std::string& k) { return verification::ValueOf(v, k); };
    const double D = 600.0, bw = 400.0, hf = 250.0, bf = bw + 0.2 * 0.7 * 8000.0;
    const double Ec = 32800.0, Es = 200000.0, Ep = 195000.0, Ap = 5.0 * 98.6;
    const double Af = bf * hf, Aw = bw * (D - hf), Ag = Af + Aw;
    const double yg = (Af * hf / 2.0 + Aw * (hf + (D - hf) / 2.0)) / Ag;
    const double Ig = bf * hf * hf * hf / 12.0 + Af * (hf / 2.0 - yg) * (hf / 2.0 - yg) +
                      bw * (D - hf) * (D - hf) * (D - hf) / 12.0 +
                      Aw * (hf + (D - hf) / 2.0 - yg) * (hf + (D - hf) / 2.0 - yg);
    const std::string check = "Service and transfer stresses";
    std::vector<Row> rows = {
        {.check = check, .quantity = "grade N40 picked by name (1)", .key = "picked", .reference = 1.0},
        {.check = check, .quantity = "the frame calculated (1)", .key = "calculated", .reference = 1.0},
    };
    for (const Senses& c : kSenses) {
        const std::string k = std::string(c.key) + " ";
        // A pair of senses no point of the span shows gives no row of its own.
        if (std::isnan(get(k + "x")) && std::string(c.key) == "hs") continue;
        const double P = get(k + "P") * 1000.0, dp = get(k + "dp");
        double At = Ag, first = Ag * yg, second = Ig + Ag * yg * yg;
        auto add = [&](double area, double m, double y) {
            if (!(area > 0.0)) return;
            At += (m - 1.0) * area;
            first += (m - 1.0) * area * y;
            second += (m - 1.0) * area * y * y;
        };
        for (int i = 1; i <= 2; ++i)
            add(get(k + "As" + std::to_string(i)), Es / Ec, get(k + "ds" + std::to_string(i)));
        add(Ap, Ep / Ec, dp);
        const double yt = first / At, It = second - At * yt * yt, e = dp - yt;
        const double c0 = c.designSags ? dp : D - dp, ct = c.designSags ? yt : D - yt;
        const double prestress = (P / At + P * e * e / It) / Ec;
        const double decompressed = (D - c0) / (D - ct) * P / (At * Ec);
        const double strain = P / (Ap * Ep) + prestress - decompressed;
        const double stress = -As4672Stress(strain);
        char where[200];
        std::snprintf(where, sizeof where,
                      " at x %.0f, %s (P %.1f kN, dp %.1f, yt %.1f, strain %.6f, tension negative) (MPa)",
                      get(k + "x"), c.what, P / 1000.0, dp, yt, strain);
        rows.push_back({.check = check, .quantity = std::string("flange width bw + 0.2 x 0.7 L, ") + c.what + " (mm)",
                        .key = k + "flange", .reference = bf});
        rows.push_back({.check = check, .quantity = std::string("tendon area 5 x 98.6, ") + c.what + " (mm2)",
                        .key = k + "Ap", .reference = Ap});
        rows.push_back({.check = check, .quantity = std::string("Ec of N40, Table 3.1.2, ") + c.what + " (MPa)",
                        .key = k + "Ec", .reference = Ec});
        rows.push_back({.check = check,
                        .quantity = std::string("tendon's stress at decompression, the strand's law at P / (Ap Ep) + (P / "
                                                "At + P e^2 / It) / Ec - (D - c) / (D - ct) P / (At Ec)") +
                                    where,
                        .key = k + "decompression",
                        .reference = stress,
                        .tolerance = 0.001,
                        .reason = "the two faces differ by 1 % where the moments' senses differ"});
    }
    return rows;
}

const int registered = verification::Register({
    .id = "as2018-tbeam-tendon-decompression-face",
    .code = "AS3600-2018",
    .title = "Post-tensioned T-beam: the tendon's stress at decompression, measured from the design moment's face",
    .source = "hand calculation: the uncracked transformed T (flange of AS 3600-2018 cl. 8.8.2, Ec of N40 from "
              "Table 3.1.2, Es of cl. 3.2.2, Ep of cl. 3.3.2), the concrete strain at the tendon under the "
              "prestress P / At + P e y / It about the transformed centroid, the tension face of the design "
              "moment at zero strain at decompression (the stress change of cl. 8.6.2 is measured from it)",
    .input = "File > New > Frame, Beams: two 8000 spans, 600 x 400 beams under a 250 slab in 7000 panels, 400 "
             "columns 3000 high, 3 kPa live, prestressed with New Frame's bonded tendons, grade N40; points of "
             "span 1 whose service check moment has the design moment's sense and the other",
    .run = RunTBeam,
    .rows = TBeamRows,
});

}  // namespace decompression_face_problems
