// The progress of a frame analysis in the window: a modal progress dialog
// naming the step and the design strip, with Cancel. Installed as the
// analysis's progress port for the duration of one calculation.
#pragma once

#include <memory>

#include "output/OutFrame.h"

class QProgressDialog;
class QWidget;

class AnalysisProgressDialog : public AnalysisProgress {
public:
    explicit AnalysisProgressDialog(QWidget* parent);
    ~AnalysisProgressDialog() override;
    void Step(int textId, int strip) override;
    bool Cancelled() override;

    // Installs a dialog for the lifetime of the object.
    class Scope {
    public:
        explicit Scope(QWidget* parent);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::unique_ptr<AnalysisProgressDialog> dialog_;
    };

private:
    std::unique_ptr<QProgressDialog> dialog_;
    int steps_ = 0;
};
