#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/TextList.h"

// The lists are made both text by text and from strings, and must give back
// each text as it was put in, empty texts and texts with zeros included.
TEST(TextList, GivesBackEveryTextAsItWasPutIn) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {""},
        {"", "", ""},
        {"one"},
        {"Project Name:- Tower", "", "Design Code:- AS3600-2018", std::string(300, 'x')},
        {std::string("a\0b", 3), "", std::string(1, '\0')},
    };
    for (const std::vector<std::string>& texts : cases) {
        SCOPED_TRACE(texts.size());
        TextList pushed;
        for (const std::string& t : texts) pushed.push_back(t);
        const TextList made(texts);
        for (const TextList* list : {static_cast<const TextList*>(&pushed), &made}) {
            ASSERT_EQ(list->size(), texts.size());
            EXPECT_EQ(list->empty(), texts.empty());
            for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ((*list)[i], texts[i]) << i;
            EXPECT_EQ(list->ToStrings(), texts);
            EXPECT_TRUE(std::equal(list->begin(), list->end(), texts.begin(), texts.end()));
        }
        EXPECT_EQ(pushed, made);
    }
}

TEST(TextList, CopiesSwapsAndClearsAsAList) {
    TextList a{"first", "", "third"};
    TextList b = a;
    EXPECT_EQ(a, b);
    b.push_back("fourth");
    EXPECT_NE(a, b);
    // The same characters cut in other places are another list.
    EXPECT_NE((TextList{"ab", "c"}), (TextList{"a", "bc"}));
    EXPECT_NE((TextList{"a"}), (TextList{"a", ""}));

    a.swap(b);
    EXPECT_EQ(a.size(), 4u);
    EXPECT_EQ(a[3], "fourth");
    EXPECT_EQ(b.size(), 3u);
    b.clear();
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.begin(), b.end());
    b.push_back("again");
    EXPECT_EQ(b.ToStrings(), std::vector<std::string>{"again"});
    EXPECT_THROW(b.at(1), std::out_of_range);
}

// A list read from an archive's text records gives the texts that
// Archive::ReadText gives, one after the other, and leaves the archive after
// the last; a count of more texts than the bytes hold is refused.
TEST(TextList, ReadsTheTextsOfAnArchive) {
    const std::vector<std::string> texts = {"one", "", std::string(300, 'z'), "four"};
    Archive out(Archive::store);
    for (const std::string& t : texts) out << t;
    out << int32_t(77);
    const std::vector<uint8_t> bytes = out.TakeBytes();
    for (size_t count = 0; count <= texts.size(); ++count) {
        SCOPED_TRACE(count);
        Archive in(bytes);
        const TextList list = TextList::ReadRecords(in, count);
        EXPECT_EQ(list.ToStrings(), std::vector<std::string>(texts.begin(), texts.begin() + static_cast<long>(count)));
        if (count == texts.size()) EXPECT_EQ(in.ReadInt32(), 77);
    }
    Archive cut(std::vector<uint8_t>(bytes.begin(), bytes.end() - 4 - 2));
    EXPECT_THROW(TextList::ReadRecords(cut, texts.size()), ArchiveException);
}
