/*
 * Builds the printable pages of a cross-section document for a node of its tree. BuildOutputGlyph
 * is the way in: it turns the node's label into a page function, and for the root of the report
 * ReportPages calls it again for the ticked nodes. A page of results has the document calculate
 * the node before it reads anything, then passes the results item to a table builder; if the
 * calculation fails, it prints the reason and the messages instead. In the tables a column's
 * heading, unit and value are matched by position alone, so the parallel arrays must be changed
 * together.
 */
#include "reports/XSectionReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "design/OutBeamShear.h"
#include "graphics/Chart2D.h"
#include "graphics/TextGlyph.h"
#include "output/OutputDataItem.h"
#include "reports/ColumnReport.h"
#include "reports/ReportGrid.h"
#include "platform/StringTable.h"
#include "ui/tree/TreeDoc.h"
#include "xsection/documents/ColumnDoc.h"
#include "xsection/documents/ReinPlacement.h"
#include "xsection/documents/ReinTendons.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/items/OutXSection.h"
#include "xsection/items/XSectionItems.h"

namespace xsreport {

// The ids up to kStrainLabel are labels of tree nodes as well as texts: BuildOutputGlyph chooses
// the page by them, and the pages of results pass theirs to CalculateNode. Changing one here
// without the tree breaks that link.
constexpr int kInputLabel = 233;
constexpr int kWarningsLabel = 21726;
constexpr int kFlexuralCapacityLabel = 33793;
constexpr int kFlexuralDesignLabel = 21740;
constexpr int kWorkingStressLabel = 33794;
constexpr int kShearDesignLabel = 33359;
constexpr int kTransferStressLabel = 33795;
constexpr int kDecompressionLabel = 33095;
constexpr int kCrackingMomentLabel = 33796;
constexpr int kStrainLabel = 33092;
constexpr int kStrCrackingMomentRule = 87667;
constexpr int kStrDecompressionRule = 87668;
constexpr int kStrStrainState = 87670;
constexpr int kStrNoTendon = 87661;
constexpr int kReportLabel = 21507;
constexpr int kGraphicsLabel = 21725;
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
constexpr int kStrTopCompression = 70697;    // compression steel added at the top
constexpr int kStrBottomCompression = 70698; // compression steel added at the bottom
constexpr int kStrLinkSteel = 70699;         // "Links of %s: fyv %.0f MPa ..."

// Fills a string of the table with up to two numbers. Both are always passed, and printf ignores
// an argument the string does not use, so one helper serves texts with one or two conversions. The
// conversions must be floating-point ones, and the result is cut at 255 characters.
std::string Format(int id, double a, double b = 0.0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, LoadStr(id).c_str(), a, b);
    return buffer;
}

// The texts of the drawing check and of the data sets' messages; with
// sayNone, a line that there are none when the list is empty.
void AddMessages(CXSectionDoc& doc, CTextGlyph& text, bool sayNone) {
    // The check runs before the list is read, so that what it finds is among the lines.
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
    // A document without data sets also counts as having no messages. Pages of failed calculations
    // pass false for sayNone, because "no errors" would contradict the failure line above it.
    if (lines == 0 && sayNone) text.AddLine(LoadStr(kNoErrors));
}

// Returns the number of different messages added, not the number in the list; WarningsPage uses a
// result of 0 to print that there were none. A document without an output list gives 0 too.
int AddCalculationMessages(CXSectionDoc& doc, CTextGlyph& text) {
    COutputDataItemList* list = doc.GetOutputItemList();
    if (!list) return 0;
    const CErrorList& errors = list->GetErrorList();
    // Each message once: the list keeps what every node's calculation
    // posted, and the nodes of a report post the same input messages.
    std::set<std::string> said;
    for (int i = 0; i < errors.GetCount(); ++i)
        if (const CError* e = errors.GetAt(i))
            if (said.insert(e->GetText()).second) text.AddLine(e->GetText(), 0, false);
    return static_cast<int>(said.size());
}

// The input part runs the drawing check, but the output part only reads what is already posted: no
// node is calculated here. What it shows therefore depends on which calculations have run by the
// time the page is built.
CGlyph* WarningsPage(CXSectionDoc& doc, PrintViewState* view) {
    auto* page = new CTextGlyph(view);
    page->AddLine(LoadStr(kErrorsCaption), 1);
    page->AddLine(LoadStr(kInputLabel));
    AddMessages(doc, *page, true);
    page->AddLine(LoadStr(kOutputHeading));
    // What the calculations posted (a column's slenderness without its
    // length, a diagram that did not settle), or that there was nothing.
    if (AddCalculationMessages(doc, *page) == 0) page->AddLine(LoadStr(kNoErrors));
    return page;
}

namespace {

constexpr int kStrSolid = 1019, kStrVoid = 1022;
constexpr int kStrX = 70954, kStrY = 70955, kStrNumber = 70956;
constexpr int kStrRotation = 15201;   // "Rotation: %d"
constexpr int kStrDistance = 33803;   // "Distance"
constexpr int kStrTendonForce = 33805;
// The first of four consecutive ids; the quadrant number 0 to 3 is added to it, so the four
// strings must stay together and in this order.
constexpr int kStrQuadrantFirst = 70788;  // "NW", "NE", "SE", "SW"
constexpr int kStrTypeWord = 33282, kStrSizeWord = 21496, kStrBundle = 33117;
// Indexed by the reinforcement type 0 to 5 in SectionInputGlyph, so the order has to follow the
// bar data kinds.
constexpr int kTypeTexts[] = {21710, 21709, 21494, 21495, 21708, 21713};
// The tendon levels of the pattern dialog: the kinds of tendon of each
// steel, the anchorage and the strand count.
constexpr int kStrandTypeTexts[] = {21497, 21498, 21499, 21500, 21501};
constexpr int kPrestressBarTypeTexts[] = {21711, 21712};
constexpr int kStrBondedMultiwire = 21503, kStrPretensioned = 21501, kStrWire = 21502;
constexpr int kStrAnchorage = 21687;    // "Anchorage Size"
constexpr int kStrStrandCount = 14116;  // "...\nNumber of Strands"

// The unit system of the units in use: 0 SI, 1 Metric, 2 Imperial.
int UnitSystem(CXSectionDoc& doc) {
    if (OutXSection* item = doc.GetResultsItem()) {
        // The system is inferred: the unit id that the item gives for its depth column is compared
        // with the id of that column in each of the three systems. With no item or no match the
        // result is 0.
        const int length = item->GetLayerColumnUnitId(2);
        for (int sys = 0; sys < 3; ++sys)
            if (OutXSection::LayerColumnUnitIdOf(2, sys) == length) return sys;
    }
    return 0;
}

// One shape kind's table: its caption and extra columns.
struct ShapeTableKind {
    // Compared with a shape's GetKind to collect the rows of this table.
    uint32_t kind;
    int caption;
    // Headings of the columns after the four that all kinds share; their order must match the
    // values written for the kind in SectionInputGlyph.
    std::vector<int> columns;
};

// The texts of a bar data's keys after the first (the type's materials):
// a bar's type, size and bundle, a mesh's type and size, a tendon's size;
// a key the materials do not name is its number.
std::vector<std::string> KeyTexts(CXSectionDoc& doc, const std::vector<int>& data) {
    // The result is one shorter than the data, because key 0 is the kind and becomes the table's
    // caption: text 0 belongs to key 1. Bar data of {kind, 1, 4, 0} gives the name of type 1, the
    // name of size 4 within that type, and "1" for the bundle.
    std::vector<std::string> out;
    const int kind = data.empty() ? -1 : data[0];
    const bool tendon = kind == kBarDataStrand || kind == kBarDataPrestressBar || kind == kBarDataWire;
    auto pick = [](const std::vector<reinplace::Choice>& list, int k) {
        return k >= 0 && static_cast<size_t>(k) < list.size() ? list[static_cast<size_t>(k)].text : std::to_string(k);
    };
    auto named = [](const std::vector<std::string>& list, int k) {
        return k >= 0 && static_cast<size_t>(k) < list.size() ? list[static_cast<size_t>(k)] : std::to_string(k);
    };
    // A tendon's keys: its size, its kind of tendon, the anchorage and the
    // strands or wires of its duct (the levels of the pattern dialog).
    int anchorageItem = 0, ductTable = 0;
    // Looked up once before the loop, because keys 3 and 4 need the two table ids it fills in. The
    // size test guards data[2]; if the kind of tendon has no anchorage tables, those keys are
    // printed as plain numbers.
    const bool anchored = tendon && data.size() > 2 && reinplace::AnchorageTables(kind, data[2], &anchorageItem, &ductTable);
    for (size_t i = 1; i < data.size(); ++i) {
        const int k = data[i];
        if (kind == kBarDataBars && i == 1) out.push_back(pick(reinplace::BarTypes(doc), k));
        else if (kind == kBarDataBars && i == 2) out.push_back(pick(reinplace::BarSizes(doc, data[1]), k));
        else if (kind == kBarDataBars && i == 3) out.push_back(std::to_string(k + 1));
        else if (kind == kBarDataMesh && i == 1) out.push_back(pick(reinplace::MeshTypes(doc), k));
        else if (kind == kBarDataMesh && i == 2) out.push_back(pick(reinplace::MeshSizes(doc, data[1]), k));
        else if (tendon && i == 1) {
            // The lookup needs somewhere to put its default choice; the value is not used here,
            // nor in the two calls like it below.
            int def = 0;
            out.push_back(pick(reinplace::TendonSizes(doc, reinplace::TendonSizeItem(kind), &def), k));
        } else if (tendon && i == 2) {
            std::vector<std::string> types;
            if (kind == kBarDataStrand)
                for (int id : kStrandTypeTexts) types.push_back(LoadStr(id));
            else if (kind == kBarDataPrestressBar)
                for (int id : kPrestressBarTypeTexts) types.push_back(LoadStr(id));
            else
                types = {LoadStr(kStrBondedMultiwire), LoadStr(kStrPretensioned) + " " + LoadStr(kStrWire)};
            out.push_back(named(types, k));
        } else if (anchored && i == 3) {
            int def = 0;
            out.push_back(pick(reinplace::Anchorages(doc, anchorageItem, data[1], &def), k));
        } else if (anchored && i == 4) {
            int def = 0;
            // The count is looked up by size and anchorage together. data[3] exists whenever i
            // reaches 4.
            out.push_back(pick(reinplace::StrandCounts(doc, ductTable, data[1], data[3], &def), k));
        } else {
            out.push_back(std::to_string(k));
        }
    }
    return out;
}

// Gives the heading for the same key that KeyTexts turns into text, so the two must agree on
// order: tendons have size before type, bars and meshes type before size. A key without a heading
// of its own is headed by its number.
std::string KeyHeading(int kind, size_t key) {
    const bool tendon = kind == kBarDataStrand || kind == kBarDataPrestressBar || kind == kBarDataWire;
    if (tendon) {
        // Size, then type, anchorage and the count of the duct.
        if (key == 1) return LoadStr(kStrSizeWord);
        if (key == 2) return LoadStr(kStrTypeWord);
        if (key == 3) return LoadStr(kStrAnchorage);
        if (key == 4) {
            // The tip part of its string (after the line break).
            std::string caption = LoadStr(kStrStrandCount);
            const size_t nl = caption.find('\n');
            // The line break in the string may be a real newline or the two characters backslash
            // and n; each is looked for, and the text after it is kept. With neither, the whole
            // string is the heading.
            const size_t escaped = caption.find("\\n");
            if (nl != std::string::npos) caption = caption.substr(nl + 1);
            else if (escaped != std::string::npos) caption = caption.substr(escaped + 2);
            return caption;
        }
        return std::to_string(key);
    }
    if (key == 1) return LoadStr(kStrTypeWord);
    if (key == 2) return LoadStr(kStrSizeWord);
    if (key == 3 && kind == kBarDataBars) return LoadStr(kStrBundle);
    return std::to_string(key);
}

}  // namespace

// Writes the section as tables in two parts: the shapes, one table per kind, with their places
// from the document's origin, then the bars, one table per reinforcement type, with their places
// from the bounding rectangle. The two parts thus use different reference points, and a bar's x
// cannot be compared directly with a shape's.
CGlyph* SectionInputGlyph(CXSectionDoc& doc, PrintViewState* view) {
    auto* page = new CGlyph(view);
    CXSectionShapeList& list = doc.GetShapeList();
    const CFPoint origin = doc.GetOrigin();
    const int sys = UnitSystem(doc);
    // Column 2 of the layer table is a length and column 5 a force, so their unit ids serve these
    // tables too.
    const int lengthUnit = OutXSection::LayerColumnUnitIdOf(2, sys);
    const int forceUnit = OutXSection::LayerColumnUnitIdOf(5, sys);
    // One table a kind, a row a shape, the places from the origin point.
    const ShapeTableKind kinds[] = {
        {kShapeRectangle, 32784, {32776, 33196}},
        {kShapeTrapezium, 33819, {32778, 32779, 32780, 32781}},
        {kShapeQuadCircle, 32785, {32782, 32777}},
        {kShapeCircle, 32786, {32777}},
    };
    for (const ShapeTableKind& k : kinds) {
        std::vector<const CShape2D*> shapes;
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetAt(i)->GetKind() == k.kind) shapes.push_back(list.GetAt(i));
        // A kind that the drawing does not use gets no empty table.
        if (shapes.empty()) continue;
        // The shared columns are number, solid or void, x and y. A trapezium adds four more and so
        // has eight.
        const int columns = 4 + static_cast<int>(k.columns.size());
        auto* grid = new CReportGrid(view);
        grid->SetMarginsInChars(1, 1, 0, 0);
        grid->SetHeaderText(LoadStr(k.caption));
        grid->SetColumnCount(columns);
        // Row 0 holds the headings and row 1 the units, so the data start at row 2.
        grid->SetRowCount(static_cast<int>(shapes.size()) + 2);
        grid->SetHeaderRowCount(2);
        grid->SetHeaderColumnCount(0);
        grid->SetCellText(0, 0, LoadStr(kStrNumber));
        grid->SetCellText(0, 1, LoadStr(kStrSolid) + "/" + LoadStr(kStrVoid));
        grid->SetCellText(0, 2, LoadStr(kStrX));
        grid->SetCellText(0, 3, LoadStr(kStrY));
        for (size_t c = 0; c < k.columns.size(); ++c) grid->SetCellText(0, 4 + static_cast<int>(c), LoadStr(k.columns[c]));
        grid->SetColumnUnit(654, 0);
        grid->SetColumnUnit(654, 1);
        for (int c = 2; c < columns; ++c) grid->SetColumnUnit(lengthUnit, c);
        // The loop above gave this column the length unit, but for a quarter circle it holds the
        // name of a quadrant. This line must stay after the loop.
        if (k.kind == kShapeQuadCircle) grid->SetColumnUnit(654, 4);
        for (size_t r = 0; r < shapes.size(); ++r) {
            const CShape2D* sh = shapes[r];
            const int row = static_cast<int>(r) + 2;
            const CFPoint p = sh->GetRefPoint();
            grid->SetCellText(row, 0, std::to_string(r + 1).c_str());
            grid->SetCellText(row, 1, LoadStr(sh->IsSolid() != 0 ? kStrSolid : kStrVoid).c_str());
            grid->SetCellValue(row, 2, p.x - origin.x);
            grid->SetCellValue(row, 3, p.y - origin.y);
            // The casts decide which values go into the extra columns, in the order of the kind's
            // heading list: width before height for a rectangle, quadrant before radius for a
            // quarter circle.
            if (const auto* rect = dynamic_cast<const CRecta*>(sh)) {
                grid->SetCellValue(row, 4, rect->GetWidth());
                grid->SetCellValue(row, 5, rect->GetHeight());
            } else if (const auto* t = dynamic_cast<const CTrape*>(sh)) {
                grid->SetCellValue(row, 4, t->GetTopWidth());
                grid->SetCellValue(row, 5, t->GetBottomWidth());
                grid->SetCellValue(row, 6, t->GetHeight());
                // The top-left corner's x from the bottom-left corner, as the
                // shape's dialog and the palette give it: with the place,
                // the widths and the height it rebuilds the shape.
                grid->SetCellValue(row, 7, t->GetBottomOffset());
            } else if (const auto* q = dynamic_cast<const CQuadCircle*>(sh)) {
                // The mask keeps the index within the four quadrant strings whatever number is
                // stored.
                grid->SetCellText(row, 4, LoadStr(kStrQuadrantFirst + (q->GetQuadrant() & 3)).c_str());
                grid->SetCellValue(row, 5, q->GetRadius());
            } else if (const auto* c = dynamic_cast<const CCircle*>(sh)) {
                grid->SetCellValue(row, 4, c->GetRadius());
            }
        }
        page->AddChild(grid);
    }

    // The bars at rotation 0, measured from the corner of the section's
    // bounding rectangle, in a table a reinforcement type.
    CFRect box;
    bool any = false;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CShape2D* sh = list.GetAt(i);
        // Shapes that are not part of the section must not widen the rectangle, or every bar
        // coordinate would shift.
        if (!sh->IsSectionShape()) continue;
        CFRect r;
        sh->GetBoundingRect(r);
        // The first shape sets the box, so that the initial values of the rectangle never take
        // part in the minimum and maximum.
        if (!any) box = r;
        box.minX = std::min(box.minX, r.minX);
        box.maxX = std::max(box.maxX, r.maxX);
        box.minY = std::min(box.minY, r.minY);
        box.maxY = std::max(box.maxY, r.maxY);
        any = true;
    }
    // The lower edge goes into GetBarRows, so y is printed below as it comes back, while x still
    // needs the left edge taken off. Without any section shape both edges are 0.
    const std::vector<BarRow> rows = list.GetBarRows(any ? box.minY : 0.0f);
    const float left = any ? box.minX : 0.0f;
    auto* bars = new CTextGlyph(view);
    bars->SetMarginsInChars(1, 0.5f, 0, 0);
    char heading[64];
    std::snprintf(heading, sizeof heading, LoadStr(kStrRotation).c_str(), 0);
    bars->AddLine(heading, 0, false);
    page->AddChild(bars);
    for (int type = 0; type < 6; ++type) {
        std::vector<const BarRow*> mine;
        size_t keys = 0;
        for (const BarRow& r : rows)
            if (r.Kind() == type && !r.bars.empty()) {
                mine.push_back(&r);
                // Rows of one type may carry different numbers of keys; the longest decides how
                // many key columns the table has, and shorter rows leave the rest empty.
                keys = std::max(keys, r.barData.size());
            }
        if (mine.empty()) continue;
        // The first key is the kind, already given by the caption. Four keys therefore make three
        // extra columns: 1 + 3 + 4 = 8 in all, with x in column 4.
        const int extra = keys > 1 ? static_cast<int>(keys) - 1 : 0;
        const int columns = 1 + extra + 4;
        int count = 0;
        // A bar row holds several bars and the table has a line for each, so the row count is the
        // sum over the bar rows.
        for (const BarRow* r : mine) count += static_cast<int>(r->bars.size());
        auto* grid = new CReportGrid(view);
        grid->SetMarginsInChars(1, 1, 0, 0);
        grid->SetHeaderText(LoadStr(kTypeTexts[type]));
        grid->SetColumnCount(columns);
        grid->SetRowCount(count + 2);
        grid->SetHeaderRowCount(2);
        grid->SetHeaderColumnCount(0);
        grid->SetCellText(0, 0, "#");
        grid->SetColumnUnit(654, 0);
        for (int k = 0; k < extra; ++k) {
            grid->SetCellText(0, 1 + k, KeyHeading(type, static_cast<size_t>(k) + 1));
            grid->SetColumnUnit(654, 1 + k);
        }
        const int xc = 1 + extra;
        grid->SetCellText(0, xc, LoadStr(kStrX));
        grid->SetCellText(0, xc + 1, LoadStr(kStrY));
        grid->SetCellText(0, xc + 2, LoadStr(kStrDistance));
        grid->SetCellText(0, xc + 3, LoadStr(kStrTendonForce));
        // x, y and the distance are lengths; the force after them takes its own unit.
        for (int c = xc; c < xc + 3; ++c) grid->SetColumnUnit(lengthUnit, c);
        grid->SetColumnUnit(forceUnit, xc + 3);
        int row = 2;
        for (const BarRow* r : mine) {
            // The bars of a row share its data, so the texts and the strand count are worked out
            // once per row and repeated on each line.
            const std::vector<std::string> texts = KeyTexts(doc, r->barData);
            // "Tendon Force" is the tendon's: the pattern's force per strand,
            // wire or bar times the strands or wires of one tendon.
            const int strands = reinplace::StrandsPerTendon(doc, r->barData);
            for (const BarPosition& b : r->bars) {
                // The numbering runs on through all bar rows of the type: the first data row is 2
                // and shows 1.
                grid->SetCellText(row, 0, std::to_string(row - 1).c_str());
                for (int k = 0; k < extra && static_cast<size_t>(k) < texts.size(); ++k)
                    grid->SetCellText(row, 1 + k, texts[static_cast<size_t>(k)].c_str());
                grid->SetCellValue(row, xc, b.x - left);
                grid->SetCellValue(row, xc + 1, b.y);
                grid->SetCellValue(row, xc + 2, b.distanceToEnd);
                grid->SetCellValue(row, xc + 3, b.tendonForce * static_cast<float>(strands));
                ++row;
            }
        }
        page->AddChild(grid);
    }
    return page;
}

// Sets grid 183 before the section's own tables and grids 196 to 198 after them.
CGlyph* InputPage(CXSectionDoc& doc, PrintViewState* view) {
    auto* page = new CGlyph(view);
    page->SetHeaderText(LoadStr(kInputLabel));
    auto table = [&doc, page, view](int gridId) {
        CGridDataItemList* items = doc.GetDataItemList();
        // A grid without an item at its first place is left out, so documents that lack some of
        // the data still get a page.
        if (!items || !items->GetItem(gridId, 0)) return;
        auto* grid = new CReportGrid(view);
        grid->FillFromGrid(items, gridId, 0, gridId, 0);
        page->AddChild(grid);
    };
    table(183);
    page->AddChild(SectionInputGlyph(doc, view));
    for (int id : {196, 197, 198}) table(id);
    return page;
}

CGlyph* InputPicturePage(CXSectionDoc& doc, PrintViewState* view) {
    // The unique pointer owns the page while the picture is built and gives it up only on return.
    auto page = std::make_unique<CGlyph>(view);
    page->SetHeaderText(LoadStr(kInputLabel));
    CChart2D* picture = columnreport::BuildSectionChart(doc, view, 0.0f, false);
    picture->SetWidthFraction(1.0f);
    page->AddChild(picture);
    return page.release();
}

// Has two forms: bare text when the design fails or the results item has nothing calculated,
// otherwise a container with the same text followed by the tables. A caller must not rely on the
// type of glyph it gets.
CGlyph* FlexuralDesignPage(CXSectionDoc& doc, PrintViewState* view) {
    auto* page = new CTextGlyph(view);
    page->AddLine(LoadStr(kFlexuralDesignLabel), 1);
    // The calculation has to come before the design record is read, since the lines below print
    // what it leaves there.
    const bool solved = doc.CalculateNode(false, kFlexuralDesignLabel);
    const FlexuralDesign& d = doc.GetFlexuralDesign();
    if (!solved || !d.solved) {
        // An over-reinforced section has a message of its own; any other failure gets the general
        // one.
        page->AddLine(LoadStr(d.overReinforced ? kStrOverReinforced : kStrNotSolved), 0, false);
        AddMessages(doc, *page, false);
        return page;
    }
    page->AddLine(Format(kStrDesignMoment, d.designMoment));
    // The solution is valid but adds no steel on either face, so only the design moment and the
    // statement that the present bars suffice are printed.
    if (d.area <= 0.0 && d.compressionArea <= 0.0) {
        page->AddLine(LoadStr(kStrNoDesignNeeded), 0, false);
    } else {
        page->AddLine(Format(d.top ? kStrTopDesign : kStrBottomDesign, d.area, d.layerDepth));
        // Compression steel lies on the face opposite to the tension steel: a design with top
        // tension steel names the bottom here, and the other way round.
        if (d.compressionArea > 0.0)
            page->AddLine(Format(d.top ? kStrBottomCompression : kStrTopCompression, d.compressionArea));
        page->AddLine(Format(kStrDepth, d.depth));
        page->AddLine(Format(kStrNeutralAxis, d.neutralAxisDepth));
        page->AddLine(Format(kStrDesignStrength, d.designStrength));
    }
    // The tables of the results item's design, with its comments.
    OutXSection* item = doc.GetResultsItem();
    if (!item || !item->IsCalculated()) return page;
    auto* container = new CGlyph(view);
    container->AddChild(page);
    container->AddChild(BuildFlexuralTable(*item, view, kFlexuralDesignLabel));
    return container;
}

// The label does three jobs: it is the title, it names the node to calculate, and it tells
// BuildFlexuralTable which layer tables to add.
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
    // The capacity lines come from the document and the tables from the results item, so without
    // an item the lines still stand on their own.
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
    // CalculateNode stands first in the test, so it runs even when there is no item. The item
    // pointer was taken before it and is read after it, which relies on the calculation filling
    // the item in place.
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

// Follows the same course as WorkingStressPage, but its table reads the stress-limit record of the
// item instead of the service results.
CGlyph* TransferStressPage(CXSectionDoc& doc, PrintViewState* view) {
    auto* page = new CTextGlyph(view);
    page->AddLine(LoadStr(kTransferStressLabel), 1);
    OutXSection* item = doc.GetResultsItem();
    if (!doc.CalculateNode(false, kTransferStressLabel) || !item) {
        page->AddLine(LoadStr(kStrNotSolved), 0, false);
        AddMessages(doc, *page, false);
        return page;
    }
    auto* container = new CGlyph(view);
    container->AddChild(page);
    container->AddChild(BuildStressLimitTable(*item, view));
    return container;
}

// Shear results live in an item of their own, which must also report itself calculated: a
// successful node alone is not enough. The results item is consulted only for the steel of the
// links.
CGlyph* ShearDesignPage(CXSectionDoc& doc, PrintViewState* view) {
    auto* page = new CTextGlyph(view);
    page->AddLine(LoadStr(kShearDesignLabel), 1);
    OutBeamShear* shear = doc.GetShearItem();
    if (!doc.CalculateNode(false, kShearDesignLabel) || !shear || !shear->IsCalculated()) {
        page->AddLine(LoadStr(kStrNotSolved), 0, false);
        AddMessages(doc, *page, false);
        return page;
    }
    // The steel the links are designed with.
    if (OutXSection* item = doc.GetResultsItem()) {
        const OutXSection::LinkSteel links = item->ShearLinkSteel();
        // A yield stress of zero means that there is no link steel to name, and the line is left
        // out.
        if (links.yieldStress > 0.0f) {
            char line[256];
            // The string takes the designation first and the yield stress second; a text and a
            // number cannot be exchanged in its format.
            std::snprintf(line, sizeof line, LoadStr(kStrLinkSteel).c_str(), links.designation.c_str(),
                          static_cast<double>(links.yieldStress));
            page->AddLine(line, 0, false);
        }
    }
    auto* container = new CGlyph(view);
    container->AddChild(page);
    container->AddChild(BuildShearTable(*shear, view));
    return container;
}

// The page of a node whose table the results item gives once the node is
// calculated: the node's title and the rule of its numbers, then the
// table; the reason and the messages when it could not be calculated.
CGlyph* ResultTablePage(CXSectionDoc& doc, int label, int rule, PrintViewState* view,
                        CGlyph* (*build)(OutXSection&, PrintViewState*)) {
    // The builder comes in as a function pointer, so a new page of this kind needs only a label, a
    // rule text and a table function. The rule line is printed only after success, when there are
    // numbers for it to explain.
    auto* page = new CTextGlyph(view);
    page->AddLine(LoadStr(label), 1);
    OutXSection* item = doc.GetResultsItem();
    if (!doc.CalculateNode(false, label) || !item) {
        page->AddLine(LoadStr(kStrNotSolved), 0, false);
        AddMessages(doc, *page, false);
        return page;
    }
    page->AddLine(LoadStr(rule), 0, false);
    auto* container = new CGlyph(view);
    container->AddChild(page);
    container->AddChild(build(*item, view));
    return container;
}

// This page and the next two differ only in the label, the rule and the builder they pass on.
CGlyph* DecompressionPage(CXSectionDoc& doc, PrintViewState* view) {
    return ResultTablePage(doc, kDecompressionLabel, kStrDecompressionRule, view, BuildDecompressionTable);
}

CGlyph* CrackingMomentPage(CXSectionDoc& doc, PrintViewState* view) {
    return ResultTablePage(doc, kCrackingMomentLabel, kStrCrackingMomentRule, view, BuildCrackingMomentTable);
}

CGlyph* StrainPage(CXSectionDoc& doc, PrintViewState* view) {
    return ResultTablePage(doc, kStrainLabel, kStrStrainState, view, BuildStrainTable);
}

// ---------------------------------------------------------------- result tables

namespace {

// These two ids choose the unit map of a summary table in GetColumnUnitId and are also the ids
// registered when comments are shown with it.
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

// Lays out everything but the data: row 0 for group headings, row 1 for column headings, row 2 for
// units. The row count passed in includes these three, so a table with one data row asks for 4 and
// the data start at row 3.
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
            // The group spans columns from its own onwards: one starting at column 5 over 4
            // columns merges 5 to 8. The entries it covers carry a group of 0, so nothing is
            // written into the merged cells.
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

// Collects the comments at the given indices, in that order, leaving out empty ones. The glyph is
// made at the first comment found, so the heading never stands alone; with no comment the result
// is null, which AddTableAndComments turns into a bottom margin.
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

// Prints one direction of a layer store, a row for each layer. Layers count from 1 and the data
// from row 2, so layer k goes to row k + 1. With no layers the table keeps its two header rows and
// nothing else.
CReportGrid* BuildLayerTable(OutXSection& item, const MultiDimArray<SectionLayer>& store, short dir,
                             PrintViewState* view) {
    static constexpr int kTitles[11] = {33838, 33839, 33848, 33840, 33841, 33842, 33843, 33844, 33845, 33846, 33847};
    // The layers the snapshot took: a design run after it adds layers to
    // the section that the snapshot never held.
    const int n = item.SnapshotLayerCount(store, dir);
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
        // The store holds fractions while the columns show percentages: 0.75 prints as 75.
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

// Joins the summary of the ultimate results, its comments and, for the two flexural nodes, the
// layer tables. Columns 1 and 2 share a group heading, as do 3 and 4, 5 to 8 and 9 to 12, so
// moving a value means moving its heading and perhaps a span.
CGlyph* BuildFlexuralTable(OutXSection& item, PrintViewState* view, int reportId) {
    static constexpr Heading kHeadings[13] = {
        {0, 0, 33198},     {33199, 2, 33200}, {0, 0, 33236},     {33202, 2, 33203}, {0, 0, 33204},
        {33205, 4, 33203}, {0, 0, 33204},     {0, 0, 33207},     {0, 0, 33206},     {413, 4, 33225},
        {0, 0, 33226},     {0, 0, 33227},     {0, 0, 33228}};
    SectionResultRecord& r0 = item.Result(0);
    SectionResultRecord& r1 = item.Result(1);
    // A second row is needed only when both records hold a moment and the signs differ: 120 and
    // -80 give two rows, while 120 and 80, or 120 and 0, give only the row of record 0.
    const bool second = r0.designMoment() != 0.0f && r1.designMoment() != 0.0f &&
                        (r0.designMoment() > 0.0f) != (r1.designMoment() > 0.0f);
    CReportGrid* grid = SummaryGrid(view, kHeadings, 13, second ? 5 : 4, kUltimateTable, item);
    for (int d = 0; d < (second ? 2 : 1); ++d) {
        SectionResultRecord& r = d == 0 ? r0 : r1;
        const int row = 3 + d;
        // The minimum width is taken from record 0 in both rows; everything else comes from the
        // row's own record.
        const float values[13] = {r0.minWidth(),     r.designMoment(),  r.minMoment(),       r.initialPhiMu(),
                                  r.initialKu(),     r.finalPhiMu(),    r.finalKu(),         r.dTens(),
                                  r.maxStrainRatio(), r.topSteelArea(), r.bottomSteelArea(), r.topTotalArea(),
                                  r.bottomTotalArea()};
        for (int c = 0; c < 13; ++c) grid->SetCellValue(row, c, values[c]);
    }
    auto* container = new CGlyph(view);
    // These indices and those of the working stress table do not overlap, so a comment is printed
    // under one of the two tables only.
    AddTableAndComments(*container, grid, BuildDesignComments(item, {5, 6, 7, 9, 10, 11, 12, 13, 14, 15}, view), item,
                        kUltimateTable);
    // The label decides between the layers kept from the capacity run and those kept from the
    // design run. Any other report id gets the summary and comments alone.
    if (reportId == kFlexuralCapacityLabel || reportId == kFlexuralDesignLabel) {
        const MultiDimArray<SectionLayer>& store =
            reportId == kFlexuralCapacityLabel ? item.capacityLayers : item.designLayers;
        // The layer tables follow the rows of the summary: direction 1 is printed only when the
        // summary has its second row.
        for (short d = 0; d < (second ? 2 : 1); ++d) container->AddChild(BuildLayerTable(item, store, d, view));
    }
    return container;
}

// Prints the shear results of location 0, the only one a single section has. The last column is
// text, so the array of values is one shorter than the list of columns.
CGlyph* BuildShearTable(OutBeamShear& shear, PrintViewState* view) {
    // The columns of the beam-shear table that one section has: their
    // heading and the beam-shear table column that gives their unit.
    struct Column {
        int title;
        // Position in the full beam-shear table, not in this one; the unit is looked up by it
        // because only some of those columns are shown here.
        int unitColumn;
    };
    static constexpr Column kColumns[kShearTableColumns] = {
        {33250, 1},  {33360, 2},  {45008, 5},  {33097, 6},  {33251, 7},  {45009, 8},  {33252, 10},
        {33253, 11}, {45061, 12}, {45062, 13}, {45063, 14}, {33254, 15}, {33255, 21}};
    constexpr int kNoShearSteel = 33246, kWebTooSmall = 33247, kFails = 33248, kMinimumSteel = 33245;
    constexpr double kPi = 3.14159265358979323846;
    const ShearLocationRecord r = shear.ResultAt(0);
    auto* grid = new CReportGrid(view);
    grid->SetMarginsInChars(1, 1, 0, 0);
    grid->SetColumnCount(kShearTableColumns);
    grid->SetRowCount(3);
    grid->SetHeaderRowCount(2);
    grid->SetHeaderColumnCount(0);
    for (int c = 0; c < kShearTableColumns; ++c) {
        grid->SetCellText(0, c, LoadStr(kColumns[c].title));
        grid->SetColumnUnit(OutBeamShear::GetTableColumnUnit(kColumns[c].unitColumn), c);
    }
    // Theta is a plain number of degrees: its unit cell says so.
    constexpr int kTheta = 10, kDegrees = 86991;
    grid->SetCellText(grid->GetHeaderRowCount() - 1, kTheta, LoadStr(kDegrees));
    // A spacing of exactly 9999 marks that no shear steel was set, and a steel ratio of 99998 or
    // more marks a section that fails. Both marks only choose the remark in the last column.
    const bool noSteel = r.setSpacing[0] == 9999.0f;
    const bool fails = r.steelRatio >= 99998.0f;
    const float values[kShearTableColumns - 1] = {
        r.designShear,          r.designMoment,     r.effectiveDepth,       r.tensionSteelArea,
        r.webWidth,             r.concreteShearCapacity, r.shearCapacity,   r.maxShearCapacity,
        r.minShearCapacity,     r.steelShearCapacity,
        static_cast<float>(r.strutAngle * 180.0 / kPi), r.steelRatio};
    for (int c = 0; c < kShearTableColumns - 1; ++c) {
        // A capacity or a ratio of 99999 is no value: the cell stays empty.
        if (c >= 5 && !(values[c] < 99998.0f)) continue;
        grid->SetCellValue(2, c, values[c]);
    }
    std::string comment;
    // The cell holds one remark, so the order of the tests is the priority: a web or depth too
    // small to work with, then failure, then no shear steel, then minimum steel. A section that
    // fails and also has no spacing set shows the failure.
    if (r.webWidth < 20.0f || r.effectiveDepth < 0.1f) comment = LoadStr(kWebTooSmall);
    else if (fails) {
        char value[32];
        std::snprintf(value, sizeof value, "%.1f", static_cast<double>(r.maxShearCapacity));
        // The string ends where the number belongs, so the largest shear capacity is appended to
        // it.
        comment = LoadStr(kFails) + value;
    }
    else if (noSteel) comment = LoadStr(kNoShearSteel);
    else if (r.minSteelCode != 0) comment = LoadStr(kMinimumSteel);
    grid->SetCellText(2, kShearTableColumns - 1, comment);
    auto* container = new CGlyph(view);
    const std::vector<std::string> lines = shear.DesignCommentLines(0);
    if (lines.empty()) {
        // Whatever comes last in the container carries the bottom margin: the table here, the text
        // when there are comment lines.
        grid->SetMarginsInChars(1, 1, 0, 1);
        container->AddChild(grid);
        return container;
    }
    container->AddChild(grid);
    auto* text = new CTextGlyph(view);
    text->SetMarginsInChars(1, 0.5f, 0, 1);
    for (const std::string& line : lines) text->AddLine(line, 0, false);
    container->AddChild(text);
    return container;
}

// Shows the service results the way BuildFlexuralTable shows the ultimate ones: a summary of one
// or two rows, comments, then a layer table for each row. The item's own rule decides on the
// second row, from the moments and the modified moments of both records.
CGlyph* BuildWorkingStressTable(OutXSection& item, PrintViewState* view) {
    static constexpr Heading kHeadings[13] = {
        {33199, 2, 33210}, {0, 0, 33211}, {33218, 4, 33212}, {0, 0, 13391}, {0, 0, 13392},
        {0, 0, 33217},     {33219, 7, 33213}, {0, 0, 33214}, {0, 0, 33215}, {0, 0, 33216},
        {0, 0, 33220},     {0, 0, 33221}, {0, 0, 33222}};
    SectionResultRecord& r0 = item.Result(0);
    SectionResultRecord& r1 = item.Result(1);
    const bool second = OutXSection::HasSecondServiceRow(r0.serviceMoment(), r1.serviceMoment(),
                                                         r0.serviceModMoment(), r1.serviceModMoment());
    // Three header rows and one or two rows of data make 4 or 5.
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
    // Unlike the flexural table this one does not depend on a report id: its layer tables are
    // always added.
    for (short d = 0; d < (second ? 2 : 1); ++d) container->AddChild(BuildLayerTable(item, item.serviceLayers, d, view));
    return container;
}

// A single row from the first stress-limit record, followed by its layers. The columns are a
// selection from the service table with top and bottom steel side by side, so SummaryGrid, which
// takes units by running position, cannot lay it out.
CGlyph* BuildStressLimitTable(OutXSection& item, PrintViewState* view) {
    // Each column's heading and the column of the service table whose unit
    // it takes.
    struct Column {
        Heading heading;
        // The index counts the columns of BuildWorkingStressTable from zero. Both steel columns at
        // the end name column 9, the extra tension area, since they share its unit.
        int serviceColumn;
    };
    static constexpr Column kColumns[7] = {
        {{33218, 3, 33212}, 2}, {{0, 0, 13391}, 3}, {{0, 0, 13392}, 4}, {{33219, 2, 33213}, 6},
        {{0, 0, 33214}, 7},     {{33216, 2, 13391}, 9}, {{0, 0, 13392}, 9}};
    auto* grid = new CReportGrid(view);
    grid->SetMarginsInChars(1, 1, 0, 0);
    grid->SetColumnCount(7);
    grid->SetRowCount(4);
    grid->SetHeaderRowCount(3);
    grid->SetHeaderColumnCount(0);
    for (int c = 0; c < 7; ++c) {
        const Heading& h = kColumns[c].heading;
        if (h.group > 0) {
            grid->SetCellText(0, c, LoadStr(h.group));
            if (h.groupColumns > 1) grid->MergeCells(0, c, 0, c + h.groupColumns - 1);
        }
        grid->SetCellText(1, c, LoadStr(h.title));
        // The added 1 skips the location column at the start of the unit map, as in SummaryGrid.
        grid->SetColumnUnit(item.GetColumnUnitId(kServiceTable, kColumns[c].serviceColumn + 1), c);
    }
    const OutXSection::StressLimitResult& r = item.stressLimit[0];
    const float values[7] = {r.axialStress,       r.topStress,        r.bottomStress,    r.compressionStress,
                             r.neutralAxisDepth, r.topExtraSteel, r.bottomExtraSteel};
    for (int c = 0; c < 7; ++c) grid->SetCellValue(3, c, values[c]);
    grid->SetMarginsInChars(1, 1, 0, 1);
    auto* container = new CGlyph(view);
    container->AddChild(grid);
    container->AddChild(BuildLayerTable(item, item.stressLimitLayers, 0, view));
    return container;
}

namespace {

// The units of the one-row tables, in the unit system of the layer
// table's columns.
enum class Quantity { Length, Area, Inertia, Modulus, Stress, Force, Moment, Strain, Ratio };

// Finds the unit id for a quantity by borrowing that of a column which already shows it. The layer
// table gives area from column 1, length from 2, force from 5, stress from 6 and strain from 9, so
// reordering its columns would also change the units of the one-row tables.
int UnitOf(OutXSection& item, Quantity q) {
    int sys = 0;
    const int length = item.GetLayerColumnUnitId(2);
    for (int k = 0; k < 3; ++k)
        if (OutXSection::LayerColumnUnitIdOf(2, k) == length) sys = k;
    switch (q) {
    case Quantity::Length: return OutXSection::LayerColumnUnitIdOf(2, sys);
    case Quantity::Area: return OutXSection::LayerColumnUnitIdOf(1, sys);
    // The unit map counts the location column, so index 6 is column 5 of the service table, the
    // gross second moment. In the same way indices 2 and 5 of the ultimate table are its columns 1
    // and 4.
    case Quantity::Inertia: return item.GetColumnUnitId(kServiceTable, 6);  // as "Igross Transform"
    // No table has a column for the section modulus, so its ids are given here for each unit
    // system.
    case Quantity::Modulus: return sys == 0 ? 741 : sys == 1 ? 743 : 745;
    case Quantity::Stress: return OutXSection::LayerColumnUnitIdOf(6, sys);
    case Quantity::Force: return OutXSection::LayerColumnUnitIdOf(5, sys);
    case Quantity::Moment: return item.GetColumnUnitId(kUltimateTable, 2);  // as "M*"
    case Quantity::Strain: return OutXSection::LayerColumnUnitIdOf(9, sys);
    case Quantity::Ratio: return item.GetColumnUnitId(kUltimateTable, 5);  // as "ku"
    }
    // Reached only for a value outside the enumeration.
    return 652;
}

struct OneRowColumn {
    // Heading, unit and value sit together here, so a column can be added without keeping separate
    // arrays in step.
    Heading heading;
    Quantity quantity;
    float value;
};

// A table of one data row: the group headings (when any) and the column
// headings over the units, as the summary tables have them.
CReportGrid* OneRowTable(OutXSection& item, PrintViewState* view, const std::vector<OneRowColumn>& columns) {
    bool groups = false;
    for (const OneRowColumn& c : columns) groups = groups || c.heading.group > 0;
    // Without a group heading the table drops that row. The headings then stand in row 0, the
    // units in row 1 and the value in row 2; with groups each moves down by one.
    const int head = groups ? 3 : 2;
    const int n = static_cast<int>(columns.size());
    auto* grid = new CReportGrid(view);
    grid->SetMarginsInChars(1, 1, 0, 1);
    grid->SetColumnCount(n);
    grid->SetRowCount(head + 1);
    grid->SetHeaderRowCount(head);
    grid->SetHeaderColumnCount(0);
    for (int c = 0; c < n; ++c) {
        const Heading& h = columns[static_cast<size_t>(c)].heading;
        if (h.group > 0) {
            grid->SetCellText(0, c, LoadStr(h.group));
            if (h.groupColumns > 1) grid->MergeCells(0, c, 0, c + h.groupColumns - 1);
        }
        // The heading row is two above the data row in both layouts, with the units between them.
        grid->SetCellText(head - 2, c, LoadStr(h.title));
        grid->SetColumnUnit(UnitOf(item, columns[static_cast<size_t>(c)].quantity), c);
        grid->SetCellValue(head, c, columns[static_cast<size_t>(c)].value);
    }
    return grid;
}

constexpr int kStrGrossSection = 87671, kStrPrestress = 87672;
constexpr int kStrDepthTitle = 33848, kStrArea = 33839, kStrCentroidDepth = 33336, kStrIgross = 87665;
constexpr int kStrModulus = 87664, kStrTensileStrength = 87666, kStrPrestressForce = 33842;
constexpr int kStrPrestressMoment = 87662, kStrMcr = 87663, kStrMdec = 45007;
constexpr int kStrNeutralAxisDepth = 33397, kStrDtens = 33207, kStrKu = 33204, kStrFaceStrain = 87669;

// The gross section's columns, the first under the group heading spanning
// `span` columns.
std::vector<OneRowColumn> GrossColumns(const OutXSection::GrossSectionResult& r, int span) {
    // Always five columns; the span is passed in because a caller may add more under the same
    // group heading. The span must equal the columns that follow up to the next group.
    return {{{kStrGrossSection, span, kStrDepthTitle}, Quantity::Length, r.depth},
            {{0, 0, kStrArea}, Quantity::Area, r.area},
            {{0, 0, kStrCentroidDepth}, Quantity::Length, r.centroidDepth},
            {{0, 0, kStrIgross}, Quantity::Inertia, r.inertia},
            {{0, 0, kStrModulus}, Quantity::Modulus, r.modulus}};
}

}  // namespace

// One row of nine columns and no layer table. The gross section's heading spans 6 because the
// tensile strength is put under it, the prestress heading covers the next 2, and the cracking
// moment stands alone at the end.
CGlyph* BuildCrackingMomentTable(OutXSection& item, PrintViewState* view) {
    const OutXSection::GrossSectionResult& r = item.crackingResult;
    std::vector<OneRowColumn> columns = GrossColumns(r, 6);
    columns.push_back({{0, 0, kStrTensileStrength}, Quantity::Stress, r.tensileStrength});
    columns.push_back({{kStrPrestress, 2, kStrPrestressForce}, Quantity::Force, r.prestressForce});
    columns.push_back({{0, 0, kStrPrestressMoment}, Quantity::Moment, r.prestressMoment});
    columns.push_back({{0, 0, kStrMcr}, Quantity::Moment, r.moment});
    auto* container = new CGlyph(view);
    container->AddChild(OneRowTable(item, view, columns));
    return container;
}

// One row of eight columns, with the gross section over 5 and the prestress over 2, then the
// layers. It reads the same type of record as the cracking moment table, but from a different
// result of the item.
CGlyph* BuildDecompressionTable(OutXSection& item, PrintViewState* view) {
    const OutXSection::GrossSectionResult& r = item.decompressionResult;
    auto* container = new CGlyph(view);
    // The test comes before any column is made, since without tendon layers neither table is
    // printed.
    if (r.tendonLayers == 0) {
        // Nothing to decompress: the page says so rather than print zeros.
        auto* text = new CTextGlyph(view);
        text->SetMarginsInChars(1, 0.5f, 0, 1);
        text->AddLine(LoadStr(kStrNoTendon), 0, false);
        container->AddChild(text);
        return container;
    }
    std::vector<OneRowColumn> columns = GrossColumns(r, 5);
    columns.push_back({{kStrPrestress, 2, kStrPrestressForce}, Quantity::Force, r.prestressForce});
    columns.push_back({{0, 0, kStrPrestressMoment}, Quantity::Moment, r.prestressMoment});
    columns.push_back({{0, 0, kStrMdec}, Quantity::Moment, r.moment});
    container->AddChild(OneRowTable(item, view, columns));
    container->AddChild(BuildLayerTable(item, item.decompressionLayers, 0, view));
    return container;
}

// None of the columns has a group heading, so OneRowTable uses two header rows. The layers after
// it come from the strain calculation's own store, in direction 0.
CGlyph* BuildStrainTable(OutXSection& item, PrintViewState* view) {
    const OutXSection::StrainResult& r = item.strainResult;
    const std::vector<OneRowColumn> columns = {
        {{0, 0, kStrDepthTitle}, Quantity::Length, r.depth},
        {{0, 0, kStrNeutralAxisDepth}, Quantity::Length, r.neutralAxisDepth},
        {{0, 0, kStrDtens}, Quantity::Length, r.effectiveDepth},
        {{0, 0, kStrKu}, Quantity::Ratio, r.ku},
        {{0, 0, kStrFaceStrain}, Quantity::Strain, r.faceStrain}};
    auto* container = new CGlyph(view);
    container->AddChild(OneRowTable(item, view, columns));
    container->AddChild(BuildLayerTable(item, item.strainLayers, 0, view));
    return container;
}

// True only for a graphics node directly under the input node. The index is checked before any
// label is read, so a null tree, an invalid node or a graphics node at the root gives false.
bool IsInputPictureNode(CTreeDoc* tree, int node) {
    if (!tree || !tree->IsValidIndex(node) || tree->GetLabelId(node) != kGraphicsLabel) return false;
    const int parent = tree->GetParentIndex(node);
    return tree->IsValidIndex(parent) && tree->GetLabelId(parent) == kInputLabel;
}

namespace {

// The report: the pages of the ticked nodes in the tree's order, each page
// once (a folder's graphics and text share theirs) and each calculated as
// it is built; with no node ticked, the input page.
CGlyph* ReportPages(CXSectionDoc& doc, CTreeDoc* tree, PrintViewState* view) {
    auto root = std::make_unique<CGlyph>(view);
    // A page is known by its deciding label; the input's picture and its
    // tables are two pages.
    std::set<std::pair<int, int>> shown;
    for (int n = 0; n < tree->GetCount(); ++n) {
        // Only check boxes that are on produce pages; folders are passed over even if something
        // below them is ticked.
        if (tree->GetNodeType(n) != kNodeCheckBox || tree->GetNodeState(n) != kStateOn) continue;
        const int parent = tree->GetParentIndex(n);
        // The deciding label is the parent's where there is one, the same choice that
        // BuildOutputGlyph makes, so nodes with equal keys would give the same page.
        const int page = parent >= 0 ? tree->GetLabelId(parent) : tree->GetLabelId(n);
        const int part = page == kInputLabel && IsInputPictureNode(tree, n) ? kGraphicsLabel : 0;
        // With graphics and text both ticked under shear design, each has the key {33359, 0} and
        // the second is skipped. Under the input they have {233, 21725} and {233, 0} and give two
        // pages. The key is stored before the page is built, so a sibling does not try again when
        // there is no page.
        if (!shown.insert({page, part}).second) continue;
        CGlyph* glyph = BuildOutputGlyph(doc, tree, n, view);
        if (!glyph) continue;
        // The break goes before each page except the first, so the report does not open with an
        // empty sheet.
        if (root->GetChildCount() > 0) glyph->SetPageBreakBefore(true);
        // Ties the page to the tree node it was built from, the first ticked one when several
        // share it.
        glyph->SetItemId(n);
        root->AddChild(glyph);
    }
    if (root->GetChildCount() == 0) root->AddChild(InputPage(doc, view));
    return root.release();
}

}  // namespace

// Returns null for an invalid node or one without a page, which ReportPages skips. The tests run
// from the special to the general: column pages, the whole report, the warnings, and then the
// label.
CGlyph* BuildOutputGlyph(CXSectionDoc& doc, CTreeDoc* tree, int node, PrintViewState* view) {
    if (!tree || !tree->IsValidIndex(node)) return nullptr;
    // A column's interaction diagrams are pages of its own.
    if (auto* column = dynamic_cast<CColumnDoc*>(&doc))
        if (CGlyph* page = columnreport::BuildOutputGlyph(*column, tree, node, view)) return page;
    if (tree->GetLabelId(node) == kReportLabel && tree->GetParentIndex(node) < 0 && !dynamic_cast<CColumnDoc*>(&doc))
        return ReportPages(doc, tree, view);
    // Judged by the node's own label and therefore ahead of the parent lookup, which would hide it
    // if the warnings node had a parent.
    if (tree->GetLabelId(node) == kWarningsLabel) return WarningsPage(doc, view);
    const int parent = tree->GetParentIndex(node);
    // A node below another takes its parent's label, so the graphics and text entries of a folder
    // lead to the same page; a node at the root uses its own.
    const int label = tree->IsValidIndex(parent) ? tree->GetLabelId(parent) : tree->GetLabelId(node);
    switch (label) {
    case kInputLabel: return IsInputPictureNode(tree, node) ? InputPicturePage(doc, view) : InputPage(doc, view);
    case kFlexuralCapacityLabel: return FlexuralPage(doc, label, view);
    case kFlexuralDesignLabel: return FlexuralDesignPage(doc, view);
    case kWorkingStressLabel: return WorkingStressPage(doc, view);
    case kShearDesignLabel: return ShearDesignPage(doc, view);
    case kTransferStressLabel: return TransferStressPage(doc, view);
    case kDecompressionLabel: return DecompressionPage(doc, view);
    case kCrackingMomentLabel: return CrackingMomentPage(doc, view);
    case kStrainLabel: return StrainPage(doc, view);
    default: return nullptr;
    }
}

}  // namespace xsreport
