// Device-independent bitmaps: the pictures users supply as Windows bitmap
// files (the company logo of the title page). A packed DIB holds the
// bitmap's header (the 40-byte information header, its 108- and 124-byte
// successors, or the old 12-byte core header), the colour table and the
// pixel rows. Files are untrusted: a file is taken only after its header
// has been checked against its length (signature, pixel offset, header
// size, dimensions, planes, bit count, colour count, compression and the
// bytes the rows need), and everything that reads the pixels goes through
// the checked description.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graphics/DrawTarget.h"

class CClipDC;
struct CFRect;

// The checked header of a packed DIB.
struct DibHeader {
    uint32_t headerSize = 0;  // 12, 40, 108 or 124
    int32_t width = 0;
    int32_t height = 0;       // negative: rows top down
    uint16_t planes = 1;
    uint16_t bitCount = 0;    // 1, 4, 8, 16, 24 or 32
    uint32_t compression = 0; // 0 plain rows, 3 bit fields (16 and 32 bits)
    uint32_t sizeImage = 0;
    uint32_t clrUsed = 0;
    uint32_t masks[3] = {0, 0, 0};  // red, green, blue of bit fields
};

// One packed DIB: header, colour table and rows, as the file holds them
// after its 14-byte file header (the rows taken from the file's pixel
// offset).
struct PackedDib {
    DibHeader header;
    std::vector<uint8_t> bytes;  // header + colour table (+ masks) + rows
    uint32_t tableOffset = 0;    // of the colour table in bytes
    uint32_t bitsOffset = 0;     // of the rows in bytes
};

// The largest bitmap file read.
constexpr uint64_t kMaxDibFileSize = 64ull * 1024 * 1024;

enum class DibRefusal { none, notBitmap, tooLarge, damaged };

// Checks and takes the bytes of a bitmap file; empty with the reason when
// refused ("BM" missing: notBitmap; above 64 MiB or a top-down bitmap:
// tooLarge; anything else: damaged).
std::optional<PackedDib> ParseDibFile(const std::vector<uint8_t>& file, DibRefusal* reason = nullptr);
// Reads and checks a bitmap file; the file's size is checked before it is
// read.
std::optional<PackedDib> ReadDIBFile(const std::string& path, DibRefusal* reason = nullptr);
// The bytes of a bitmap file of a packed DIB with a 40-byte header (file
// header, header, colour table, rows); empty for other headers. The image
// size is stored into the DIB's header for plain rows.
std::vector<uint8_t> SaveDIB(PackedDib& dib);

int DIBWidth(const PackedDib& dib);
int DIBHeight(const PackedDib& dib);
// The colour count: the header's when given, else 2, 16 or 256 by bit
// count (0 above 8 bits).
int DIBNumColors(const DibHeader& h);
// The size of the colour table in bytes (4 per entry, 3 after a core
// header).
int PaletteSize(const DibHeader& h);
// The bytes of one row (padded to 4 bytes).
uint64_t DibRowStride(const DibHeader& h);
// The colour table as red, green, blue; empty without a table.
std::vector<COLORREF> CreateDIBPalette(const PackedDib& dib);
// The pixels as 32-bit colours, rows top down.
DeviceImage DibToImage(const PackedDib& dib);
// A packed DIB of a 1-bit picture with a 40-byte header, for tests and
// the writer.
PackedDib MakeDib(int width, int height, int bitCount, const std::vector<COLORREF>& palette);

// One bitmap as a document: opened from a file, saved to one, painted.
class CDibDoc {
public:
    CDibDoc() = default;
    virtual ~CDibDoc() = default;

    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);
    // Takes the bitmap and prepares its palette and size.
    void ReplaceHDIB(std::optional<PackedDib> dib);
    void InitDIBData();
    bool HasDib() const { return dib_.has_value(); }
    const PackedDib* GetDib() const { return dib_ ? &*dib_ : nullptr; }
    const std::vector<COLORREF>& GetPalette() const { return palette_; }
    int GetWidth() const { return sizeX_; }
    int GetHeight() const { return sizeY_; }
    const std::string& GetPathName() const { return path_; }
    // Paints the bitmap stretched into the rectangle.
    bool Draw(CClipDC& dc, const CFRect& dest) const;

private:
    std::optional<PackedDib> dib_;
    std::vector<COLORREF> palette_;
    int sizeX_ = 1, sizeY_ = 1;
    std::string path_;
};
