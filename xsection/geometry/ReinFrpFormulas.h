// The placement rules of fibre-reinforced polymer strips: strips bonded to
// the faces of a rectangle or trapezium, and to the two straight sides and
// the arc of a quadrant circle, by a number per face or by a clear spacing
// per face. The set's bar template is the strip (its thickness across the
// face's normal, its length the strip's width along the face); every strip
// placed is a copy of it, lying on the outside of the concrete.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "xsection/geometry/Reinforcement.h"

namespace rein {

// Strips on the four faces of a rectangle or trapezium, a number per face.
// End covers: the clear distance from each end of a face to its first and
// last strip. Fields, as the file has them: strips top, bottom, left,
// right; end covers top-left, top-right, bottom-left, bottom-right,
// left-top, left-bottom, right-top, right-bottom.
struct RectStripNumberFields {
    int32_t top = 2, bottom = 2, left = 0, right = 0;
    float topLeft = 50.0f, topRight = 50.0f, bottomLeft = 50.0f, bottomRight = 50.0f;
    float leftTop = 50.0f, leftBottom = 50.0f, rightTop = 50.0f, rightBottom = 50.0f;
};
// The same by a clear spacing between neighbouring strips per face (a face
// of no spacing takes none). Fields: spacing top, bottom, left, right; the
// eight end covers; rounding mode (0 "Rounded Distance", 1 "Max Distance").
struct RectStripSpacingFields {
    float top = 100.0f, bottom = 100.0f, left = 0.0f, right = 0.0f;
    float topLeft = 50.0f, topRight = 50.0f, bottomLeft = 50.0f, bottomRight = 50.0f;
    float leftTop = 50.0f, leftBottom = 50.0f, rightTop = 50.0f, rightBottom = 50.0f;
    int32_t roundingMode = 0;
};
// Strips on a quadrant circle's side 1 (the vertical side), side 2 (the
// horizontal side) and its arc, a number per edge, each edge with its two
// end distances. Fields: side-1 distance at the arc end, at the centre;
// side-2 at the arc end, at the centre; the arc's at side 1, at side 2;
// strips on side 1, side 2, the arc.
struct QuadStripNumberFields {
    float side1Arc = 50.0f, side1Centre = 50.0f, side2Arc = 50.0f, side2Centre = 50.0f;
    float arcAtSide1 = 50.0f, arcAtSide2 = 50.0f;
    int32_t side1 = 1, side2 = 1, arc = 2;
};
// The same by a clear spacing per edge (along the arc for the arc). Fields,
// as the file has them: side-1 arc end, side-2 arc end, side-1 centre end,
// side-2 centre end, arc at side 1, arc at side 2; spacing side 1, side 2,
// arc; rounding mode.
struct QuadStripSpacingFields {
    float side1Arc = 50.0f, side2Arc = 50.0f, side1Centre = 50.0f, side2Centre = 50.0f;
    float arcAtSide1 = 50.0f, arcAtSide2 = 50.0f;
    float side1 = 100.0f, side2 = 100.0f, arc = 100.0f;
    int32_t roundingMode = 0;
};

std::vector<uint32_t> Pack(const RectStripNumberFields& f);
std::vector<uint32_t> Pack(const RectStripSpacingFields& f);
std::vector<uint32_t> Pack(const QuadStripNumberFields& f);
std::vector<uint32_t> Pack(const QuadStripSpacingFields& f);
RectStripNumberFields RectStripNumberOf(const ReinPattern& p);
RectStripSpacingFields RectStripSpacingOf(const ReinPattern& p);
QuadStripNumberFields QuadStripNumberOf(const ReinPattern& p);
QuadStripSpacingFields QuadStripSpacingOf(const ReinPattern& p);

// A strip template of the thickness and width (a straight strip at angle 0,
// drawn at least three device units wide), flagged as a bar.
ReinBar MakeStripShape(float thickness, float width);

// True for the strip patterns.
bool IsStripPattern(int32_t patternId);
// True when the pattern's bar template is a strip.
bool HasStripTemplate(const ReinPattern& p);
// Places the strips of a strip pattern, or of a circle's number or spacing
// pattern whose template is a strip (the set's bars are cleared first).
// False, with "Invalid reinforcement specification.", when the template is
// no strip, the host is not the pattern's, or the strips do not fit.
bool PlaceStrips(const CShape2D& host, CReinforcement& set, std::string* error);

}  // namespace rein
