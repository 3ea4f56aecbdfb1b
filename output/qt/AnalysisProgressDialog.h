// The progress of a frame's Calculate in the window: a modal progress
// dialog naming the step and the design strip, with Cancel. Installed as
// the calculation's progress port for the duration of one calculation.
#pragma once

#include <QElapsedTimer>

#include <functional>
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
    // The steps reported so far.
    int Steps() const { return steps_; }

    // Called with the dialog after every step has been shown (tests act on
    // the dialog as the user would); none by default.
    using StepHook = std::function<void(QProgressDialog& dialog, int textId, int strip)>;
    static void SetStepHook(StepHook hook);

    // Installs a dialog for the lifetime of the object.
    class Scope {
    public:
        explicit Scope(QWidget* parent);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::unique_ptr<AnalysisProgressDialog> dialog_;
        AnalysisProgress* before_ = nullptr;
    };

private:
    // Lets the window handle its events (the dialog's own, and the user's
    // once the dialog shows).
    void HandleEvents();

    std::unique_ptr<QProgressDialog> dialog_;
    // Since the window last handled its events: a cancel is looked for at
    // every case and design point, the events handled a few times a second.
    QElapsedTimer sinceEvents_;
    int steps_ = 0;
};
