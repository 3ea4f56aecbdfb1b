#include "ui/qt/TransBmp.h"

#include <QFile>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "app/ResourceFiles.h"
#include "foundation/MyUtil.h"
#include "platform/StringTable.h"

QPixmap CTransBmp::LoadPicture(int id) {
    const QString path = QString::fromStdString(resources::Folder()) + QString("bitmaps/%1.xpm").arg(id);
    QPixmap pm;
    if (QFile::exists(path) && pm.load(path)) return pm;
    // A unit label: the label's text on the green of transparency.
    const std::string label = LoadStr(id);
    if (label.empty() || id < 400 || id > 800) return QPixmap();
    QFont f;
    f.setPixelSize(11);
    const QString text = QString::fromStdString(label);
    QFontMetrics fm(f);
    QPixmap out(std::max(fm.horizontalAdvance(text) + 4, 8), fm.height() + 2);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(out.rect(), Qt::AlignCenter, text);
    return out;
}

bool CTransBmp::LoadBitmap(int resourceId) {
    id_ = resourceId;
    pixmap_ = LoadPicture(resourceId);
    mask_ = QBitmap();
    return !pixmap_.isNull();
}

QPixmap CTransBmp::TransparentPixmap() const {
    // A picture made with its own transparency (a unit label) keeps it.
    if (pixmap_.isNull() || pixmap_.hasAlphaChannel()) return pixmap_;
    if (mask_.isNull()) {
        const QImage image = pixmap_.toImage();
        mask_ = QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, 0), Qt::MaskInColor));
    }
    QPixmap out = pixmap_;
    out.setMask(mask_);
    return out;
}

void CTransBmp::Draw(QPainter& p, int x, int y) const { p.drawPixmap(x, y, pixmap_); }

void CTransBmp::DrawStretched(QPainter& p, const QRect& r) const { p.drawPixmap(r, pixmap_); }

void CTransBmp::DrawTransparent(QPainter& p, int x, int y) const { p.drawPixmap(x, y, TransparentPixmap()); }

void CTransBmp::DrawTransparentCentred(QPainter& p, const QRect& r, double scaleX, double scaleY) const {
    if (pixmap_.isNull()) return;
    const int w = static_cast<int>(GetWidth() * scaleX + 0.5), h = static_cast<int>(GetHeight() * scaleY + 0.5);
    const int x = r.left() + (r.width() - w) / 2, y = r.top() + (r.height() - h) / 2;
    p.drawPixmap(QRect(x, y, w, h), TransparentPixmap());
}

void CTransBmp::DrawInButtonFrame(QPainter& p, const QRect& r, bool raised) const {
    p.save();
    p.setPen(raised ? QColor(255, 255, 255) : QColor(128, 128, 128));
    p.drawLine(r.bottomLeft(), r.topLeft());
    p.drawLine(r.topLeft(), r.topRight());
    p.setPen(raised ? QColor(128, 128, 128) : QColor(255, 255, 255));
    p.drawLine(r.topRight(), r.bottomRight());
    p.drawLine(r.bottomRight(), r.bottomLeft());
    p.restore();
    const QRect inner = r.adjusted(1, 1, -1, -1);
    const int x = inner.left() + std::max((inner.width() - GetWidth()) / 2, 0);
    const int y = inner.top() + std::max((inner.height() - GetHeight()) / 2, 0);
    DrawTransparent(p, x, y);
}

void CTransBmp::DrawLeftOf(QPainter& p, const QRect& control) const {
    DrawTransparent(p, control.left() - GetWidth(), control.top());
}

void CTransBmp::DrawRightOf(QPainter& p, const QRect& control) const {
    DrawTransparent(p, control.right() + 1, control.top());
}

// ---------------------------------------------------------------- CTransBitmapBtn

CTransBitmapBtn::CTransBitmapBtn(int controlId, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QString::number(controlId));
    setAttribute(Qt::WA_Hover);
    tip_ = QString::fromStdString(CMyUtil::LoadTipText(controlId));
}

void CTransBitmapBtn::EnableTooltips(bool on) {
    tooltips_ = on;
    if (!on) setToolTip(QString());
}

void CTransBitmapBtn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width(), h = height();
    const QColor face = palette().color(QPalette::Button);
    p.fillRect(rect(), face);
    QColor first = face, second = face;
    if (hover_) {
        first = palette().color(QPalette::Light);
        second = palette().color(QPalette::Dark);
    }
    if (pressed_) std::swap(first, second);
    p.setPen(first);
    p.drawLine(0, h - 1, 0, 0);
    p.drawLine(0, 0, w - 1, 0);
    p.setPen(second);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.drawLine(w - 1, h - 1, 0, h - 1);
    const int shift = pressed_ ? 1 : 0;
    bitmap_.DrawTransparent(p, (w - bitmap_.GetWidth()) / 2 + shift, (h - bitmap_.GetHeight()) / 2 + shift);
}

void CTransBitmapBtn::enterEvent(QEnterEvent* e) {
    hover_ = true;
    if (tooltips_) setToolTip(tip_);
    update();
    QAbstractButton::enterEvent(e);
}

void CTransBitmapBtn::leaveEvent(QEvent* e) {
    hover_ = false;
    if (tooltips_) setToolTip(QString());
    update();
    QAbstractButton::leaveEvent(e);
}

void CTransBitmapBtn::mousePressEvent(QMouseEvent* e) {
    pressed_ = true;
    update();
    QAbstractButton::mousePressEvent(e);
}

void CTransBitmapBtn::mouseReleaseEvent(QMouseEvent* e) {
    pressed_ = false;
    update();
    QAbstractButton::mouseReleaseEvent(e);
}
