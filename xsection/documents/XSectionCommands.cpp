// The property and check commands of a cross section: area, centroid,
// perimeter, the widths at a reference line and the drawing check. Numbers
// are shown in mm with the formats of the string table (printf).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "document/DocumentHost.h"
#include "output/OutputDataItem.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "xsection/documents/ReinTendons.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/items/XSectionItems.h"

namespace xscommands {

constexpr int kStrArea = 70608;       // "Area: %.5g"
constexpr int kStrCentroid = 70609;   // "Centroid: %.5g, %0.5g"
constexpr int kStrPerimeter = 70619;  // "Perimeter: %.5g"
constexpr int kStrTopBottom = 70620;  // "TopLen: %.5g, BotLen: %.5g"
constexpr int kStrLeftRight = 70621;  // "LeftLen: %.5g, RightLen: %.5g"
constexpr int kStrCheck = 70622;      // the four lines of the drawing check
constexpr int kStrCheckCaption = 70623;
constexpr int kStrPass = 70624;
constexpr int kStrFail = 70625;
constexpr int kStrOverlapped = 33732;    // "%s shapes overlapped."
constexpr int kStrNotConnected = 33733;  // "Not all solid shapes are connected to each other."
constexpr int kStrVoidOutside = 33734;   // "Not all void shapes are inside solid shapes."
constexpr int kStrBarsOutside = 33735;   // "Some reinforcement lies outside the concrete: ..."
constexpr int kStrCheckBars = 76584;    // the two lines of the bar check
constexpr int kStrBarsInVoid = 76585;   // "Some reinforcement lies in a void shape: ..."
constexpr int kStrBarsOverlap = 76586;  // "Some bars overlap each other: ..."
constexpr int kStrSolid = 1019;
constexpr int kStrVoid = 1022;
constexpr int kStrShapeNotANumber = 79167;  // "%1 %2: a size or position is not a number ..."
constexpr int kMsgNotANumber = 79162;       // "%1: the value is not a number or is infinite ..."
constexpr int kMsgBeyondLimit = 79169;      // "%1: the value %2 is beyond the allowable limit ..."

// A shape whose place or size is not a number, or is infinite (a damaged
// or hand-edited file): its outline, area and every test against it are
// meaningless.
// A size or place within the limit a typed number keeps to (a damaged
// file may hold any float).
bool IsSoundNumber(double v) { return std::isfinite(v) && std::fabs(v) <= CGridDataItemList::kTypedNumberLimit; }

bool IsFiniteShape(const CShape2D& s) {
    CFRect box;
    s.GetBoundingRect(box);
    return std::isfinite(s.GetArea()) && IsSoundNumber(s.GetOriginX()) && IsSoundNumber(s.GetOriginY()) &&
           IsSoundNumber(box.minX) && IsSoundNumber(box.maxX) && IsSoundNumber(box.minY) && IsSoundNumber(box.maxY);
}

std::string Printf(int stringId, double a, double b = 0.0) {
    const std::string format = LoadStr(stringId);
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format.c_str(), a, b);
    return buffer;
}

std::string Printf4(int stringId, const std::string& a, const std::string& b, const std::string& c,
                    const std::string& d) {
    const std::string format = LoadStr(stringId);
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format.c_str(), a.c_str(), b.c_str(), c.c_str(), d.c_str());
    return buffer;
}

void Show(const std::string& text) {
    if (!text.empty()) plat::Ui().MessageBox(text, plat::MsgOk);
}

}  // namespace xscommands

CShapeList CXSectionDoc::SectionShapesCopy() const {
    CShapeList copy;
    for (int i = 0; i < shapeList_.GetCount(); ++i) {
        const CShape2D* s = shapeList_.GetAt(i);
        if (!s->IsReferenceLine()) copy.Add(s->Clone());
    }
    copy.RebuildOutline();
    return copy;
}

std::string CXSectionDoc::SectionAreaText() const {
    return xscommands::Printf(xscommands::kStrArea, SectionShapesCopy().GetArea());
}

std::string CXSectionDoc::SectionPerimeterText() const {
    CShapeList copy = SectionShapesCopy();
    return xscommands::Printf(xscommands::kStrPerimeter, copy.GetPerimeter());
}

std::string CXSectionDoc::SectionCentroidText() const {
    const CFPoint c = shapeList_.GetCentroid();
    return xscommands::Printf(xscommands::kStrCentroid, c.x, c.y);
}

std::string CXSectionDoc::SectionLengthsText() const {
    // The last reference line in drawing order gives the level and the
    // direction; a level of exactly 0 (or none) shows nothing.
    float level = 0.0f;
    bool horizontal = true;
    for (int i = 0; i < shapeList_.GetCount(); ++i)
        if (const auto* line = dynamic_cast<const CRefLine*>(shapeList_.GetAt(i))) {
            level = line->GetLevel();
            horizontal = line->IsHorizontal();
        }
    if (level == 0.0f) return std::string();
    CShapeList copy = SectionShapesCopy();
    float before = 0.0f, after = 0.0f;
    copy.GetWidthsAtLine(level, horizontal, &before, &after);
    return xscommands::Printf(horizontal ? xscommands::kStrTopBottom : xscommands::kStrLeftRight, before, after);
}

std::string CXSectionDoc::CheckShapesText() const {
    const std::string pass = LoadStr(xscommands::kStrPass), fail = LoadStr(xscommands::kStrFail);
    auto word = [&](bool ok) { return ok ? pass : fail; };
    int voidIndex = -1;
    std::string text =
        xscommands::Printf4(xscommands::kStrCheck, word(!shapeList_.FindOverlap(1)), word(!shapeList_.FindOverlap(0)),
                            word(shapeList_.AreSolidsConnected()), word(shapeList_.FindVoidOutsideSolids(&voidIndex)));
    // The bars: none in a void, no two on each other.
    std::string bars = LoadStr(xscommands::kStrCheckBars);
    for (bool ok : {!shapeList_.HasBarsInVoids(), !shapeList_.HasOverlappingBars()}) {
        const size_t at = bars.find("%s");
        if (at != std::string::npos) bars.replace(at, 2, word(ok));
    }
    return text + bars;
}

std::vector<std::string> CXSectionDoc::ShapesNotFinite() const {
    // Each shape by its kind and its place in the drawing ("Rectangle 1"),
    // each bar by its set's shape, the bar's kind and its place in the set.
    std::vector<std::string> names;
    auto name = [](const CShape2D& s, int number) { return s.GetTypeName() + " " + std::to_string(number); };
    for (int i = 0; i < shapeList_.GetCount(); ++i) {
        const CShape2D* s = shapeList_.GetAt(i);
        if (!s) continue;
        if (!xscommands::IsFiniteShape(*s)) names.push_back(name(*s, i + 1));
        for (const CReinforcement& set : shapeList_.GetReinforcement(s))
            for (size_t b = 0; b < set.bars.size(); ++b)
                if (set.bars[b].shape && !xscommands::IsFiniteShape(*set.bars[b].shape))
                    names.push_back(name(*s, i + 1) + ", " + name(*set.bars[b].shape, static_cast<int>(b) + 1));
    }
    return names;
}

std::vector<std::string> CXSectionDoc::ListNonFiniteInput() {
    std::vector<std::string> fields;
    for (const std::string& shape : ShapesNotFinite()) fields.push_back(shape);
    if (dataSets_)
        for (const CGridDataItemList::NonFiniteCell& cell : dataSets_->FindNonFiniteCells()) fields.push_back(cell.name);
    return fields;
}

std::vector<std::string> CXSectionDoc::CalculationMessages() {
    std::vector<std::string> lines;
    COutputDataItemList* list = GetOutputItemList();
    if (!list) return lines;
    const CErrorList& errors = list->GetErrorList();
    for (int i = 0; i < errors.GetCount(); ++i)
        if (const CError* e = errors.GetAt(i)) {
            const std::string text = e->GetText();
            if (std::find(lines.begin(), lines.end(), text) == lines.end()) lines.push_back(text);
        }
    return lines;
}

bool CXSectionDoc::CalculationPosted(int msgId) {
    COutputDataItemList* list = GetOutputItemList();
    if (!list) return false;
    const CErrorList& errors = list->GetErrorList();
    for (int i = 0; i < errors.GetCount(); ++i)
        if (const CError* e = errors.GetAt(i); e && e->msgId == msgId) return true;
    return false;
}

int CXSectionDoc::CheckDrawing() {
    if (!dataSets_) return 0;
    dataSets_->ClearErrors();
    int errors = 0;
    auto add = [&](const std::string& text, bool warning) {
        // No string id of its own: the text is the message; it points at
        // the editor (view 42).
        dataSets_->AddErrorText(-1, warning ? 1 : 0, -1, -1, 42, text, std::string());
        errors += warning ? 0 : 1;
    };
    // A number that is not one, in a grid or in the drawing, is named
    // first and stops the section's calculation: the section's limits let
    // it through, and the drawing's tests against it mean nothing.
    if (dataSets_->AddNonFiniteErrors(-1, -1) >= 0)
        for (int i = 0; i < dataSets_->GetErrorCount(); ++i)
            if (const CError* e = dataSets_->GetError(i);
                e && (e->msgId == xscommands::kMsgNotANumber || e->msgId == xscommands::kMsgBeyondLimit))
                ++errors;
    const std::vector<std::string> shapes = ShapesNotFinite();
    for (const std::string& shape : shapes) add(FormatMessageArgs(LoadStr(xscommands::kStrShapeNotANumber), shape), false);
    if (!shapes.empty()) return errors;
    auto overlapped = [](int kindStringId) {
        std::string text = LoadStr(xscommands::kStrOverlapped);
        const size_t at = text.find("%s");
        if (at != std::string::npos) text.replace(at, 2, LoadStr(kindStringId));
        return text;
    };
    if (shapeList_.FindOverlap(1)) add(overlapped(xscommands::kStrSolid), false);
    if (shapeList_.FindOverlap(0)) add(overlapped(xscommands::kStrVoid), false);
    if (!shapeList_.AreSolidsConnected()) add(LoadStr(xscommands::kStrNotConnected), true);
    int outside = -1;
    if (!shapeList_.FindVoidOutsideSolids(&outside)) add(LoadStr(xscommands::kStrVoidOutside), false);
    // A bar in no concrete carries nothing the section could develop: the
    // section is not calculated with it.
    if (shapeList_.HasBarsOutsideShapes()) add(LoadStr(xscommands::kStrBarsOutside), false);
    // A bar in a void has no concrete round it; two bars on each other
    // would count the same steel twice.
    if (shapeList_.HasBarsInVoids()) add(LoadStr(xscommands::kStrBarsInVoid), false);
    if (shapeList_.HasOverlappingBars()) add(LoadStr(xscommands::kStrBarsOverlap), false);
    // Each set of prestressing steel whose tendon force is more than its
    // steel takes (one read from a file; the pattern dialog refuses them).
    auto checkForce = [&](const CReinforcement& set) {
        std::string message;
        if (set.formula && !reinplace::CheckTendonForce(*this, *set.formula, &message)) add(message, false);
    };
    for (int i = 0; i < shapeList_.GetCount(); ++i)
        for (const CReinforcement& set : shapeList_.GetReinforcement(shapeList_.GetAt(i))) checkForce(set);
    for (const CReinLine& line : shapeList_.GetReinLines())
        for (const CReinforcement& set : line.sets) checkForce(set);
    return errors;
}

bool CXSectionDoc::CheckInput(int mode, int highestId, bool withResults) {
    if (!dataSets_) return false;
    CheckDrawing();
    return CheckAndReport(mode, highestId, withResults, dataSets_.get(), nullptr, false, true);
}

void CXSectionDoc::OnSectionArea() { xscommands::Show(SectionAreaText()); }
void CXSectionDoc::OnSectionCentroid() { xscommands::Show(SectionCentroidText()); }
void CXSectionDoc::OnSectionPerimeter() { xscommands::Show(SectionPerimeterText()); }
void CXSectionDoc::OnSectionLengths() { xscommands::Show(SectionLengthsText()); }

void CXSectionDoc::OnCheckShapes() {
    plat::Ui().MessageBox(CheckShapesText(), plat::MsgOk | plat::MsgIconInformation, LoadStr(xscommands::kStrCheckCaption));
}
