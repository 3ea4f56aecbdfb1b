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
    // The built-in values go back to their defaults too: the port saved may
    // be the built-in settings themselves (a test before left them in place),
    // and what this scope changed in them must not reach later tests.
    ~BuiltinReportSettingsScope() {
        BuiltinSettings().Reset();
        SetReportSettings(saved_);
    }
    BuiltinReportSettingsScope(const BuiltinReportSettingsScope&) = delete;
    BuiltinReportSettingsScope& operator=(const BuiltinReportSettingsScope&) = delete;

private:
    ReportSettingsPort* saved_ = &ReportSettings();
};
