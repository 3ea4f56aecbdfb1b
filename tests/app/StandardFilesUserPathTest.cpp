// Frames made by File > New > Frame from the design-code and materials
// files as they are shipped, the way a new user makes them: the tendon of a
// post-tensioned flat plate carries the force worked by hand from the
// shipped values, the default service combinations of an office follow the
// loading code of each design code, a design zone offers every bar size of
// the code's standard, and a second process that opens the saved frame finds
// the same values.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "document/DocTemplate.h"
#include "document/DruxRegistry.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/documents/DefaultProvider.h"
#include "defaults/items/DefMaterialsGeneral.h"
#include "defaults/items/DefReinBar.h"
#include "design/OutFramedes.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "xsection/documents/ColumnDataSets.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/items/XSectionItems.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/app/FileNewFrame.h"
#include "tests/app/MessageWindowPort.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/support/SaveTime.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NewFrameDialog.h"

extern char** environ;

namespace standard_files_user_path {

using D = CNewFrameDialog;

// The file the second process opens, the code it is configured with, the
// folder of its run and the file it writes what it found to.
constexpr const char* kFrameVar = "DRUX_STANDARD_FILES_FRAME";
constexpr const char* kCodeVar = "DRUX_STANDARD_FILES_CODE";
constexpr const char* kFolderVar = "DRUX_STANDARD_FILES_FOLDER";
constexpr const char* kDumpVar = "DRUX_STANDARD_FILES_DUMP";

// The values a frame is held to, by name, as written and read back.
using Values = std::map<std::string, double>;

void Type(D& d, int id, const std::string& text) { filenewframe::TypeInto(d, id, text); }

// A post-tensioned flat plate of three 8000 mm spans, a 220 mm slab in
// panels 7000 wide, 400 columns, 3 kPa live load and one tendon row of 4
// tendons in the column strip, stressed from the left.
void FillFlatPlate(D& d, bool prestressed) {
    d.SelectComboFromWindow(D::kSystem, 1);
    Type(d, D::kSpans, "3");
    d.OnEditChange(D::kSpans);
    if (prestressed) {
        d.CheckItem(D::kPrestressed, true);
        d.OnCommand(D::kPrestressed);
    }
    Type(d, D::kSpanLength, "8000");
    Type(d, D::kSlabDepth, "220");
    Type(d, D::kPanelWidth, "7000");
    if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "1000");
    Type(d, D::kHeightAbove, "3000");
    if (d.IsItemEnabled(D::kIntWidth)) Type(d, D::kIntWidth, "400");
    Type(d, D::kLive, "3");
    if (prestressed) {
        d.SelectComboFromWindow(D::kStressingEnds, 0);
        Type(d, D::kTendons, "4");
    }
}

// The run of the program: the shipped files of a design code configured,
// frames made by File > New > Frame.
class StandardFilesUserPath : public ::testing::Test {
protected:
    void SetUp() override {
        const char* folder = std::getenv(kFolderVar);
        folder_ = folder && *folder ? folder
                                    : testenv::MakeTempFolder(
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        saved_ = TheNewFrameSettings();
    }
    void TearDown() override {
        if (started_) filenewframe::EndRun();
        TheNewFrameSettings() = saved_;
    }
    void Start(const std::string& code) {
        if (started_) filenewframe::EndRun();
        filenewframe::StartRun(folder_, &window_, code);
        started_ = true;
    }
    CFrameDoc* NewFrame(bool prestressed) {
        return filenewframe::NewFrame([prestressed](D& d) { FillFlatPlate(d, prestressed); });
    }
    static void Close(CFrameDoc* doc) {
        doc->SetModifiedFlag(false);
        doc->SetAutoDelete(true);
        doc->OnCloseDocument();
    }
    // Runs the second process on the file: a fresh run of this program that
    // opens it by File > Open and writes what it found; saveAs, when given,
    // is where it saves the frame again.
    Values OpenInSecondProcess(const std::string& code, const std::string& path, const std::string& saveAs = "") {
        const std::string dump = path + ".values";
        plat::RemoveFile(dump);
        std::vector<std::string> env;
        // The second run is a whole process of its own: not a share of
        // the tests ctest may have split this one into.
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("GTEST_", 0) != 0) env.emplace_back(*e);
        env.push_back(std::string(kFrameVar) + "=" + path);
        env.push_back(std::string(kCodeVar) + "=" + code);
        env.push_back(std::string(kFolderVar) + "=" + folder_ + "second/");
        env.push_back(std::string(kDumpVar) + "=" + dump);
        env.push_back("DRUX_STANDARD_FILES_SAVE_AS=" + saveAs);
        std::vector<char*> envp;
        for (std::string& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);
        const std::string program = plat::ProgramFile();
        std::string a0 = program, a1 = "--gtest_also_run_disabled_tests",
                    a2 = "--gtest_filter=StandardFilesUserPath.DISABLED_SecondProcessOpensTheFrame";
        char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
        pid_t pid = 0;
        Values found;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            ADD_FAILURE() << "cannot start " << program;
            return found;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process failed";
        std::ifstream in(dump);
        std::string name;
        double value = 0.0;
        while (in >> name >> value) found[name] = value;
        return found;
    }

    std::string folder_;
    filenewframe::FrameKindWindow window_;
    NewFrameSettings saved_;
    bool started_ = false;
};

// What a frame is held to: the tendon of the first strip, the levels of
// its profile points in span 1, the forces of span 1.
Values TendonValues(CFrameDoc* doc) {
    Values v;
    // The materials: the country of the file the frame holds, the span
    // grade's modulus and whether the General page's entry is the one saved
    // with the frame.
    FrameDataSets& sets = *doc->GetDataSets();
    if (auto* materials = dynamic_cast<DefMaterialsGeneral*>(sets.GetItem(24, 0)))
        v["australian"] = materials->GetCountry() == "Australia" ? 1.0 : 0.0;
    auto* concrete = dynamic_cast<InConcreteDataSet*>(sets.GetItem(26, 0));
    const short span = sets.GetGeneralDataSet()->spanConcrete;
    if (concrete && span >= 0) v["spanEc"] = concrete->GetCodeRecord().designModulus.Get(span);
    {
        const int chosen = sets.GetGeneralDataSet()->materialFileIdx;
        std::istringstream rows(FrameDefaults().GetMaterialsFileTable());
        std::string line;
        std::getline(rows, line);
        for (int row = 0; std::getline(rows, line); ++row)
            if (row == chosen) v["savedEntry"] = line.find("*SAVED*") != std::string::npos ? 1.0 : 0.0;
    }
    InPrestressDataSet& p = *doc->GetDataSets()->GetPrestressDataSet();
    v["tendons"] = p.tendonCount;
    if (p.tendonCount < 1) return v;
    const TendonMaterialRecord m = p.ductMaterial.Get(1, 1);
    v["strands"] = m.cableCount;
    v["jacking"] = p.jackingForcePercent.Get(1, 1);
    v["anchorFriction"] = m.anchorFriction;
    v["drawIn"] = m.drawIn;
    v["ductFriction"] = m.ductFriction;
    v["breakingLoad"] = p.steel.Get(1).breakingLoad;
    v["midSpanForce"] = p.spanRecords.Get(1, 1, 1).prestressForce;
    TendonProf& prof = *p.GetTendonProf();
    const int points = prof.pointCounts.Get(1, 1, 1);
    v["points"] = points;
    for (int k = 0; k <= points; ++k) v["level" + std::to_string(k)] = prof.pointLevels.Get(1, 1, 1, k);
    return v;
}

void WriteValues(const Values& v, const std::string& path) {
    std::ofstream out(path);
    for (const auto& [name, value] : v) out << name << ' ' << value << '\n';
}

// ---------------------------------------------------------------- the tendon

// The tendon of the flat plate, by hand from the shipped values (the
// AS/NZS 4672.1 12.7 mm strand: Pb 184 kN, Ap 98.6 mm2, Ep 195000 MPa; the
// flat-duct system: 5 strands, anchor friction 2 %, draw-in 6 mm, maximum
// jacking force 85 %, duct friction mu 0.19, wobble K 0.0019 per m, that is
// an angle of K / mu = 0.01 per m):
//
//   at the jack:   Pj = (1 - 0.02) x 0.85 x 184            = 153.272 kN
//   span 1 (8000, the tendon from x = -200 at the left anchorage): the
//   parabola's drape 105.65 over 8200 mm, the first span without a reverse
//   curve (12 times the slope): theta = 12 x 105.65 / 8200 = 0.154610
//     friction factor = exp(-0.19 x (0.154610 + 8.000 x 0.01)) = 0.956403
//     at the first interior support: 153.272 x 0.956403      = 146.590 kN
//   draw-in: the loss per mm p = (153.272 - 146.590) / 8000  = 0.00083525
//     Delta Ep Ap = 6 x 195000 x 98.6 / 1000                 = 115362 kN mm
//     length = sqrt(115362 / p) = 11752 mm, loss = 2 sqrt(115362 p) = 19.632 kN
//     at the left support (200 from the jack): 153.272 - (1 - 200 / 11752) 19.632 = 133.974 kN
//     at the first interior support: 146.590 - (1 - 8200 / 11752) 19.632 = 140.656 kN
//   mid-drape, x = -200 + 8200 / 2 = 3900: 133.974 + (140.656 - 133.974) 3900 / 8000 = 137.231 kN
//   time-dependent losses (relative humidity 50 %, slab 220, N32: basic
//   shrinkage 800 microstrain, creep factor 3.4, both multipliers 1):
//     divisor = (100 - 50) / 50 x (0.25 - (220 - 100) 0.000367)
//               x (3.4 / 3.2 x 0.25 + 800e-6 / 0.0007 x 0.75) + 1 = 1.23124
//     force per strand at mid-span of span 1 = 137.231 / 1.23124 = 111.457 kN
TEST_F(StandardFilesUserPath, APostTensionedFlatPlatesTendonCarriesTheForceWorkedByHand) {
    Start("AS3600-2018");
    CFrameDoc* doc = NewFrame(true);
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    InPrestressDataSet& p = *sets.GetPrestressDataSet();
    ASSERT_EQ(p.tendonCount, 1);
    const TendonMaterialRecord m = p.ductMaterial.Get(1, 1);
    EXPECT_EQ(m.cableCount, 5);
    EXPECT_FLOAT_EQ(p.jackingForcePercent.Get(1, 1), 85.0f);
    EXPECT_FLOAT_EQ(m.anchorFriction, 2.0f);
    EXPECT_FLOAT_EQ(m.drawIn, 6.0f);
    EXPECT_FLOAT_EQ(m.ductFriction, 0.19f);
    EXPECT_NEAR(m.wobbleFactor, 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ(p.steel.Get(1).breakingLoad, 184.0f);

    InPrestressDataSet::StrandForceWork w;
    ASSERT_TRUE(p.CalcFrictionForces(1, 1, 0, w));
    EXPECT_NEAR(w.force1[1], 153.272, 0.001);
    EXPECT_NEAR(w.friction[1], 0.956403, 1e-5);
    EXPECT_NEAR(w.force2[1], 146.590, 0.001);
    p.ApplyDrawIn(1, 1, w);
    EXPECT_NEAR(w.loss[0], 19.632, 0.001);
    EXPECT_NEAR(w.length[0], 11752.1, 0.5);
    EXPECT_NEAR(w.force1[1], 133.974, 0.001);
    EXPECT_NEAR(w.force2[1], 140.656, 0.001);
    EXPECT_NEAR(p.spanRecords.Get(1, 1, 1).prestressForce, 111.457, 0.002);

    // Check Logic finds a stress-strain curve for the strand.
    GetMainFrame()->CheckCurrentDoc(1, -1, 1);
    for (int i = 0; i < sets.GetErrorCount(); ++i) EXPECT_NE(sets.GetError(i)->msgId, 15089);

    // The frame saved and opened by a second process.
    const Values before = TendonValues(doc);
    const std::string path = folder_ + "flat plate.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path)) << plat::DefaultHeadlessUi().LastMessage();
    Close(doc);
    const Values after = OpenInSecondProcess("AS3600-2018", path);
    for (const char* name : {"tendons", "strands", "jacking", "anchorFriction", "drawIn", "ductFriction", "breakingLoad",
                             "midSpanForce"}) {
        ASSERT_TRUE(after.count(name)) << name;
        EXPECT_NEAR(after.at(name), before.at(name), 1e-3) << name;
    }
}

// The levels of the profile points grow downward from the top of the slab
// once the model is built. The first span's tendon is given a centroid 140
// above the soffit of the 220 slab at both ends and 40 above it at the low
// point (mid-way between the anchorage and the first support). The profile
// runs along the underside of the duct (19 deep, the strands' centroid 2.65
// from its centre): at the anchorage the strands lie central, so the first
// point lies 9.5 below the centroid (level 80 + 9.5 = 89.5); over the
// support the strands bear on the bottom of the duct (80 + 6.85 = 86.85)
// and at the low point on its top (180 + 12.15 = 192.15).
TEST_F(StandardFilesUserPath, TheProfileLevelsOfANewFrameGrowDownwardAndSurviveASecondProcess) {
    Start("AS3600-2018");
    CFrameDoc* doc = NewFrame(true);
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = *doc->GetDataSets()->GetPrestressDataSet();
    ASSERT_EQ(p.tendonCount, 1);
    TendonSpanRecord& first = p.spanRecords.At(1, 1, 1);
    TendonSpanRecord& second = p.spanRecords.At(1, 1, 2);
    for (int k : {0, 1, 3, 4}) first.profileHeight[k] = 140.0f;
    first.profileHeight[2] = 40.0f;
    second.profileHeight[0] = second.profileHeight[1] = 140.0f;
    p.RecalculateTendonProfile(1, 1);
    TendonProf& prof = *p.GetTendonProf();
    ASSERT_FLOAT_EQ(p.ductMaterial.Get(1, 1).ductDepth, 19.0f);
    ASSERT_FLOAT_EQ(p.ductMaterial.Get(1, 1).centroidDistance, 2.65f);
    ASSERT_FLOAT_EQ(first.lowPointLocation, 3900.0f);
    const int points = prof.pointCounts.Get(1, 1, 1);
    ASSERT_GT(points, 2);
    ASSERT_FLOAT_EQ(prof.pointX.Get(1, 1, 1, points), 8000.0f);  // the first support
    EXPECT_NEAR(prof.pointLevels.Get(1, 1, 1, 0), 89.5f, 0.01f);
    EXPECT_NEAR(prof.pointLevels.Get(1, 1, 1, points), 86.85f, 0.01f);
    for (int k = 0; k <= points; ++k) {
        EXPECT_GT(prof.pointLevels.Get(1, 1, 1, k), 86.8f) << k;
        EXPECT_LT(prof.pointLevels.Get(1, 1, 1, k), 192.16f) << k;
    }
    float low = 0.0f;
    prof.GetProfileLevelAt(1, 1, 3900.0f, nullptr, nullptr, &low);
    EXPECT_NEAR(low, 192.15f, 0.01f);
    const Values mended = TendonValues(doc);
    const std::string path = folder_ + "levels.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path)) << plat::DefaultHeadlessUi().LastMessage();

    // A file of the program before the mend held the levels the wrong way
    // up: the model's top level plus the height (-89.5 at the anchorage).
    for (int k = 0; k <= points; ++k) prof.pointLevels.At(1, 1, 1, k) = -prof.pointLevels.Get(1, 1, 1, k);
    const std::string old = folder_ + "levels before the mend.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(old)) << plat::DefaultHeadlessUi().LastMessage();
    Close(doc);

    // Each file opened by a second process and saved again by it: the
    // levels are the mended ones, and the two saves are the same file but
    // for the time of the save (a fresh process saves both, so that nothing
    // this process did before enters the comparison).
    std::vector<std::vector<uint8_t>> saves;
    for (const std::string& file : {path, old}) {
        SCOPED_TRACE(file);
        const std::string again = file + " saved again.kpf";
        const Values found = OpenInSecondProcess("AS3600-2018", file, again);
        ASSERT_EQ(found.count("points"), 1u);
        EXPECT_NEAR(found.at("level0"), 89.5, 0.01);
        for (int k = 0; k <= points; ++k) {
            const std::string name = "level" + std::to_string(k);
            EXPECT_NEAR(found.at(name), mended.at(name), 1e-3) << name;
        }
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(plat::ReadFileBytes(again, bytes));
        saves.push_back(savetime::Blanked(std::move(bytes)));
    }
    EXPECT_TRUE(saves[0] == saves[1]) << "the older file saved again differs from the mended one saved again";
}

// ---------------------------------------------------------------- combinations

// The default service combinations of a new office frame follow the loading
// code of each design code: AS/NZS 1170.0 Table 4.1 (office: psi_s 0.7,
// psi_l 0.4), ASCE 7 with ACI 318 (D + L), and EN 1990 with Eurocode 2 on
// the basis of 6.10a and 6.10b (psi_0 0.7, xi 0.85: 1.35G + 1.05Q and
// 0.85 x 1.35G + 1.5Q).
TEST_F(StandardFilesUserPath, TheDefaultCombinationsFollowEachCodesLoadingStandard) {
    struct Row {
        int kind;          // ultimate 1, short-term 2, long-term 3
        short type;        // the row's type code
        float dead, live;  // the factors of the self weight and the live load
    };
    struct Case {
        const char* code;
        bool basisAB;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"AS3600-2018", false, {{2, 0, 1.0f, 0.7f}, {3, 0, 1.0f, 0.4f}, {1, 0, 1.2f, 1.5f}}},
        {"ACI-318", false, {{2, 0, 1.0f, 1.0f}, {1, 0, 1.2f, 1.6f}}},
        {"Eurocode 2", false, {{2, 0, 1.0f, 0.5f}, {3, 0, 1.0f, 0.3f}, {1, 0, 1.35f, 1.5f}}},
        {"Eurocode 2", true, {{1, 4, 1.35f, 1.05f}, {1, 0, 1.1475f, 1.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.basisAB ? " 6.10a/b" : ""));
        Start(c.code);
        CFrameDoc* doc = NewFrame(false);
        ASSERT_NE(doc, nullptr);
        FrameDataSets& sets = *doc->GetDataSets();
        InLoadsDataSet& loads = *sets.GetLoadsDataSet();
        if (c.basisAB) {
            // The general data's choice of basis, and the loads' answer to a
            // change of the general data.
            CellValueRef basis;
            ASSERT_TRUE(sets.GetGeneralDataSet()->GetCellValuePointer(basis, 0, 25, 1, 0, nullptr) && basis.AsShort());
            *basis.AsShort() = 1;
            loads.OnGeneralDataChanged(0);
        }
        int dead = 0, live = 0;
        for (int k = 1; k <= loads.numOfLoadCases; ++k) {
            if (loads.loadCaseInfo.Get(k).loadType == InLoadsDataSet::kSelfWeight) dead = k;
            if (loads.loadCaseInfo.Get(k).loadType == InLoadsDataSet::kLiveLoad) live = k;
        }
        ASSERT_GT(dead, 0);
        ASSERT_GT(live, 0);
        for (const Row& row : c.rows) {
            SCOPED_TRACE(row.kind);
            const int prestressColumns = row.kind == 1 ? 2 : 1;
            int found = 0;
            for (int r = 1; r <= loads.combinationCount.Get(row.kind) && !found; ++r)
                if (loads.ComboTypes(row.kind).Get(r) == row.type) found = r;
            ASSERT_GT(found, 0);
            EXPECT_NEAR(loads.ComboFactors(row.kind).Get(found, prestressColumns + dead), row.dead, 1e-4);
            EXPECT_NEAR(loads.ComboFactors(row.kind).Get(found, prestressColumns + live), row.live, 1e-4);
        }
        Close(doc);
    }
}

// ---------------------------------------------------------------- crack control

// A new frame of each shipped design code checks crack widths where the
// code's standard limits them: the design data's "Crack Width Calculations"
// is "Code default" and the section design takes the standard's limit, 0.3
// mm for a reinforced member (AS 3600 cl. 8.6.1, EN 1992-1-1 Table 7.1N,
// BS 8110-1 cl. 2.2.3.4.1 and the codes of its family, IS 456 cl. 35.3.2).
// ACI 318-05 cl. 10.6.4 controls cracking by the spacing of the bars alone:
// the check is on ("Code default") with no crack width (limit 0, the
// spacing rule 106 400 / fs - 2.5 cc, at most 84 000 / fs, of the section
// design). CSA A23.3-04 cl. 10.6.1 controls it by z = fs (dc A)^(1/3) of
// the bars nearest the tension face, at most 30 000 N/mm for interior
// exposure: on ("Code default"), no crack width (limit 0, the spacing
// (30 000 / fs)^3 / (2 dc^2) of the section design). AS 1480 (no crack
// width of its own here) keeps it off: "None".
TEST_F(StandardFilesUserPath, EachCodeWhoseStandardLimitsCrackWidthsChecksThem) {
    const struct {
        const char* code;
        short option;
        float limit;
    } cases[] = {
        {"AS3600", 1, 0.3f},   {"AS3600-2009", 1, 0.3f}, {"AS3600-2018", 1, 0.3f}, {"Eurocode 2", 1, 0.3f},
        {"BS 8110", 1, 0.3f},  {"SABS-0100", 1, 0.3f},   {"CP 65", 1, 0.3f},       {"CP 2013", 1, 0.3f},
        {"IS 456-1343", 1, 0.3f}, {"ACI-318", 1, 0.0f},  {"CSA A23.3", 1, 0.0f},  {"AS1480-81", 0, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Start(c.code);
        CFrameDoc* doc = NewFrame(false);
        ASSERT_NE(doc, nullptr);
        InDesignDataSet& design = *doc->GetDataSets()->GetDesignDataSet();
        CellValueRef option;
        ASSERT_TRUE(design.GetCellValuePointer(option, 0, 5, 189, 0, nullptr) && option.AsShort());
        EXPECT_EQ(*option.AsShort(), c.option);
        OutFramedes& s = *doc->GetOutFramedes();
        s.ReloadDesignSettings();
        s.tendonLayerCount = 0;
        s.SetCrackWidthLimit();
        EXPECT_FLOAT_EQ(s.crackWidthLimit, c.limit);
        Close(doc);
    }
}

// ---------------------------------------------------------------- bar sizes

// A design zone of a new reinforced frame offers every bar size of the
// default bar type, AS/NZS 4671 D500N N10 to N40, and may use all of them.
TEST_F(StandardFilesUserPath, ADesignZoneOffersEveryBarSizeOfTheStandard) {
    Start("AS3600-2018");
    CFrameDoc* doc = NewFrame(false);
    ASSERT_NE(doc, nullptr);
    InReinfDataSet& reinf = *doc->GetDataSets()->GetReinfDataSet();
    ASSERT_GE(reinf.layerCounts.Get(1, 0), 1);
    const std::string list = reinf.GetChoiceList(118, reinf.GetHeaderRowCount(118), 12).choices;
    std::vector<std::string> sizes;
    std::istringstream lines(list);
    std::string line;
    std::getline(lines, line);  // the titles
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string key, name;
        std::getline(fields, key, '\t');
        std::getline(fields, name, '\t');
        sizes.push_back(name);
    }
    EXPECT_EQ(sizes, (std::vector<std::string>{"N10", "N12", "N16", "N20", "N24", "N28", "N32", "N36", "N40"}));
    for (int kind = 0; kind <= 1; ++kind) {
        const ReinfLayer l = reinf.layers.Get(1, kind, 1);
        EXPECT_EQ(l.minBarSize, 0) << kind;
        EXPECT_EQ(l.maxBarSize, 8) << kind;
    }
    Close(doc);
}

// A frame to SABS 0100 finds the bars of its standard, SANS 920, in the
// shipped materials: the high-yield deformed bar of fy 450 and Es 200 000
// (the values SABS 0100-1 gives it) in the sizes 8 to 40 mm, each of area pi d^2 / 4 and of mass
// 7850 kg/m3 times that area (Y16: 201.1 mm2, 1.578 kg/m).
TEST_F(StandardFilesUserPath, AFrameToSabs0100FindsTheBarsOfSans920) {
    Start("SABS-0100");
    CFrameDoc* doc = NewFrame(false);
    ASSERT_NE(doc, nullptr);
    auto* bars = dynamic_cast<DefReinBar*>(doc->GetDataSets()->GetItem(27, 0));
    ASSERT_NE(bars, nullptr);
    int type = -1;
    for (int t = 0; t < bars->GetTypeCount(); ++t)
        if (std::string(bars->Types().At(t).designation.c_str()) == "Y450") type = t;
    ASSERT_GE(type, 0);
    const ReinfTypeRecord& bar = bars->Types().At(type);
    EXPECT_EQ(bar.surfaceType, 1);
    EXPECT_FLOAT_EQ(bar.yieldStress, 450.0f);
    EXPECT_FLOAT_EQ(bar.elasticModulus, 200000.0f);
    MultiDimArray<BarSizeRecord>* sizes = bars->Sizes(type);
    ASSERT_NE(sizes, nullptr);
    const int diameters[] = {8, 10, 12, 16, 20, 25, 32, 40};
    ASSERT_EQ(sizes->GetExtent(0), 8);
    for (int k = 0; k < 8; ++k) {
        const BarSizeRecord& size = sizes->At(k);
        const double d = diameters[k], area = 3.14159265358979 * d * d / 4.0;
        EXPECT_EQ(std::string(size.nominalSize.c_str()), "Y" + std::to_string(diameters[k]));
        EXPECT_FLOAT_EQ(size.diameter, static_cast<float>(d));
        EXPECT_NEAR(size.area, area, 0.05);
        EXPECT_NEAR(size.weight, area * 7850.0e-6, 0.0006);
    }
    Close(doc);
}

// ---------------------------------------------------------------- each code's materials

// The General page's materials entry of the current frame: the text of the
// row its choice names ("country - description").
std::string MaterialsEntryShown(CFrameDoc* doc) {
    const int chosen = doc->GetDataSets()->GetGeneralDataSet()->materialFileIdx;
    std::istringstream rows(FrameDefaults().GetMaterialsFileTable());
    std::string line;
    std::getline(rows, line);  // the titles
    for (int row = 0; std::getline(rows, line); ++row) {
        if (row != chosen) continue;
        std::istringstream fields(line);
        std::string key, entry;
        std::getline(fields, key, '\t');
        std::getline(fields, entry, '\t');
        return entry;
    }
    return std::string();
}

// A new frame of each shipped design code, in a run configured with the
// shipped AS 3600 materials as its default materials file, designs with its
// own standard's materials: its family's standard materials file (the
// General page shows it, and the program says which it took), the span
// grade's modulus by that standard's clause, the bars of its bar standard
// and the strand of its strand standard jacked within its code's limit.
// The expected values are the standards', worked here:
//  - Ec at the grade's f'c and the file's density, 24 kN/m3, wc = 24 000 /
//    9.80665 = 2447.3 kg/m3 (wc^1.5 = 121 070):
//      AS 3600:2018 Table 3.1.2, N32: 30 100 (AS 3600-2001, -2009, AS 1480 the same grades);
//      ACI 318-05 cl. 8.5.1, 28 MPa (4000 psi): 0.043 x 121 070 x sqrt(28) = 27 548;
//      EN 1992-1-1 Table 3.1, C30/37: 22 000 x (38 / 10)^0.3 = 32 837;
//      BS 8110-2 cl. 7.2 (CP 65-2 and SABS 0100 alike), fcu 40: 20 + 0.2 x 40 = 28 GPa;
//      Code of Practice 2013 cl. 3.1.7, fcu 40: 3.46 sqrt(40) + 3.21 = 25.09 GPa;
//      IS 456:2000 cl. 6.2.3.1, M30: 5000 sqrt(30) = 27 386;
//      CSA A23.3-04 cl. 8.6.2.2, 30 MPa: (3300 sqrt(30) + 6900) (2447.3 / 2300)^1.5 = 27 412;
//  - fy: AS/NZS 4671 D500N 500; ASTM A615 Grade 60 420; B500B 500 (EN 1992-1-1
//    Annex C, BS 4449, SS 560, CS2); SANS 920 Y450 450; IS 1786 Fe 500 500;
//    CSA G30.18 400W 400;
//  - the strand's breaking load: AS/NZS 4672.1 12.7 mm 184 kN; ASTM A416
//    Grade 270, 0.5 in (and IS 14268 class 2, 12.7 mm): 41 300 lbf x 4.44822
//    = 183.7 kN; EN 10138-3 Y1860S7 12.5 mm: 1860 x 93 = 173 kN;
//  - the jacking force as a share of the breaking load: AS 3600 cl. 19.3.4.6
//    0.85; ACI 318-05 cl. 18.5.1(a) and CSA A23.3-04 cl. 18.5.1(a): 0.94 fpy
//    = 0.94 x 0.90 fpu = 0.846 fpu, at most 0.80 fpu: 0.80; EN 1992-1-1
//    cl. 5.10.2.1: min(0.8 fpk, 0.9 fp0.1k = 0.9 x 0.88 fpk) = 0.792;
//    BS 8110-1 cl. 4.7.1 (CP 65-1, SABS 0100-1, Code of Practice 2013
//    cl. 12.7.1 alike): 0.75; IS 1343:1980 cl. 18.5.1: 0.80.
TEST_F(StandardFilesUserPath, ANewFrameOfEachCodeTakesItsStandardsMaterials) {
    const double wc = 24000.0 / 9.80665, w15 = std::pow(wc, 1.5);
    const double astm = 41300.0 * 4.44822 / 1000.0, en = 1860.0 * 93.0 / 1000.0;
    const struct {
        const char* code;
        const char* entry;  // the General page's materials entry
        const char* grade;
        double fc, ec, fy, breaking, jacking;
    } cases[] = {
        {"AS3600", "Australia - AS 3600 concrete with bars and strand", "N32", 32, 30100, 500, 184, 85},
        {"AS1480-81", "Australia - AS 3600 concrete with bars and strand", "N32", 32, 30100, 500, 184, 85},
        {"AS3600-2009", "Australia - AS 3600 concrete with bars and strand", "N32", 32, 30100, 500, 184, 85},
        {"AS3600-2018", "Australia - AS 3600 concrete with bars and strand", "N32", 32, 30100, 500, 184, 85},
        {"ACI-318", "USA - ACI 318 concrete with bars and strand", "28 MPa", 28, 0.043 * w15 * std::sqrt(28.0), 420,
         astm, 80},
        {"Eurocode 2", "Europe - EN 1992 concrete with bars and strand", "C30/37", 30,
         22000.0 * std::pow(38.0 / 10.0, 0.3), 500, en, 79.2},
        {"BS 8110", "United Kingdom - BS 8110 concrete with bars and strand", "C40", 40, 28000, 500, en, 75},
        {"SABS-0100", "South Africa - SABS 0100 concrete with bars and strand", "C40", 40, 28000, 450, en, 75},
        {"CP 65", "Singapore - CP 65 concrete with bars and strand", "C40", 40, 28000, 500, en, 75},
        {"CP 2013", "Hong Kong - CP 2013 concrete with bars and strand", "C40", 40, 3460.0 * std::sqrt(40.0) + 3210.0,
         500, en, 75},
        {"IS 456-1343", "India - IS 456 concrete with bars and strand", "M30", 30, 5000.0 * std::sqrt(30.0), 500, astm,
         80},
        {"CSA A23.3", "Canada - CSA A23.3 concrete with bars and strand", "30 MPa", 30,
         (3300.0 * std::sqrt(30.0) + 6900.0) * std::pow(wc / 2300.0, 1.5), 400, astm, 80},
    };
    EXPECT_NEAR(0.043 * w15 * std::sqrt(28.0), 27548.0, 1.0);
    EXPECT_NEAR((3300.0 * std::sqrt(30.0) + 6900.0) * std::pow(wc / 2300.0, 1.5), 27412.0, 1.0);
    EXPECT_NEAR(astm, 183.7, 0.05);
    messagewindow::Port messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Start(c.code);
        for (bool prestressed : {false, true}) {
            SCOPED_TRACE(prestressed ? "post-tensioned" : "reinforced");
            messages.view.Clear();
            CFrameDoc* doc = NewFrame(prestressed);
            ASSERT_NE(doc, nullptr);
            FrameDataSets& sets = *doc->GetDataSets();
            EXPECT_EQ(MaterialsEntryShown(doc), c.entry);
            // The message window says which file it took where it is not
            // the configured one (the shipped AS 3600 file).
            const bool australian = std::string(c.entry).rfind("Australia", 0) == 0;
            EXPECT_EQ(messages.LinesWith(messagewindow::kFamilyMaterialsTaken).size(), australian ? 0u : 1u)
                << messages.view.GetText();
            InGeneralDataSet& general = *sets.GetGeneralDataSet();
            auto* concrete = dynamic_cast<InConcreteDataSet*>(sets.GetItem(26, 0));
            ASSERT_NE(concrete, nullptr);
            const ConcretePropertySet& grades = concrete->GetCodeRecord();
            ASSERT_GE(general.spanConcrete, 0);
            EXPECT_EQ(std::string(grades.description.Get(general.spanConcrete).c_str()), c.grade);
            EXPECT_FLOAT_EQ(grades.characteristicStrength.Get(general.spanConcrete), static_cast<float>(c.fc));
            EXPECT_NEAR(grades.designModulus.Get(general.spanConcrete), c.ec, 1e-4 * c.ec);
            auto* bars = dynamic_cast<DefReinBar*>(sets.GetItem(27, 0));
            ASSERT_NE(bars, nullptr);
            InReinfDataSet& reinf = *sets.GetReinfDataSet();
            const int barType = reinf.generalReinf.Get(0).materialRow;
            ASSERT_LT(barType, bars->GetTypeCount());
            EXPECT_FLOAT_EQ(bars->Types().At(barType).yieldStress, static_cast<float>(c.fy));
            if (!prestressed) {
                ASSERT_GE(reinf.layerCounts.Get(1, 0), 1);
                EXPECT_EQ(reinf.layers.Get(1, 0, 1).materialRow, barType);
            } else {
                InPrestressDataSet& p = *sets.GetPrestressDataSet();
                ASSERT_GE(p.tendonCount, 1);
                EXPECT_NEAR(p.steel.Get(1).breakingLoad, c.breaking, 0.05);
                EXPECT_NEAR(p.jackingForcePercent.Get(1, 1), c.jacking, 1e-4);
            }
            Close(doc);
        }
    }
}

// File > New > Column and File > New > Cross Section in a run configured
// with the shipped AS 3600 materials take the materials of the code's
// standard too: the file of its country (and the program says which it
// took), a column the file's column grade and a cross section its grade of
// spanning members, with the modulus of the standard's clause at 24 kN/m3
// (wc = 2447.3 kg/m3, wc^1.5 = 121 070):
//   ACI 318-05 cl. 8.5.1: 35 MPa 0.043 x 121 070 x sqrt(35) = 30 799, 28 MPa 27 548;
//   EN 1992-1-1 Table 3.1: C40/50 22 000 x 4.8^0.3 = 35 220, C30/37 22 000 x 3.8^0.3 = 32 837;
//   IS 456 cl. 6.2.3.1: M40 5000 sqrt(40) = 31 623, M30 27 386;
//   AS 3600:2018 Table 3.1.2: N40 32 800, N32 30 100.
TEST_F(StandardFilesUserPath, ANewColumnAndCrossSectionOfACodeTakeItsStandardsMaterials) {
    const double w15 = std::pow(24000.0 / 9.80665, 1.5);
    const struct {
        const char* code;
        const char* country;
        double columnFc, columnEc, sectionFc, sectionEc;
    } cases[] = {
        {"ACI-318", "USA", 35, 0.043 * w15 * std::sqrt(35.0), 28, 0.043 * w15 * std::sqrt(28.0)},
        {"Eurocode 2", "Europe", 40, 22000.0 * std::pow(4.8, 0.3), 30, 22000.0 * std::pow(3.8, 0.3)},
        {"IS 456-1343", "India", 40, 5000.0 * std::sqrt(40.0), 30, 5000.0 * std::sqrt(30.0)},
        {"AS3600-2018", "Australia", 40, 32800.0, 32, 30100.0},
    };
    EXPECT_NEAR(0.043 * w15 * std::sqrt(35.0), 30799.0, 1.0);
    EXPECT_NEAR(22000.0 * std::pow(4.8, 0.3), 35220.0, 1.0);
    messagewindow::Port messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Start(c.code);
        for (int kind : {952, 230}) {
            SCOPED_TRACE(kind == 952 ? "column" : "cross section");
            messages.view.Clear();
            if (kind == 952) TheApp().OnNewColumn();
            else TheApp().OnNewCrossSection();
            auto* doc = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(kind));
            ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
            auto* materials = dynamic_cast<DefMaterialsGeneral*>(doc->GetDataItem(24, 0));
            ASSERT_NE(materials, nullptr);
            EXPECT_EQ(materials->GetCountry(), c.country);
            EXPECT_EQ(messages.LinesWith(messagewindow::kFamilyMaterialsTaken).size(),
                      std::string(c.country) == "Australia" ? 0u : 1u)
                << messages.view.GetText();
            auto* general = dynamic_cast<XSectionGeneral*>(
                doc->GetDataItem(kind == 952 ? static_cast<int>(kColumnGeneralId) : static_cast<int>(kXSectionGeneralId), 0));
            auto* concrete = dynamic_cast<InConcreteDataSet*>(doc->GetDataItem(26, 0));
            ASSERT_TRUE(general && concrete);
            const int grade = general->concreteStrength;
            const double fc = kind == 952 ? c.columnFc : c.sectionFc, ec = kind == 952 ? c.columnEc : c.sectionEc;
            EXPECT_FLOAT_EQ(concrete->GetCodeRecord().characteristicStrength.Get(grade), static_cast<float>(fc));
            EXPECT_NEAR(concrete->GetCodeRecord().designModulus.Get(grade), ec, 1e-4 * ec);
            filenewframe::CloseEveryDocument();
        }
    }
}

// A frame saved with the AS 3600 materials under ACI 318 (as every frame of
// another code was made before each code had its own materials, here the
// AS file taken on the General page) opens in a fresh run to ACI 318 with
// the materials saved in it: the AS file's country, the span grade the
// frame names in it (the AS file's second grade, N25, where the ACI file's
// second is 28 MPa) with its Ec 26 700 of AS 3600:2018 Table 3.1.2, and the
// General page's entry the one saved with the frame ("*SAVED*"), not the ACI
// file a new frame would take.
TEST_F(StandardFilesUserPath, AFrameSavedWithTheAsMaterialsReopensWithThem) {
    Start("ACI-318");
    CFrameDoc* doc = NewFrame(false);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(TendonValues(doc).at("australian"), 0.0);
    ASSERT_TRUE(GetMainFrame()->ImportDefaultsFile(232, CDefaultProvider::GetMaterialsFilePath(), doc));
    const Values before = TendonValues(doc);
    ASSERT_EQ(before.at("australian"), 1.0);
    EXPECT_FLOAT_EQ(before.at("spanEc"), 26700.0f);
    const std::string path = folder_ + "aci with as materials.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path)) << plat::DefaultHeadlessUi().LastMessage();
    Close(doc);
    const Values after = OpenInSecondProcess("ACI-318", path);
    ASSERT_TRUE(after.count("australian") && after.count("spanEc") && after.count("savedEntry"));
    EXPECT_EQ(after.at("australian"), 1.0);
    EXPECT_FLOAT_EQ(after.at("spanEc"), 26700.0f);
    EXPECT_EQ(after.at("savedEntry"), 1.0);
}

// A new frame, once saved, holds its design code in its file: its General
// page's entry is the one saved with it ("*SAVED*", the frame's own code),
// as the same file opened again shows it, whatever default design-code
// file the user configures afterwards. The entry had stayed the first of
// the configured files, which named the newly configured code, while the
// frame designed to its own.
TEST_F(StandardFilesUserPath, ASavedNewFramesDesignCodeEntryIsItsOwnWhateverTheDefaultBecomes) {
    Start("AS3600-2009");
    CFrameDoc* doc = NewFrame(false);
    ASSERT_NE(doc, nullptr);
    std::string country, title, description;
    doc->GetDesignCodeInfo(country, title, description);
    ASSERT_EQ(title, "AS3600-2009");
    ASSERT_TRUE(doc->OnSaveDocument(folder_ + "new frame.kpf")) << plat::DefaultHeadlessUi().LastMessage();
    // The table's rows: number, country, "country - title", file (or
    // "*SAVED*"), title, description.
    auto rows = [] {
        std::vector<std::vector<std::string>> out;
        std::istringstream in(FrameDefaults().GetDesignCodeFileTable());
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::vector<std::string> cells;
            std::istringstream cellsIn(line);
            for (std::string cell; std::getline(cellsIn, cell, '\t');) cells.push_back(cell);
            out.push_back(cells);
        }
        return out;
    };
    // The user's second design-code file, AS 3600:2018, made the default.
    const std::string other = CDefaultProvider::GetDesignCodeFileFolder() + "Other.kdc";
    ASSERT_TRUE(plat::CopyFile(std::string(DRUX_BINARY_DIR) + "/DefaultCodes/AS3600-2018.kds", other));
    CDefaultProvider::SetDesignCodeFilePath(other);
    const int chosen = doc->GetDataSets()->GetGeneralDataSet()->designCodeFileIdx;
    const auto now = rows();
    ASSERT_LT(chosen, static_cast<int>(now.size()));
    ASSERT_GT(now[static_cast<size_t>(chosen)].size(), 4u);
    EXPECT_EQ(now[static_cast<size_t>(chosen)][3], "*SAVED*");
    EXPECT_EQ(now[static_cast<size_t>(chosen)][4], "AS3600-2009");
    // The General page's cell, as the page and the results file show it
    // once its lists are made again (as another document's opening does).
    doc->GetDataSets()->RefreshDefaultsFileChoices();
    InGeneralDataSet& general = *doc->GetDataSets()->GetGeneralDataSet();
    EXPECT_EQ(general.GetChoiceLabelForValue(0, general.GetHeaderRowCount(0) + 4, 2, chosen),
              "Australia - AS3600-2009");
}

// The second process: a fresh run that opens the frame the first saved.
TEST_F(StandardFilesUserPath, DISABLED_SecondProcessOpensTheFrame) {
    const char* frame = std::getenv(kFrameVar);
    const char* code = std::getenv(kCodeVar);
    const char* dump = std::getenv(kDumpVar);
    ASSERT_TRUE(frame && code && dump);
    plat::CreateFolders(folder_);
    Start(code);
    CDruxDocTemplate* frames = CDruxRegistry::FindDocTemplate(229, -1);
    ASSERT_NE(frames, nullptr);
    auto* doc = dynamic_cast<CFrameDoc*>(frames->OpenDocumentFile(frame, false));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    WriteValues(TendonValues(doc), dump);
    const char* saveAs = std::getenv("DRUX_STANDARD_FILES_SAVE_AS");
    if (saveAs && *saveAs) {
        ASSERT_TRUE(doc->OnSaveDocument(saveAs));
    }
    Close(doc);
}

}  // namespace standard_files_user_path
