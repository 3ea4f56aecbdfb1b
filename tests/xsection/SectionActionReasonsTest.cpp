// The greyed cells of the design actions of a cross section and of the
// section actions of a column say why they take no value (their tip and the
// status bar show it), on documents made with File > New > Cross Section and
// File > New > Column: a transfer state's shear and reverse actions, the row
// between a column's actions and its reverse actions, a characteristic
// action before its box is ticked, a service state's shear. A cell that
// takes a value gives no reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "platform/Archive.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "tests/support/TestEnvironment.h"
#include "tests/xsection/ColumnFixture.h"
#include "xsection/documents/ColumnDataSets.h"
#include "xsection/documents/ColumnDoc.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/items/XSectionItems.h"

namespace section_action_reasons_test {

const std::string kTransferMomentOnly =
    "A transfer state takes its moment only: the Transfer Stress Check reads no shear and no reverse action of the "
    "transfer states.";
const std::string kPastTheStates =
    "A design rotation holds the actions of four limit states, Ultimate to Characteristic Service: there is none in "
    "this column.";
const std::string kBetweenTheActions = "This row parts the actions above from the reverse actions below: it takes no value.";
const std::string kTick = "Tick Calculation Required in the Characteristic Service column to give its actions.";
const std::string kTickReverse =
    "Tick Reverse Calculation Required in the Characteristic Service column to give its reverse actions.";
const std::string kNoShear =
    "The Short Term and Permanent Service states take no shear: a shear and its effective width are given for the "
    "Ultimate state, and for the Characteristic Service state once its Calculation Required is ticked.";
const std::string kNoReverseShear =
    "The Short Term and Permanent Service states take no reverse shear: it is given for the Ultimate state, and for "
    "the Characteristic Service state once its Reverse Calculation Required is ticked.";

struct Case {
    int col, row;
    int state;
    const std::string* reason;  // none where the cell takes a value
};

void Check(CGridDataItem& item, int grid, int sub, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
        EXPECT_EQ(item.GetCellState(c.col, c.row, grid, sub, nullptr), c.state);
        EXPECT_EQ(item.GetDisabledReason(c.col, c.row, grid, sub), c.reason ? *c.reason : std::string());
    }
}

// The section actions' columns: the limit states.
constexpr int kUltimate = 0, kShortTerm = 1, kPermanent = 2, kCharacteristic = 3;
// Their rows: the box, moment, axial force, shear, its width; a blank row;
// the reverse box, moment, axial force, shear.
constexpr int kBox = 0, kMoment = 1, kAxial = 2, kShear = 3, kWidth = 4, kBlank = 5, kReverseBox = 6,
              kReverseMoment = 7, kReverseAxial = 8, kReverseShear = 9;

class SectionActionReasons : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        columnfixture::Start(folder_);
    }
    void TearDown() override { columnfixture::End(); }
    // A Y/N box of the section actions ticked or cleared, as the grid view
    // stores and reports it.
    static void TypeBox(ColumnDesignPoint& points, int sub, int col, int row, char value) {
        CellValueRef ref;
        ASSERT_TRUE(points.GetCellValuePointer(ref, col, row, kColumnActionGridId, sub, nullptr));
        ASSERT_NE(ref.AsShort(), nullptr);
        *ref.AsShort() = value;
        points.OnCellValueChanged(col, row, 0, kColumnActionGridId, sub, nullptr);
    }
    std::string folder_;
};

// A new cross section: the ultimate and service states take every action,
// the two transfer states their moment only.
TEST_F(SectionActionReasons, ACrossSectionsTransferStatesTakeAMomentOnly) {
    TheApp().OnNewCrossSection();
    auto* section = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
    ASSERT_NE(section, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    XDesignAction* actions = section->GetDataSets()->GetDesignAction();
    ASSERT_NE(actions, nullptr);
    // Rows: ultimate, service total and external, transfer total and
    // external; columns moment, shear, reverse moment, reverse shear.
    std::vector<Case> cases;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col) {
            const bool greyed = row >= 3 && col >= 1;
            cases.push_back({col, row, greyed ? 2 : 0, greyed ? &kTransferMomentOnly : nullptr});
        }
    Check(*actions, kXDesignActionId, 0, cases);
}

// A new column's rotation: the characteristic state waits for its boxes, the
// short-term and permanent states take no shear, the blank row nothing. The
// characteristic box ticked, its actions and its shear take values; the
// reverse box ticked, its reverse actions too. A rotation added starts
// unticked; saved and opened again, each rotation keeps its boxes.
TEST_F(SectionActionReasons, AColumnsCharacteristicActionsWaitForTheirBoxes) {
    TheApp().OnNewColumn();
    auto* doc = dynamic_cast<CColumnDoc*>(GetMainFrame()->GetCurrentDoc(952));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ColumnDesignPoint* points = doc->GetDesignPoints();
    ASSERT_NE(points, nullptr);
    ASSERT_GE(points->RotationCount(), 1);
    constexpr int grid = kColumnActionGridId;
    const std::vector<Case> unticked = {
        {kUltimate, kBox, 0, nullptr},          {kUltimate, kMoment, 0, nullptr},
        {kUltimate, kShear, 0, nullptr},        {kUltimate, kWidth, 0, nullptr},
        {kUltimate, kReverseShear, 0, nullptr}, {kShortTerm, kMoment, 0, nullptr},
        {kShortTerm, kAxial, 0, nullptr},       {kPermanent, kReverseMoment, 0, nullptr},
        {kShortTerm, kShear, 2, &kNoShear},     {kPermanent, kWidth, 2, &kNoShear},
        {kShortTerm, kReverseShear, 2, &kNoReverseShear},
        {kPermanent, kReverseShear, 2, &kNoReverseShear},
        {kCharacteristic, kBox, 0, nullptr},    {kCharacteristic, kReverseBox, 0, nullptr},
        {kCharacteristic, kMoment, 2, &kTick},  {kCharacteristic, kAxial, 2, &kTick},
        {kCharacteristic, kShear, 2, &kTick},   {kCharacteristic, kWidth, 2, &kTick},
        {kCharacteristic, kReverseMoment, 2, &kTickReverse},
        {kCharacteristic, kReverseAxial, 2, &kTickReverse},
        {kCharacteristic, kReverseShear, 2, &kTickReverse},
        {kUltimate, kBlank, 2, &kBetweenTheActions}, {kCharacteristic, kBlank, 2, &kBetweenTheActions},
        {4, kMoment, 2, &kPastTheStates},       {4, kBlank, 2, &kPastTheStates},
    };
    Check(*points, grid, 0, unticked);

    TypeBox(*points, 0, kCharacteristic, kBox, 'Y');
    const std::vector<Case> ticked = {
        {kCharacteristic, kMoment, 0, nullptr},      {kCharacteristic, kAxial, 0, nullptr},
        {kCharacteristic, kShear, 0, nullptr},       {kCharacteristic, kWidth, 0, nullptr},
        {kCharacteristic, kReverseMoment, 2, &kTickReverse},
        {kCharacteristic, kReverseShear, 2, &kTickReverse},
        {kShortTerm, kShear, 2, &kNoShear},
        {kPermanent, kReverseShear, 2, &kNoReverseShear},
    };
    Check(*points, grid, 0, ticked);
    TypeBox(*points, 0, kCharacteristic, kReverseBox, 'Y');
    const std::vector<Case> bothTicked = {
        {kCharacteristic, kMoment, 0, nullptr},        {kCharacteristic, kReverseMoment, 0, nullptr},
        {kCharacteristic, kReverseAxial, 0, nullptr},  {kCharacteristic, kReverseShear, 0, nullptr},
        {kShortTerm, kReverseShear, 2, &kNoReverseShear},
        {kCharacteristic, kBlank, 2, &kBetweenTheActions},
    };
    Check(*points, grid, 0, bothTicked);

    // The boxes are the rotation's: a rotation added starts unticked.
    const int before = points->RotationCount();
    points->InsertRotations(-1, 1);
    ASSERT_EQ(points->RotationCount(), before + 1);
    const int added = before;
    Check(*points, grid, added, {{kCharacteristic, kMoment, 2, &kTick}, {kCharacteristic, kReverseShear, 2, &kTickReverse}});
    Check(*points, grid, 0, {{kCharacteristic, kMoment, 0, nullptr}});

    const std::string path = folder_ + "ticked.kpo";
    ASSERT_TRUE(doc->OnSaveDocument(path)) << plat::DefaultHeadlessUi().LastMessage();
    filenewframe::CloseEveryDocument();
    CColumnDoc* reread = columnfixture::Open(path);
    ASSERT_NE(reread, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    Check(*reread->GetDesignPoints(), grid, 0, bothTicked);
    Check(*reread->GetDesignPoints(), grid, added, unticked);
}

TEST_F(SectionActionReasons, TheTextsAreTheProgramsOwn) {
    EXPECT_EQ(LoadStr(79324), kTransferMomentOnly);
    EXPECT_EQ(LoadStr(79325), kPastTheStates);
    EXPECT_EQ(LoadStr(79326), kBetweenTheActions);
    EXPECT_EQ(LoadStr(79327), kTick);
    EXPECT_EQ(LoadStr(79328), kTickReverse);
    EXPECT_EQ(LoadStr(79329), kNoShear);
    EXPECT_EQ(LoadStr(79330), kNoReverseShear);
}

}  // namespace section_action_reasons_test
