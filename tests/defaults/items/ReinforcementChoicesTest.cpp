// The reinforcement choices of the materials (item 25) and the lookups of
// the catalogues: the lists of types and sizes, their clamps when rows go,
// the nearest size, anchorage sizes and duct cable counts.
#include <gtest/gtest.h>

#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefCarbonFiber.h"
#include "defaults/items/DefMatReinforcement.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "defaults/items/DefStrand.h"
#include "defaults/items/ReinforcementLookups.h"
#include "foundation/MyUtil.h"
#include "tests/defaults/items/ItemTestSupport.h"

namespace {

using itemtest::DefaultsDoc;
using itemtest::ItemFixture;

// One document holds the choices together with the bar and mesh tables they point into, so a
// change in a table can reach the choices through their common item list. The tests change the
// tables or store selections outside them and read back what the choices hold.
class ReinforcementChoices : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        doc = std::make_unique<DefaultsDoc>(232);
        choices = dynamic_cast<DefMatReinforcement*>(doc->List().GetItem(25, 0));
        bars = dynamic_cast<DefReinBar*>(doc->List().GetItem(27, 0));
        meshes = dynamic_cast<DefMesh*>(doc->List().GetItem(28, 0));
        // The casts give null for a missing item or another type. A fatal failure in SetUp keeps
        // gtest from running the test body, so the tests can use the pointers without asking
        // again.
        ASSERT_TRUE(choices && bars && meshes);
    }
    // n bar types of `sizes` sizes each.
    void BarTypes(int n, int sizes) {
        while (bars->GetTypeCount() < n) bars->AddTypeRow(-1, 27);
        // Only adds rows, never removes any: types that already have more sizes keep them. The
        // count is read again after each addition.
        for (int t = 0; t < n; ++t)
            while (bars->GetRecordCount(141, t, nullptr) < sizes) bars->AddSizeRow(-1, 141, t);
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        CMyUtil::SplitString(lines, text, "\n");
        // The lists end each line with a newline, which can leave an empty last entry. Dropping it
        // makes size() the number of real lines, the heading included.
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
    std::unique_ptr<DefaultsDoc> doc;
    // These three point to items owned by the document's list and are valid as long as doc is.
    DefMatReinforcement* choices = nullptr;
    DefReinBar* bars = nullptr;
    DefMesh* meshes = nullptr;
};

TEST_F(ReinforcementChoices, ANewItemChoosesTheFirstBarEverywhere) {
    EXPECT_EQ(choices->UsageType(1), 0);
    EXPECT_EQ(choices->UsageSize(1), 0);
    for (int r : {1, 2, 4, 5}) EXPECT_EQ(*choices->RecordType(r), 0) << r;
    // Callers must expect null for a row that is not a record.
    EXPECT_EQ(choices->RecordType(0), nullptr);  // a heading
    EXPECT_EQ(choices->GetCellState(1, 0, 25, 0, nullptr), 2);
    EXPECT_EQ(choices->GetCellState(1, 2, 25, 0, nullptr), 0);
    EXPECT_FALSE(itemtest::HasCell(*choices, 0, 3, 142));
    EXPECT_FALSE(choices->OnCellValueChanged(0, 3, 0, 142, 0, nullptr));
    EXPECT_FALSE(choices->OnCellValueChanged(0, 6, 0, 25, 0, nullptr));
    EXPECT_TRUE(choices->OnCellValueChanged(1, 0, 0, 25, 0, nullptr));
    // The choice lists are set with their layouts.
    ChoiceListInfo typeList = choices->GetChoiceList(25, 2, 1);
    // Six widths for the six tab-separated fields of a bar type line. The first field is the row
    // index, shown with no width. The size list has four fields and so four widths.
    EXPECT_EQ(typeList.columnWidths, "0,70,70,0,70,70");
    EXPECT_EQ(typeList.textColumn, 3);
    EXPECT_EQ(choices->GetChoiceList(25, 2, 2).columnWidths, "0,70,40,70");
}

// Stored selections are indexes, so they have to follow when a table shrinks. An index past the
// end becomes the last valid one, and an empty table gives -1.
TEST_F(ReinforcementChoices, SelectionsComeBackInsideTheTables) {
    BarTypes(3, 2);
    choices->UsageType(1) = 5;
    choices->UsageSize(1) = 4;
    choices->UsageType(2) = 0;
    choices->UsageSize(2) = 7;
    // With three types of two sizes the last indexes are 2 and 1, so type 5 becomes 2 and size 4
    // becomes 1.
    choices->RefreshFlexuralBarLists();
    EXPECT_EQ(choices->UsageType(1), 2);
    EXPECT_EQ(choices->UsageSize(1), 1);
    EXPECT_EQ(choices->UsageSize(2), 7);  // the mesh cells are not touched

    // Deleting the last two bar types of three.
    *choices->RecordLimit(1, 1) = 1;
    *choices->RecordType(4) = 1;  // beam top: mesh
    *choices->RecordLimit(4, 1) = 5;
    // Removes two types starting at row 1. No refresh is called here: the deletion itself has to
    // bring the selections back. Type 2 becomes 0, while size 1 stays because type 0 still has two
    // sizes.
    bars->DeleteTypeRows(1, 2, 27);
    EXPECT_EQ(choices->UsageType(1), 0);
    EXPECT_EQ(choices->UsageSize(1), 1);
    EXPECT_EQ(*choices->RecordLimit(1, 1), 1);
    EXPECT_EQ(*choices->RecordLimit(4, 1), 5);  // the mesh record is the mesh clamp's

    // An empty bar table gives -1.
    bars->DeleteTypeRows(0, 1, 27);
    // With no bar type left there is no valid index, not even 0.
    choices->RefreshFlexuralBarLists();
    EXPECT_EQ(choices->UsageType(1), -1);
    EXPECT_EQ(choices->UsageSize(1), -1);
    choices->RefreshBarRangeSizeLists();
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(*choices->RecordLimit(1, k), -1);

    // A record of neither type has no sizes.
    *choices->RecordType(2) = 4;
    // Type 0 stands for bars and 1 for meshes. 4 is neither, so there is no table to clamp against
    // and the limit becomes -1.
    choices->RefreshRangeSizeList(2, 2);
    EXPECT_EQ(*choices->RecordLimit(2, 2), -1);
}

TEST_F(ReinforcementChoices, ShearOptionsCountBarsFirstThenMeshes) {
    BarTypes(3, 1);
    meshes->AddSizeRow(-1, 127, 0);
    choices->UsageType(3) = 3;  // the first mesh type
    choices->RefreshShearOptionLists(2);
    // Three bar types take the numbers 0 to 2, so 3 is mesh type 0. A clamp against the bar table
    // alone would have cut it to 2.
    EXPECT_EQ(choices->UsageType(3), 3);
    const std::vector<std::string> sizes = Lines(choices->GetChoiceList(25, 4, 2).choices);
    ASSERT_EQ(sizes.size(), 3u);
    // The heading tells which table the sizes came from: a mesh one, although the type list of the
    // same row offers bars.
    EXPECT_EQ(sizes[0], " \tNominal Mesh Size\tMain Bar Diameter\tMain Bar Area");
    const std::vector<std::string> types = Lines(choices->GetChoiceList(25, 4, 1).choices);
    // The heading and one line for each of the three bar types.
    EXPECT_EQ(types.size(), 4u);  // the bar types only
}

TEST_F(ReinforcementChoices, AnUpdateOfEveryItemOffersTheTablesAsTheyAreThen) {
    BarTypes(2, 3);
    bars->Types().At(0).designation = "N";
    bars->Sizes(0)->At(0).nominalSize = "N10";
    CGridDataItemList& list = doc->List();
    list.UpdateAllItems();
    // 0 means that no pass is running, so the pass has closed itself.
    EXPECT_EQ(list.GetUpdatePass(), 0u);
    // The flexural bar's sizes and a shear option's types, as the tables
    // give them.
    EXPECT_EQ(choices->GetChoiceList(25, 2, 2).choices, bars->GetBarSizeChoiceList(0, false));
    EXPECT_EQ(choices->GetChoiceList(25, 4, 1).choices, bars->GetBarTypeChoiceList());
    EXPECT_NE(choices->GetChoiceList(25, 2, 2).choices.find("\tN10\t"), std::string::npos);

    // Edits between two passes reach the second.
    bars->Types().At(0).designation = "R";
    // Changed directly in the records, with no refresh call. Lists kept from the first pass would
    // still show N10, so the second pass must build its own.
    bars->Sizes(0)->At(0).nominalSize = "R12";
    list.UpdateAllItems();
    EXPECT_NE(choices->GetChoiceList(25, 2, 2).choices.find("\tR12\t"), std::string::npos);
    EXPECT_EQ(choices->GetChoiceList(25, 2, 2).choices, bars->GetBarSizeChoiceList(0, false));
    EXPECT_EQ(choices->GetChoiceList(25, 4, 1).choices, bars->GetBarTypeChoiceList());
    EXPECT_EQ(Lines(choices->GetChoiceList(25, 4, 1).choices)[1].substr(0, 4), "0\tR\t");

    // Outside a pass every list is made afresh.
    bars->Sizes(0)->At(0).nominalSize = "R16";
    // No update is run between the edit and this call, so the list must come from the table as it
    // stands.
    EXPECT_NE(bars->GetBarSizeChoiceList(0, false).find("\tR16\t"), std::string::npos);
    const size_t meshLines = Lines(meshes->GetMeshSizeChoiceList(0, false)).size();
    meshes->AddSizeRow(-1, 127, 0);
    EXPECT_EQ(Lines(meshes->GetMeshSizeChoiceList(0, false)).size(), meshLines + 1);
}

TEST_F(ReinforcementChoices, APassLeavesWhatTheBarAndMeshUpdatesWouldMake) {
    // Selections outside the tables, so that the updates have to cut them.
    BarTypes(3, 2);
    meshes->AddSizeRow(-1, 127, 0);
    choices->UsageType(1) = 5;
    choices->UsageSize(1) = 4;
    choices->UsageSize(2) = 6;
    choices->UsageType(4) = 9;
    *choices->RecordLimit(1, 2) = 8;
    *choices->RecordType(4) = 1;
    *choices->RecordLimit(4, 3) = 7;
    doc->List().UpdateAllItems();
    // The lists made in a pass count as current only while it runs. If this stayed true, the
    // separate updates below could skip their work and the comparison would prove nothing.
    EXPECT_FALSE(choices->ListsMadeInThisPass());  // the pass is over
    struct State {
        std::vector<short> indexes;
        std::vector<ChoiceListInfo> lists;
        // Compares the indexes and the full content of the choice lists, member by member.
        bool operator==(const State&) const = default;
    };
    auto state = [&] {
        State s;
        // Six usages with two indexes each, then four records with a type and three limits: 12 +
        // 16 = 28 numbers.
        for (int u = 1; u <= 6; ++u) s.indexes.insert(s.indexes.end(), {choices->UsageType(u), choices->UsageSize(u)});
        for (int r : {1, 2, 4, 5}) {
            s.indexes.push_back(*choices->RecordType(r));
            for (int k = 1; k <= 3; ++k) s.indexes.push_back(*choices->RecordLimit(r, k));
        }
        for (int grid : {25, 142})
            for (int row = 0; row < 8; ++row)
                for (int column = 0; column < 6; ++column) s.lists.push_back(choices->GetChoiceList(grid, row, column));
        return s;
    };
    // A copy by value, so the updates that follow cannot change it.
    const State afterPass = state();
    // The bar and mesh items' own updates, outside a pass, rebuild the
    // reinforcement item's lists from the same tables: nothing moves.
    bars->Update();
    meshes->Update();
    EXPECT_TRUE(state() == afterPass);
    // The comparison alone would also hold if neither way cut anything. These two show that the
    // selections were really cut, from 5 to 2 and from 4 to 1.
    EXPECT_EQ(choices->UsageType(1), 2);
    EXPECT_EQ(choices->UsageSize(1), 1);
}

TEST_F(ReinforcementChoices, TypeAndSizeListsAndTheirCombinedNumbering) {
    BarTypes(3, 2);
    bars->Types().At(0).designation = "N";
    bars->Sizes(0)->At(0).nominalSize = "N10";
    std::vector<std::string> lines = Lines(bars->GetBarSizeChoiceList(0, true));
    // The heading, the -1 line for no choice, and two sizes.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], " \tNominal Bar Size\tBar Diameter\tBar Area");
    EXPECT_EQ(lines[1], "-1\t \t \t ");
    EXPECT_EQ(lines[2].substr(0, 6), "0\tN10\t");
    EXPECT_NE(lines[2].find("mm"), std::string::npos);  // with unit labels
    // A type index past the end is no error: the heading and the -1 line remain.
    EXPECT_EQ(Lines(bars->GetBarSizeChoiceList(7, true)).size(), 2u);  // past the last type

    lines = Lines(bars->GetBarTypeChoiceList());
    EXPECT_EQ(lines[0], " \tDesignation\tType\t \tYield Stress\tDescription");
    EXPECT_EQ(lines[1].substr(0, 10), "0\tN\tRound\t");

    std::string barList, meshList;
    // Mesh numbers continue after the bar types so that one index can name either. With three bar
    // types the first mesh is 3, and without any it is 0; in that case the mesh list also has a
    // line before its first entry.
    defitem::GetBarAndMeshTypeChoiceList(&doc->List(), barList, meshList, true);
    lines = Lines(meshList);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 2), "3\t");  // after the three bar types, without a title
    EXPECT_EQ(Lines(barList).size(), 5u);
    bars->DeleteTypeRows(0, 3, 27);
    defitem::GetBarAndMeshTypeChoiceList(&doc->List(), barList, meshList, true);
    EXPECT_EQ(Lines(meshList)[1].substr(0, 2), "0\t");

    auto* frp = dynamic_cast<DefCarbonFiber*>(doc->List().GetItem(29, 0));
    lines = Lines(frp->GetFiberSizeChoiceList(0, true));
    EXPECT_EQ(lines[1], "-1\t \t \t \t ");
    EXPECT_EQ(Lines(frp->GetFiberTypeChoiceList(false))[1].substr(0, 6), "0\t\tCF\t");
}

TEST_F(ReinforcementChoices, LookupsOfSizesAnchoragesAndDucts) {
    BarTypes(1, 3);
    const float areas[] = {200, 310, 450};
    for (int i = 0; i < 3; ++i) bars->Sizes(0)->At(i).area = areas[i];
    struct Case {
        float value;
        short row;
        float found;
    };
    // 300 is 10 away from 310 and 100 from 200, so row 1 wins. 450.5 lies beyond the largest size
    // and gives the last row. 255 is 55 away from both 200 and 310, and the tie goes to the
    // earlier row.
    for (const Case& c : {Case{300, 1, 310}, Case{450.5f, 2, 450}, Case{255, 0, 200}}) {
        short row = -9;
        float found = 0;
        EXPECT_EQ(bars->FindNearestBarSize(0, c.value, &row, &found), 3);
        EXPECT_EQ(row, c.row) << c.value;
        EXPECT_FLOAT_EQ(found, c.found);
    }
    short row = -9;
    float found = 1;
    // An unknown kind returns -1 and leaves the row alone; the -9 set before the call makes that
    // visible.
    EXPECT_EQ(defitem::FindNearestReinforcementSize(0, 5, bars, 1, &row, &found), -1);
    EXPECT_EQ(row, -9);
    // Kind 3 asks grid 129 of the decking item, which serves none.
    EXPECT_EQ(defitem::FindNearestReinforcementSize(0, 3, doc->List().GetItem(30, 0), 1, &row, &found), 0);
    EXPECT_EQ(row, -9);
    EXPECT_FLOAT_EQ(found, 0.0f);

    auto* multi = dynamic_cast<DefBondedStrand*>(doc->List().GetItem(33, 0));
    multi->anchorages.InsertSlices(0, 1, 3);
    for (int i = 0; i < 4; ++i) multi->anchorages.At(i).anchorageSize = static_cast<short>(i + 3);
    multi->anchorages.At(1).setAsDefault = 'Y';
    multi->anchorages.At(3).setAsDefault = 'Y';
    std::string sizes;
    int defaultRow = -1;
    defitem::GetAnchorageSizeList(33, 0, &doc->List(), sizes, &defaultRow);
    EXPECT_EQ(sizes, "3\n4\n5\n6\n");
    // Rows 1 and 3 are both flagged, and the later one is reported.
    EXPECT_EQ(defaultRow, 3);  // the last flagged row

    MultiDimArray<DuctRecord>* ducts = multi->ducts.Get(0);
    ducts->Resize(4);
    const short cables[] = {4, 7, 7, 5};
    for (int i = 0; i < 4; ++i) ducts->At(i).cableCount = cables[i];
    std::string counts;
    int most = -1;
    defitem::GetDuctCableCountList(134, 0, 0, &doc->List(), counts, &most);
    EXPECT_EQ(counts, "4\n7\n7\n5\n");
    // Rows 1 and 2 share the highest count of 7. Here the first one is reported, the other way
    // round from the default row above.
    EXPECT_EQ(most, 1);

    std::string strandList = "untouched";
    DefStrand::GetSizeChoiceList(40, &doc->List(), strandList);
    // A grid this function does not serve leaves the caller's string as it was, instead of
    // emptying it.
    EXPECT_EQ(strandList, "untouched");
    DefStrand::GetSizeChoiceList(31, &doc->List(), strandList);
    EXPECT_EQ(strandList.substr(0, strandList.find('\n')), "Diameter\tArea\tBreaking Load");

    // The flexural bar list cuts the stored type first.
    BarTypes(3, 1);
    // 4 is past the three types, so it becomes 2 before the sizes are listed.
    choices->UsageType(1) = 4;
    defitem::GetFlexuralBarSizeChoiceList(&doc->List());
    EXPECT_EQ(choices->UsageType(1), 2);
}

}  // namespace
