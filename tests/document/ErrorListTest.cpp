/*
 * Checks the message list from posting to reading back: how a message's text is put together, what
 * the add operations keep, and how the list is stored and loaded. Stored bytes come from one
 * helper, and a second turns a load into a cause number, so most tests of damaged input build
 * bytes, patch them and compare causes. The tests on text and argument words use a fixture that
 * first fills the string table. The others need no such setup, since they look up built-in words,
 * give a negative id or never ask for the text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "document/ErrorList.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace {

// Message texts laid over the string table under ids of their own (no text
// of the program uses them, so they may stay after the test).
class ErrorListText : public ::testing::Test {
protected:
    // The entries must be in place before a message's text is built or an argument is looked up by
    // id. The last one serves as an argument word, not as a message.
    void SetUp() override {
        SetStr(kOneArg, "Span %1 length too small");
        SetStr(kTwoArgs, "The section at %1 is grossly %2");
        SetStr(kNoArg, "Frame has no spans");
        SetStr(kArgWord, "overreinforced");
    }
    static constexpr int kOneArg = 990001, kTwoArgs = 990002, kNoArg = 990003, kArgWord = 990004;
};

// The list can't be const here because the same Serialize both stores and loads, with the
// archive's mode choosing the direction.
std::vector<uint8_t> Stored(CErrorList& list) {
    Archive ar(Archive::store);
    list.Serialize(ar);
    return ar.TakeBytes();
}

// Overwrites four bytes in place, so at + 4 must not exceed the size of b. Offset 0 is the count
// and offset 8 the first record's warning flag, after the count and the message id.
void PutInt(std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }

// Gives 0 for a load that ended without an archive exception. After a failure, into still holds
// whatever the load left there, which the cut test inspects. An exception of another type passes
// through and fails the test.
int CauseOfLoad(const std::vector<uint8_t>& bytes, CErrorList& into) {
    Archive in(bytes);
    try {
        into.Serialize(in);
    } catch (const ArchiveException& e) {
        return e.cause;
    }
    return 0;
}

}  // namespace

TEST_F(ErrorListText, TextIsPrefixColonAndFilledMessage) {
    struct Case { CError e; std::string text; };
    const Case cases[] = {
        {CError(kOneArg, 0, 0, 0, 1, 2, -1), "Error:Span 2 length too small"},
        {CError(kOneArg, 1, 0, 0, 1, 0, -1), "Warning:Span 0 length too small"},  // 0 is an argument
        {CError(kTwoArgs, 1, 0, 0, 1, std::string("3.5 m"), std::string("overreinforced")),
         "Warning:The section at 3.5 m is grossly overreinforced"},
        // only %2 given: the entry is used as it stands
        {CError(kOneArg, 0, 0, 0, 1, -1, 7), "Error:Span %1 length too small"},
        {CError(kNoArg, 0, 0, 0, 1, -1, -1), "Error:Frame has no spans"},
        // a negative id: text1 is the message, with no lookup and no filling
        {CError(-1, 1, 0, 0, 1, std::string("50% of %1 done"), std::string("x")),
         "Warning:50% of %1 done"},
        // any non-zero flag reads as a warning
        {CError(kNoArg, -1, 0, 0, 1, -1, -1), "Warning:Frame has no spans"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.e.GetText(), c.text);
}

TEST(ErrorList, BuiltInWordsAreErrorAndWarning) {
    EXPECT_EQ(LoadStr(32950), "Error");
    EXPECT_EQ(LoadStr(32951), "Warning");
    EXPECT_EQ(CError(-1, 0, 0, 0, 0, std::string("x"), std::string()).GetText(), "Error:x");
}

// Each returned pointer is read before the next add, so nothing here depends on it outliving
// growth of the list.
TEST_F(ErrorListText, AddOperationsFillTheArgumentTexts) {
    CErrorList list;
    // A numeric argument of -1 means none and gives an empty text, while 0 is a real value and
    // becomes "0", as the next message shows.
    CError* a = list.AddError(kOneArg, 0, 3, 4, 5, -1, 7, 6, 8);
    EXPECT_EQ(a->text1, "");
    EXPECT_EQ(a->text2, "7");
    EXPECT_EQ(a->record, 3);
    EXPECT_EQ(a->field, 4);
    EXPECT_EQ(a->gridId, 5);
    EXPECT_EQ(a->sub, 6);
    EXPECT_EQ(a->extra, 8);
    CError* b = list.AddError(kOneArg, 0, 0, 0, 1, 0, 12);
    EXPECT_EQ(b->text1, "0");
    EXPECT_EQ(b->text2, "12");
    // Here the arguments are string ids, so 0 gives an empty text instead of "0", and so does a
    // negative id.
    CError* c = list.AddErrorById(kTwoArgs, 1, 0, 0, 2, kArgWord, 0);
    EXPECT_EQ(c->text1, "overreinforced");
    EXPECT_EQ(c->text2, "");
    CError* d = list.AddErrorById(kTwoArgs, 1, 0, 0, 2, 0, -4);
    EXPECT_EQ(d->text1, "");
    EXPECT_EQ(d->text2, "");
    CError* e = list.AddErrorText(kTwoArgs, 0, 0, 0, 2, "a", "b");
    EXPECT_EQ(e->text1, "a");
    EXPECT_EQ(e->text2, "b");
    // The argument refers to a message already in this list, so Append has to cope with a source
    // inside its own storage.
    list.Append(*e);
    ASSERT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list.GetAt(5)->text1, "a");  // a copy of the message appended before it
    EXPECT_EQ(list.GetAt(0)->text2, "7");  // posting order
}

TEST(ErrorList, QueriesAndBounds) {
    CErrorList list;
    EXPECT_FALSE(list.HasErrors());
    EXPECT_EQ(list.GetAt(0), nullptr);
    list.AddError(1, 1, 0, 0, 3);
    list.AddError(2, 1, 0, 0, 4);
    EXPECT_FALSE(list.HasErrors());  // only warnings
    EXPECT_TRUE(list.HasErrorsForGrid(3));
    EXPECT_TRUE(list.HasErrorsForGrid(4));  // warnings count for a grid
    EXPECT_FALSE(list.HasErrorsForGrid(5));
    list.AddError(3, 0, 0, 0, 5);
    EXPECT_TRUE(list.HasErrors());
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(3), nullptr);
    ASSERT_NE(list.GetAt(2), nullptr);
    // The copy is taken before Clear, so its three messages show that the two lists share no
    // storage.
    CErrorList copy = list;
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.HasErrors());
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy.GetAt(2)->msgId, 3);
}

TEST(ErrorList, RecordLayoutIsSevenIntsThenTwoTexts) {
    CErrorList list;
    // 15011 is 0x3AA3, stored low byte first as A3 3A 00 00. Each short text is one length byte
    // and its characters, so the whole list takes 4 + 28 + 3 + 1 = 36 bytes.
    list.AddErrorText(15011, 1, 2, 3, 4, "ab", "", 5, -1);
    auto b = Stored(list);
    const std::vector<uint8_t> expect = {
        1, 0, 0, 0,                      // count
        0xA3, 0x3A, 0, 0,                // msgId 15011
        1, 0, 0, 0,                      // isWarning
        2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0,
        0xFF, 0xFF, 0xFF, 0xFF,          // extra -1
        2, 'a', 'b',                     // text1
        0,                               // text2
    };
    EXPECT_EQ(b, expect);
}

TEST(ErrorList, RoundTripKeepsEveryField) {
    CErrorList list;
    list.AddErrorText(-1, 0, 7, 8, -3, "whole message", "second", 9, 10);
    list.AddError(15011, 1, 0, 1, 2, 42, -1, -1, -1);
    // A length of 300 doesn't fit in one byte, so this text exercises a longer length prefix than
    // the short ones do.
    list.AddErrorText(14371, 0, 100000, -2, 300, std::string(300, 'x'), "y");
    auto bytes = Stored(list);
    CErrorList back;
    back.AddError(1, 0, 0, 0, 0);  // replaced by the load
    Archive in(bytes);
    back.Serialize(in);
    // Fails if loading reads fewer bytes than storing wrote, which equal fields alone would not
    // reveal for the last record.
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(back.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const CError& a = *list.GetAt(i);
        const CError& c = *back.GetAt(i);
        EXPECT_EQ(c.msgId, a.msgId);
        EXPECT_EQ(c.isWarning, a.isWarning);
        EXPECT_EQ(c.record, a.record);
        EXPECT_EQ(c.field, a.field);
        EXPECT_EQ(c.gridId, a.gridId);
        EXPECT_EQ(c.sub, a.sub);
        EXPECT_EQ(c.extra, a.extra);
        EXPECT_EQ(c.text1, a.text1);
        EXPECT_EQ(c.text2, a.text2);
    }
}

TEST(ErrorList, WarningFlagOutsideMinusOneToOneIsRefused) {
    struct Case { int32_t flag; int cause; };
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 0}, {2, ArchiveException::badIndex},
                          {-2, ArchiveException::badIndex}, {0x7FFFFFFF, ArchiveException::badIndex}};
    for (const auto& c : cases) {
        CErrorList list;
        list.AddError(5, 0, 0, 0, 0);
        auto b = Stored(list);
        PutInt(b, 8, c.flag);
        CErrorList back;
        EXPECT_EQ(CauseOfLoad(b, back), c.cause) << c.flag;
        if (c.cause == 0) {
            ASSERT_EQ(back.GetCount(), 1);
            // The flag comes back exactly as stored: -1 stays -1 and is not turned into 1.
            EXPECT_EQ(back.GetAt(0)->isWarning, c.flag);
        }
    }
}

TEST(ErrorList, CountIsBoundedAndReadAsUnsigned) {
    // An empty message record is 30 bytes: seven ints and two empty texts.
    auto list = [](int32_t count, size_t records) {
        // Zeroed records are valid ones, with id 0, flag 0 and two texts of length 0, so only the
        // count decides the outcome.
        std::vector<uint8_t> b(4 + records * 30, 0);
        PutInt(b, 0, count);
        return b;
    };
    {
        CErrorList back;
        // 32767 is the largest count accepted. The 32768 case below also brings all its records,
        // so its refusal comes from the bound and not from missing bytes. A count of -1 reads as a
        // huge unsigned number and is refused, not taken for an empty list.
        EXPECT_EQ(CauseOfLoad(list(32767, 32767), back), 0);
        EXPECT_EQ(back.GetCount(), 32767);
    }
    struct Case { int32_t count; size_t records; int cause; };
    const Case cases[] = {
        {32768, 32768, ArchiveException::badIndex},
        {-1, 0, ArchiveException::badIndex},
        {int32_t(0x80000000u), 0, ArchiveException::badIndex},
        // a count the bytes cannot hold is refused before anything is made
        {1000, 10, ArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        CErrorList back;
        back.AddError(1, 0, 0, 0, 0);
        EXPECT_EQ(CauseOfLoad(list(c.count, c.records), back), c.cause) << c.count;
    }
}

TEST(ErrorList, DamagedRecordsAtEveryCutAndFlipNeverCrash) {
    CErrorList list;
    list.AddErrorText(15011, 1, 2, 3, 4, "abc", "de", 5, 6);
    list.AddErrorText(15012, 0, 1, 1, 1, "", "z", 0, 0);
    const auto good = Stored(list);
    // Every cut short of the end fails with end of file, keeping only the
    // messages read whole.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        std::vector<uint8_t> b(good.begin(), good.begin() + static_cast<long>(cut));
        CErrorList back;
        EXPECT_EQ(CauseOfLoad(b, back), ArchiveException::endOfFile) << cut;
        // The first record ends at byte 39 (4 + 28 + 4 + 3), so shorter cuts can't yield a
        // message. The check is an upper bound because a count too large for the remaining bytes
        // is refused before any record is read.
        EXPECT_LE(back.GetCount(), 1) << cut;
        for (int i = 0; i < back.GetCount(); ++i) EXPECT_EQ(back.GetAt(i)->text1, "abc");
    }
    // Every flipped byte either loads or is refused by an archive exception.
    for (size_t at = 0; at < good.size(); ++at) {
        // The masks change a byte by one, flip its top bit (the sign, in the last byte of an int)
        // and invert it whole.
        for (uint8_t mask : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)}) {
            auto b = good;
            b[at] ^= mask;
            CErrorList back;
            Archive in(b);
            try {
                back.Serialize(in);
            } catch (const ArchiveException&) {
            }
            // A flipped count can't add messages: 2 becomes at least 3, which needs 90 bytes where
            // only 66 follow the count.
            EXPECT_LE(back.GetCount(), 2);
        }
    }
}

TEST(ErrorList, AnOverlongListIsStoredWithItsFirstReadableMessages) {
    CErrorList list;
    // Two messages more than a load accepts. Each id equals its position, so finding 32766 last
    // shows that the surplus was dropped from the end.
    for (int i = 0; i < 32769; ++i) list.AddError(i, 1, 0, 0, 0);
    auto bytes = Stored(list);
    CErrorList back;
    ASSERT_EQ(CauseOfLoad(bytes, back), 0);
    EXPECT_EQ(back.GetCount(), 32767);
    EXPECT_EQ(back.GetAt(32766)->msgId, 32766);
}
