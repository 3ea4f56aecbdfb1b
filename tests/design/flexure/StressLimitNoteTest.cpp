// The steel stress-change limit of short-term service (check 9) on a
// 1000 x 250 reinforced slab, 32 MPa (fcm 39.28), 500 mm2 of top bars at
// 40 and 1000 mm2 of bottom bars at 210, under 60 kN m: the search adds
// bottom steel until the stress change is within the limit, and the limit
// the steel was added for is kept as the design's note, from one point to
// the next of the same engine.
//
// Hand values (cracked elastic section, n = 200000 / 30100 = 6.64):
//  - As = 1000: n rho = 6.64 x 1000 / 210000 = 0.0316,
//    k = sqrt(2 n rho + (n rho)^2) - n rho = 0.222, z = d (1 - k / 3) =
//    194.5, fs = 60e6 / (1000 x 194.5) = 308 MPa: beyond a limit of 250
//    or 200, within one of 390 (below the cap of 0.8 fsy = 400);
//  - for fs = 250: As = 1250 gives n rho = 0.0395, k = 0.244, z = 192.9,
//    fs = 60e6 / (1250 x 192.9) = 249 MPa, so As is about 1250 mm2
//    (the top bars in compression lengthen z a little, so a little less);
//  - for fs = 200: As = 1600 gives n rho = 0.0506, k = 0.270, z = 191.1,
//    fs = 196 MPa, so As is about 1570 mm2.
#include <gtest/gtest.h>

#include <string>

#include "design/OutFramedes.h"
#include "tests/design/flexure/ServiceSlab.h"

namespace stress_limit_note_test {
using serviceslab::AddBars;
using serviceslab::BuildSlab;

struct Round {
    float limit;         // MPa, the target of the check
    const char* note;    // the note after the round
    float areaLow, areaHigh;  // mm2, the bottom steel after the round
};

float RunServiceCheck(OutFramedes& s, float limit) {
    BuildSlab(s, 1000.0f);
    s.stressCheckMoment = s.referenceMoment = s.designMoment = 60.0e6f;
    s.designParamWork = limit;
    s.neutralAxisDepth = 60.0f;
    s.RunStressCheck(9, 1, 1, 1, 0);
    return s.layers.Get(2).steelArea;
}

TEST(StressLimitNote, TheLimitSteelWasAddedForIsTheNoteOfEachPoint) {
    OutFramedes s(nullptr);
    const Round rounds[] = {
        {250.0f, "250", 1150.0f, 1400.0f},
        {250.0f, "250", 1150.0f, 1400.0f},  // the same limit at the next point
        {200.0f, "200", 1450.0f, 1750.0f},  // a changed limit is written anew
        {390.0f, "200", 999.0f, 1001.0f},   // within the limit: no steel, the note stays
    };
    for (const Round& r : rounds) {
        const float area = RunServiceCheck(s, r.limit);
        EXPECT_EQ(std::string(s.designNotes.Get(0, 1, 4).c_str()), r.note) << r.limit;
        EXPECT_GE(area, r.areaLow) << r.limit;
        EXPECT_LE(area, r.areaHigh) << r.limit;
        if (area > 1001.0f) EXPECT_LE(s.transferValue, 1.001f * r.limit) << r.limit;
    }
    // A note cleared between runs (a new Calculate) is written again.
    s.designNotes.At(0, 1, 4) = "";
    RunServiceCheck(s, 200.0f);
    EXPECT_EQ(std::string(s.designNotes.Get(0, 1, 4).c_str()), "200");
}

}  // namespace stress_limit_note_test
