// The main frame's batch-print flag for the time of a printout.
#pragma once

#include "app/MainFrame.h"

// The main frame's batch-print flag set for a scope, and back to what it
// was at its end (also when the scope is left early): a list of printouts
// stays in batch printing while each of them sets the flag too.
class BatchPrintingScope {
public:
    explicit BatchPrintingScope(CMainFrame* frame) : frame_(frame), was_(frame->IsBatchPrinting()) {
        frame_->SetBatchPrinting(true);
    }
    ~BatchPrintingScope() { frame_->SetBatchPrinting(was_); }
    BatchPrintingScope(const BatchPrintingScope&) = delete;
    BatchPrintingScope& operator=(const BatchPrintingScope&) = delete;

private:
    CMainFrame* frame_;
    bool was_;
};
