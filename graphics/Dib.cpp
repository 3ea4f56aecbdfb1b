#include "graphics/Dib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "graphics/ClipDC.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

bool Refuse(DibRefusal* reason, DibRefusal why) {
    if (reason) *reason = why;
    return false;
}

// Bytes of the bit-field masks that follow a 40-byte header.
uint32_t MaskBytes(const DibHeader& h) { return h.headerSize == 40 && h.compression == 3 ? 12u : 0u; }

int MaskShift(uint32_t mask) {
    if (!mask) return 0;
    int s = 0;
    while (!(mask & 1u)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

uint32_t Scale(uint32_t value, uint32_t mask) {
    if (!mask) return 0;
    const uint32_t max = mask >> MaskShift(mask);
    return max ? (((value & mask) >> MaskShift(mask)) * 255u + max / 2) / max : 0;
}

}  // namespace

int DIBNumColors(const DibHeader& h) {
    if (h.headerSize != 12 && h.clrUsed != 0) return static_cast<int>(h.clrUsed);
    switch (h.bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

int PaletteSize(const DibHeader& h) { return DIBNumColors(h) * (h.headerSize == 12 ? 3 : 4); }

uint64_t DibRowStride(const DibHeader& h) {
    return ((static_cast<uint64_t>(h.bitCount) * static_cast<uint64_t>(std::abs(h.width)) + 31) / 32) * 4;
}

int DIBWidth(const PackedDib& dib) { return dib.header.width; }
int DIBHeight(const PackedDib& dib) { return dib.header.height; }

std::optional<PackedDib> ParseDibFile(const std::vector<uint8_t>& file, DibRefusal* reason) {
    if (reason) *reason = DibRefusal::none;
    const uint64_t size = file.size();
    if (size < 2 || file[0] != 'B' || file[1] != 'M') return Refuse(reason, DibRefusal::notBitmap), std::nullopt;
    if (size < 14) return Refuse(reason, DibRefusal::damaged), std::nullopt;
    if (size > kMaxDibFileSize) return Refuse(reason, DibRefusal::tooLarge), std::nullopt;
    const uint32_t offBits = U32(&file[10]);
    if (size < 18) return Refuse(reason, DibRefusal::damaged), std::nullopt;
    DibHeader h;
    h.headerSize = U32(&file[14]);
    if (h.headerSize != 12 && h.headerSize != 40 && h.headerSize != 108 && h.headerSize != 124)
        return Refuse(reason, DibRefusal::damaged), std::nullopt;
    if (14 + static_cast<uint64_t>(h.headerSize) > size) return Refuse(reason, DibRefusal::damaged), std::nullopt;
    const uint8_t* p = &file[14];
    if (h.headerSize == 12) {
        h.width = U16(p + 4);
        h.height = U16(p + 6);
        h.planes = U16(p + 8);
        h.bitCount = U16(p + 10);
    } else {
        h.width = static_cast<int32_t>(U32(p + 4));
        h.height = static_cast<int32_t>(U32(p + 8));
        h.planes = U16(p + 12);
        h.bitCount = U16(p + 14);
        h.compression = U32(p + 16);
        h.sizeImage = U32(p + 20);
        h.clrUsed = U32(p + 32);
    }
    if (h.height < 0) return Refuse(reason, DibRefusal::tooLarge), std::nullopt;
    if (h.width < 1 || h.width > 32767 || h.height < 1 || h.height > 32767 || h.planes != 1)
        return Refuse(reason, DibRefusal::damaged), std::nullopt;
    switch (h.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return Refuse(reason, DibRefusal::damaged), std::nullopt;
    }
    const bool bitFields = h.compression == 3 && (h.bitCount == 16 || h.bitCount == 32);
    if (h.compression != 0 && !bitFields) return Refuse(reason, DibRefusal::damaged), std::nullopt;
    if (h.bitCount <= 8 && h.clrUsed > (1u << h.bitCount)) return Refuse(reason, DibRefusal::damaged), std::nullopt;
    if (h.bitCount > 8 && h.clrUsed > (1u << 24)) return Refuse(reason, DibRefusal::damaged), std::nullopt;
    const uint64_t maskBytes = MaskBytes(h);
    const uint64_t tableStart = 14 + static_cast<uint64_t>(h.headerSize) + maskBytes;
    const uint64_t table = static_cast<uint64_t>(PaletteSize(h));
    if (tableStart + table > offBits || offBits > size) return Refuse(reason, DibRefusal::damaged), std::nullopt;
    if (bitFields) {
        const uint8_t* m = h.headerSize == 40 ? &file[14 + 40] : p + 40;
        for (int i = 0; i < 3; ++i) h.masks[i] = U32(m + 4 * i);
    } else if (h.bitCount == 16) {
        h.masks[0] = 0x7C00;
        h.masks[1] = 0x03E0;
        h.masks[2] = 0x001F;
    }
    const uint64_t rows = DibRowStride(h) * static_cast<uint64_t>(h.height);
    if (rows > size - offBits) return Refuse(reason, DibRefusal::damaged), std::nullopt;
    PackedDib dib;
    dib.header = h;
    const uint64_t head = tableStart - 14 + table;
    dib.bytes.reserve(static_cast<size_t>(head + rows));
    dib.bytes.insert(dib.bytes.end(), file.begin() + 14, file.begin() + static_cast<std::ptrdiff_t>(14 + head));
    dib.bytes.insert(dib.bytes.end(), file.begin() + offBits, file.begin() + static_cast<std::ptrdiff_t>(offBits + rows));
    dib.tableOffset = static_cast<uint32_t>(tableStart - 14);
    dib.bitsOffset = static_cast<uint32_t>(head);
    return dib;
}

std::optional<PackedDib> ReadDIBFile(const std::string& path, DibRefusal* reason) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Refuse(reason, DibRefusal::damaged), std::nullopt;
    if (size > kMaxDibFileSize) {
        if (reason) *reason = DibRefusal::tooLarge;
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    if (!plat::ReadFileBytes(path, bytes)) return Refuse(reason, DibRefusal::damaged), std::nullopt;
    return ParseDibFile(bytes, reason);
}

std::vector<uint8_t> SaveDIB(PackedDib& dib) {
    DibHeader& h = dib.header;
    if (h.headerSize != 40) return {};
    const uint32_t image = static_cast<uint32_t>(((static_cast<uint32_t>(h.bitCount) * static_cast<uint32_t>(h.width) + 31) / 32) *
                                                 4 * static_cast<uint32_t>(h.height));
    h.sizeImage = image;
    const uint32_t table = static_cast<uint32_t>(PaletteSize(h)) + MaskBytes(h);
    const uint32_t dibSize = h.headerSize + table + image;
    std::vector<uint8_t> out;
    out.reserve(dibSize + 14);
    out.push_back('B');
    out.push_back('M');
    Put32(out, dibSize + 14);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, h.headerSize + table + 14);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(h.width));
    Put32(out, static_cast<uint32_t>(h.height));
    Put16(out, h.planes);
    Put16(out, h.bitCount);
    Put32(out, h.compression);
    Put32(out, h.sizeImage);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, h.clrUsed);
    Put32(out, 0);
    const auto& b = dib.bytes;
    const size_t tableBytes = std::min<size_t>(table, b.size() > dib.tableOffset ? b.size() - dib.tableOffset : 0);
    out.insert(out.end(), b.begin() + dib.tableOffset, b.begin() + dib.tableOffset + tableBytes);
    out.resize(14 + 40 + table, 0);
    const size_t rows = std::min<size_t>(image, b.size() > dib.bitsOffset ? b.size() - dib.bitsOffset : 0);
    out.insert(out.end(), b.begin() + dib.bitsOffset, b.begin() + dib.bitsOffset + rows);
    out.resize(14 + dibSize, 0);
    // The header in memory follows what was written.
    if (dib.bytes.size() >= 40) std::memcpy(dib.bytes.data(), out.data() + 14, 40);
    return out;
}

std::vector<COLORREF> CreateDIBPalette(const PackedDib& dib) {
    std::vector<COLORREF> out;
    const int n = DIBNumColors(dib.header);
    const int entry = dib.header.headerSize == 12 ? 3 : 4;
    for (int i = 0; i < n; ++i) {
        const size_t at = dib.tableOffset + static_cast<size_t>(i) * static_cast<size_t>(entry);
        if (at + 3 > dib.bytes.size()) break;
        out.push_back(MakeRgb(dib.bytes[at + 2], dib.bytes[at + 1], dib.bytes[at]));
    }
    return out;
}

DeviceImage DibToImage(const PackedDib& dib) {
    const DibHeader& h = dib.header;
    DeviceImage img;
    img.width = h.width;
    img.height = h.height;
    img.pixels.assign(static_cast<size_t>(h.width) * static_cast<size_t>(h.height), 0xFF000000u);
    const std::vector<COLORREF> palette = CreateDIBPalette(dib);
    const uint64_t stride = DibRowStride(h);
    auto argb = [](int r, int g, int b) {
        return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
    };
    auto fromIndex = [&](uint32_t i) {
        if (i >= palette.size()) return argb(0, 0, 0);
        const COLORREF c = palette[i];
        return argb(RgbRed(c), RgbGreen(c), RgbBlue(c));
    };
    for (int y = 0; y < h.height; ++y) {
        const uint64_t rowStart = dib.bitsOffset + stride * static_cast<uint64_t>(h.height - 1 - y);
        if (rowStart + stride > dib.bytes.size()) break;
        const uint8_t* row = dib.bytes.data() + rowStart;
        uint32_t* out = &img.pixels[static_cast<size_t>(y) * static_cast<size_t>(h.width)];
        for (int x = 0; x < h.width; ++x) {
            switch (h.bitCount) {
            case 1: out[x] = fromIndex((row[x / 8] >> (7 - x % 8)) & 1u); break;
            case 4: out[x] = fromIndex((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xFu); break;
            case 8: out[x] = fromIndex(row[x]); break;
            case 16: {
                const uint32_t v = U16(row + 2 * x);
                out[x] = argb(static_cast<int>(Scale(v, h.masks[0])), static_cast<int>(Scale(v, h.masks[1])),
                              static_cast<int>(Scale(v, h.masks[2])));
                break;
            }
            case 24: out[x] = argb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
            default: {
                const uint8_t* px = row + 4 * x;
                if (h.compression == 3) {
                    const uint32_t v = U32(px);
                    out[x] = argb(static_cast<int>(Scale(v, h.masks[0])), static_cast<int>(Scale(v, h.masks[1])),
                                  static_cast<int>(Scale(v, h.masks[2])));
                } else {
                    out[x] = argb(px[2], px[1], px[0]);
                }
            }
            }
        }
    }
    return img;
}

PackedDib MakeDib(int width, int height, int bitCount, const std::vector<COLORREF>& palette) {
    PackedDib dib;
    DibHeader& h = dib.header;
    h.headerSize = 40;
    h.width = width;
    h.height = height;
    h.bitCount = static_cast<uint16_t>(bitCount);
    h.clrUsed = bitCount <= 8 ? static_cast<uint32_t>(palette.size()) : 0;
    std::vector<uint8_t>& b = dib.bytes;
    Put32(b, 40);
    Put32(b, static_cast<uint32_t>(width));
    Put32(b, static_cast<uint32_t>(height));
    Put16(b, 1);
    Put16(b, static_cast<uint16_t>(bitCount));
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, h.clrUsed);
    Put32(b, 0);
    dib.tableOffset = 40;
    if (bitCount <= 8)
        for (COLORREF c : palette) {
            b.push_back(static_cast<uint8_t>(RgbBlue(c)));
            b.push_back(static_cast<uint8_t>(RgbGreen(c)));
            b.push_back(static_cast<uint8_t>(RgbRed(c)));
            b.push_back(0);
        }
    dib.bitsOffset = static_cast<uint32_t>(b.size());
    b.resize(b.size() + DibRowStride(h) * static_cast<uint64_t>(height), 0);
    return dib;
}

// ---------------------------------------------------------------- the document

void CDibDoc::ReplaceHDIB(std::optional<PackedDib> dib) {
    dib_ = std::move(dib);
    InitDIBData();
}

void CDibDoc::InitDIBData() {
    palette_.clear();
    if (!dib_) return;
    if (DIBWidth(*dib_) < 0 || DIBHeight(*dib_) < 0) {
        dib_.reset();
        plat::Ui().MessageBox(LoadStr(33181), plat::MsgOk | plat::MsgIconInformation);
        return;
    }
    sizeX_ = DIBWidth(*dib_);
    sizeY_ = DIBHeight(*dib_);
    palette_ = CreateDIBPalette(*dib_);
}

bool CDibDoc::OnOpenDocument(const std::string& path) {
    dib_.reset();
    palette_.clear();
    if (!plat::FileExists(path)) {
        plat::Ui().MessageBox(FormatMessageArgs(LoadStr(61697), path), plat::MsgOk | plat::MsgIconError);
        return false;
    }
    DibRefusal reason = DibRefusal::none;
    {
        plat::WaitCursor wait;
        dib_ = ReadDIBFile(path, &reason);
    }
    // A bitmap the program cannot take because of its size or its row
    // order says so; any other refusal is the caller's to show.
    if (!dib_ && reason == DibRefusal::tooLarge)
        plat::Ui().MessageBox(LoadStr(33181), plat::MsgOk | plat::MsgIconInformation);
    InitDIBData();
    if (!dib_) return false;
    path_ = path;
    return true;
}

bool CDibDoc::OnSaveDocument(const std::string& path) {
    if (!dib_) {
        plat::Ui().MessageBox(LoadStr(33183), plat::MsgOk | plat::MsgIconInformation);
        return false;
    }
    std::vector<uint8_t> bytes = SaveDIB(*dib_);
    if (bytes.empty()) {
        plat::Ui().MessageBox(LoadStr(33183), plat::MsgOk | plat::MsgIconInformation);
        return false;
    }
    try {
        plat::WaitCursor wait;
        plat::WriteFileAtomic(path, bytes.data(), bytes.size());
    } catch (...) {
        plat::Ui().MessageBox(FormatMessageArgs(LoadStr(61707), path), plat::MsgOk | plat::MsgIconError);
        return false;
    }
    return true;
}

bool CDibDoc::Draw(CClipDC& dc, const CFRect& dest) const {
    if (!dib_) return false;
    dc.DrawImage(dest, DibToImage(*dib_));
    return true;
}
