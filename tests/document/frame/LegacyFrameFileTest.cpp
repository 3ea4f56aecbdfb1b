// Legacy frame text files (".dat") opened through File > Open in a program
// past its first start with the shipped design codes and materials: hand
// made files of the versions 3.2, 4.2, 4.21, 5.43 and 5.5 open as new,
// untitled frames with their header, tail and load tables where the frame
// keeps them; damaged or unsupported files are refused with the damaged-file
// message and leave no frame open. A converted file saved under a new name
// is opened by a second process.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "document/DocStrings.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/support/SecondRun.h"
#include "tests/support/TestEnvironment.h"
#include "tests/document/frame/LegacyDatText.h"

namespace legacy_frame_file_test {

using legacydat::DatFile;
using legacydat::Text;

class LegacyFrameFile : public newframecommand::NewFrameCommandTest {
protected:
    // File > Open of a file with the text.
    CFrameDoc* Open(const std::string& name, const std::string& text) {
        const std::string path = folder_ + name;
        std::ofstream(path, std::ios::binary) << text;
        plat::DefaultHeadlessUi().Reset();
        return dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(path));
    }
    static bool AnyFrameOpen() { return GetMainFrame()->GetCurrentDoc(229) != nullptr; }
    // Closes the frame unsaved.
    static void Close(CFrameDoc* doc) {
        if (!doc) return;
        doc->SetModifiedFlag(false);
        GetMainFrame()->CloseCurrentDoc();
    }
    // "The file %s is not a valid %s file or it has been corrupted."
    static std::string DamagedText(const std::string& name) {
        std::string text = LoadStr(kStrNotValidFile);
        for (const std::string& a : {name, std::string("DRUX Frame")}) {
            const size_t at = text.find("%s");
            if (at != std::string::npos) text.replace(at, 2, a);
        }
        return text;
    }
};

constexpr const char* kSavedFile = "DRUX_TEST_LEGACY_SAVED";
constexpr const char* kLayersFile = "DRUX_TEST_LEGACY_LAYERS_SAVED";

// What that file gives, in the frame opened from it or from its save.
inline void ExpectLayersElementsAndSteps(FrameDataSets& sets) {
    InLayersDataSet& layers = *sets.GetLayersDataSet();
    int user = -1;
    for (int k = 0; k <= layers.lastLayer; ++k)
        if (layers.layerKind.Get(1, k) == InLayersDataSet::kUserLayer) user = k;
    ASSERT_GE(user, 0);
    EXPECT_LT(user, layers.partLayer.Get(InLayersDataSet::kSlabPanel));
    EXPECT_FLOAT_EQ(layers.layerDims.Get(user, 1), -150.0f);
    EXPECT_FLOAT_EQ(layers.layerDims.Get(user, 2), 500.0f);

    InElementsDataSet& elements = *sets.GetElementsDataSet();
    ASSERT_EQ(elements.elementCount.Get(0), 1);
    ASSERT_EQ(elements.elementCount.Get(1), 1);
    const ElementRecord& rib = elements.elementRecords.Get(0, 1);
    EXPECT_EQ(rib.solidVoid, 0);
    EXPECT_EQ(rib.numberInGroup, 2);
    EXPECT_FLOAT_EQ(rib.groupWidthLeft, 600.0f);
    EXPECT_EQ(rib.leftReferenceColumn, 2);
    EXPECT_FLOAT_EQ(rib.leftDistance, 1000.0f);
    EXPECT_FLOAT_EQ(rib.rightDistance, 7000.0f);
    EXPECT_FLOAT_EQ(rib.depthTop, 250.0f);
    EXPECT_FLOAT_EQ(rib.elementDepth, 300.0f);
    EXPECT_FLOAT_EQ(rib.widthBottomRight, 150.0f);
    const ElementRecord& duct = elements.elementRecords.Get(1, 1);
    EXPECT_EQ(duct.solidVoid, 1);
    EXPECT_FLOAT_EQ(duct.diameter, 100.0f);
    EXPECT_FLOAT_EQ(duct.depthToCentroid, 100.0f);

    // The two points became two steps of the slab, in the order of the frame.
    InStepsDataSet& steps = *sets.GetStepsDataSet();
    ASSERT_EQ(steps.numOfSteps, 2);
    const float support1 = sets.GetSpansDataSet()->spanPosition.Get(1, 1);
    const float support2 = sets.GetSpansDataSet()->spanPosition.Get(2, 1);
    EXPECT_FLOAT_EQ(steps.GetStepLocation(0), support1 + 2000.0f);
    EXPECT_FLOAT_EQ(steps.GetStepLocation(1), support2 + 3000.0f);
    const float sizes[2] = {50.0f, 30.0f};
    for (int step = 1; step <= 2; ++step) {
        int stepped = 0;
        for (int r = 0; r <= steps.lastVerticalRow.Get(step); ++r) {
            const StepAttributeRecord& row = steps.verticalRows.Get(step, r);
            if (row.stepThis != 'Y') continue;
            ++stepped;
            EXPECT_FLOAT_EQ(row.stepSize, sizes[step - 1]) << step;
        }
        EXPECT_EQ(stepped, 1) << step;
    }
    // Each step holds the rows of the element whose extent holds it: the
    // duct (group 1) at the first, the rib (group 0) at the second.
    for (int step = 1; step <= 2; ++step) {
        const int group = step == 1 ? 1 : 0;
        int rows[2] = {0, 0};
        for (int r = 0; r <= steps.lastVerticalRow.Get(step); ++r) {
            const StepAttributeRecord& row = steps.verticalRows.Get(step, r);
            if (row.shapeKind == 3 || row.shapeKind == 4) ++rows[row.shapeKind - 3];
        }
        EXPECT_GT(rows[group], 0) << step;
        EXPECT_EQ(rows[1 - group], 0) << step;
    }
}

}  // namespace legacy_frame_file_test

using legacy_frame_file_test::DatFile;
using legacy_frame_file_test::LegacyFrameFile;
using legacy_frame_file_test::Text;
using legacy_frame_file_test::kSavedFile;
using legacy_frame_file_test::kLayersFile;
using legacydat::LayersElementsAndPoints;
using legacy_frame_file_test::ExpectLayersElementsAndSteps;

TEST_F(LegacyFrameFile, EachVersionOpensAsANewUntitledFrame) {
    for (const char* version : {"3.2", "4.2", "4.21", "4.6", "4.61", "5.43", "5.5"}) {
        DatFile f;
        f.version = version;
        if (std::string(version) == "3.2" || std::string(version) == "4.2") f.loadCaseToken = 0;
        CFrameDoc* doc = Open(std::string("frame") + version + ".dat", Text(f));
        ASSERT_NE(doc, nullptr) << version << ": " << plat::DefaultHeadlessUi().LastMessage();
        EXPECT_TRUE(doc->IsModified()) << version;
        EXPECT_TRUE(doc->IsSaveAsRequired()) << version;
        FrameDataSets& sets = *doc->GetDataSets();
        InGeneralDataSet& g = *sets.GetGeneralDataSet();
        InSpansDataSet& s = *sets.GetSpansDataSet();
        InDesignDataSet& d = *sets.GetDesignDataSet();
        InLoadsDataSet& l = *sets.GetLoadsDataSet();
        EXPECT_STREQ(g.projectName.c_str(), "Slab L3") << version;
        EXPECT_STREQ(g.projectNumber.c_str(), "P-17") << version;
        // "AS1" is AS3600.
        EXPECT_EQ(g.designCodeIdx, 0) << version;
        EXPECT_EQ(g.memberType, 0) << version;
        EXPECT_EQ(g.reinTypeIdx, 0) << version;
        EXPECT_EQ(g.prestressed, 'N') << version;
        EXPECT_EQ(g.numOfStrips, 1) << version;
        EXPECT_EQ(g.patternLiveLoad, 'Y') << version;
        EXPECT_FLOAT_EQ(g.topCover, 30.0f) << version;
        EXPECT_FLOAT_EQ(g.bottomCover, 25.0f) << version;
        EXPECT_FLOAT_EQ(g.momentRedistribution, 5.0f) << version;
        ASSERT_EQ(s.numOfSpans, 3) << version;
        EXPECT_EQ(s.leftCantilever, 0) << version;
        EXPECT_FLOAT_EQ(s.spanLength.Get(2), 8000.0f) << version;
        EXPECT_FLOAT_EQ(s.slabDepth.Get(3), 250.0f) << version;
        // The end distances beyond the end columns.
        EXPECT_FLOAT_EQ(s.spanLength.Get(0), 200.0f) << version;
        EXPECT_FLOAT_EQ(s.spanLength.Get(4), 250.0f) << version;
        EXPECT_EQ(sets.GetColumnsDataSet()->supportType.Get(2), 2) << version;
        // The tail: factors, building type and the design data's values.
        EXPECT_FLOAT_EQ(l.deadFactorAdverse, 1.25f) << version;
        EXPECT_FLOAT_EQ(l.liveFactor, 1.5f) << version;
        EXPECT_EQ(l.buildingTypeIdx, 2053) << version;
        EXPECT_FLOAT_EQ(d.phiFlexure, 0.8f) << version;
        EXPECT_FLOAT_EQ(d.phiShear, 0.7f) << version;
        EXPECT_FLOAT_EQ(d.maxIeffRatio, 0.9f) << version;
        EXPECT_FLOAT_EQ(d.deflectionTensileFactor, -1.0f) << version;
        EXPECT_FLOAT_EQ(d.patternFactor, 0.75f) << version;
        // The loads section: the self weight the program works out, then
        // the dead and live cases of the file; the empty cases are gone.
        ASSERT_EQ(l.numOfLoadCases, 3) << version;
        EXPECT_EQ(l.loadCaseInfo.Get(1).loadType, InLoadsDataSet::kSelfWeight) << version;
        EXPECT_EQ(l.loadCaseInfo.Get(3).loadType, InLoadsDataSet::kLiveLoad) << version;
        EXPECT_FLOAT_EQ(l.pointLoads.Get(3, 1).load, 15.0f) << version;
        Close(doc);
    }
}

TEST_F(LegacyFrameFile, HeaderTokensThirtyNineToFortyEightOnlyAboveFourTwo) {
    struct Case {
        const char* version;
        short losses;      // "AS3600" gives 1 above 4.2
        short earthquake;  // token 47 of 1 gives 0; default without it
        short crackWidth;  // 1 below 5.309, token 24 + 1 from it
    };
    for (const Case c : {Case{"4.2", 0, 0, 1}, Case{"4.21", 1, 0, 1}, Case{"5.5", 1, 0, 2}}) {
        DatFile f;
        f.version = c.version;
        CFrameDoc* doc = Open("h.dat", Text(f));
        ASSERT_NE(doc, nullptr) << c.version << ": " << plat::DefaultHeadlessUi().LastMessage();
        InDesignDataSet& d = *doc->GetDataSets()->GetDesignDataSet();
        EXPECT_EQ(d.lossesMethod, c.losses) << c.version;
        EXPECT_EQ(d.shearAstBasis, c.losses) << c.version;  // "Y" above 4.2
        EXPECT_EQ(d.crackWidthOption, c.crackWidth) << c.version;
        EXPECT_EQ(doc->GetDataSets()->GetGeneralDataSet()->earthquakeDesign, c.earthquake) << c.version;
        Close(doc);
    }
}

TEST_F(LegacyFrameFile, TheLoadTablesFollowTheLayoutOfTheVersion) {
    {
        // Below 4.2: one row of 13 values per group.
        DatFile f;
        f.version = "3.2";
        CFrameDoc* doc = Open("t32.dat", Text(f));
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        InLoadsDataSet& l = *doc->GetDataSets()->GetLoadsDataSet();
        InDesignDataSet& d = *doc->GetDataSets()->GetDesignDataSet();
        EXPECT_EQ(d.shrinkageTempReinfCheck, 2);
        // Version 3.2: the code 1 gives the general stiffness 2 and 0 %.
        EXPECT_EQ(doc->GetDataSets()->GetGeneralDataSet()->columnStiffness, 2);
        EXPECT_FLOAT_EQ(doc->GetDataSets()->GetColumnsDataSet()->stiffnessPercent.Get(3), 0.0f);
        (void)l;
        Close(doc);
    }
    {
        // 4.21: the 4.2 layout (the stress change and seven groups).
        DatFile f;
        f.version = "4.21";
        CFrameDoc* doc = Open("t421.dat", Text(f));
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        InDesignDataSet& d = *doc->GetDataSets()->GetDesignDataSet();
        EXPECT_FLOAT_EQ(d.maxStressChangePrestressed, 150.0f);
        EXPECT_EQ(d.shrinkageTempReinfCheck, 2);
        // 3.4 to 5: a code of 1 from 0 gives the general 2 and that percentage.
        EXPECT_EQ(doc->GetDataSets()->GetGeneralDataSet()->columnStiffness, 2);
        EXPECT_FLOAT_EQ(doc->GetDataSets()->GetColumnsDataSet()->stiffnessPercent.Get(3), 1.0f);
        Close(doc);
    }
    {
        // 5.5: the 4.299 block; group 1 as read, group 9 given no rows
        // under AS3600 gets the three default rows; stiffness code - 1.
        DatFile f;
        f.version = "5.5";
        f.group1Rows = 3;
        CFrameDoc* doc = Open("t55.dat", Text(f));
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        InDesignDataSet& d = *doc->GetDataSets()->GetDesignDataSet();
        EXPECT_FLOAT_EQ(d.maxStressChangePrestressed, 160.0f);
        EXPECT_FLOAT_EQ(d.maxStressChangeReinforced, 200.0f);
        EXPECT_FLOAT_EQ(d.relativeHumidity, 55.0f);
        EXPECT_FLOAT_EQ(d.loadingAge, 28.0f);
        EXPECT_EQ(d.tensionStiffening, 1);
        EXPECT_EQ(d.endColumnDuctilityCheck.Get(1), 'N');
        EXPECT_EQ(d.endColumnDuctilityCheck.Get(2), 'Y');
        EXPECT_FLOAT_EQ(d.totalDeflectionLimit.Get(1), 250.0f);
        EXPECT_FLOAT_EQ(d.beamSideCover.Get(2), 45.0f);
        EXPECT_FLOAT_EQ(d.restraintDegree.Get(0), 0.6f);
        InReinfDataSet& r = *doc->GetDataSets()->GetReinfDataSet();
        EXPECT_EQ(r.arrangementRules.Get(0).defaultSteelType, 1);
        EXPECT_FLOAT_EQ(r.arrangementRules.Get(1).maxBarSpacing, 350.0f);
        EXPECT_EQ(doc->GetDataSets()->GetGeneralDataSet()->columnStiffness, 0);
        Close(doc);
    }
}

TEST_F(LegacyFrameFile, OlderFirstGroupsTakeTheirFactorRowsFromTheLoadFactors) {
    // 5.0 is below 5.309: six rows in the file give rows 1, 2, 5 and 6 from
    // the file's rows 1 to 4; rows 3 and 4 come from the load factors.
    DatFile f;
    f.version = "5.0";
    f.group1Rows = 6;
    const std::string path = folder_ + "g1.dat";
    std::ofstream(path, std::ios::binary) << Text(f);
    // The tables are read into the loads before the loads section converts
    // them: the first pass alone shows them.
    CFrameDoc* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    InLoadsDataSet& l = *doc->GetDataSets()->GetLoadsDataSet();
    EXPECT_EQ(l.legacyComboCount.Get(1), 6);
    EXPECT_FLOAT_EQ(l.legacyComboFactor.Get(1, 1, 1), 101.0f);
    EXPECT_FLOAT_EQ(l.legacyComboFactor.Get(1, 16, 2), 216.0f);
    EXPECT_FLOAT_EQ(l.legacyComboFactor.Get(1, 1, 5), 301.0f);
    EXPECT_FLOAT_EQ(l.legacyComboFactor.Get(1, 1, 6), 401.0f);
    EXPECT_FLOAT_EQ(l.legacyComboFactor.Get(1, 3, 3), 1.25f);
    EXPECT_FLOAT_EQ(l.legacyComboFactor.Get(1, 4, 4), 0.9f);
    EXPECT_FLOAT_EQ(l.legacyComboFactor.Get(1, 6, 3), 1.15f);
    EXPECT_FLOAT_EQ(l.legacyComboFactor.Get(1, 7, 4), 0.85f);
    // Below 5.09: groups 2 to 4 get their first rows.
    EXPECT_FLOAT_EQ(l.legacyComboFactor.Get(2, 5, 1), 1.1f);
    EXPECT_FLOAT_EQ(l.legacyComboFactor.Get(3, 5, 1), 1.2f);
    // Group 9 under AS3600: the three default rows.
    EXPECT_EQ(l.legacyComboCount.Get(9), 3);
    EXPECT_FLOAT_EQ(l.legacyComboFactor.Get(9, 5, 3), 1.2f);
    Close(doc);
}

TEST_F(LegacyFrameFile, EndTransverseBeamsTakeTheEndDistance) {
    // A beam of 600 at support 1 (an end) and 2 (inside), a left end
    // distance of 150.
    DatFile f;
    f.transverseWidth = 600;
    f.leftEnd = 150;
    CFrameDoc* doc = Open("tb.dat", Text(f));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    InTransBeamsDataSet& t = *doc->GetDataSets()->GetTransBeamsDataSet();
    EXPECT_FLOAT_EQ(t.transverseSideTop.Get(1, 1), 150.0f);
    EXPECT_FLOAT_EQ(t.transverseSideBottom.Get(1, 1), 150.0f);
    EXPECT_FLOAT_EQ(t.transverseSideTop.Get(1, 2), 450.0f);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_FLOAT_EQ(t.transverseSideTop.Get(2, k), 300.0f);
        EXPECT_FLOAT_EQ(t.transverseSideBottom.Get(2, k), 300.0f);
    }
    Close(doc);
}

TEST_F(LegacyFrameFile, DamagedAndUnsupportedFilesAreRefusedAndLeaveNoFrame) {
    struct Case {
        const char* what;
        std::function<std::string()> text;
    };
    const Case cases[] = {
        {"version 5.55", [] { DatFile f; f.version = "5.55"; return Text(f); }},
        {"version 3.19", [] { DatFile f; f.version = "3.19"; return Text(f); }},
        {"an unknown design code", [] { DatFile f; f.code = "XYZ"; return Text(f); }},
        {"100 spans", [] { DatFile f; f.spans = 100; return Text(f); }},
        {"no spans", [] { DatFile f; f.spans = 0; return Text(f); }},
        {"a field of blanks read as a text", [] { DatFile f; f.blankField = "   "; return Text(f); }},
        {"a cut file", [] { DatFile f; const std::string t = Text(f); return t.substr(0, t.size() / 2); }},
        {"a cut layers section", [] {
             DatFile f;
             const std::string t = legacydat::LayersSection();
             f.layers = t.substr(0, t.rfind("2,0,0"));
             return Text(f);
         }},
        {"a text in the layers section", [] { DatFile f; f.layers = "\"x\"\n" + legacydat::LayersSection(); return Text(f); }},
        {"a version 4.61 file without its layers section", [] { DatFile f; f.version = "4.61"; f.layers = "\n"; return Text(f); }},
        {"no leading quote", [] { DatFile f; return Text(f).substr(1); }},
    };
    for (const Case& c : cases) {
        const std::string name = "bad.dat";
        CFrameDoc* doc = Open(name, c.text());
        EXPECT_EQ(doc, nullptr) << c.what;
        EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), DamagedText(name)) << c.what;
        EXPECT_FALSE(AnyFrameOpen()) << c.what;
    }
    // A good file afterwards opens.
    CFrameDoc* doc = Open("good.dat", Text(DatFile()));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    Close(doc);
}

TEST_F(LegacyFrameFile, AConvertedFileSavedUnderANewNameOpensInASecondProcess) {
    CFrameDoc* doc = Open("old frame.dat", Text(DatFile()));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    // The document never names the legacy file: saving asks for a name.
    EXPECT_EQ(doc->GetPathName(), folder_ + "old frame");
    const std::string path = folder_ + "converted.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    const secondrun::Result run = secondrun::Run(
        "LegacyFrameFile.DISABLED_SecondRunOpensTheConvertedFrame", {{kSavedFile, path}});
    EXPECT_TRUE(run.Passed()) << run.output;
}

TEST_F(LegacyFrameFile, DISABLED_SecondRunOpensTheConvertedFrame) {
    const char* file = std::getenv(kSavedFile);
    ASSERT_NE(file, nullptr);
    auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(file));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    FrameDataSets& sets = *doc->GetDataSets();
    EXPECT_STREQ(sets.GetGeneralDataSet()->projectName.c_str(), "Slab L3");
    EXPECT_EQ(sets.GetSpansDataSet()->numOfSpans, 3);
    EXPECT_FLOAT_EQ(sets.GetSpansDataSet()->spanLength.Get(0), 200.0f);
    EXPECT_EQ(sets.GetLoadsDataSet()->buildingTypeIdx, 2053);
    EXPECT_FLOAT_EQ(sets.GetDesignDataSet()->phiFlexure, 0.8f);
    // The six ultimate combinations of the file's first group.
    EXPECT_EQ(sets.GetLoadsDataSet()->combinationCount.Get(1), 6);
}

// Every cut of a good file, and every token of its header made a stray
// text, is refused with the archive's bad-index cause or read whole; none
// brings the reader down.
TEST_F(LegacyFrameFile, CutAndGarbledFilesAreRefusedCleanly) {
    const std::string good = Text(DatFile()).substr(4);
    std::vector<std::string> inputs;
    for (size_t cut = 0; cut < good.size(); cut += 23) inputs.push_back(good.substr(0, cut));
    for (size_t at = good.find(','); at != std::string::npos && at < 400; at = good.find(',', at + 1))
        inputs.push_back(good.substr(0, at + 1) + "\"x\"" + good.substr(at + 1));
    int refused = 0;
    for (const std::string& text : inputs) {
        CFrameDoc doc;
        doc.EnsureDataSets(false);
        doc.CreateOutputItems();
        try {
            for (int pass : {1, 0}) {
                Archive ar(std::vector<uint8_t>(text.begin(), text.end()), "cut.dat", &doc);
                doc.GetDataSets()->ReadLegacyFile(ar, pass);
            }
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause, ArchiveException::badIndex) << e.what();
            ++refused;
        }
    }
    EXPECT_GE(refused, static_cast<int>(inputs.size()) - 2);
}

TEST_F(LegacyFrameFile, LayersElementsAndProfilePointsOpenAndSurviveASave) {
    CFrameDoc* doc = Open("ribbed.dat", LayersElementsAndPoints());
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    FrameDataSets& sets = *doc->GetDataSets();
    ExpectLayersElementsAndSteps(sets);
    const std::string path = folder_ + "ribbed.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    Close(doc);
    const secondrun::Result run = secondrun::Run(
        "LegacyFrameFile.DISABLED_SecondRunOpensTheConvertedLayers", {{kLayersFile, path}});
    EXPECT_TRUE(run.Passed()) << run.output;
}

TEST_F(LegacyFrameFile, DISABLED_SecondRunOpensTheConvertedLayers) {
    const char* file = std::getenv(kLayersFile);
    ASSERT_NE(file, nullptr);
    auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(file));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ExpectLayersElementsAndSteps(*doc->GetDataSets());
}

// The seeds of the legacy file fuzz target are files the program reads
// whole in both passes, as the target reads them: a seed refused gives the
// fuzzer nothing past the place where the layout changed. The seed with
// layers brings its elements and steps.
TEST_F(LegacyFrameFile, TheFuzzSeedsReadWhole) {
    struct Seed {
        const char* file;
        int elements;
        int steps;
    };
    const Seed seeds[] = {{"v3.2.dat", 0, 0},  {"v4.2.dat", 0, 0}, {"v4.21.dat", 0, 0},
                          {"v5.43.dat", 0, 0}, {"v5.5.dat", 0, 0}, {"v5.5_layers_elements_steps.dat", 2, 2}};
    for (const Seed& seed : seeds) {
        const std::string path = testenv::SourceDir() + "/fuzz/seeds/fuzz_legacy_frame_file/" + seed.file;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(plat::ReadFileBytes(path, bytes)) << path;
        ASSERT_GT(bytes.size(), 4u) << seed.file;
        CFrameDoc doc;
        doc.EnsureDataSets(false);
        doc.CreateOutputItems();
        std::string refused;
        try {
            for (int pass : {1, 0}) {
                Archive ar(std::vector<uint8_t>(bytes.begin() + 4, bytes.end()), seed.file, &doc);
                doc.GetDataSets()->ReadLegacyFile(ar, pass);
            }
        } catch (const std::exception& e) {
            refused = e.what();
        }
        EXPECT_EQ(refused, "") << seed.file;
        FrameDataSets& sets = *doc.GetDataSets();
        EXPECT_EQ(sets.GetSpansDataSet()->numOfSpans, 3) << seed.file;
        const InElementsDataSet& elements = *sets.GetElementsDataSet();
        EXPECT_EQ(elements.elementCount.Get(0) + elements.elementCount.Get(1), seed.elements) << seed.file;
        EXPECT_EQ(sets.GetStepsDataSet()->numOfSteps, seed.steps) << seed.file;
    }
}
