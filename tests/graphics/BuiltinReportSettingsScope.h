// The built-in report settings, reset to their defaults, for the life of a
// scope; the settings that were in use before (the program installs its
// own once) come back at its end, for the tests that follow.
#pragma once

#include "graphics/ReportSettings.h"

class BuiltinReportSettingsScope {
public:
    BuiltinReportSettingsScope() {
        BuiltinSettings().Reset();
        SetReportSettings(nullptr);
    }
    ~BuiltinReportSettingsScope() { SetReportSettings(saved_); }
    BuiltinReportSettingsScope(const BuiltinReportSettingsScope&) = delete;
    BuiltinReportSettingsScope& operator=(const BuiltinReportSettingsScope&) = delete;

private:
    ReportSettingsPort* saved_ = &ReportSettings();
};
