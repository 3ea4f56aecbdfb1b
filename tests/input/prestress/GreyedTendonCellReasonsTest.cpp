// The greyed cells of the prestress page say why they take no value (their
// tip and the status bar show it): the tendon table, the Drape Locations,
// Allowable Profiles and Adopted Profiles tabs and the Details, on the
// tendon a new post-tensioned frame is given and on tendons added as the
// page adds them; a value the program works out and holds read-only says
// where it comes from; a cell that takes a value and a title give no
// reason. Each case is checked against the cell's state, so that a reason
// is never given to a cell the grid does not grey or hold.
#include <gtest/gtest.h>

#include <string>

#include "input/prestress/InPrestressDataSet.h"
#include "tests/input/prestress/PrestressedNewFrame.h"

namespace {

const std::string kOnColumnStrip =
    "The Prestress Type belongs to the whole tendon, both its strips: the tendon's column strip row (\"C\") holds it.";
const std::string kBarIsMonoStrand =
    "A bar tendon is always a MonoStrand tendon: choose Strand or Wire as its Steel Type to choose another Prestress "
    "Type.";
const std::string kBarNoAnchorage =
    "A bar tendon is one bar with its own anchorage: it takes no Prestress Anchorage Size or Number of Strands. Choose "
    "Strand or Wire as its Steel Type to give them.";
const std::string kPretensionedNoAnchorage =
    "A pre-tensioned tendon takes no Prestress Anchorage Size or Number of Strands: they belong to post-tensioned "
    "tendons. Choose another Prestress Type to give them.";
const std::string kUnbondedMonoStrand =
    "An unbonded MonoStrand tendon is one strand with its own anchorage: it takes no Prestress Anchorage Size or "
    "Number of Strands. Choose MultiStrand as its Prestress Type to give them.";
const std::string kNumberBySpacing =
    "The tendons of this strip are given by their Spacing of tendons: set the spacing to 0 to give the Number of "
    "Tendons instead.";
const std::string kNumberByHiddenSpacing =
    "The tendons of this strip are given by a Spacing of tendons, which the Strip Type \"Two way\" or the Member "
    "Type \"Beam\" hides: choose another Strip Type and the Member Type \"Slab\" on the General page to show it, "
    "then set it to 0 to give the Number of Tendons.";
const std::string kSpacingByNumber =
    "The tendons of this strip are given by their Number of Tendons: set the number to 0 to give the Spacing of "
    "tendons instead.";
const std::string kNoTopCover =
    "This tendon runs straight along the bottom of the section (its \"Normal or upside down profiles\"): its Bottom "
    "Cover to Duct places it and it takes no top cover. Choose another profile there to give one.";
const std::string kNoBottomCover =
    "This tendon runs straight along the top of the section (its \"Normal or upside down profiles\"): its Top Cover "
    "to Duct places it and it takes no bottom cover. Choose another profile there to give one.";
const std::string kNoOtherTendon =
    "A coupler joins this tendon to another one, and the frame has no other tendon: add one first.";
const std::string kCouplerPretensioned =
    "A pre-tensioned tendon takes no coupler: choose another Prestress Type to give it one.";
const std::string kLeftAtFrameEnd =
    "The tendon starts at the frame's left end (less than 50 mm from it), where there is no tendon to couple it to: "
    "move its left anchorage into the frame (\"Left Anchorage Reference Column\", \"Distance to left anchorage from "
    "column\") to give it a coupler there.";
const std::string kRightAtFrameEnd =
    "The tendon ends at the frame's right end (less than 50 mm from it), where there is no tendon to couple it to: "
    "move its right anchorage into the frame (\"Right Anchorage Reference Column\", \"Distance to Right Anchorage "
    "from Column\") to give it a coupler there.";
const std::string kLeftBondedEnd =
    "With Reinforcement Type \"Bonded Prestressed\" the second Left Anchorage Type of its list takes no coupler: "
    "choose another Left Anchorage Type to couple the tendon at its left end.";
const std::string kRightBondedEnd =
    "With Reinforcement Type \"Bonded Prestressed\" the second Right Anchorage Type of its list takes no coupler: "
    "choose another Right Anchorage Type to couple the tendon at its right end.";
const std::string kPastTheSpans =
    "This row is past the last span of the tendon chosen on the Prestress page: it holds no span of the tendon.";
const std::string kLowPointMidway =
    "This span's Tendon Profile Type puts the low point of its parabola midway along the drape: choose the second "
    "profile type of the list to place the low point yourself.";
const std::string kHalfParabola =
    "This span's Tendon Profile Type is a half parabola whose low point is one of its ends: it has no low point "
    "between them. Choose one of the first two profile types of the list on the Drape Locations tab to give it one.";
const std::string kPointLoadsNoParabola =
    "This span's Tendon Profile Type is draped at point loads: it has no parabola. Choose a parabolic profile type "
    "(one of the first four of the list on the Drape Locations tab) to give it one.";
const std::string kParabolicNoPointLoad =
    "This span's Tendon Profile Type is parabolic: it has no point-load drape. Choose a point-load profile type (one "
    "of the last two of the list on the Drape Locations tab) to give it one.";
const std::string kOnePointLoad =
    "This span's Tendon Profile Type has one point load, the left one: choose the last profile type of the list on "
    "the Drape Locations tab, with two point loads, to give it a right one.";
const std::string kStraightSpan =
    "This span's Tendon Profile Type is straight: it has no parabola, low point or point load. Choose a curved or "
    "draped profile type on the Drape Locations tab to give them.";
const std::string kStraightTendon =
    "This tendon is straight from end to end (its \"Normal or upside down profiles\"): its spans have no parabola, "
    "low point or point load. Choose a curved profile there to give them.";
const std::string kNoLeftStraight =
    "This span's drape starts where the tendon enters the span (within 50 mm): it has no left end straight section, "
    "so no left end of parabola. A \"Length of Left End Straight Section/Start of Drape Section in Span\" on the "
    "Drape Locations tab that leaves more than 50 mm of straight tendon gives it one.";
const std::string kNoLeftStraightAtFrameEnd =
    "At the frame's left end the drape starts with the tendon: this span has no left end straight section, so no "
    "left end of parabola.";
const std::string kNoRightStraight =
    "This span's drape ends where the tendon leaves the span (within 50 mm): it has no right end straight section, "
    "so no right end of parabola. A \"Length of Right End Straight Section/End of Drape Section in Span\" on the "
    "Drape Locations tab that leaves more than 50 mm of straight tendon gives it one.";
const std::string kNoRightStraightAtFrameEnd =
    "At the frame's right end the drape ends with the tendon: this span has no right end straight section, so no "
    "right end of parabola.";
const std::string kNoLeftTermination =
    "No strands stressed from the left end stop in this span: give it a \"Number of strands from left end "
    "terminating in span\", or of those restarting before the end of the tendon, to place where they stop.";
const std::string kNoRightTermination =
    "No strands stressed from the right end stop in this span: give it a \"Number of strands from right terminating "
    "in span\" to place where they stop.";
const std::string kNotExternal =
    "A pre-tensioned tendon is cast into the concrete and cannot be an external tendon: choose another Prestress "
    "Type on the tendon's row to make it one.";
const std::string kNotGroutedPretensioned =
    "A pre-tensioned tendon has no duct to grout: it is bonded to the concrete cast around it.";
const std::string kNotGroutedUnbonded =
    "The frame's tendons are unbonded (Reinforcement Type \"Unbonded Post-Tensioned\" on the General page): their "
    "ducts are not grouted. Choose \"Bonded Prestressed\" there to grout them.";

// The values the program works out, which the tables hold read-only.
const std::string kTendonLength =
    "The Tendon Length is the distance between the tendon's anchorages: move its left or right anchorage (its "
    "reference column and the distance from it) to change it.";
const std::string kLeftStraightOfCantilever =
    "The tendon's left anchorage sets the left end straight section of the left cantilever: move the anchorage "
    "(\"Left Anchorage Reference Column\", \"Distance to left anchorage from column\") to change it.";
const std::string kRightStraightOfCantilever =
    "The tendon's right anchorage sets the right end straight section of the right cantilever: move the anchorage "
    "(\"Right Anchorage Reference Column\", \"Distance to Right Anchorage from Column\") to change it.";
const std::string kFullLengthStrands =
    "The program counts the strands that run through this span from the numbers of strands terminating and "
    "restarting in the spans of the tendon: change those numbers to change it.";
const std::string kAvailableDrapes =
    "The program calculates the available drapes from this span's allowable covers and its profile type: change the "
    "covers to change them. The drape the tendon takes is adopted on the Adopted Profiles tab.";
const std::string kPrestressForce =
    "The program calculates the tendon's force at this span's drape from the force it is stressed to at its live "
    "ends, less the friction and the draw-in along the tendon.";
const std::string kBalancedShare =
    "The program calculates this share of the load to balance from the tendon's force, its strands and this span's "
    "adopted drape: change the adopted drape or the tendon to change it.";
const std::string kRelativeRatio =
    "The program calculates the Relative Minimum Tendon Ratio: the tendon this span needs for a trial balanced load, "
    "as a part of what the span needing the most needs.";

// The grids of the page.
constexpr int kTendons = 16, kDrapes = 110, kAllowable = 111, kAdopted = 112, kDetails = 113, kJacking = 116;
// Fields of the tendon table.
constexpr int kOrientation = 0, kSteelType = 1, kPrestressType = 3, kAnchorageSize = 4, kStrands = 5,
              kNumber = 6, kSpacing = 7, kTopCover = 8, kBottomCover = 9, kLeftType = 12, kRightColumn = 14,
              kRightType = 16,
              kLeftCoupler = 13, kRightCoupler = 17, kLength = 19;
// Fields of the Drape Locations tab.
constexpr int kProfileType = 0, kLeftStraight = 1, kLowPoint = 2, kLeftPointLoad = 4, kRightPointLoad = 5,
              kLeftTerminating = 8, kLeftTermination = 9, kRightTermination = 11;
// Rows of the Details tab.
constexpr int kExternal = 4, kGrouted = 5;

struct Case {
    int grid;
    int field, record;
    int state;
    const std::string* reason;  // none where the cell is not greyed
};

class GreyedTendonCellReasons : public prestressednewframe::PrestressedNewFrame {
protected:
    // File > New > Frame: a post-tensioned flat plate of four 8000 mm spans
    // (column and middle strips), with the tendon New Frame gives it.
    InPrestressDataSet& NewFrame(bool cantilevers = false) {
        spanpageframe::FrameChoice c;
        c.prestressed = true;
        c.leftCantilever = c.rightCantilever = cantilevers;
        EXPECT_NE(MakeFrame(c), nullptr);
        EXPECT_EQ(P().tendonCount, 1);
        return P();
    }
    // The cases of one tendon row: the tendon table's cells are the row's
    // (record is the row), the tabs' cells belong to the row chosen there.
    void Check(short tendon, short strip, std::initializer_list<Case> cases) {
        const int row = P().GetTendonRow(tendon, strip);
        for (const Case& c : cases) {
            const int record = c.grid == kTendons ? row : c.record;
            const int sub = c.grid == kTendons ? 0 : row;
            SCOPED_TRACE("grid " + std::to_string(c.grid) + " field " + std::to_string(c.field) + " record " +
                         std::to_string(record));
            EXPECT_EQ(P().GetCellState(c.field, record, c.grid, sub, nullptr), c.state);
            EXPECT_EQ(P().GetDisabledReason(c.field, record, c.grid, sub), c.reason ? *c.reason : std::string());
        }
    }
    // A value stored in a cell as the grid stores a typed or chosen one:
    // the old value remembered for the checks, put back when refused.
    bool Store(int grid, short tendon, short strip, int field, int record, double value) {
        const int row = P().GetTendonRow(tendon, strip);
        const int sub = grid == kTendons ? 0 : row;
        if (grid == kTendons) record = row;
        P().GetRecordCount(grid, sub, nullptr);  // the row titles
        CellValueRef v;
        if (!P().GetCellValuePointer(v, field, record, grid, sub, nullptr)) return false;
        double old = 0.0;
        if (float* f = v.AsFloat()) P().SetOldValue(*f);
        else if (short* s = v.AsShort()) P().SetOldIndex(*s);
        if (!StoreNumber(v, value, &old)) return false;
        if (!P().IsCellValueValid(field, record, grid, sub, nullptr)) {
            double ignored = 0.0;
            StoreNumber(v, old, &ignored);
            return false;
        }
        return P().OnCellValueChanged(field, record, 0, grid, sub, nullptr);
    }
    bool StoreAll(short tendon, int field, double value) {
        bool stored = true;
        for (short s = 1; s <= P().GetStripCount(); ++s) stored = Store(kTendons, tendon, s, field, 0, value) && stored;
        return stored;
    }
};

TEST_F(GreyedTendonCellReasons, TheNewFramesTendonRows) {
    InPrestressDataSet& p = NewFrame();
    ASSERT_EQ(p.GetStripCount(), 2);
    ASSERT_EQ(p.steelType.Get(1), 0);      // strand
    ASSERT_EQ(p.prestressType.Get(1), 0);  // MonoStrand
    ASSERT_GT(p.tendonNumber.Get(1, 1), 0.0f);
    // The column strip row takes the tendon's own values; the middle strip
    // row its strip's. A one tendon frame has nothing to couple; a tendon
    // given by its number has no spacing; the tendon's length is read-only.
    Check(1, 1, {{kTendons, kOrientation, 0, 0, nullptr},
                 {kTendons, kPrestressType, 0, 0, nullptr},
                 {kTendons, kAnchorageSize, 0, 0, nullptr},
                 {kTendons, kStrands, 0, 0, nullptr},
                 {kTendons, kNumber, 0, 0, nullptr},
                 {kTendons, kSpacing, 0, 2, &kSpacingByNumber},
                 {kTendons, kTopCover, 0, 0, nullptr},
                 {kTendons, kBottomCover, 0, 0, nullptr},
                 {kTendons, kLeftCoupler, 0, 2, &kNoOtherTendon},
                 {kTendons, kRightCoupler, 0, 2, &kNoOtherTendon},
                 {kTendons, kLength, 0, 1, &kTendonLength},
                 {kTendons, -1, 0, 1, nullptr}});
    Check(1, 2, {{kTendons, kPrestressType, 0, 2, &kOnColumnStrip},
                 {kTendons, kStrands, 0, 0, nullptr},
                 {kTendons, kLeftCoupler, 0, 2, &kNoOtherTendon},
                 {kTendons, kRightCoupler, 0, 2, &kNoOtherTendon}});
    // A heading says nothing.
    EXPECT_EQ(p.GetCellState(kPrestressType, -1, kTendons, 0, nullptr), 1);
    EXPECT_EQ(p.GetDisabledReason(kPrestressType, -1, kTendons, 0), "");
}

TEST_F(GreyedTendonCellReasons, TheNumberOrTheSpacingOfTheTendons) {
    NewFrame();
    // Strip Type "One way - Nominal Width" on the General page: one strip,
    // whose tendon table shows the spacing.
    ASSERT_TRUE(TypeGeneral(9, "0"));
    ASSERT_EQ(P().GetStripCount(), 1);
    ASSERT_TRUE(P().IsFieldEnabled(kSpacing, kTendons, 0, nullptr));
    Check(1, 1, {{kTendons, kNumber, 0, 0, nullptr}, {kTendons, kSpacing, 0, 2, &kSpacingByNumber}});
    // The number set to 0: the spacing opens; a spacing typed: the number
    // closes.
    ASSERT_TRUE(Store(kTendons, 1, 1, kNumber, 0, 0.0));
    Check(1, 1, {{kTendons, kNumber, 0, 0, nullptr}, {kTendons, kSpacing, 0, 0, nullptr}});
    ASSERT_TRUE(Store(kTendons, 1, 1, kSpacing, 0, 1500.0));
    Check(1, 1, {{kTendons, kNumber, 0, 2, &kNumberBySpacing}, {kTendons, kSpacing, 0, 0, nullptr}});
    // "Two way" again: the table hides the spacing, which the column strip
    // keeps and which still closes its number.
    ASSERT_TRUE(TypeGeneral(9, "2"));
    ASSERT_EQ(P().GetStripCount(), 2);
    ASSERT_FALSE(P().IsFieldEnabled(kSpacing, kTendons, 0, nullptr));
    ASSERT_FLOAT_EQ(P().tendonSpacing.Get(1, 1), 1500.0f);
    Check(1, 1, {{kTendons, kNumber, 0, 2, &kNumberByHiddenSpacing}});
}

TEST_F(GreyedTendonCellReasons, TheCouplersOfAddedTendons) {
    NewFrame();
    // A second tendon as Add Tendon adds it: both tendons run from the
    // frame's left end to its right end.
    const short t = AddTendon();
    ASSERT_EQ(t, 2);
    for (short tendon : {1, 2})
        Check(tendon, 1, {{kTendons, kLeftCoupler, 0, 2, &kLeftAtFrameEnd},
                          {kTendons, kRightCoupler, 0, 2, &kRightAtFrameEnd}});
    // Its right end at column 3, inside the frame: a live end there takes a
    // coupler, the left end still none.
    ASSERT_TRUE(StoreAll(t, kRightColumn, 3));
    ASSERT_EQ(P().tendonExtent.Get(t, 1), 2);
    ASSERT_EQ(P().rightAnchorageType.Get(t, 1), 0);
    Check(t, 1, {{kTendons, kLeftCoupler, 0, 2, &kLeftAtFrameEnd}, {kTendons, kRightCoupler, 0, 0, nullptr}});
    // The second type of the right anchorage's list, in this bonded frame:
    // none again.
    ASSERT_EQ(General().bonded, 'Y');
    ASSERT_TRUE(Store(kTendons, t, 1, kRightType, 0, 1));
    Check(t, 1, {{kTendons, kRightCoupler, 0, 2, &kRightBondedEnd}});
    Check(t, 2, {{kTendons, kRightCoupler, 0, 0, nullptr}});
    // Pre-tensioned: no coupler, anchorage or duct at all.
    ASSERT_TRUE(Store(kTendons, t, 1, kPrestressType, 0, 2));
    ASSERT_EQ(P().prestressType.Get(t), 2);
    Check(t, 1, {{kTendons, kRightCoupler, 0, 2, &kCouplerPretensioned},
                 {kTendons, kLeftCoupler, 0, 2, &kCouplerPretensioned},
                 {kTendons, kAnchorageSize, 0, 2, &kPretensionedNoAnchorage},
                 {kTendons, kStrands, 0, 2, &kPretensionedNoAnchorage},
                 {kDetails, 0, kExternal, 2, &kNotExternal},
                 {kDetails, 0, kGrouted, 2, &kNotGroutedPretensioned},
                 {kDetails, 0, 2, 0, nullptr}});
    Check(t, 2, {{kTendons, kPrestressType, 0, 2, &kOnColumnStrip}});
    Check(1, 1, {{kDetails, 0, kExternal, 0, nullptr}, {kDetails, 0, kGrouted, 0, nullptr}});
    // A MonoStrand tendon again, then of bars: one Prestress Type only, and
    // no anchorage size or strands.
    ASSERT_TRUE(Store(kTendons, t, 1, kPrestressType, 0, 0));
    ASSERT_TRUE(Store(kTendons, t, 1, kSteelType, 0, 1));
    ASSERT_EQ(P().steelType.Get(t), 1);
    Check(t, 1, {{kTendons, kPrestressType, 0, 2, &kBarIsMonoStrand},
                 {kTendons, kAnchorageSize, 0, 2, &kBarNoAnchorage},
                 {kTendons, kStrands, 0, 2, &kBarNoAnchorage},
                 {kDetails, 0, kExternal, 0, nullptr}});
    Check(t, 2, {{kTendons, kPrestressType, 0, 2, &kOnColumnStrip}, {kTendons, kStrands, 0, 2, &kBarNoAnchorage}});

    // A third tendon from 2000 past column 2: its left end takes a coupler
    // until the second type of the left anchorage's list is chosen.
    prestressednewframe::Anchorages inside;
    inside.leftColumn = 2;
    inside.leftDistance = 2000.0f;
    const short third = AddTendon(inside);
    ASSERT_EQ(P().tendonExtent.Get(third, 1), 3);
    Check(third, 1, {{kTendons, kLeftCoupler, 0, 0, nullptr}, {kTendons, kRightCoupler, 0, 2, &kRightAtFrameEnd}});
    ASSERT_TRUE(Store(kTendons, third, 1, kLeftType, 0, 1));
    Check(third, 1, {{kTendons, kLeftCoupler, 0, 2, &kLeftBondedEnd}});
}

TEST_F(GreyedTendonCellReasons, AnUnbondedFramesMonoStrandTendons) {
    NewFrame();
    const short t = AddTendon();
    ASSERT_TRUE(StoreAll(t, kRightColumn, 3));
    ASSERT_TRUE(Store(kTendons, t, 1, kRightType, 0, 1));
    // Reinforcement Type "Unbonded Post-Tensioned" on the General page, the
    // question about the tendons answered Yes.
    plat::DefaultHeadlessUi().Reset();
    plat::DefaultHeadlessUi().answers.push_back(plat::IdYes);
    ASSERT_TRUE(TypeGeneral(6, "2"));
    ASSERT_EQ(General().bonded, 'N');
    // A MonoStrand tendon of single strands, its ducts ungrouted; the dead
    // end of an unbonded tendon takes a coupler.
    Check(t, 1, {{kTendons, kAnchorageSize, 0, 2, &kUnbondedMonoStrand},
                 {kTendons, kStrands, 0, 2, &kUnbondedMonoStrand},
                 {kTendons, kRightCoupler, 0, 0, nullptr},
                 {kDetails, 0, kGrouted, 2, &kNotGroutedUnbonded},
                 {kDetails, 0, kExternal, 0, nullptr}});
    // A MultiStrand tendon groups its strands at an anchorage.
    ASSERT_TRUE(Store(kTendons, t, 1, kPrestressType, 0, 1));
    Check(t, 1, {{kTendons, kAnchorageSize, 0, 0, nullptr},
                 {kTendons, kStrands, 0, 0, nullptr},
                 {kDetails, 0, kGrouted, 2, &kNotGroutedUnbonded}});
}

TEST_F(GreyedTendonCellReasons, AStraightTendonHasNoCoverOnItsOtherSideAndNoDrape) {
    NewFrame();
    // Straight along the top: no bottom cover, and no parabola, low point
    // or point load in any span.
    ASSERT_TRUE(Store(kTendons, 1, 1, kOrientation, 0, 2));
    ASSERT_EQ(P().spanRecords.Get(1, 1, 2).profileType, 4);
    Check(1, 1, {{kTendons, kTopCover, 0, 0, nullptr},
                 {kTendons, kBottomCover, 0, 2, &kNoBottomCover},
                 {kDrapes, kLowPoint, 1, 2, &kStraightTendon},
                 {kDrapes, kLeftPointLoad, 1, 2, &kStraightTendon},
                 {kAllowable, 1, 1, 2, &kStraightTendon},
                 {kAllowable, 2, 1, 2, &kStraightTendon},
                 {kAllowable, 7, 1, 2, &kStraightTendon},
                 {kAllowable, 0, 1, 0, nullptr},
                 {kAdopted, 15, 1, 2, &kStraightTendon},
                 {kAdopted, 22, 1, 2, &kStraightTendon},
                 {kAdopted, 24, 1, 2, &kStraightTendon},
                 {kAdopted, 1, 1, 0, nullptr}});
    // Straight along the bottom: no top cover.
    ASSERT_TRUE(Store(kTendons, 1, 1, kOrientation, 0, 3));
    Check(1, 1, {{kTendons, kTopCover, 0, 2, &kNoTopCover}, {kTendons, kBottomCover, 0, 0, nullptr}});
    // A curved profile again, and one span made straight on the Drape
    // Locations tab: that span says so, the others are parabolas again.
    ASSERT_TRUE(Store(kTendons, 1, 1, kOrientation, 0, 0));
    ASSERT_TRUE(Store(kDrapes, 1, 1, kProfileType, 1, 4));
    Check(1, 1, {{kTendons, kTopCover, 0, 0, nullptr},
                 {kTendons, kBottomCover, 0, 0, nullptr},
                 {kAllowable, 7, 1, 2, &kStraightSpan},
                 {kAdopted, 5, 1, 2, &kStraightSpan},
                 {kAllowable, 7, 2, 1, &kAvailableDrapes},
                 {kAllowable, 2, 2, 0, nullptr}});
}

TEST_F(GreyedTendonCellReasons, TheProfileTypesOfTheSpans) {
    InPrestressDataSet& p = NewFrame();
    // The New Frame tendon's spans are parabolas whose low point is placed
    // midway; no point load, no straight section, no strand stops.
    for (int row = 0; row < 4; ++row) ASSERT_EQ(p.spanRecords.Get(1, 1, p.firstSpan.Get(1, 1) + row).profileType, 0);
    Check(1, 1, {{kDrapes, kLowPoint, 1, 2, &kLowPointMidway},
                 {kDrapes, kLeftPointLoad, 1, 2, &kParabolicNoPointLoad},
                 {kDrapes, kRightPointLoad, 1, 2, &kParabolicNoPointLoad},
                 {kDrapes, kLeftTermination, 1, 2, &kNoLeftTermination},
                 {kDrapes, kRightTermination, 1, 2, &kNoRightTermination},
                 {kDrapes, kLeftStraight, 1, 0, nullptr},
                 {kDrapes, 14, 1, 1, &kFullLengthStrands},
                 {kAllowable, 1, 1, 2, &kNoLeftStraight},
                 {kAllowable, 3, 1, 2, &kNoRightStraight},
                 {kAllowable, 2, 1, 0, nullptr},
                 {kAllowable, 5, 1, 2, &kParabolicNoPointLoad},
                 {kAllowable, 9, 1, 2, &kParabolicNoPointLoad},
                 {kAllowable, 7, 1, 1, &kAvailableDrapes},
                 {kAdopted, 3, 1, 2, &kNoLeftStraight},
                 {kAdopted, 8, 1, 2, &kNoRightStraight},
                 {kAdopted, 17, 1, 2, &kParabolicNoPointLoad},
                 {kAdopted, 23, 1, 2, &kParabolicNoPointLoad},
                 {kAdopted, 15, 1, 0, nullptr},
                 {kAdopted, 21, 1, 1, &kPrestressForce},
                 {kAdopted, 22, 1, 1, &kBalancedShare},
                 {kAllowable, 10, 1, 1, &kRelativeRatio},
                 {kAdopted, -1, 1, 1, nullptr}});
    // A row past the tendon's four spans.
    Check(1, 1, {{kDrapes, kProfileType, 4, 2, &kPastTheSpans}, {kAdopted, 1, 4, 2, &kPastTheSpans}});

    // The second span: a parabola whose low point is placed, then one
    // point load, then two.
    ASSERT_TRUE(Store(kDrapes, 1, 1, kProfileType, 1, 1));
    Check(1, 1, {{kDrapes, kLowPoint, 1, 0, nullptr}, {kDrapes, kLowPoint, 2, 2, &kLowPointMidway}});
    ASSERT_TRUE(Store(kDrapes, 1, 1, kProfileType, 1, 5));
    Check(1, 1, {{kDrapes, kLowPoint, 1, 2, &kPointLoadsNoParabola},
                 {kDrapes, kLeftPointLoad, 1, 0, nullptr},
                 {kDrapes, kRightPointLoad, 1, 2, &kOnePointLoad},
                 {kAllowable, 2, 1, 2, &kPointLoadsNoParabola},
                 {kAllowable, 5, 1, 0, nullptr},
                 {kAllowable, 6, 1, 2, &kOnePointLoad},
                 {kAllowable, 7, 1, 2, &kPointLoadsNoParabola},
                 {kAllowable, 8, 1, 1, &kAvailableDrapes},
                 {kAllowable, 9, 1, 2, &kOnePointLoad},
                 {kAdopted, 6, 1, 2, &kPointLoadsNoParabola},
                 {kAdopted, 16, 1, 2, &kPointLoadsNoParabola},
                 {kAdopted, 22, 1, 2, &kPointLoadsNoParabola},
                 {kAdopted, 18, 1, 0, nullptr},
                 {kAdopted, 19, 1, 2, &kOnePointLoad},
                 {kAdopted, 24, 1, 2, &kOnePointLoad}});
    ASSERT_TRUE(Store(kDrapes, 1, 1, kProfileType, 1, 6));
    Check(1, 1, {{kDrapes, kRightPointLoad, 1, 0, nullptr},
                 {kAllowable, 9, 1, 1, &kAvailableDrapes},
                 {kAdopted, 20, 1, 0, nullptr},
                 {kAdopted, 24, 1, 1, &kBalancedShare},
                 {kAdopted, 15, 1, 2, &kPointLoadsNoParabola}});

    // A left end straight section in the third span opens its left end of
    // parabola; the fourth keeps none.
    ASSERT_TRUE(Store(kDrapes, 1, 1, kLeftStraight, 2, 1000.0));
    Check(1, 1, {{kAllowable, 1, 2, 0, nullptr},
                 {kAdopted, 3, 2, 0, nullptr},
                 {kAdopted, 4, 2, 0, nullptr},
                 {kAllowable, 1, 3, 2, &kNoLeftStraight}});
    // Strands from the left end stopping in the third span: their location
    // opens there.
    ASSERT_TRUE(Store(kDrapes, 1, 1, kLeftTerminating, 2, 1));
    Check(1, 1, {{kDrapes, kLeftTermination, 2, 0, nullptr}, {kDrapes, kLeftTermination, 3, 2, &kNoLeftTermination}});
}

TEST_F(GreyedTendonCellReasons, AHalfParabolaAndTheCantileversEnds) {
    InPrestressDataSet& p = NewFrame(true);
    // The tendon runs from the left cantilever's end (row 0) to the right
    // cantilever's (row 5); the cantilevers are half parabolas.
    ASSERT_EQ(p.firstSpan.Get(1, 1), 0);
    ASSERT_EQ(p.lastSpan.Get(1, 1), 5);
    ASSERT_EQ(p.spanRecords.Get(1, 1, 0).profileType, 2);
    ASSERT_EQ(p.spanRecords.Get(1, 1, 5).profileType, 3);
    Check(1, 1, {{kAllowable, 1, 0, 2, &kNoLeftStraightAtFrameEnd},
                 {kAllowable, 3, 0, 2, &kNoRightStraight},
                 {kAllowable, 2, 0, 2, &kHalfParabola},
                 {kAdopted, 5, 0, 2, &kHalfParabola},
                 {kAdopted, 6, 0, 2, &kHalfParabola},
                 {kDrapes, kLeftStraight, 0, 1, &kLeftStraightOfCantilever},
                 {kAllowable, 3, 5, 2, &kNoRightStraightAtFrameEnd},
                 {kAdopted, 8, 5, 2, &kNoRightStraightAtFrameEnd},
                 {kAllowable, 1, 5, 2, &kNoLeftStraight},
                 {kAllowable, 2, 5, 2, &kHalfParabola},
                 {kAllowable, 7, 5, 1, &kAvailableDrapes},
                 {kDrapes, 3, 5, 1, &kRightStraightOfCantilever},
                 {kJacking, 0, 0, 0, nullptr}});
}

}  // namespace
