/*
 * Checks the values the shared globals hold at program start and how the folder name, title and
 * extension join into a path.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "foundation/SharedGlobals.h"

TEST(SharedGlobals, StartValues) {
    EXPECT_EQ(NetConfigSeparator(), ";");
    EXPECT_EQ(ProjectDefaultsFileTitle(), "Default");
    // The folder name ends with its separator: folder + name + title + ext.
    EXPECT_EQ(ProjectDefaultsFolderName(), "Defaults/");
    EXPECT_EQ("/p/" + ProjectDefaultsFolderName() + ProjectDefaultsFileTitle() + ".kmc", "/p/Defaults/Default.kmc");
    EXPECT_EQ(ProgramProcessId(), static_cast<uint32_t>(::getpid()));
    // Asking twice must give the same number.
    EXPECT_EQ(ProgramProcessId(), ProgramProcessId());
    EXPECT_EQ(DownloadPageAddress().rfind("https://", 0), 0u);
}
