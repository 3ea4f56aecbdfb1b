// The earthquake values of an old frame file: a file of 6.6.4 or older of a
// frame designed for earthquakes held values of its own, which the frame's
// design code replaces when a new process opens it, with the changed rows
// highlighted; a file of 6.6.5 keeps what it stored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/DruxApp.h"
#include "defaults/items/DefDesign.h"
#include "defaults/items/DefGeneral.h"
#include "document/ColoredCellList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "platform/Files.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/document/OldFrameFiles.h"
#include "tests/support/SecondRun.h"

namespace earthquake_refill_file_test {

constexpr const char* kFileVar = "DRUX_TEST_EARTHQUAKE_FILE";
constexpr const char* kDumpVar = "DRUX_TEST_EARTHQUAKE_DUMP";

// The rows of the earthquake grid as "value highlighted" lines (the
// highlight only when the frame is given).
std::string Rows(EarthquakeDesignRecord& r, FrameDataSets* sets) {
    std::ostringstream out;
    CellValueRef v;
    for (int row = 0; InDesignDataSet::EarthquakeField(r, row, v); ++row) {
        const double value = v.AsFloat() ? *v.AsFloat() : v.AsShort() ? *v.AsShort() : 0.0;
        out << value;
        if (sets) out << " " << (IsMarkedCellColor(sets->GetHighlightColour(117, row, 0, 0, 0)) ? 1 : 0);
        out << "\n";
    }
    return out.str();
}

class EarthquakeRefillFile : public newframecommand::NewFrameCommandTest {
protected:
    // File > New > Frame: a flat plate of three 8000 mm spans designed for
    // moderate earthquakes, with earthquake values of its own.
    CFrameDoc* NewEarthquakeFrame() {
        CFrameDoc* doc = NewFrameBy([](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            TypeFrameDimensions(d);
        });
        if (!doc) return nullptr;
        FrameDataSets& sets = *doc->GetDataSets();
        InGeneralDataSet& g = *sets.GetGeneralDataSet();
        g.earthquakeDesign = 1;
        g.OnCellValueChanged(0, 22, 0, 0, 0, nullptr);
        EXPECT_EQ(g.memberType, 0);
        // The refill of that edit is no longer shown when the file is saved.
        sets.ClearHighlights(117);
        EarthquakeDesignRecord& own = sets.GetDesignDataSet()->earthquakeParams;
        own.minReverseFaceCapacity = 0.123f;
        own.minSupportFaceCapacity = 0.234f;
        own.concreteShearNearSupport = 0.345f;
        own.earthquakeLoadMultiplier = 7.5f;
        return doc;
    }
    // The values the frame's design code gives a moderate-risk slab.
    static std::string CodeRows(FrameDataSets& sets) {
        auto* design = dynamic_cast<DefDesign*>(sets.GetItem(21, 0));
        auto* code = dynamic_cast<DefGeneral*>(sets.GetItem(17, 0));
        EXPECT_TRUE(design && code);
        EarthquakeDesignRecord r = sets.GetDesignDataSet()->earthquakeParams;
        if (design && code) design->SetEarthquakeDefaults(1, 0, code->GetDesignCode(), r);
        return Rows(r, nullptr);
    }
    // The frame saved in the layout of the version and opened by a second
    // run: what it shows on the earthquake grid.
    std::string OpenedByAnotherRun(CFrameDoc& doc, int version) {
        const std::string path = folder_ + "earthquake" + std::to_string(version) + ".kpf";
        EXPECT_TRUE(doc.OnSaveDocument(path));
        framedoctest::WriteBytes(path, oldframe::AsOlderFile(doc, framedoctest::ReadBytes(path), version));
        const std::string dump = folder_ + "rows" + std::to_string(version) + ".txt";
        const secondrun::Result run =
            secondrun::Run("EarthquakeRefillFile.DISABLED_SecondRunOpensTheFile", {{kFileVar, path}, {kDumpVar, dump}});
        EXPECT_TRUE(run.Passed()) << run.output;
        std::ifstream in(dump);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

// Only the values: every row, without the highlight flags.
std::string ValuesOf(const std::string& rows) {
    std::istringstream in(rows);
    std::string line, out;
    while (std::getline(in, line)) out += line.substr(0, line.find(' ')) + "\n";
    return out;
}

TEST_F(EarthquakeRefillFile, AFileOf664TakesTheDesignCodesValuesAndOneOf665KeepsItsOwn) {
    CFrameDoc* doc = NewEarthquakeFrame();
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    const std::string code = CodeRows(sets);
    EarthquakeDesignRecord own = sets.GetDesignDataSet()->earthquakeParams;
    const std::string stored = Rows(own, nullptr);
    ASSERT_NE(code, stored);

    const std::string old = OpenedByAnotherRun(*doc, 60604000);
    EXPECT_EQ(ValuesOf(old), code);
    // The rows whose value the code changed are highlighted, the others not.
    std::istringstream codeLines(code), storedLines(stored), oldLines(old);
    std::string c, s, o;
    int changed = 0;
    while (std::getline(codeLines, c) && std::getline(storedLines, s) && std::getline(oldLines, o)) {
        // Rows 6 and 7 (the ductility limits) a 6.6.4 file does not hold.
        const bool highlighted = o.size() > 2 && o.substr(o.size() - 2) == " 1";
        if (c != s && highlighted) ++changed;
    }
    EXPECT_GE(changed, 3);

    const std::string kept = OpenedByAnotherRun(*doc, 60605000);
    EXPECT_EQ(ValuesOf(kept), stored);
    EXPECT_EQ(kept.find(" 1\n"), std::string::npos) << kept;
}

TEST_F(EarthquakeRefillFile, DISABLED_SecondRunOpensTheFile) {
    const char* file = std::getenv(kFileVar);
    const char* dump = std::getenv(kDumpVar);
    ASSERT_TRUE(file && dump);
    auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(file));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    FrameDataSets& sets = *doc->GetDataSets();
    ASSERT_EQ(sets.GetGeneralDataSet()->earthquakeDesign, 1);
    const std::string text = Rows(sets.GetDesignDataSet()->earthquakeParams, &sets);
    plat::WriteFileAtomic(dump, text.data(), text.size());
}

}  // namespace earthquake_refill_file_test

namespace earthquake_refill_file_test {

// A file of 6203 holds no pattern values of the design data: the general
// data's pattern live load sets them when it is opened. A file of 6204
// keeps those it holds.
TEST_F(EarthquakeRefillFile, AFileOf6203TakesThePatternValuesOfItsPatternLiveLoad) {
    CFrameDoc* doc = NewFrameBy([](D& d) {
        d.SelectComboFromWindow(D::kSystem, 1);
        Type(d, D::kSpans, "3");
        d.OnEditChange(D::kSpans);
        TypeFrameDimensions(d);
    });
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    sets.GetGeneralDataSet()->patternLiveLoad = 'N';
    InDesignDataSet& d = *sets.GetDesignDataSet();
    d.patternFactor = 0.7f;
    d.patternForUltimate = d.patternForCrackControl = d.patternForDeflection = 'Y';
    for (int version : {6203, 6204}) {
        SCOPED_TRACE(version);
        const std::string path = folder_ + "pattern" + std::to_string(version) + ".kpf";
        ASSERT_TRUE(doc->OnSaveDocument(path));
        framedoctest::WriteBytes(path, oldframe::AsOlderFile(*doc, framedoctest::ReadBytes(path), version));
        const std::string dump = folder_ + "pattern" + std::to_string(version) + ".txt";
        const secondrun::Result run = secondrun::Run("EarthquakeRefillFile.DISABLED_SecondRunReadsThePattern",
                                                     {{kFileVar, path}, {kDumpVar, dump}});
        ASSERT_TRUE(run.Passed()) << run.output;
        std::ifstream in(dump);
        const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(got, version == 6203 ? "N 0 N N N" : "N 0.7 Y Y Y");
    }
}

TEST_F(EarthquakeRefillFile, DISABLED_SecondRunReadsThePattern) {
    const char* file = std::getenv(kFileVar);
    const char* dump = std::getenv(kDumpVar);
    ASSERT_TRUE(file && dump);
    auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(file));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    FrameDataSets& sets = *doc->GetDataSets();
    InDesignDataSet& d = *sets.GetDesignDataSet();
    std::ostringstream out;
    out << static_cast<char>(sets.GetGeneralDataSet()->patternLiveLoad) << " " << d.patternFactor << " "
        << d.patternForUltimate << " " << d.patternForCrackControl << " " << d.patternForDeflection;
    const std::string text = out.str();
    plat::WriteFileAtomic(dump, text.data(), text.size());
}

}  // namespace earthquake_refill_file_test
