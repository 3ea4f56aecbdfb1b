// Bitmap files are untrusted: what the reader takes and what it refuses,
// and what the writer stores.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/Dib.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/support/TestEnvironment.h"

namespace {

void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); }
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

// A bitmap file of a 40-byte header with the fields given, padded or cut
// to the size.
std::vector<uint8_t> File(int32_t width, int32_t height, uint16_t bits, size_t size, uint32_t offBits = 0,
                          uint32_t headerSize = 40, uint16_t planes = 1, uint32_t colours = 0,
                          uint32_t compression = 0) {
    std::vector<uint8_t> b(std::max<size_t>(size, 54), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(size));
    const uint32_t table = bits <= 8 ? 4u * (colours ? colours : (1u << bits)) : 0u;
    Put32(b, 10, offBits ? offBits : 14 + 40 + table);
    Put32(b, 14, headerSize);
    Put32(b, 18, static_cast<uint32_t>(width));
    Put32(b, 22, static_cast<uint32_t>(height));
    Put16(b, 26, planes);
    Put16(b, 28, bits);
    Put32(b, 30, compression);
    Put32(b, 46, colours);
    b.resize(size);
    return b;
}

}  // namespace

TEST(Dib, WhatTheReaderRefuses) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        DibRefusal reason;
    };
    std::vector<uint8_t> ba = File(10, 3, 1, 74);
    ba[1] = 'A';
    const Case cases[] = {
        {"\"BA\" signature", ba, DibRefusal::notBitmap},
        {"30000 x 30000 x 32 in 1 KiB", File(30000, 30000, 32, 1024), DibRefusal::damaged},
        {"top-down rows", File(10, -3, 1, 74), DibRefusal::tooLarge},
        {"width 0", File(0, 3, 1, 74), DibRefusal::damaged},
        {"width 32768", File(32768, 1, 1, 5000), DibRefusal::damaged},
        {"planes 2", File(10, 3, 1, 74, 0, 40, 2), DibRefusal::damaged},
        {"bit count 3", File(10, 3, 3, 200), DibRefusal::damaged},
        {"header size 64", File(10, 3, 1, 200, 0, 64), DibRefusal::damaged},
        {"pixel offset past the end", File(10, 3, 1, 74, 5000), DibRefusal::damaged},
        {"rows cut short", File(10, 3, 1, 70), DibRefusal::damaged},
        {"more colours than 2^bits", File(10, 3, 1, 200, 0, 40, 1, 3), DibRefusal::damaged},
        {"run-length compression", File(10, 3, 8, 2000, 0, 40, 1, 0, 1), DibRefusal::damaged},
        {"shorter than the file header", std::vector<uint8_t>{'B', 'M', 0, 0}, DibRefusal::damaged},
    };
    for (const Case& c : cases) {
        DibRefusal reason = DibRefusal::none;
        EXPECT_FALSE(ParseDibFile(c.file, &reason).has_value()) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
    // The well-formed 10 x 3 one-bit file is taken.
    DibRefusal reason = DibRefusal::none;
    EXPECT_TRUE(ParseDibFile(File(10, 3, 1, 74), &reason).has_value());
}

TEST(Dib, OpeningABitmapOfAnotherKindSaysNothing) {
    const std::string folder = testenv::MakeTempFolder("dib_open");
    std::vector<uint8_t> ba = File(10, 3, 1, 74);
    ba[1] = 'A';
    plat::WriteFileAtomic(folder + "ba.bmp", ba.data(), ba.size());
    const std::vector<uint8_t> big = File(10, -3, 1, 74);
    plat::WriteFileAtomic(folder + "down.bmp", big.data(), big.size());
    plat::DefaultHeadlessUi().Reset();
    CDibDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(folder + "ba.bmp"));
    EXPECT_TRUE(plat::DefaultHeadlessUi().messages.empty()) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_FALSE(doc.OnOpenDocument(folder + "down.bmp"));
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), "DIB is too large");
    plat::DefaultHeadlessUi().Reset();
}

TEST(Dib, AOneBitBitmapIsSavedWithItsImageSize) {
    PackedDib dib = MakeDib(10, 3, 1, {0, 0xFFFFFF});
    const std::vector<uint8_t> file = SaveDIB(dib);
    ASSERT_GE(file.size(), 54u);
    uint32_t sizeImage = 0;
    std::memcpy(&sizeImage, &file[34], 4);
    EXPECT_EQ(sizeImage, 12u);  // three rows of 4 bytes
    EXPECT_EQ(file.size(), 14u + 40 + 8 + 12);
    // What is written reads back.
    DibRefusal reason = DibRefusal::none;
    const auto back = ParseDibFile(file, &reason);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(DIBWidth(*back), 10);
    EXPECT_EQ(DIBHeight(*back), 3);
    EXPECT_EQ(DibToImage(*back).pixels.size(), 30u);
}
