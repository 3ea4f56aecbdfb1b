// The design comments of the Ultimate report as a user gets them: a
// two-span beam made by File > New > Frame with the shipped standard files,
// calculated by Calculate, whose report prints the finished sentences of
// the design code (no marker the checks left); saved, and opened by a second
// run of the program that finds the same sentences in the file's results.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "design/OutFramedes.h"
#include "document/ErrorList.h"
#include "graphics/PrintViewState.h"
#include "graphics/TextGlyph.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "output/OutputTreeDoc.h"
#include "platform/StringTable.h"
#include "reports/FlexuralDesignReports.h"
#include "reports/ReportProvider.h"
#include "tests/output/FrameAnalysisFixture.h"
#include "tests/reports/GlyphsOf.h"
#include "tests/support/SecondRun.h"

using frameanalysis::FrameAnalysisTest;

namespace design_comments_report_test {

constexpr const char* kFileVar = "DRUX_TEST_DESIGN_COMMENTS_FILE";
constexpr int kUltimate = 13361;

// The number of tendons of a row of the tendon grid.
constexpr int kNumberOfTendonsField = 6;

class DesignCommentsReport : public FrameAnalysisTest {
protected:
    void SetUp() override {
        FrameAnalysisTest::SetUp();
        view_ = std::make_unique<PrintViewState>(&window_);
        GetMainFrame()->SetUnitSystem(4, false);
    }
    void TearDown() override {
        GetMainFrame()->SetUnitSystem(4, false);
        FrameAnalysisTest::TearDown();
    }
    // New Frame's two-span frame of beams in a two-way panel (column and
    // middle strips, 85 % of the column strip's moment to the beam by
    // default), calculated.
    CFrameDoc* DesignedTwoWayBeam() {
        CFrameDoc* doc = NewFrameBy([](D& d) {
            d.SelectComboFromWindow(D::kSystem, 7);
            Type(d, D::kSpans, "2");
            d.OnEditChange(D::kSpans);
            TypeFrameDimensions(d);
        });
        if (!doc) return nullptr;
        EXPECT_TRUE(doc->Calculate(true)) << doc->GetOutputErrorList()->GetCount();
        CReportProvider::RefreshOutputTree(doc);
        return doc;
    }
    // New Frame's two-span post-tensioned beam with two tendons added as the
    // prestress page adds them, two of each in every strip, designed to the
    // code by Calculate.
    CFrameDoc* DesignedPrestressedBeam(int code) {
        CFrameDoc* doc = TwoSpanPrestressedBeam();
        if (!doc) return nullptr;
        // Two tendons in every row of the tendon grid, typed as the grid
        // takes them.
        InPrestressDataSet& p = *doc->GetDataSets()->GetPrestressDataSet();
        for (short t = 1; t <= p.tendonCount; ++t)
            for (short s = 1; s <= p.GetStripCount(); ++s) {
                const int row = p.GetTendonRow(t, s);
                CellValueRef v;
                EXPECT_TRUE(p.GetCellValuePointer(v, kNumberOfTendonsField, row, 16, 0, nullptr));
                if (float* f = v.AsFloat()) *f = 2.0f;
                EXPECT_TRUE(p.IsCellValueValid(kNumberOfTendonsField, row, 16, 0, nullptr));
                EXPECT_TRUE(p.OnCellValueChanged(kNumberOfTendonsField, row, 0, 16, 0, nullptr));
            }
        doc->GetDataSets()->GetGeneralDataSet()->designCodeIdx = code;
        EXPECT_TRUE(doc->Calculate(true)) << doc->GetOutputErrorList()->GetCount();
        CReportProvider::RefreshOutputTree(doc);
        return doc;
    }
    // The lines of the comment blocks of the column strip's Ultimate node.
    std::vector<std::string> CommentLines(CFrameDoc* doc) {
        std::vector<std::string> lines;
        CTreeDoc* tree = doc->GetOutputTreeDoc();
        int node = -1;
        for (int k = 0; tree && k < tree->GetCount() && node < 0; ++k) {
            if (tree->GetLabelId(k) != kUltimate) continue;
            const int p = tree->GetParentIndex(k);
            const int g = tree->IsValidIndex(p) ? tree->GetParentIndex(p) : -1;
            if (tree->IsValidIndex(g) && flexuralreports::StripOfBranch(tree->GetLabelId(g)) == 1) node = k;
        }
        EXPECT_GE(node, 0);
        if (node < 0) return lines;
        std::unique_ptr<CGlyph> glyph(CReportProvider::BuildReportGlyph(doc, tree, node, view_.get()));
        EXPECT_NE(glyph, nullptr);
        if (!glyph) return lines;
        for (const CTextGlyph* text : GlyphsOf<CTextGlyph>(glyph.get()))
            for (const TextGlyphLine& line : text->GetLines()) lines.push_back(line.text);
        return lines;
    }

    HeadlessViewWindow window_;
    std::unique_ptr<PrintViewState> view_;
};

// A note that is still a marker of the checks: a number or a single word.
bool IsMarker(const std::string& t) {
    if (t.empty()) return false;
    char* end = nullptr;
    std::strtod(t.c_str(), &end);
    return *end == '\0' || t.find(' ') == std::string::npos;
}

// The notes of every strip, span and slot: none is a marker.
void ExpectNoMarkers(const OutFramedes& design) {
    for (int strip = 0; strip < design.designNotes.GetExtent(0); ++strip)
        for (int span = 0; span < design.designNotes.GetExtent(1); ++span)
            for (int k = 0; k < design.designNotes.GetExtent(2); ++k) {
                const std::string t = design.designNotes.Get(strip, span, k).c_str();
                EXPECT_FALSE(IsMarker(t)) << strip << " " << span << " " << k << " [" << t << "]";
            }
}

TEST_F(DesignCommentsReport, TheUltimateReportPrintsTheSentencesAndTheFileKeepsThem) {
    CFrameDoc* doc = DesignedTwoWayBeam();
    ASSERT_NE(doc, nullptr);
    OutFramedes& design = *doc->GetOutFramedes();
    ASSERT_TRUE(design.IsCalculated());
    ASSERT_EQ(design.memberType, 1);
    ASSERT_EQ(design.stripCount, 2);
    const std::vector<std::string> lines = CommentLines(doc);
    // Each span closes with its comments: the beam carries 85 % of the
    // column strip's moment.
    int shares = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == LoadStr(79911)) continue;
        ASSERT_EQ(lines[i].rfind("    -  ", 0), 0u) << lines[i];
        const std::string text = lines[i].substr(7);
        EXPECT_FALSE(IsMarker(text)) << "[" << text << "]";
        if (text == LoadStr(33809)) ++shares;
    }
    EXPECT_EQ(shares, 2);
    EXPECT_NE(LoadStr(33809).find("This Two Way Beam system is designed for less than 100%"), std::string::npos);
    for (int span = 1; span <= 2; ++span) {
        EXPECT_EQ(std::string(design.designNotes.Get(0, span, 15).c_str()), LoadStr(33809)) << span;
        EXPECT_TRUE(design.designNotes.Get(1, span, 15).IsEmpty()) << span;
    }
    ExpectNoMarkers(design);

    // Saved, and opened by a second run of the program.
    doc->SetResultsValid(true);
    const std::string path = folder_ + "comments.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    const secondrun::Result run = secondrun::Run(
        "DesignCommentsReport.DISABLED_SecondRunReadsTheSentencesFromTheFile", {{kFileVar, path}});
    EXPECT_TRUE(run.Passed()) << run.output;
    doc->SetModifiedFlag(false);
}

// Under ACI 318 the post-tensioned beam's report shows the code's
// sentences where the design left its markers "1". The beam as New Frame
// and the page's tendons make it needs no tension steel for its compression
// layer or for ductility; the column strip's notes are given the markers
// such a design leaves (a tension step for the compression layer and one
// for ductility, a class T member in service, a transfer within the
// limits) and composed as the design composes them, and the report says so
// in sentences.
TEST_F(DesignCommentsReport, ThePrestressedBeamsUltimateCommentsAreSentences) {
    CFrameDoc* doc = DesignedPrestressedBeam(1);
    ASSERT_NE(doc, nullptr);
    OutFramedes& design = *doc->GetOutFramedes();
    ASSERT_TRUE(design.IsCalculated());
    for (short span = 1; span <= 2; ++span) {
        for (int slot = 0; slot < design.designNotes.GetExtent(2); ++slot) design.designNotes.At(0, span, slot) = "";
        for (int slot : {0, 3, 9, 10}) design.designNotes.At(0, span, slot) = "1";
        design.ComposeDesignComments(1, span);
    }
    const std::vector<std::string> lines = CommentLines(doc);
    int layer = 0, ductility = 0;
    for (const std::string& line : lines) {
        if (line == LoadStr(79911)) continue;
        ASSERT_EQ(line.rfind("    -  ", 0), 0u) << line;
        EXPECT_FALSE(IsMarker(line.substr(7))) << "[" << line << "]";
        if (line == "    -  " + LoadStr(14363)) ++layer;
        if (line == "    -  " + LoadStr(14365)) ++ductility;
    }
    EXPECT_EQ(layer, 2);
    EXPECT_EQ(ductility, 2);
    EXPECT_EQ(LoadStr(14363),
              "DRUX has added tension reinforcement to raise the neutral axis and place the comp steel layer in the comp "
              "zone.");
    int serviceNotes = 0;
    for (int span = 1; span <= 2; ++span) {
        const std::string service = design.designNotes.Get(0, span, 3).c_str();
        if (service.empty()) continue;
        ++serviceNotes;
        EXPECT_EQ(service.rfind("SERVICE - CLASS  T member to ACI 318 cl 18.3.3 (b).as Tensile Stress in Concrete >  ", 0),
                  0u)
            << service;
    }
    EXPECT_GT(serviceNotes, 0);
    EXPECT_EQ(std::string(design.designNotes.Get(0, 1, 0).c_str()), LoadStr(14342));
    ExpectNoMarkers(design);
    doc->SetModifiedFlag(false);

    // To AS3600-2009 its transfer compression is over the limit: the note
    // names the clause and the calculation warns.
    CFrameDoc* as = DesignedPrestressedBeam(9);
    ASSERT_NE(as, nullptr);
    const std::string transfer = as->GetOutFramedes()->designNotes.Get(0, 1, 2).c_str();
    EXPECT_EQ(transfer, "Violates code compressive limit at transfer. AS3600 cl.8.1.6.2");
    int warnings = 0;
    CErrorList& errors = *as->GetOutputErrorList();
    for (int i = 0; i < errors.GetCount(); ++i)
        if (errors.GetAt(i)->msgId == 14347 && errors.GetAt(i)->isWarning == 1) ++warnings;
    EXPECT_EQ(warnings, 1);
    ExpectNoMarkers(*as->GetOutFramedes());
    as->SetModifiedFlag(false);
}

TEST_F(DesignCommentsReport, DISABLED_SecondRunReadsTheSentencesFromTheFile) {
    const char* file = std::getenv(kFileVar);
    ASSERT_NE(file, nullptr);
    auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(file));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_TRUE(doc->IsResultsValid());
    OutFramedes& design = *doc->GetOutFramedes();
    ASSERT_TRUE(design.IsCalculated());
    for (int span = 1; span <= 2; ++span)
        EXPECT_EQ(std::string(design.designNotes.Get(0, span, 15).c_str()), LoadStr(33809)) << span;
    ExpectNoMarkers(design);
    const MultiDimArray<CStr> opened = design.designNotes;
    // The report of the opened file prints them.
    CReportProvider::RefreshOutputTree(doc);
    int shares = 0;
    for (const std::string& line : CommentLines(doc))
        if (line == "    -  " + LoadStr(33809)) ++shares;
    EXPECT_EQ(shares, 2);
    // A calculation of this run composes each note once, as the first did.
    ASSERT_TRUE(doc->Calculate(true));
    for (int strip = 0; strip < opened.GetExtent(0); ++strip)
        for (int span = 0; span < opened.GetExtent(1); ++span)
            for (int k = 0; k < opened.GetExtent(2); ++k)
                EXPECT_EQ(std::string(design.designNotes.Get(strip, span, k).c_str()),
                          std::string(opened.Get(strip, span, k).c_str()))
                    << strip << " " << span << " " << k;
    doc->SetModifiedFlag(false);
}

}  // namespace design_comments_report_test
