// The fonts the views, grids and dialogs share: the grid header font, the
// grid cell font and the output fonts for the screen and the printer, each
// with its text colour, as the user chose them on the font page of the
// preferences. They live once for the program and are stored in the user
// preferences file. The window side makes its fonts from these records;
// a face the desktop does not have is substituted by the desktop.
#pragma once

#include <cstdint>
#include <string>

class Archive;

// A font as it is stored: the fields of the preferences record.
struct LogFont {
    int32_t height = 0;  // negative: the character height in pixels
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::string faceName;
    friend bool operator==(const LogFont&, const LogFont&) = default;
};

class CFontProvider {
public:
    virtual ~CFontProvider() = default;

    static LogFont GetGridHeaderLogFont();
    static LogFont GetGridCellLogFont();
    static uint32_t GetGridHeaderFontColour();
    static uint32_t GetGridCellFontColour();
    static void SetGridHeaderLogFont(const LogFont& font);
    static void SetGridCellLogFont(const LogFont& font);
    static void SetGridHeaderFontColour(uint32_t colour);
    static void SetGridCellFontColour(uint32_t colour);
    static LogFont GetOutputLogFont(bool printer);
    static uint32_t GetOutputFontColour(bool printer);
    static void SetOutputLogFont(const LogFont& font, bool printer);
    static void SetOutputFontColour(uint32_t colour, bool printer);
    // The output font with weight 700 and its height two units larger in
    // magnitude.
    static LogFont GetBoldOutputLogFont(bool printer);
    // The output font (bold when asked) for the device kind with its height
    // scaled (rounded, halves away from zero) and, for a rotation other
    // than 0, turned a quarter turn: escapement and orientation 900 for a
    // positive rotation, -900 for a negative one. The font is made on
    // demand by the device it is selected into.
    static LogFont CreateOutputFont(bool printer, float scale, int rotation, bool bold);
    // The font of the program's message dialog.
    static LogFont GetMessageFont();

    // Every font back to its default: the grid fonts "MS Sans Serif" of 8
    // points, the output fonts "Arial" of 8 points, all black.
    static void ResetFonts();
    static void ResetGridHeaderFont();
    static void ResetGridCellFont();
    static void ResetOutputFonts();
    // The default of a font of a face and points (a point font at 96 dpi).
    static LogFont MakePointFont(const std::string& face, int points);

    // The font part of the preferences file: the grid header, the grid cell
    // and the screen output record, then the printer output record (read
    // only from files newer than version 6015; older ones copy the screen
    // font). A record with an empty face resets every font.
    static void SerializeFonts(Archive& ar, int fileVersion);
    static void SerializeLogFont(Archive& ar, LogFont& font, uint32_t& colour);
};
