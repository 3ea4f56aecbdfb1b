// The scroll view of the printable views: a scroll area that shows a glyph
// tree through its print state. The state keeps the true scroll positions
// (the bars follow it), the keys and the wheel go to the state, and the
// paint draws the visible part of the document through a painter target.
#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <memory>

#include "graphics/MousePan.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"

class CGlyph;
class QTimer;

class PrintViewWidget : public QAbstractScrollArea, public PrintViewWindow {
public:
    explicit PrintViewWidget(QWidget* parent = nullptr);
    ~PrintViewWidget() override;

    PrintViewState& State() { return *state_; }
    // The tree shown (not owned); laid out at the next paint.
    void SetRoot(CGlyph* root);

    // PrintViewWindow
    int ClientWidth() const override;
    int ClientHeight() const override;
    int ScreenDpiX() const override { return logicalDpiX(); }
    int ScreenDpiY() const override { return logicalDpiY(); }
    DrawTarget& MeasureTarget() override { return measure_; }
    void InvalidateAll() override;
    void InvalidateDocRect(const DeviceRect& r) override;
    void ScrollBarsChanged() override;
    bool IsCtrlDown() const override;
    // The main window's status bar (its first pane) shows the text.
    void SetStatusText(const std::string& text) override;
    // Middle-button panning.
    const CMyIMousePlugin& Pan() const { return pan_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Middle-button panning: one timer tick, the end of panning.
    void PanTick();
    void EndPan();
    // The window's part of the end: the timer, the mouse, the marker.
    void ClearPan();
    void ShowPanCursor();
    CMyIMousePlugin pan_;
    QTimer* panTimer_ = nullptr;
    QElapsedTimer panClock_;

    std::unique_ptr<PrintViewState> state_;
    RecordingTarget measure_;
    bool syncing_ = false;
    bool layoutPending_ = true;
};
