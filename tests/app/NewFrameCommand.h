// A program past its first start, with the shipped design code and
// materials configured, whose frames are made by File > New > Frame: the
// fixture of the engine tests that work on a frame as a user makes one.
// The New Frame dialog is filled in by the test's own steps, as a user
// types them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "tests/app/FileNewFrame.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NewFrameDialog.h"

namespace newframecommand {

using filenewframe::FrameKindWindow;

class NewFrameCommandTest : public ::testing::Test {
protected:
    using D = CNewFrameDialog;

    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        filenewframe::StartRun(folder_, &window_);
        saved_ = TheNewFrameSettings();
    }
    void TearDown() override {
        filenewframe::EndRun();
        TheNewFrameSettings() = saved_;
    }
    // Types the text into a field and tabs out of it.
    static void Type(D& d, int id, const std::string& text) { filenewframe::TypeInto(d, id, text); }
    // The dimensions of a frame of 8000 mm spans: a 250 slab in panels 7000
    // wide, 3000 storeys, 400 columns, 600 x 400 beams (where the structural
    // system has them), 3 kPa live load.
    static void TypeFrameDimensions(D& d) {
        Type(d, D::kSpanLength, "8000");
        Type(d, D::kSlabDepth, "250");
        Type(d, D::kPanelWidth, "7000");
        if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "1000");
        Type(d, D::kHeightAbove, "3000");
        if (d.IsItemEnabled(D::kIntWidth)) Type(d, D::kIntWidth, "400");
        if (d.IsItemEnabled(D::kBeamDepth)) {
            Type(d, D::kBeamDepth, "600");
            Type(d, D::kBeamTop, "400");
        }
        Type(d, D::kLive, "3");
    }
    // File > New > Frame with the dialog filled in by fill and OK; the new
    // frame (null, with a failure, when none was made).
    CFrameDoc* NewFrameBy(const std::function<void(D&)>& fill) { return filenewframe::NewFrame(fill); }

    std::string folder_;
    FrameKindWindow window_;
    NewFrameSettings saved_;
};

}  // namespace newframecommand
