#include "reports/XSectionReport.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "graphics/TextGlyph.h"
#include "reports/ColumnReport.h"
#include "reports/ReportGrid.h"
#include "platform/StringTable.h"
#include "ui/tree/TreeDoc.h"
#include "xsection/documents/ColumnDoc.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/items/OutXSection.h"
#include "xsection/items/XSectionItems.h"

namespace xsreport {

constexpr int kInputLabel = 233;
constexpr int kWarningsLabel = 21726;
constexpr int kFlexuralCapacityLabel = 33793;
constexpr int kFlexuralDesignLabel = 21740;
constexpr int kWorkingStressLabel = 33794;
constexpr int kErrorsCaption = 33341;   // "Errors and Warnings"
constexpr int kOutputHeading = 21728;   // "Output"
constexpr int kNoErrors = 32994;        // "No errors or warnings were found."
constexpr int kStrDepth = 70656;        // "Depth of section D: %.1f mm"
constexpr int kStrNeutralAxis = 70657;  // "Depth of neutral axis dn: %.2f mm"
constexpr int kStrMoment = 70658;       // "Flexural capacity Mu: %.2f kNm"
constexpr int kStrNotSolved = 70659;    // the calculation failed
constexpr int kStrShapeLine = 70660;    // "%s  %s  at (%.5g, %.5g)"
constexpr int kStrNoShapes = 70661;     // "The drawing holds no shapes."
constexpr int kStrDesignMoment = 70690;     // "Design moment M*: %.2f kNm"
constexpr int kStrBottomDesign = 70691;     // the bottom design reinforcement and its place
constexpr int kStrTopDesign = 70692;        // the top design reinforcement and its place
constexpr int kStrDesignStrength = 70693;   // "Design strength phi Mu with it: %.2f kNm"
constexpr int kStrOverReinforced = 70694;   // no tension area carries M*
constexpr int kStrNoDesignNeeded = 70695;   // the bars held carry M*

std::string Format(int id, double a, double b = 0.0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, LoadStr(id).c_str(), a, b);
    return buffer;
}

// The texts of the drawing check and of the data sets' messages; with
// sayNone, a line that there are none when the list is empty.
void AddMessages(CXSectionDoc& doc, CTextGlyph& text, bool sayNone) {
    doc.CheckDrawing();
    int lines = 0;
    if (XSectionDataSets* sets = doc.GetDataSets()) {
        CErrorList& errors = sets->GetErrorList();
        for (int i = 0; i < errors.GetCount(); ++i)
            if (const CError* e = errors.GetAt(i)) {
                text.AddLine(e->GetText(), 0, false);
                ++lines;
            }
    }
    if (lines == 0 && sayNone) text.AddLine(LoadStr(kNoErrors));
}

CGlyph* WarningsPage(CXSectionDoc& doc, PrintViewState* view) {
    auto* page = new CTextGlyph(view);
    page->AddLine(LoadStr(kErrorsCaption), 1);
    page->AddLine(LoadStr(kInputLabel));
    AddMessages(doc, *page, true);
    page->AddLine(LoadStr(kOutputHeading));
    page->AddLine(LoadStr(kNoErrors));
    return page;
}

CGlyph* InputPage(CXSectionDoc& doc, PrintViewState* view) {
    auto* page = new CTextGlyph(view);
    page->AddLine(LoadStr(kInputLabel), 1);
    CXSectionShapeList& list = doc.GetShapeList();
    const CFPoint origin = doc.GetOrigin();
    int shown = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CShape2D* s = list.GetAt(i);
        if (!s->IsSectionShape()) continue;
        // Places are measured from the drawing's origin point.
        const CFPoint p = s->GetRefPoint();
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, LoadStr(kStrShapeLine).c_str(), s->GetTypeName().c_str(),
                      LoadStr(s->IsSolid() != 0 ? 1019 : 1022).c_str(), p.x - origin.x, p.y - origin.y);
        page->AddLine(buffer);
        ++shown;
    }
    if (shown == 0) page->AddLine(LoadStr(kStrNoShapes));
    page->AddLine(doc.SectionAreaText());
    return page;
}

CGlyph* FlexuralDesignPage(CXSectionDoc& doc, PrintViewState* view) {
    auto* page = new CTextGlyph(view);
    page->AddLine(LoadStr(kFlexuralDesignLabel), 1);
    const bool solved = doc.CalculateNode(false, kFlexuralDesignLabel);
    const FlexuralDesign& d = doc.GetFlexuralDesign();
    if (!solved || !d.solved) {
        page->AddLine(LoadStr(d.overReinforced ? kStrOverReinforced : kStrNotSolved), 0, false);
        AddMessages(doc, *page, false);
        return page;
    }
    page->AddLine(Format(kStrDesignMoment, d.designMoment));
    if (d.area <= 0.0) {
        page->AddLine(LoadStr(kStrNoDesignNeeded), 0, false);
    } else {
        page->AddLine(Format(d.top ? kStrTopDesign : kStrBottomDesign, d.area, d.layerDepth));
        page->AddLine(Format(kStrDepth, d.depth));
        page->AddLine(Format(kStrNeutralAxis, d.neutralAxisDepth));
        page->AddLine(Format(kStrDesignStrength, d.designStrength));
    }
    // The tables of the results item when it could design the section too
    // (it needs bars of the section's own to start from).
    OutXSection* item = doc.GetResultsItem();
    if (!item || !item->IsCalculated()) return page;
    auto* container = new CGlyph(view);
    container->AddChild(page);
    container->AddChild(BuildFlexuralTable(*item, view, kFlexuralDesignLabel));
    return container;
}

CGlyph* FlexuralPage(CXSectionDoc& doc, int label, PrintViewState* view) {
    auto* page = new CTextGlyph(view);
    page->AddLine(LoadStr(label), 1);
    const bool solved = doc.CalculateNode(false, label);
    const FlexuralCapacity& c = doc.GetFlexuralCapacity();
    if (!solved || !c.solved) {
        // A calculation that failed never reads as one without a fault:
        // the page gives the reason and whatever messages there are.
        page->AddLine(LoadStr(kStrNotSolved), 0, false);
        AddMessages(doc, *page, false);
        return page;
    }
    page->AddLine(Format(kStrDepth, c.depth));
    page->AddLine(Format(kStrNeutralAxis, c.neutralAxisDepth));
    page->AddLine(Format(kStrMoment, c.moment));
    OutXSection* item = doc.GetResultsItem();
    if (!item) return page;
    // The lines of the capacity, then the tables of the results item.
    auto* container = new CGlyph(view);
    container->AddChild(page);
    container->AddChild(BuildFlexuralTable(*item, view, label));
    return container;
}

CGlyph* WorkingStressPage(CXSectionDoc& doc, PrintViewState* view) {
    auto* page = new CTextGlyph(view);
    page->AddLine(LoadStr(kWorkingStressLabel), 1);
    OutXSection* item = doc.GetResultsItem();
    if (!doc.CalculateNode(false, kWorkingStressLabel) || !item) {
        page->AddLine(LoadStr(kStrNotSolved), 0, false);
        AddMessages(doc, *page, false);
        return page;
    }
    auto* container = new CGlyph(view);
    container->AddChild(page);
    container->AddChild(BuildWorkingStressTable(*item, view));
    return container;
}


// ---------------------------------------------------------------- result tables

namespace {

constexpr int kUltimateTable = 13361;
constexpr int kServiceTable = 21735;
constexpr int kStrDesignComments = 14397;  // "Design Comments:-"

// A summary table's heading: a group heading merged over its columns in
// row 0 (none for -1), the column's heading in row 1.
struct Heading {
    int group;        // string id of the group heading, 0 none
    int groupColumns; // columns the group spans from this one
    int title;        // string id of the column heading
};

CReportGrid* SummaryGrid(PrintViewState* view, const Heading* headings, int columns, int rows, int unitTable,
                         OutXSection& item) {
    auto* grid = new CReportGrid(view);
    grid->SetMarginsInChars(1, 1, 0, 0);
    grid->SetColumnCount(columns);
    grid->SetRowCount(rows);
    grid->SetHeaderRowCount(3);
    grid->SetHeaderColumnCount(0);
    for (int c = 0; c < columns; ++c) {
        const Heading& h = headings[c];
        if (h.group > 0) {
            grid->SetCellText(0, c, LoadStr(h.group));
            if (h.groupColumns > 1) grid->MergeCells(0, c, 0, c + h.groupColumns - 1);
        }
        grid->SetCellText(1, c, LoadStr(h.title));
        // The frame's unit maps start with the location column, which a
        // section's table has not.
        grid->SetColumnUnit(item.GetColumnUnitId(unitTable, c + 1), c);
    }
    return grid;
}

}  // namespace

CGlyph* BuildDesignComments(OutXSection& item, const std::vector<int>& indices, PrintViewState* view) {
    CTextGlyph* text = nullptr;
    for (int b : indices) {
        const std::string comment = item.DesignComment(b);
        if (comment.empty()) continue;
        if (!text) {
            text = new CTextGlyph(view);
            text->SetMarginsInChars(1, 0.5f, 0, 1);
            text->AddLine(LoadStr(kStrDesignComments), 0, false);
        }
        text->AddLine("    -  " + comment, 0, false);
    }
    return text;
}

CReportGrid* BuildLayerTable(OutXSection& item, const MultiDimArray<SectionLayer>& store, short dir,
                             PrintViewState* view) {
    static constexpr int kTitles[11] = {33838, 33839, 33848, 33840, 33841, 33842, 33843, 33844, 33845, 33846, 33847};
    const int n = item.layerCount;
    auto* grid = new CReportGrid(view);
    grid->SetMarginsInChars(1, 1, 0, 0);
    grid->SetColumnCount(11);
    grid->SetRowCount(n + 2);
    grid->SetHeaderRowCount(2);
    grid->SetHeaderColumnCount(0);
    for (int c = 0; c < 11; ++c) {
        grid->SetCellText(0, c, LoadStr(kTitles[c]));
        grid->SetColumnUnit(item.GetLayerColumnUnitId(c), c);
    }
    for (int k = 1; k <= n; ++k) {
        const SectionLayer& l = store.Get(dir, k);
        const int row = k + 1;
        grid->SetCellText(row, 0, l.name.c_str());
        grid->SetCellValue(row, 1, l.steelArea);
        grid->SetCellValue(row, 2, l.depth);
        grid->SetCellValue(row, 3, l.tensionDevFraction2 * 100.0f);
        grid->SetCellValue(row, 4, l.compressionDevFraction2 * 100.0f);
        grid->SetCellValue(row, 5, l.serviceForce);
        grid->SetCellValue(row, 6, l.decompressionStress);
        grid->SetCellValue(row, 7, l.workingStress);
        grid->SetCellValue(row, 8, l.stressChange);
        grid->SetCellValue(row, 9, l.workingStrain);
        // The strain over the strain at which the bar yields.
        const float yieldStrain = l.elasticModulus > 0.0f ? l.yieldStrength / l.elasticModulus : 0.0f;
        grid->SetCellValue(row, 10, yieldStrain > 0.0f ? std::fabs(l.workingStrain) / yieldStrain : 0.0f);
    }
    return grid;
}

namespace {

// The table, then the comments (the report id registered with them) or a
// bottom margin of one character.
void AddTableAndComments(CGlyph& container, CReportGrid* grid, CGlyph* comments, OutXSection& item, int reportId) {
    if (comments) {
        container.AddChild(grid);
        item.RegisterReportId(reportId);
        container.AddChild(comments);
    } else {
        grid->SetMarginsInChars(1, 1, 0, 1);
        container.AddChild(grid);
    }
}

}  // namespace

CGlyph* BuildFlexuralTable(OutXSection& item, PrintViewState* view, int reportId) {
    static constexpr Heading kHeadings[13] = {
        {0, 0, 33198},     {33199, 2, 33200}, {0, 0, 33236},     {33202, 2, 33203}, {0, 0, 33204},
        {33205, 4, 33203}, {0, 0, 33204},     {0, 0, 33207},     {0, 0, 33206},     {413, 4, 33225},
        {0, 0, 33226},     {0, 0, 33227},     {0, 0, 33228}};
    SectionResultRecord& r0 = item.Result(0);
    SectionResultRecord& r1 = item.Result(1);
    const bool second = r0.designMoment() != 0.0f && r1.designMoment() != 0.0f &&
                        (r0.designMoment() > 0.0f) != (r1.designMoment() > 0.0f);
    CReportGrid* grid = SummaryGrid(view, kHeadings, 13, second ? 5 : 4, kUltimateTable, item);
    for (int d = 0; d < (second ? 2 : 1); ++d) {
        SectionResultRecord& r = d == 0 ? r0 : r1;
        const int row = 3 + d;
        const float values[13] = {r0.minWidth(),     r.designMoment(),  r.minMoment(),       r.initialPhiMu(),
                                  r.initialKu(),     r.finalPhiMu(),    r.finalKu(),         r.dTens(),
                                  r.maxStrainRatio(), r.topSteelArea(), r.bottomSteelArea(), r.topTotalArea(),
                                  r.bottomTotalArea()};
        for (int c = 0; c < 13; ++c) grid->SetCellValue(row, c, values[c]);
    }
    auto* container = new CGlyph(view);
    AddTableAndComments(*container, grid, BuildDesignComments(item, {5, 6, 7, 9, 10, 11, 12, 13, 14, 15}, view), item,
                        kUltimateTable);
    if (reportId == kFlexuralCapacityLabel || reportId == kFlexuralDesignLabel) {
        const MultiDimArray<SectionLayer>& store =
            reportId == kFlexuralCapacityLabel ? item.capacityLayers : item.designLayers;
        for (short d = 0; d < (second ? 2 : 1); ++d) container->AddChild(BuildLayerTable(item, store, d, view));
    }
    return container;
}

CGlyph* BuildWorkingStressTable(OutXSection& item, PrintViewState* view) {
    static constexpr Heading kHeadings[13] = {
        {33199, 2, 33210}, {0, 0, 33211}, {33218, 4, 33212}, {0, 0, 13391}, {0, 0, 13392},
        {0, 0, 33217},     {33219, 7, 33213}, {0, 0, 33214}, {0, 0, 33215}, {0, 0, 33216},
        {0, 0, 33220},     {0, 0, 33221}, {0, 0, 33222}};
    SectionResultRecord& r0 = item.Result(0);
    SectionResultRecord& r1 = item.Result(1);
    const bool second = OutXSection::HasSecondServiceRow(r0.serviceMoment(), r1.serviceMoment(),
                                                         r0.serviceModMoment(), r1.serviceModMoment());
    CReportGrid* grid = SummaryGrid(view, kHeadings, 13, second ? 5 : 4, kServiceTable, item);
    for (int d = 0; d < (second ? 2 : 1); ++d) {
        SectionResultRecord& r = d == 0 ? r0 : r1;
        const float values[13] = {r.serviceMoment(),       r.serviceModMoment(),       r.serviceAxialStress(),
                                  r.serviceTopStress(),    r.serviceBottomStress(),    r.serviceGrossSecondMoment(),
                                  r.serviceCrackedCompStress(), r.serviceNeutralAxisDepth(), r.tensionStressChange(),
                                  r.serviceExtraTensionArea(), r.crackBarSpacing(),   r.crackBarDiameter(),
                                  r.crackedSecondMoment()};
        for (int c = 0; c < 13; ++c) grid->SetCellValue(3 + d, c, values[c]);
    }
    auto* container = new CGlyph(view);
    AddTableAndComments(*container, grid, BuildDesignComments(item, {3, 4, 8}, view), item, kServiceTable);
    for (short d = 0; d < (second ? 2 : 1); ++d) container->AddChild(BuildLayerTable(item, item.serviceLayers, d, view));
    return container;
}

CGlyph* BuildOutputGlyph(CXSectionDoc& doc, CTreeDoc* tree, int node, PrintViewState* view) {
    if (!tree || !tree->IsValidIndex(node)) return nullptr;
    // A column's interaction diagrams are pages of its own.
    if (auto* column = dynamic_cast<CColumnDoc*>(&doc))
        if (CGlyph* page = columnreport::BuildOutputGlyph(*column, tree, node, view)) return page;
    if (tree->GetLabelId(node) == kWarningsLabel) return WarningsPage(doc, view);
    const int parent = tree->GetParentIndex(node);
    const int label = tree->IsValidIndex(parent) ? tree->GetLabelId(parent) : tree->GetLabelId(node);
    switch (label) {
    case kInputLabel: return InputPage(doc, view);
    case kFlexuralCapacityLabel: return FlexuralPage(doc, label, view);
    case kFlexuralDesignLabel: return FlexuralDesignPage(doc, view);
    case kWorkingStressLabel: return WorkingStressPage(doc, view);
    default: return nullptr;
    }
}

}  // namespace xsreport
