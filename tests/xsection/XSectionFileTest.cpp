// Cross-section files as the application saves and opens them: a new
// section made through File > New > Cross Section, saved, opened by a second
// document and saved again; damaged and newer files refused with their
// messages and nothing open changed; the layouts of older versions; the
// results XML beside a saved file; graphical-input files.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/ConfigSetting.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/DefMaterialsGeneral.h"
#include "document/DocStrings.h"
#include "document/DocTemplate.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "document/Signature.h"
#include "foundation/MyUtil.h"
#include "foundation/XmlDom.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "tests/app/FileNewFrame.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/support/TestEnvironment.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/items/XSectionItems.h"

namespace xsfiletest {

class SaveAsWindow : public DocumentWindowPort {
public:
    bool AskSaveFileName(CDruxDoc&, bool, std::string& name) override {
        if (answer.empty()) return false;
        name = answer;
        return true;
    }
    std::string answer;
};

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(plat::ReadFileBytes(path, bytes)) << path;
    return bytes;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    plat::SetReadOnly(path, false);
    plat::WriteFileAtomic(path, bytes.data(), bytes.size());
}

// Where the save time and the display state lie in a file of today's
// layout: after the version mark, the version and the signature record.
struct HeadLayout {
    size_t timeAt = 0;     // the save time: 4-byte status, 8-byte date
    size_t fieldsAt = 0;   // the view size, then origin, grid offset, zoom, scroll
};

HeadLayout LayoutOf(const std::vector<uint8_t>& bytes) {
    Archive ar(bytes);
    ar.ReadUInt16();
    ar.ReadUInt32();
    std::string signature;
    EXPECT_TRUE(CSignature::Read(ar, signature));
    HeadLayout h;
    h.timeAt = ar.Position();
    h.fieldsAt = h.timeAt + 12;
    return h;
}

// Puts another signature of the same length over the file's.
void OverwriteSignature(std::vector<uint8_t>& bytes, const std::string& signature) {
    Archive ar(Archive::store);
    CSignature::Write(ar, signature);
    const std::vector<uint8_t> record = ar.TakeBytes();
    std::memcpy(&bytes.at(6), record.data(), record.size());
}

void PutFloat(std::vector<uint8_t>& bytes, size_t at, float v) { std::memcpy(&bytes.at(at), &v, 4); }
void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t v) { std::memcpy(&bytes.at(at), &v, 4); }

// Little-endian bytes built by hand, for the files of older versions.
class Bytes {
public:
    Bytes& U16(int v) { return Put(static_cast<uint16_t>(v)); }
    Bytes& I16(int v) { return Put(static_cast<int16_t>(v)); }
    Bytes& I32(int v) { return Put(static_cast<int32_t>(v)); }
    Bytes& U32(uint32_t v) { return Put(v); }
    Bytes& F32(float v) { return Put(v); }
    Bytes& F64(double v) { return Put(v); }
    Bytes& Chr(char c) { return Put(c); }
    Bytes& Str(const std::string& s) {
        data.push_back(static_cast<uint8_t>(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Append(const std::vector<uint8_t>& more) {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    std::vector<uint8_t> data;

private:
    template <typename T>
    Bytes& Put(T v) {
        uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        data.insert(data.end(), b, b + sizeof(T));
        return *this;
    }
};

class XSectionFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        plat::Settings::UseFile(folder_ + "settings.ini");
        DocServices().SetRuntimeDirectory(folder_);
        SetDocWindow(&window_);
        plat::DefaultHeadlessUi().Reset();
        GetMainFrame()->Reset();
        CDruxRegistry::Reset();
        CDRUXWApp::RegisterDocumentKinds();
        TheApp().GetRecentFileList().Clear();
        shippeddefaults::Configure(folder_);
        savedXml_ = CConfigSetting::GetSaveOutputXml();
        CConfigSetting::SetSaveOutputXml(0);
    }
    void TearDown() override {
        CConfigSetting::SetSaveOutputXml(savedXml_);
        filenewframe::CloseEveryDocument();
        GetMainFrame()->Reset();
        SetDocWindow(nullptr);
        TheApp().GetRecentFileList().Clear();
        shippeddefaults::Forget();
    }

    CDruxDocTemplate* Template(int kind = 230) { return CDruxRegistry::FindDocTemplate(kind, -1); }

    // File > New > Cross Section.
    CXSectionDoc* NewSection() {
        TheApp().OnNewCrossSection();
        auto* doc = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
        EXPECT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        return doc;
    }
    // The drawing of the tests: a solid 400 x 600 rectangle at (100, 100)
    // with a void circle of radius 50 centred at (300, 250), and a
    // horizontal reference line at y = 400.
    static void Draw(CXSectionDoc& doc) {
        auto rect = std::make_unique<CRecta>(1, 400.0f, 600.0f);
        rect->MoveTo(100.0f, 100.0f);
        doc.GetShapeList().AddShape(std::move(rect));
        auto hole = std::make_unique<CCircle>(0, 50.0f);
        hole->MoveTo(250.0f, 200.0f);
        doc.GetShapeList().AddShape(std::move(hole));
        auto line = std::make_unique<CRefLine>(true);
        line->MoveTo(0.0f, 400.0f);
        doc.GetShapeList().AddShape(std::move(line));
    }
    CXSectionDoc* Open(const std::string& path, int kind = 230) {
        return dynamic_cast<CXSectionDoc*>(Template(kind)->OpenDocumentFile(path.c_str(), false, false));
    }
    // A saved section of the drawing, with design data and actions set.
    std::string SavedSection(const std::string& name) {
        CXSectionDoc* doc = NewSection();
        if (!doc) return std::string();
        Draw(*doc);
        doc->GetDataSets()->GetDesignAction()->actions[0][0] = 250.0f;
        doc->GetDataSets()->GetGeneral()->description = CStr("Beam B1");
        const std::string path = folder_ + name;
        EXPECT_TRUE(doc->OnSaveDocument(path));
        return path;
    }
    size_t OpenSections() { return Template()->GetDocuments().size(); }

    std::string folder_;
    SaveAsWindow window_;
    int savedXml_ = 0;
};

// A new section saved and read into a second document comes back whole, and
// that document writes the same bytes but for the time of saving.
TEST_F(XSectionFile, ANewSectionSavedAndOpenedAgainWritesTheSameBytes) {
    const std::string first = SavedSection("first.kpx");
    ASSERT_FALSE(first.empty());
    CXSectionDoc* again = Open(first);
    ASSERT_NE(again, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_FALSE(again->IsModified());

    // The drawing as drawn: kinds, solid flags, places and sizes.
    CXSectionShapeList& shapes = again->GetShapeList();
    ASSERT_EQ(shapes.GetCount(), 3);
    auto* rect = dynamic_cast<CRecta*>(shapes.GetAt(0));
    auto* hole = dynamic_cast<CCircle*>(shapes.GetAt(1));
    auto* line = dynamic_cast<CRefLine*>(shapes.GetAt(2));
    ASSERT_TRUE(rect && hole && line);
    EXPECT_EQ(rect->IsSolid(), 1);
    EXPECT_EQ(rect->GetOrigin().x, 100.0f);
    EXPECT_EQ(rect->GetWidth(), 400.0f);
    EXPECT_EQ(rect->GetHeight(), 600.0f);
    EXPECT_EQ(hole->IsSolid(), 0);
    EXPECT_EQ(hole->GetRadius(), 50.0f);
    EXPECT_EQ(hole->GetCentreY(), 250.0f);
    EXPECT_TRUE(line->IsHorizontal());
    EXPECT_EQ(line->GetLevel(), 400.0f);
    EXPECT_EQ(again->GetDataSets()->GetDesignAction()->actions[0][0], 250.0f);
    EXPECT_EQ(again->GetDataSets()->GetGeneral()->GetDescription(), "Beam B1");
    // The document's own copies of the defaults came with the file.
    EXPECT_NE(again->GetDataSets()->GetItem(17, 0), nullptr);
    EXPECT_NE(again->GetDataSets()->GetItem(26, 0), nullptr);

    const std::string second = folder_ + "second.kpx";
    ASSERT_TRUE(again->OnSaveDocument(second));
    std::vector<uint8_t> a = ReadBytes(first), b = ReadBytes(second);
    ASSERT_EQ(a.size(), b.size());
    const HeadLayout h = LayoutOf(a);
    for (size_t i = h.timeAt; i < h.fieldsAt; ++i) a[i] = b[i] = 0;
    EXPECT_EQ(std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin(), static_cast<long>(a.size()));
}

// A new section is saved through Save As under the name the user gives.
TEST_F(XSectionFile, ANewSectionIsSavedThroughSaveAs) {
    CXSectionDoc* doc = NewSection();
    ASSERT_NE(doc, nullptr);
    Draw(*doc);
    window_.answer = folder_ + "asked.kpx";
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_TRUE(plat::FileExists(window_.answer));
    EXPECT_EQ(doc->GetPathName(), window_.answer);
    EXPECT_FALSE(doc->IsModified());
}

// Every damaged or newer file is refused with the message of its fault;
// the section already open stays current, unchanged and unmodified, and no
// document is left behind.
TEST_F(XSectionFile, DamagedAndNewerFilesAreRefusedAndLeaveTheOpenSectionAlone) {
    const std::vector<uint8_t> good = ReadBytes(SavedSection("good.kpx"));
    ASSERT_FALSE(good.empty());
    CXSectionDoc* open = NewSection();
    ASSERT_NE(open, nullptr);
    Draw(*open);
    open->SetModifiedFlag(false);
    const HeadLayout h = LayoutOf(good);
    // View size 8 bytes, origin 8, grid offset 8, zoom x 4, zoom y 4, scroll x 4, scroll y 4.
    const size_t zoomX = h.fieldsAt + 24, zoomY = h.fieldsAt + 28, scrollY = h.fieldsAt + 36;
    const uint32_t program = static_cast<uint32_t>(CMyUtil::GetProgramVersionNumber());

    auto with = [&](auto change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int message;  // 0: opens
    } cases[] = {
        {"as-saved.kpx", good, 0},
        {"newer.kpx", with([&](auto& b) { PutI32(b, 2, static_cast<int32_t>(program + 1)); }), kStrNewerVersion},
        {"column.kpx", with([](auto& b) { OverwriteSignature(b, "COLUMNDO"); }), kStrNotValidFile},
        {"zero-zoom.kpx", with([&](auto& b) { PutFloat(b, zoomX, 0.0f); }), kStrNotValidFile},
        {"negative-zoom.kpx", with([&](auto& b) { PutFloat(b, zoomY, -0.5f); }), kStrNotValidFile},
        {"nan-zoom.kpx", with([&](auto& b) { PutFloat(b, zoomX, std::numeric_limits<float>::quiet_NaN()); }),
         kStrNotValidFile},
        {"huge-zoom.kpx", with([&](auto& b) { PutFloat(b, zoomX, 1000001.0f); }), kStrNotValidFile},
        {"largest-zoom.kpx", with([&](auto& b) { PutFloat(b, zoomY, 1000000.0f); }), 0},
        {"negative-scroll.kpx", with([&](auto& b) { PutI32(b, scrollY, -1); }), kStrNotValidFile},
        {"short-scroll.kpx", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(scrollY + 2)),
         kStrNotValidFile},
        {"no-body.kpx", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(h.fieldsAt)),
         kStrNotValidFile},
        {"cut-tail.kpx", std::vector<uint8_t>(good.begin(), good.end() - 3), kStrNotValidFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_ + c.name;
        WriteBytes(path, c.bytes);
        plat::DefaultHeadlessUi().Reset();
        const size_t before = OpenSections();
        CXSectionDoc* doc = Open(path);
        if (c.message == 0) {
            ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
            doc->SetAutoDelete(true);
            doc->OnCloseDocument();
            GetMainFrame()->SetCurrentDoc(230, open);
            continue;
        }
        EXPECT_EQ(doc, nullptr);
        ASSERT_EQ(plat::DefaultHeadlessUi().messages.size(), 1u);
        const std::string shown = plat::DefaultHeadlessUi().LastMessage();
        if (c.message == kStrNotValidFile)
            EXPECT_EQ(shown, FillPlaceholders(LoadStr(kStrNotValidFile), {c.name, "DRUX Cross Section"}));
        else
            EXPECT_NE(shown.find("The file " + std::string(c.name) + " is created from a newer version"),
                      std::string::npos)
                << shown;
        EXPECT_EQ(OpenSections(), before);
        EXPECT_EQ(GetMainFrame()->GetCurrentDoc(230), open);
        EXPECT_EQ(open->GetShapeList().GetCount(), 3);
        EXPECT_FALSE(open->IsModified());
    }
}

// Every cut of a saved section and every byte flipped (at the head, the end
// and a stride between) ends opened or refused with the damaged-file or the
// newer-version message, never anything else.
TEST_F(XSectionFile, EveryCutAndFlipOfASavedSectionOpensOrIsRefused) {
    const std::vector<uint8_t> seed = ReadBytes(SavedSection("seed.kpx"));
    ASSERT_FALSE(seed.empty());
    const std::string name = "seed.kpx";
    auto load = [&](const std::vector<uint8_t>& bytes) -> std::string {
        CXSectionDoc doc;
        doc.EnsureDataSets();
        plat::DefaultHeadlessUi().Reset();
        try {
            Archive ar(bytes, folder_ + name, &doc);
            doc.Serialize(ar);
        } catch (const std::exception& e) {
            doc.ReportSaveLoadException(folder_ + name, &e, false, kStrFailedToOpenDoc);
            return plat::DefaultHeadlessUi().LastMessage();
        }
        return "opened";
    };
    const std::string damaged = FillPlaceholders(LoadStr(kStrNotValidFile), {name, "DRUX Cross Section"});
    auto known = [&](const std::string& r) {
        return r == "opened" || r == damaged || r.find("newer version") != std::string::npos ||
               r.find("holds reinforcement") != std::string::npos;
    };
    ASSERT_EQ(load(seed), "opened");
    std::vector<size_t> offsets;
    for (size_t i = 0; i < seed.size(); i += (i < 256 || i + 256 > seed.size()) ? 1 : 41) offsets.push_back(i);
    int refused = 0;
    for (size_t n : offsets) {
        const std::string r = load(std::vector<uint8_t>(seed.begin(), seed.begin() + static_cast<long>(n)));
        ASSERT_TRUE(known(r)) << "cut at " << n << ": " << r;
        refused += r == damaged ? 1 : 0;
    }
    EXPECT_EQ(refused, static_cast<int>(offsets.size()));  // a section cut short is never taken whole
    for (size_t i : offsets) {
        std::vector<uint8_t> flipped = seed;
        flipped[i] ^= 0xFF;
        const std::string r = load(flipped);
        ASSERT_TRUE(known(r)) << "flip at " << i << ": " << r;
    }
}

// The drawing's record refuses what no section holds, with the damaged-file
// message: an unknown kind, a count beyond the bytes, a size that is not a
// number or a quadrant outside 0 to 3.
TEST_F(XSectionFile, AShapeRecordThatIsNoShapeIsRefused) {
    auto head = [](Bytes& b, uint32_t kind) {
        b.U32(kind).I32(0).I32(1).F32(10.0f).F32(20.0f).I32(0).I32(-1).I32(0).I32(1).I32(0).I32(0);
    };
    struct Case {
        const char* what;
        Bytes bytes;
        bool read;
    } cases[] = {
        {"rectangle", [&] { Bytes b; b.I32(1); head(b, kShapeRectangle); b.F32(300.0f).F32(500.0f).I32(0); return b; }(), true},
        {"unknown kind", [&] { Bytes b; b.I32(1); head(b, kShapeRing); b.F32(3.0f).F32(5.0f).I32(0); return b; }(), false},
        {"count beyond the bytes", [&] { Bytes b; b.I32(1000); head(b, kShapeCircle); b.F32(5.0f).I32(0); return b; }(), false},
        {"negative count", [&] { Bytes b; b.I32(-1).I32(0); return b; }(), false},
        {"size not a number", [&] { Bytes b; b.I32(1); head(b, kShapeCircle); b.F32(std::nanf("")).I32(0); return b; }(), false},
        {"negative size", [&] { Bytes b; b.I32(1); head(b, kShapeRectangle); b.F32(-3.0f).F32(5.0f).I32(0); return b; }(), false},
        {"quadrant 4", [&] { Bytes b; b.I32(1); head(b, kShapeQuadCircle); b.I32(4).F32(50.0f).I32(0); return b; }(), false},
        {"negative line count", [&] { Bytes b; b.I32(0).I32(-2); return b; }(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXSectionShapeList list;
        Archive ar(c.bytes.data);
        bool read = true;
        try {
            list.Serialize(ar, -1);
        } catch (const ArchiveException& e) {
            read = false;
            EXPECT_EQ(e.cause, ArchiveException::badIndex);
        } catch (const std::exception&) {
            read = false;
            ADD_FAILURE() << "not an archive exception";
        }
        EXPECT_EQ(read, c.read);
        if (read) {
            ASSERT_EQ(list.GetCount(), 1);
            EXPECT_EQ(list.GetAt(0)->GetOrigin().y, 20.0f);
            EXPECT_EQ(list.GetArea(), 300.0f * 500.0f);
        }
    }
}

// A mesh's cross-wire ring is read back as a bar of its set (band 4,
// outer radius 12); a ring whose band is wider than its radius is damage:
// the file is refused with the damaged-file message and nothing opens.
TEST_F(XSectionFile, ARingBarIsReadBackAndABandWiderThanItsRadiusRefused) {
    struct Case {
        const char* name;
        float band, radius;
        bool opens;
    };
    const Case cases[] = {{"ring.kpx", 4.0f, 12.0f, true}, {"wide-band.kpx", 20.0f, 12.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXSectionDoc* doc = NewSection();
        ASSERT_NE(doc, nullptr);
        Draw(*doc);
        CReinforcement set;
        set.formula = std::make_unique<ReinPattern>();
        set.formula->id = kPatternCircleCover;
        set.formula->barData = {kBarDataMesh, 0, 0};
        set.formula->barTemplate.shape = std::make_unique<CCircle>(0, 3.8f);
        set.formula->parameters = {0};
        ReinBar ring;
        ring.kind = kShapeRing;
        ring.shape = std::make_unique<CRing>(0, c.band, c.radius);
        ring.shape->MoveTo(30.0f, 40.0f);
        set.bars.push_back(std::move(ring));
        std::vector<CReinforcement> sets;
        sets.push_back(std::move(set));
        doc->GetShapeList().SetReinforcement(doc->GetShapeList().GetAt(1), std::move(sets));
        const std::string saved = folder_ + "saved-" + c.name;
        ASSERT_TRUE(doc->OnSaveDocument(saved));
        const std::string path = folder_ + c.name;
        WriteBytes(path, ReadBytes(saved));
        plat::DefaultHeadlessUi().Reset();
        CXSectionDoc* opened = Open(path);
        if (!c.opens) {
            EXPECT_EQ(opened, nullptr);
            EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(),
                      FillPlaceholders(LoadStr(kStrNotValidFile), {c.name, "DRUX Cross Section"}));
            continue;
        }
        ASSERT_NE(opened, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        const std::vector<CReinforcement>& read = opened->GetShapeList().GetReinforcement(opened->GetShapeList().GetAt(1));
        ASSERT_EQ(read.size(), 1u);
        ASSERT_EQ(read[0].bars.size(), 1u);
        EXPECT_EQ(read[0].bars[0].kind, kShapeRing);
        const auto* back = dynamic_cast<const CRing*>(read[0].bars[0].shape.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetThickness(), 4.0f);
        EXPECT_EQ(back->GetOuterRadius(), 12.0f);
        EXPECT_EQ(back->GetOrigin().x, 30.0f);
        EXPECT_EQ(back->GetOrigin().y, 40.0f);
    }
}

// A set holding a bundle of three bars (the multi-circle bar record) is
// written and read back by a fresh reader: the bundle keeps its three bars
// touching round its centre.
TEST_F(XSectionFile, ASectionWithABundleBarReadsBack) {
    CXSectionDoc* doc = NewSection();
    ASSERT_NE(doc, nullptr);
    Draw(*doc);
    CReinforcement set;
    set.formula = std::make_unique<ReinPattern>();
    set.formula->id = kPatternRectNumber;
    set.formula->barTemplate.shape = std::make_unique<CCircle>(0, 8.0f);
    set.formula->barData = {kBarDataBars, 0, 3};
    set.formula->distanceToEnd = 100000.0f;
    // Covers 40 a side, one bar at the bottom, corners kept (as the file
    // keeps the pattern's fields: the covers as the bits of their floats).
    const uint32_t cover = std::bit_cast<uint32_t>(40.0f);
    set.formula->parameters = {cover, cover, cover, cover, 0, 0, 0, 1, 0};
    ReinBar bundle;
    bundle.kind = kShapeMultiCircle;
    bundle.shape = std::make_unique<CMultiCircle>(1, 10.0f, 0.0, 3);
    bundle.shape->MoveTo(100.0f, 100.0f);
    set.bars.push_back(std::move(bundle));
    std::vector<CReinforcement> sets;
    sets.push_back(std::move(set));
    doc->GetShapeList().SetReinforcement(doc->GetShapeList().GetAt(1), std::move(sets));
    ASSERT_TRUE(doc->OnSaveDocument(folder_ + "saved.kpx"));
    const std::string path = folder_ + "with-bars.kpx";
    WriteBytes(path, ReadBytes(folder_ + "saved.kpx"));
    plat::DefaultHeadlessUi().Reset();
    CXSectionDoc* opened = Open(path);
    ASSERT_NE(opened, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    const std::vector<CReinforcement>& read = opened->GetShapeList().GetReinforcement(opened->GetShapeList().GetAt(1));
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0].bars.size(), 1u);
    const auto* back = dynamic_cast<const CMultiCircle*>(read[0].bars[0].shape.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetUsedCount(), 3);
    EXPECT_FLOAT_EQ(back->GetRadius(), 10.0f);
    // Three bars of radius 10 touching: each centre 2 r / sqrt(3) = 11.547
    // from the bundle's centre.
    for (int k = 0; k < 3; ++k) {
        const CCircle& c = back->GetCircle(k);
        EXPECT_NEAR(std::hypot(c.GetCentreX() - 100.0, c.GetCentreY() - 100.0), 20.0 / std::sqrt(3.0), 1e-3) << k;
    }
}

// The files of older versions, written by hand in their layouts: each
// reads with its branches, and the grid offset is made again from the
// origin (150, 0) with a grid of 100 mm lines every 1: 150 - ceil(150 /
// 100) x 100 = -50.
TEST_F(XSectionFile, FilesOfOlderVersionsReadInTheirLayouts) {
    // The record of the old preferences is the configuration's: here a
    // marker stands for it, read where the file has it.
    int preferencesRead = 0;
    XSectionFileHooksRef().skipPreferences = [&](Archive& ar) {
        EXPECT_EQ(ar.ReadInt32(), 0x5EC7);
        ++preferencesRead;
    };
    CXSectionDoc model;
    const std::vector<uint8_t> inputTree = [&] {
        Archive ar(Archive::store);
        model.GetInputTreeDoc()->Serialize(ar);
        return ar.TakeBytes();
    }();
    const std::vector<uint8_t> materialsTree = [&] {
        Archive ar(Archive::store);
        model.GetMaterialsTreeDoc()->Serialize(ar);
        return ar.TakeBytes();
    }();
    // An output tree of one node: kept by newer files, rebuilt (16 nodes)
    // by those of 6.5.16 and before.
    const std::vector<uint8_t> outputTree = [] {
        CTreeDoc t;
        t.AddItem(CTreeItemDoc(41, 21507, -1, kNodeItem, kStateOff));
        Archive ar(Archive::store);
        t.Serialize(ar);
        return ar.TakeBytes();
    }();

    struct Case {
        uint32_t version;
        bool shortMark;       // the version in the first 16-bit word
        bool gridOffset;      // from 6116
        bool extraField;      // 6111 to 6123
        bool dataSetsFirst;   // from 6114
        bool preferences;     // below 6116
        bool lockedFlag;      // from 6211
        int designDataFloatsAfter;  // transfer strength above 6110, compression above 6216, age and strength above 6222
        bool outputTreeRebuilt;     // up to 60516000
    } cases[] = {
        {6105, true, false, false, false, true, false, 0, true},
        {6111, false, false, true, false, true, false, 1, true},
        {6114, false, false, true, true, true, false, 1, true},
        {6116, false, true, true, true, false, false, 1, true},
        {6123, false, true, true, true, false, false, 1, true},
        {6124, false, true, false, true, false, false, 1, true},
        {6211, false, true, false, true, false, true, 1, true},
        {6217, false, true, false, true, false, true, 2, true},
        {6223, false, true, false, true, false, true, 4, true},
        {60600000, false, true, false, true, false, true, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        preferencesRead = 0;
        Bytes f;
        if (c.shortMark)
            f.U16(static_cast<int>(c.version));
        else
            f.U16(0).U32(c.version);
        f.data.resize(f.data.size());
        {
            Archive sig(Archive::store);
            CSignature::Write(sig, "XSECTION");
            f.Append(sig.TakeBytes());
        }
        f.I32(0).F64(45000.5);                                // saved at
        f.F32(2000.0f).F32(1500.0f).F32(150.0f).F32(0.0f);  // view size, origin
        if (c.gridOffset) f.F32(7.0f).F32(7.0f);             // made again from the origin
        f.F32(0.25f).F32(2.0f).I32(30).I32(40);              // zoom, scroll
        if (c.extraField) f.I32(-99);
        Bytes sets;
        sets.I32(4);
        sets.I32(183).I32(1).I32(0).I32(0).I32(3).I32(1).Str("Ann").Str("P").Str("7").Str("Old beam");
        if (c.version > 60405000) sets.I32(2);  // the concrete type, from 6.4.5
        sets.I32(196).I32(1).F32(0.85f).F32(0.7f).F32(1.0f).F32(1.0f).F32(1.0f).Chr('Y').F32(30.0f).F32(60.0f)
            .F32(20.0f).I16(1).I16(2).F32(4.0f).F32(0.85f).F32(0.36f).F32(0.0f).F32(1.0f).F32(0.0f).I16(0).I16(0);
        const float later[] = {25.0f, 0.62f, 35.0f, 30.0f};
        for (int i = 0; i < c.designDataFloatsAfter; ++i) sets.F32(later[i]);
        sets.I32(197).I32(1);
        for (int i = 0; i < 2; ++i) sets.I32(0).I32(2).F32(40.0f).F32(0.0f);
        sets.I32(198).I32(1);
        for (int i = 0; i < 20; ++i) sets.F32(i == 0 ? 180.0f : 0.0f);
        sets.I32(0);  // no highlighted cells
        if (c.dataSetsFirst) f.Append(sets.data);
        f.I32(1).U32(kShapeTrapezium).I32(0).I32(1).F32(150.0f).F32(100.0f).I32(5).I32(-1).I32(0).I32(1);
        if (c.lockedFlag) f.I32(0);
        f.I32(0).F32(500.0f).F32(300.0f).F32(50.0f).F32(300.0f);  // sets; bottom, height, offset, top
        f.I32(0);                                                  // reinforcement lines
        if (c.preferences) f.I32(0x5EC7);
        f.Append(inputTree).Append(materialsTree).Append(outputTree);
        if (!c.dataSetsFirst) f.Append(sets.data);

        const std::string path = folder_ + "old" + std::to_string(c.version) + ".kpx";
        WriteBytes(path, f.data);
        plat::DefaultHeadlessUi().Reset();
        CXSectionDoc* doc = Open(path);
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        EXPECT_EQ(doc->GetFileVersion(), static_cast<int>(c.version));
        EXPECT_EQ(preferencesRead, c.preferences ? 1 : 0);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(doc->GetViewSize().x, 2000.0f);
        EXPECT_EQ(doc->GetOrigin().x, 150.0f);
        EXPECT_EQ(doc->GetGridOffset().x, -50.0f);
        EXPECT_EQ(doc->GetGridOffset().y, 0.0f);
        EXPECT_EQ(doc->GetZoom().y, 2.0f);
        int32_t sx = 0, sy = 0;
        doc->GetScrollPosition(sx, sy);
        EXPECT_EQ(sy, 40);
        // The trapezium: top 300 at (150, 100), bottom 500 from x = 100,
        // height 300: area (300 + 500) / 2 x 300 = 120000.
        ASSERT_EQ(doc->GetShapeList().GetCount(), 1);
        auto* trape = dynamic_cast<CTrape*>(doc->GetShapeList().GetAt(0));
        ASSERT_NE(trape, nullptr);
        EXPECT_EQ(trape->GetTopWidth(), 300.0f);
        EXPECT_EQ(trape->GetBottomOffset(), 50.0f);
        EXPECT_FLOAT_EQ(doc->GetShapeList().GetArea(), 120000.0f);
        EXPECT_EQ(trape->GetId(), 0);  // its place in the list, not the 5 of the file
        XSectionDataSets* sets2 = doc->GetDataSets();
        ASSERT_NE(sets2, nullptr);
        EXPECT_EQ(sets2->GetGeneral()->GetDescription(), "Old beam");
        EXPECT_EQ(sets2->GetGeneral()->concreteType, c.version > 60405000 ? 2 : 0);  // none before 6.4.5
        XDesignData* design = sets2->GetDesignData();
        EXPECT_EQ(design->phiTension, 0.85f);
        EXPECT_EQ(design->shearEnhancement, 'Y');
        EXPECT_EQ(design->strengthGainRate, 2);
        EXPECT_EQ(design->transferStrength == 25.0f, c.designDataFloatsAfter >= 1);
        EXPECT_EQ(design->phiCompression == 0.62f, c.designDataFloatsAfter >= 2);
        EXPECT_EQ(design->loadingAge == 35.0f, c.designDataFloatsAfter >= 4);
        EXPECT_EQ(sets2->GetDesignRein()->rein.layers[1].cover, 40.0f);
        EXPECT_EQ(sets2->GetDesignAction()->actions[0][0], 180.0f);
        EXPECT_EQ(doc->GetOutputTreeDoc()->GetCount(), c.outputTreeRebuilt ? 16 : 1);
        doc->SetAutoDelete(true);
        doc->OnCloseDocument();
    }
    XSectionFileHooksRef().skipPreferences = nullptr;
}

// Without a reader of the old preferences record such a file cannot be
// read past it: it is refused as damaged, not misread.
TEST_F(XSectionFile, AnOldFileIsRefusedWhenItsPreferencesCannotBeRead) {
    auto kept = XSectionFileHooksRef().skipPreferences;
    XSectionFileHooksRef().skipPreferences = nullptr;
    const std::vector<uint8_t> good = ReadBytes(SavedSection("new.kpx"));
    std::vector<uint8_t> old = good;
    PutI32(old, 2, 6115);  // a version that still carries the preferences record
    const std::string path = folder_ + "old.kpx";
    WriteBytes(path, old);
    plat::DefaultHeadlessUi().Reset();
    EXPECT_EQ(Open(path), nullptr);
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), FillPlaceholders(LoadStr(kStrNotValidFile), {"old.kpx", "DRUX Cross Section"}));
    XSectionFileHooksRef().skipPreferences = kept;
}

// The results XML beside a saved section: none unless asked for or already
// there; named from the file name alone, so that a dot in a folder's name
// never moves it into another folder.
TEST_F(XSectionFile, TheResultsXmlIsWrittenBesideTheFile) {
    CXSectionDoc* doc = NewSection();
    ASSERT_NE(doc, nullptr);
    Draw(*doc);
    ASSERT_TRUE(plat::CreateFolders(folder_ + "a.b"));
    const std::string bare = folder_ + "a.b/section", beam = folder_ + "beam.kpx";

    ASSERT_TRUE(doc->OnSaveDocument(beam));
    EXPECT_FALSE(plat::FileExists(folder_ + "beam_kpx_output.xml"));  // not asked for

    CConfigSetting::SetSaveOutputXml(1);
    ASSERT_TRUE(doc->OnSaveDocument(bare));
    EXPECT_TRUE(plat::FileExists(folder_ + "a.b/section_output.xml"));
    EXPECT_FALSE(plat::FileExists(folder_ + "a_b/section_output.xml"));
    ASSERT_TRUE(doc->OnSaveDocument(beam));
    const std::string xml = folder_ + "beam_kpx_output.xml";
    ASSERT_TRUE(plat::FileExists(xml));
    std::vector<uint8_t> text = ReadBytes(xml);
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(plat::IsReadOnly(xml));

    // Once there, it is kept up to date even with the option off.
    CConfigSetting::SetSaveOutputXml(0);
    plat::SetReadOnly(xml, false);
    plat::WriteFileAtomic(xml, "old", 3);
    ASSERT_TRUE(doc->OnSaveDocument(beam));
    EXPECT_EQ(ReadBytes(xml), text);
}

// Saving a section shows its defaults in the open design-code and materials
// documents only where they hold no unsaved edits: a modified design code
// keeps its own values (and the status bar says why), an unmodified
// materials document takes the section's.
TEST_F(XSectionFile, SavingASectionKeepsTheEditsOfAModifiedDesignCode) {
    CXSectionDoc* doc = NewSection();
    ASSERT_NE(doc, nullptr);
    CDruxDoc* code = GetMainFrame()->GetCurrentDoc(259);
    CDruxDoc* materials = GetMainFrame()->GetCurrentDoc(232);
    ASSERT_TRUE(code && materials);
    auto period = [](CDruxDoc* d) { return &dynamic_cast<DefGeneral*>(d->GetItemList()->GetItem(17, 0))->designPeriod; };
    auto materialsName = [](CDruxDoc* d) {
        return &dynamic_cast<DefMaterialsGeneral*>(d->GetItemList()->GetItem(24, 0))->description;
    };
    *period(code) = 77.0f;  // the user's unsaved edit
    code->SetModifiedFlag(true);
    materials->SetModifiedFlag(false);
    *period(doc) = 55.0f;
    *materialsName(doc) = CStr("Section's own");
    std::vector<std::string> shown;
    auto keptHook = XSectionFileHooksRef().showStatus;
    XSectionFileHooksRef().showStatus = [&](const std::string& t) { shown.push_back(t); };
    ASSERT_TRUE(doc->OnSaveDocument(folder_ + "s.kpx"));
    XSectionFileHooksRef().showStatus = keptHook;
    EXPECT_EQ(*period(code), 77.0f);
    EXPECT_TRUE(code->IsModified());
    EXPECT_EQ(std::string(materialsName(materials)->c_str()), "Section's own");
    EXPECT_FALSE(materials->IsModified());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("keep their own unsaved changes"), std::string::npos);
    // The file carries the section's own values either way.
    CXSectionDoc* read = Open(folder_ + "s.kpx");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*period(read), 55.0f);
}

// A graphical-input file is a cross section's under its own extension and
// kind; its signature is "XSECTION".
TEST_F(XSectionFile, AGraphicalInputFileReadsWithTheSectionSignature) {
    auto* made = dynamic_cast<CXSectionDoc*>(Template(231)->OpenDocumentFile(nullptr, false, false));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTemplateId(), 231);
    Draw(*made);
    const std::string path = folder_ + "input.kpg";
    ASSERT_TRUE(made->OnSaveDocument(path));
    uint32_t version = 0;
    ArchiveDateTime saved;
    bool isSection = false;
    EXPECT_TRUE(CXSectionDoc::ReadFileHeader(path, version, saved, isSection));
    EXPECT_TRUE(isSection);
    EXPECT_EQ(version, static_cast<uint32_t>(CMyUtil::GetProgramVersionNumber()));

    CXSectionDoc* read = Open(path, 231);
    ASSERT_NE(read, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(read->GetTemplateId(), 231);
    EXPECT_EQ(read->GetShapeList().GetCount(), 3);
}

// A new section: an empty 3000 x 3000 drawing at origin (0, 0), zoom 0.5,
// the six input nodes and the sixteen output nodes; an edit forgets the
// calculated nodes; the undo copy brings back drawing and data.
TEST_F(XSectionFile, ANewSectionStartsEmptyAndCopiesForUndo) {
    CXSectionDoc* doc = NewSection();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetShapeList().GetCount(), 0);
    EXPECT_EQ(doc->GetViewSize().x, 3000.0f);
    EXPECT_EQ(doc->GetViewSize().y, 3000.0f);
    EXPECT_EQ(doc->GetZoom().x, 0.5f);
    ASSERT_EQ(doc->GetInputTreeDoc()->GetCount(), 6);
    EXPECT_EQ(doc->GetInputTreeDoc()->GetLabel(2), "Section Input");
    EXPECT_EQ(doc->GetInputTreeDoc()->LabelToViewId(2), 42);
    EXPECT_EQ(doc->GetOutputTreeDoc()->GetCount(), 16);
    EXPECT_EQ(doc->GetOutputTreeDoc()->GetLabel(3), "Flexural Capacity");
    EXPECT_EQ(doc->GetOutputTreeDoc()->GetParentIndex(11), 9);  // "Text" under "Transfer Stress Check"

    Draw(*doc);
    std::unique_ptr<CDruxDoc> copy(doc->Clone());
    auto* section = dynamic_cast<CXSectionDoc*>(copy.get());
    ASSERT_NE(section, nullptr);
    doc->GetShapeList().RemoveAll();
    doc->GetDataSets()->GetDesignAction()->actions[1][2] = 9.0f;
    section->GetDataSets()->GetDesignAction()->actions[1][2] = 4.0f;
    doc->CopyFrom(section);
    EXPECT_EQ(doc->GetShapeList().GetCount(), 3);
    EXPECT_EQ(doc->GetDataSets()->GetDesignAction()->actions[1][2], 4.0f);
    EXPECT_EQ(doc->GetDataSets()->GetDocument(), doc);
}

// The strength at loading of a new section's design data follows the age
// of loading: with the gain rate N (s = 0.25), 7 days give f28 x exp(0.25 x
// (1 - (28 / 7)^0.5)) = f28 x exp(-0.25) = 0.7788 f28; with ACI 209 (a = 4,
// b = 0.85), f28 x 7 / (4 + 0.85 x 7) = f28 x 7 / 9.95.
TEST_F(XSectionFile, TheStrengthAtLoadingFollowsTheAgeOfLoading) {
    CXSectionDoc* doc = NewSection();
    ASSERT_NE(doc, nullptr);
    XSectionDataSets* sets = doc->GetDataSets();
    auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
    ASSERT_NE(concrete, nullptr);
    const float f28 = concrete->GetCompressiveStrength(false, static_cast<short>(sets->GetGeneral()->concreteStrength));
    ASSERT_GT(f28, 0.0f);
    XDesignData* data = sets->GetDesignData();
    data->strengthGainRate = 1;
    data->loadingAge = 7.0f;
    EXPECT_TRUE(data->OnCellValueChanged(0, 8, 0, kXDesignDataId, 0, nullptr));
    EXPECT_NEAR(data->strengthAtLoading, f28 * std::exp(-0.25f), f28 * 1e-4f);
    data->strengthGainRate = 3;
    data->UpdateStrengthAtLoading();
    EXPECT_NEAR(data->strengthAtLoading, f28 * 7.0f / 9.95f, f28 * 1e-4f);
    data->loadingAge = 28.0f;
    data->strengthGainRate = 1;
    data->UpdateStrengthAtLoading();
    EXPECT_NEAR(data->strengthAtLoading, f28, f28 * 1e-5f);  // at 28 days the 28-day strength
}

// The origin sets the grid offset: offset = p - ceil(p / interval) x
// interval, with the interval of 100 mm spacing and a line every 1.
TEST_F(XSectionFile, TheOriginSetsTheGridOffset) {
    CXSectionDoc doc;
    const struct {
        float p, offset;
    } cases[] = {{150.0f, -50.0f}, {0.0f, 0.0f}, {200.0f, 0.0f}, {-30.0f, -30.0f}, {1.0f, -99.0f}};
    for (const auto& c : cases) {
        doc.SetOrigin(CFPoint(c.p, c.p));
        EXPECT_FLOAT_EQ(doc.GetGridOffset().x, c.offset) << c.p;
        EXPECT_FLOAT_EQ(doc.GetGridOffset().y, c.offset) << c.p;
    }
}

}  // namespace xsfiletest
