// The sum of a tendon profile's segments at a place, as the profile
// queries take it: each part of the sum is the one of the last segment
// that holds there and writes it.
#pragma once

#include <algorithm>
#include <cmath>

namespace tendonprofquery {

// The sum of the segments that hold at a place: the base curve, the local
// curve laid on it and the chord it replaces.
struct ProfileSum {
    float base = 0.0f, baseSlope = 0.0f, local = 0.0f, localSlope = 0.0f, chord = 0.0f;
    bool chordSeen = false;
    int marker = 0;
};

// The parabola of a segment whose entries are g[0..9], at x.
inline void Parabola(const float* g, float x, float* value, float* rate) {
    const float u = x - g[4];
    *value = g[5] * u * u + g[6] * u + g[7];
    *rate = 2.0f * g[5] * u + g[6];
}

inline bool WritesBase(float code) { return code == 0.0f || code == 5.0f; }
inline bool WritesLocal(float code) { return code == 4.0f || code == 1.0f || code == 2.0f; }
inline bool WritesChord(float code) { return code == 3.0f; }
inline bool WritesMarker(float code) { return code == 0.0f || code == 5.0f || code == 4.0f; }

inline void SetBase(ProfileSum& p, const float* g, float x) { Parabola(g, x, &p.base, &p.baseSlope); }

inline void SetLocal(ProfileSum& p, const float* g, float x) {
    const float code = g[1];
    if (code == 4.0f) {
        Parabola(g, x, &p.local, &p.localSlope);
    } else if (code == 1.0f) {
        p.local = g[4] * x + g[5];
        p.localSlope = g[4];
    } else if (code == 2.0f) {
        const float u = x - g[4];
        const float root = std::sqrt(std::max(0.0f, g[6] * g[6] - u * u));
        p.local = g[5] + g[7] * root;
        // The arc's slope; level with its centre (a vertical tangent) it
        // reads 0.
        p.localSlope = p.local != g[5] ? -u / (p.local - g[5]) : 0.0f;
    }
}

inline void SetChord(ProfileSum& p, const float* g, float x) {
    p.chord = g[4] * x + g[5];
    p.chordSeen = true;
}

inline void SetMarker(ProfileSum& p, const float* g) { p.marker = g[9] == 0.0f ? -1 : 0; }

// Adds a segment whose entries are g[0..9] at x. Each part of the sum is
// the one of the last segment that writes it.
inline void AddSegment(ProfileSum& p, const float* g, float x) {
    const float code = g[1];
    if (WritesBase(code)) SetBase(p, g, x);
    if (WritesLocal(code)) SetLocal(p, g, x);
    if (WritesChord(code)) SetChord(p, g, x);
    if (WritesMarker(code)) SetMarker(p, g);
}

// The height and slope of the sum: a local curve laid where a parabola
// without break points has a chord is that chord.
inline void Finish(ProfileSum& p, float* height, float* slope) {
    if (p.chordSeen && p.marker == -1) {
        p.local = p.chord;
        p.localSlope = 0.0f;
    }
    if (height) *height = p.base + (p.local - p.chord);
    if (slope) *slope = p.baseSlope + p.localSlope;
}

}  // namespace tendonprofquery
