// The greyed and read-only cells of the reinforcement pages (General, Design
// Zones, User Defined) say why they take no value (their tip and the status
// bar show it); a cell that takes a value gives no reason. Frames made by
// File > New > Frame with the shipped files; the cells changed as their
// grids change them.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "platform/StringTable.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/document/FrameTestSupport.h"

namespace greyed_reinforcement_reasons_test {

const std::string kSizedByZones =
    "The flexural bars and mesh take their sizes zone by zone: give each zone's \"Maximum Bar Size\", \"Minimum Bar "
    "Size\" and \"Preferred bar size\" on the Reinforcement > Design Zones page.";
const std::string kFlexuralNoLegs =
    "Flexural reinforcement has no legs: a number of legs is given for the shear and punching shear reinforcement "
    "only.";
const std::string kAsPunchingLegs =
    "Under the AS 3600 design codes the punching shear check gives its closed ties as the area of one leg at a "
    "spacing (Asw/s): the program sets the number of legs itself.";
const std::string kNoCodeLegs =
    "This frame has no design code, so no punching shear check is made: the program keeps the number of legs of its "
    "punching shear reinforcement.";
const std::string kSpanNotContinuous =
    "Only the support reinforcement is carried continuously along the span: the span reinforcement's part at the "
    "supports is given in \"Minimum Span Reinforcement into End Support\" and \"Minimum Span Reinforcement into "
    "Internal Support\".";
const std::string kIntoSupportsOnSpanRow =
    "This is the part of the span reinforcement carried into the supports: give it on the Span Reinforcement row.";
const std::string kFirstZone =
    "The design zones run the whole length of the frame: the first zone starts at the frame's left end, which fixes "
    "its left end.";
const std::string kLastZone =
    "The design zones run the whole length of the frame: the last zone ends at the frame's right end, which fixes its "
    "right end.";
const std::string kMeshZoneNoBars =
    "A mesh zone has no bars to count or space: choose Bar as the zones' \"Steel type\" to give them a \"Minimum "
    "Number of Bars\" or a \"Maximum Spacing of Bars\".";
const std::string kNoMinimum =
    "This zone asks for no minimum reinforcement, so there is none to place: give it a \"Minimum Number of Bars\", a "
    "\"Maximum Spacing of Bars\" or a \"Minimum Steel area as %\" first.";
const std::string kMeshNoMinimum =
    "This zone asks for no minimum reinforcement, so there is none to place: give it a \"Minimum Steel area as %\" "
    "first.";
const std::string kFrpNoStagger = "An FRP layer is counted whole from end to end: it has no alternate bars to stagger.";
const std::string kFrpDeveloped =
    "An FRP layer counts as fully developed along its whole length: it takes no development percentages at its ends.";
const std::string kFrpNoFlange = "\"% in Flange\" is given for bar and mesh layers only: an FRP layer takes none.";
const std::string kFrpByNumber = "An FRP layer is given by its \"Number of Bars\", not by a spacing.";
const std::string kOnlyMeshWidth =
    "Only a mesh layer has a width of mesh: choose a mesh type as its \"Steel type\" to give it one.";
const std::string kMeshByWidth =
    "A mesh layer is given by its width, not by bars: give its \"Width of mesh\" or tick \"Mesh full width of Design "
    "Cross-section\" instead.";
const std::string kDeckAmongBars =
    "This layer's type is a metal deck sheet, which belongs on the Metal Decking tab: choose a bar, mesh or FRP type "
    "as its \"Steel type\".";

constexpr int kGeneralGrid = 12, kRulesGrid = 123, kTopZoneGrid = 118, kTopBarGrid = 120;
// Rows of the general grid.
constexpr int kFlexuralBar = 0, kFlexuralMesh = 1, kShear1 = 2, kShear3 = 4, kPunching = 5;
// Fields of the general grid, the rules, a zone and a user-defined layer.
constexpr int kType = 0, kSize = 1, kLegs = 2;
constexpr int kMaxSpacing = 0, kContinuous = 2, kIntoEnd = 3, kIntoInternal = 4, kStagger = 6;
constexpr int kLeftColumn = 1, kLeftDistance = 2, kLeftStagger = 3, kRightColumn = 5, kRightDistance = 6,
              kPreferred = 11, kNumber = 12, kSpacing = 13, kMinPercent = 14, kPlacedAt = 15, kZoneFlange = 16;
constexpr int kBarType = 0, kBarLeftStagger = 3, kBarLeftCover = 4, kBarLeftTension = 5, kBarLeftCompression = 6,
              kBarRightStagger = 9, kBarRightTension = 11, kBarRightCompression = 12, kBarSize = 13, kBarNumber = 14,
              kBarSpacing = 15, kMeshFull = 16, kMeshWidth = 17, kBarFlange = 18, kPreExisting = 19;

struct Case {
    int field, record;
    int state;
    const std::string* reason;  // none where the cell takes a value
};

class GreyedReinforcementReasons : public newframecommand::NewFrameCommandTest {
protected:
    // The program started with the shipped file of the design code named
    // configured, then File > New > Frame: a reinforced flat plate of three
    // spans.
    InReinfDataSet& NewPlate(const std::string& codeFile = "AS3600-2018") {
        filenewframe::EndRun();
        filenewframe::StartRun(folder_, &window_, codeFile);
        doc_ = ThreeSpanFlatPlate(false, "0");
        EXPECT_NE(doc_, nullptr) << codeFile;
        return *doc_->GetDataSets()->GetReinfDataSet();
    }
    InGeneralDataSet& General() { return *doc_->GetDataSets()->GetGeneralDataSet(); }
    static void Check(InReinfDataSet& r, int grid, const Case* begin, const Case* end) {
        for (const Case* c = begin; c != end; ++c) {
            SCOPED_TRACE("grid " + std::to_string(grid) + " field " + std::to_string(c->field) + " record " +
                         std::to_string(c->record));
            EXPECT_EQ(r.GetCellState(c->field, c->record, grid, 0, nullptr), c->state);
            EXPECT_EQ(r.GetDisabledReason(c->field, c->record, grid, 0), c->reason ? *c->reason : std::string());
        }
    }
    // The Steel type of a user-defined layer chosen from its list: the
    // first type of the steel (0 bar, 1 mesh, 2 FRP).
    static void ChooseSteel(InReinfDataSet& r, int grid, int record, short steel) {
        short index = 0;
        r.MakeMaterialIndex(&index, steel, 0);
        frametest::TypeNumber(r, grid, kBarType, record, index);
    }
    CFrameDoc* doc_ = nullptr;
};

TEST_F(GreyedReinforcementReasons, TheGeneralRowsOfFlexuralShearAndPunchingReinforcement) {
    InReinfDataSet& r = NewPlate();
    ASSERT_EQ(General().designCodeIdx, 11);
    const Case cases[] = {
        {kType, kFlexuralBar, 0, nullptr},
        {kSize, kFlexuralBar, 2, &kSizedByZones},
        {kSize, kFlexuralMesh, 2, &kSizedByZones},
        {kLegs, kFlexuralBar, 2, &kFlexuralNoLegs},
        {kLegs, kFlexuralMesh, 2, &kFlexuralNoLegs},
        {kSize, kShear1, 0, nullptr},
        {kLegs, kShear1, 0, nullptr},
        {kLegs, kShear3, 0, nullptr},
        {kSize, kPunching, 0, nullptr},
        {kLegs, kPunching, 1, &kAsPunchingLegs},
        {3, kShear1, 3, nullptr},
        {kSize, -1, 3, nullptr},
    };
    Check(r, kGeneralGrid, std::begin(cases), std::end(cases));
}

// The punching shear row's legs are set by the program under the AS 3600
// codes only; under another code they take a value.
TEST_F(GreyedReinforcementReasons, ThePunchingShearLegsOfEachDesignCode) {
    const struct {
        const char* file;
        int code, state;
        const std::string* reason;
    } codes[] = {{"AS3600", 0, 1, &kAsPunchingLegs},
                 {"AS3600-2009", 9, 1, &kAsPunchingLegs},
                 {"ACI-318", 1, 0, nullptr},
                 {"Eurocode 2", 2, 0, nullptr},
                 {"BS 8110", 3, 0, nullptr}};
    for (const auto& c : codes) {
        SCOPED_TRACE(c.file);
        InReinfDataSet& r = NewPlate(c.file);
        if (!doc_) continue;
        EXPECT_EQ(General().designCodeIdx, c.code);
        const Case legs[] = {{kLegs, kPunching, c.state, c.reason}, {kLegs, kShear1, 0, nullptr}};
        Check(r, kGeneralGrid, std::begin(legs), std::end(legs));
    }
    // A code file that names none of the program's codes: the frame has no
    // design and the legs stay as they are.
    InReinfDataSet& r = NewPlate();
    General().designCodeIdx = 12;
    const Case none[] = {{kLegs, kPunching, 1, &kNoCodeLegs}};
    Check(r, kGeneralGrid, std::begin(none), std::end(none));
}

TEST_F(GreyedReinforcementReasons, TheArrangementRulesOfSupportAndSpanReinforcement) {
    InReinfDataSet& r = NewPlate();
    // Record 0 the support (top) reinforcement, 1 the span (bottom).
    const Case cases[] = {
        {kMaxSpacing, 0, 0, nullptr},
        {kContinuous, 0, 0, nullptr},
        {kContinuous, 1, 2, &kSpanNotContinuous},
        {kIntoEnd, 0, 2, &kIntoSupportsOnSpanRow},
        {kIntoInternal, 0, 2, &kIntoSupportsOnSpanRow},
        {kIntoEnd, 1, 0, nullptr},
        {kIntoInternal, 1, 0, nullptr},
        {kStagger, 1, 0, nullptr},
        {7, 0, 3, nullptr},
    };
    Check(r, kRulesGrid, std::begin(cases), std::end(cases));
}

TEST_F(GreyedReinforcementReasons, TheDesignZonesEndsMeshAndMinimum) {
    InReinfDataSet& r = NewPlate();
    // The new frame's one top zone covers the frame: both its ends are the
    // frame's; it asks for no minimum.
    ASSERT_EQ(r.GetLayerCount(1, 0), 1);
    ASSERT_FLOAT_EQ(r.GetLeftEndLocation(1, 0, 1), r.GetFrameStart());
    ASSERT_FLOAT_EQ(r.GetRightEndLocation(1, 0, 1), r.GetFrameEnd());
    const Case single[] = {
        {kType, 0, 0, nullptr},         {kLeftColumn, 0, 1, &kFirstZone}, {kLeftDistance, 0, 1, &kFirstZone},
        {kLeftStagger, 0, 0, nullptr},  {kRightColumn, 0, 1, &kLastZone}, {kRightDistance, 0, 1, &kLastZone},
        {kPreferred, 0, 0, nullptr},    {kNumber, 0, 0, nullptr},         {kSpacing, 0, 0, nullptr},
        {kMinPercent, 0, 0, nullptr},   {kPlacedAt, 0, 2, &kNoMinimum},   {kZoneFlange, 0, 0, nullptr},
        {17, 0, 3, nullptr},            {kType, -1, 3, nullptr},
    };
    Check(r, kTopZoneGrid, std::begin(single), std::end(single));

    // A span zone pattern over the three spans, as its button lays it: the
    // zones between take both their ends; the first and last keep the
    // frame's.
    r.AddSpanPattern(0, 0, -1, 1, 3, 0.3f, 0.2f, General().topCover);
    const int zones = r.GetLayerCount(1, 0);
    ASSERT_GE(zones, 3);
    const int last = zones - 1;
    ASSERT_FLOAT_EQ(r.GetLeftEndLocation(1, 0, 1), r.GetFrameStart());
    ASSERT_FLOAT_EQ(r.GetRightEndLocation(1, 0, zones), r.GetFrameEnd());
    const Case pattern[] = {
        {kLeftColumn, 0, 1, &kFirstZone}, {kRightColumn, 0, 0, nullptr},   {kRightDistance, 0, 0, nullptr},
        {kLeftColumn, 1, 0, nullptr},     {kLeftDistance, 1, 0, nullptr},  {kRightColumn, 1, 0, nullptr},
        {kLeftColumn, last, 0, nullptr},  {kRightColumn, last, 1, &kLastZone}, {kRightDistance, last, 1, &kLastZone},
    };
    Check(r, kTopZoneGrid, std::begin(pattern), std::end(pattern));

    // A Minimum Number of Bars typed into the first zone: it has a minimum
    // to place; the next zone still has none.
    frametest::TypeNumber(r, kTopZoneGrid, kNumber, 0, 4.0f);
    const Case minimum[] = {{kPlacedAt, 0, 0, nullptr}, {kPlacedAt, 1, 2, &kNoMinimum}};
    Check(r, kTopZoneGrid, std::begin(minimum), std::end(minimum));

    // Mesh chosen as the zones' Steel type: no zone counts or spaces bars,
    // and a zone without a minimum can be given only a steel percentage.
    frametest::TypeNumber(r, kTopZoneGrid, kType, 1, 1.0f);
    ASSERT_EQ(r.Layer(1, 0, 1).steelType, 1);
    const Case mesh[] = {{kNumber, 0, 2, &kMeshZoneNoBars},
                         {kSpacing, 1, 2, &kMeshZoneNoBars},
                         {kPreferred, 1, 0, nullptr},
                         {kMinPercent, 1, 0, nullptr},
                         {kPlacedAt, 1, 2, &kMeshNoMinimum}};
    Check(r, kTopZoneGrid, std::begin(mesh), std::end(mesh));
    // A percentage typed: its minimum is placed as it says.
    frametest::TypeNumber(r, kTopZoneGrid, kMinPercent, 1, 0.2f);
    const Case percent[] = {{kPlacedAt, 1, 0, nullptr}};
    Check(r, kTopZoneGrid, std::begin(percent), std::end(percent));
}

TEST_F(GreyedReinforcementReasons, TheUserDefinedLayersByTheirSteel) {
    InReinfDataSet& r = NewPlate();
    // A span bar pattern on the Top tab: three bars; then the second made a
    // mesh and the third an FRP strip from the Steel type list.
    r.AddSpanPattern(2, 0, -1, 1, 3, 0.3f, 0.3f, General().topCover);
    ASSERT_EQ(r.GetLayerCount(1, 2), 3);
    ChooseSteel(r, kTopBarGrid, 1, 1);
    ChooseSteel(r, kTopBarGrid, 2, 2);
    ASSERT_EQ(r.Layer(1, 2, 1).steelType, 0);
    ASSERT_EQ(r.Layer(1, 2, 2).steelType, 1);
    ASSERT_EQ(r.Layer(1, 2, 3).steelType, 2);
    const Case cases[] = {
        // The bar.
        {kBarLeftStagger, 0, 0, nullptr}, {kBarNumber, 0, 0, nullptr}, {kBarSpacing, 0, 0, nullptr},
        {kMeshFull, 0, 2, &kOnlyMeshWidth}, {kMeshWidth, 0, 2, &kOnlyMeshWidth}, {kBarFlange, 0, 0, nullptr},
        {kPreExisting, 0, 0, nullptr}, {20, 0, 3, nullptr}, {kBarType, -1, 3, nullptr},
        // The mesh.
        {kBarNumber, 1, 2, &kMeshByWidth}, {kBarSpacing, 1, 2, &kMeshByWidth}, {kMeshFull, 1, 0, nullptr},
        {kMeshWidth, 1, 0, nullptr}, {kBarLeftStagger, 1, 0, nullptr}, {kBarSize, 1, 0, nullptr},
        {kBarFlange, 1, 0, nullptr},
        // The FRP strip.
        {kBarLeftStagger, 2, 2, &kFrpNoStagger}, {kBarRightStagger, 2, 2, &kFrpNoStagger},
        {kBarLeftTension, 2, 2, &kFrpDeveloped}, {kBarLeftCompression, 2, 2, &kFrpDeveloped},
        {kBarRightTension, 2, 2, &kFrpDeveloped}, {kBarRightCompression, 2, 2, &kFrpDeveloped},
        {kBarFlange, 2, 2, &kFrpNoFlange}, {kBarSpacing, 2, 2, &kFrpByNumber}, {kMeshFull, 2, 2, &kOnlyMeshWidth},
        {kMeshWidth, 2, 2, &kOnlyMeshWidth}, {kBarNumber, 2, 0, nullptr}, {kBarSize, 2, 0, nullptr},
        {kBarLeftCover, 2, 0, nullptr},
    };
    Check(r, kTopBarGrid, std::begin(cases), std::end(cases));

    // The strip made a bar again: its staggers and development take values.
    ChooseSteel(r, kTopBarGrid, 2, 0);
    const Case bar[] = {{kBarLeftStagger, 2, 0, nullptr}, {kBarLeftTension, 2, 0, nullptr},
                        {kBarSpacing, 2, 0, nullptr},     {kMeshWidth, 2, 2, &kOnlyMeshWidth}};
    Check(r, kTopBarGrid, std::begin(bar), std::end(bar));

    // A layer holding a deck sheet's steel (no choice of the list gives one)
    // is sent to the Metal Decking tab.
    r.Layer(1, 2, 1).steelType = 3;
    const Case deck[] = {{kBarLeftStagger, 0, 2, &kDeckAmongBars},
                         {kBarNumber, 0, 2, &kDeckAmongBars},
                         {kBarSpacing, 0, 2, &kDeckAmongBars},
                         {kMeshWidth, 0, 0, nullptr}};
    Check(r, kTopBarGrid, std::begin(deck), std::end(deck));
}

TEST_F(GreyedReinforcementReasons, TheTextsAreTheProgramsOwn) {
    const std::pair<int, const std::string*> texts[] = {
        {79240, &kSizedByZones},   {79241, &kFlexuralNoLegs}, {79242, &kAsPunchingLegs},
        {79243, &kNoCodeLegs},     {79244, &kSpanNotContinuous}, {79245, &kIntoSupportsOnSpanRow},
        {79246, &kFirstZone},      {79247, &kLastZone},       {79248, &kMeshZoneNoBars},
        {79249, &kNoMinimum},      {79250, &kMeshNoMinimum},  {79251, &kFrpNoStagger},
        {79252, &kFrpDeveloped},   {79253, &kFrpNoFlange},    {79254, &kFrpByNumber},
        {79255, &kOnlyMeshWidth},  {79256, &kMeshByWidth},    {79257, &kDeckAmongBars},
    };
    for (const auto& [id, text] : texts) EXPECT_EQ(LoadStr(id), *text) << id;
}

}  // namespace greyed_reinforcement_reasons_test
