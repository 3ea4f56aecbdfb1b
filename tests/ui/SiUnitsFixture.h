// Dialog tests in the SI unit format: the format in use is put aside for
// the test and given back after it, whatever a test before left.
#pragma once

#include <gtest/gtest.h>

#include "foundation/UnitContext.h"
#include "foundation/UnitFormat.h"
#include "platform/Ports.h"
#include "ui/DlgBase.h"

namespace uitest {

class SiUnitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedFormat_ = Units().GetUnitFormat();
        Units().SetUnitFormat(nullptr);
        CUnitFormatProvider::TempFormatFromSI();
        plat::DefaultHeadlessUi().Reset();
    }
    void TearDown() override {
        DialogPort::SetScript(nullptr);
        CUnitFormatProvider::TempFormatFromSI();
        Units().SetUnitFormat(savedFormat_);
    }
    CUserDefinedFormat* savedFormat_ = nullptr;
};

}  // namespace uitest
