/*
 * Saves frames through the document class, then rereads, cuts or patches their bytes and checks
 * what opening them gives: a document, a document with a message, or a refusal. The fixture's
 * helpers build on each other: SaveSample writes a known frame, ResultsFlagOffset compares two
 * such files to find the results flag, and the damage cases place their changes relative to that
 * offset. Whole files are compared with their save time blanked, as it changes from save to save.
 * Hooks, settings and unit formats are shared by the cases of a run, so they are set up or put
 * back around the checks that depend on them. The units case starts a second run, so that the
 * units can only come from the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>

#include "foundation/XmlDom.h"
#include "document/DocStrings.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "document/frame/FrameTreeDoc.h"
#include "document/Signature.h"
#include "foundation/MultiDimArray.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitFormat.h"
#include "input/geometry/InGeneralDataSet.h"
#include "output/OutEframe.h"
#include "output/OutXLocation.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/document/OldFrameFiles.h"
#include "tests/support/SaveTime.h"
#include "tests/support/SecondRun.h"

using framedoctest::FrameDocFixture;
using framedoctest::kSaveTimeOffset;
using framedoctest::kSaveTimeSize;
using framedoctest::ReadBytes;
using framedoctest::WriteBytes;

namespace {

constexpr int kStrFileTypeNotSupportedForTest = 62300;  // "This file type is not supported yet."

// Unsigned, so that the version can be taken apart byte by byte and compared with what GetU32
// reads.
uint32_t ProgramVersion() { return static_cast<uint32_t>(CMyUtil::GetProgramVersionNumber()); }

// Writes the lowest byte first, as the file does: 0x00FFFFFF becomes FF FF FF 00. The four bytes
// are overwritten in place and the size stays the same; at() throws when the offset lies past the
// end.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}

// Counterpart of PutU32. Each byte is widened to 32 unsigned bits before the shift, because a byte
// of 0x80 or more shifted by 24 as a plain int would run into the sign bit.
uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes.at(at + i)) << (8 * i);
    return v;
}


// An output item whose results cannot be stored.
class FailingItem : public OutputDataItem {
public:
    using OutputDataItem::OutputDataItem;
    void ResetResults() override {}
    // Fails only while storing. On loading it reads nothing, so it takes no bytes from the
    // archive.
    void Serialize(Archive& ar) override {
        if (ar.IsStoring()) ar.Fail(ArchiveException::genericException, "cannot store");
    }
};

// Fixture of all the cases below. Files go to the folder of the base fixture, and the messages a
// user would see are collected in ui, which a case resets before the step whose messages it
// counts.
class FrameFile : public FrameDocFixture {
protected:
    // The message of a damaged file and of a newer one, for a file name.
    std::string DamagedText(const std::string& name) {
        // The text has two places to fill, the file name and the name of the document type, in
        // that order.
        return FormatText(LoadStr(kStrNotValidFile), {name, "DRUX Frame"});
    }
    // Fills the placeholders from left to right, but takes every %s before the first %d. With "%s:
    // %d > %d" and the arguments a.kpf, 7, 6 the result is "a.kpf: 7 > 6". Arguments left over
    // once no placeholder remains are dropped, and placeholders without an argument stay in the
    // text.
    static std::string FormatText(std::string text, const std::vector<std::string>& args) {
        for (const std::string& a : args) {
            size_t at = text.find("%s");
            if (at == std::string::npos) at = text.find("%d");
            if (at == std::string::npos) break;
            text.replace(at, 2, a);
        }
        return text;
    }

    // Saves a frame with a description, an input message and (optionally)
    // stored results; returns the path.
    std::string SaveSample(const std::string& name, bool withResults, CFrameDoc** keep = nullptr) {
        // Frames made here with the same withResults differ only in their save time, which lets
        // other cases compare them byte by byte or reuse an offset found in one of them for
        // another.
        CFrameDoc* doc = NewFrame();
        doc->GetDataSets()->GetGeneralDataSet()->frameDescription = CStr("sample frame");
        doc->GetDataSets()->AddErrorText(-1, 1, -1, -1, -1, "input note");
        if (withResults) {
            // One value that is not zero in a 3 by 3 array gives the stored record bytes that can
            // be recognised when a case searches the file for it.
            doc->GetOutEframe()->columnLength.Resize(3, 3);
            doc->GetOutEframe()->columnLength.At(2, 1) = 42.5f;
            // Filling the items is not enough: results count in the file only when the document
            // calls them valid at the time of the save.
            doc->SetResultsValid(true);
        }
        std::string path = folder + name;
        // EXPECT rather than ASSERT, since an ASSERT returns without a value and cannot be used in
        // a function that returns a string.
        EXPECT_TRUE(doc->OnSaveDocument(path));
        // With keep the document stays open and the caller has to close it; otherwise it is closed
        // here.
        if (keep)
            *keep = doc;
        else
            Close(doc);
        return path;
    }

    // Offset of the results flag: where a file with results first differs
    // from the same frame saved without.
    size_t ResultsFlagOffset() {
        // The save times are blanked because they lie before the flag: two saves in different
        // seconds would otherwise differ there first. The two files stay in the folder, and a
        // later comparison reads without.kpf again.
        auto without = savetime::Blanked(ReadBytes(SaveSample("without.kpf", false)));
        auto with = savetime::Blanked(ReadBytes(SaveSample("with.kpf", true)));
        size_t i = 0;
        while (i < without.size() && i < with.size() && without[i] == with[i]) ++i;
        // The flag is 0 in one file and 1 in the other. Those values differ in their lowest byte,
        // which is stored first, so the first difference is the start of the four-byte field and
        // not a place inside it.
        EXPECT_EQ(GetU32(without, i), 0u);
        return i;
    }

    // Loads bytes as a frame file in memory, the way opening a file does:
    // "opened", or the message a failed open shows.
    std::string LoadInMemory(const std::vector<uint8_t>& bytes, const std::string& name) {
        CFrameDoc doc;
        // The data sets and output items have to exist before Serialize fills them. The document
        // is a local one that is never put among the open documents, so a sweep can load many
        // variants cheaply.
        doc.EnsureDataSets(false);
        doc.CreateOutputItems();
        ui.Reset();
        try {
            // The archive is made inside the try block, so that whatever is thrown while it is set
            // up or read ends in the same report as a failed open.
            Archive ar(bytes, folder + name, &doc);
            doc.Serialize(ar);
        } catch (const std::exception& e) {
            // Turns the exception into the message for the user, which ui then holds. Returning
            // that text lets the caller tell a damaged file from a newer one.
            doc.ReportSaveLoadException(folder + name, &e, false, kStrFailedToOpenDoc);
            return ui.LastMessage();
        }
        return "opened";
    }
};

}  // namespace

TEST_F(FrameFile, HeadIsVersionSignatureAndSaveTime) {
    const std::string path = SaveNew("head.kpf");
    const std::vector<uint8_t> bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), kSaveTimeOffset + kSaveTimeSize);

    // The expected head has 42 bytes: a first word of zero (2), the version (4), the signature's
    // length of 8 (4) and eight characters of four bytes each (32). The zero word marks this
    // layout; older files have their version there.
    std::vector<uint8_t> expected = {0x00, 0x00};
    const uint32_t version = ProgramVersion();
    for (int i = 0; i < 4; ++i) expected.push_back(static_cast<uint8_t>(version >> (8 * i)));
    expected.insert(expected.end(), {0x08, 0x00, 0x00, 0x00});
    // Each signature character is stored with 128 added, in four bytes: K is 75 and becomes 203,
    // followed by three zeros.
    for (char c : std::string("KPFFILES")) expected.insert(expected.end(), {static_cast<uint8_t>(c + 128), 0, 0, 0});
    ASSERT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 42), expected);
    // A literal check of the byte order for one version: 70000000 is 0x042C1D80, so 80 comes
    // first. With any other version the comparison above has to do.
    if (version == 70000000u) {
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 2, bytes.begin() + 6),
                  (std::vector<uint8_t>{0x80, 0x1D, 0x2C, 0x04}));
    }

    // The save time: status 0 (valid), then today's date as days since
    // 1899-12-30 in whole seconds.
    Archive ar(std::vector<uint8_t>(bytes.begin() + kSaveTimeOffset, bytes.begin() + kSaveTimeOffset + 12));
    ArchiveDateTime saved;
    ar >> saved;
    EXPECT_EQ(saved.status, 0);
    // 25569 is the number of days from 1899-12-30 to 1970-01-01, where time() starts. The
    // tolerance of one day covers the offset between local time and UTC.
    const double nowDays = static_cast<double>(std::time(nullptr)) / 86400.0 + 25569.0;  // UTC
    EXPECT_NEAR(saved.days, nowDays, 1.0);
    const double seconds = saved.days * 86400.0;
    // The days are a fraction in a double, so multiplying back by 86400 gives a whole second only
    // up to rounding. A thousandth of a second is far above that error and far below a stored
    // fraction worth noticing.
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
}

TEST_F(FrameFile, SavedFrameOpensWithTheSameContent) {
    const std::string first = SaveSample("first.kpf", false);
    CFrameDoc* doc = Open(first);
    ASSERT_NE(doc, nullptr) << ui.LastMessage();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    // Reading sets many values in the document, yet it must not count as an edit, or closing an
    // untouched frame would look like losing changes.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->IsLoadedFromFile());
    EXPECT_EQ(doc->GetFileVersion(), CMyUtil::GetProgramVersionNumber());
    EXPECT_STREQ(doc->GetDataSets()->GetGeneralDataSet()->frameDescription.c_str(), "sample frame");
    ASSERT_EQ(doc->GetDataSets()->GetErrorCount(), 1);
    EXPECT_EQ(doc->GetDataSets()->GetError(0)->text1, "input note");
    EXPECT_FALSE(doc->GetPreviewLines().empty());
    EXPECT_EQ(doc->GetFrameTreeDoc()->GetCount(), 21);

    // Written again, the file is the same but for the save time.
    const std::string second = folder + "second.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(second));
    // Comparing bytes covers every stored field, also those the checks above do not name: a value
    // lost or altered on reading would show up in the second file.
    EXPECT_EQ(savetime::Blanked(ReadBytes(second)), savetime::Blanked(ReadBytes(first)));
}

TEST_F(FrameFile, TwoSavesDifferOnlyInTheSaveTime) {
    CFrameDoc* doc = nullptr;
    const std::string a = SaveNew("a.kpf", &doc);
    // The save time holds whole seconds, so two quick saves could be identical. Waiting 1.1
    // seconds makes sure that it changes, which the check for at least one difference needs.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const std::string b = folder + "b.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(b));
    const auto bytesA = ReadBytes(a), bytesB = ReadBytes(b);
    ASSERT_EQ(bytesA.size(), bytesB.size());
    std::vector<size_t> differing;
    for (size_t i = 0; i < bytesA.size(); ++i)
        if (bytesA[i] != bytesB[i]) differing.push_back(i);
    ASSERT_FALSE(differing.empty());
    for (size_t i : differing) {
        // Both bounds are needed: a difference before the save time would be in the head, one
        // after it in the content.
        EXPECT_GE(i, kSaveTimeOffset);
        EXPECT_LT(i, kSaveTimeOffset + kSaveTimeSize);
    }
}

TEST_F(FrameFile, DamagedFilesAreRefusedAndLeaveNoDocument) {
    const size_t flagAt = ResultsFlagOffset();
    const std::vector<uint8_t> good = ReadBytes(SaveSample("good.kpf", true));
    // Makes sure that the offset found in two other files also fits this one, before the cases
    // below patch bytes relative to it.
    ASSERT_EQ(GetU32(good, flagAt), 1u);

    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // The input tree's record: its name "Tree", then its node count 21.
    const std::vector<uint8_t> treeHead = {4, 'T', 'r', 'e', 'e', 21, 0, 0, 0};
    // The name is stored as a length byte of 4 and its four letters, so the node count starts 5
    // bytes after the match. The count of 21 is part of the pattern, which makes a chance match
    // elsewhere unlikely.
    auto found = std::search(good.begin(), good.end(), treeHead.begin(), treeHead.end());
    ASSERT_NE(found, good.end());
    const size_t treeCountAt = static_cast<size_t>(found - good.begin()) + 5;
    ASSERT_EQ(GetU32(good, treeCountAt), 21u);

    // The patches keep the file's size and make one field wrong; the cuts end the file at a chosen
    // place. A resize to 20 ends within the signature, which covers bytes 10 to 41, and a resize
    // to flagAt ends just where the results flag should be read. All of them hit what a frame
    // cannot do without, so the open is refused.
    const Case cases[] = {
        {"wrong signature byte", [](auto& b) { b[10] ^= 0x01; }},
        {"wrong signature length", [](auto& b) { PutU32(b, 6, 9); }},
        {"bad tree node count", [&](auto& b) { PutU32(b, treeCountAt, 0x00FFFFFF); }},
        {"bad tendon array extent", [&](auto& b) { PutU32(b, flagAt + 8, 70000); }},
        {"bad results flag", [&](auto& b) { PutU32(b, flagAt, 7); }},
        {"cut in the head", [](auto& b) { b.resize(20); }},
        {"cut before the save time ends", [](auto& b) { b.resize(kSaveTimeOffset + 5); }},
        {"cut before the results", [&](auto& b) { b.resize(flagAt); }},
        {"cut in the tendon profiles", [&](auto& b) { b.resize(flagAt + 10); }},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh copy, so that one damage does not add to the next.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        const std::string path = folder + "damaged.kpf";
        WriteBytes(path, bytes);
        ui.Reset();
        CFrameDoc* doc = Open(path);
        EXPECT_EQ(doc, nullptr) << c.what;
        EXPECT_EQ(ui.LastMessage(), DamagedText("damaged.kpf")) << c.what;
        // Exactly one message: the reader's failure must not be reported a second time by the code
        // that opens documents.
        EXPECT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(OpenDocumentCount(), 0u) << c.what;
        EXPECT_EQ(GetMainFrame()->GetCurrentDoc(229), nullptr) << c.what;
        Close(doc);
    }
}

TEST_F(FrameFile, NewerFileAsksForAnUpgrade) {
    std::vector<uint8_t> bytes = ReadBytes(SaveNew("newer.kpf"));
    // The version is the four bytes after the first word, at offset 2. One more than the program's
    // own version is the smallest number that has to be refused, for example 70000001 for a
    // program of version 70000000.
    PutU32(bytes, 2, ProgramVersion() + 1);
    WriteBytes(folder + "newer.kpf", bytes);
    EXPECT_EQ(Open(folder + "newer.kpf"), nullptr);
    // The message names the file's version first and the program's second; swapped numbers would
    // fail here.
    EXPECT_EQ(ui.LastMessage(), FormatText(LoadStr(kStrNewerVersion),
                                           {"newer.kpf", std::to_string(ProgramVersion() + 1),
                                            std::to_string(ProgramVersion())}));
    EXPECT_EQ(OpenDocumentCount(), 0u);
}

TEST_F(FrameFile, DamageInTheTailIsConsumedOnLoad) {
    const size_t flagAt = ResultsFlagOffset();
    const std::vector<uint8_t> good = ReadBytes(SaveSample("tail.kpf", false));
    // A file without results has only the four-byte flag at this point, and the unit format
    // follows at once. The sample is saved without results so that this sum holds.
    const size_t tailAt = flagAt + 4;
    // Storing the document format on its own gives the length of its record in the file. This
    // works only while the format is still the one the sample was saved with.
    Archive probe(Archive::store);
    CUserDefinedFormat::GetDocumentFormat()->Serialize(probe);
    const size_t unitsSize = probe.Bytes().size();
    ASSERT_LT(tailAt + unitsSize, good.size());
    // Confirms the sum of the sizes: the count of input messages must stand right after the units.
    ASSERT_EQ(GetU32(good, tailAt + unitsSize), 1u);  // the one input message

    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        // How many input messages survive: 1 when the damage lies after them, 0 when it lies
        // before them or in their count.
        int inputMessages;
    };
    // The last four bytes of the sample are the comment count. Cutting 4 removes just that, while
    // cutting 6 also takes two bytes of the output messages before it.
    const Case cases[] = {
        {"cut right after the results", [&](auto& b) { b.resize(tailAt); }, 0},
        {"cut inside the unit format", [&](auto& b) { b.resize(tailAt + 6); }, 0},
        {"cut right after the unit format", [&](auto& b) { b.resize(tailAt + unitsSize); }, 0},
        {"bad message count", [&](auto& b) { PutU32(b, tailAt + unitsSize, 40000); }, 0},
        {"cut inside the output messages", [&](auto& b) { b.resize(b.size() - 6); }, 1},
        {"bad comment count", [&](auto& b) { PutU32(b, b.size() - 4, 0x7FFFFFFF); }, 1},
        {"cut before the comments", [&](auto& b) { b.resize(b.size() - 4); }, 1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        const std::string path = folder + "tail-damaged.kpf";
        WriteBytes(path, bytes);
        ui.Reset();
        CFrameDoc* doc = Open(path);
        ASSERT_NE(doc, nullptr) << c.what << ": " << ui.LastMessage();
        // The frame opens with its input, and says that what followed it
        // could not all be read (it was given up without a word).
        EXPECT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(ui.LastMessage(),
                  "tail-damaged.kpf is damaged after its input: its input was read, but what was stored after it (the "
                  "units, the calculation's messages, the report's comments) could not all be read.")
            << c.what;
        EXPECT_STREQ(doc->GetDataSets()->GetGeneralDataSet()->frameDescription.c_str(), "sample frame") << c.what;
        EXPECT_FALSE(doc->IsResultsValid()) << c.what;
        EXPECT_EQ(doc->GetDataSets()->GetErrorCount(), c.inputMessages) << c.what;
        Close(doc);
    }
}

TEST_F(FrameFile, BadUnitFormatFallsBackToSi) {
    const size_t flagAt = ResultsFlagOffset();
    std::vector<uint8_t> bytes = ReadBytes(SaveSample("units.kpf", false));
    // The format's record begins after the four-byte flag with its number of grids, so the first
    // grid id is 8 bytes after the flag. Without a grid the patch would hit something else.
    ASSERT_GT(GetU32(bytes, flagAt + 4), 0u);  // the format holds grids
    PutU32(bytes, flagAt + 8, 9999);           // the first grid id
    WriteBytes(folder + "units.kpf", bytes);
    CFrameDoc* doc = Open(folder + "units.kpf");
    ASSERT_NE(doc, nullptr) << ui.LastMessage();
    EXPECT_EQ(CUserDefinedFormat::GetDocumentFormat()->GetFormatId(), 0);
    Close(doc);
}

TEST_F(FrameFile, EveryCutAndFlipOpensOrIsRefused) {
    const std::vector<uint8_t> good = ReadBytes(SaveSample("fuzzed.kpf", true));
    const std::string damaged = DamagedText("fuzzed.kpf");
    // The newer-version message contains the version, which depends on the flipped byte. Only the
    // text up to the first number is compared, with the file name filled in.
    std::string newerPrefix = LoadStr(kStrNewerVersion);
    newerPrefix = FormatText(newerPrefix.substr(0, newerPrefix.find("%d")), {"fuzzed.kpf"});
    auto check = [&](const std::vector<uint8_t>& bytes, const std::string& what) {
        const std::string result = LoadInMemory(bytes, "fuzzed.kpf");
        const bool known = result == "opened" || result == damaged || result.rfind(newerPrefix, 0) == 0;
        // Any other text means that an exception got out which the program does not report as a
        // damaged or newer file.
        EXPECT_TRUE(known) << what << ": " << result;
        return known;
    };
    // The untouched bytes must load first; otherwise refusals in the sweep would prove nothing.
    ASSERT_EQ(LoadInMemory(good, "fuzzed.kpf"), "opened");
    int refusedCuts = 0;
    const std::vector<size_t> offsets = framedoctest::SweepOffsets(good.size());
    for (size_t n : offsets) {
        // An offset of n keeps the first n bytes, so 0 would give an empty file. The sweep stops
        // at the first unexpected result, as the same cause would often repeat at the following
        // offsets.
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
        if (!check(cut, "cut at " + std::to_string(n))) break;
        // LoadInMemory resets ui before each load, so this message belongs to the cut just tried.
        if (ui.LastMessage() == damaged) ++refusedCuts;
    }
    EXPECT_GT(refusedCuts, 0);
    for (size_t i : offsets) {
        std::vector<uint8_t> flipped = good;
        // Inverting all eight bits changes the byte whatever it was: a results flag of 1 becomes
        // 254. The index is not range-checked, so the offsets must lie below the file's size.
        flipped[i] ^= 0xFF;
        if (!check(flipped, "flip at " + std::to_string(i))) break;
    }
}

TEST_F(FrameFile, OldHeadCarriesItsVersionInTheFirstWord) {
    CFrameDoc* saved = nullptr;
    const std::string path = SaveSample("old.kpf", true, &saved);
    // The conversion needs the saved document as well as its bytes, which is why it is kept open
    // until afterwards.
    const std::vector<uint8_t> bytes = oldframe::AsOlderFile(*saved, ReadBytes(path), 6340);
    Close(saved);
    WriteBytes(folder + "old.kpf", bytes);
    CFrameDoc* doc = Open(folder + "old.kpf");
    ASSERT_NE(doc, nullptr) << ui.LastMessage();
    EXPECT_EQ(doc->GetFileVersion(), 6340);
    // Results of another version are dropped, and what follows them is found.
    EXPECT_FALSE(doc->IsResultsValid());
    ASSERT_EQ(doc->GetDataSets()->GetErrorCount(), 1);
    EXPECT_EQ(doc->GetDataSets()->GetError(0)->text1, "input note");
    Close(doc);
}

TEST_F(FrameFile, StoredResultsCountOnlyInTheSameVersion) {
    struct Case {
        const char* what;
        int saveOutputData;
        bool valid;
        // 64 bits wide, so that -1 can mean "as saved" beside every possible unsigned version.
        int64_t version;  // -1: as saved
        bool expectValid;
    };
    const Case cases[] = {
        {"same version", 1, true, -1, true},
        {"results not valid", 1, false, -1, false},
        {"Save Output Data off", 0, true, -1, false},
        {"earlier version", 1, true, ProgramVersion() - 1, false},
        {"before 6125", 1, true, 6124, false},
    };
    for (const Case& c : cases) {
        CConfigSetting::SetSaveOutputData(c.saveOutputData);
        CFrameDoc* doc = NewFrame();
        doc->GetDataSets()->AddErrorText(-1, 1, -1, -1, -1, "kept");
        // A value in another output item than the one SaveSample fills. After reopening it shows
        // whether the results were really taken over or only the flag was.
        doc->GetOutXLocation()->points.Resize(2, 1);
        doc->GetOutXLocation()->points.At(1, 0) = 7.25f;
        doc->SetResultsValid(c.valid);
        const std::string path = folder + "results.kpf";
        ASSERT_TRUE(doc->OnSaveDocument(path)) << c.what;
        // The file is rewritten under the older version while its document is still open.
        if (c.version >= 0)
            WriteBytes(path, oldframe::AsOlderFile(*doc, ReadBytes(path), static_cast<int>(c.version)));
        Close(doc);
        CFrameDoc* reopened = Open(path);
        ASSERT_NE(reopened, nullptr) << c.what << ": " << ui.LastMessage();
        EXPECT_EQ(reopened->IsResultsValid(), c.expectValid) << c.what;
        if (c.expectValid) {
            EXPECT_EQ(reopened->GetOutXLocation()->points.Get(1, 0), 7.25f) << c.what;
        } else {
            // An extent of 0 means that the item was left empty: results which do not count must
            // not stay in the document behind a false flag.
            EXPECT_EQ(reopened->GetOutXLocation()->points.GetExtent(0), 0) << c.what;
        }
        // The messages after the results are found. (The file made for a
        // version before 6300 holds the flexural design in today's form,
        // which that version would not have written: what follows it is not
        // to be found there.)
        if (c.version < 0 || c.version >= 6300) ASSERT_EQ(reopened->GetDataSets()->GetErrorCount(), 1) << c.what;
        Close(reopened);
    }
}

TEST_F(FrameFile, ResultsThatCannotBeStoredAreLeftOutWhole) {
    const size_t flagAt = ResultsFlagOffset();
    CFrameDoc* doc = NewFrame();
    // Description and message have to match those of SaveSample, since the file is compared below
    // with one saved by it.
    doc->GetDataSets()->GetGeneralDataSet()->frameDescription = CStr("sample frame");
    doc->GetDataSets()->AddErrorText(-1, 1, -1, -1, -1, "input note");
    doc->GetOutputItemList()->Add(new FailingItem(doc));
    doc->SetResultsValid(true);
    const std::string path = folder + "failing.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    // The save itself succeeds, but the results are no longer valid in the open document either,
    // so that it agrees with what its file holds.
    EXPECT_FALSE(doc->IsResultsValid());
    Close(doc);

    const std::vector<uint8_t> bytes = ReadBytes(path);
    // A flag of 1 with half the results behind it would leave the reader lost in the rest of the
    // file. The flag is therefore 0 when storing any item fails.
    EXPECT_EQ(GetU32(bytes, flagAt), 0u);
    // The same file as a frame saved without results.
    EXPECT_EQ(savetime::Blanked(bytes), savetime::Blanked(ReadBytes(folder + "without.kpf")));
    CFrameDoc* reopened = Open(path);
    ASSERT_NE(reopened, nullptr) << ui.LastMessage();
    EXPECT_EQ(reopened->GetDataSets()->GetErrorCount(), 1);
}

TEST_F(FrameFile, FileTypesByExtension) {
    // No reader of the old text layout is installed here (a case before
    // may have installed the program's): a file flagged for it is of a kind
    // this run does not read.
    const auto legacyReader = FrameFileHooksRef().readLegacyFile;
    FrameFileHooksRef().readLegacyFile = nullptr;
    struct Restore {
        std::function<void(FrameDataSets&, Archive&, bool)> reader;
        // As a destructor this also runs when an ASSERT leaves the test early, so later cases find
        // the reader that was there before.
        ~Restore() { FrameFileHooksRef().readLegacyFile = reader; }
    } restore{legacyReader};
    const std::vector<uint8_t> frame = ReadBytes(SaveNew("frame.kpf"));
    struct Case {
        const char* name;
        std::string content;
        bool opens;
        int messageId;  // 0: no message
    };
    const std::string validExchange =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DruxExchangeDocument>\r\n</DruxExchangeDocument>\r\n";
    // The extension decides first, in either case of letters: a .kpp file is turned away even
    // though it holds a good frame. For .dat the first field decides, "Y" being the old text
    // layout and "N" a damaged file. An extension with no meaning of its own, as in frame.bin, is
    // read as a frame.
    const Case cases[] = {
        {"transfer.kpp", std::string(frame.begin(), frame.end()), false, kStrFileTypeNotSupportedForTest},
        {"TRANSFER.KPP", "anything", false, kStrFileTypeNotSupportedForTest},
        {"broken.kpfx", "this is no XML", false, kStrNotValidFile},
        {"exchange.kpfx", validExchange, true, 0},
        {"legacy.dat", "\"N\",1,2", false, kStrNotValidFile},
        {"noreader.dat", "\"Y\",1,2", false, kStrFileTypeNotSupportedForTest},
        {"frame.bin", std::string(frame.begin(), frame.end()), true, 0},
    };
    for (const Case& c : cases) {
        const std::string path = folder + c.name;
        std::ofstream(path, std::ios::binary) << c.content;
        ui.Reset();
        CFrameDoc* doc = Open(path);
        EXPECT_EQ(doc != nullptr, c.opens) << c.name;
        if (c.messageId == 0) {
            EXPECT_TRUE(ui.messages.empty()) << c.name << ": " << ui.LastMessage();
        } else {
            ASSERT_EQ(ui.messages.size(), 1u) << c.name;
            if (c.messageId == kStrNotValidFile) {
                EXPECT_EQ(ui.LastMessage(), DamagedText(c.name)) << c.name;
            } else {
                // Only the first ten characters are compared, so text that the message may carry
                // further on is not checked here.
                EXPECT_EQ(ui.LastMessage().substr(0, 10), LoadStr(c.messageId).substr(0, 10)) << c.name;
            }
        }
        if (!doc) {
            EXPECT_EQ(OpenDocumentCount(), 0u) << c.name;
        }
        if (doc && std::string(c.name) == "exchange.kpfx") {
            EXPECT_EQ(doc->GetFileVersion(), 6331);
            EXPECT_TRUE(doc->IsSaveAsRequired());
        }
        Close(doc);
    }
}

TEST_F(FrameFile, LegacyFileIsReadInTwoPassesAndMustBeSavedAs) {
    std::vector<bool> passes;
    // Stands in for the reader and notes which pass it is called for. It sets the description in
    // the second pass only, so finding it in the document shows that what this pass read is kept.
    FrameFileHooksRef().readLegacyFile = [&](FrameDataSets& sets, Archive& ar, bool firstPass) {
        passes.push_back(firstPass);
        // The flag that other code can ask for must agree with the argument in both passes.
        EXPECT_FALSE(CFrameDoc::IsLegacyFirstPass() != firstPass);
        if (!firstPass) sets.GetGeneralDataSet()->frameDescription = CStr("from legacy");
    };
    const std::string path = folder + "Old Frame.DAT";
    std::ofstream(path, std::ios::binary) << "\"Y\",3.2\n";
    CFrameDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr) << ui.LastMessage();
    EXPECT_EQ(passes, (std::vector<bool>{true, false}));
    // The flag is shared by all documents and rests at true. Left at false, it would make the next
    // legacy file start as if its first pass were done.
    EXPECT_TRUE(CFrameDoc::IsLegacyFirstPass());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->IsSaveAsRequired());
    EXPECT_STREQ(doc->GetDataSets()->GetGeneralDataSet()->frameDescription.c_str(), "from legacy");
    // The document's path no longer names the legacy file.
    EXPECT_EQ(doc->GetPathName(), folder + "Old Frame");
}

TEST_F(FrameFile, FailingLegacyReadLeavesTheFirstPassFlagSet) {
    struct Case {
        const char* what;
        bool failFirst;
    };
    // The failing second pass is the telling case, as the flag is false at that moment and has to
    // be set back although the read ends in an exception.
    for (const Case& c : {Case{"second pass fails", false}, Case{"first pass fails", true}}) {
        FrameFileHooksRef().readLegacyFile = [&](FrameDataSets&, Archive& ar, bool firstPass) {
            // Fails when the running pass is the chosen one: with failFirst false the first pass
            // goes through and the second fails.
            if (firstPass == c.failFirst) ar.Fail(ArchiveException::badIndex, "bad legacy data");
        };
        const std::string path = folder + "broken.dat";
        std::ofstream(path, std::ios::binary) << "\"Y\",1";
        ui.Reset();
        EXPECT_EQ(Open(path), nullptr) << c.what;
        EXPECT_EQ(ui.LastMessage(), DamagedText("broken.dat")) << c.what;
        EXPECT_TRUE(CFrameDoc::IsLegacyFirstPass()) << c.what;
        EXPECT_EQ(OpenDocumentCount(), 0u) << c.what;
    }
    // The next legacy file is read in both passes again.
    std::vector<bool> passes;
    // Set before the next open, because the hook of the loop refers to its variable c, which no
    // longer exists here.
    FrameFileHooksRef().readLegacyFile = [&](FrameDataSets&, Archive&, bool firstPass) { passes.push_back(firstPass); };
    const std::string path = folder + "next.dat";
    std::ofstream(path, std::ios::binary) << "\"Y\",1";
    EXPECT_NE(Open(path), nullptr);
    EXPECT_EQ(passes, (std::vector<bool>{true, false}));
}

TEST_F(FrameFile, LegacyExtensionIsCutFromThePathOnly) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // The cut ignores the case of letters and needs the whole extension, so .data stays. A name
    // that is nothing but .dat stays too, since cutting it would leave an empty name.
    const Case cases[] = {
        {"/f/frame.dat", "/f/frame"}, {"/f/FRAME.DAT", "/f/FRAME"}, {"a.dat", "a"},
        {".dat", ".dat"},             {"/f/frame.kpf", "/f/frame.kpf"}, {"/f/frame.data", "/f/frame.data"},
    };
    for (const Case& c : cases) {
        CFrameDoc doc;
        doc.SetPathName(c.path, false);
        EXPECT_EQ(doc.GetPathName(), c.expected) << c.path;
    }
}

TEST_F(FrameFile, XmlFormHasRootVersionAndTimeFirstAndNoResults) {
    CFrameDoc* doc = NewFrame();
    // Valid results are claimed on purpose: the XML form must leave them out even then.
    doc->SetResultsValid(true);
    // Serialize writes text or the binary record depending on this mode. It stays with the
    // document, so it is switched off again after the write.
    doc->SetXmlMode(true);
    Archive ar(Archive::store, folder + "frame.xml", doc);
    doc->Serialize(ar);
    doc->SetXmlMode(false);
    const std::string text(ar.Bytes().begin(), ar.Bytes().end());
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find("\r\n", start);
        // Every line, the last one included, must end in a carriage return and a line feed; a bare
        // end of text fails here.
        ASSERT_NE(end, std::string::npos);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ(lines[1], "<drux_frame_file>");
    EXPECT_EQ(lines[2], "  <version>" + std::to_string(ProgramVersion()) + "</version>");
    EXPECT_EQ(lines[3].rfind("  <dateTimeCreated>", 0), 0u);
    // The time differs from run to run, so only its width is checked, against a sample of the same
    // form with seconds and no fraction.
    EXPECT_EQ(lines[3].size(), std::string("  <dateTimeCreated>2026-01-01T00:00:00</dateTimeCreated>").size());
    EXPECT_EQ(lines.back(), "</drux_frame_file>");
    // Text only: no binary record slipped into the XML, and it parses.
    EXPECT_EQ(std::count_if(text.begin(), text.end(),
                            [](unsigned char c) { return c < 0x20 && c != '\r' && c != '\n'; }),
              0);
    XmlDocument parsed;
    EXPECT_TRUE(parsed.LoadText(text));
    EXPECT_EQ(doc->GetXmlIndent(), 0);
    // One root, nothing after it: no results, units, messages or comments.
    EXPECT_EQ(text.find("<drux_frame_file>", 1), text.find("<drux_frame_file>"));
    // The closing tag and its line end must be the last thing in the text, so its position plus
    // its length equals the size.
    EXPECT_EQ(text.size(), text.rfind("</drux_frame_file>\r\n") + std::strlen("</drux_frame_file>\r\n"));
}

TEST_F(FrameFile, ResultsFileNameFollowsTheFrameFile) {
    struct Case {
        const char* frame;
        const char* results;
    };
    // The last dot of the file name becomes an underscore and "_output.xml" is added, so
    // Frame1.x.kpf keeps its first dot. A dot in a folder name does not count, nor does one that
    // begins the file name. Keeping the extension in the name lets files that differ only in
    // extension have separate results files.
    const Case cases[] = {
        {"/p/Frame1.kpf", "/p/Frame1_kpf_output.xml"},
        {"/p/a.b/Frame1", "/p/a.b/Frame1_output.xml"},
        {"/p/.kpf", "/p/.kpf_output.xml"},
        {"Frame1.x.kpf", "Frame1.x_kpf_output.xml"},
        {"Frame1", "Frame1_output.xml"},
    };
    for (const Case& c : cases) EXPECT_EQ(CFrameDoc::MakeResultsFileName(c.frame), c.results) << c.frame;
}

TEST_F(FrameFile, ResultsXmlFileIsWrittenReadOnlyWhenAskedOrPresent) {
    int written = 0;
    bool lastInputOnly = false;
    // Counts the calls, so the checks can tell a file written again from one left over from an
    // earlier save.
    FrameFileHooksRef().writeResultsXml = [&](CFrameDoc&, Archive& ar, bool inputOnly) {
        ++written;
        lastInputOnly = inputOnly;
        ar.WriteString("<report/>\r\n");
    };
    const std::string xml = folder + "Frame1_kpf_output.xml";

    // Off and absent: nothing written.
    CFrameDoc* doc = NewFrame();
    ASSERT_TRUE(doc->OnSaveDocument(folder + "Frame1.kpf"));
    EXPECT_EQ(written, 0);
    EXPECT_FALSE(plat::FileExists(xml));

    // Asked for: written, read-only, with the report of the stored results.
    CConfigSetting::SetSaveOutputXml(1);
    doc->SetResultsValid(true);
    ASSERT_TRUE(doc->OnSaveDocument(folder + "Frame1.kpf"));
    EXPECT_EQ(written, 1);
    EXPECT_FALSE(lastInputOnly);
    ASSERT_TRUE(plat::FileExists(xml));
    EXPECT_TRUE(plat::IsReadOnly(xml));
    std::string text;
    ASSERT_TRUE(plat::ReadFileText(xml, text));
    EXPECT_EQ(text, "<report/>\r\n");

    // Off but present: brought up to date (input only without results).
    CConfigSetting::SetSaveOutputXml(0);
    doc->SetResultsValid(false);
    // The file is read-only from the save before, so the update has to get past that and set the
    // attribute again. Having no valid results now turns the report into one of the input only.
    ASSERT_TRUE(doc->OnSaveDocument(folder + "Frame1.kpf"));
    EXPECT_EQ(written, 2);
    EXPECT_TRUE(lastInputOnly);
    EXPECT_TRUE(plat::IsReadOnly(xml));
}

TEST_F(FrameFile, PreviewReadsTheHeadOnly) {
    const std::string path = SaveSample("preview.kpf", false);
    uint32_t version = 0;
    ArchiveDateTime time;
    std::vector<std::string> lines;
    FileException error(FileException::none, 0, "");
    ASSERT_TRUE(CFrameDoc::ReadFramePreview(path, version, time, lines, &error));
    EXPECT_EQ(version, ProgramVersion());
    EXPECT_EQ(time.status, 0);
    ASSERT_GE(lines.size(), 4u);
    // The preview's labelled lines.
    EXPECT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[3], "Frame Description:- sample frame");

    // A file of version 6001 carries a count and its preview texts (short,
    // empty and long ones, whose length takes more than a byte); one whose
    // count claims a text more than it holds is refused.
    const std::vector<std::string> oldLines = {"line one", "", std::string(300, 'y'), "line two"};
    // Writes the old head by hand: the version as the 16-bit first word, the signature, a save
    // time, the count and then always the four texts. Only the count varies, so it can agree with
    // the texts or not.
    auto writeOld = [&](const std::string& name, int32_t count) {
        Archive old(Archive::store);
        old << uint16_t(6001);
        CSignature::Write(old, "KPFFILES");
        old << ArchiveDateTime{} << count;
        for (const std::string& line : oldLines) old << line;
        WriteBytes(folder + name, old.Bytes());
        return folder + name;
    };
    ASSERT_TRUE(CFrameDoc::ReadFramePreview(writeOld("old.kpf", 4), version, time, lines, &error));
    EXPECT_EQ(version, 6001u);
    EXPECT_EQ(lines, oldLines);
    // A count below the number of texts is accepted: two are read and the others are left alone.
    ASSERT_TRUE(CFrameDoc::ReadFramePreview(writeOld("fewer.kpf", 2), version, time, lines, &error));
    EXPECT_EQ(lines, (std::vector<std::string>{"line one", ""}));
    // With a count of 5 the fifth text would start at the end of the file, and a negative count is
    // no number of texts; both give false instead of a partial preview.
    EXPECT_FALSE(CFrameDoc::ReadFramePreview(writeOld("claims.kpf", 5), version, time, lines, &error));
    EXPECT_FALSE(CFrameDoc::ReadFramePreview(writeOld("negative.kpf", -1), version, time, lines, &error));

    // Wrong signature, a cut file and a missing file give false.
    std::vector<uint8_t> bytes = ReadBytes(path);
    // Byte 12 is one of the zero bytes behind the first signature character, which starts at 10.
    // The upper bytes of each character thus have to match as well.
    bytes[12] ^= 0x40;
    WriteBytes(folder + "bad.kpf", bytes);
    EXPECT_FALSE(CFrameDoc::ReadFramePreview(folder + "bad.kpf", version, time, lines, &error));
    bytes = ReadBytes(path);
    // The head takes 42 bytes and the save time the next 12, so a file of 50 bytes ends inside the
    // time.
    bytes.resize(50);
    WriteBytes(folder + "cut.kpf", bytes);
    EXPECT_FALSE(CFrameDoc::ReadFramePreview(folder + "cut.kpf", version, time, lines, &error));
    EXPECT_FALSE(CFrameDoc::ReadFramePreview(folder + "missing.kpf", version, time, lines, &error));
    EXPECT_EQ(error.cause, FileException::fileNotFound);
    // The preview reports failure through its return value and the error object only, without
    // showing a message.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FrameFile, ExchangeFrameMustBeSavedUnderANewName) {
    const std::string path = folder + "plan.kpfx";
    std::ofstream(path, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DruxExchangeDocument>\r\n</DruxExchangeDocument>\r\n";
    CFrameDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr) << ui.LastMessage();
    window.answer.clear();  // the save dialog is cancelled
    EXPECT_FALSE(doc->DoFileSave());
    // One proposal shows that a plain save asked for a name instead of writing over the exchange
    // file; with the dialog cancelled the save returns false.
    EXPECT_EQ(window.proposals.size(), 1u);
    // The exchange file is left as it was.
    std::string text;
    ASSERT_TRUE(plat::ReadFileText(path, text));
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
}

TEST_F(FrameFile, FramePropertiesRecordOfAnotherFormReadsWithResultsInvalid) {
    CFrameDoc* saved = nullptr;
    const std::vector<uint8_t> good = ReadBytes(SaveSample("props.kpf", true, &saved));
    // Storing the item alone gives exactly the bytes it has within the file, which can then be
    // searched for and replaced.
    Archive probe(Archive::store, "", saved);
    saved->GetOutEframe()->Serialize(probe);
    const std::vector<uint8_t> record = probe.Bytes();
    Close(saved);
    auto at = std::search(good.begin(), good.end(), record.begin(), record.end());
    ASSERT_NE(at, good.end());
    const size_t recordAt = static_cast<size_t>(at - good.begin());

    // The first form of the record: one array of three values and the flag.
    Archive firstForm(Archive::store);
    // The first value fills the array and the next ones are its extents, so this is one dimension
    // of three zeros.
    MultiDimArray<float> results{0.0f, 3};
    results.Serialize(firstForm);
    firstForm << int32_t(1);
    // segmentCount (the seventh array) stored with two dimensions.
    OutEframe twoDims(nullptr);
    // The arrays must be written in the order in which the record is read, so that the seventh
    // alone is out of form. The others come from an empty item and are valid.
    Archive damaged(Archive::store);
    twoDims.columnArea.Serialize(damaged);
    twoDims.columnStiffness.Serialize(damaged);
    twoDims.columnInertia.Serialize(damaged);
    twoDims.segmentInertia.Serialize(damaged);
    twoDims.segmentLength.Serialize(damaged);
    twoDims.segmentArea.Serialize(damaged);
    MultiDimArray<short>{0, 2, 2}.Serialize(damaged);
    twoDims.columnLength.Serialize(damaged);
    damaged << int32_t(1);

    for (const std::vector<uint8_t>* replacement : {&firstForm.Bytes(), &damaged.Bytes()}) {
        // The file is put together again from what stood before the record, the replacement and
        // what followed. The replacement may have another length, so everything after it can move.
        std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(recordAt));
        bytes.insert(bytes.end(), replacement->begin(), replacement->end());
        bytes.insert(bytes.end(), good.begin() + static_cast<long>(recordAt + record.size()), good.end());
        WriteBytes(folder + "props-other.kpf", bytes);
        ui.Reset();
        CFrameDoc* doc = Open(folder + "props-other.kpf");
        ASSERT_NE(doc, nullptr) << ui.LastMessage();
        // A record of another form costs the results but not the frame: the input before it is
        // kept.
        EXPECT_FALSE(doc->IsResultsValid());
        EXPECT_STREQ(doc->GetDataSets()->GetGeneralDataSet()->frameDescription.c_str(), "sample frame");
        Close(doc);
    }

    // Read on its own, the damaged record is refused as a damaged file.
    CFrameDoc doc;
    // Here the item is read without the document around it, so its own exception can be seen,
    // which the open above deals with itself.
    Archive in(damaged.Bytes(), folder + "props-other.kpf", &doc);
    OutEframe read(&doc);
    try {
        read.Serialize(in);
        FAIL() << "accepted";
    } catch (const std::exception& e) {
        ui.Reset();
        doc.ReportSaveLoadException(folder + "props-other.kpf", &e, false, kStrFailedToOpenDoc);
        EXPECT_EQ(ui.LastMessage(), DamagedText("props-other.kpf"));
    }
}

constexpr const char* kUnitsFileVar = "DRUX_TEST_UNITS_FILE";
constexpr const char* kUnitsDumpVar = "DRUX_TEST_UNITS_DUMP";

namespace {

// The record the document format would store now.
std::vector<uint8_t> DocumentFormatRecord() {
    // A record made in memory lets two runs be compared byte by byte, covering every unit and not
    // just the columns checked singly.
    Archive out(Archive::store);
    CUserDefinedFormat::GetDocumentFormat()->Serialize(out);
    return out.TakeBytes();
}

}  // namespace

// The user's own units (an imperial copy with a column changed) are saved
// with the frame and come back whole in another run, which opens the frame
// with a document format of its own; the user's edit reaches no other
// format of the first run.
TEST_F(FrameFile, UnitsInUseAreOpenedByAnotherRunAsSaved) {
    UnitContext& units = Units();
    CUserDefinedFormat* const before = units.GetUnitFormat();
    // two copies of the imperial format; the user changes one
    CUnitFormatProvider::SetUserDefinedFormat(CImperialFormat::GetInstance());
    CUserDefinedFormat* temp = CUnitFormatProvider::TempFormatFromImperial();
    // Changes column 1 of grid 1 from 691 to 693 in this copy alone. The checks below rely on
    // column 2 staying at 692 and on the fixed imperial format keeping 691.
    ASSERT_TRUE(temp->SetColumnUnit(1, 1, 693));
    units.SetUnitFormat(temp);
    CFrameDoc* doc = NewFrame();
    const std::string path = folder + "units-saved.kpf";
    // The outcome is kept and checked only after the units in use are back, so that a failed save
    // does not leave the user's format in use for later cases.
    const bool saved = doc->OnSaveDocument(path);
    Close(doc);
    units.SetUnitFormat(before);
    ASSERT_TRUE(saved);
    // Taken after the save, which has made the units in use the document format. This is the
    // record the second run has to reproduce.
    const std::vector<uint8_t> record = DocumentFormatRecord();
    EXPECT_EQ(CUserDefinedFormat::GetDocumentFormat()->GetColumnUnit(1, 1), 693);
    EXPECT_EQ(CUserDefinedFormat::GetDocumentFormat()->GetColumnUnit(1, 2), 692);
    EXPECT_EQ(CImperialFormat::GetInstance()->GetColumnUnit(1, 1), 691);
    // The user-defined format was copied from the same imperial one before the edit. It still has
    // 691, both by column and in its list of units, so the copies share no storage.
    const CUserDefinedFormat* other = CUserDefinedFormat::GetUserDefinedFormat();
    EXPECT_EQ(other->GetColumnUnit(1, 1), 691);
    EXPECT_EQ(other->GetGridUnits(1).at(0), 691);

    const std::string dump = folder + "units-record.bin";
    // The other run executes only the disabled case below and learns through two environment
    // variables which frame to open and where to write its record.
    const secondrun::Result run =
        secondrun::Run("FrameFile.DISABLED_SecondRunStoresTheDocumentFormat", {{kUnitsFileVar, path}, {kUnitsDumpVar, dump}});
    ASSERT_TRUE(run.Passed()) << run.output;
    EXPECT_EQ(ReadBytes(dump), record);
    // These formats belong to the whole run, so they go back to SI for the cases that follow.
    CUnitFormatProvider::TempFormatFromSI();
    CUnitFormatProvider::SetDocumentFormat(CSIFormat::GetInstance());
    CUnitFormatProvider::SetUserDefinedFormat(CSIFormat::GetInstance());
}

// The second half of the case above. The DISABLED_ prefix keeps it out of an ordinary run, where
// the two variables are not set and it would fail.
TEST_F(FrameFile, DISABLED_SecondRunStoresTheDocumentFormat) {
    const char* file = std::getenv(kUnitsFileVar);
    const char* dump = std::getenv(kUnitsDumpVar);
    ASSERT_TRUE(file && dump);
    CFrameDoc* doc = Open(file);
    ASSERT_NE(doc, nullptr) << ui.LastMessage();
    const CUserDefinedFormat* format = CUserDefinedFormat::GetDocumentFormat();
    // The edited column and its untouched neighbour together show that the whole imperial copy
    // came back, not just the one change.
    EXPECT_EQ(format->GetColumnUnit(1, 1), 693);
    EXPECT_EQ(format->GetColumnUnit(1, 2), 692);
    // the units come back in the SI system, and the fixed formats are as shipped
    EXPECT_EQ(format->GetFormatId(), 0);
    // In SI this column has 694, so the 693 found above can only have come from the frame file.
    // The fixed and the temporary format must not take it over on reading.
    EXPECT_EQ(CSIFormat::GetInstance()->GetColumnUnit(1, 1), 694);
    EXPECT_EQ(CUserDefinedFormat::GetTempFormat()->GetColumnUnit(1, 1), 694);
    WriteBytes(dump, DocumentFormatRecord());
    Close(doc);
}
