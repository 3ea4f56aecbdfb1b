// A post-tensioned frame made by File > New > Frame, calculated and saved
// with its results, opened again by the program, calculated and saved, then
// calculated and saved once more: the two saves after the opening hold the
// same bytes but for the time of the save, and the solved profiles' tables (stored with the results)
// keep their sizes over every Calculate.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/ConfigSetting.h"
#include "app/DruxApp.h"
#include "document/frame/FrameDoc.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "platform/Files.h"
#include "tests/input/SpanPageFrame.h"
#include "tests/support/SaveTime.h"

namespace tendon_prof_saved_again_test {

class TendonProfSavedAgain : public spanpageframe::SpanPageFrame {
protected:
    void SetUp() override {
        SpanPageFrame::SetUp();
        savedOutput_ = CConfigSetting::GetSaveOutputData();
        CConfigSetting::SetSaveOutputData(1);
    }
    void TearDown() override {
        CConfigSetting::SetSaveOutputData(savedOutput_);
        SpanPageFrame::TearDown();
    }
    // The extents of the stored profile tables that a Calculate fits.
    struct Sizes {
        int segments[4], pointX[4], pointLevels[4];
        bool operator==(const Sizes&) const = default;
    };
    static Sizes SizesOf(const TendonProf& p) {
        Sizes z{};
        for (int k = 0; k < 4; ++k) {
            z.segments[k] = p.segments.GetExtent(k);
            z.pointX[k] = p.pointX.GetExtent(k);
            z.pointLevels[k] = p.pointLevels.GetExtent(k);
        }
        return z;
    }
    std::vector<uint8_t> Saved(const std::string& name) {
        const std::string path = folder_ + name;
        EXPECT_TRUE(doc->DoSave(path, true));
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(plat::ReadFileBytes(path, bytes)) << path;
        return savetime::Blanked(std::move(bytes));
    }
    int savedOutput_ = 0;
};

TEST_F(TendonProfSavedAgain, ACalculatedFrameSavedOpenedCalculatedAndSavedTwiceGivesTheSameBytes) {
    struct Case {
        const char* what;
        int spans;
        bool leftCantilever;
    };
    const Case cases[] = {{"three spans", 3, false}, {"five spans and a left cantilever", 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spanpageframe::FrameChoice choice;
        choice.spans = c.spans;
        choice.prestressed = true;
        choice.leftCantilever = c.leftCantilever;
        ASSERT_NE(MakeFrame(choice), nullptr);
        ASSERT_GE(Sets().GetPrestressDataSet()->tendonCount, 1);
        ASSERT_TRUE(doc->Calculate(true));
        ASSERT_NE(doc->GetTendonProf(), nullptr);
        const Sizes made = SizesOf(*doc->GetTendonProf());
        ASSERT_TRUE(doc->Calculate(true));
        EXPECT_EQ(SizesOf(*doc->GetTendonProf()), made) << "a second Calculate of the new frame";
        const std::string first = folder_ + "first.kpf";
        ASSERT_TRUE(doc->DoSave(first, true));

        general.reset();
        view.reset();
        doc->SetModifiedFlag(false);
        doc->SetAutoDelete(true);
        doc->OnCloseDocument();
        doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(first));
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->Calculate(true));
        const std::vector<uint8_t> once = Saved("once.kpf");
        const Sizes opened = SizesOf(*doc->GetTendonProf());
        ASSERT_TRUE(doc->Calculate(true));
        const std::vector<uint8_t> twice = Saved("twice.kpf");
        EXPECT_EQ(SizesOf(*doc->GetTendonProf()), opened);
        ASSERT_FALSE(once.empty());
        EXPECT_EQ(once.size(), twice.size());
        EXPECT_TRUE(once == twice) << "the second save after the opening differs from the first";
        doc->SetModifiedFlag(false);
    }
}

}  // namespace tendon_prof_saved_again_test
