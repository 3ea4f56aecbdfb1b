// A print device for tests: every page is a recording target of the same
// page size, kept so that a test can look at each page's calls.
#pragma once

#include <memory>
#include <vector>

#include "graphics/PrintJob.h"
#include "graphics/RecordingTarget.h"

class RecordingPrinter : public PrintDevice {
public:
    explicit RecordingPrinter(const DeviceCaps& caps = RecordingTarget::A4At600()) : caps_(caps) { AddPage(); }

    DrawTarget& PageTarget() override { return *pages.back(); }
    bool NewPage() override {
        AddPage();
        return true;
    }
    bool IsCancelled() const override { return cancelAfter > 0 && static_cast<int>(pages.size()) > cancelAfter; }
    void OnPage(int page, int pageCount) override { progress.push_back({page, pageCount}); }

    std::vector<std::unique_ptr<RecordingTarget>> pages;
    std::vector<std::pair<int, int>> progress;
    int cancelAfter = 0;  // cancel once this many pages were started (0: never)

private:
    void AddPage() { pages.push_back(std::make_unique<RecordingTarget>(caps_, true)); }
    DeviceCaps caps_;
};
