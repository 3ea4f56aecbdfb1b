#include "graphics/qt/QtPainterTarget.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygon>
#include <QSet>
#include <climits>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

QString ToQ(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The families fontconfig knows, looked up once.
bool HasFamily(const QString& face) {
    static const QSet<QString> families = [] {
        QSet<QString> s;
        for (const QString& f : QFontDatabase::families()) s.insert(f.toLower());
        return s;
    }();
    return families.contains(face.toLower());
}

QRect ToQRect(const DeviceRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

}  // namespace

// ---------------------------------------------------------------- fonts

QFont QtPainterTarget::MakeFont(const LogFont& font, QPaintDevice* device) {
    QString face = ToQ(font.faceName);
    if (face.isEmpty() || !HasFamily(face)) face = QStringLiteral("DejaVu Sans");
    QFont f(face);
    const int h = std::abs(font.height);
    f.setPixelSize(h > 0 ? h : 13);
    if (font.weight > 0) f.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 100, 900)));
    f.setItalic(font.italic != 0);
    f.setUnderline(font.underline != 0);
    f.setStrikeOut(font.strikeOut != 0);
    (void)device;
    return f;
}

DeviceSize QtTextMeasure::TextExtent(const LogFont& font, const std::string& text) {
    const QFont f = QtPainterTarget::MakeFont(font, device_);
    const QFontMetrics m = device_ ? QFontMetrics(f, device_) : QFontMetrics(f);
    return {m.horizontalAdvance(ToQ(text)), m.height()};
}

int QtTextMeasure::WrappedHeight(const LogFont& font, const std::string& text, int width) {
    const QFont f = QtPainterTarget::MakeFont(font, device_);
    const QFontMetrics m = device_ ? QFontMetrics(f, device_) : QFontMetrics(f);
    return m.boundingRect(QRect(0, 0, std::max(width, 1), INT_MAX / 2), Qt::TextWordWrap, ToQ(text)).height();
}

// ---------------------------------------------------------------- target

QtPainterTarget::QtPainterTarget(QPainter* painter, const DeviceCaps& caps, bool printing)
    : p_(painter), caps_(caps), printing_(printing) {
    SelectPen(pen_);
    SelectBrush(brush_);
    p_->setBackgroundMode(Qt::TransparentMode);
}

DeviceCaps QtPainterTarget::CapsOf(QPaintDevice* device) {
    DeviceCaps c;
    c.horzRes = c.physicalWidth = device->width();
    c.vertRes = c.physicalHeight = device->height();
    c.dpiX = device->logicalDpiX();
    c.dpiY = device->logicalDpiY();
    return c;
}

void QtPainterTarget::SelectPen(const DrawPen& pen) {
    pen_ = pen;
    if (pen.style == DrawPen::kNull) {
        p_->setPen(Qt::NoPen);
        return;
    }
    QPen q(Colour(pen.colour));
    q.setWidth(pen.width);  // 0: cosmetic, one pixel
    switch (pen.style) {
    case DrawPen::kDash: q.setStyle(Qt::DashLine); break;
    case DrawPen::kDot:
    case DrawPen::kAlternate: q.setStyle(Qt::DotLine); break;
    default: q.setStyle(Qt::SolidLine); break;
    }
    q.setCapStyle(pen.width > 1 ? Qt::RoundCap : Qt::FlatCap);
    q.setJoinStyle(Qt::RoundJoin);
    p_->setPen(q);
}

void QtPainterTarget::SelectBrush(const DrawBrush& brush) {
    brush_ = brush;
    if (brush.style == DrawBrush::kHollow) p_->setBrush(Qt::NoBrush);
    else p_->setBrush(QBrush(Colour(brush.colour)));
}

void QtPainterTarget::SelectFont(const LogFont& font) {
    font_ = font;
    p_->setFont(MakeFont(font, p_->device()));
}

void QtPainterTarget::SetBackgroundTransparent(bool transparent) {
    p_->setBackgroundMode(transparent ? Qt::TransparentMode : Qt::OpaqueMode);
}

void QtPainterTarget::SetXorMode(bool on) {
    // Raster devices only; printers and PDF keep plain drawing.
    if (printing_) return;
    p_->setCompositionMode(on ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver);
}

bool QtPainterTarget::LineTo(int x, int y) {
    p_->drawLine(pos_.x, pos_.y, x, y);
    pos_ = {x, y};
    return true;
}

bool QtPainterTarget::Polygon(const std::vector<DevicePoint>& points) {
    if (points.size() < 2) return false;
    QPolygon poly;
    for (const DevicePoint& d : points) poly << QPoint(d.x, d.y);
    p_->drawPolygon(poly);
    return true;
}

bool QtPainterTarget::Rectangle(int left, int top, int right, int bottom) {
    p_->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    return true;
}

bool QtPainterTarget::RoundRect(int left, int top, int right, int bottom, int w, int h) {
    p_->drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), w / 2.0, h / 2.0);
    return true;
}

bool QtPainterTarget::Ellipse(int left, int top, int right, int bottom) {
    p_->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    return true;
}

void QtPainterTarget::ArcAngles(int l, int t, int r, int b, int x3, int y3, int x4, int y4, int& start16,
                                int& span16) {
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    // y grows downward on the device: an anticlockwise angle on the screen
    // is atan2 of the negated y.
    const double a3 = std::atan2(-(y3 - cy), x3 - cx) * 180.0 / kPi;
    const double a4 = std::atan2(-(y4 - cy), x4 - cx) * 180.0 / kPi;
    double span = a4 - a3;
    while (span <= 0) span += 360.0;
    while (span > 360.0) span -= 360.0;
    start16 = static_cast<int>(std::lround(a3 * 16));
    span16 = static_cast<int>(std::lround(span * 16));
}

bool QtPainterTarget::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
    int s, n;
    ArcAngles(l, t, r, b, x3, y3, x4, y4, s, n);
    p_->drawArc(QRect(l, t, r - l - 1, b - t - 1), s, n);
    return true;
}

bool QtPainterTarget::Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
    int s, n;
    ArcAngles(l, t, r, b, x3, y3, x4, y4, s, n);
    p_->drawChord(QRect(l, t, r - l - 1, b - t - 1), s, n);
    return true;
}

bool QtPainterTarget::Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
    int s, n;
    ArcAngles(l, t, r, b, x3, y3, x4, y4, s, n);
    p_->drawPie(QRect(l, t, r - l - 1, b - t - 1), s, n);
    return true;
}

bool QtPainterTarget::AngleArc(int x, int y, unsigned radius, float startAngle, float sweepAngle) {
    // A line from the current position to the arc's start, then the arc.
    const double a = startAngle * kPi / 180.0;
    const int sx = x + static_cast<int>(std::lround(radius * std::cos(a)));
    const int sy = y - static_cast<int>(std::lround(radius * std::sin(a)));
    p_->drawLine(pos_.x, pos_.y, sx, sy);
    const int rr = static_cast<int>(radius);
    p_->drawArc(QRect(x - rr, y - rr, 2 * rr, 2 * rr), static_cast<int>(std::lround(startAngle * 16)),
                static_cast<int>(std::lround(sweepAngle * 16)));
    const double e = (startAngle + sweepAngle) * kPi / 180.0;
    pos_ = {x + static_cast<int>(std::lround(radius * std::cos(e))),
            y - static_cast<int>(std::lround(radius * std::sin(e)))};
    return true;
}

COLORREF QtPainterTarget::SetPixel(int x, int y, COLORREF colour) {
    const QPen old = p_->pen();
    p_->setPen(QPen(Colour(colour), 0));
    p_->drawPoint(x, y);
    p_->setPen(old);
    return colour;
}

void QtPainterTarget::FillRect(const DeviceRect& rect, COLORREF colour) {
    p_->fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), Colour(colour));
}

bool QtPainterTarget::TextOut(int x, int y, const std::string& text) {
    const QPen old = p_->pen();
    p_->setPen(Colour(textColour_));
    const QFontMetrics m(p_->font(), p_->device());
    p_->save();
    p_->translate(x, y);
    if (font_.escapement != 0) p_->rotate(-font_.escapement / 10.0);
    p_->drawText(0, m.ascent(), ToQ(text));
    p_->restore();
    p_->setPen(old);
    return true;
}

int QtPainterTarget::AlignmentOf(unsigned format) {
    int flags = 0;
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    if (format & DT_SINGLELINE) flags |= Qt::TextSingleLine;
    if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
    if (format & DT_NOCLIP) flags |= Qt::TextDontClip;
    return flags;
}

int QtPainterTarget::DrawText(const std::string& text, DeviceRect& rect, unsigned format) {
    const QFontMetrics m(p_->font(), p_->device());
    const QString t = ToQ(text);
    const int flags = AlignmentOf(format);
    if (format & DT_CALCRECT) {
        const int width = (format & DT_WORDBREAK) ? std::max(rect.right - rect.left, 1) : INT_MAX / 2;
        const QRect b = m.boundingRect(QRect(rect.left, rect.top, width, INT_MAX / 2),
                                       flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom),
                                       t);
        rect.right = rect.left + b.width();
        rect.bottom = rect.top + b.height();
        return b.height();
    }
    const QPen old = p_->pen();
    p_->setPen(Colour(textColour_));
    QRect bounds;
    const QRect r(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // A wrapped text breaks into lines and is cut by the rectangle; a single
    // line too long for it ends with an ellipsis.
    if ((format & DT_END_ELLIPSIS) && !(format & DT_WORDBREAK)) {
        p_->drawText(r, flags, m.elidedText(t, Qt::ElideRight, r.width()), &bounds);
    } else {
        p_->drawText(r, flags, t, &bounds);
    }
    p_->setPen(old);
    return bounds.height();
}

DeviceSize QtPainterTarget::GetTextExtent(const std::string& text) {
    const QFontMetrics m(p_->font(), p_->device());
    return {m.horizontalAdvance(ToQ(text)), m.height()};
}

void QtPainterTarget::DrawImage(const DeviceRect& dest, const DeviceImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return;
    const QImage img(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                     image.width * 4, QImage::Format_ARGB32);
    p_->drawImage(QRect(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top), img);
}

DeviceRect QtPainterTarget::GetVisibleRect() const {
    if (p_->hasClipping()) {
        const QRect r = p_->clipBoundingRect().toAlignedRect();
        return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }
    return {0, 0, caps_.horzRes, caps_.vertRes};
}
