// A calculation of the reinforcement layout starts from what a new frame
// has: the same frame calculated a second time in one document, as it is
// or after an edit, gives the layout, the bar settings, the layout's notes
// and the flexural design items, as the frame file stores them, of one
// calculation of that frame in a new document.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "design/OutDetrebar.h"
#include "design/OutDetreinf.h"
#include "design/OutFramedes.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "platform/Archive.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/design/layout/UserBars.h"
#include "tests/support/DesignFindings.h"

namespace layout_recalculation_test {

// What a calculation leaves in the items the layout writes.
struct Snapshot {
    std::vector<uint8_t> layout, design, detail;
    MultiDimArray<LayoutBarRecord> spanBars, supportBars;
    MultiDimArray<CStr> notes{CStr(""), 1, 1, 10};
};

template <class Item>
std::vector<uint8_t> BytesOf(Item& item, CDruxDoc* doc) {
    Archive ar(Archive::store, std::string(), doc);
    item.Serialize(ar);
    return ar.TakeBytes();
}

// Calculate as the program gives it: the points laid out, then the run;
// any message but the design's findings about the frame fails.
void Calculate(CFrameDoc* doc, Snapshot& s) {
    ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
    const bool done = doc->Calculate(true);
    for (int i = 0; i < doc->GetOutputErrorList()->GetCount(); ++i) {
        const CError* e = doc->GetOutputErrorList()->GetAt(i);
        if (!IsDesignFinding(*e)) ADD_FAILURE() << e->GetText();
    }
    ASSERT_TRUE(done);
    OutDetrebar* layout = doc->GetOutDetrebar();
    ASSERT_TRUE(layout && layout->IsCalculated());
    ASSERT_TRUE(doc->GetOutFramedes()->IsCalculated());
    s.layout = BytesOf(*layout, doc);
    s.design = BytesOf(*doc->GetOutFramedes(), doc);
    s.detail = BytesOf(*doc->GetOutDetreinf(), doc);
    s.spanBars = layout->spanBarData;
    s.supportBars = layout->supportBarData;
    s.notes = doc->GetOutDetreinf()->comments;
}

template <class T>
void ExpectSameTable(const char* what, const MultiDimArray<T>& a, const MultiDimArray<T>& b) {
    ASSERT_EQ(a.GetNumDims(), b.GetNumDims()) << what;
    for (int k = 0; k < a.GetNumDims(); ++k) ASSERT_EQ(a.GetExtent(k), b.GetExtent(k)) << what << " extent " << k;
    int differing = 0;
    for (int i = 0; i < a.count; ++i)
        if (!(a.data[i] == b.data[i]) && ++differing <= 3) ADD_FAILURE() << what << " element " << i;
    EXPECT_EQ(differing, 0) << what;
}

class LayoutRecalculation : public newframecommand::NewFrameCommandTest {};

}  // namespace layout_recalculation_test

using namespace layout_recalculation_test;

TEST_F(LayoutRecalculation, ASecondCalculationInOneDocumentMatchesOneInANewDocument) {
    struct Case {
        const char* name;
        std::function<void(CFrameDoc*)> edit;
        int strips, spans;  // of the edited frame
    };
    const Case cases[] = {
        {"calculated again", [](CFrameDoc*) {}, 2, 3},
        {"a span fewer", [](CFrameDoc* doc) { ASSERT_TRUE(doc->GetDataSets()->DeleteSpans(3, 1, 1)); }, 2, 2},
        {"the panel designed whole",
         [](CFrameDoc* doc) {
             InGeneralDataSet* general = doc->GetDataSets()->GetGeneralDataSet();
             general->stripTypeIdx = 1;
             EXPECT_TRUE(general->OnCellValueChanged(0, kRowStripType, 0, 0, 0, nullptr));
             doc->GetDataSets()->ApplyGeometryChanges();
         },
         1, 3},
        // Steel of the user's, which the shrinkage and temperature steel
        // counts, entered in a strip that had none, under the strong degree
        // of crack control with full restraint (more of that steel than the
        // design gives).
        {"the user's bars entered in strip 1, the cracking strongly controlled",
         [](CFrameDoc* doc) {
             ASSERT_TRUE(userbars::EnterTopAndBottomBars(*doc, 1));
             InDesignDataSet* design = doc->GetDataSets()->GetDesignDataSet();
             design->shrinkageTempReinfCheck = 3;
             design->restraintDegree.At(0) = 100.0f;
         },
         2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // File > New > Frame: a reinforced flat plate of three spans in a
        // column and a middle strip.
        CFrameDoc* edited = ThreeSpanFlatPlate(false, "2");
        ASSERT_NE(edited, nullptr);
        ASSERT_EQ(edited->GetOutFrame()->StripCount(), 2);
        Snapshot first, second, expected;
        Calculate(edited, first);
        c.edit(edited);
        edited->SetModifiedFlag(true);
        Calculate(edited, second);
        // (The new frame closes the one made before: only the snapshots of
        // the edited frame are read from here on.)
        CFrameDoc* fresh = ThreeSpanFlatPlate(false, "2");
        ASSERT_NE(fresh, nullptr);
        c.edit(fresh);
        fresh->SetModifiedFlag(true);
        Calculate(fresh, expected);
        ASSERT_EQ(fresh->GetDataSets()->GetSpansDataSet()->numOfSpans, c.spans);
        ASSERT_EQ(fresh->GetOutFrame()->StripCount(), c.strips);

        EXPECT_TRUE(second.layout == expected.layout) << "Reinforcement Layout";
        EXPECT_TRUE(second.design == expected.design) << "Flexural Design (design records)";
        EXPECT_TRUE(second.detail == expected.detail) << "Flexural Design (detailed reinforcement)";
        ExpectSameTable("span bars", second.spanBars, expected.spanBars);
        ExpectSameTable("support bars", second.supportBars, expected.supportBars);
        ExpectSameTable("notes", second.notes, expected.notes);
        // The notes are held for the frame as it is now: a row for each
        // strip, for every support and span of the n spans (supports 1 to
        // n + 1, spans 1 to n) and the one after, and their ten slots.
        ASSERT_EQ(second.notes.GetNumDims(), 3);
        EXPECT_EQ(second.notes.GetExtent(0), c.strips);
        EXPECT_EQ(second.notes.GetExtent(1), c.spans + 1 + 2);
        EXPECT_EQ(second.notes.GetExtent(2), 10);
    }
}

TEST_F(LayoutRecalculation, TheWorkingTablesStartTheNotesEmptyInTheShapeOfTheFrame) {
    // File > New > Frame: a flat plate of two spans; the notes table left
    // by a run on a larger frame (three strips, eight spans) with a note in
    // it.
    CFrameDoc* doc = FrameOfSpans(1, 2);
    ASSERT_NE(doc, nullptr);
    OutDetrebar* layout = doc->GetOutDetrebar();
    OutDetreinf* detail = doc->GetOutDetreinf();
    ASSERT_TRUE(layout && detail);
    detail->comments.Create(CStr(""), 3, 10, 10);
    detail->comments.At(0, 1, 0) = CStr("SUPPORT Reinforcing Bar Spacing - Column Grid 1 - old");
    detail->comments.At(2, 8, 8) = CStr("old");
    layout->LoadDesignSettings();
    const int strips = layout->StripCount();
    ASSERT_GE(strips, 1);
    layout->SizeWorkingTables();
    // Two spans: supports 1 to 3, spans 1 and 2, and the row after the
    // last support (3 + 2 = 5 rows); the ten slots of a row.
    const MultiDimArray<CStr>& notes = detail->comments;
    ASSERT_EQ(notes.GetNumDims(), 3);
    EXPECT_EQ(notes.GetExtent(0), strips);
    EXPECT_EQ(notes.GetExtent(1), 5);
    EXPECT_EQ(notes.GetExtent(2), 10);
    for (int i = 0; i < notes.count; ++i) EXPECT_TRUE(notes.data[i] == "") << i;
    doc->SetModifiedFlag(false);
}
