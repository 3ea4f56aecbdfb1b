// A material without strength or stiffness, typed into the frame's own
// materials tables of a flat plate made by File > New > Frame (three 8000
// spans, a 250 slab, 400 x 400 columns): the concrete grade's
// "Characteristic Compressive Strength", the bar type's "Yield Stress" and
// "Elastic Modulus" at 0 or below, and a tendon's strand without a breaking
// load or an elastic modulus. Calculate's input check refuses each
// with a message naming the material and the field, and pointing at its
// cell; no result is left standing, and nothing replaces the typed value.
// Restoring the value lets the same frame calculate again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "design/OutBeamShear.h"
#include "design/OutFramedes.h"
#include "design/OutPunchShear.h"
#include "document/ErrorList.h"
#include "document/GridDataItem.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutFrame.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/document/FrameTestSupport.h"

namespace materials_bad_input_test {

// The frame's materials tables: concrete (item and grid 26, a grade per
// column, "Characteristic Compressive Strength" its row 1) and bars (item
// and grid 27, a type per row: field 0 "Designation", 2 "Yield Stress", 3
// "Elastic Modulus").
constexpr int kConcrete = 26, kStrengthRow = 1;
constexpr int kBars = 27, kDesignationField = 0, kYieldField = 2, kModulusField = 3;

CellValueRef Cell(CFrameDoc& doc, int item, int col, int row) {
    CellValueRef ref;
    CGridDataItem* table = doc.GetDataItem(item, 0);
    if (table) table->GetCellValuePointer(ref, col, row, item, 0, nullptr);
    return ref;
}

float Number(CFrameDoc& doc, int item, int col, int row) {
    const CellValueRef ref = Cell(doc, item, col, row);
    return ref.AsFloat() ? *ref.AsFloat() : -12345.0f;
}

class MaterialsBadInput : public newframecommand::NewFrameCommandTest {
protected:
    void TearDown() override {
        if (doc_) doc_->SetModifiedFlag(false);
        newframecommand::NewFrameCommandTest::TearDown();
    }
    CFrameDoc* doc_ = nullptr;
};

TEST_F(MaterialsBadInput, CalculateRefusesAMaterialWithoutStrengthAndNamesIt) {
    struct Case {
        const char* name;
        bool concrete;  // else the bar type of the top reinforcement
        int field;      // the bar table's field (concrete: its strength row)
        float value;
    };
    const Case cases[] = {
        {"span concrete strength 0", true, kStrengthRow, 0.0f},
        {"span concrete strength negative", true, kStrengthRow, -32.0f},
        {"bar yield stress 0", false, kYieldField, 0.0f},
        {"bar yield stress negative", false, kYieldField, -500.0f},
        {"bar elastic modulus 0", false, kModulusField, 0.0f},
        {"bar elastic modulus negative", false, kModulusField, -200000.0f},
        {"bar elastic modulus not a number", false, kModulusField, std::nanf("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc_ = ThreeSpanFlatPlate(false, "");
        ASSERT_NE(doc_, nullptr);
        FrameDataSets& sets = *doc_->GetDataSets();
        // The plate as made calculates: the results a refused run must not
        // leave standing.
        ASSERT_TRUE(doc_->Calculate(true));
        ASSERT_TRUE(doc_->GetOutPunchShear()->IsCalculated());

        const int grade = sets.GetGeneralDataSet()->spanConcrete;
        const int barRow = sets.GetReinfDataSet()->generalReinf.Get(0).materialRow;
        const int item = c.concrete ? kConcrete : kBars;
        const int col = c.concrete ? grade : c.field;
        const int row = c.concrete ? kStrengthRow : barRow;
        const float before = Number(*doc_, item, col, row);
        ASSERT_GT(before, 0.0f);
        CGridDataItem* table = doc_->GetDataItem(item, 0);
        ASSERT_NE(table, nullptr);
        // As the grid stores and reports a typed value.
        CellValueRef ref = Cell(*doc_, item, col, row);
        ASSERT_NE(ref.AsFloat(), nullptr);
        *ref.AsFloat() = c.value;
        table->OnCellValueChanged(col, row, 0, item, 0, nullptr);

        EXPECT_FALSE(doc_->Calculate(true));
        // The message, by its text (an error's list line), and the cell it
        // points at.
        std::string expected;
        int grid = item, record = row, field = col;
        if (c.concrete) {
            expected = "Spanning Members concrete: Characteristic Compressive Strength must be greater than 0";
        } else {
            const CellValueRef name = Cell(*doc_, kBars, kDesignationField, barRow);
            ASSERT_NE(name.AsText(), nullptr);
            expected = std::string("Reinforcement ") + name.AsText()->c_str() +
                       (c.field == kYieldField ? ": Yield Stress" : ": Elastic Modulus") + " must be greater than 0";
            record = barRow;
            field = c.field;
        }
        const CError* found = nullptr;
        for (int i = 0; i < sets.GetErrorCount() && !found; ++i)
            if (sets.GetError(i)->GetText() == "Error:" + expected) found = sets.GetError(i);
        std::string posted;
        for (int i = 0; i < sets.GetErrorCount(); ++i) posted += sets.GetError(i)->GetText() + "\n";
        ASSERT_NE(found, nullptr) << expected << "\nposted:\n" << posted;
        EXPECT_EQ(found->isWarning, 0);
        EXPECT_EQ(found->gridId, grid);
        EXPECT_EQ(found->record, record);
        EXPECT_EQ(found->field, field);
        // The design gave no message of its own: it never ran.
        const CErrorList* run = doc_->GetOutputErrorList();
        for (int i = 0; run && i < run->GetCount(); ++i)
            EXPECT_EQ(run->GetAt(i)->GetText().find("overloaded"), std::string::npos) << run->GetAt(i)->GetText();
        EXPECT_FALSE(doc_->GetOutFramedes()->IsCalculated());
        EXPECT_FALSE(doc_->GetOutPunchShear()->IsCalculated());
        EXPECT_FALSE(doc_->GetOutBeamShear()->IsCalculated());
        // The typed value stands: nothing put another in its place.
        const float kept = Number(*doc_, item, col, row);
        EXPECT_TRUE(kept == c.value || (std::isnan(c.value) && std::isnan(kept))) << kept;

        // Put back, the same frame calculates again.
        ref = Cell(*doc_, item, col, row);
        *ref.AsFloat() = before;
        table->OnCellValueChanged(col, row, 0, item, 0, nullptr);
        EXPECT_TRUE(doc_->Calculate(true));
        EXPECT_TRUE(doc_->GetOutPunchShear()->IsCalculated());
        doc_->SetModifiedFlag(false);
    }
}

// New Frame's post-tensioned beam of two spans with two tendons, the
// first tendon's strand without a breaking load or an elastic modulus (the
// tendon's own copy of its strand's values, as a steel table edit leaves
// it): Calculate refuses it and names the tendon.
TEST_F(MaterialsBadInput, CalculateRefusesAStrandWithoutStrengthAndNamesTheTendon) {
    struct Case {
        const char* name;
        float TendonSteelRecord::* value;
        float typed;
        const char* message;
    };
    const Case cases[] = {
        {"breaking load 0", &TendonSteelRecord::breakingLoad, 0.0f,
         "Tendon 1: strand Breaking Load must be greater than 0"},
        {"breaking load negative", &TendonSteelRecord::breakingLoad, -184.0f,
         "Tendon 1: strand Breaking Load must be greater than 0"},
        {"elastic modulus 0", &TendonSteelRecord::elasticModulus, 0.0f,
         "Tendon 1: strand Elastic Modulus must be greater than 0"},
        {"elastic modulus negative", &TendonSteelRecord::elasticModulus, -195000.0f,
         "Tendon 1: strand Elastic Modulus must be greater than 0"},
        {"elastic modulus not a number", &TendonSteelRecord::elasticModulus, std::nanf(""),
         "Tendon 1: strand Elastic Modulus must be greater than 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc_ = TwoSpanPrestressedBeam();
        ASSERT_NE(doc_, nullptr);
        ASSERT_TRUE(doc_->Calculate(true));
        InPrestressDataSet* prestress = doc_->GetDataSets()->GetPrestressDataSet();
        ASSERT_GE(prestress->tendonCount, 1);
        const float before = prestress->steel.At(1).*c.value;
        ASSERT_GT(before, 0.0f);
        prestress->steel.At(1).*c.value = c.typed;
        EXPECT_FALSE(doc_->Calculate(true));
        FrameDataSets& sets = *doc_->GetDataSets();
        bool found = false;
        for (int i = 0; i < sets.GetErrorCount(); ++i)
            if (sets.GetError(i)->GetText() == std::string("Error:") + c.message) found = sets.GetError(i)->isWarning == 0;
        std::string posted;
        for (int i = 0; i < sets.GetErrorCount(); ++i) posted += sets.GetError(i)->GetText() + "\n";
        if (const CErrorList* run = doc_->GetOutputErrorList())
            for (int i = 0; i < run->GetCount(); ++i) posted += "RUN " + run->GetAt(i)->GetText() + "\n";
        EXPECT_TRUE(found) << c.message << "\nposted:\n" << posted;
        EXPECT_FALSE(doc_->GetOutFramedes()->IsCalculated());
        const float kept = prestress->steel.At(1).*c.value;
        EXPECT_TRUE(kept == c.typed || (std::isnan(c.typed) && std::isnan(kept))) << kept;
        prestress->steel.At(1).*c.value = before;
        EXPECT_TRUE(doc_->Calculate(true));
        doc_->SetModifiedFlag(false);
    }
}

// A design zone of the plate given a bar type of its own (another row of the
// bar table than the general rows' type), as the zone grid's bar-type
// column sets it, and that type's "Elastic Modulus" or "Yield Stress" set
// to 0: the check reaches the types the layers use too, and names the
// layer's type, not the general rows'.
TEST_F(MaterialsBadInput, CalculateRefusesALayersBarTypeWithoutStiffnessAndNamesIt) {
    for (const int field : {kModulusField, kYieldField}) {
        SCOPED_TRACE(field);
        doc_ = ThreeSpanFlatPlate(false, "");
        ASSERT_NE(doc_, nullptr);
        FrameDataSets& sets = *doc_->GetDataSets();
        InReinfDataSet& reinf = *sets.GetReinfDataSet();
        ASSERT_GE(reinf.layerCounts.Get(1, 0), 1);
        CGridDataItem* table = doc_->GetDataItem(kBars, 0);
        ASSERT_NE(table, nullptr);
        // A named bar type that no general row uses.
        int other = -1;
        for (int r = 0; r < table->GetRecordCount(kBars, 0, nullptr) && other < 0; ++r) {
            bool used = false;
            for (int g = 0; g <= 5; ++g)
                used = used || (reinf.generalReinf.Get(g).steelType == 0 && reinf.generalReinf.Get(g).materialRow == r);
            const CellValueRef name = Cell(*doc_, kBars, kDesignationField, r);
            if (!used && name.AsText() && !name.AsText()->IsEmpty() && Number(*doc_, kBars, field, r) > 0.0f) other = r;
        }
        ASSERT_GE(other, 0);
        ReinfLayer& layer = reinf.layers.At(1, 0, 1);
        layer.steelType = 0;
        layer.materialRow = static_cast<short>(other);
        ASSERT_TRUE(doc_->Calculate(true)) << "the zone's own type calculates";

        const float before = Number(*doc_, kBars, field, other);
        CellValueRef ref = Cell(*doc_, kBars, field, other);
        ASSERT_NE(ref.AsFloat(), nullptr);
        *ref.AsFloat() = 0.0f;
        table->OnCellValueChanged(field, other, 0, kBars, 0, nullptr);
        EXPECT_FALSE(doc_->Calculate(true));
        const std::string expected = std::string("Error:Reinforcement ") +
                                     Cell(*doc_, kBars, kDesignationField, other).AsText()->c_str() +
                                     (field == kYieldField ? ": Yield Stress" : ": Elastic Modulus") +
                                     " must be greater than 0";
        const CError* found = nullptr;
        std::string posted;
        for (int i = 0; i < sets.GetErrorCount(); ++i) {
            posted += sets.GetError(i)->GetText() + "\n";
            if (!found && sets.GetError(i)->GetText() == expected) found = sets.GetError(i);
        }
        ASSERT_NE(found, nullptr) << expected << "\nposted:\n" << posted;
        EXPECT_EQ(found->gridId, kBars);
        EXPECT_EQ(found->record, other);
        EXPECT_EQ(found->field, field);
        EXPECT_FALSE(doc_->GetOutFramedes()->IsCalculated());

        ref = Cell(*doc_, kBars, field, other);
        *ref.AsFloat() = before;
        table->OnCellValueChanged(field, other, 0, kBars, 0, nullptr);
        EXPECT_TRUE(doc_->Calculate(true));
        doc_->SetModifiedFlag(false);
    }
}

}  // namespace materials_bad_input_test
