// Helpers of the frame document tests: a registry whose frame kind makes
// real frame documents, a headless message box, and file helpers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ConfigSetting.h"
#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/DefaultItemFrame.h"
#include "document/DocTemplate.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "document/DocStrings.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/defaults/items/ItemTestSupport.h"
#include "tests/document/DocTestSupport.h"
#include "tests/support/SaveTime.h"
#include "tests/support/TestEnvironment.h"

namespace framedoctest {

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(plat::ReadFileBytes(path, bytes)) << path;
    return bytes;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    plat::SetReadOnly(path, false);
    plat::WriteFileAtomic(path, bytes.data(), bytes.size());
}

// Where a frame file keeps the time of its save.
constexpr size_t kSaveTimeOffset = savetime::kOffset;
constexpr size_t kSaveTimeSize = savetime::kSize;

// The offsets a cut-and-flip sweep of a whole frame file visits: every byte
// of the head and of the end, and a stride through the records between that
// keeps the sweep to about a thousand openings (fewer under the sanitizers);
// the fuzz target walks the rest.
inline std::vector<size_t> SweepOffsets(size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr size_t kBudget = 300;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    constexpr size_t kBudget = 300;
#else
    constexpr size_t kBudget = 1000;
#endif
#else
    constexpr size_t kBudget = 1000;
#endif
    constexpr size_t kHead = 256, kTail = 64;
    std::vector<size_t> offsets;
    for (size_t i = 0; i < size && i < kHead; ++i) offsets.push_back(i);
    if (size <= kHead) return offsets;
    const size_t tailStart = size > kHead + kTail ? size - kTail : kHead;
    const size_t stride = std::max<size_t>(1, (tailStart - kHead) / kBudget);
    // An odd stride keeps the visits from falling on the same byte of every
    // four-byte field.
    for (size_t i = kHead; i < tailStart; i += stride | 1) offsets.push_back(i);
    for (size_t i = tailStart; i < size; ++i) offsets.push_back(i);
    return offsets;
}

class FrameDocFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CDruxRegistry::Reset();
        RegisterProgramViews({{229, {"CFrameDoc", &CFrameDoc::CreateObject}},
                              {232, {"CMaterialDoc", &doctest::TestDoc::Create232}},
                              {259, {"CDesignCodeDoc", &doctest::TestDoc::Create259}}});
        CDruxRegistry::CreateDocTemplates();
        // The defaults documents here are placeholders with no file to load.
        services = TheApp().Services();
        TheApp().Services().loadDefaultsFile = nullptr;
        SetDocWindow(&window);
        GetMainFrame()->SetCheckingLogic(false);
        ui.Reset();
        plat::SetUi(&ui);
        saveOutputData = CConfigSetting::GetSaveOutputData();
        saveOutputXml = CConfigSetting::GetSaveOutputXml();
        CConfigSetting::SetSaveOutputData(1);
        CConfigSetting::SetSaveOutputXml(0);
        folder = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // Every document the test made, the defaults documents a frame made
        // sure of included.
        std::vector<CDruxDocTemplate*> templates;
        CDruxRegistry::GetDocTemplates(templates);
        for (CDruxDocTemplate* t : templates)
            for (CDruxDoc* doc : std::vector<CDruxDoc*>(t->GetDocuments())) {
                doc->SetAutoDelete(true);
                doc->OnCloseDocument();
            }
        GetMainFrame()->SetMaterialsActive(false);
        GetMainFrame()->SetDesignCodeActive(false);
        CConfigSetting::SetSaveOutputData(saveOutputData);
        CConfigSetting::SetSaveOutputXml(saveOutputXml);
        FrameFileHooksRef() = FrameFileHooks();
        CDruxRegistry::Reset();
        SetDocWindow(nullptr);
        plat::SetUi(nullptr);
        TheApp().Services() = services;
    }

    // Reads every cut and every flipped byte of a saved frame at the sweep's
    // offsets into a fresh document: each ends opened, or refused as damaged
    // or as a newer version, never anything else; some cut is refused.
    void ExpectEveryCutAndFlipOpensOrIsRefused(const std::vector<uint8_t>& seed) {
        const std::string name = "seed.kpf";
        const std::string damaged = FillPlaceholders(LoadStr(kStrNotValidFile), {name, "DRUX Frame"});
        std::string newer = LoadStr(kStrNewerVersion);
        newer = FillPlaceholders(newer.substr(0, newer.find("%d")), {name});
        auto load = [&](const std::vector<uint8_t>& bytes) -> std::string {
            CFrameDoc doc;
            doc.EnsureDataSets(false);
            doc.CreateOutputItems();
            ui.Reset();
            try {
                Archive ar(bytes, folder + name, &doc);
                doc.Serialize(ar);
            } catch (const std::exception& e) {
                doc.ReportSaveLoadException(folder + name, &e, false, kStrFailedToOpenDoc);
                return ui.LastMessage();
            }
            return "opened";
        };
        ASSERT_EQ(load(seed), "opened");
        auto known = [&](const std::string& result) {
            return result == "opened" || result == damaged || result.rfind(newer, 0) == 0;
        };
        const std::vector<size_t> offsets = SweepOffsets(seed.size());
        int refused = 0;
        for (size_t n : offsets) {
            const std::string result = load(std::vector<uint8_t>(seed.begin(), seed.begin() + static_cast<long>(n)));
            ASSERT_TRUE(known(result)) << "cut at " << n << ": " << result;
            if (result == damaged) ++refused;
        }
        EXPECT_GT(refused, 0);
        for (size_t i : offsets) {
            std::vector<uint8_t> flipped = seed;
            flipped[i] ^= 0xFF;
            const std::string result = load(flipped);
            ASSERT_TRUE(known(result)) << "flip at " << i << ": " << result;
        }
    }

    CDruxDocTemplate* Template() { return CDruxRegistry::FindDocTemplate(229, 0); }

    // A new frame document (owned by its template).
    CFrameDoc* NewFrame() {
        auto* doc = dynamic_cast<CFrameDoc*>(Template()->OpenDocumentFile(nullptr, false));
        EXPECT_NE(doc, nullptr);
        return doc;
    }
    // Opens a file through the template; null when the open failed.
    CFrameDoc* Open(const std::string& path) {
        return dynamic_cast<CFrameDoc*>(Template()->OpenDocumentFile(path.c_str(), false, false));
    }
    void Close(CDruxDoc* doc) {
        if (!doc) return;
        doc->SetAutoDelete(true);
        doc->OnCloseDocument();
    }
    // Saves a new frame under a name in the test folder; returns the path.
    std::string SaveNew(const std::string& name, CFrameDoc** keep = nullptr) {
        CFrameDoc* doc = NewFrame();
        std::string path = folder + name;
        EXPECT_TRUE(doc->OnSaveDocument(path));
        if (keep)
            *keep = doc;
        else
            Close(doc);
        return path;
    }
    size_t OpenDocumentCount() { return Template()->GetDocuments().size(); }

    doctest::RecordingWindow window;
    plat::HeadlessUi ui;
    std::string folder;
    int saveOutputData = 1;
    AppServices services;
    int saveOutputXml = 0;
};

// A frame document fixture set up as the New Frame command finds the
// program: a design-code and a materials document are current (the frame
// holds copies of their default items) and the New Frame settings start
// from their defaults, for the test to set what it needs through
// Settings(). The settings and the current documents are put back after.
class NewFrameFixture : public FrameDocFixture {
protected:
    void SetUp() override {
        FrameDocFixture::SetUp();
        defitem::InstallItemFactories();
        codes = std::make_unique<itemtest::DefaultsDoc>(259);
        materials = std::make_unique<itemtest::DefaultsDoc>(232);
        GetMainFrame()->SetCurrentDoc(259, codes.get());
        GetMainFrame()->SetCurrentDoc(232, materials.get());
        saved = TheNewFrameSettings();
        TheNewFrameSettings() = NewFrameSettings();
    }
    void TearDown() override {
        TheNewFrameSettings() = saved;
        GetMainFrame()->SetCurrentDoc(259, nullptr);
        GetMainFrame()->SetCurrentDoc(232, nullptr);
        FrameDocFixture::TearDown();
    }
    static NewFrameSettings& Settings() { return TheNewFrameSettings(); }
    // A saved frame file with its save time blanked, so two saves compare.
    static std::vector<uint8_t> WithoutSaveTime(std::vector<uint8_t> bytes) { return savetime::Blanked(std::move(bytes)); }

    NewFrameSettings saved;
    std::unique_ptr<itemtest::DefaultsDoc> codes;
    std::unique_ptr<itemtest::DefaultsDoc> materials;
};

}  // namespace framedoctest
