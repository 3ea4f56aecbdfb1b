#include "graphics/FontProvider.h"

#include "foundation/MyUtil.h"
#include "platform/Archive.h"

namespace fontprovider {

constexpr int kDefaultCharSet = 1;
constexpr int kPrinterRecordVersion = 6015;

struct FontSetting {
    LogFont font;
    uint32_t colour = 0;
};

struct Fonts {
    FontSetting gridHeader, gridCell, outputScreen, outputPrinter;
    bool made = false;
};

Fonts& Store() {
    static Fonts fonts;
    if (!fonts.made) {
        fonts.made = true;
        fonts.gridHeader.font = fonts.gridCell.font = CFontProvider::MakePointFont("MS Sans Serif", 8);
        fonts.outputScreen.font = fonts.outputPrinter.font = CFontProvider::MakePointFont("Arial", 8);
    }
    return fonts;
}

}  // namespace fontprovider

LogFont CFontProvider::MakePointFont(const std::string& face, int points) {
    LogFont f;
    // A point font at the screen's 96 pixels per inch, rounded.
    f.height = -((points * 96 + 36) / 72);
    f.charSet = fontprovider::kDefaultCharSet;
    f.faceName = face;
    return f;
}

LogFont CFontProvider::GetGridHeaderLogFont() { return fontprovider::Store().gridHeader.font; }
LogFont CFontProvider::GetGridCellLogFont() { return fontprovider::Store().gridCell.font; }
uint32_t CFontProvider::GetGridHeaderFontColour() { return fontprovider::Store().gridHeader.colour; }
uint32_t CFontProvider::GetGridCellFontColour() { return fontprovider::Store().gridCell.colour; }
void CFontProvider::SetGridHeaderLogFont(const LogFont& font) { fontprovider::Store().gridHeader.font = font; }
void CFontProvider::SetGridCellLogFont(const LogFont& font) { fontprovider::Store().gridCell.font = font; }
void CFontProvider::SetGridHeaderFontColour(uint32_t c) { fontprovider::Store().gridHeader.colour = c; }
void CFontProvider::SetGridCellFontColour(uint32_t c) { fontprovider::Store().gridCell.colour = c; }

LogFont CFontProvider::GetOutputLogFont(bool printer) {
    return printer ? fontprovider::Store().outputPrinter.font : fontprovider::Store().outputScreen.font;
}

uint32_t CFontProvider::GetOutputFontColour(bool printer) {
    return printer ? fontprovider::Store().outputPrinter.colour : fontprovider::Store().outputScreen.colour;
}

void CFontProvider::SetOutputLogFont(const LogFont& font, bool printer) {
    (printer ? fontprovider::Store().outputPrinter : fontprovider::Store().outputScreen).font = font;
}

void CFontProvider::SetOutputFontColour(uint32_t colour, bool printer) {
    (printer ? fontprovider::Store().outputPrinter : fontprovider::Store().outputScreen).colour = colour;
}

LogFont CFontProvider::GetBoldOutputLogFont(bool printer) {
    LogFont f = GetOutputLogFont(printer);
    f.weight = 700;
    f.height = f.height < 0 ? f.height - 2 : f.height + 2;
    return f;
}

LogFont CFontProvider::CreateOutputFont(bool printer, float scale, int rotation, bool bold) {
    LogFont f = bold ? GetBoldOutputLogFont(printer) : GetOutputLogFont(printer);
    f.height = CMyUtil::Round(static_cast<float>(f.height) * scale);
    if (rotation != 0) f.escapement = f.orientation = rotation > 0 ? 900 : -900;
    return f;
}

LogFont CFontProvider::GetMessageFont() { return MakePointFont("MS Sans Serif", 8); }

void CFontProvider::ResetGridHeaderFont() {
    fontprovider::Store().gridHeader = {MakePointFont("MS Sans Serif", 8), 0};
}

void CFontProvider::ResetGridCellFont() { fontprovider::Store().gridCell = {MakePointFont("MS Sans Serif", 8), 0}; }

void CFontProvider::ResetOutputFonts() {
    fontprovider::Store().outputScreen = {MakePointFont("Arial", 8), 0};
    fontprovider::Store().outputPrinter = fontprovider::Store().outputScreen;
}

void CFontProvider::ResetFonts() {
    ResetGridHeaderFont();
    ResetGridCellFont();
    ResetOutputFonts();
}

void CFontProvider::SerializeLogFont(Archive& ar, LogFont& f, uint32_t& colour) {
    if (ar.IsStoring()) {
        ar << f.charSet << f.clipPrecision << f.escapement << f.faceName << f.height << f.italic << f.orientation
           << f.outPrecision << f.pitchAndFamily << f.quality << f.strikeOut << f.underline << f.weight << f.width
           << colour;
        return;
    }
    ar >> f.charSet >> f.clipPrecision >> f.escapement >> f.faceName >> f.height >> f.italic >> f.orientation >>
        f.outPrecision >> f.pitchAndFamily >> f.quality >> f.strikeOut >> f.underline >> f.weight >> f.width >>
        colour;
}

void CFontProvider::SerializeFonts(Archive& ar, int fileVersion) {
    fontprovider::Fonts& s = fontprovider::Store();
    if (ar.IsStoring()) {
        SerializeLogFont(ar, s.gridHeader.font, s.gridHeader.colour);
        SerializeLogFont(ar, s.gridCell.font, s.gridCell.colour);
        SerializeLogFont(ar, s.outputScreen.font, s.outputScreen.colour);
        SerializeLogFont(ar, s.outputPrinter.font, s.outputPrinter.colour);
        return;
    }
    bool reset = false;
    fontprovider::FontSetting* records[3] = {&s.gridHeader, &s.gridCell, &s.outputScreen};
    for (fontprovider::FontSetting* r : records) {
        SerializeLogFont(ar, r->font, r->colour);
        if (r->font.faceName.empty()) reset = true;
    }
    if (fileVersion > fontprovider::kPrinterRecordVersion) {
        SerializeLogFont(ar, s.outputPrinter.font, s.outputPrinter.colour);
        if (s.outputPrinter.font.faceName.empty()) reset = true;
    } else {
        s.outputPrinter = s.outputScreen;
    }
    if (reset) ResetFonts();
}
