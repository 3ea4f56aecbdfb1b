// The prestress input check on small frames of one tendon whose input is
// clean: one case per message (its text, kind, grid, record, field and
// sub), the limits of the checks, the stored end zones, effective ends and
// coupled partners, and a check that lists many couplers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "defaults/items/DefPrestress.h"
#include "document/ErrorList.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "platform/StringTable.h"
#include "model/FrameModel.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/input/prestress/TendonCheckTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"

namespace tendon_input_check_test {

using tendontest::Drape;
using tendontest::MiddleParabola;
using tendontest::TendonFrame;
using tendonchecktest::CountOf;
using tendonchecktest::Find;
using tendonchecktest::Ids;
using tendonchecktest::MakeClean;
using tendonchecktest::Messages;
using tendonchecktest::Posted;

// A prestressed flat slab of three 8 m spans with one clean tendon over
// all of them; strips 1 or -2.
struct CheckFrame {
    // The span count sizes both the frame and the tendon's drape list, so the one tendon gets a
    // drape for each span. With withTendon false the constructor stops after rebuilding the
    // models, which leaves a prestressed frame without tendons for the 15113 case and for tests
    // that add their own.
    explicit CheckFrame(short strips = 1, int spans = 3, bool withTendon = true) : f(spans, 8000.0f, 220.0f, strips) {
        InGeneralDataSet& g = *f.sets->GetGeneralDataSet();
        g.prestressed = 'Y';
        g.bonded = 'Y';
        g.designCodeIdx = 0;
        f.sets->GetDesignDataSet()->materialFactorReinforcement = 1.0f;
        // The design code's limits of the jacking force.
        if (!f.sets->GetItem(18, 0)) f.sets->InsertItem(18, 0, new DefPrestress(f.sets));
        // Item 18 has to exist by now, because SetJackingLimit looks it up. The work sits in a
        // void helper because gtest's ASSERT macros return from the enclosing function and cannot
        // be used in a constructor.
        SetJackingLimit(75.0f);
        f.sets->RebuildModels(0);
        if (!withTendon) return;
        f.AddTendon(1, std::vector<Drape>(static_cast<size_t>(spans), MiddleParabola()));
        MakeClean(f, 1);
    }
    // Writes the limit straight into the item through the cell reference, in field 0 of rows 4, 5
    // and 6. With the 75 set by the constructor, a jacking force of 75 brings no 15072 and one of
    // 76 brings the warning.
    void SetJackingLimit(float limit) {
        for (int row : {4, 5, 6}) {
            CellValueRef ref;
            CGridDataItem* item = f.sets->GetItem(18, 0);
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(item->GetCellValuePointer(ref, 0, row, 18, -1, nullptr));
            *ref.AsFloat() = limit;
        }
    }
    InPrestressDataSet& P() { return f.Prestress(); }
    // The argument order is turned round: callers give the span first and may leave out the strip,
    // while the array is indexed by tendon, strip, span. Spans count from 1, so Span(2) is the row
    // that messages report as record 1.
    TendonSpanRecord& Span(short k, short s = 1) { return P().spanRecords.At(1, s, k); }
    // Runs the check on an empty message list.
    std::vector<Posted> Check(bool* result = nullptr) {
        // Emptying the list first lets a test change the frame and call Check again without
        // counting the messages of the previous run.
        f.sets->ClearErrors();
        const bool ok = P().CheckInput();
        if (result) *result = ok;
        return Messages(*f.sets);
    }
    TendonFrame f;
};

// Has no state of its own: each test builds its frame locally, so the changes made in one test
// cannot reach another.
class TendonInputCheck : public frametest::FrameFixture {};

// Establishes the baseline for the tables below: since the untouched frame brings no message,
// whatever a case finds is due to its change.
TEST_F(TendonInputCheck, CleanTendonPassesAndReinforcedFrameIsNotChecked) {
    CheckFrame c;
    bool ok = false;
    std::vector<Posted> m = c.Check(&ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(m.empty()) << Ids(m);

    // A reinforced frame: TRUE without a message, even with bad tendons.
    c.P().tendonNumber.At(1, 1) = 0.0f;
    // A tendon number of 0 is an error in a prestressed frame (15074 in the next test), so an
    // empty list here shows that the flag alone turns the check off.
    c.f.sets->GetGeneralDataSet()->prestressed = 'N';
    m = c.Check(&ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(m.empty()) << Ids(m);
}

// One case per message: the change to the clean frame and the message it
// must bring, pointing at its cell.
TEST_F(TendonInputCheck, EveryMessageWithItsCell) {
    // The initialisers below follow this member order. Records count from 0, and -1 marks a
    // coordinate the message does not set. In most span rows text2 is the span number, one more
    // than the record, but 15090 expects record 1 with text2 "1", so take both from the row and do
    // not derive one from the other.
    struct Case {
        int id;
        int warning, record, field, grid, sub;
        std::string text1, text2;
        short strips;
        std::function<void(CheckFrame&)> change;
    };
    const std::vector<Case> cases = {
        {15113, 0, -1, -1, 16, -1, "", "", 1, [](CheckFrame&) {}},
        {15089, 0, -1, -1, 16, -1, "1", "", 1,
         [](CheckFrame& c) { c.P().steel.At(1).curveParameterA = c.P().steel.At(1).curveParameterB = 0.0f; }},
        {15065, 0, 0, 10, 16, -1, "1", "", 1,
         [](CheckFrame& c) { c.P().rightAnchoragePosition.At(1, 1) = c.P().leftAnchoragePosition.Get(1, 1) + 49.9f; }},
        {15066, 0, 0, 10, 16, -1, "1", "", 1,
         [](CheckFrame& c) { c.P().leftAnchoragePosition.At(1, 1) += 5.0f; }},
        {15067, 0, 0, 14, 16, -1, "1", "", 1,
         [](CheckFrame& c) { c.P().rightAnchoragePosition.At(1, 1) -= 5.0f; }},
        {15073, 0, 0, 6, 16, -1, "1", "", -2,
         [](CheckFrame& c) {
             // Both strips of the two-strip frame are emptied. The message is then posted for each
             // strip, and the row expected here is that of the first, record 0.
             for (short s = 1; s <= 2; ++s) c.P().tendonNumber.At(1, s) = c.P().tendonSpacing.At(1, s) = 0.0f;
         }},
        {15074, 0, 0, 6, 16, -1, "1", "", 1, [](CheckFrame& c) { c.P().tendonNumber.At(1, 1) = 0.0f; }},
        {15197, 0, 0, 6, 16, -1, "1", "", 1, [](CheckFrame& c) { c.P().tendonNumber.At(1, 1) = 50.0f; }},
        {15198, 0, 0, 6, 16, -1, "1", "", 1, [](CheckFrame& c) { c.P().tendonSpacing.At(1, 1) = 120.0f; }},
        {15188, 0, 0, 16, 16, -1, "1", "", 1,
         [](CheckFrame& c) {
             c.P().externalTendon.At(1) = 'Y';
             c.P().rightAnchorageType.At(1, 1) = 1;
         }},
        {15075, 0, 0, 12, 16, -1, "1", "", 1,
         [](CheckFrame& c) {
             // Makes the right end live like the left. The 9990 mm between them is 10 mm short of
             // the 10 m that the limits test shows to pass.
             c.P().rightAnchorageType.At(1, 1) = 0;
             c.P().rightAnchoragePosition.At(1, 1) = c.P().leftAnchoragePosition.Get(1, 1) + 9990.0f;
         }},
        {15070, 0, 0, 0, 116, 0, "1", "0", 1, [](CheckFrame& c) { c.P().jackingSequence.At(1, 4) = 50.0f; }},
        {15071, 0, 2, 0, 113, 0, "1", "0", 1, [](CheckFrame& c) { c.P().jackingForcePercent.At(1, 1) = 98.5f; }},
        {15072, 1, 2, 0, 113, 0, "1", "0", 1, [](CheckFrame& c) { c.P().jackingForcePercent.At(1, 1) = 76.0f; }},
        {15184, 0, 0, 17, 16, -1, "1", "", 1, [](CheckFrame& c) { c.P().coupler.At(1, 1, 1) = 'Y'; }},
        {15076, 0, 0, 1, 110, 0, "1", "1", 1, [](CheckFrame& c) { c.Span(1).leftAnchorageInSpan = 100.0f; }},
        {15077, 0, 2, 3, 110, 0, "1", "3", 1, [](CheckFrame& c) { c.Span(3).rightAnchorageInSpan = 7900.0f; }},
        {15078, 0, 1, 1, 110, 0, "1", "2", 1, [](CheckFrame& c) { c.Span(2).leftStraightLength = -100.0f; }},
        {15079, 0, 1, 3, 110, 0, "1", "2", 1, [](CheckFrame& c) { c.Span(2).drapeEnd = 8100.0f; }},
        {15068, 0, 1, 4, 110, 0, "1", "2", 1,
         [](CheckFrame& c) {
             // Profile type 5 is used with one point load. Its location of 5 mm is too close to
             // the start of the drape, while 10 mm passes in the limits test.
             c.Span(2).profileType = 5;
             c.Span(2).leftPointLoadLocation = 5.0f;
             c.Span(2).adoptedLeftPointDrape = 50.0f;
         }},
        {15069, 0, 1, 5, 110, 0, "1", "2", 1,
         [](CheckFrame& c) {
             // Type 6 is used with two point loads. The left one at 3000 mm is well inside the
             // span, so the fault lies with the right one, 5 mm before the end of the 8000 mm
             // span, and the message points at field 5 instead of 4.
             c.Span(2).profileType = 6;
             c.Span(2).leftPointLoadLocation = 3000.0f;
             c.Span(2).rightPointLoadLocation = 7995.0f;
             c.Span(2).adoptedLeftPointDrape = c.Span(2).adoptedRightPointDrape = 50.0f;
         }},
        {15080, 0, 1, 2, 110, 0, "1", "2", 1,
         [](CheckFrame& c) {
             c.Span(2).profileType = 1;
             c.Span(2).lowPointLocation = 300.0f;
         }},
        {15081, 1, 1, 6, 110, 0, "1", "2", 1,
         [](CheckFrame& c) {
             // Spans 1 and 3 get 2500 mm, above the minimum of 2000, and span 2 gets 1500, below
             // it. The message must therefore name span 2, which shows that the radius is compared
             // span by span.
             c.P().ductMaterial.At(1, 1).minReverseRadius = 2000.0f;
             for (short k : {1, 3}) c.Span(k).reverseCurveRadius = 2500.0f;
             c.Span(2).reverseCurveRadius = 1500.0f;
         }},
        {15087, 0, 1, 8, 110, 0, "1", "2", 1, [](CheckFrame& c) { c.Span(2).fullLengthStrands = -1; }},
        {15083, 0, 0, 9, 110, 0, "1", "1", 1,
         [](CheckFrame& c) {
             // Strands ending 5.9 m from the left anchorage bring an error. The next case ends
             // them in span 2 at 8000 + 3900 = 11900 mm and expects the warning 15084 instead; at
             // 12 m the limits test expects neither.
             c.Span(1).leftTerminatingStrands = 2;
             c.Span(1).leftTerminationLocation = 5900.0f;
         }},
        {15084, 1, 1, 9, 110, 0, "1", "2", 1,
         [](CheckFrame& c) {
             c.Span(2).leftTerminatingStrands = 2;
             c.Span(2).leftTerminationLocation = 3900.0f;
         }},
        {15090, 0, 1, 7, 110, 0, "1", "1", 1,
         [](CheckFrame& c) {
             // Two strands stop and two restart in span 2, but nothing on the right side
             // terminates to account for the restarting ones. The limits test adds two right
             // terminating strands in span 3, and the message goes away.
             c.Span(2).leftTerminatingStrands = 2;
             c.Span(2).leftRestartingStrands = 2;
             c.Span(2).leftTerminationLocation = 6000.0f;
         }},
        {15085, 0, 2, 11, 110, 0, "1", "3", 1,
         [](CheckFrame& c) {
             // The right side mirrors the left with the same numbers: 5900 in the outer span is an
             // error, and 3900 in the next span inwards (15086) is a warning.
             c.Span(3).rightTerminatingStrands = 2;
             c.Span(3).rightTerminationLocation = 5900.0f;
         }},
        {15086, 1, 1, 11, 110, 0, "1", "2", 1,
         [](CheckFrame& c) {
             c.Span(2).rightTerminatingStrands = 2;
             c.Span(2).rightTerminationLocation = 3900.0f;
         }},
        {15091, 1, 1, 11, 112, 0, "1", "2", 1,
         [](CheckFrame& c) {
             // The point load sits at mid-span, so its location is not in question. What is left
             // to report is the drape of 0.05 mm, and the message points into grid 112, not at the
             // span's row in grid 110.
             c.Span(2).profileType = 5;
             c.Span(2).leftPointLoadLocation = 4000.0f;
             c.Span(2).adoptedLeftPointDrape = 0.05f;
         }},
        {15129, 1, 0, 1, 112, 0, "", "1", 1, [](CheckFrame& c) { c.P().topCover.At(1, 1) = 80.0f; }},
        {15130, 1, 0, 1, 112, 0, "", "1", 1, [](CheckFrame& c) { c.P().bottomCover.At(1, 1) = 180.0f; }},
    };
    // Each case gets a new frame, because the changes are never undone and would otherwise add up
    // from case to case.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        // 15113 reports that there are no tendons, so that case is made by building the frame
        // without one and its change does nothing.
        CheckFrame c(k.strips, 3, k.id != 15113);
        k.change(c);
        // Starts as true so that the false expected below must come from the check. The warning
        // rows expect false as well: a warning is enough to make CheckInput return false.
        bool ok = true;
        const std::vector<Posted> m = c.Check(&ok);
        EXPECT_FALSE(ok);
        // The message is looked up by its id, so a change may bring other messages too. If it is
        // missing, the assertion below ends the whole test and the remaining cases do not run.
        const Posted* got = Find(m, k.id);
        ASSERT_NE(got, nullptr) << Ids(m);
        EXPECT_EQ(got->warning, k.warning);
        EXPECT_EQ(got->record, k.record);
        EXPECT_EQ(got->field, k.field);
        EXPECT_EQ(got->grid, k.grid);
        EXPECT_EQ(got->sub, k.sub);
        // For the two cover messages text1 is not compared with a fixed value; it only has to be
        // filled in.
        if (k.id != 15129 && k.id != 15130) {
            EXPECT_EQ(got->text1, k.text1);
        } else {
            EXPECT_FALSE(got->text1.empty());
        }
        EXPECT_EQ(got->text2, k.text2);
        // Each id in the table must also have a text in the string table, or the user would be
        // shown an empty message.
        EXPECT_FALSE(LoadStr(k.id).empty());
    }
}

// Three separate faults are put in at once. All three texts are expected from one run, so the
// check must carry on after the first error it finds.
TEST_F(TendonInputCheck, MessageTextsAreTheProgramsOwn) {
    CheckFrame c;
    c.P().tendonNumber.At(1, 1) = 0.0f;
    c.P().jackingSequence.At(1, 4) = 50.0f;
    c.P().topCover.At(1, 1) = 80.0f;
    const std::vector<Posted> m = c.Check();
    std::vector<std::string> texts;
    for (int i = 0; i < c.f.sets->GetErrorCount(); ++i) texts.push_back(c.f.sets->GetError(i)->GetText());
    // Searches for a part of the text, so that what stands before or after it, such as the
    // distance ahead of "from the left end of span 1", need not be known here.
    auto has = [&](const std::string& t) {
        for (const std::string& s : texts)
            if (s.find(t) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Tendon 1 number of tendons in the design strip = 0")) << Ids(m);
    EXPECT_TRUE(has("Tendon 1 sum of jacking sequences not equal 100%"));
    EXPECT_TRUE(has("from the left end of span 1, this tendon duct either violates nominated top cover"));
}

// A tendon whose profile cannot be generated: 15082, and no cover checks
// on the profile that is not there.
TEST_F(TendonInputCheck, ProfileThatCannotBeGenerated) {
    // Built by hand because CheckFrame fixes the spans at 8 m and the drapes at the middle
    // parabola. Here the spans are 1 m, and the second drape differs from the first in a single
    // value, 600 instead of 0, which is meant to defeat the profile generator.
    TendonFrame f(2, 1000.0f, 200.0f, 1);
    f.sets->GetGeneralDataSet()->prestressed = 'Y';
    f.sets->GetDesignDataSet()->materialFactorReinforcement = 1.0f;
    f.sets->RebuildModels(0);
    Drape flat{0, 0, 0, 0, 0, 0, 0, 500, 1000, 1000};
    flat.type = 4;
    flat.radius = 1000.0f;
    Drape rising = flat;
    rising.h4 = 600.0f;
    f.AddTendon(1, {flat, rising}, 20.0f, 0.0f, 'Y');
    MakeClean(f, 1);
    // A nominated cover of 500 mm in a 200 mm slab could not be met by a profile inside the slab.
    // That no 15129 appears at the end therefore shows that the cover check was skipped, not that
    // it passed.
    f.Prestress().topCover.At(1, 1) = 500.0f;
    f.sets->ClearErrors();
    EXPECT_FALSE(f.Prestress().CheckInput());
    const std::vector<Posted> m = Messages(*f.sets);
    const Posted* got = Find(m, 15082);
    ASSERT_NE(got, nullptr) << Ids(m);
    EXPECT_EQ(got->warning, 0);
    // The message concerns the tendon as a whole, so it names the grid but no row or field.
    EXPECT_EQ(got->record, -1);
    EXPECT_EQ(got->field, -1);
    EXPECT_EQ(got->grid, 16);
    EXPECT_EQ(got->text1, "1");
    EXPECT_EQ(CountOf(m, 15129), 0) << Ids(m);
}

// The limits the checks draw, each as the value that passes and the one
// that does not.
TEST_F(TendonInputCheck, LimitsOfTheChecks) {
    struct Case {
        const char* what;
        int id;
        int expected;  // how often the message is posted
        std::function<void(CheckFrame&)> change;
    };
    // Some ids come in two strengths: a spacing of 120 mm is an error in the table above, 200 is a
    // warning and 300 brings nothing. This table compares how often an id is posted and not its
    // kind, so the kind is given in the case name only.
    const std::vector<Case> cases = {
        {"50 mm long", 15065, 0,
         [](CheckFrame& c) { c.P().rightAnchoragePosition.At(1, 1) = c.P().leftAnchoragePosition.Get(1, 1) + 50.0f; }},
        {"section change 0.005 mm away", 15066, 0,
         [](CheckFrame& c) { c.P().leftAnchoragePosition.At(1, 1) += 0.005f; }},
        {"section change 10 mm away", 15066, 0, [](CheckFrame& c) { c.P().leftAnchoragePosition.At(1, 1) += 10.0f; }},
        {"spacing 200: a warning", 15198, 1, [](CheckFrame& c) { c.P().tendonSpacing.At(1, 1) = 200.0f; }},
        {"spacing 300", 15198, 0, [](CheckFrame& c) { c.P().tendonSpacing.At(1, 1) = 300.0f; }},
        {"30 tendons in 6 m: a warning", 15197, 1, [](CheckFrame& c) { c.P().tendonNumber.At(1, 1) = 30.0f; }},
        {"10 m between live ends", 15075, 0,
         [](CheckFrame& c) {
             c.P().rightAnchorageType.At(1, 1) = 0;
             c.P().rightAnchoragePosition.At(1, 1) = c.P().leftAnchoragePosition.Get(1, 1) + 10000.0f;
         }},
        {"proportions 30, 30, 20, 20", 15070, 0,
         [](CheckFrame& c) {
             // The proportions of the four stages lie three places apart, at 4, 7, 10 and 13. They
             // add up to 30 + 30 + 20 + 20 = 100, so uneven stages are accepted as long as the sum
             // is right.
             for (int i = 0; i < 4; ++i) c.P().jackingSequence.At(1, 4 + 3 * i) = i < 2 ? 30.0f : 20.0f;
         }},
        {"no stressing time", 15070, 1, [](CheckFrame& c) { c.P().jackingSequence.At(1, 5) = 0.0f; }},
        {"jacking 98 %", 15071, 0, [](CheckFrame& c) { c.P().jackingForcePercent.At(1, 1) = 98.0f; }},
        {"jacking at the code limit", 15072, 0, [](CheckFrame& c) { c.P().jackingForcePercent.At(1, 1) = 75.0f; }},
        {"strands ending 11.9 m from the left anchorage", 15084, 1,
         [](CheckFrame& c) {
             c.Span(2).leftTerminatingStrands = 2;
             c.Span(2).leftTerminationLocation = 3900.0f;
         }},
        {"strands ending 12 m from the left anchorage", 15084, 0,
         [](CheckFrame& c) {
             // Span 1 adds its 8000 mm to the 4000 here, which makes exactly 12 m; the case before
             // it, 100 mm shorter, still brings the warning.
             c.Span(2).leftTerminatingStrands = 2;
             c.Span(2).leftTerminationLocation = 4000.0f;
         }},
        {"strands ending 12 m from the left anchorage: no error", 15083, 0,
         [](CheckFrame& c) {
             c.Span(2).leftTerminatingStrands = 2;
             c.Span(2).leftTerminationLocation = 4000.0f;
         }},
        {"restarting strands matched from the right", 15090, 0,
         [](CheckFrame& c) {
             c.Span(2).leftTerminatingStrands = 2;
             c.Span(2).leftRestartingStrands = 2;
             c.Span(2).leftTerminationLocation = 6000.0f;
             // Two strands terminating from the right at location 0 of span 3 balance the two that
             // restart in span 2. Without these two lines this is the 15090 case of the table
             // above.
             c.Span(3).rightTerminatingStrands = 2;
             c.Span(3).rightTerminationLocation = 0.0f;
         }},
        {"point load 10 mm inside the drape", 15068, 0,
         [](CheckFrame& c) {
             c.Span(2).profileType = 5;
             c.Span(2).leftPointLoadLocation = 10.0f;
             c.Span(2).adoptedLeftPointDrape = 50.0f;
         }},
        {"pretensioned frames take any reverse curve", 15081, 0,
         [](CheckFrame& c) {
             c.f.sets->GetGeneralDataSet()->prestressed = 'P';
             c.P().ductMaterial.At(1, 1).minReverseRadius = 2000.0f;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CheckFrame c;
        k.change(c);
        const std::vector<Posted> m = c.Check();
        // The return value is left out on purpose: a change may bring messages with other ids, so
        // the count of this one id is what decides.
        EXPECT_EQ(CountOf(m, k.id), k.expected) << Ids(m);
    }
}

TEST_F(TendonInputCheck, OwnMessagesAndMessageCountsAreKept) {
    // What the data set's own routines left in its list comes first.
    CheckFrame c;
    // The tendon is clean, so this entry is the only one expected. Its 7 comes back as text1, and
    // an entry already in the data set's own list is enough to make CheckInput return false.
    c.P().errorList.AddError(15300, 0, 1, 2, 16, 7, -1, -1, -1);
    bool ok = true;
    std::vector<Posted> m = c.Check(&ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(m.size(), 1u) << Ids(m);
    EXPECT_EQ(m[0].id, 15300);
    EXPECT_EQ(m[0].text1, "7");

    // A prestressed frame without tendons hears of that only.
    CheckFrame none(1, 3, false);
    m = none.Check(&ok);
    EXPECT_FALSE(ok);
    // Exactly one message: the checks that need a tendon must add nothing after 15113.
    ASSERT_EQ(m.size(), 1u) << Ids(m);
    EXPECT_EQ(m[0].id, 15113);

    // Two strips without tendons in either: 15073 on both rows.
    CheckFrame two(-2);
    for (short s = 1; s <= 2; ++s) two.P().tendonNumber.At(1, s) = two.P().tendonSpacing.At(1, s) = 0.0f;
    m = two.Check();
    // Stops the test unless both messages are there, since m[0] and m[1] are read next. The
    // records 0 and 1 are the rows of the two strips.
    ASSERT_EQ(CountOf(m, 15073), 2) << Ids(m);
    EXPECT_EQ(m[0].record, 0);
    EXPECT_EQ(m[1].record, 1);
}

// A frame of one span with a short tendon stressed from both ends hears
// of it once.
TEST_F(TendonInputCheck, OneSpanFrameGetsTooShortForBothEndsOnce) {
    TendonFrame f(1, 8000.0f, 220.0f, 1);
    f.sets->GetGeneralDataSet()->prestressed = 'Y';
    f.sets->GetDesignDataSet()->materialFactorReinforcement = 1.0f;
    f.AddTendon(1, {MiddleParabola()});
    MakeClean(f, 1);
    // The right end becomes live as well. The tendon can be at most about 8 m long in this frame,
    // under the 10 m needed between live ends, so no anchorage has to be moved. The one span holds
    // both ends, and the message must still come once.
    f.Prestress().rightAnchorageType.At(1, 1) = 0;
    f.sets->ClearErrors();
    EXPECT_FALSE(f.Prestress().CheckInput());
    EXPECT_EQ(CountOf(Messages(*f.sets), 15075), 1) << Ids(Messages(*f.sets));
}

TEST_F(TendonInputCheck, StoresEndZonesEffectiveEndsAndLength) {
    CheckFrame c;
    InPrestressDataSet& p = c.P();
    // A post-tensioned anchorage: 150 ineffective, 95 % at the start of a
    // 500 mm transition; the dead end has none.
    InPrestressDataSet::AnchorageEndRecord live;
    // The live end gets values that differ from the dead end's, so mixing up left and right would
    // show. The two records go in under the middle indexes 0 and 3, and the check is expected to
    // read the first for the left end and the second for the right.
    live.ineffectiveLength = 150.0f;
    live.startForcePercent = 95.0f;
    live.transitionLength = 500.0f;
    live.endForcePercent = 100.0f;
    p.anchorageEnds.At(1, 0, 1) = live;
    InPrestressDataSet::AnchorageEndRecord dead;
    dead.ineffectiveLength = 0.0f;
    dead.startForcePercent = 100.0f;
    dead.transitionLength = 0.0f;
    dead.endForcePercent = 100.0f;
    p.anchorageEnds.At(1, 3, 1) = dead;
    // Stale values of an earlier run do not survive.
    p.tendonEnds.Create(InPrestressDataSet::MakeDefaultCheckRecord(), 2, 2);
    c.Check();
    // The array was replaced by a two-dimensional one before the check, so three dimensions prove
    // that it was built anew. The reads with three indexes below depend on this; the last index is
    // 0 for the left end and 1 for the right.
    ASSERT_EQ(p.tendonEnds.GetNumDims(), 3);
    const TendonEndRecord left = p.tendonEnds.Get(1, 1, 0);
    const TendonEndRecord right = p.tendonEnds.Get(1, 1, 1);
    EXPECT_FLOAT_EQ(left.ineffectiveLength, 150.0f);
    // The zones follow each other from the anchorage: 150 ineffective + 500 transition = 650 mm.
    EXPECT_FLOAT_EQ(left.transitionEnd, 650.0f);
    EXPECT_FLOAT_EQ(left.transferEnd, 650.0f);
    EXPECT_FLOAT_EQ(left.startForcePercent, 95.0f);
    EXPECT_FLOAT_EQ(left.fullForcePercent, 100.0f);
    // Tested as a lower bound: the development length may not end before the transition zone does.
    EXPECT_GE(left.developmentLength, 650.0f);
    EXPECT_FLOAT_EQ(right.ineffectiveLength, 0.0f);
    EXPECT_FLOAT_EQ(right.transitionEnd, 0.0f);
    EXPECT_FLOAT_EQ(right.endForcePercent, 100.0f);
    EXPECT_FLOAT_EQ(right.developmentLength, 0.0f);
    EXPECT_EQ(left.endPartner, -1);
    EXPECT_EQ(right.endPartner, -1);
    const float lap = p.leftAnchoragePosition.Get(1, 1), rap = p.rightAnchoragePosition.Get(1, 1);
    // The effective ends lie inside the anchorages by the ineffective length, 150 mm on the left
    // and 0 on the right. The stored tendon length ignores this and runs from anchorage to
    // anchorage.
    EXPECT_FLOAT_EQ(p.effectiveStart.Get(1, 1), lap + 150.0f);
    EXPECT_FLOAT_EQ(p.effectiveEnd.Get(1, 1), rap);
    EXPECT_FLOAT_EQ(p.tendonLength.Get(1, 1), rap - lap);

    // A coupler at the live end: no ineffective length there.
    p.coupler.At(1, 1, 0) = 'Y';
    c.Check();
    EXPECT_FLOAT_EQ(p.tendonEnds.Get(1, 1, 0).ineffectiveLength, 0.0f);
    EXPECT_FLOAT_EQ(p.effectiveStart.Get(1, 1), lap);

    // An unbonded frame: no zones, full force.
    c.f.sets->GetGeneralDataSet()->reinTypeIdx = 2;
    // The coupler of the step before is still set, so the ineffective length was 0 already. The
    // start force shows the change, with 100 % in place of the 95 % stored for this anchorage.
    c.f.sets->GetGeneralDataSet()->bonded = 'N';
    c.Check();
    EXPECT_FLOAT_EQ(p.tendonEnds.Get(1, 1, 0).ineffectiveLength, 0.0f);
    EXPECT_FLOAT_EQ(p.tendonEnds.Get(1, 1, 0).startForcePercent, 100.0f);
    EXPECT_FLOAT_EQ(p.tendonEnds.Get(1, 1, 1).endForcePercent, 100.0f);
}

// Two tendons meet at support 2: tendon 1 over span 1, tendon 2 over spans
// 2 and 3, each with a coupler at the shared end.
class CoupledTendons : public TendonInputCheck {
protected:
    // A test has to call this first, as the frame pointer is empty until then. The frame starts
    // without a tendon so that the two added here can cover different spans.
    void Make() {
        c = std::make_unique<CheckFrame>(1, 3, false);
        InPrestressDataSet& p = c->P();
        c->f.AddTendon(1, {MiddleParabola()});
        c->f.AddTendon(2, {MiddleParabola(), MiddleParabola()});
        MakeClean(c->f, 1);
        MakeClean(c->f, 2);
        for (short t = 1; t <= 2; ++t) {
            // All four ends first become type 3, a dead end. The two outer ends are then set back
            // to live, so the order matters; the inner ends stay dead and meet at the coupler.
            p.leftAnchorageType.At(t, 1) = 3;
            p.rightAnchorageType.At(t, 1) = 3;
            p.tendonExtent.At(t, 1) = t == 1 ? 2 : 3;
        }
        p.leftAnchorageType.At(1, 1) = 0;
        p.rightAnchorageType.At(2, 1) = 0;
        // The coupled ends at the same place: support 2.
        p.rightAnchorageColumn.At(1, 1) = 2;
        p.rightAnchorageDistance.At(1, 1) = 0.0f;
        // The last index is the end, 0 for left and 1 for right. Both tendons carry the mark at
        // the shared support, since each end is expected to find the other as its partner.
        p.coupler.At(1, 1, 1) = 'Y';
        p.coupler.At(2, 1, 0) = 'Y';
    }
    std::unique_ptr<CheckFrame> c;
};

TEST_F(CoupledTendons, PartnersAndTheirMessages) {
    Make();
    InPrestressDataSet& p = c->P();
    // Equal tendons, a dead end onto a dead end: nothing to report.
    std::vector<Posted> m = c->Check();
    EXPECT_EQ(CountOf(m, 15184) + CountOf(m, 15185), 0) << Ids(m);
    // Partners are stored as tendon numbers counted from 1, each end naming the other tendon, and
    // -1 means no partner.
    EXPECT_EQ(p.tendonEnds.Get(1, 1, 1).endPartner, 2);
    EXPECT_EQ(p.tendonEnds.Get(2, 1, 0).endPartner, 1);
    EXPECT_EQ(p.tendonEnds.Get(1, 1, 0).endPartner, -1);

    // Live ends on both sides of the coupler: unusual, a warning.
    p.rightAnchorageType.At(1, 1) = 0;
    p.leftAnchorageType.At(2, 1) = 0;
    m = c->Check();
    ASSERT_EQ(CountOf(m, 15185), 1) << Ids(m);
    EXPECT_EQ(Find(m, 15185)->warning, 1);
    EXPECT_EQ(Find(m, 15185)->field, 17);
    EXPECT_EQ(CountOf(m, 15184), 0);

    // Unequal numbers of tendons on the two sides: an error, no partner.
    p.rightAnchorageType.At(1, 1) = 3;
    p.leftAnchorageType.At(2, 1) = 3;
    p.tendonNumber.At(2, 1) = 3.0f;
    m = c->Check();
    ASSERT_EQ(CountOf(m, 15184), 1) << Ids(m);
    EXPECT_EQ(Find(m, 15184)->warning, 0);
    EXPECT_EQ(Find(m, 15184)->record, 0);
    EXPECT_EQ(Find(m, 15184)->field, 17);
    EXPECT_EQ(p.tendonEnds.Get(1, 1, 1).endPartner, -1);
    // The position was examined for tendon 1; tendon 2's end there is not
    // examined again.
    EXPECT_EQ(CountOf(m, 15184), 1);
}

// A strip with more than 99 coupler positions: every one is examined.
TEST_F(TendonInputCheck, HundredsOfCouplersAreAllExamined) {
    CheckFrame c(1, 3, false);
    InPrestressDataSet& p = c.P();
    const short count = 120;
    for (short t = 1; t <= count; ++t) {
        // The 1 is the first span of the tendon and not its number: each call appends another
        // tendon over span 1, which MakeClean then addresses as t.
        c.f.AddTendon(1, {MiddleParabola()});
        MakeClean(c.f, t);
        // Each its own position, none with a partner.
        p.rightAnchorageDistance.At(t, 1) = 5000.0f + 10.0f * t;
        // The right ends lie 10 mm apart, from 5010 mm for the first tendon to 6200 mm for the
        // last. No two couplers share a position, so each must bring its own 15184.
        p.coupler.At(t, 1, 1) = 'Y';
    }
    const std::vector<Posted> m = c.Check();
    EXPECT_EQ(CountOf(m, 15184), count) << Ids(m);
    // The hundredth and the last are among them, on their own rows.
    std::vector<int> rows;
    for (const Posted& e : m)
        if (e.id == 15184) rows.push_back(e.record);
    ASSERT_EQ(rows.size(), static_cast<size_t>(count));
    // Rows are collected in the order of posting and count from 0, so the hundredth message
    // belongs to tendon 100 on row 99, and the last to tendon 120 on row 119. The size is asserted
    // first because index 99 is read here.
    EXPECT_EQ(rows[99], 99);
    EXPECT_EQ(rows.back(), count - 1);
}

}  // namespace tendon_input_check_test
