// The report, printing and DXF code reads the user's preferences and the
// main window's document through this link.
#pragma once

// Installs the link (once; the main frame does it when it is made).
void InstallReportSettingsLink();
