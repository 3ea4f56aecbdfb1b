/*
 * Checks the signature record, a 32-bit character count followed by one 32-bit value per
 * character, through CSignature's Write, Verify and Read. The helpers build byte vectors either
 * from plain integers or through Write itself, and the tests load them back from memory archives.
 * Besides the result, the tests check how far the archive was read, because whatever follows a
 * signature depends on that position. Damaged, truncated and wrong-direction input is covered too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "document/Signature.h"
#include "platform/Archive.h"

namespace {

std::vector<uint8_t> Ints(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> b;
    for (int32_t v : values) {
        uint8_t x[4];
        std::memcpy(x, &v, 4);
        // The bytes are copied in the machine's own order, so the comparisons with archive output
        // expect that order to be the archive's.
        b.insert(b.end(), x, x + 4);
    }
    return b;
}

std::vector<uint8_t> Signed(const std::string& text) {
    Archive ar(Archive::store);
    CSignature::Write(ar, text);
    return ar.TakeBytes();
}

}  // namespace

TEST(Signature, RecordIsCountThenCodePlus128) {
    EXPECT_EQ(Signed("KPFFILES"), Ints({8, 203, 208, 198, 198, 201, 204, 197, 211}));
    EXPECT_EQ(Signed(""), Ints({0}));
    // Codes above 127 count as negative 8-bit values.
    EXPECT_EQ(Signed("\xE9" "a"), Ints({2, 0xE9 - 256 + 128, 'a' + 128}));
}

TEST(Signature, VerifyAcceptsOnlyTheSameText) {
    struct Case { std::vector<uint8_t> bytes; const char* expected; bool ok; size_t readTo; };
    const auto kpf = Signed("KPFFILES");
    auto oneWrong = kpf;
    // Character i starts at byte 4 + 4 * i, so this raises the low byte of the fourth one, turning
    // 198 into 199.
    oneWrong[4 + 4 * 3] += 1;
    const Case cases[] = {
        {kpf, "KPFFILES", true, kpf.size()},
        {Signed("MATERIAL"), "KPFFILES", false, kpf.size()},
        {oneWrong, "KPFFILES", false, kpf.size()},   // all characters read
        {Ints({7, 1, 2, 3, 4, 5, 6, 7}), "KPFFILES", false, 4},  // only the count read
        {Ints({-1}), "KPFFILES", false, 4},
        {Ints({0}), "", true, 4},
        {Signed("kpffiles"), "KPFFILES", false, kpf.size()},  // case counts
        // damaged values at the ends of the 32-bit range compare unequal
        {Ints({1, INT32_MIN}), "A", false, 8},
        {Ints({1, INT32_MAX}), "A", false, 8},
    };
    for (const auto& c : cases) {
        Archive in(c.bytes);
        EXPECT_EQ(CSignature::Verify(in, c.expected), c.ok) << c.expected;
        // A wrong count stops the reading at byte 4. With the right count the characters are read
        // to the end even after a mismatch, here 4 + 8 * 4 = 36 bytes.
        EXPECT_EQ(in.Position(), c.readTo);
    }
}

TEST(Signature, ReadTakesUpTo256Characters) {
    struct Case { std::vector<uint8_t> bytes; bool ok; const char* text; size_t readTo; };
    std::vector<uint8_t> long256 = Signed(std::string(256, 'Q'));
    // One character over the limit: Read refuses it on the count alone and leaves the position at
    // 4.
    std::vector<uint8_t> long257 = Signed(std::string(257, 'Q'));
    const Case cases[] = {
        {Signed("XSECTION"), true, "XSECTION", 36},
        {Signed("COLUMNDO"), true, "COLUMNDO", 36},
        {Ints({0}), true, "", 4},
        {long257, false, "unchanged", 4},
        {Ints({-1}), false, "unchanged", 4},
        {Ints({int32_t(0x80000000u)}), false, "unchanged", 4},
        // any 32-bit value gives a character: its low byte after taking 128 off
        {Ints({2, INT32_MIN, INT32_MAX}), true, "\x80\x7F", 12},
    };
    for (const auto& c : cases) {
        Archive in(c.bytes);
        std::string text = "unchanged";
        EXPECT_EQ(CSignature::Read(in, text), c.ok);
        // A refused record must leave the caller's string as it was.
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(in.Position(), c.readTo);
    }
    Archive in(long256);
    std::string text;
    EXPECT_TRUE(CSignature::Read(in, text));
    EXPECT_EQ(text, std::string(256, 'Q'));
}

TEST(Signature, RoundTripsEveryByteValue) {
    std::string all;
    // The 256 values include the zero byte and also make a text of exactly the greatest length
    // Read takes.
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    auto b = Signed(all);
    Archive a(b);
    EXPECT_TRUE(CSignature::Verify(a, all));
    Archive r(b);
    std::string back;
    EXPECT_TRUE(CSignature::Read(r, back));
    EXPECT_EQ(back, all);
}

TEST(Signature, TruncatedRecordsRaiseEndOfFile) {
    const auto good = Signed("DESIGNCO");
    // Cuts 0 to 3 end inside the count and 4 to 35 among the characters, some of them exactly
    // between two values.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        std::vector<uint8_t> b(good.begin(), good.begin() + static_cast<long>(cut));
        for (int op = 0; op < 2; ++op) {
            Archive in(b);
            std::string text = "unchanged";
            try {
                if (op == 0) CSignature::Verify(in, "DESIGNCO");
                else CSignature::Read(in, text);
                ADD_FAILURE() << "cut " << cut;
            } catch (const ArchiveException& e) {
                EXPECT_EQ(e.cause, ArchiveException::endOfFile);
            }
            // For Read this shows that the output is not touched until the whole record has been
            // read.
            EXPECT_EQ(text, "unchanged");
        }
    }
}

TEST(Signature, WrongArchiveDirectionRaises) {
    // An archive made from bytes is for loading, so Write must raise readOnly. The storing archive
    // below raises writeOnly for both reading calls.
    Archive loading(Ints({0}));
    try {
        CSignature::Write(loading, "KPFFILES");
        FAIL();
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause, ArchiveException::readOnly);
    }
    Archive storing(Archive::store);
    std::string t;
    for (int op = 0; op < 2; ++op) {
        try {
            if (op == 0) CSignature::Verify(storing, "KPFFILES");
            else CSignature::Read(storing, t);
            FAIL();
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause, ArchiveException::writeOnly);
        }
    }
}
