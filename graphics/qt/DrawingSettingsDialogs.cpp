#include "graphics/qt/DrawingSettingsDialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <string>

#include "foundation/UnitContext.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "platform/StringTable.h"

namespace drawingsettings_qt {

constexpr int kStrLineStyleCaption = 78701;
constexpr int kStrViewSizeCaption = 78708;
constexpr int kStrCurrentSize = 32802;
constexpr int kStrNewSize = 32803;
constexpr int kDrawingsUnitMm = 694;

QString DrawingsQ(const std::string& s) { return QString::fromStdString(s); }

std::function<bool(uint32_t&, QWidget*)>& LineStyleChooser() {
    static std::function<bool(uint32_t&, QWidget*)> chooser;
    return chooser;
}

Qt::PenStyle LineStylePenStyle(int style) {
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// The five styles: control id, text id, style.
struct LineStyleChoice {
    int control, text, style;
};
constexpr LineStyleChoice kLineStyles[] = {
    {3372, 78702, 0}, {3373, 78703, 1}, {3375, 78704, 2}, {3374, 78705, 3}, {3376, 78706, 4},
};

// The arrows of the view-size dialog, painted on its frame.
class ViewSizeArrowFrame : public QGroupBox {
public:
    ViewSizeArrowFrame(const std::vector<ViewSizeArrow>* arrows, QWidget* parent) : QGroupBox(parent), arrows_(arrows) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QGroupBox::paintEvent(event);
        QPainter p(this);
        for (const ViewSizeArrow& a : *arrows_)
            for (const std::vector<int>& s : ArrowStrokes(a)) p.drawLine(s[0], s[1], s[2], s[3]);
    }

private:
    const std::vector<ViewSizeArrow>* arrows_;
};

}  // namespace drawingsettings_qt

using namespace drawingsettings_qt;

// ---------------------------------------------------------------- line style

CDlgChangeLineStyle::CDlgChangeLineStyle(uint32_t colour, int style, QWidget* parent)
    : QDialog(parent), style_(style), colour_(colour) {
    setObjectName("460");
    setWindowTitle(DrawingsQ(LoadStr(kStrLineStyleCaption)));
    auto* layout = new QVBoxLayout(this);
    for (const LineStyleChoice& c : kLineStyles) {
        auto* radio = new QRadioButton(DrawingsQ(LoadStr(c.text)), this);
        radio->setObjectName(QString::number(c.control));
        radio->setChecked(c.style == style);
        const int value = c.style;
        connect(radio, &QRadioButton::clicked, this, [this, value] {
            style_ = value;
            update();
        });
        layout->addWidget(radio);
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* colourButton = new QPushButton(DrawingsQ(LoadStr(78707)), this);
    colourButton->setObjectName("3371");
    colourButton_ = colourButton;
    connect(colourButton, &QPushButton::clicked, this, [this] { ChooseColour(); });
    row->addWidget(colourButton);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CDlgChangeLineStyle::SetColourChooser(std::function<bool(uint32_t&, QWidget*)> chooser) {
    LineStyleChooser() = std::move(chooser);
}

void CDlgChangeLineStyle::ChooseColour() {
    uint32_t chosen = colour_;
    bool ok = false;
    if (LineStyleChooser()) {
        ok = LineStyleChooser()(chosen, this);
    } else {
        const QColor was(static_cast<int>(colour_ & 0xFF), static_cast<int>((colour_ >> 8) & 0xFF),
                         static_cast<int>((colour_ >> 16) & 0xFF));
        const QColor c = QColorDialog::getColor(was, this);
        ok = c.isValid();
        if (ok)
            chosen = static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
                     (static_cast<uint32_t>(c.blue()) << 16);
    }
    if (!ok) return;
    colour_ = chosen;
    update();
}

void CDlgChangeLineStyle::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The preview: a line of the pen from the left to the "Color" button,
    // at the button's height.
    QPainter p(this);
    QPen pen(QColor(static_cast<int>(colour_ & 0xFF), static_cast<int>((colour_ >> 8) & 0xFF),
                    static_cast<int>((colour_ >> 16) & 0xFF)));
    pen.setStyle(LineStylePenStyle(style_));
    pen.setWidth(0);
    p.setPen(pen);
    const QRect b = colourButton_->geometry();
    p.drawLine(7, b.center().y(), b.left(), b.center().y());
}

// ---------------------------------------------------------------- view size

CDlgChangeViewSize::CDlgChangeViewSize(QWidget* parent, const ViewSizeSource* source)
    : QDialog(parent), hasSource_(source != nullptr), source_(source ? *source : ViewSizeSource()) {
    setObjectName("241");
    setWindowTitle(DrawingsQ(LoadStr(kStrViewSizeCaption)));
    CUserDefinedFormat* format = Units().GetUnitFormat();
    displayUnit_ = format ? format->GetColumnUnit(42, 1) : kDrawingsUnitMm;
    if (displayUnit_ <= 0) displayUnit_ = kDrawingsUnitMm;
    if (hasSource_)
        change_ = ProposeViewSizeChange(source_.width, source_.height, source_.minX, source_.minY, source_.maxX,
                                        source_.maxY);

    auto* layout = new QVBoxLayout(this);
    current_ = new QLabel(this);
    current_->setObjectName("1087");
    newSize_ = new QLabel(this);
    newSize_->setObjectName("1088");
    layout->addWidget(current_);
    layout->addWidget(newSize_);
    auto* frame = new ViewSizeArrowFrame(&arrows_, this);
    frame->setObjectName("1089");
    frame->setMinimumSize(220, 140);
    frame_ = frame;
    auto* grid = new QGridLayout(frame);
    const int ids[4] = {1081, 1079, 1080, 1082};
    const int labels[4] = {78709, 78710, 78711, 78712};
    const int places[4][2] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}};
    const float values[4] = {change_.top, change_.left, change_.right, change_.bottom};
    const std::string unit = LoadStr(displayUnit_);
    for (int i = 0; i < 4; ++i) {
        auto* box = new QWidget(frame);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(DrawingsQ(LoadStr(labels[i])), box));
        edits_[i] = new QLineEdit(box);
        edits_[i]->setObjectName(QString::number(ids[i]));
        std::string text;
        char number[64];
        std::snprintf(number, sizeof number, "%g", static_cast<double>(values[i]));
        if (!UnitConverter::ConvertText(kDrawingsUnitMm, number, displayUnit_, text)) text = number;
        edits_[i]->setText(DrawingsQ(text));
        edits_[i]->installEventFilter(this);
        h->addWidget(edits_[i]);
        h->addWidget(new QLabel(DrawingsQ(unit), box));
        grid->addWidget(box, places[i][0], places[i][1]);
    }
    layout->addWidget(frame);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        ReadEdits();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    if (hasSource_)
        current_->setText(DrawingsQ(FormatViewSizeText(LoadStr(kStrCurrentSize), source_.width, source_.height, displayUnit_)));
    ReadEdits();
    edits_[0]->setFocus();
    edits_[0]->selectAll();
}

QString CDlgChangeViewSize::CurrentSizeText() const { return current_->text(); }
QString CDlgChangeViewSize::NewSizeText() const { return newSize_->text(); }

void CDlgChangeViewSize::ReadEdits() {
    float* targets[4] = {&change_.top, &change_.left, &change_.right, &change_.bottom};
    for (int i = 0; i < 4; ++i) {
        // The value in the display unit, negatives allowed; what cannot be
        // read keeps the change as it was.
        std::string mm;
        if (UnitConverter::ConvertText(displayUnit_, edits_[i]->text().toStdString(), kDrawingsUnitMm, mm)) {
            char* end = nullptr;
            const float v = std::strtof(mm.c_str(), &end);
            if (end != mm.c_str()) *targets[i] = v;
        }
    }
    if (hasSource_)
        newSize_->setText(DrawingsQ(FormatViewSizeText(LoadStr(kStrNewSize), source_.width + change_.left + change_.right,
                                               source_.height + change_.top + change_.bottom, displayUnit_)));
    const QRect r = frame_->rect();
    arrows_ = ViewSizeArrows(change_, r.left(), r.top(), r.right(), r.bottom());
    frame_->update();
}

bool CDlgChangeViewSize::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        for (QLineEdit* e : edits_)
            if (watched == e) ReadEdits();
    return QDialog::eventFilter(watched, event);
}
