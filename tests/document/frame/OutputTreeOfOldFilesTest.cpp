// A frame file saved before the output tree was stored with it opens with
// the tree a frame of its input gets, and so do its reports; a frame that
// lost its tree gets it back when it calculates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutputTreeDoc.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/app/FileNewFrame.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace output_tree_old_files_test {

class OutputTreeOfOldFiles : public filenewframe::FreshRunTest {
protected:
    // The nodes as label id, view and disabled flag, in list order.
    static std::vector<std::string> Nodes(CTreeDoc& tree) {
        std::vector<std::string> out;
        for (int i = 0; i < tree.GetCount(); ++i)
            out.push_back(std::to_string(tree.GetLabelId(i)) + "|" + std::to_string(tree.GetViewId(i)) + "|" +
                          (tree.GetItem(i).IsDisabled() ? "off" : "on"));
        return out;
    }
    // The number of nodes of the default tree: nodes 0 to 139 of one load
    // case and one strip; each further load case adds its folder with its
    // Text and Graphics nodes (3). The flexural branch of one strip holds a
    // Text folder of 7 and a Graphics folder of 6 (15 nodes); of two, a
    // Column Strip and a Middle Strip folder of 15 each (32): 17 more.
    static int DefaultCount(int loadCases, int strips) {
        return 140 + 3 * (loadCases - 1) + (strips == 2 ? 17 : 0);
    }
};

}  // namespace output_tree_old_files_test

using output_tree_old_files_test::OutputTreeOfOldFiles;

TEST_F(OutputTreeOfOldFiles, AFrameFileWithoutItsTreeOpensWithTheTreeOfItsInput) {
    CFrameDoc* doc = filenewframe::OpenCopyOfTestFile("three_span_frame.kpf", folder_ + "old.kpf");
    ASSERT_NE(doc, nullptr);
    CTreeDoc& tree = *doc->GetOutputTreeDoc();
    FrameDataSets& sets = *doc->GetDataSets();
    const int cases = sets.GetLoadsDataSet()->numOfLoadCases;
    ASSERT_GE(cases, 1);
    EXPECT_EQ(tree.GetCount(), DefaultCount(cases, sets.GetGeneralDataSet()->GetStripCount()));
    // The load-case nodes are named by the frame's cases.
    std::vector<std::string> titles;
    sets.GetLoadsDataSet()->GetLoadCaseTitles(titles);
    std::vector<std::string> named;
    for (int i = 0; i < tree.GetCount(); ++i)
        if (tree.GetLabelId(i) == COutputTreeDoc::kLabelLoadCaseName) named.push_back(tree.GetLabel(i));
    ASSERT_EQ(named.size(), titles.size());
    for (size_t k = 0; k < titles.size(); ++k) EXPECT_NE(named[k].find(titles[k]), std::string::npos) << named[k];

    // The same input in a new frame file: saved, opened again, the tree
    // is the one built on opening.
    const std::vector<std::string> built = Nodes(tree);
    const std::string again = folder_ + "again.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(again));
    filenewframe::CloseEveryDocument();
    auto* reopened = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(again));
    ASSERT_NE(reopened, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    const std::vector<std::string> read = Nodes(*reopened->GetOutputTreeDoc());
    ASSERT_EQ(read.size(), built.size());
    for (size_t k = 0; k < read.size(); ++k) EXPECT_EQ(read[k], built[k]) << k;
}

// A three-span flat plate of one load case of each of its New Frame loads:
// its tree emptied, Calculate gives it back as it was.
TEST_F(OutputTreeOfOldFiles, CalculateGivesAFrameWithoutATreeItsTree) {
    CFrameDoc* doc = filenewframe::NewFrame(filenewframe::FillThreeSpanFlatPlate);
    ASSERT_NE(doc, nullptr);
    CTreeDoc& tree = *doc->GetOutputTreeDoc();
    const std::vector<std::string> made = Nodes(tree);
    FrameDataSets& sets = *doc->GetDataSets();
    EXPECT_EQ(static_cast<int>(made.size()),
              DefaultCount(sets.GetLoadsDataSet()->numOfLoadCases, sets.GetGeneralDataSet()->GetStripCount()));
    tree.TakeNodesFrom(CTreeDoc());
    ASSERT_EQ(tree.GetCount(), 0);
    EXPECT_TRUE(doc->Calculate(true)) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(Nodes(tree), made);
}
