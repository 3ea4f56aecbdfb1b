// Small formulas of section properties and frame calculations shared by
// the calculation items. Single precision throughout; powers are taken in
// double precision and rounded back to single. Lengths in mm, so a second
// moment of area is in mm^4.
#pragma once

// The second moment of area of a column section about its bending axis:
// a circle of diameter d when it has no width (b < 1 mm, d > 1 mm),
// pi d^4 / 64; otherwise the rectangle b d^3 / 12.
float SectionSecondMoment(float b, float d);

// The share of the column stiffness a strip takes: 1 unless the frame has
// one strip (s1 = 1), the strip is taken whole (s2 = 0) and the member is
// not a beam (s3 != 1); then the tributary width over the transverse span
// H: (L1 + L2) / H when s4 != 0, ((L1 + L2) / 2) / H otherwise. 1 when H
// is not positive (no transverse span to share).
float SpanLengthRatio(short s1, short s2, short s3, short s4, float L1, float L2, float H);

// w when the value v is unset (0) and the setting s is the case k; v
// otherwise.
short ChooseOrFallback(short v, short s, short w, short k);

// A one-based index brought into range: 1 when i = 0 and b = 0; n when it
// is one past the last (i = n + 1) and the flag is 0; otherwise i; then at
// most u.
short ClampOneBasedIndex(short i, float b, short n, short flag, short u);

// A modulus scaled from a reference strength: E0 (f / f0)^p, with p = 0.3
// for the design codes 2, 3, 5 and 6 (Eurocode 2, BS 8110, SABS 0100,
// CP 65) and 0.5 for the others; never below 5000. Without a positive
// reference strength (or with a negative f) E0 itself, never below 5000.
float ScaleByStrengthRatio(short designCode, float E0, float f, float f0);

// The combined width of a member over a support from its widths x, y, z
// and settings s1 to s4: the out width (the larger of the combined width
// and x, y), the left and right widths pL and pR given their defaults
// when unset, and as result the larger of the right width plus z (flag
// set) or 2z (flag clear) and the larger of pL and pR.
float CombinedWidth(float& outWidth, float& pL, float& pR, float x, float y, float z, short s1, short s2,
                    short s3, short s4, bool flag);
