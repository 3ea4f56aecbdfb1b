// A program past its first start, with the shipped design code and
// materials configured, whose frames are made by File > New > Frame: the
// window answering the choice of document kind, and the program-wide state
// of one run of the program (a second run finds the files of the first).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/DefaultsLink.h"
#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "document/DocTemplate.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "foundation/UnitFormat.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutputDataItem.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/support/TestEnvironment.h"
#include "ui/DlgBase.h"
#include "ui/FileListDialogs.h"
#include "ui/NewFrameDialog.h"

namespace filenewframe {

// The tendon File > New > Frame gives every prestressed frame, deleted as
// the prestress page's Delete Tendon deletes it: for the tests that lay out
// tendons of their own on a frame that starts without one.
inline void DeleteTheNewFramesTendons(CFrameDoc* doc) {
    if (!doc || !doc->GetDataSets()) return;
    InPrestressDataSet* p = doc->GetDataSets()->GetPrestressDataSet();
    if (!p || p->tendonCount < 1) return;
    p->DeleteTendons(0, static_cast<short>(p->tendonCount * p->GetStripCount()));
    EXPECT_EQ(p->tendonCount, 0);
}

// The program's window answers File > New with the frame kind.
class FrameKindWindow : public AppWindowPort {
public:
    bool PromptFileName(std::string&, const std::string&, bool, const std::string&, const std::vector<FileFilter>&,
                        const std::string&, int&) override {
        return false;
    }
    void RunCommand(int) override {}
};

// The same window whose file dialog answers with `answer` (cancelled while
// it is empty).
class AnsweringWindow : public FrameKindWindow {
public:
    std::string answer;
    bool PromptFileName(std::string& name, const std::string&, bool, const std::string&, const std::vector<FileFilter>&,
                        const std::string&, int&) override {
        if (answer.empty()) return false;
        name = answer;
        return true;
    }
};

// File > New's list answers with the kind of that name ("Frame").
// "One way - Full Width" chosen on the general data grid (the whole panel
// one design strip) and the prestress page's tendons added, with its
// default profile, up to `tendons`.
inline void MakeOneFullWidthStripWithTendons(CFrameDoc* doc, int tendons) {
    constexpr int kRowStripType = 9;  // the general data grid's "Strip Type"
    FrameDataSets* sets = doc->GetDataSets();
    InGeneralDataSet* general = sets->GetGeneralDataSet();
    general->stripTypeIdx = 1;
    EXPECT_TRUE(general->OnCellValueChanged(0, kRowStripType, 0, 0, 0, nullptr));
    sets->ApplyGeometryChanges();
    InPrestressDataSet* prestress = sets->GetPrestressDataSet();
    while (prestress && prestress->tendonCount < tendons)
        if (!prestress->AddTendon(-1, 2, 3203, 0)) break;
}

inline void AnswerFileNewWith(const std::string& name) {
    DefaultHeadlessFileListDialogs().newAnswer = [name](CFileNewDlg& d) {
        const auto& names = d.GetNames();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) {
                d.OnOK(static_cast<int>(i));
                return 1;
            }
        return 2;
    };
}

// The services of the application as a fresh process has them, whatever
// an earlier test of the same process installed.
inline void InstallProgramServices() {
    TheApp().Services() = AppServices();
    app_defaults::InstallServices(TheApp().Services());
}

// The start of a run: settings and runtime folder in the folder, the
// document kinds registered, the program's services, the shipped defaults
// (of the design code named) configured and the units they name.
inline void StartRun(const std::string& folder, AppWindowPort* window, const std::string& code = "AS3600-2018",
                     shippeddefaults::Materials materials = shippeddefaults::Materials::Shipped) {
    plat::Settings::UseFile(folder + "settings.ini");
    DocServices().SetRuntimeDirectory(folder);
    plat::DefaultHeadlessUi().Reset();
    GetMainFrame()->Reset();
    CDruxRegistry::Reset();
    CDRUXWApp::RegisterDocumentKinds();
    InstallProgramServices();
    TheApp().SetWindowPort(window);
    TheApp().GetRecentFileList().Clear();
    AnswerFileNewWith("Frame");
    shippeddefaults::Configure(folder, code, materials);
    // The units in use follow the configuration's unit system (SI), as the
    // main window sets them when it starts.
    GetMainFrame()->SetUnitSystem(4, false);
    // The grids' column counts of a program just started, whatever grids an
    // earlier test of this process widened (a frame file records them).
    CUnitFormat::SetGridColumnTable(CUnitFormat::GetDefaultGridColumnTable());
}

// The design code and the materials documents opened, as the program
// opens them for its first frame; false where one did not open.
inline bool OpenDefaultsDocuments() {
    const bool open = TheApp().EnsureDefaultsDocOpen(259) && TheApp().EnsureDefaultsDocOpen(232);
    plat::DefaultHeadlessUi().Reset();
    return open;
}

// Every open document closed unsaved, the defaults documents a frame made
// sure of among them.
inline void CloseEveryDocument() {
    std::vector<CDruxDocTemplate*> templates;
    CDruxRegistry::GetDocTemplates(templates);
    for (CDruxDocTemplate* t : templates)
        for (CDruxDoc* d : std::vector<CDruxDoc*>(t->GetDocuments())) {
            d->SetModifiedFlag(false);
            d->SetAutoDelete(true);
            d->OnCloseDocument();
        }
}

// The end of a run: every document closed unsaved.
inline void EndRun() {
    DialogPort::SetScript(nullptr);
    CloseEveryDocument();
    GetMainFrame()->Reset();
    TheApp().SetWindowPort(nullptr);
    TheApp().GetRecentFileList().Clear();
    DefaultHeadlessFileListDialogs().newAnswer = nullptr;
    shippeddefaults::Forget();
    CDruxRegistry::Reset();
}

// A value typed into a field of the New Frame dialog, left with Tab.
inline void TypeInto(CNewFrameDialog& d, int id, const std::string& text) {
    ASSERT_TRUE(d.IsItemEnabled(id)) << id;
    d.SetFocusItem(id);
    d.SetItemTextFromWindow(id, text);
    d.PreTranslateMessage(kDlgTabDown);
}

// File > New > Frame with the dialog filled in and OK: the new frame.
inline CFrameDoc* NewFrame(const std::function<void(CNewFrameDialog&)>& fill) {
    DialogPort::SetScript([fill](CDlgBase& base) {
        auto& d = dynamic_cast<CNewFrameDialog&>(base);
        fill(d);
        d.OnCommand(kIdOk);
        EXPECT_TRUE(d.IsEnded()) << d.CheckValues();
    });
    TheApp().OnFileNew();
    DialogPort::SetScript(nullptr);
    auto* doc = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229));
    EXPECT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    return doc;
}

// The New Frame dialog filled for a post-tensioned flat plate of three 28
// ft spans, an 8 in slab in 28 ft panels, 20 in columns and 10 ft storeys,
// with the extra dead and live loads typed as given (in the units in use);
// the tendon fields are left to the caller.
inline void FillPostTensionedPlate28ft(CNewFrameDialog& d, const std::string& extraDead, const std::string& live) {
    using D = CNewFrameDialog;
    d.SelectComboFromWindow(D::kSystem, 1);
    TypeInto(d, D::kSpans, "3");
    d.OnEditChange(D::kSpans);
    d.CheckItem(D::kPrestressed, true);
    d.OnCommand(D::kPrestressed);
    TypeInto(d, D::kSpanLength, "28'");
    TypeInto(d, D::kSlabDepth, "8\"");
    TypeInto(d, D::kPanelWidth, "28'");
    if (d.IsItemEnabled(D::kDesignWidth)) TypeInto(d, D::kDesignWidth, "28'");
    TypeInto(d, D::kHeightAbove, "10'");
    TypeInto(d, D::kIntWidth, "20\"");
    if (d.IsItemEnabled(D::kIntLength)) TypeInto(d, D::kIntLength, "20\"");
    TypeInto(d, D::kExtraDead, extraDead);
    TypeInto(d, D::kLive, live);
}

// The New Frame dialog filled for a T-beam, One-way Beam & Slab: two
// `span` spans on knife-edge supports (no storeys above or below), a 150
// slab in 3000 panels (design width 3000), the web 400 wide and 600 deep
// overall, no initial dead load, 1 kPa extra dead and `live` kPa live load.
inline void FillTBeam(CNewFrameDialog& d, const std::string& live, const std::string& span) {
    using D = CNewFrameDialog;
    d.SelectComboFromWindow(D::kSystem, 6);
    TypeInto(d, D::kSpans, "2");
    d.OnEditChange(D::kSpans);
    TypeInto(d, D::kSpanLength, span);
    TypeInto(d, D::kSlabDepth, "150");
    TypeInto(d, D::kPanelWidth, "3000");
    if (d.IsItemEnabled(D::kDesignWidth)) TypeInto(d, D::kDesignWidth, "3000");
    TypeInto(d, D::kHeightAbove, "0");
    TypeInto(d, D::kHeightBelow, "0");
    TypeInto(d, D::kBeamDepth, "600");
    TypeInto(d, D::kBeamTop, "400");
    if (d.IsItemEnabled(D::kBeamSoffit)) TypeInto(d, D::kBeamSoffit, "400");
    TypeInto(d, D::kInitialDead, "0");
    TypeInto(d, D::kExtraDead, "1");
    TypeInto(d, D::kLive, live);
}

// The New Frame dialog filled for One-way Slab & Walls: two 6000 spans, a
// `slab` slab in 6000 panels, a 1000 design width, no columns (no storeys
// above or below), `live` kPa live load.
inline void FillSlabOnWalls(CNewFrameDialog& d, const std::string& slab, const std::string& live) {
    using D = CNewFrameDialog;
    d.SelectComboFromWindow(D::kSystem, 3);
    TypeInto(d, D::kSpans, "2");
    d.OnEditChange(D::kSpans);
    TypeInto(d, D::kSpanLength, "6000");
    TypeInto(d, D::kSlabDepth, slab);
    TypeInto(d, D::kPanelWidth, "6000");
    if (d.IsItemEnabled(D::kDesignWidth)) TypeInto(d, D::kDesignWidth, "1000");
    TypeInto(d, D::kHeightAbove, "0");
    if (d.IsItemEnabled(D::kHeightBelow)) TypeInto(d, D::kHeightBelow, "0");
    TypeInto(d, D::kLive, live);
}

// Rows of the general data grid.
constexpr int kRowStripType = 9;
constexpr int kRowUnitWeight = 19;

// File > New > Frame: a flat plate of `spans` spans `spanLength` long, a
// `slabDepth` slab `width` wide as one design strip ("One way - Full
// Width", set on the general page), no columns (knife-edge supports), the
// concrete at `unitWeight` kN/m3, no dead load but its self weight and
// `live` kPa of live load.
inline CFrameDoc* KnifeEdgeStrip(int spans, const char* spanLength, const char* slabDepth, const char* width,
                                 const char* live, float unitWeight) {
    using D = CNewFrameDialog;
    CFrameDoc* doc = NewFrame([&](D& d) {
        d.SelectComboFromWindow(D::kSystem, 1);
        TypeInto(d, D::kSpans, std::to_string(spans));
        d.OnEditChange(D::kSpans);
        TypeInto(d, D::kSpanLength, spanLength);
        TypeInto(d, D::kSlabDepth, slabDepth);
        TypeInto(d, D::kPanelWidth, width);
        if (d.IsItemEnabled(D::kDesignWidth)) TypeInto(d, D::kDesignWidth, width);
        TypeInto(d, D::kHeightAbove, "0");
        TypeInto(d, D::kHeightBelow, "0");
        TypeInto(d, D::kInitialDead, "0");
        TypeInto(d, D::kExtraDead, "0");
        TypeInto(d, D::kLive, live);
    });
    if (!doc) return doc;
    // The general data page: "One way - Full Width", then the unit weight,
    // each edit as the grid makes it.
    InGeneralDataSet* general = doc->GetDataSets()->GetGeneralDataSet();
    general->stripTypeIdx = 1;
    EXPECT_TRUE(general->OnCellValueChanged(0, kRowStripType, 0, 0, 0, nullptr));
    doc->GetDataSets()->ApplyGeometryChanges();
    general->concreteUnitWeight = unitWeight;
    EXPECT_TRUE(general->OnCellValueChanged(0, kRowUnitWeight, 0, 0, 0, nullptr));
    return doc;
}

// File > Open on a copy, at the path given, of a frame file of the
// project's test data (tests/data/); the file's bytes through bytes when
// asked. Null, with a failure, when the copy is not made or not opened.
inline CFrameDoc* OpenCopyOfTestFile(const std::string& name, const std::string& copy,
                                     std::vector<uint8_t>* bytes = nullptr) {
    std::vector<uint8_t> read;
    EXPECT_TRUE(plat::ReadFileBytes(testenv::SourceDir() + "/tests/data/" + name, read)) << name;
    plat::WriteFileAtomic(copy, read.data(), read.size());
    auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(copy));
    EXPECT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    if (bytes) *bytes = std::move(read);
    return doc;
}

// The New Frame dialog filled for a flat plate of three 8000 mm spans with
// a 250 mm slab, 8000 mm panels, 400 mm columns 3000 mm high above and a
// 3 kPa live load.
inline void FillThreeSpanFlatPlate(CNewFrameDialog& d) {
    using D = CNewFrameDialog;
    d.SelectComboFromWindow(D::kSystem, 1);
    TypeInto(d, D::kSpans, "3");
    d.OnEditChange(D::kSpans);
    TypeInto(d, D::kSpanLength, "8000");
    TypeInto(d, D::kSlabDepth, "250");
    TypeInto(d, D::kPanelWidth, "8000");
    if (d.IsItemEnabled(D::kDesignWidth)) TypeInto(d, D::kDesignWidth, "8000");
    TypeInto(d, D::kHeightAbove, "3000");
    if (d.IsItemEnabled(D::kIntWidth)) TypeInto(d, D::kIntWidth, "400");
    TypeInto(d, D::kLive, "3");
}

// A test on a run of the program past its first start, in a folder of its
// own: StartRun and EndRun stand for starting and quitting the program (the
// files stay), and the New Frame settings are put back at the end.
class FreshRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        StartRun();
        saved_ = TheNewFrameSettings();
    }
    void TearDown() override {
        EndRun();
        TheNewFrameSettings() = saved_;
    }
    void StartRun() { filenewframe::StartRun(folder_, &window_); }
    void EndRun() { filenewframe::EndRun(); }

    std::string folder_;
    AnsweringWindow window_;
    NewFrameSettings saved_;
};

// The stored block of every output item (points, properties, tendons,
// analysis, design, detailing, shear, deflection, punching, layout): what
// the reports show and the file keeps.
inline std::vector<std::vector<uint8_t>> OutputItemBlocks(CFrameDoc* doc) {
    std::vector<std::vector<uint8_t>> all;
    COutputDataItemList* list = doc->GetOutputItemList();
    for (int i = 0; i < list->GetCount(); ++i) {
        Archive out(Archive::store);
        if (OutputDataItem* item = list->GetAt(i)) item->Serialize(out);
        all.push_back(out.TakeBytes());
    }
    return all;
}

}  // namespace filenewframe
