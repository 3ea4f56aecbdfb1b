// The drop-down lists of the tendon table's rows: the prestress types of
// each steel type, the steel sizes, the anchorage sizes with and without
// descriptions, the anchorage types, and warning 15125 for a list without
// choices; the data set's update rebuilds them for every row.
#include <gtest/gtest.h>

#include <string>

#include "defaults/items/DefStrand.h"
#include "platform/StringTable.h"
#include "tests/input/prestress/TendonTableReactionsSupport.h"

namespace tendon_row_choices_test {

using tendonreactionstest::PrestressedFrame;

class TendonRowChoices : public PrestressedFrame {
protected:
    std::string List(int row, int field) {
        InPrestressDataSet& p = P();
        return p.GetChoiceList(16, row + p.GetHeaderRowCount(16), p.GetHeaderColCount(16) + field).choices;
    }
    ChoiceListInfo Info(int row, int field) {
        InPrestressDataSet& p = P();
        return p.GetChoiceList(16, row + p.GetHeaderRowCount(16), p.GetHeaderColCount(16) + field);
    }
    int Warnings(int field) {
        int n = 0;
        for (int i = 0; i < P().errorList.GetCount(); ++i) {
            const CError* e = P().errorList.GetAt(i);
            if (e->msgId == 15125 && e->field == field) ++n;
        }
        return n;
    }
};

TEST_F(TendonRowChoices, PrestressTypesAndAnchorageListsFollowTheSteelType) {
    InPrestressDataSet& p = MakeFrame();
    const short t = AddTendon();
    const int row = p.GetTendonRow(t, 1);
    struct Case {
        short steel, typeBefore;
        std::string types;
        short typeAfter;
        bool fullAnchorageTypes;
    } cases[] = {
        {0, 0, LoadStr(21363), 0, true},
        {0, 1, LoadStr(21363), 1, true},
        {1, 0, "", 0, false},
        {2, 0, "1\tBonded Multiwire\n2\tPretensioned\n", 1, true},  // wire has no monostrand
        {2, 2, "1\tBonded Multiwire\n2\tPretensioned\n", 2, false},
    };
    for (const Case& c : cases) {
        p.steelType.At(t) = c.steel;
        p.prestressType.At(t) = c.typeBefore;
        p.BuildTendonRowChoices(row);
        const std::string where = std::to_string(c.steel) + "/" + std::to_string(c.typeBefore);
        EXPECT_EQ(List(row, 3), c.types) << where;
        EXPECT_EQ(p.prestressType.Get(t), c.typeAfter) << where;
        EXPECT_EQ(List(row, 12), InPrestressDataSet::MakeAnchorageTypeChoices(c.fullAnchorageTypes, false)) << where;
        EXPECT_EQ(List(row, 16), InPrestressDataSet::MakeAnchorageTypeChoices(c.fullAnchorageTypes, true)) << where;
    }
    EXPECT_EQ(LoadStr(21363), "0\tMonoStrand\n1\tMultiStrand\n2\tPre-tensioned\n");
}

TEST_F(TendonRowChoices, SteelSizesAnchorageSizesAndStrands) {
    InPrestressDataSet& p = MakeFrame();
    const short t = AddTendon();
    const int row = p.GetTendonRow(t, 1);
    p.steelType.At(t) = 0;
    p.prestressType.At(t) = 0;
    auto* strand = dynamic_cast<DefStrand*>(Sets().GetItem(31, 0));
    ASSERT_NE(strand, nullptr);
    strand->sizes.At(0).description = "Grade 1870";
    p.BuildTendonRowChoices(row);

    // One heading line, then one line per size: diameter, area and breaking
    // load with their units, and the description.
    const std::string sizes = List(row, 2);
    const std::string heading = "\tDiameter\tArea\tBreaking Load\tDescription\n";
    ASSERT_EQ(sizes.substr(0, heading.size()), heading);
    const std::string first = sizes.substr(heading.size(), sizes.find('\n', heading.size()) - heading.size() + 1);
    EXPECT_EQ(first.substr(0, 2), "0\t");
    EXPECT_NE(first.find("12.7"), std::string::npos) << first;
    EXPECT_NE(first.find("Grade 1870\n"), std::string::npos) << first;
    size_t lines = 0;
    for (char ch : sizes) lines += ch == '\n';
    EXPECT_EQ(static_cast<int>(lines), 1 + strand->GetRecordCount(31, 0, nullptr));
    EXPECT_EQ(Info(row, 2).columnWidths, "0,100,100,100,100");
    EXPECT_EQ(Info(row, 3).columnWidths, "");

    // A bonded monostrand: anchorage sizes with descriptions.
    CGridDataItem* mono = Sets().GetItem(32, p.steelDiameter.Get(t));
    const int anchorages = mono->GetRecordCount(32, 0, nullptr);
    ASSERT_GT(anchorages, 0);
    std::string expected = "\t\tAnchorage Size\tDescription\n";
    for (int i = 0; i < anchorages; ++i) {
        const int size = static_cast<int>(tendonreactionstest::GetCell(mono, 0, i, 32, 0));
        CellValueRef text;
        ASSERT_TRUE(mono->GetCellValuePointer(text, 1, i, 32, 0, nullptr));
        const std::string d = text.AsText() ? text.AsText()->c_str() : "";
        expected += std::to_string(i) + "\t" + std::to_string(size) + " " + d + "\t" + std::to_string(size) + "\t" +
                    d + "\n";
    }
    EXPECT_EQ(List(row, 4), expected);
    EXPECT_EQ(Info(row, 4).columnWidths, "0,0,100,100");
    // The strands of the chosen anchorage's duct rows.
    EXPECT_EQ(List(row, 5), "0\t3\n1\t4\n2\t5\n");

    // In an unbonded post-tensioned frame a monostrand tendon's anchorage
    // list has no description column (and no table: the heading alone).
    General().reinTypeIdx = 2;
    General().bonded = 'N';
    p.BuildAnchorageSizeChoices(row);
    EXPECT_EQ(List(row, 4), "\t\tAnchorage Size\n");
    EXPECT_EQ(Info(row, 4).columnWidths, "0,0,100");
    EXPECT_EQ(List(row, 5), "");
}

TEST_F(TendonRowChoices, EachUpdatePassOffersEveryRowTheSizesAsTheyAreThen) {
    // Two strips and two strand tendons: four rows of one steel table.
    InPrestressDataSet& p = MakeFrame(2);
    const short first = AddTendon(), second = AddTendon();
    for (short t : {first, second}) p.steelType.At(t) = 0;
    auto* strand = dynamic_cast<DefStrand*>(Sets().GetItem(31, 0));
    ASSERT_NE(strand, nullptr);
    strand->sizes.At(0).description = "Grade 1870";
    Sets().UpdateAllItems();
    const int rows[] = {p.GetTendonRow(first, 1), p.GetTendonRow(first, 2), p.GetTendonRow(second, 1),
                        p.GetTendonRow(second, 2)};
    const std::string sizes = List(rows[0], 2);
    EXPECT_NE(sizes.find("Grade 1870\n"), std::string::npos);
    // A row's own rebuild, outside a pass, gives what the pass gave.
    p.BuildTendonRowChoices(rows[3]);
    for (int row : rows) EXPECT_EQ(List(row, 2), sizes) << row;

    // A size described anew between two passes reaches every row of the
    // second.
    strand->sizes.At(0).description = "Grade 1860";
    Sets().UpdateAllItems();
    const std::string after = List(rows[0], 2);
    EXPECT_NE(after.find("Grade 1860\n"), std::string::npos);
    for (int row : rows) EXPECT_EQ(List(row, 2), after) << row;
}

TEST_F(TendonRowChoices, AnEmptyTableIsReportedOncePerRebuild) {
    InPrestressDataSet& p = MakeFrame(2);
    const short t = AddTendon();
    auto* strand = dynamic_cast<DefStrand*>(Sets().GetItem(31, 0));
    ASSERT_NE(strand, nullptr);
    p.steelType.At(t) = 0;
    p.Update();
    EXPECT_EQ(Warnings(2), 0);
    EXPECT_EQ(p.errorList.GetCount(), 0) << "the frame's materials give every list";

    strand->sizes.Resize(0);
    ASSERT_EQ(strand->GetRecordCount(31, 0, nullptr), 0);
    for (int pass = 0; pass < 2; ++pass) {
        p.Update();
        // Both rows of the tendon (column and middle strip) are reported.
        EXPECT_EQ(Warnings(2), 2) << pass;
        const CError* e = p.errorList.GetAt(0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetText(), "Warning:No options available for this type of materials data.");
        EXPECT_EQ(e->gridId, 16);
        EXPECT_EQ(e->isWarning, 1);
        EXPECT_EQ(e->record, p.GetTendonRow(t, 1));
    }
    // The stored rows are left as they were.
    EXPECT_EQ(p.steelDiameter.Get(t), 0);
}

}  // namespace tendon_row_choices_test
