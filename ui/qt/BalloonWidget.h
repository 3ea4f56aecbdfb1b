// The balloon help in its window: a frameless pop-up of the balloon's
// outline (rounded body and tail) pointing at a point of the control it
// explains, with a bold title, an optional close button and the body text.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

#include "ui/BalloonHelp.h"

class BalloonWidget : public QWidget {
public:
    BalloonWidget();
    ~BalloonWidget() override;

    // Shows the balloon pointing at the point (the control's coordinates;
    // the bottom middle when none is given) of the target control.
    // A click on the body opens the link target (when one is given) and
    // closes the balloon. While shown, the balloon watches the program's
    // mouse and keys for its close options and follows the target's window
    // when that moves.
    bool ShowFor(QWidget* target, const QString& title, const QString& body, unsigned options,
                 int autoCloseMs = 0, QPoint point = QPoint(-1, -1), const QString& link = QString());
    // Tests: opens a link target in place of the desktop's handler.
    static void SetLinkOpener(std::function<void(const std::string&)> opener);
    // Fades take this long (ms) unless the options switch them off.
    static constexpr int kFadeMs = 200;
    balloon::CBalloonHelp& Balloon() { return balloon_; }
    const balloon::Placement& GetPlacement() const { return placement_; }
    // The anchor on the screen.
    QPoint Anchor() const { return anchor_; }
    QRect CloseButtonRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void Appear();
    void Disappear();
    void Watch(bool on);

    balloon::CBalloonHelp balloon_;
    balloon::Placement placement_;
    QPoint anchor_;
    QString title_, body_;
    QRect titleRect_, bodyRect_;
    int timer_ = 0;
    QPointer<QWidget> target_;
    QPoint targetPoint_;
    bool watching_ = false;
};
