// The texts of the splash and the About box.
#include <gtest/gtest.h>

#include "app/AboutText.h"
#include "foundation/MyUtil.h"
#include "platform/StringTable.h"

namespace {

TEST(AboutText, TheRightsNoticeEndsWithItsStoredEndYear) {
    struct Case {
        const char* notice;
        int year;
        const char* shown;
    };
    const Case cases[] = {
        // The year named: cut right after it.
        {"Copyright 2024 - 2026 the developers", 2026, "Copyright 2024 - 2026"},
        {"Copyright 2024 - 2026 the developers", 2025, "Copyright 2024 - 2026"},
        // A year the notice does not name yet: the stored end year.
        {"Copyright 2024 - 2026 the developers", 2031, "Copyright 2024 - 2026"},
        // No start-year marker, or one at the very start: whole.
        {"Copyright the developers", 2031, "Copyright the developers"},
        {"2024 - 2026 the developers", 2031, "2024 - 2026 the developers"},
    };
    for (const Case& c : cases) EXPECT_EQ(about_text::RightsNoticeFor(c.notice, c.year), c.shown) << c.notice;
}

TEST(AboutText, TheVersionLineHasTheFourPartsOfTheProgramsVersion) {
    EXPECT_EQ(about_text::VersionText(), "Version " + CMyUtil::GetProgramVersionString(4));
    EXPECT_EQ(LoadStr(about_text::kAboutCaption), "About DRUX");
    EXPECT_NE(about_text::RightsNotice().find("2024 - 2026"), std::string::npos);
}

}  // namespace
