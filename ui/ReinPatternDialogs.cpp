#include "ui/ReinPatternDialogs.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "defaults/items/DefMatReinforcement.h"
#include "defaults/items/DefReinBar.h"
#include "foundation/UnitConverter.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "ui/XSectionDialogs.h"
#include "xsection/documents/ReinPlacement.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/geometry/ReinFormulas.h"
#include "xsection/geometry/ReinLines.h"
#include "xsection/items/XSectionItems.h"

namespace reindlg {

constexpr int kDialogTemplate = 219;
constexpr int kAddCaption = 33107;        // "Add Element Reinforcement"
constexpr int kAddLineCaption = 33680;    // "Add Line Reinforcement"
constexpr int kFrpNotYet = 33737;         // "The FRP option is not available yet."
constexpr int kInvalidInput = 33111;      // "Invalid Input"
constexpr int kTypeWord = 33282;          // "Type"
constexpr int kSizeWord = 21496;          // "Size"
constexpr int kBundleCaption = 33117;     // "Number of bundled bars"
constexpr int kTypeCaption = 78900;       // "Reinforcement Type:"
constexpr int kCoverOutOfShape = 78901;   // the cover beyond half the shape
constexpr int kBarsDoNotFit = 78902;      // bars that would overlap
constexpr int kSpacingNotPositive = 78903;
constexpr int kCountNegative = 78904;
constexpr int kTypeNotYet = 78905;        // mesh and tendon patterns
constexpr int kPatternCaption = 78906;    // "Pattern"
constexpr int kCoverNotPositive = 78907;
constexpr int kOffsetOutside = 78908;
constexpr int kOk = 78821, kCancel = 78822;

// The reinforcement types of level 1, row = type.
constexpr int kTypeTexts[] = {21710, 21709, 21494, 21495, 21708, 21713};

// The bar area a new set's size is chosen nearest to (mm2).
constexpr float kDefaultBarArea = 600.0f;


namespace {

// The label text id of each field.
int FieldText(int id) {
    switch (id) {
    case kRectCoverLeft: return 78910;
    case kRectCoverRight: return 78911;
    case kRectCoverTop: return 78912;
    case kRectCoverBottom: return 78913;
    case kRectBarsLeft: return 78914;
    case kRectBarsRight: return 78915;
    case kRectBarsTop: return 78916;
    case kRectBarsBottom: return 78917;
    case kRectNoCorner:
    case kQuadNoCorner: return 78918;
    case kOffsetX: return 78919;
    case kOffsetY: return 78920;
    case kOffsetDirection: return 78921;
    case kCircleCount: return 78922;
    case kCircleCover:
    case kCircleSpacingCover: return 78923;
    case kCircleStartAtTop:
    case kCircleSpacingStartAtTop: return 78924;
    case kCircleSpacing: return 78925;
    case kQuadCoverSide1: return 78926;
    case kQuadCoverSide2: return 78927;
    case kQuadCoverArc: return 78928;
    case kQuadBarsSide1: return 78929;
    case kQuadBarsSide2: return 78930;
    case kQuadBarsArc: return 78931;
    case kDistanceToEnd: return 78932;
    case kLineCover:
    case kLineSpacingCover: return 78923;
    case kLineStartCover:
    case kLineSpacingStartCover: return 78935;
    case kLineEndCover:
    case kLineSpacingEndCover: return 78936;
    case kLineCount: return 78922;
    case kLineSpacing: return 78925;
    case kLineNoCorner:
    case kLineSpacingNoCorner: return 78918;
    default: return 0;
    }
}

bool IsCheck(int id) {
    return id == kRectNoCorner || id == kQuadNoCorner || id == kCircleStartAtTop || id == kCircleSpacingStartAtTop ||
           id == kLineNoCorner || id == kLineSpacingNoCorner;
}

bool IsCount(int id) {
    return id == kRectBarsLeft || id == kRectBarsRight || id == kRectBarsTop || id == kRectBarsBottom ||
           id == kCircleCount || id == kQuadBarsSide1 || id == kQuadBarsSide2 || id == kQuadBarsArc || id == kLineCount;
}

// Two bars of the set overlap (centres nearer than the sum of their radii,
// with a hundredth of a mm to spare for bars that just touch); tag receives
// the placement tag (the side) of the second of them.
bool BarsOverlap(const CReinforcement& set, int* tag) {
    for (size_t i = 0; i < set.bars.size(); ++i)
        for (size_t j = i + 1; j < set.bars.size(); ++j) {
            const CFPoint a = rein::BarCentre(set.bars[i]), b = rein::BarCentre(set.bars[j]);
            CFRect ra, rb;
            set.bars[i].shape->GetBoundingRect(ra);
            set.bars[j].shape->GetBoundingRect(rb);
            const float reach = (std::fabs(ra.maxX - ra.minX) + std::fabs(rb.maxX - rb.minX)) * 0.5f;
            if (std::hypot(a.x - b.x, a.y - b.y) < reach - 0.01f) {
                *tag = set.bars[j].fields.placementTag;
                return true;
            }
        }
    return false;
}

// The smaller of the shape's width and height.
float SmallerSide(const CShape2D& shape) {
    CFRect r;
    shape.GetBoundingRect(r);
    return std::min(std::fabs(r.maxX - r.minX), std::fabs(r.maxY - r.minY));
}

}  // namespace

}  // namespace reindlg

// ---------------------------------------------------------------- the base

CSwitchDlg::CSwitchDlg(CXSectionDoc& doc, const CShape2D& shape, void* parent)
    : CDlgBase(reindlg::kDialogTemplate, parent), doc_(doc), shape_(&shape) {
    using namespace reindlg;
    SetCaption(LoadStr(kAddCaption));
    BuildControls();
}

CSwitchDlg::CSwitchDlg(CXSectionDoc& doc, const CReinLine& line, void* parent)
    : CDlgBase(reindlg::kDialogTemplate, parent), doc_(doc), line_(&line) {
    using namespace reindlg;
    SetCaption(LoadStr(kAddLineCaption));
    BuildControls();
}

void CSwitchDlg::AddField(int id, int labelId, int row, bool check) {
    using namespace reindlg;
    if (check) {
        AddControl(id, DlgControl::check, LoadStr(FieldText(id)), row, 0, 2);
        return;
    }
    AddControl(labelId, DlgControl::label, LoadStr(FieldText(id)), row, 0);
    AddControl(id, DlgControl::edit, "", row, 1);
}

void CSwitchDlg::BuildControls() {
    using namespace reindlg;
    // The material cascade, one level a row.
    for (int i = 0; i < 5; ++i) {
        AddControl(kLevel1 + i + kCaptionOffset, DlgControl::label, i == 0 ? LoadStr(kTypeCaption) : "", i, 0);
        AddControl(kLevel1 + i, DlgControl::combo, "", i, 1, 3);
    }
    // The list of the patterns, then the page of the one chosen.
    AddControl(kPatternList - 1, DlgControl::label, LoadStr(kPatternCaption), 5, 0);
    AddControl(kPatternList, DlgControl::list, "", 6, 0, 4);
    const int pagesRow = 7;
    const std::vector<std::vector<int>> pageFields = {
        FieldsOf(kPatternRectNumber), FieldsOf(kPatternCircleNumber), FieldsOf(kPatternCircleSpacing),
        FieldsOf(kPatternQuadNumber), FieldsOf(kPatternRectGeneralBar), FieldsOf(kPatternLineNumber),
        FieldsOf(kPatternLineSpacing)};
    for (const std::vector<int>& fields : pageFields)
        for (size_t k = 0; k < fields.size(); ++k)
            AddField(fields[k], fields[k] + kLabelOffset, pagesRow + static_cast<int>(k), IsCheck(fields[k]));
    AddField(kDistanceToEnd, kDistanceToEnd + kLabelOffset, pagesRow + 10);
    AddControl(kIdOk, DlgControl::button, LoadStr(kOk), pagesRow + 11, 2).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, LoadStr(kCancel), pagesRow + 11, 3);
}

std::vector<int> CSwitchDlg::FieldsOf(int pageId) const {
    using namespace reindlg;
    switch (pageId) {
    case kPatternRectNumber:
        return {kRectCoverLeft, kRectCoverRight, kRectCoverTop, kRectCoverBottom, kRectBarsLeft,
                kRectBarsRight, kRectBarsTop,    kRectBarsBottom, kRectNoCorner};
    case kPatternCircleNumber: return {kCircleCount, kCircleCover, kCircleStartAtTop};
    case kPatternCircleSpacing: return {kCircleSpacing, kCircleSpacingCover, kCircleSpacingStartAtTop};
    case kPatternQuadNumber:
        return {kQuadCoverSide1, kQuadCoverSide2, kQuadCoverArc, kQuadBarsSide1, kQuadBarsSide2, kQuadBarsArc,
                kQuadNoCorner};
    case kPatternRectGeneralBar:
    case kPatternCircleGeneralBar:
    case kPatternQuadGeneralBar: return {kOffsetX, kOffsetY, kOffsetDirection};
    case kPatternLineNumber: return {kLineCover, kLineStartCover, kLineEndCover, kLineCount, kLineNoCorner};
    case kPatternLineSpacing:
        return {kLineSpacingCover, kLineSpacingStartCover, kLineSpacingEndCover, kLineSpacing, kLineSpacingNoCorner};
    default: return {};
    }
}

bool CSwitchDlg::OnInitDialog() {
    using namespace reindlg;
    CDlgBase::OnInitDialog();
    const int unit = xsdlg::SectionLengthUnit();
    for (int id : std::initializer_list<int>{kRectCoverLeft, kRectCoverRight, kRectCoverTop, kRectCoverBottom, kOffsetX, kOffsetY,
                   kCircleCover, kCircleSpacing, kCircleSpacingCover, kQuadCoverSide1, kQuadCoverSide2, kQuadCoverArc,
                   kDistanceToEnd, kLineCover, kLineStartCover, kLineEndCover, kLineSpacingCover,
                   kLineSpacingStartCover, kLineSpacingEndCover, kLineSpacing})
        AddUnitLabel(unit, id);
    // The values a new set starts from.
    for (int id : std::initializer_list<int>{kRectCoverLeft, kRectCoverRight, kRectCoverTop, kRectCoverBottom, kCircleCover, kCircleSpacingCover,
                   kQuadCoverSide1, kQuadCoverSide2, kQuadCoverArc, kLineCover, kLineStartCover, kLineEndCover,
                   kLineSpacingCover, kLineSpacingStartCover, kLineSpacingEndCover})
        SetUnitValue(id, 40.0f);
    SetUnitValue(kLineSpacing, 200.0f);
    SetItemText(kLineCount, "4");
    SetUnitValue(kCircleSpacing, 150.0f);
    SetUnitValue(kOffsetX, 0.0f);
    SetUnitValue(kOffsetY, 0.0f);
    SetUnitValue(kDistanceToEnd, 0.0f);
    SetItemText(kOffsetDirection, "0");
    for (int id : std::initializer_list<int>{kRectBarsLeft, kRectBarsRight, kRectBarsTop, kRectBarsBottom, kQuadBarsSide1, kQuadBarsSide2})
        SetItemText(id, "2");
    SetItemText(kQuadBarsArc, "3");
    SetItemText(kCircleCount, "8");
    CheckItem(kCircleStartAtTop, true);
    CheckItem(kCircleSpacingStartAtTop, true);
    // Level 1: the reinforcement types; the chain below is built with its
    // defaults, which loads the bar patterns.
    std::vector<std::string> types;
    for (int id : kTypeTexts) types.push_back(LoadStr(id));
    SetComboItems(kLevel1, types);
    SetComboSelection(kLevel1, kBarDataBars);
    OnTypeChanged();
    return true;
}

void CSwitchDlg::ShowLevel(int levelId) {
    using namespace reindlg;
    for (int id = kLevel1; id <= kLevel6; ++id) {
        const bool shown = id <= levelId;
        if (FindControl(id) == nullptr) continue;
        ShowItem(id, shown);
        ShowItem(id + kCaptionOffset, shown);
        if (!shown) SetComboSelection(id, -1);
    }
}

void CSwitchDlg::SetLevel(int levelId, const std::string& caption, const std::vector<std::string>& rows,
                          int selection) {
    using namespace reindlg;
    SetComboItems(levelId, rows);
    SetComboSelection(levelId, selection < static_cast<int>(rows.size()) ? selection : -1);
    ShowLevel(levelId);
    SetItemText(levelId + kCaptionOffset, caption);
}

void CSwitchDlg::OnTypeChanged() {
    using namespace reindlg;
    const int type = GetComboSelection(kLevel1);
    if (type == kBarDataBars) {
        // Level 2: the bar types, the materials' default first.
        std::vector<std::string> rows;
        for (const reinplace::Choice& c : reinplace::BarTypes(doc_)) rows.push_back(c.text);
        int def = 0;
        XSectionDataSets* sets = doc_.GetDataSets();
        if (auto* defaults = sets ? dynamic_cast<DefMatReinforcement*>(sets->GetItem(25, 0)) : nullptr)
            if (short* t = defaults->RecordType(0)) def = *t;
        SetLevel(kLevel2, LoadStr(kTypeTexts[0]) + " " + LoadStr(kTypeWord), rows, def);
        OnLevel2Changed();
        return;
    }
    // The other types build no level and no pattern page.
    ShowLevel(kLevel1);
    ClearPages();
    plat::Ui().MessageBox(LoadStr(type == kBarDataStrip ? kFrpNotYet : kTypeNotYet), plat::MsgOk);
}

void CSwitchDlg::OnLevel2Changed() {
    using namespace reindlg;
    const int barType = GetComboSelection(kLevel2);
    const std::vector<reinplace::Choice> sizes = reinplace::BarSizes(doc_, barType);
    // The size whose bar area is nearest 600 mm2: the first within 1 mm2,
    // else the first of the smallest difference.
    int best = 0;
    float bestDiff = -1.0f;
    for (size_t s = 0; s < sizes.size(); ++s) {
        const float area = 3.14159265f * sizes[s].diameter * sizes[s].diameter / 4.0f;
        const float diff = std::fabs(area - kDefaultBarArea);
        if (diff <= 1.0f) {
            best = static_cast<int>(s);
            break;
        }
        if (bestDiff < 0.0f || diff < bestDiff) {
            best = static_cast<int>(s);
            bestDiff = diff;
        }
    }
    std::vector<std::string> rows;
    for (const reinplace::Choice& c : sizes) rows.push_back(c.text);
    SetLevel(kLevel3, LoadStr(kTypeTexts[0]) + " " + LoadStr(kSizeWord), rows, best);
    SetLevel(kLevel4, LoadStr(kBundleCaption), {"1", "2", "3"}, 0);
    LoadPages(false);
}

void CSwitchDlg::LoadPages(bool mesh) {
    using namespace reindlg;
    const int group = mesh ? 1 : 0;
    // The pages and what was typed into them stay within one group.
    if (pageGroup_ == group) return;
    ClearPages();
    pages_ = BarPatterns();
    std::vector<std::string> labels;
    for (int id : pages_) labels.push_back(LoadStr(id));
    SetListRows(kPatternList, labels);
    pageGroup_ = group;
    SelectPage(pages_.empty() ? 0 : pages_.front());
}

void CSwitchDlg::ClearPages() {
    using namespace reindlg;
    pages_.clear();
    SetListRows(kPatternList, {});
    currentPage_ = 0;
    pageGroup_ = -1;
    ShowPageFields();
}

void CSwitchDlg::SelectPage(int pageId) {
    using namespace reindlg;
    if (std::find(pages_.begin(), pages_.end(), pageId) == pages_.end()) return;
    currentPage_ = pageId;
    const int row = static_cast<int>(std::find(pages_.begin(), pages_.end(), pageId) - pages_.begin());
    if (DlgControl* list = FindControl(kPatternList)) list->selection = row;
    SetListSelectedRows(kPatternList, {row});
    ShowPageFields();
}

void CSwitchDlg::ShowPageFields() {
    using namespace reindlg;
    const std::vector<int> shown = FieldsOf(currentPage_);
    for (int page : std::initializer_list<int>{kPatternRectNumber, kPatternCircleNumber, kPatternCircleSpacing,
                                               kPatternQuadNumber, kPatternRectGeneralBar, kPatternLineNumber,
                                               kPatternLineSpacing})
        for (int id : FieldsOf(page)) {
            const bool visible = std::find(shown.begin(), shown.end(), id) != shown.end();
            ShowItem(id, visible);
            if (!IsCheck(id)) ShowItem(id + kLabelOffset, visible);
        }
    ShowItem(kDistanceToEnd, currentPage_ != 0);
    ShowItem(kDistanceToEnd + kLabelOffset, currentPage_ != 0);
}

void CSwitchDlg::OnSelChange(int id) {
    using namespace reindlg;
    if (id == kLevel1) OnTypeChanged();
    if (id == kLevel2) OnLevel2Changed();
    if (id == kPatternList) {
        if (const DlgControl* list = FindControl(kPatternList))
            if (list->selection >= 0 && list->selection < static_cast<int>(pages_.size()))
                SelectPage(pages_[static_cast<size_t>(list->selection)]);
    }
}

bool CSwitchDlg::OnCommand(int id) {
    using namespace reindlg;
    if (IsCheck(id)) {
        CheckItem(id, !IsItemChecked(id));
        return true;
    }
    return CDlgBase::OnCommand(id);
}

std::vector<int32_t> CSwitchDlg::GetBarData() const {
    using namespace reindlg;
    std::vector<int32_t> out;
    for (int id = kLevel1; id <= kLevel6; ++id) {
        if (FindControl(id) == nullptr) break;
        const int s = GetComboSelection(id);
        if (s < 0) break;
        out.push_back(s);
    }
    return out;
}

bool CSwitchDlg::Refuse(int controlId, int messageId) {
    using namespace reindlg;
    plat::Ui().MessageBox(LoadStr(messageId), plat::MsgOk);
    FocusAndSelect(controlId);
    return false;
}

bool CSwitchDlg::ReadNumber(int controlId, float& value) {
    using namespace reindlg;
    const std::string text = GetItemText(controlId);
    if (IsCount(controlId) || controlId == kOffsetDirection) {
        errno = 0;
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        if (end == text.c_str() || (end && *end != '\0') || errno != 0 || !std::isfinite(v))
            return Refuse(controlId, kInvalidInput);
        // Counts are whole numbers.
        if (IsCount(controlId) && v != std::floor(v)) return Refuse(controlId, kInvalidInput);
        if (std::fabs(v) > 1.0e6) return Refuse(controlId, kInvalidInput);
        value = static_cast<float>(v);
        return true;
    }
    float v = 0.0f;
    if (!UnitConverter::ParseValue(GetUnitType(controlId), text, v) || !std::isfinite(v))
        return Refuse(controlId, kInvalidInput);
    value = v;
    return true;
}

bool CSwitchDlg::ReadPage(std::vector<uint32_t>& fields) {
    using namespace reindlg;
    const float half = shape_ ? SmallerSide(*shape_) * 0.5f : 0.0f;
    const bool solid = shape_ && shape_->IsSolid();
    // A cover: positive and within half the shape.
    auto cover = [&](int id, float& v) {
        if (!ReadNumber(id, v)) return false;
        if (!(v > 0.0f)) return Refuse(id, kCoverNotPositive);
        if (solid && v >= half) return Refuse(id, kCoverOutOfShape);
        return true;
    };
    // A cover from the end of a line: 0 or more.
    auto endCover = [&](int id, float& v) {
        if (!ReadNumber(id, v)) return false;
        if (v < 0.0f) return Refuse(id, kCoverNotPositive);
        return true;
    };
    auto count = [&](int id, int32_t& n) {
        float v = 0.0f;
        if (!ReadNumber(id, v)) return false;
        if (v < 0.0f) return Refuse(id, kCountNegative);
        n = static_cast<int32_t>(v);
        return true;
    };
    switch (currentPage_) {
    case kPatternRectNumber: {
        rein::RectNumberFields f;
        // The covers across are each within half the width, those down
        // within half the height.
        CFRect r;
        shape_->GetBoundingRect(r);
        const float halfW = std::fabs(r.maxX - r.minX) * 0.5f, halfH = std::fabs(r.maxY - r.minY) * 0.5f;
        auto sideCover = [&](int id, float& v, float limit) {
            if (!ReadNumber(id, v)) return false;
            if (!(v > 0.0f)) return Refuse(id, kCoverNotPositive);
            if (solid && v >= limit) return Refuse(id, kCoverOutOfShape);
            return true;
        };
        if (!sideCover(kRectCoverLeft, f.coverLeft, halfW) || !sideCover(kRectCoverRight, f.coverRight, halfW) ||
            !sideCover(kRectCoverTop, f.coverTop, halfH) || !sideCover(kRectCoverBottom, f.coverBottom, halfH))
            return false;
        if (!count(kRectBarsLeft, f.left) || !count(kRectBarsRight, f.right) || !count(kRectBarsTop, f.top) ||
            !count(kRectBarsBottom, f.bottom))
            return false;
        f.noCornerBars = IsItemChecked(kRectNoCorner) ? 1 : 0;
        fields = rein::Pack(f);
        return true;
    }
    case kPatternCircleNumber: {
        rein::CircleNumberFields f;
        if (!count(kCircleCount, f.count)) return false;
        if (f.count < 1) return Refuse(kCircleCount, kCountNegative);
        if (!cover(kCircleCover, f.cover)) return false;
        f.startAtTop = IsItemChecked(kCircleStartAtTop) ? 1 : 0;
        fields = rein::Pack(f);
        return true;
    }
    case kPatternCircleSpacing: {
        rein::CircleSpacingFields f;
        if (!ReadNumber(kCircleSpacing, f.spacing)) return false;
        if (!(f.spacing > 0.0f)) return Refuse(kCircleSpacing, kSpacingNotPositive);
        if (!cover(kCircleSpacingCover, f.cover)) return false;
        f.startAtTop = IsItemChecked(kCircleSpacingStartAtTop) ? 1 : 0;
        fields = rein::Pack(f);
        return true;
    }
    case kPatternQuadNumber: {
        rein::QuadNumberFields f;
        if (!cover(kQuadCoverSide1, f.coverSide1) || !cover(kQuadCoverSide2, f.coverSide2) ||
            !cover(kQuadCoverArc, f.coverArc))
            return false;
        if (!count(kQuadBarsSide1, f.side1) || !count(kQuadBarsSide2, f.side2) || !count(kQuadBarsArc, f.arc))
            return false;
        f.noCornerBars = IsItemChecked(kQuadNoCorner) ? 1 : 0;
        fields = rein::Pack(f);
        return true;
    }
    case kPatternRectGeneralBar:
    case kPatternCircleGeneralBar:
    case kPatternQuadGeneralBar: {
        rein::OffsetBarFields f;
        float degrees = 0.0f;
        if (!ReadNumber(kOffsetX, f.x) || !ReadNumber(kOffsetY, f.y) || !ReadNumber(kOffsetDirection, degrees))
            return false;
        if (degrees < -360.0f || degrees > 360.0f) return Refuse(kOffsetDirection, kInvalidInput);
        // The page takes degrees; the pattern keeps the bundle's turn in
        // radians, as exploded sets keep it.
        f.direction = degrees * 3.14159265358979f / 180.0f;
        fields = rein::Pack(f);
        return true;
    }
    case kPatternLineNumber: {
        rein::LineNumberFields f;
        if (!cover(kLineCover, f.cover) || !endCover(kLineStartCover, f.startCover) ||
            !endCover(kLineEndCover, f.endCover) || !count(kLineCount, f.count))
            return false;
        f.noCornerBars = IsItemChecked(kLineNoCorner) ? 1 : 0;
        fields = rein::Pack(f);
        return true;
    }
    case kPatternLineSpacing: {
        rein::LineSpacingFields f;
        if (!cover(kLineSpacingCover, f.cover) || !endCover(kLineSpacingStartCover, f.startCover) ||
            !endCover(kLineSpacingEndCover, f.endCover) || !ReadNumber(kLineSpacing, f.spacing))
            return false;
        if (!(f.spacing > 0.0f)) return Refuse(kLineSpacing, kSpacingNotPositive);
        f.noCornerBars = IsItemChecked(kLineSpacingNoCorner) ? 1 : 0;
        fields = rein::Pack(f);
        return true;
    }
    default: return false;
    }
}

void CSwitchDlg::OnOK() {
    using namespace reindlg;
    // A visible level without a selection (an empty materials list).
    for (int id = kLevel1; id <= kLevel5; ++id)
        if (IsItemVisible(id) && GetComboSelection(id) < 0) {
            Refuse(id, kInvalidInput);
            return;
        }
    // No page (a type without patterns): the dialog stays open.
    if (currentPage_ == 0) return;
    std::vector<uint32_t> fields;
    if (!ReadPage(fields)) return;
    float distanceToEnd = 0.0f;
    if (!ReadNumber(kDistanceToEnd, distanceToEnd)) return;
    if (distanceToEnd < 0.0f || distanceToEnd > 100000.0f) {
        Refuse(kDistanceToEnd, kInvalidInput);
        return;
    }
    CReinforcement made;
    // The "Number of Bars" page of a trapezium makes the trapezium's own
    // pattern, which follows its sloped sides.
    const int32_t patternId = (shape_ && shape_->GetKind() == kShapeTrapezium && currentPage_ == kPatternRectNumber)
                                  ? int32_t(kPatternTrapeNumber)
                                  : int32_t(currentPage_);
    auto p = std::make_unique<ReinPattern>(reinplace::MakePattern(doc_, patternId, GetBarData(), fields));
    p->distanceToEnd = distanceToEnd;
    made.formula = std::move(p);
    std::string error;
    const bool placed = line_ ? rein::PlaceLineBars(*line_, made, &error) : rein::PlaceBars(*shape_, made, &error);
    if (!placed) {
        const std::vector<int> f = FieldsOf(currentPage_);
        plat::Ui().MessageBox(error, plat::MsgOk);
        if (!f.empty()) FocusAndSelect(f.front());
        return;
    }
    int tag = -1;
    if (BarsOverlap(made, &tag)) {
        // The count of the side where the bars meet; else the page's first
        // count (the covers fit, the bars do not).
        int at = 0;
        if (currentPage_ == kPatternRectNumber) {
            const int sides[] = {kRectBarsLeft, kRectBarsBottom, kRectBarsRight, kRectBarsTop};
            if (tag >= 0 && tag < 4) at = sides[tag];
        } else if (currentPage_ == kPatternQuadNumber) {
            const int edges[] = {kQuadBarsArc, kQuadBarsSide1, kQuadBarsSide2};
            if (tag >= 4 && tag < 7) at = edges[tag - 4];
        }
        for (int id : FieldsOf(currentPage_))
            if (at == 0 && IsCount(id)) at = id;
        Refuse(at != 0 ? at : FieldsOf(currentPage_).front(), kBarsDoNotFit);
        return;
    }
    set = std::move(made);
    CDlgBase::OnOK();
}

// ---------------------------------------------------------------- the hosts

std::vector<int> CReinRectDlg::BarPatterns() const { return {kPatternRectNumber, kPatternRectGeneralBar}; }

std::vector<int> CReinCircleDlg::BarPatterns() const {
    using namespace reindlg;
    return {kPatternCircleNumber, kPatternCircleSpacing, kPatternCircleGeneralBar};
}

std::vector<int> CReinLineDlg::BarPatterns() const { return {kPatternLineNumber, kPatternLineSpacing}; }

std::vector<int> CReinQuadCircleDlg::BarPatterns() const { return {kPatternQuadNumber, kPatternQuadGeneralBar}; }
