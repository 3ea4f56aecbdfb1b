#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <memory>

#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "tests/support/TestEnvironment.h"

namespace {

std::vector<uint8_t> Stored(const std::string& s) {
    Archive ar(Archive::store);
    ar << s;
    return ar.TakeBytes();
}

}  // namespace

TEST(Archive, ValuesAreLittleEndianAndPacked) {
    Archive ar(Archive::store);
    ar << int16_t(-2) << uint32_t(0x01020304u) << 1.5f << 2.25 << int8_t(7);
    const std::vector<uint8_t> expect = {0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0xC0, 0x3F,
                                         0, 0, 0, 0, 0, 0, 0x02, 0x40, 0x07};
    EXPECT_EQ(ar.Bytes(), expect);

    Archive in(ar.TakeBytes());
    int16_t a; uint32_t b; float c; double d; int8_t e;
    in >> a >> b >> c >> d >> e;
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, 0x01020304u);
    EXPECT_EQ(c, 1.5f);
    EXPECT_EQ(d, 2.25);
    EXPECT_EQ(e, 7);
    EXPECT_TRUE(in.AtEnd());
}

TEST(Archive, TextLengthPrefixFollowsItsThreeForms) {
    struct Case { size_t length; std::vector<uint8_t> head; };
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        std::string s(c.length, 'x');
        auto bytes = Stored(s);
        ASSERT_EQ(bytes.size(), c.head.size() + c.length) << c.length;
        EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), bytes.begin())) << c.length;
        Archive in(bytes);
        std::string back;
        in >> back;
        EXPECT_EQ(back, s);
        EXPECT_TRUE(in.AtEnd());
    }
}

// Walking over texts ends where reading them one by one ends, in every
// length form and in runs of empty texts (whole, broken by a text, cut);
// cut anywhere or holding a wide-character marker, the walk fails with the
// cause reading fails with.
// Texts walked over (SkipTexts) and texts taken as records (ReadTextRecords)
// end, and fail, where texts read one by one do; the records give the texts
// that are read.
TEST(Archive, SkippedTextsAndTextRecordsEndAndFailWhereReadTextsDo) {
    std::vector<size_t> lengths = {0, 3, 254, 255, 0xFFFD, 0xFFFE, 70000, 1};
    const auto empties = [&](size_t n) { lengths.insert(lengths.end(), n, 0); };
    empties(31);
    lengths.push_back(2);
    empties(70);
    lengths.push_back(254);
    empties(33);
    Archive ar(Archive::store);
    for (size_t i = 0; i < lengths.size(); ++i) ar << std::string(lengths[i], static_cast<char>('a' + i % 26));
    const std::vector<uint8_t> bytes = ar.TakeBytes();
    const size_t texts = lengths.size();
    enum Way { readEach, skip, records };
    struct Outcome {
        int reached = 0;  // the position reached, or -1 - the cause
        std::vector<std::string> texts;  // the texts taken (none when skipped)
        bool operator==(const Outcome&) const = default;
    };
    // The outcome of taking the first `count` texts of the bytes (cut to
    // `size`, a wide marker at `wide`).
    auto outcome = [&](Way way, size_t size, size_t count, size_t wide) {
        std::vector<uint8_t> in(bytes.begin(), bytes.begin() + static_cast<long>(size));
        if (wide + 3 <= in.size()) {
            in[wide] = 0xFF;
            in[wide + 1] = 0xFE;
            in[wide + 2] = 0xFF;
        }
        Archive a(in);
        Outcome out;
        try {
            if (way == skip) {
                a.SkipTexts(count);
            } else if (way == records) {
                std::vector<size_t> bounds{7, 7};  // bounds given before are kept
                const std::string_view block = a.ReadTextRecords(count, bounds);
                EXPECT_EQ(bounds.size(), 2 + 2 * count);
                EXPECT_EQ(bounds[0], 7u);
                for (size_t i = 2; i + 1 < bounds.size(); i += 2)
                    out.texts.emplace_back(block.substr(bounds[i], bounds[i + 1] - bounds[i]));
            } else {
                for (size_t i = 0; i < count; ++i) out.texts.emplace_back(a.ReadText());
            }
        } catch (const ArchiveException& e) {
            return Outcome{-1 - e.cause, {}};
        }
        out.reached = static_cast<int>(a.Position());
        return out;
    };
    auto same = [&](size_t size, size_t count, size_t wide) {
        const Outcome each = outcome(readEach, size, count, wide);
        EXPECT_EQ(outcome(skip, size, count, wide).reached, each.reached);
        EXPECT_EQ(outcome(records, size, count, wide), each);
        return each;
    };
    const Outcome whole = same(bytes.size(), texts, bytes.size());
    EXPECT_EQ(whole.reached, static_cast<int>(bytes.size()));
    ASSERT_EQ(whole.texts.size(), texts);
    EXPECT_EQ(whole.texts[6], std::string(70000, 'g'));
    for (size_t count = 0; count <= texts; ++count) {
        SCOPED_TRACE(count);
        same(bytes.size(), count, bytes.size());
    }
    for (size_t cut = 0; cut < bytes.size(); cut += cut < 300 || cut + 1500 > bytes.size() ? 1 : 997) {
        SCOPED_TRACE(cut);
        same(cut, texts, bytes.size());
    }
    // A wide marker in place of the second text (after the first, empty one).
    EXPECT_EQ(same(bytes.size(), texts, 1).reached, -1 - ArchiveException::badIndex);
}

TEST(Archive, ShortOrDamagedReadsRaiseWithTheirCause) {
    // A text that claims more characters than the data holds.
    {
        Archive in(std::vector<uint8_t>{0x05, 'a', 'b'}, "f.kpf");
        std::string s;
        try {
            in >> s;
            FAIL();
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause, ArchiveException::endOfFile);
            EXPECT_EQ(e.fileName, "f.kpf");
        }
    }
    // A 32-bit length of four thousand million must not allocate.
    {
        Archive in(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
        std::string s;
        EXPECT_THROW(in >> s, ArchiveException);
    }
    // A wide-character marker is not ours.
    {
        Archive in(std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0x01, 'a', 0});
        std::string s;
        try { in >> s; FAIL(); } catch (const ArchiveException& e) { EXPECT_EQ(e.cause, ArchiveException::badIndex); }
    }
    // Numbers cut short.
    {
        Archive in(std::vector<uint8_t>{1, 2, 3});
        int32_t v;
        EXPECT_THROW(in >> v, ArchiveException);
    }
    // Reading a storing archive and writing a loading one.
    {
        Archive st(Archive::store);
        int32_t v;
        try { st >> v; FAIL(); } catch (const ArchiveException& e) { EXPECT_EQ(e.cause, ArchiveException::writeOnly); }
        Archive ld(std::vector<uint8_t>{});
        try { ld << int32_t(1); FAIL(); } catch (const ArchiveException& e) { EXPECT_EQ(e.cause, ArchiveException::readOnly); }
    }
}

TEST(Archive, RecordFieldsReadAsValuesOneByOne) {
    // A record of mixed fields: at every cut of it, ReadFields reads what
    // >> reads value after value and fails where that fails.
    struct Record {
        int16_t a = 0;
        float b[2][2] = {};
        char c = 0;
        int32_t d = 0;
        double e = 0;
    };
    Archive st(Archive::store);
    Record out;
    out.a = -3;
    out.b[0][0] = 1.5f, out.b[0][1] = -0.0f, out.b[1][0] = 7.0f, out.b[1][1] = 1e-40f;
    out.c = 'Y';
    out.d = 0x01020304;
    out.e = -2.75;
    st.WriteFields(out.a, out.b, out.c, out.d, out.e);
    const std::vector<uint8_t> full = st.TakeBytes();
    ASSERT_EQ(full.size(), (Archive::FieldBytes<int16_t, float[2][2], char, int32_t, double>()));
    EXPECT_EQ(full[0], 0xFD);
    EXPECT_EQ(full[18], 'Y');
    EXPECT_EQ(full[19], 0x04);
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        SCOPED_TRACE("cut " + std::to_string(cut));
        const std::vector<uint8_t> bytes(full.begin(), full.begin() + cut);
        Record together, oneByOne;
        Archive in1(bytes), in2(bytes);
        int cause1 = 0, cause2 = 0;
        try {
            in1.ReadFields(together.a, together.b, together.c, together.d, together.e);
        } catch (const ArchiveException& e) {
            cause1 = e.cause;
        }
        try {
            in2 >> oneByOne.a;
            for (auto& row : oneByOne.b)
                for (float& v : row) in2 >> v;
            in2 >> oneByOne.c >> oneByOne.d >> oneByOne.e;
        } catch (const ArchiveException& e) {
            cause2 = e.cause;
        }
        EXPECT_EQ(cause1, cause2);
        EXPECT_EQ(cause1 == 0, cut == full.size());
        EXPECT_EQ(together.a, oneByOne.a);
        EXPECT_EQ(std::memcmp(together.b, oneByOne.b, sizeof together.b), 0);
        EXPECT_EQ(together.c, oneByOne.c);
        EXPECT_EQ(together.d, oneByOne.d);
        EXPECT_EQ(together.e, oneByOne.e);
        EXPECT_EQ(in1.Position(), in2.Position());
    }
}

TEST(Archive, RequireBytesGuardsCountsWithoutOverflow) {
    Archive in(std::vector<uint8_t>(16));
    EXPECT_NO_THROW(in.RequireBytes(4, 4));
    EXPECT_THROW(in.RequireBytes(5, 4), ArchiveException);
    EXPECT_THROW(in.RequireBytes(UINT64_MAX / 2, 4), ArchiveException);
    try {
        in.RequireBytes(100, 1, ArchiveException::badIndex);
        FAIL();
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause, ArchiveException::badIndex);
    }
}

TEST(Archive, ReadStringDropsLineEnds) {
    std::string text = "one\r\ntwo\nthree";
    Archive in(std::vector<uint8_t>(text.begin(), text.end()));
    std::string line;
    std::vector<std::string> lines;
    while (in.ReadString(line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
}

TEST(Archive, DateTimeIsStatusThenDays) {
    Archive ar(Archive::store);
    ar << ArchiveDateTime{0, 45000.5};
    ASSERT_EQ(ar.Bytes().size(), 12u);
    Archive in(ar.TakeBytes());
    ArchiveDateTime t;
    in >> t;
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.days, 45000.5);
}

TEST(Archive, BorrowedOwnedCopiedAndMovedArchivesReadTheSame) {
    Archive store(Archive::store);
    store << int32_t(7) << std::string("text") << 2.5f;
    const std::vector<uint8_t> bytes = store.TakeBytes();
    auto readAll = [](Archive& in) {
        int32_t n = 0;
        std::string text;
        float f = 0;
        in >> n >> text >> f;
        EXPECT_EQ(n, 7);
        EXPECT_EQ(text, "text");
        EXPECT_EQ(f, 2.5f);
        EXPECT_TRUE(in.AtEnd());
        EXPECT_THROW(in >> n, ArchiveException);
    };
    {
        SCOPED_TRACE("borrowed");
        Archive in(bytes.data(), bytes.size(), "borrowed.kpf");
        EXPECT_EQ(in.Size(), bytes.size());
        EXPECT_EQ(in.Data(), bytes.data());
        readAll(in);
    }
    {
        SCOPED_TRACE("copied half way, the first one gone");
        auto first = std::make_unique<Archive>(bytes);
        int32_t n = 0;
        *first >> n;
        Archive copy(*first);
        first.reset();
        std::string text;
        float f = 0;
        copy >> text >> f;
        EXPECT_EQ(text, "text");
        EXPECT_EQ(f, 2.5f);
        EXPECT_TRUE(copy.AtEnd());
    }
    {
        SCOPED_TRACE("moved");
        Archive first(bytes);
        Archive moved(std::move(first));
        readAll(moved);
        Archive assigned(Archive::store);
        assigned = Archive(bytes);
        readAll(assigned);
        Archive copiedOver(Archive::store);
        const Archive source(bytes);
        copiedOver = source;
        readAll(copiedOver);
    }
    {
        SCOPED_TRACE("nothing borrowed");
        Archive in(nullptr, 5);
        EXPECT_EQ(in.Size(), 0u);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(Archive, OpenForLoadReportsAMissingFile) {
    try {
        Archive::OpenForLoad(testenv::Root() + "no-such-file.kpf");
        FAIL();
    } catch (const FileException& e) {
        EXPECT_EQ(e.cause, FileException::fileNotFound);
    }
}

TEST(Text, NumbersKeepTheCRulesInAnyLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    // Any locale with a decimal comma the machine has; the test still checks
    // the C locale when none is installed.
    for (const char* loc : {"de_DE.UTF-8", "fr_FR.UTF-8", "C"}) {
        if (!std::setlocale(LC_NUMERIC, loc)) continue;
        EXPECT_EQ(FormatC("%g", 1.5), "1.5") << loc;
        EXPECT_EQ(FormatC("%.3f", -0.25), "-0.250") << loc;
        size_t used = 0;
        EXPECT_DOUBLE_EQ(StrToDoubleC("2.75x", &used), 2.75) << loc;
        EXPECT_EQ(used, 4u);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Text, MessageArgumentsAndCase) {
    EXPECT_EQ(FormatMessageArgs("Span %1 of %2 (%3)", "2", "5"), "Span 2 of 5 ()");
    EXPECT_EQ(FormatMessageArgs("100%", "x"), "100%");
    EXPECT_TRUE(EqualsNoCase("KPFfiles", "kpfFILES"));
    EXPECT_LT(CompareNoCase("abc", "ABD"), 0);
    EXPECT_EQ(ToUpperC("a1b"), "A1B");
    std::string big(1000, 'z');
    EXPECT_EQ(FormatC("%s", big.c_str()), big);
}

#include "platform/DateTime.h"

TEST(DateTime, DayCountsRoundTripAcrossTheCalendar) {
    struct Case { int y, m, d; long long days; };
    const Case cases[] = {
        {1899, 12, 30, 0}, {1900, 1, 1, 2}, {1970, 1, 1, 25569}, {2000, 2, 29, 36585},
        {1899, 12, 29, -1}, {100, 1, 1, -657434}, {9999, 12, 31, 2958465},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::DaysFromCivil(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
        int y, m, d;
        plat::CivilFromDays(c.days, y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.days;
    }
    ArchiveDateTime now = plat::NowAsDateTime();
    EXPECT_EQ(now.status, 0);
    EXPECT_GT(now.days, 46000.0);  // after 2025
}

TEST(Text, Utf8OfCodePoints) {
    std::string s;
    for (unsigned long cp : {0x41ul, 0xE9ul, 0x20ACul, 0x1F600ul}) AppendUtf8(s, cp);
    EXPECT_EQ(s, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(Text, SplitLinesDropsLineEnds) {
    EXPECT_EQ(SplitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(SplitLines("a\n"), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(SplitLines("").empty());
}

TEST(Text, PlaceholdersAreFilledInOrderAndNeverFormatted) {
    struct Case { const char* text; std::vector<std::string> args; const char* expect; };
    const Case cases[] = {
        {"The file %s has version %d of %s.", {"a.kpf", "6", "7"}, "The file a.kpf has version 6 of 7."},
        {"100%% of %s", {"x"}, "100% of x"},
        {"%s and %s", {"%s", "b"}, "%s and b"},  // a text holding %s is not filled again
        {"%s then %s", {"one"}, "one then "},
        {"%f %x stay", {"a"}, "%f %x stay"},
        {"ends with %", {}, "ends with %"},
    };
    for (const auto& c : cases) EXPECT_EQ(FillPlaceholders(c.text, c.args), c.expect) << c.text;
}
