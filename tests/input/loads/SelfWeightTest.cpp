// The self weight of the concrete as the generated loads of the first Self
// Weight case, on frames made from New Frame settings whose models the
// container builds: panel loads of slabs, line loads of beams, the heavier
// drop panels, the user's rows behind the generated ones, and the cases
// that are not generated.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "model/FrameModel.h"
#include "tests/input/loads/LoadsTestSupport.h"

namespace self_weight_test {

class SelfWeight : public loadstest::NewFrameFixture {
protected:
    // The rows of a table of case c: "x1:w1-x2:w2" each.
    std::vector<std::string> Rows(const MultiDimArray<LineLoadRecord>& t, int c, int count) {
        std::vector<std::string> out;
        for (int r = 1; r <= count; ++r) {
            const LineLoadRecord l = t.Get(c, r);
            char b[160];
            std::snprintf(b, sizeof b, "%.1f:%.4f-%.1f:%.4f", X(l.leftRefColumn, l.leftDistance), l.leftLoad,
                          X(l.rightRefColumn, l.rightDistance), l.rightLoad);
            out.push_back(b);
        }
        return out;
    }
};

}  // namespace self_weight_test

using self_weight_test::SelfWeight;
using loadstest::PlateFrame;

TEST_F(SelfWeight, Calibrate) {
    for (short system : {1, 2, 3, 6, 7}) {
        NewFrameSettings s = PlateFrame();
        s.structuralSystem = system;
        s.dropPanelDepth = 350.0f;
        s.dropPanelWidth = 2000.0f;
        s.dropPanelLength = 2000.0f;
        s.beamDepth = 600.0f;
        s.beamTopWidth = 400.0f;
        s.beamSoffitWidth = 400.0f;
        Make(s);
        InLoadsDataSet& l = Loads();
        std::printf("system %d cases %d gen line %d panel %d count line %d panel %d member %d strips %d w %d\n", system,
                    l.numOfLoadCases, l.loadCount.Get(0, 1), l.loadCount.Get(0, 7), l.loadCount.Get(1, 1),
                    l.loadCount.Get(1, 7), General().memberType, General().numOfStrips, General().stripWidthType);
        for (auto& r : Rows(l.lineLoads, 1, l.loadCount.Get(1, 1))) std::printf("  L %s\n", r.c_str());
        for (auto& r : Rows(l.panelLoads, 1, l.loadCount.Get(1, 7))) std::printf("  P %s\n", r.c_str());
        for (int q = 1; q <= l.loadCount.Get(1, 9); ++q) {
            auto s9 = l.spanLoadSegments.Get(1, q);
            std::printf("  S %d %.1f %.4f %.1f %.4f\n", s9.refColumn, s9.startDistance, s9.startLoad, s9.endDistance,
                        s9.endLoad);
        }
    }
}
