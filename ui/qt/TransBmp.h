// Pictures of the program's bitmaps drawn opaque, stretched or transparent
// (the colour of the top-left pixel lets the background through), and the
// flat picture button that rises under the mouse and sinks while pressed.
//
// A bitmap id names a picture file "bitmaps/<id>.xpm" in the resources
// folder; a unit id without a file (the unit labels: the bitmap id of a
// unit is its string id) is drawn from the unit's label text.
#pragma once

#include <QAbstractButton>
#include <QBitmap>
#include <QPixmap>
#include <string>

class QPainter;
class QWidget;

class CTransBmp {
public:
    CTransBmp() = default;
    explicit CTransBmp(int resourceId) { LoadBitmap(resourceId); }

    // Loads the picture of the id; false when there is none.
    bool LoadBitmap(int resourceId);
    int GetResourceId() const { return id_; }
    int GetWidth() const { return pixmap_.width(); }
    int GetHeight() const { return pixmap_.height(); }
    bool IsNull() const { return pixmap_.isNull(); }
    const QPixmap& Pixmap() const { return pixmap_; }

    void Draw(QPainter& p, int x, int y) const;
    void DrawStretched(QPainter& p, const QRect& r) const;
    void DrawTransparent(QPainter& p, int x, int y) const;
    // At the scaled size, centred in the rectangle (offsets truncated
    // toward zero).
    void DrawTransparentCentred(QPainter& p, const QRect& r, double scaleX = 1.0, double scaleY = 1.0) const;
    // A push-button frame (sunken when not raised) with the picture inside,
    // never left of or above the frame's inner corner.
    void DrawInButtonFrame(QPainter& p, const QRect& r, bool raised) const;
    // Beside a control of a dialog: touching its left or right edge, at its
    // top (the control's rectangle in the dialog's coordinates).
    void DrawLeftOf(QPainter& p, const QRect& control) const;
    void DrawRightOf(QPainter& p, const QRect& control) const;

    // The picture with its transparent colour taken out.
    QPixmap TransparentPixmap() const;
    // The picture of an id (a file, or a unit label's text); null when none.
    static QPixmap LoadPicture(int resourceId);

private:
    int id_ = 0;
    QPixmap pixmap_;
    mutable QBitmap mask_;
};

class CTransBitmapBtn : public QAbstractButton {
    Q_OBJECT
public:
    // The control id doubles as the string id of the tool tip (the part
    // after the last line feed).
    CTransBitmapBtn(int controlId, QWidget* parent = nullptr);
    void LoadBitmap(int resourceId) { bitmap_.LoadBitmap(resourceId); update(); }
    void EnableTooltips(bool on);
    bool IsHovered() const { return hover_; }
    bool IsPressed() const { return pressed_; }
    QString TipText() const { return tip_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    CTransBmp bitmap_;
    QString tip_;
    bool hover_ = false;
    bool pressed_ = false;
    bool tooltips_ = true;
};
