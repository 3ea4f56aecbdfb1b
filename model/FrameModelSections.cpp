// The section parts at one side of a strip point: the slab and the slab
// panel, the upturn or downturn beam, the drop panels and drop caps, and the
// span-relative lookups they use (span fraction, free-edge distance, the
// effective flange width profile).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameModelInternal.h"

using frame_model_detail::Diff;

namespace frame_model_sections {

// The parts' widths from a drop section.
void TakeWidths(FrameSectionPiece& piece, const DropSection& section) {
    // Only the four widths are copied; the piece's level is left alone, so every caller sets it
    // separately.
    piece.topLeft = section.topLeft;
    piece.topRight = section.topRight;
    piece.bottomLeft = section.bottomLeft;
    piece.bottomRight = section.bottomRight;
}

// Kinds 0, 1 and 3 are passed over. SetDropParts repeats this test as "2 or above 3" for both
// strips, so the places have to change together.
bool WantedDropKind(short kind) { return kind == 2 || kind >= 4; }
// No kind passes both tests, so one side of a support feeds either the drop layer or the beam drop
// layer, not both.
bool WantedBeamDropKind(short kind) { return kind == 3; }

}  // namespace frame_model_sections

// ------------------------------------------------------------ span-relative lookups

float FrameModel::GetSpanFraction(int, float distance, short span, float* spanOut) const {
    *spanOut = span;
    // Without spans the fraction is 0, but spanOut already holds the span that was asked for, so
    // the caller can still use it as an index.
    InSpansDataSet* sp = Spans();
    if (!sp) return 0.0f;
    const int n = sp->numOfSpans;
    const float length = sp->spanLength.Get(span);
    // The end stubs of a frame without cantilevers belong to the span next
    // to them.
    if (span == 0 && !sp->leftCantilever && length > 0.0f) {
        *spanOut = 1.0f;
        // The stub's distance is scaled by span 1's length, not its own: 0.2 into the stub with a
        // first span of 5 gives 0.04.
        const float next = sp->spanLength.Get(1);
        return next > 0.0f ? distance / next : 0.0f;
    }
    if (span == n + 1 && !sp->rightCantilever && length > 0.0f) {
        *spanOut = static_cast<float>(n);
        // The stub continues the last span, so the fraction runs past 1: 0.2 beyond a span of 5
        // gives 5.2 / 5 = 1.04, and widths interpolated with it are extended beyond the span's
        // end.
        const float before = sp->spanLength.Get(n);
        return before > 0.0f ? (before + distance) / before : 0.0f;
    }
    return length != 0.0f ? distance / length : 0.0f;
}

// The free-edge distance is interpolated between the start and end values of the span that
// GetSpanFraction settles on: 1.0 to 2.0 at fraction 0.25 gives 1.25. With panelType 0 there is no
// such edge and the result is 0.
float FrameModel::GetEdgeDistanceAt(int reserved, float distance, short span, float* fraction,
                                    float* spanOut) const {
    // This comes before the early return because SetSlabParts needs the fraction and the span for
    // its widths whatever the panel type.
    const float f = GetSpanFraction(reserved, distance, span, spanOut);
    *fraction = f;
    InGeneralDataSet* general = GetInputs().general;
    InSpansDataSet* sp = Spans();
    if (!general || !sp || general->panelType == 0) return 0.0f;
    const int s = static_cast<int>(*spanOut);
    const float start = sp->edgeDistance.Get(s, 0);
    if (f == 0.0f) return start;
    return start + (sp->edgeDistance.Get(s, 1) - start) * f;
}

// Value k holds between points k-1 and k. On a point, side 0 takes the interval before it and side
// 1 the one after: with points 0, 2 and 5, position 2 gives value 1 for side 0 and value 2 for
// side 1. A position outside the table gives 0.
float FrameModel::GetStepTableValue(float distance, short span, short side) const {
    InSpansDataSet* sp = Spans();
    if (!sp) return 0.0f;
    // The table's points are positions along the whole frame, so the distance within the span is
    // shifted by the span's own position first.
    const float x = sp->spanPosition.Get(span, 1) + distance;
    const int count = sp->flangeWidthPointCount;
    auto at = [sp](int k) { return sp->flangeWidthPoints.Get(k, 0); };
    auto value = [sp](int k) { return sp->flangeWidthPoints.Get(k, 1); };
    for (int k = 1; k <= count; ++k) {
        // Points are matched by exact float equality; a position a rounding step away from one
        // takes the interval it falls in, whatever the side.
        if (x == at(k - 1)) return side != 0 ? value(k) : value(k - 1);
        if (x == at(k)) {
            if (side == 0) return value(k);
            // The last point has no interval after it, so side 1 keeps the last value there.
            return (k == count && side == 1) ? value(k) : value(k + 1);
        }
        if (at(k - 1) < x && x < at(k)) return value(k);
    }
    return 0.0f;
}

// ------------------------------------------------------------ slab and beam

void FrameModel::SetSlabParts(short strip, float x, short s, short side, PointSectionValues* v, short point) {
    const Inputs in = GetInputs();
    // With incomplete inputs nothing is written: v and the layer pieces keep what they held.
    if (!in.Complete()) return;
    InSpansDataSet& sp = *in.spans;
    InTransBeamsDataSet& tb = *in.trans;
    InGeneralDataSet& gen = *in.general;
    const int n = sp.numOfSpans;
    const int lastSupport = n + 1;
    auto L = [&](int k) { return sp.spanLength.Get(k); };
    auto TD = [&](int k) { return tb.transverseDepth.Get(k); };
    auto WTL = [&](int k) { return tb.transverseSideTop.Get(k, 1); };
    auto WBL = [&](int k) { return tb.transverseSideBottom.Get(k, 1); };
    auto WTR = [&](int k) { return tb.transverseSideTop.Get(k, 2); };
    auto WBR = [&](int k) { return tb.transverseSideBottom.Get(k, 2); };
    auto K = [&](int k) { return transverseBeamKind.Get(k); };
    auto slab = [&](int k) { return sp.slabDepth.Get(k); };
    // Linear between the transverse beam's bottom width (at its depth) and
    // its top width (at the slab's depth).
    auto taper = [](float td, float u, float wb, float wt, float slabDepth) {
        // With td 60, slab depth 20, wb 30 and wt 50, u = 40 gives 60 - 0.5 * 40 = 40. Each branch
        // that calls this has ruled out equal widths first, because u must be past the bottom
        // width's limit and still short of the top width's; that keeps the divisor from being
        // zero.
        return td - (u - wb) / (wt - wb) * (td - slabDepth);
    };

    // h differs from s on an end stub, where it is the neighbouring span. The support tests below
    // go by s, while the widths and the plain slab depth go by h.
    float f = 0.0f, hF = 0.0f;
    v->edgeDistance = GetEdgeDistanceAt(strip, x, s, &f, &hF);
    const int h = static_cast<int>(hF);

    // The structural depth: the slab, or a transverse beam at a support.
    bool found = false;
    float depth = 0.0f;
    if (s == 0 && !sp.leftCantilever) {
        // The frame's left end before the first support.
        const float limit = L(0) + WTR(1) + (side == 0 ? 0.1f : -0.1f);
        // In a stub x counts from the stub's outer end, so the first support stands at L(0) and
        // the beam's face at L(0) + WTR(1).
        if (x < limit) {
            found = true;
            if (K(1) == 0)
                depth = slab(1);
            else if (x < L(0) + WBR(1) - 0.01f)
                depth = TD(1);
            else if (Diff(WTR(1), WBR(1)) < 0.01 && Diff(x, L(0) + WTR(1)) < 0.01)
                depth = side == 0 ? TD(1) : slab(1);
            else if (x >= L(0) + WTR(1) - 0.1f)
                depth = slab(1);
            else
                depth = taper(TD(1), x - L(0), WBR(1), WTR(1), slab(1));
        }
    } else if (s == n + 1 && !sp.rightCantilever) {
        // The frame's right end after the last support.
        const int t = lastSupport;
        if (side == 0 ? x > 0.1f - WTL(t) : x > -WTL(t) - 0.1f) {
            found = true;
            // x counts outward from the last support here, so u is the distance back toward the
            // frame. With x and the beam's widths not negative, a nonzero beam kind gives the
            // beam's full depth.
            const float u = -x;
            if (K(t) == 0)
                depth = slab(n);
            else if (x > -WBL(t) - 0.1f)
                depth = TD(t);
            else if (Diff(WTL(t), WBL(t)) < 0.1 && Diff(u, WTL(t)) < 0.1)
                depth = side == 0 ? slab(n) : TD(t);
            else if (u < WTL(t) - 0.1f)
                depth = taper(TD(t), u, WBL(t), WTL(t), slab(n));
            else
                depth = slab(n);
        }
    }
    // Span 0 has no support at its start, and an end stub that was settled above must not be
    // overwritten.
    if (!found && s >= 1) {
        // The support at the span's start.
        const float limit = WTR(s) + (side == 0 ? 0.1f : -0.1f);
        // The side shifts the limit so that a point on the beam's face gets two depths. With an
        // upright face at 20 and x = 20, side 0 has the limit 20.1 and takes the beam's depth,
        // while side 1 has 19.9, falls through and takes the slab's.
        if (x < limit) {
            found = true;
            if (K(s) == 0)
                depth = slab(s);
            else if (x < WBR(s) - 0.01f)
                depth = TD(s);
            else if (Diff(WTR(s), WBR(s)) < 0.01 && Diff(x, WTR(s)) < 0.01)
                depth = side == 0 ? TD(s) : slab(s);
            else if (x < WTR(s) - 0.1f)
                depth = taper(TD(s), x, WBR(s), WTR(s), slab(s));
            else
                depth = slab(s);
        }
    }
    // The start support has the first claim, so where the beams of a short span overlap, the one
    // at the start decides. The right end stub is left out because no support follows it.
    if (!found && s + 1 <= lastSupport) {
        // The support at the span's end.
        const float u = L(s) - x;
        const float face = L(s) - WTL(s + 1);
        // Here the sides swap roles: side 0 at the face is still slab and side 1 is already in the
        // beam, since the beam lies after the point.
        if (side == 0 ? x > face + 0.1f : x > face - 0.1f) {
            found = true;
            if (K(s + 1) == 0)
                depth = slab(s);
            else if (u < WBL(s + 1) - 0.1f)
                depth = TD(s + 1);
            else if (Diff(WTL(s + 1), WBL(s + 1)) < 0.1 && Diff(u, WTL(s + 1)) < 0.1)
                depth = side == 0 ? slab(s) : TD(s + 1);
            else if (u < WTL(s + 1) - 0.1f)
                depth = taper(TD(s + 1), u, WBL(s + 1), WTL(s + 1), slab(s));
            else
                depth = slab(s);
        }
    }
    // Clear of both supports the slab's depth is read from h, so a stub takes that of its
    // neighbour.
    if (!found) depth = slab(h);
    v->depth = depth;

    // The widths along span h.
    auto along = [&](const MultiDimArray<float>& a) { return a.Get(h, 1) - (a.Get(h, 1) - a.Get(h, 2)) * f; };
    // Each width runs linearly from the span's first end to its second: 6 to 4 at fraction 0.25
    // gives 5.5.
    const float panel = along(sp.panelWidth);
    const float columnStrip = along(sp.columnStripWidth);
    const float middleStrip = along(sp.middleStripWidth);

    const float e = v->edgeDistance;
    const int strips = std::abs(static_cast<int>(gen.numOfStrips));
    const bool external = gen.panelType != 0;
    // These cases take the column strip's width from the step table instead of the span's
    // interpolated width. The second test uses the signed strip count, so -2 does not qualify
    // although strips would be 2.
    const bool zoneWidth = (strips == 1 && gen.stripWidthType == 0) || (gen.numOfStrips == 2 && gen.memberType == 1);
    if (strip == 1) {
        const float w = zoneWidth ? GetStepTableValue(x, s, side) : columnStrip;
        if (external) {
            // At a free edge the right part ends at the edge and the left part takes the rest, so
            // the sum stays w: width 3 with edge distance 0.5 gives 2.5 and 0.5.
            v->stripLeft = v->limitLeft = w - e;
            v->stripRight = v->limitRight = e;
        } else {
            v->stripLeft = v->stripRight = v->limitLeft = v->limitRight = w * 0.5f;
        }
    } else if (strip == 2) {
        if (external) {
            // With a free edge on the right, the middle strip lies wholly on the left.
            v->stripLeft = middleStrip;
            v->stripRight = 0.0f;
        } else {
            v->stripLeft = v->stripRight = middleStrip * 0.5f;
        }
        v->limitLeft = v->stripLeft;
        v->limitRight = v->stripRight;
    }
    const bool stripWidths = mode == 1 || mode == 2 || mode == 5 ||
                             (mode == 3 && gen.memberType == 0 && strips == 1 && gen.stripWidthType == 0);
    v->modelLeft = stripWidths ? v->stripLeft : v->limitLeft;
    v->modelRight = stripWidths ? v->stripRight : v->limitRight;

    const short slabTop = in.layers->partLayer.Get(2);
    // The depth and the strip widths in v are complete by now, so the other parts can use them
    // without slab layers; only the panel widths stay unset.
    if (slabTop == -1) return;
    if (FrameSectionPiece* part = LayerPiece(strip, point, slabTop + 1, side)) {
        part->level = depth;
        part->topLeft = part->bottomLeft = v->stripLeft;
        part->topRight = part->bottomRight = v->stripRight;
    }
    // Only panel types 0 and 1 set the panel widths; with another type v keeps the ones it came
    // with.
    if (gen.panelType == 0) {
        v->panelLeft = v->panelRight = panel * 0.5f;
    } else if (gen.panelType == 1) {
        v->panelLeft = panel - e;
        v->panelRight = e;
    }
    // The slab fills two successive layers: this one carries the whole panel's widths at level 0,
    // the next one the strip's widths at the structural depth.
    if (FrameSectionPiece* part = LayerPiece(strip, point, slabTop, side)) {
        part->level = 0.0f;
        part->topLeft = part->bottomLeft = v->panelLeft;
        part->topRight = part->bottomRight = v->panelRight;
    }
}

// SetSlabParts has to run first for the same point, because the edge distance and the limit widths
// are read from v.
void FrameModel::SetBeamPart(short strip, short span, short side, PointSectionValues* v, short point) {
    const Inputs in = GetInputs();
    if (!in.Complete()) return;
    InSpansDataSet& sp = *in.spans;
    InBeamsDataSet& bm = *in.beams;
    const int n = sp.numOfSpans;
    // The end stubs carry the beam of the span next to them.
    int b = span;
    if (span == 0 && !sp.leftCantilever && sp.spanLength.Get(0) > 0.0f)
        b = 1;
    else if (span == n + 1 && !sp.rightCantilever && sp.spanLength.Get(n + 1) > 0.0f)
        b = n;

    const short upturn = in.layers->partLayer.Get(1);
    const short downturn = in.layers->partLayer.Get(4);
    int layer;
    float depth, top, bottom;
    // An upturn layer takes precedence, so one call sets one beam part at most.
    if (upturn >= 0) {
        layer = upturn;
        depth = bm.beamDepth.Get(b);
        // An upturn beam is stored the other way up: its bottom width becomes the piece's top and
        // its top width the piece's bottom.
        top = bm.beamWidthBottom.Get(b);
        bottom = bm.beamWidthTop.Get(b);
    } else if (downturn >= 0) {
        layer = downturn;
        // A downturn beam never ends above the slab's soffit: beam depth 15 in a slab of 20 gives
        // 20.
        depth = std::max(bm.beamDepth.Get(b), sp.slabDepth.Get(b));
        top = bm.beamWidthTop.Get(b);
        bottom = bm.beamWidthBottom.Get(b);
    } else {
        return;
    }
    // The layer's present piece is copied, so whatever is not assigned below survives when it is
    // written back.
    FrameSectionPiece piece = layerSections.Get(strip, point, layer, side);
    const float e = v->edgeDistance;
    if (in.general->panelType == 0) {
        piece.topLeft = piece.topRight = top * 0.5f;
        piece.bottomLeft = piece.bottomRight = bottom * 0.5f;
    } else {
        piece.topLeft = top - e;
        piece.topRight = e;
        piece.bottomLeft = bottom - e;
        piece.bottomRight = e;
    }
    // The result models keep a beam within the column strip.
    if ((mode == 1 || mode == 2 || mode == 5) && strip == 1) {
        // Each width is cut on its own: with a left limit of 1.5, a top of 2.0 becomes 1.5 while a
        // bottom of 1.0 stays, which can change the beam's shape.
        bool clipped = false;
        for (float* w : {&piece.topLeft, &piece.bottomLeft})
            if (*w > v->limitLeft) {
                *w = v->limitLeft;
                clipped = true;
            }
        for (float* w : {&piece.topRight, &piece.bottomRight})
            if (*w > v->limitRight) {
                *w = v->limitRight;
                clipped = true;
            }
        // The flag is only raised here, so one clipped point keeps it set however many later
        // points fit.
        if (clipped) bm.beamWiderThanColumnStrip = 1;
    }
    piece.level = depth;
    if (FrameSectionPiece* part = LayerPiece(strip, point, layer, side)) *part = piece;
}

// This replaces only the top widths of the downturn beam's piece and must follow SetBeamPart,
// which would overwrite them. The depth is read through its pointer and not changed.
void FrameModel::SetBeamWidthAtPoint(short strip, short span, short side, PointSectionValues* v, float* depth,
                                     short point) {
    const Inputs in = GetInputs();
    if (!in.Complete()) return;
    InBeamsDataSet& bm = *in.beams;
    const float beam = bm.beamDepth.Get(span);
    const float slab = in.spans->slabDepth.Get(span);
    const float atSlab = bm.beamWidthTop.Get(span);
    const float atFace = bm.beamWidthBottom.Get(span);
    // The beam's width at that depth, linear between its extreme face and
    // the slab.
    float w = atFace;
    // With beam depth 60, slab 20, width 50 at the slab and 30 at the face, a depth of 40 gives 20
    // / 40 * 20 + 30 = 40. A depth below the beam, or a beam hardly deeper than the slab, keeps
    // the face width, which also avoids dividing by nearly zero.
    if (beam >= *depth && beam - slab > 0.01f) w = (beam - *depth) / (beam - slab) * (atSlab - atFace) + atFace;
    float left, right;
    if (in.general->panelType != 0) {
        right = v->edgeDistance;
        left = w - right;
    } else {
        left = right = w * 0.5f;
    }
    const short downturn = in.layers->partLayer.Get(4);
    if (FrameSectionPiece* part = LayerPiece(strip, point, downturn, side)) {
        part->topLeft = left;
        part->topRight = right;
    }
}

void FrameModel::SetLayerSectionsAtPoint(short strip, short span, short side, float offset, PointSectionValues* v,
                                         short point) {
    const Inputs in = GetInputs();
    if (!in.Complete()) return;
    // The slab comes first because the beam and the drop lookups read the depth, edge distance and
    // strip widths it leaves in v.
    SetSlabParts(strip, offset, span, side, v, point);
    const MultiDimArray<short>& role = in.layers->partLayer;
    DropSection section;
    if (strip == 1) {
        if (role.Get(1) >= 0 || role.Get(4) >= 0) SetBeamPart(1, span, side, v, point);
        if (FrameSectionPiece* part = LayerPiece(1, point, role.Get(3), side)) {
            // No drop reaches this point, yet its layer still needs a section: it gets the nearest
            // drop's widths at the structural depth, and so adds no depth of its own.
            part->level = v->depth;
            GetNearestDropSection(1, span, v, &section);
            frame_model_sections::TakeWidths(*part, section);
        }
        if (role.Get(5) < 0) return;
        if (FrameSectionPiece* part = LayerPiece(1, point, role.Get(5), side)) {
            // The beam drop's layer lies under the beam, so it starts at the deeper of beam and
            // slab.
            part->level = std::max(in.beams->beamDepth.Get(span), v->depth);
            // The section is reset so that nothing from the drop lookup above carries over.
            section = DropSection();
            GetNearestBeamDropSection(1, span, v, &section);
            frame_model_sections::TakeWidths(*part, section);
        }
    } else if (strip == 2) {
        if (FrameSectionPiece* part = LayerPiece(2, point, role.Get(6), side)) {
            part->level = v->depth;
            GetNearestDropSection(2, span, v, &section);
            frame_model_sections::TakeWidths(*part, section);
        }
    }
}

// ------------------------------------------------------------ drop panels

void FrameModel::GetDropSectionAt(short strip, short j, float t, short q, PointSectionValues* v,
                                  DropSection* section) {
    const Inputs in = GetInputs();
    if (!in.Complete()) return;
    InDropsDataSet& dr = *in.drops;
    InGeneralDataSet& gen = *in.general;
    float f = 0.0f, spanOut = 0.0f;
    float edge = 0.0f;
    // For side 2, t counts forward from support j into span j. For side 1 it is negative and
    // counts back into span j - 1: length 6 and t = -0.8 give position 5.2. Any other q leaves the
    // edge distance 0 and the bottom widths as passed in.
    if (q == 2)
        edge = GetEdgeDistanceAt(strip, t, j, &f, &spanOut);
    else if (q == 1)
        edge = GetEdgeDistanceAt(strip, in.spans->spanLength.Get(j - 1) + t, static_cast<short>(j - 1), &f, &spanOut);
    const bool internal = gen.panelType == 0;
    section->topLeft = dr.widthTop.Get(j, 2);
    section->topRight = internal ? dr.widthTop.Get(j, 1) : edge;

    if (q == 1 || q == 2) {
        const float lb = dr.lengthBottom.Get(j, q == 1 ? 1 : 2);
        const float lt = q == 1 ? dr.lengthLeftTop.Get(j) : dr.lengthRightTop.Get(j);
        const float u = q == 1 ? -t : t;
        const bool full = (q == 1 ? std::fabs(t) : t) < lb + 0.01f;
        float factor = 0.0f;
        // With bottom length 20, top length 30 and u = 24 the factor is 0.4, so a bottom width of
        // 40 under a top width of 60 becomes 48. Lengths within 0.5 of each other count as an
        // upright end and keep the bottom width, which avoids a tiny divisor.
        if (!full && Diff(lt, lb) > 0.5) factor = (u - lb) / (lt - lb);
        if (full) {
            section->bottomLeft = dr.widthBottom.Get(j, 2);
            section->bottomRight = dr.widthBottom.Get(j, 1);
        } else {
            section->bottomLeft = dr.widthBottom.Get(j, 2) + (dr.widthTop.Get(j, 2) - dr.widthBottom.Get(j, 2)) * factor;
            section->bottomRight =
                dr.widthBottom.Get(j, 1) + (dr.widthTop.Get(j, 1) - dr.widthBottom.Get(j, 1)) * factor;
        }
        // At a free edge the interpolated right width is dropped, since the drop ends at the edge
        // like the slab.
        if (!internal) section->bottomRight = strip == 1 ? edge : 0.0f;
    }

    const int strips = std::abs(static_cast<int>(gen.numOfStrips));
    const bool clipMode = mode == 1 || mode == 2 || mode == 5 ||
                          (mode == 3 && gen.memberType == 0 && strips == 1 && gen.stripWidthType == 0);
    // Where no drop counts in the middle strip, a result model keeps the
    // drop within the column strip.
    if (strip == 1 && clipMode && q > 0 && strips == 2 && columnDropKind.Get(2, j, q) == 0) {
        bool clipped = false;
        for (float* w : {&section->topLeft, &section->bottomLeft})
            if (*w > v->stripLeft) {
                *w = v->stripLeft;
                clipped = true;
            }
        for (float* w : {&section->topRight, &section->bottomRight})
            if (*w > v->stripRight) {
                *w = v->stripRight;
                clipped = true;
            }
        if (clipped) dr.dropWiderThanColumnStrip = 1;
    }
    // The middle strip's drop carries its depth only.
    if (strip == 2) section->topLeft = section->topRight = section->bottomLeft = section->bottomRight = 0.0f;
}

namespace frame_model_sections {

// The nearest support side, before the span and then after it, whose drop
// kind is wanted; false when there is none.
template <typename Wanted>
bool FindNearestDrop(const MultiDimArray<short>& kinds, const InSpansDataSet& sp, const InDropsDataSet& dr,
                     int strip, int span, Wanted wanted, int* support, float* offset, int* side) {
    const int n = sp.numOfSpans;
    // The search goes all the way back to support 1 before it looks ahead, so a drop behind wins
    // over a closer one in front: from span 3, a drop at support 1 is taken before one at support
    // 4.
    for (int k = span; k >= 1; --k) {
        // The side facing the point is tried first, and the offset is the drop's outer end, where
        // a sloping drop's bottom widths have reached its top widths.
        if (wanted(kinds.Get(strip, k, 2))) {
            *support = k, *offset = dr.lengthRightTop.Get(k), *side = 2;
            return true;
        }
        // The far side of support 1 counts only with a left cantilever: 1 > 1 - 0 fails, 1 > 1 - 1
        // holds.
        if (k > 1 - sp.leftCantilever && wanted(kinds.Get(strip, k, 1))) {
            *support = k, *offset = 0.0f, *side = 1;
            return true;
        }
    }
    for (int k = span + 1; k <= n + 1; ++k) {
        if (wanted(kinds.Get(strip, k, 1))) {
            *support = k, *offset = -dr.lengthLeftTop.Get(k), *side = 1;
            return true;
        }
        // Likewise the far side of the last support, n + 1, counts only with a right cantilever.
        if (k <= n + sp.rightCantilever && wanted(kinds.Get(strip, k, 2))) {
            *support = k, *offset = 0.0f, *side = 2;
            return true;
        }
    }
    return false;
}

}  // namespace frame_model_sections

void FrameModel::GetNearestDropSection(short strip, short span, PointSectionValues* v, DropSection* section) {
    const Inputs in = GetInputs();
    if (!in.Complete()) return;
    int support = 0, side = 0;
    float offset = 0.0f;
    if (frame_model_sections::FindNearestDrop(columnDropKind, *in.spans, *in.drops, strip, span,
                                              frame_model_sections::WantedDropKind, &support, &offset, &side)) {
        // The offsets follow the sign rule of GetDropSectionAt, negative on side 1, so they can be
        // handed on as they are.
        GetDropSectionAt(strip, static_cast<short>(support), offset, static_cast<short>(side), v, section);
        return;
    }
    // Without a matching drop the widths are zeroed, so the layer gets no width instead of
    // leftover values.
    section->topLeft = section->topRight = section->bottomLeft = section->bottomRight = 0.0f;
}

// This is the same search limited to kind 3, so a drop panel on the way is passed over.
void FrameModel::GetNearestBeamDropSection(short strip, short span, PointSectionValues* v, DropSection* section) {
    const Inputs in = GetInputs();
    if (!in.Complete()) return;
    int support = 0, side = 0;
    float offset = 0.0f;
    if (frame_model_sections::FindNearestDrop(columnDropKind, *in.spans, *in.drops, strip, span,
                                              frame_model_sections::WantedBeamDropKind, &support, &offset, &side)) {
        GetDropSectionAt(strip, static_cast<short>(support), offset, static_cast<short>(side), v, section);
        return;
    }
    section->topLeft = section->topRight = section->bottomLeft = section->bottomRight = 0.0f;
}

namespace frame_model_sections {

// The depth of a drop at distance u from its support: full up to its bottom
// length, then sloping to the depth of what lies beyond it.
float DropDepthAt(double u, float full, float beyond, float lb, float lt, double fullTolerance) {
    if (u < static_cast<double>(lb) + fullTolerance) return full;
    // A drop with an upright end has nothing sloping: beyond it lies the
    // member beyond.
    if (lt == lb) return beyond;
    // With full 60, beyond 20, lb 10 and lt 20, u = 12.5 gives 60 - 40 * 0.25 = 50. Nothing limits
    // u to lt; past it the slope simply goes on.
    return full - (full - beyond) * (static_cast<float>(u) - lb) / (lt - lb);
}

}  // namespace frame_model_sections

void FrameModel::SetDropPartsAtSpanStart(short strip, float x, short s, short side, PointSectionValues* v,
                                         short point) {
    SetDropParts(strip, x, s, side, v, point, 2);
}

void FrameModel::SetDropPartsAtSpanEnd(short strip, float x, short s, short side, PointSectionValues* v,
                                       short point) {
    SetDropParts(strip, x, s, side, v, point, 1);
}

// Both ends of a span share this code. A layer whose drop kind is present at this support gets
// that drop's own depth and widths; the others fall back to the nearest drop, as in
// SetLayerSectionsAtPoint.
void FrameModel::SetDropParts(short strip, float x, short s, short side, PointSectionValues* v, short point,
                              short supportSide) {
    const Inputs in = GetInputs();
    if (!in.Complete()) return;
    InDropsDataSet& dr = *in.drops;
    InBeamsDataSet& bm = *in.beams;
    InTransBeamsDataSet& tb = *in.trans;
    // The drop at the span's start reaches into it from its support's side
    // 2, the drop at its end from side 1.
    const bool atStart = supportSide == 2;
    // Span s lies between supports s and s + 1.
    const int j = atStart ? s : s + 1;
    const float length = in.spans->spanLength.Get(s);
    const float u = atStart ? x : length - x;
    const float lb = dr.lengthBottom.Get(j, atStart ? 2 : 1);
    const float lt = atStart ? dr.lengthRightTop.Get(j) : dr.lengthLeftTop.Get(j);
    const float full = dr.dropDepth.Get(j);
    float beyond;
    // The slope ends at the transverse beam if that is deeper than the span's beam and its bottom
    // reaches at least to the drop's top end. Otherwise it ends at the span's beam if that is at
    // least as wide as the whole drop, and failing that at the slab.
    if (tb.transverseDepth.Get(j) > bm.beamDepth.Get(s) && tb.transverseSideBottom.Get(j, supportSide) >= lt)
        beyond = tb.transverseDepth.Get(j);
    else if (bm.beamDepth.Get(s) >= 0.0f && dr.widthTop.Get(j, 1) + dr.widthTop.Get(j, 2) <= bm.beamWidthBottom.Get(s))
        beyond = bm.beamDepth.Get(s);
    else
        beyond = in.spans->slabDepth.Get(s);
    const float d = frame_model_sections::DropDepthAt(u, full, beyond, lb, lt, atStart ? 0.01 : 0.1);

    // This has to precede the drop lookup, which clips to the strip widths in v, and the fallbacks
    // below, which use its depth.
    SetSlabParts(strip, x, s, side, v, point);
    DropSection a;
    a.depth = d;
    // The end drop is given a negative distance, x - length, as side 1 expects. The call fills
    // only widths, so the depth stored just before stays valid for SetBeamWidthAtPoint.
    GetDropSectionAt(strip, static_cast<short>(j), atStart ? x : x - length, supportSide, v, &a);
    const MultiDimArray<short>& role = in.layers->partLayer;
    if (strip == 1) {
        const short k = columnDropKind.Get(1, j, supportSide);
        // The beam part goes in first, because SetBeamWidthAtPoint below then adjusts its top
        // widths.
        if (role.Get(1) >= 0 || role.Get(4) >= 0) SetBeamPart(1, s, side, v, point);
        if (role.Get(3) >= 0) {
            if (FrameSectionPiece* part = LayerPiece(1, point, role.Get(3), side)) {
                part->level = d;
                DropSection chosen = a;
                if (k == 2 || k > 3) {
                    // A downturn beam under the drop is as wide as it is at
                    // the drop's soffit.
                    if (role.Get(4) >= 0) SetBeamWidthAtPoint(1, s, side, v, &a.depth, point);
                } else {
                    // Another kind of drop stands here, so this layer is given the nearest drop's
                    // widths at the structural depth instead of d.
                    GetNearestDropSection(1, s, v, &chosen);
                    part->level = v->depth;
                }
                frame_model_sections::TakeWidths(*part, chosen);
            }
        } else if (k == 1 && role.Get(4) >= 0) {
            // Kind 1 passes neither of the wanted tests, but the beam's top width is still taken
            // at the drop's depth.
            SetBeamWidthAtPoint(1, s, side, v, &a.depth, point);
        }
        if (role.Get(5) >= 0)
            if (FrameSectionPiece* part = LayerPiece(1, point, role.Get(5), side)) {
                part->level = d;
                DropSection chosen = a;
                if (k != 3) {
                    GetNearestBeamDropSection(1, s, v, &chosen);
                    // Without a beam drop here the layer falls back to the deeper of slab and
                    // beam.
                    part->level = std::max(v->depth, bm.beamDepth.Get(s));
                }
                frame_model_sections::TakeWidths(*part, chosen);
            }
    } else if (strip == 2) {
        const short k2 = columnDropKind.Get(2, j, supportSide);
        if (role.Get(6) >= 0)
            if (FrameSectionPiece* part = LayerPiece(2, point, role.Get(6), side)) {
                part->level = d;
                DropSection chosen = a;
                if (!(k2 == 2 || k2 > 3)) {
                    GetNearestDropSection(2, s, v, &chosen);
                    part->level = v->depth;
                }
                // For the middle strip GetDropSectionAt returns zero widths, so the level is what
                // tells a drop from plain slab here.
                frame_model_sections::TakeWidths(*part, chosen);
            }
    }
}
