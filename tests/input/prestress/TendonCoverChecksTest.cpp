// The adopted profile's cover checks: the silent resets, the question met
// while the number of tendons is recalculated, and the cover-violation
// prompt of an edited height or cover with each of its answers.
#include <gtest/gtest.h>

#include <string>

#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonCoverPrompt.h"
#include "foundation/MyUtil.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"

namespace {

using tendontest::Drape;
using tendontest::TendonFrame;

// Gives each test a scripted cover prompt in place of a dialog: a test queues answers in prompt,
// runs a check, then reads back the texts, choices and picture it was asked with. The base
// fixture's ui plays the same part for message boxes.
class TendonCoverChecks : public frametest::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        tendoncover::SetCoverPrompt(&prompt);
    }
    void TearDown() override {
        // The pointer set in SetUp refers to a member of this fixture, so it is taken back before
        // the fixture is destroyed; otherwise it would dangle into the next test.
        tendoncover::SetCoverPrompt(nullptr);
        FrameFixture::TearDown();
    }
    // A two-span tendon with 5 mm from duct face to centroid and an
    // allowable cover of 20 at every point.
    short AddTendon(TendonFrame& f) {
        const Drape d{150, 150, 50, 150, 150, 0, 0, 4000, 8000, 8000};
        const short t = f.AddTendon(1, {d, d});
        InPrestressDataSet& p = f.Prestress();
        // Both spans of every strip start alike, with a minimum cover of 20 + 5 = 25 and an
        // adopted cover of 40. That leaves 15 to spare, so a test sees a violation just at the
        // point it lowers itself.
        for (short s = 1; s <= f.Strips(); ++s)
            for (short k = 1; k <= 2; ++k) {
                TendonSpanRecord& r = p.spanRecords.At(t, s, k);
                for (int i = 0; i < 7; ++i) {
                    r.ductOffset[i] = 5.0f;
                    r.allowableCover[i] = 20.0f;
                    r.profileCover[i] = 40.0f;
                }
            }
        return t;
    }
    tendoncover::HeadlessCoverPrompt prompt;
};

TEST_F(TendonCoverChecks, AnEditedCoverBelowTheMinimumRaisesThePrompt) {
    TendonFrame f(2);
    const short t = AddTendon(f);
    InPrestressDataSet& p = f.Prestress();
    // The text ids run in steps of two by point number: point 3 gives 14166 + 6 = 14172, and point
    // 1 gives the 14168 used in the two-strip test.
    const std::string tip = CMyUtil::LoadTipText(14166 + 2 * 3);
    // With a single strip the message leaves the strip out; the two-strip test expects its name
    // between the span and the point.
    const std::string oneStrip = "For Tendon 1, Span 2, " + tip + ",\n\nAdopted Profile Height violates allowable cover!";
    struct Case {
        float cover;
        int answer;  // 0: the prompt is closed without a choice
        bool asked;
        int choice;
    } cases[] = {
        {24.9f, 1, false, 0},  // 0.1 below the minimum of 25
        {24.8f, 1, true, 1},  {24.8f, 2, true, 2}, {24.8f, 3, true, 3},
        {10.0f, 0, true, 3},  // closing the prompt keeps the old value
        {30.0f, 1, false, 0},
    };
    for (const Case& c : cases) {
        prompt.Reset();
        // An answer is queued even where no prompt is expected, so a check that asks wrongly shows
        // up in the prompt count.
        prompt.answers.push_back(c.answer);
        // No case expects 99, so an expected 0 proves that the check itself clears the choice when
        // it has nothing to ask.
        p.coverPromptChoice = 99;
        // Array indexes count from 0 and point numbers from 1: index 2 here is the point 3 passed
        // to the check.
        p.spanRecords.At(t, 1, 2).profileCover[2] = c.cover;
        // The result is 1 whether or not the cover violates, so a caller learns the outcome from
        // coverPromptChoice.
        EXPECT_EQ(p.CheckCoverAgainstAllowable(t, 1, 2, 3), 1);
        // Fatal on purpose, as the lines below read prompts[0].
        ASSERT_EQ(prompt.prompts.size(), c.asked ? 1u : 0u) << c.cover;
        EXPECT_EQ(p.coverPromptChoice, c.choice) << c.cover << " " << c.answer;
        if (c.asked) {
            EXPECT_EQ(prompt.prompts[0].text, oneStrip);
            const std::vector<std::string> choices = {"Set To Allowable Cover", "Continue and Allow User Modification",
                                                      "Reset To Previous Value"};
            EXPECT_EQ(prompt.prompts[0].choices, choices);
            EXPECT_EQ(prompt.prompts[0].picture, 539);
        }
    }
}

TEST_F(TendonCoverChecks, ThePromptNamesTheStripWithTwoStrips) {
    TendonFrame f(2, 8000.0f, 200.0f, 2);
    const short t = AddTendon(f);
    InPrestressDataSet& p = f.Prestress();
    p.spanRecords.At(t, 2, 1).profileCover[0] = 0.0f;
    prompt.answers.push_back(2);
    p.CheckCoverAgainstAllowable(t, 2, 1, 1);
    ASSERT_EQ(prompt.prompts.size(), 1u);
    EXPECT_EQ(prompt.prompts[0].text, "For Tendon 1, Span 1, Middle Strip, " + CMyUtil::LoadTipText(14168) +
                                          ",\n\nAdopted Profile Height violates allowable cover!");
}

TEST_F(TendonCoverChecks, AnEditedHeightAtTheTendonsEndIsHeldToItsTopCover) {
    TendonFrame f(2);
    const short t = AddTendon(f);
    InPrestressDataSet& p = f.Prestress();
    p.profileOrientation.At(t) = 0;  // points 1 and 5 near the top face
    // Lowers the tendon's own end minimum to 10 + 5 = 15, while points inside the tendon keep 25.
    // A cover of 20 therefore passes at point 1 of span 1 and raises the prompt at point 1 of span
    // 2.
    p.topCover.At(t, 1) = 10.0f;
    const float depth = p.GetSpanMaxDepth(1);
    struct Case {
        short span;
        float cover;  // the cover the typed height gives
        bool asked;
    } cases[] = {
        {1, 20.0f, false},  // the tendon's first span: 10 + 5 is enough
        {1, 14.8f, true},
        {2, 20.0f, true},  // inside the tendon: the allowable 20 + 5
        {2, 25.0f, false},
    };
    for (const Case& c : cases) {
        prompt.Reset();
        prompt.answers.push_back(3);
        TendonSpanRecord& r = p.spanRecords.At(t, 1, c.span);
        // With the levels and the datum at zero, a shown height is measured from the top face, so
        // -20 means 20 below it.
        for (auto& level : r.concreteLevels) level[0] = 0.0f;
        r.profileHeightDatum = 0.0f;
        r.shownHeight[0] = -c.cover;  // height = depth - cover
        EXPECT_EQ(p.CheckHeightAgainstAllowable(t, 1, c.span, 1), 1);
        EXPECT_NEAR(p.GetImpliedCover(t, 1, c.span, 1), c.cover, 0.6f);
        EXPECT_EQ(prompt.prompts.size(), c.asked ? 1u : 0u) << c.span << " " << c.cover;
        EXPECT_EQ(p.coverPromptChoice, c.asked ? 3 : 0);
        (void)depth;
    }
}

TEST_F(TendonCoverChecks, SilentChecksResetCoversMoreThanATenthBelow) {
    TendonFrame f(2);
    const short t = AddTendon(f);
    InPrestressDataSet& p = f.Prestress();
    p.highlightChanges = 0;
    // 0.1 below the minimum of 25 is no violation: nothing moves.
    p.spanRecords.At(t, 1, 2).profileCover[4] = 24.9f;
    // A copy, not a reference, so that the height can be compared after the check has had its
    // chance to write to the record.
    const TendonSpanRecord before = p.spanRecords.Get(t, 1, 2);
    p.CheckSpanProfileCovers(t, 1, 2, 0, 0, 0.0f);
    EXPECT_FLOAT_EQ(p.spanRecords.Get(t, 1, 2).profileCover[4], 24.9f);
    EXPECT_FLOAT_EQ(p.spanRecords.Get(t, 1, 2).profileHeight[4], before.profileHeight[4]);
    // 0.2 below is reset to the minimum.
    p.spanRecords.At(t, 1, 2).profileCover[4] = 24.8f;
    p.CheckSpanProfileCovers(t, 1, 2, 0, 0, 0.0f);
    EXPECT_FLOAT_EQ(p.spanRecords.Get(t, 1, 2).profileCover[4], 25.0f);

    // The tendon's ends are left out when asked: its last span's points 4, 5.
    p.spanRecords.At(t, 1, 2).profileCover[4] = 10.0f;
    p.CheckSpanProfileCovers(t, 1, 2, 0, 1, 0.0f);
    EXPECT_FLOAT_EQ(p.spanRecords.Get(t, 1, 2).profileCover[4], 10.0f);

    // Strict with a tolerance of -5: less than 5.1 above the minimum resets.
    p.spanRecords.At(t, 1, 1).profileCover[1] = 30.0f;
    // The limit here is 25 + 5 + 0.1 = 30.1, so a cover of 30 falls short. The reset still goes to
    // the plain minimum of 25, which lowers the cover rather than raising it.
    p.CheckPointCover(t, 1, 1, 2, 1, -5.0f);
    EXPECT_FLOAT_EQ(p.spanRecords.Get(t, 1, 1).profileCover[1], 25.0f);
}

TEST_F(TendonCoverChecks, HeightViolationsDuringTheRecalculationAskToOverride) {
    TendonFrame f(2);
    const short t = AddTendon(f);
    InPrestressDataSet& p = f.Prestress();
    p.highlightChanges = 0;
    // Mode 1 resets without a question. Mode 0 asks: Yes turns it into 4 and leaves the cover of
    // 10 alone, No turns it into 3 and resets the cover to 25.
    struct Case {
        short mode;
        int answer;
        short modeAfter;
        bool reset;
        bool asked;
    } cases[] = {
        {1, 0, 1, true, false},
        {0, plat::IdYes, 4, false, true},
        {0, plat::IdNo, 3, true, true},
    };
    for (const Case& c : cases) {
        ui.Reset();
        ui.answers.push_back(c.answer);
        // Set again for each case, because a reset in the case before has moved it to 25.
        p.spanRecords.At(t, 1, 1).profileCover[3] = 10.0f;
        // Both are passed by pointer and carry the answer back to the caller; keep starts at 1 so
        // that the 0 expected after No must have been written by the call.
        short mode = c.mode, keep = 1;
        p.ResolveHeightViolation(t, 1, 1, &mode, &keep, 4);
        EXPECT_EQ(mode, c.modeAfter);
        EXPECT_EQ(ui.messages.size(), c.asked ? 1u : 0u);
        if (c.asked) EXPECT_EQ(ui.messages[0].text, LoadStr(21353));
        EXPECT_FLOAT_EQ(p.spanRecords.Get(t, 1, 1).profileCover[3], c.reset ? 25.0f : 10.0f) << c.mode;
        if (c.modeAfter == 3) EXPECT_EQ(keep, 0);
    }
}

TEST_F(TendonCoverChecks, EachAnswerToAViolatingHeightHasItsEffect) {
    TendonFrame f(2);
    const short t = AddTendon(f);
    InPrestressDataSet& p = f.Prestress();
    p.profileOrientation.At(t) = 0;  // point 1 near the top face
    const float depth = p.GetSpanMaxDepth(2);
    struct Case {
        int answer;
        float height;  // of point 1 after the reaction, from the top
    } cases[] = {
        {tendoncover::kSetToAllowable, 25.0f},
        {tendoncover::kContinue, 10.0f},
        {tendoncover::kResetToPrevious, 40.0f},
        {0, 40.0f},  // closed without a choice: the previous value
    };
    // The record is rebuilt for each answer, since the reaction rewrites the height that the next
    // case needs as its previous value.
    for (const Case& c : cases) {
        TendonSpanRecord& r = p.spanRecords.At(t, 1, 2);
        for (auto& level : r.concreteLevels) level[0] = 0.0f;
        r.profileHeightDatum = 0.0f;
        r.profileHeight[0] = depth - 40.0f;
        r.profileCover[0] = 40.0f;
        r.shownHeight[0] = -10.0f;  // typed: 10 below the top
        prompt.Reset();
        prompt.answers.push_back(c.answer);
        // The check must come first: it stores the answer in coverPromptChoice, and the edit
        // reaction then acts on it.
        p.CheckHeightAgainstAllowable(t, 1, 2, 1);
        ASSERT_EQ(prompt.prompts.size(), 1u) << c.answer;
        // The leading 0 applies the edit at once, so the tendon is not left stale; the deferred
        // edit in the next test passes 1.
        p.OnProfileHeightEdited(0, t, 1, 2, 1);
        // Profile heights are measured up from the bottom, so subtracting from the depth gives the
        // distance from the top: 25, 10 or 40.
        EXPECT_NEAR(depth - p.spanRecords.Get(t, 1, 2).profileHeight[0], c.height, 0.01f) << c.answer;
        EXPECT_EQ(p.GetProfileStale(t, 1), 0);
    }
}

TEST_F(TendonCoverChecks, ACoverResetToItsPreviousValueAndADeferredEdit) {
    TendonFrame f(2);
    const short t = AddTendon(f);
    InPrestressDataSet& p = f.Prestress();
    p.profileOrientation.At(t) = 0;
    const float depth = p.GetSpanMaxDepth(2);
    TendonSpanRecord& r = p.spanRecords.At(t, 1, 2);
    for (auto& level : r.concreteLevels) level[0] = 0.0f;
    r.profileHeight[0] = depth - 40.0f;
    // The typed 12 overwrites the old cover, but the height still stands at depth - 40, which
    // matches the 40 expected back after the reset.
    r.profileCover[0] = 12.0f;  // typed
    prompt.answers.push_back(tendoncover::kResetToPrevious);
    p.CheckCoverAgainstAllowable(t, 1, 2, 1);
    ASSERT_EQ(p.coverPromptChoice, tendoncover::kResetToPrevious);
    p.OnProfileCoverEdited(1, t, 1, 2, 1);
    EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).profileCover[0], 40.0f, 0.01f);
    EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).profileHeight[0], depth - 40.0f, 0.01f);
    // Deferred: the tendon waits for the container's pass.
    EXPECT_EQ(p.GetProfileStale(t, 1), 1);
}

}  // namespace
