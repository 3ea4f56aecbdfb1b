// The tendons' cases between two Calculates: a post-tensioned flat plate
// made by File > New > Frame and calculated, then edited as the spans grid
// stores a cell and calculated again, gives what a frame made with that edit
// from the start gives, item for item. The tendons' cases of a Calculate
// share how their pieces lie on the members while the pieces stay where
// they were: a span's new length moves every piece beyond its start, a
// span's new depth keeps them where they are with other values.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutFrame.h"
#include "tests/app/NewFrameCommand.h"

namespace tendon_case_edit_test {

using newframecommand::CalculateRefusal;

struct Edit {
    const char* what;
    std::function<void(CFrameDoc&)> apply;
};

class TendonCaseEdit : public newframecommand::NewFrameCommandTest {};

TEST_F(TendonCaseEdit, AnEditBetweenTwoCalculatesGivesAFreshFramesResults) {
    const std::vector<Edit> edits = {
        {"span 2 is 9000 long",
         [](CFrameDoc& doc) {
             InSpansDataSet& spans = *doc.GetDataSets()->GetSpansDataSet();
             spans.spanLength.At(2) = 9000.0f;
             ASSERT_TRUE(spans.OnCellValueChanged(0, 2, 0, 0, 0, nullptr));
             doc.GetDataSets()->ApplyGeometryChanges();
         }},
        {"span 2 is 260 deep",
         [](CFrameDoc& doc) {
             InSpansDataSet& spans = *doc.GetDataSets()->GetSpansDataSet();
             spans.slabDepth.At(2) = 260.0f;
             ASSERT_TRUE(spans.OnCellValueChanged(1, 2, 0, 0, 0, nullptr));
             doc.GetDataSets()->ApplyGeometryChanges();
         }},
    };
    // A frame of the edit, and one as New Frame makes it, each calculated
    // with its tendons' pieces placed afresh.
    auto reference = [](CFrameDoc* frame, const Edit* e, std::vector<std::vector<uint8_t>>& blocks) {
        ASSERT_NE(frame, nullptr);
        if (e) e->apply(*frame);
        OutFrame::ForgetTendonPiecePlan();
        ASSERT_TRUE(frame->Calculate(true)) << CalculateRefusal(frame);
        blocks = filenewframe::OutputItemBlocks(frame);
        frame->SetModifiedFlag(false);
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        std::vector<std::vector<uint8_t>> asMade, edited;
        reference(ThreeSpanFlatPlate(true, "2"), nullptr, asMade);
        reference(ThreeSpanFlatPlate(true, "2"), &e, edited);

        // The frame calculated as made, its pieces' placing kept, then edited
        // and calculated again.
        CFrameDoc* doc = ThreeSpanFlatPlate(true, "2");
        ASSERT_NE(doc, nullptr);
        ASSERT_GT(doc->GetDataSets()->GetPrestressDataSet()->tendonCount, 0);
        OutFrame::ForgetTendonPiecePlan();
        ASSERT_TRUE(doc->Calculate(true)) << CalculateRefusal(doc);
        ASSERT_GT(doc->GetOutFrame()->caseGroupTable.Get(3, 1), 2);  // both stages of the tendons of each strip
        const auto first = filenewframe::OutputItemBlocks(doc);
        ASSERT_EQ(first.size(), asMade.size());
        for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i] == asMade[i]) << "as made: output item " << i;
        e.apply(*doc);
        ASSERT_TRUE(doc->Calculate(true)) << CalculateRefusal(doc);
        const auto second = filenewframe::OutputItemBlocks(doc);
        EXPECT_NE(second, first);
        ASSERT_EQ(second.size(), edited.size());
        for (size_t i = 0; i < second.size(); ++i) EXPECT_TRUE(second[i] == edited[i]) << "edited: output item " << i;
        doc->SetModifiedFlag(false);
    }
}

}  // namespace tendon_case_edit_test
