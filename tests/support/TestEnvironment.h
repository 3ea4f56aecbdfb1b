// Test helpers shared by the engine and window-side tests.
#pragma once

#include <string>

namespace testenv {

// Points HOME and the XDG folders at a fresh temporary folder so that no test
// touches the real user's files. Called once by the test mains.
void IsolateUserFolders();
// The temporary root made by IsolateUserFolders (ends with '/').
const std::string& Root();
// A fresh, empty folder below the root for one test.
std::string MakeTempFolder(const std::string& name);
// Removes the temporary root (kept when DRUX_KEEP_TEST_FILES is set).
void RemoveUserFolders();
// The source tree (for test data).
std::string SourceDir();

}  // namespace testenv
