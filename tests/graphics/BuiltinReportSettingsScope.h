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
    // The built-in settings are left as a fresh run has them: a later test
    // that reads them (through a port left unset) sees no value set here.
    ~BuiltinReportSettingsScope() {
        BuiltinSettings().Reset();
        SetReportSettings(saved_);
    }
    BuiltinReportSettingsScope(const BuiltinReportSettingsScope&) = delete;
    BuiltinReportSettingsScope& operator=(const BuiltinReportSettingsScope&) = delete;

private:
    ReportSettingsPort* saved_ = &ReportSettings();
};
