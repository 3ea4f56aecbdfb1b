// A prestressed flat plate made by File > New > Frame with the shipped
// files (four 8000 mm spans), its spans page open, and tendons added as
// the Add Tendon command adds them with their anchorages typed into the
// tendon grid.
#pragma once

#include <gtest/gtest.h>

#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "tests/input/SpanPageFrame.h"
#include "tests/input/prestress/TendonTableReactionsSupport.h"

namespace prestressednewframe {

// A tendon's anchorages as the tendon grid takes them: -1 keeps the end at
// the frame's end where a new tendon has it.
struct Anchorages {
    short leftColumn = -1;
    float leftDistance = 0;
    short rightColumn = -1;
    float rightDistance = 0;
};

class PrestressedNewFrame : public spanpageframe::SpanPageFrame {
public:
    InPrestressDataSet& P() { return *Sets().GetPrestressDataSet(); }
    InGeneralDataSet& General() { return *Sets().GetGeneralDataSet(); }
    // A new prestressed frame (two design strips when asked) whose strand
    // tables hold the values of the tests' strand.
    InPrestressDataSet& MakePrestressedFrame(int strips = 1, int slabDepth = 0) {
        spanpageframe::FrameChoice c;
        c.prestressed = true;
        c.slabDepth = slabDepth;
        EXPECT_NE(MakeFrame(c), nullptr);
        tendonreactionstest::FillStrandMaterials(Sets());
        if (strips == 2) SetStripType(2);
        return P();
    }
    // The general data's strip type (0 one way, 2 two way with a column
    // and a middle strip) chosen, and the frame brought up to date.
    void SetStripType(short type) {
        General().stripTypeIdx = type;
        General().DeriveStripSetup();
        General().SetStripLayoutChanged(true);
        Sets().ApplyGeometryChanges();
    }
    // Types a number into a cell of the tendon grid (16) and lets the grid
    // react as the page does.
    void Enter(short tendon, short strip, int field, float value) {
        const int row = P().GetTendonRow(tendon, strip);
        CellValueRef v;
        ASSERT_TRUE(P().GetCellValuePointer(v, field, row, 16, 0, nullptr));
        if (float* f = v.AsFloat()) *f = value;
        else if (short* s = v.AsShort()) *s = static_cast<short>(value);
        ASSERT_TRUE(P().IsCellValueValid(field, row, 16, 0, nullptr)) << "field " << field;
        ASSERT_TRUE(P().OnCellValueChanged(field, row, 0, 16, 0, nullptr));
    }
    // Adds a tendon as the Add Tendon command does and places its
    // anchorages in every strip.
    short AddTendon(const Anchorages& a = {}) {
        EXPECT_EQ(P().AddTendon(-1, 2, 3203, 0), 1);
        const short t = P().tendonCount;
        for (short s = 1; s <= P().GetStripCount(); ++s) {
            if (a.leftColumn >= 0) {
                Enter(t, s, 10, a.leftColumn);
                Enter(t, s, 11, a.leftDistance);
            }
            if (a.rightColumn >= 0) {
                Enter(t, s, 15, a.rightDistance);
                Enter(t, s, 14, a.rightColumn);
            }
        }
        return t;
    }
    void ClearMarks() {
        for (int id : {16, 90, 110, 111, 112, 113, 116, 125}) Sets().ClearNeedsUpdate(id);
    }
};

}  // namespace prestressednewframe
