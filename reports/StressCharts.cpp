#include "reports/StressCharts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "defaults/items/DesignCodes.h"
#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "foundation/MyUtil.h"
#include "graphics/ChartPens.h"
#include "graphics/PrintViewState.h"
#include "graphics/SpansChart.h"
#include "graphics/TextGlyph.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "platform/StringTable.h"
#include "reports/FrameResultGraphs.h"
#include "xsection/geometry/GeomFunctions.h"

namespace stresscharts {

namespace {

using defitem::DesignCode;

constexpr int kStrMaximumCondition = 33238;  // "Maximum Moment Condition"
constexpr int kStrReversalCondition = 33239; // "Reversal Moment Condition"
constexpr int kStrSeeText = 33576;           // "* See text output for design comments"
constexpr int kStrLimits = 21488;            // "Limits"
constexpr int kStrLegends[5] = {86101, 86102, 86103, 86104, 86105};
constexpr int kComposedReportView = 41;
constexpr int kServiceChartKind = 10;
constexpr int kTransferChartKind = 11;
constexpr int kSteelLimitId = 18;
constexpr int kConcreteLimitId = 19;

// The pens of the five curves (main and alternate) and of the limits.
constexpr int kMainPen[5] = {2, 4, 0, 1, 6};
constexpr int kAltPen[2] = {3, 5};
constexpr int kAltId[2] = {5, 6};
constexpr int kSteelLimitPen = 7;
constexpr int kConcreteLimitPen = 8;

bool IsBritishGroup(DesignCode c) {
    // BS 8110, SABS-0100, CP 65 and CP 2013 share their tension rules.
    return c == DesignCode::BS8110 || c == DesignCode::SABS0100 || c == DesignCode::CP65 || c == DesignCode::CP2013;
}

// The values of a load kind in a design record.
struct KindStresses {
    float top = 0, bottom = 0, comp = 0, kd = 0, steel = 0;
};

KindStresses StressesOf(SectionResultRecord r, int loadKind) {
    auto group = [](const auto& g) { return KindStresses{g.values[2], g.values[3], g.values[4], g.values[5], g.values[6]}; };
    switch (loadKind) {
    case 1: return group(r.permanentGroup());
    case 2: return group(r.preExistingGroup());
    case 3: return group(r.characteristicGroup());
    case 4: return group(r.constructionGroup());
    default:
        return {r.serviceTopStress(), r.serviceBottomStress(), r.serviceCrackedCompStress(),
                r.serviceNeutralAxisDepth(), r.serviceSteelStress()};
    }
}

// What a chart needs of the frame: the spans and the design points.
struct Frame {
    InSpansDataSet* spans = nullptr;
    const OutXLocation* xloc = nullptr;
    int First(int s) const { return xloc->spanPoints.Get(s, spanpoints::kFirstDesignPoint); }
    int Last(int s) const { return xloc->spanPoints.Get(s, spanpoints::kLastDesignPoint); }
    float X(int j) const { return xloc->points.Get(j, 0); }
};

bool FrameOf(OutFramedes& item, Frame& f) {
    f.spans = dynamic_cast<InSpansDataSet*>(item.GetDataSet(1, 0));
    f.xloc = flexitems::ItemOf<OutXLocation>(item.GetDocument());
    return f.spans && f.xloc;
}

// The chart set up as both stress charts are: the spans of the frame, the
// axes, the legend and the title.
CSpansChart2D* NewChart(CGlyph* parent, PrintViewState* view, const InSpansDataSet& spans, int kind,
                        const std::string& title) {
    CSpansChart2D* chart = frameresults::NewStackedChart(parent, view, kind, true);
    chart->SetYAxisUp(true);
    chart->SetHeaderText(title);
    // The span list as the frame has it: an end place without a cantilever
    // holds no length, so x 0 is the first member's start.
    const bool left = spans.leftCantilever != 0, right = spans.rightCantilever != 0;
    chart->AddSpan(left ? spans.spanLength.Get(0) : 0.0f);
    for (int s = 1; s <= spans.numOfSpans; ++s) chart->AddSpan(spans.spanLength.Get(s));
    chart->AddSpan(right ? spans.spanLength.Get(spans.numOfSpans + 1) : 0.0f);
    chart->SetNoLeftCantilever(!left);
    chart->SetNoRightCantilever(!right);
    chart->EnableReadout(true);
    return chart;
}

// The five curves of a chart as they are built: a list of segments each,
// the previous and the current end, and the ids in use at the abscissa.
struct Curves {
    std::vector<ChartLine> lines[5];
    CFPoint prev[5], cur[5];
    IdsInUse ids;
    std::string legends[5];

    Curves() {
        ids.fill(-1);
        for (int k = 0; k < 5; ++k) {
            legends[k] = LoadStr(kStrLegends[k]);
            // A first segment of no length keeps every curve in the legend.
            Add(k, CFPoint(), CFPoint(), false);
        }
    }
    // The segment prev -> cur of curve k (the alternate pen and id of
    // curves 0 and 1 when alternate), when either end is not 0.
    void Add(int k, CFPoint a, CFPoint b, bool alternate) {
        ChartLine l;
        l.x1 = a.x;
        l.y1 = a.y;
        l.x2 = b.x;
        l.y2 = b.y;
        l.pen = chartpens::Get(alternate ? kAltPen[k] : kMainPen[k]);
        l.curveId = alternate ? kAltId[k] : kCurveIds[static_cast<size_t>(k)];
        if (!alternate) l.legend = legends[k];
        lines[k].push_back(l);
    }
    void Segment(int k, bool alternate = false) {
        if (prev[k].y == 0.0f && cur[k].y == 0.0f) return;
        Add(k, prev[k], cur[k], alternate);
        ids[static_cast<size_t>(alternate ? 10 + k : k)] = alternate ? kAltId[k] : kCurveIds[static_cast<size_t>(k)];
    }
    void ClearIds() {
        for (int k : {0, 1, 2, 3, 10, 11}) ids[static_cast<size_t>(k)] = -1;
    }
};

// A horizontal limit line over the chart's length.
void AddLimitLine(CChart2D& chart, float y, bool secondary, int pen, int id) {
    const float x0 = chart.GetXOrigin(), x1 = chart.GetTotalLength() + chart.GetXOrigin();
    if (secondary) chart.AddSecondaryLine(x0, y, x1, y, chartpens::Get(pen), id, LoadStr(kStrLimits));
    else chart.AddLine(x0, y, x1, y, chartpens::Get(pen), id, LoadStr(kStrLimits));
}

// The extreme gross stresses of each span, labelled at mid-span: the
// least (0 without tension) at the bottom of the plot, then the greatest
// (0 without compression) at its top.
template <class Stress>
void AddSpanLabels(CChart2D& chart, const Frame& f, float lo, float hi, Stress stressAt) {
    for (int pass = 0; pass < 2; ++pass)
        for (int s = f.spans->GetFirstMember(); s <= f.spans->GetLastMember(); ++s) {
            float v = 0.0f;
            for (int j = f.First(s); j <= f.Last(s); ++j) {
                const CFPoint tb = stressAt(j);
                v = pass == 0 ? std::min({v, tb.x, tb.y}) : std::max({v, tb.x, tb.y});
            }
            const float x = f.spans->spanPosition.Get(s, 1) + 0.5f * f.spans->spanLength.Get(s);
            auto* dot = new RoundDot(x, pass == 0 ? lo : hi, pass == 0 ? 0 : 1, 2);
            dot->SetLabelValue(v);
            chart.AddDot(dot);
        }
}

// The comments of the chart's report: in the assembled report, unless its
// text table already shows them, each span's; elsewhere the footer that
// points to them.
void AddComments(OutFramedes& item, CGlyph* parent, PrintViewState* view, const Frame& f, int captionId, int strip,
                 const std::vector<int>& kinds) {
    if (kinds.empty()) return;
    const auto st = static_cast<short>(strip);
    if (view && view->GetViewType() == kComposedReportView && !item.ContainsReportId(captionId)) {
        for (int s = f.spans->GetFirstMember(); s <= f.spans->GetLastMember(); ++s) {
            std::unique_ptr<flexreport::TextBlock> block = item.BuildDesignComments(st, static_cast<short>(s), kinds, true);
            if (!block) continue;
            auto* text = new CTextGlyph(view);
            text->SetMarginsInChars(block->margins[0], block->margins[1], block->margins[2], block->margins[3]);
            if (!block->headerText.empty()) text->SetHeaderText(block->headerText);
            for (const std::string& line : block->lines) text->AddLine(line, 0, false);
            parent->AddChild(text);
        }
    } else if (item.HasDesignComments(st, kinds)) {
        parent->SetFooterText(LoadStr(kStrSeeText));
    }
}

// The depth coefficient of the deepest section of the strip's design
// points, from the records (the same whether the frame was calculated in
// this run or read from its file).
float StripDepthCoefficient(OutFramedes& item, const Frame& f, int strip) {
    float deepest = 0.0f;
    for (int s = f.spans->GetFirstMember(); s <= f.spans->GetLastMember(); ++s)
        for (int j = f.First(s); j <= f.Last(s); ++j) {
            SectionResultRecord r = item.results.Get(strip - 1, j, 0);
            deepest = std::max(deepest, r.sectionDepthValue());
        }
    return DepthCoefficient(deepest);
}

bool IsTwoWayAverage(const OutFramedes& item) {
    // "Two way - Average" strips, as the service check takes them.
    return (item.stripCount == 1 && item.widthBasis == 2) || item.stripCount == -2;
}

}  // namespace

float DepthCoefficient(float depth) {
    // BS 8110-1 Table 4.2: the depth factor of the class 2 tension limits,
    // 1.1 at 200 mm and below, 0.7 at 1000 mm and above, linear between.
    return 0.36f * std::min(std::max((2400.0f - depth) / 2000.0f, 0.7f), 1.1f);
}

ServiceLimits ServiceLimitsOf(int designCode, int loadKind, float fc, bool twoWayAverage, float lowerTensile,
                              float upperTensile, float depthCoefficient) {
    ServiceLimits l;
    const float root = std::sqrt(std::max(fc, 0.0f));
    const DesignCode code = defitem::ToDesignCode(designCode);
    if (IsBritishGroup(code)) {
        // BS 8110-1 cl. 4.3.4.3: class 2 flexural tension 0.36 sqrt(fcu)
        // (post-tensioned) times the depth factor; flat slabs designed on
        // the average of the panel: 0.15 sqrt(fcu) in the span, 0.45
        // sqrt(fcu) over the supports (Concrete Society TR43).
        l.tension1 = twoWayAverage ? -0.15f * root : -root * depthCoefficient;
        if (twoWayAverage) l.tension2 = -0.45f * root;
    } else if (code == DesignCode::IS456) {
        // IS 1343 cl. 22.7.1: type 2 members, 3 N/mm2 in flexural tension.
        l.tension1 = twoWayAverage ? -0.15f * root : -3.0f;
    } else if (code == DesignCode::ACI318 || code == DesignCode::NZS3101) {
        // ACI 318-19 Table 24.5.2.1: class U up to 7.5 sqrt(f'c) psi
        // (0.625 sqrt(f'c) MPa), class C beyond 12 sqrt(f'c) psi (1.0
        // sqrt(f'c)); two-way slabs at the service check's 5/12 sqrt(f'c).
        // NZS 3101 cl. 19.3.3.5.1 takes the same classes.
        if (twoWayAverage) {
            l.tension1 = -(5.0f / 12.0f) * root;
        } else {
            l.tension1 = -0.625f * root;
            l.tension2 = -root;
        }
    } else if (code == DesignCode::CSA_A23_3) {
        // CSA A23.3 cl. 18.3.2(c): 0.5 sqrt(f'c) in the precompressed
        // tensile zone.
        l.tension1 = -0.5f * root;
    } else if (code == DesignCode::Eurocode2) {
        // EN 1992-1-1 cl. 7.1(2): fctm, taken as the mean of the
        // characteristic bounds fctk,0.05 and fctk,0.95; flat slabs on
        // the panel average 0.3 of it in the span and 0.9 fctk,0.05 over
        // the supports.
        const float mean = (lowerTensile + upperTensile) / 2.0f;
        l.tension1 = twoWayAverage ? -0.3f * mean : -mean;
        if (twoWayAverage) l.tension2 = -0.9f * lowerTensile;
    } else {
        // AS 3600-2018 cl. 8.6.2 (and 9.5.2 for slabs): 0.25 sqrt(f'c)
        // under the short-term service loads.
        l.tension1 = -0.25f * root;
    }
    switch (code) {
    case DesignCode::BS8110:
    case DesignCode::CP65:
    case DesignCode::CP2013:
        // BS 8110-1 cl. 4.3.4.2: 0.4 fcu over the supports, 0.33 fcu in
        // the span.
        l.compression1 = 0.4f * fc;
        l.compression2 = 0.33f * fc;
        break;
    case DesignCode::SABS0100:
        // SABS 0100 cl. 5.3.2.2.1: 0.33 fcu.
        l.compression1 = 0.33f * fc;
        break;
    case DesignCode::IS456:
        // IS 1343 cl. 22.8.1: (0.34 - 0.07 (fck - 30) / 30) fck.
        l.compression1 = (0.34f - 0.07f * (fc - 30.0f) / 30.0f) * fc;
        break;
    case DesignCode::ACI318:
    case DesignCode::Eurocode2:
    case DesignCode::CSA_A23_3:
    case DesignCode::NZS3101:
        // ACI 318-19 Table 24.5.4.1, EN 1992-1-1 cl. 7.2(2) and (3):
        // 0.45 f'c under the sustained loads, 0.6 f'c under all of them.
        l.compression1 = (loadKind == 1 ? 0.45f : 0.6f) * fc;
        break;
    default: break;
    }
    return l;
}

TransferLimits TransferLimitsOf(int designCode, float fci, float fc, float depthCoefficient) {
    TransferLimits l;
    const float root = std::sqrt(std::max(fci, 0.0f));
    const DesignCode code = defitem::ToDesignCode(designCode);
    if (IsBritishGroup(code)) {
        // BS 8110-1 cl. 4.3.5.2: class 2 at transfer on the depth factor's
        // 0.36 sqrt(fci), class 1 at 1 N/mm2.
        l.tension = -depthCoefficient * root;
        l.secondTension = -1.0f;
    } else if (code == DesignCode::IS456) {
        l.tension = -3.0f;  // IS 1343 cl. 22.7.1: type 2, 3 N/mm2
    } else {
        // ACI 318-19 cl. 24.5.3.2 and AS 3600-2018 cl. 8.1.6.2: 0.25
        // sqrt(f'ci) at transfer.
        l.tension = -0.25f * root;
    }
    switch (code) {
    case DesignCode::ACI318:
    case DesignCode::CSA_A23_3:
    case DesignCode::NZS3101:
        l.compression = 0.6f * fci;  // ACI 318-19 cl. 24.5.3.1
        break;
    case DesignCode::SABS0100:
        l.compression = 0.45f * fci;  // SABS 0100 cl. 5.3.2.3
        break;
    case DesignCode::IS456:
        // IS 1343 cl. 22.8.2: (0.54 - 0.17 (fck - 30) / 30) fci.
        l.compression = (0.54f - 0.17f * (fc - 30.0f) / 30.0f) * fci;
        break;
    default:
        // AS 3600-2018 cl. 8.1.6.2 and BS 8110-1 cl. 4.3.5.1: 0.5 f'ci.
        l.compression = 0.5f * fci;
        break;
    }
    return l;
}

void AddStressReadoutPoint(CChart2D& chart, float x, const CFPoint (&curves)[5], const IdsInUse& ids, float depth,
                           float neutralAxisDepth, float axialStress, float steelStress, float extra1, float extra2,
                           float compression1, float compression2, float tension1, float tension2, float steelLimit) {
    const float cc = curves[0].y, top = curves[2].y, bot = curves[3].y, d = depth, kd = neutralAxisDepth;
    // The compression zone of the cracked section from its compressed face.
    float f1 = 0.0f, f2 = kd;
    if (top < bot) {
        f1 = d;
        f2 = d - kd;
    }
    const int id0 = ids[0] < 0 ? ids[10] : ids[0];
    const int id1 = ids[1] < 0 ? ids[11] : ids[1];
    // Where the gross stress is zero when it changes sign over the depth.
    float u = bot, w = d;
    if (CMyUtil::Sign(top) != CMyUtil::Sign(bot) && CMyUtil::Sign(bot) != 0) {
        u = 0.0f;
        w = GeomLineYAtX(-top, 0.0f, -bot, d, 0.0f);
    }
    ChartReadoutPoint p;
    p.x = x;
    auto add = [&p](float v, int id = -1, bool secondary = false) { p.AddValue(v, id, secondary); };
    add(cc, id0);
    add(f1);
    add(0.0f);
    add(f1);
    add(cc);
    add(f1);
    add(0.0f);
    add(f2);
    add(top, ids[2]);
    add(0.0f);
    add(u);
    add(w);
    add(u);
    add(w);
    add(bot, ids[3]);
    add(d);
    add(bot);
    add(d);
    add(0.0f);
    add(d);
    add(top);
    for (int k = 0; k < 6; ++k) add(0.0f);
    add(d);
    add(axialStress, ids[4]);
    add(-steelStress, id1, true);
    add(extra1);
    add(extra2);
    add(compression1, ids[8]);
    add(compression2, ids[9]);
    add(tension1, ids[6]);
    add(tension2, ids[7]);
    add(steelLimit, ids[5], true);
    chart.AddReadoutPoint(p);
}

void BuildServiceChart(OutFramedes& item, CGlyph* parent, PrintViewState* view, int captionId, int strip,
                       int loadKind) {
    Frame f;
    if (!parent || !FrameOf(item, f) || loadKind < 0 || loadKind > 4) return;
    const bool prestressed = item.prestressType != 'N';
    auto* design = dynamic_cast<InDesignDataSet*>(item.GetDataSet(15, 0));
    const float limitL = design ? (prestressed ? design->maxStressChangePrestressed : design->maxStressChangeReinforced)
                                : (prestressed ? item.maxStressChangePrestressed : item.maxStressChangeReinforced);
    auto record = [&](int j, int n) { return item.results.Get(strip - 1, j, n); };
    const int first = f.spans->GetFirstMember(), last = f.spans->GetLastMember();

    // The value ranges of both charts.
    float ymax = -1e9f, ymin = 1e9f, smin = 1e9f;
    for (int n = 0; n < 2; ++n)
        for (int s = first; s <= last; ++s)
            for (int j = f.First(s); j <= f.Last(s); ++j) {
                SectionResultRecord r = record(j, n);
                const KindStresses k = StressesOf(r, loadKind);
                for (float v : {k.comp, k.top, k.bottom}) {
                    ymin = std::min(ymin, v);
                    ymax = std::max(ymax, v);
                }
                if (n == 0) {
                    ymin = std::min(ymin, r.serviceAxialStress());
                    ymax = std::max(ymax, r.serviceAxialStress());
                }
                smin = std::min(smin, -k.steel);
            }
    // Once the reinforcement stress passes two thirds of the limit the
    // secondary range reaches the limit line.
    if (smin < 0.0f && smin > -limitL && limitL / -smin < 1.5f) smin = -limitL;

    // The limits are of the grade's characteristic strength: the working
    // strength of the section holds whatever the last design case left in
    // it (the strength at transfer or at loading).
    const float fc = item.characteristicStrength;
    const float working = item.concreteStrength;
    item.concreteStrength = fc;
    const float lowerTensile = item.GetLowerTensileStrength(), upperTensile = item.GetUpperTensileStrength();
    item.concreteStrength = working;
    const ServiceLimits code = ServiceLimitsOf(item.designCode, loadKind, fc, IsTwoWayAverage(item), lowerTensile,
                                               upperTensile, StripDepthCoefficient(item, f, strip));
    // The crack-control results the read-out shows: the permanent check's
    // on the permanent chart, the short-term check's on the others (as
    // their tables show them).
    auto crackSpacing = [&](SectionResultRecord r) {
        return loadKind == 1 ? r.permanentCrackBarSpacing() : r.crackBarSpacing();
    };
    auto crackDiameter = [&](SectionResultRecord r) {
        return loadKind == 1 ? r.permanentCrackBarDiameter() : r.crackBarDiameter();
    };

    for (int n = 0; n < 2; ++n) {
        CSpansChart2D* chart = NewChart(parent, view, *f.spans, kServiceChartKind,
                                        LoadStr(n == 0 ? kStrMaximumCondition : kStrReversalCondition));
        Curves c;
        float t1 = 0, t2 = 0, k1 = 0, k2 = 0;
        if (limitL > 20.0f && smin < 0.0f && limitL / -smin < 1.5f) {
            AddLimitLine(*chart, -limitL, true, kSteelLimitPen, kSteelLimitId);
            c.ids[5] = kSteelLimitId;
        }
        if (prestressed) {
            // A limit is drawn when it lies within the values charted.
            auto drawn = [&](float v) { return v != 0.0f && v >= ymin && v <= ymax; };
            const float values[4] = {code.tension1, code.tension2, code.compression1, code.compression2};
            for (int e = 0; e < 4; ++e)
                if (drawn(values[e])) {
                    AddLimitLine(*chart, values[e], false, kConcreteLimitPen, kConcreteLimitId);
                    c.ids[static_cast<size_t>(6 + e)] = kConcreteLimitId;
                }
            if (drawn(code.tension1)) t1 = code.tension1;
            if (drawn(code.compression1)) k1 = code.compression1;
            t2 = code.tension2;
            k2 = code.compression2;
        }
        const int curves = n == 0 ? 5 : 4;
        auto setCurrent = [&](int j, float x) {
            SectionResultRecord r = record(j, n);
            const KindStresses k = StressesOf(r, loadKind);
            const float y[5] = {k.comp, -k.steel, k.top, k.bottom, n == 0 ? r.serviceAxialStress() : 0.0f};
            for (int i = 0; i < 5; ++i) c.cur[i] = CFPoint(x, y[i]);
        };
        auto readout = [&](float x, int j, float depth) {
            SectionResultRecord r = record(j, n);
            const KindStresses k = StressesOf(r, loadKind);
            AddStressReadoutPoint(*chart, x, c.cur, c.ids, depth, k.kd, r.serviceAxialStress(), k.steel,
                                  crackSpacing(r), crackDiameter(r), k1, k2, t1, t2, -limitL);
        };
        for (int s = first; s <= last; ++s) {
            const int F = f.First(s), E = f.Last(s);
            const float x0 = f.spans->spanPosition.Get(s, 1);
            setCurrent(F, x0);
            for (int i = 0; i < 5; ++i) c.prev[i] = c.cur[i];
            c.ClearIds();
            for (int k = 0; k < curves; ++k) c.Segment(k);
            readout(x0, F, record(F, n).sectionDepthValue());
            for (int j = F; j <= E; ++j) {
                if (j > F) {
                    const KindStresses a = StressesOf(record(j - 1, n), loadKind), b = StressesOf(record(j, n), loadKind);
                    const float pt = a.top, pb = a.bottom, ct = b.top, cb = b.bottom;
                    if ((pt > pb && cb > ct) || (pb > pt && ct > cb)) {
                        // The top and bottom stresses cross between the
                        // points: every gross curve and the cracked
                        // compression get a vertex there.
                        const float xa = f.X(j - 1), xb = f.X(j);
                        CFPoint cross;
                        GeomIntersectLines(CFPoint(xa, pt), CFPoint(xb, ct), CFPoint(xa, pb), CFPoint(xb, cb), &cross,
                                           1, 1, false);
                        const float xBottom = xa + (cross.y - pb) * (xb - xa) / (cb - pb);
                        c.cur[0] = c.cur[2] = cross;
                        c.cur[3] = CFPoint(xBottom, cross.y);
                        c.Segment(0, !(pt > pb));
                        c.Segment(2);
                        c.Segment(3);
                        for (int k : {0, 2, 3}) c.prev[k] = c.cur[k];
                    }
                }
                setCurrent(j, f.X(j));
                c.ClearIds();
                const KindStresses k = StressesOf(record(j, n), loadKind);
                c.Segment(0, !(k.top > k.bottom));
                c.Segment(1, !(k.bottom > k.top));
                for (int i = 2; i < curves; ++i) c.Segment(i);
                // The section's own depth at the point (the diagram of
                // a point after a change of depth is drawn over it).
                readout(f.X(j), j, record(j, n).sectionDepthValue());
                for (int i = 0; i < 5; ++i) c.prev[i] = c.cur[i];
            }
            for (int i = 0; i < 5; ++i) c.cur[i].x = f.spans->spanPosition.Get(s, 2);
            for (int k = 0; k < curves; ++k) c.Segment(k);
            for (int i = 0; i < 5; ++i) c.prev[i] = c.cur[i];
        }
        float lo = ymin, hi = ymax;
        ExpandRangeByFraction(&lo, &hi, 0.2f);
        chart->SetYRange(lo, hi);
        if (smin < 0.0f) chart->SetSecondaryYRange(smin, 0.0f);
        chart->AddLines(c.lines[0]);
        if (smin < 0.0f) chart->AddSecondaryLines(c.lines[1]);
        chart->AddLines(c.lines[2]);
        chart->AddLines(c.lines[3]);
        if (prestressed && n == 0) chart->AddLines(c.lines[4]);
        AddSpanLabels(*chart, f, lo, hi, [&](int j) {
            const KindStresses k = StressesOf(record(j, n), loadKind);
            return CFPoint(k.top, k.bottom);
        });
    }
    static const std::vector<int> kShortTerm = {3, 4, 8, 17}, kPermanent = {18}, kNone;
    AddComments(item, parent, view, f, captionId, strip, loadKind == 0 ? kShortTerm : loadKind == 1 ? kPermanent : kNone);
}

void BuildTransferChart(OutFramedes& item, CGlyph* parent, PrintViewState* view, int captionId, int strip) {
    Frame f;
    if (!parent || !FrameOf(item, f)) return;
    auto* design = dynamic_cast<InDesignDataSet*>(item.GetDataSet(15, 0));
    const float limitD = design ? design->maxStressChangePrestressed : item.maxStressChangePrestressed;
    auto record = [&](int j) { return item.results.Get(strip - 1, j, 0); };
    const int first = f.spans->GetFirstMember(), last = f.spans->GetLastMember();

    float ymin = 1e9f, ymax = -1e9f, smin = 1e9f;
    for (int s = first; s <= last; ++s)
        for (int j = f.First(s); j <= f.Last(s); ++j) {
            SectionResultRecord r = record(j);
            for (float v : {r.crackedCompStress(), r.transferTopStress(), r.transferBottomStress()}) {
                ymin = std::min(ymin, v);
                ymax = std::max(ymax, v);
            }
            smin = std::min(smin, -r.tensionStressChange());
        }
    if (smin < 0.0f && smin > -limitD && limitD / -smin < 1.5f) smin = -limitD;

    CSpansChart2D* chart = NewChart(parent, view, *f.spans, kTransferChartKind, LoadStr(kStrMaximumCondition));
    Curves c;
    if (limitD > 20.0f && smin < 0.0f && limitD / -smin < 1.5f) {
        AddLimitLine(*chart, -limitD, true, kSteelLimitPen, kSteelLimitId);
        c.ids[5] = kSteelLimitId;
    }
    const TransferLimits code =
        TransferLimitsOf(item.designCode, item.transferStrength, item.characteristicStrength,
                         StripDepthCoefficient(item, f, strip));
    auto drawn = [&](float v) { return v != 0.0f && v >= ymin && v <= ymax; };
    float tension = 0, secondTension = 0, compression = 0;
    if (drawn(code.tension)) {
        AddLimitLine(*chart, code.tension, false, kConcreteLimitPen, kConcreteLimitId);
        c.ids[6] = kConcreteLimitId;
        tension = code.tension;
    }
    if (code.secondTension != 0.0f) {
        secondTension = code.secondTension;
        if (drawn(code.secondTension)) {
            AddLimitLine(*chart, code.secondTension, false, kConcreteLimitPen, kConcreteLimitId);
            c.ids[7] = kConcreteLimitId;
        }
    }
    if (drawn(code.compression)) {
        AddLimitLine(*chart, code.compression, false, kConcreteLimitPen, kConcreteLimitId);
        c.ids[8] = kConcreteLimitId;
        compression = code.compression;
    }

    auto setCurrent = [&](int j, float x) {
        SectionResultRecord r = record(j);
        const float y[4] = {r.crackedCompStress(), -r.tensionStressChange(), r.transferTopStress(),
                            r.transferBottomStress()};
        for (int i = 0; i < 4; ++i) c.cur[i] = CFPoint(x, y[i]);
        c.cur[4] = CFPoint(x, 0.0f);
    };
    auto readout = [&](float x, int j, float depth) {
        SectionResultRecord r = record(j);
        // The transfer check has no crack control: no bar spacing or size.
        AddStressReadoutPoint(*chart, x, c.cur, c.ids, depth, r.crackedKd(), r.transferAxialStress(),
                              r.tensionStressChange(), -1.0f, -1.0f, compression, 0.0f, tension, secondTension,
                              -limitD);
    };
    for (int s = first; s <= last; ++s) {
        const int F = f.First(s), E = f.Last(s);
        const float x0 = f.spans->spanPosition.Get(s, 1);
        setCurrent(F, x0);
        c.ClearIds();
        for (int i = 0; i < 5; ++i) c.prev[i] = c.cur[i];
        for (int k = 0; k < 4; ++k) c.Segment(k);
        readout(x0, F, record(F).sectionDepthValue());
        for (int j = F; j <= E; ++j) {
            if (j > F) {
                SectionResultRecord a = record(j - 1), b = record(j);
                const float pt = a.transferTopStress(), pb = a.transferBottomStress();
                const float ct = b.transferTopStress(), cb = b.transferBottomStress();
                if ((pt > pb && cb > ct) || (pb > pt && ct > cb)) {
                    const float xa = f.X(j - 1), xb = f.X(j);
                    CFPoint cross;
                    GeomIntersectLines(CFPoint(xa, pt), CFPoint(xb, ct), CFPoint(xa, pb), CFPoint(xb, cb), &cross, 1,
                                       1, false);
                    c.cur[0] = cross;
                    c.cur[2] = CFPoint(xa + (cross.y - pt) * (xb - xa) / (ct - pt), cross.y);
                    c.cur[3] = CFPoint(xa + (cross.y - pb) * (xb - xa) / (cb - pb), cross.y);
                    for (int k : {0, 2, 3}) {
                        if (c.prev[k].y != 0.0f || c.cur[k].y != 0.0f) c.Add(k, c.prev[k], c.cur[k], false);
                        c.prev[k] = c.cur[k];
                    }
                }
            }
            setCurrent(j, f.X(j));
            c.ClearIds();
            SectionResultRecord r = record(j);
            const float top = r.transferTopStress(), bottom = r.transferBottomStress();
            c.Segment(0, !(top > bottom));
            c.Segment(1, !(bottom > top));
            c.Segment(2);
            c.Segment(3);
            readout(f.X(j), j, r.sectionDepthValue());
            for (int i = 0; i < 5; ++i) c.prev[i] = c.cur[i];
        }
        for (int i = 0; i < 5; ++i) c.cur[i].x = f.spans->spanPosition.Get(s, 2);
        for (int k = 0; k < 4; ++k) c.Segment(k);
        for (int i = 0; i < 5; ++i) c.prev[i] = c.cur[i];
    }
    float lo = ymin, hi = ymax;
    ExpandRangeByFraction(&lo, &hi, 0.2f);
    chart->SetYRange(lo, hi);
    if (smin < 0.0f) chart->SetSecondaryYRange(smin, 0.0f);
    chart->AddLines(c.lines[0]);
    if (smin < 0.0f) chart->AddSecondaryLines(c.lines[1]);
    chart->AddLines(c.lines[2]);
    chart->AddLines(c.lines[3]);
    AddSpanLabels(*chart, f, lo, hi, [&](int j) {
        SectionResultRecord r = record(j);
        return CFPoint(r.transferTopStress(), r.transferBottomStress());
    });
    static const std::vector<int> kTransferComments = {0, 1, 2};
    AddComments(item, parent, view, f, captionId, strip, kTransferComments);
}

}  // namespace stresscharts
