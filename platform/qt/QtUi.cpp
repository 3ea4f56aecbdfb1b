#include "platform/qt/QtUi.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStyle>
#include <clocale>

namespace plat {

void RestoreNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

int QtUi::MessageBox(const std::string& text, unsigned style, const std::string& caption, int) {
    QMessageBox box(main_);
    box.setText(QString::fromUtf8(text.c_str()));
    box.setWindowTitle(caption.empty() ? QStringLiteral("DRUX") : QString::fromUtf8(caption.c_str()));
    switch (style & MsgIconMask) {
    case MsgIconError: box.setIcon(QMessageBox::Critical); break;
    case MsgIconQuestion: box.setIcon(QMessageBox::Question); break;
    case MsgIconWarning: box.setIcon(QMessageBox::Warning); break;
    case MsgIconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B { QMessageBox::StandardButton b; int id; };
    std::vector<B> buttons;
    switch (style & MsgButtonMask) {
    case MsgOkCancel: buttons = {{QMessageBox::Ok, IdOk}, {QMessageBox::Cancel, IdCancel}}; break;
    case MsgAbortRetryIgnore:
        buttons = {{QMessageBox::Abort, IdAbort}, {QMessageBox::Retry, IdRetry}, {QMessageBox::Ignore, IdIgnore}};
        break;
    case MsgYesNoCancel:
        buttons = {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}, {QMessageBox::Cancel, IdCancel}};
        break;
    case MsgYesNo: buttons = {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}}; break;
    case MsgRetryCancel: buttons = {{QMessageBox::Retry, IdRetry}, {QMessageBox::Cancel, IdCancel}}; break;
    default: buttons = {{QMessageBox::Ok, IdOk}}; break;
    }
    QMessageBox::StandardButtons set;
    for (auto& b : buttons) set |= b.b;
    box.setStandardButtons(set);
    size_t def = (style & MsgDefButton3) ? 2 : (style & MsgDefButton2) ? 1 : 0;
    if (def < buttons.size()) box.setDefaultButton(buttons[def].b);
    int r = box.exec();
    for (auto& b : buttons)
        if (r == b.b) return b.id;
    return (style & MsgButtonMask) == MsgOk ? IdOk : IdCancel;
}

void QtUi::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void QtUi::EndWaitCursor() { QApplication::restoreOverrideCursor(); }

ClipboardResult QtUi::SetClipboardText(const std::string& text, int) {
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) return ClipboardResult::cannotOpen;
    cb->setText(QString::fromUtf8(text.c_str()));
    return ClipboardResult::ok;
}

bool QtUi::GetClipboardText(std::string& text) {
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) return false;
    text = cb->text().toStdString();
    return true;
}

int QtUi::ScreenWidth() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

int QtUi::ScreenHeight() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

int QtUi::CaptionButtonHeight() { return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight); }

std::vector<PrinterInfo> QtUi::Printers() {
    std::vector<PrinterInfo> out;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters()) {
        PrinterInfo info;
        info.name = p.printerName().toStdString();
        info.driver = p.makeAndModel().toStdString();
        info.port = p.location().toStdString();
        info.isDefault = p.printerName() == defaultName;
        out.push_back(std::move(info));
    }
    return out;
}

PrinterPage QtUi::DefaultPrinterPage() {
    PrinterPage page;
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a printer the page is the one a PDF is printed on (the
    // locale's paper with the default margins), so that reports keep a
    // page to be laid out on.
    std::unique_ptr<QPrinter> owned =
        info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution) : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    QPrinter& printer = *owned;
    if (info.isNull()) printer.setOutputFormat(QPrinter::PdfFormat);
    const QPageLayout layout = printer.pageLayout();
    const int dpi = printer.resolution();
    if (dpi <= 0) return page;
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    page.valid = true;
    page.dpiX = page.dpiY = dpi;
    page.physicalWidth = full.width();
    page.physicalHeight = full.height();
    page.printableWidth = paint.width();
    page.printableHeight = paint.height();
    page.offsetX = paint.left();
    page.offsetY = paint.top();
    return page;
}

bool QtUi::FindFontFile(const std::string& face, std::string& path) {
    path.clear();
    if (face.empty()) return true;
    // Fontconfig's best match for the family in its default style.
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return true;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return true;
    FcChar8* file = nullptr;
    if (result == FcResultMatch && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
    return true;
}

std::vector<std::string> QtUi::FontFaceNames() {
    std::vector<std::string> out;
    for (const QString& f : QFontDatabase::families()) out.push_back(f.toStdString());
    return out;
}

void QtUi::PostQuit(int code) { QApplication::exit(code); }

}  // namespace plat
