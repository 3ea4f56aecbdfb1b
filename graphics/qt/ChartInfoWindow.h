// The chart information window: a small tool window of the main window
// that shows, in a fixed-pitch font, the values at the read-out cursor of
// the charts in front. Ctrl+C copies its lines, Ctrl+I closes it.
#pragma once

#include <QWidget>

#include "graphics/ChartInfo.h"

class QPlainTextEdit;

class ChartInfoWindow : public QWidget {
    Q_OBJECT
public:
    // The program's window, made on first use as a tool window of the
    // owner's top-level window.
    static ChartInfoWindow* Instance(QWidget* owner);
    // The window when it exists (null before the first use).
    static ChartInfoWindow* Existing();

    ChartInfoContent& Content() { return content_; }
    // Shows the content's lines.
    void Refresh();
    // Opens the window where PlaceChartInfoWindow says.
    void Open();
    QStringList Lines() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    explicit ChartInfoWindow(QWidget* parent);
    ChartInfoContent content_;
    QPlainTextEdit* text_;
};
