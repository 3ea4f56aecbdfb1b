#include "reports/XSectionReport.h"

#include <cstdio>
#include <string>

#include "graphics/TextGlyph.h"
#include "reports/ColumnReport.h"
#include "platform/StringTable.h"
#include "ui/tree/TreeDoc.h"
#include "xsection/documents/ColumnDoc.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/items/XSectionItems.h"

namespace xsreport {

constexpr int kInputLabel = 233;
constexpr int kWarningsLabel = 21726;
constexpr int kFlexuralCapacityLabel = 33793;
constexpr int kFlexuralDesignLabel = 21740;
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
    return page;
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
    return page;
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
    default: return nullptr;
    }
}

}  // namespace xsreport
