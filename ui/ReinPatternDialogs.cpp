/*
 * Builds one dialog from two chained choices: a cascade of combo levels that picks the steel, and
 * below it a list of placement patterns with a page of fields for the one chosen. Each level's
 * handler fills the next level with a default and calls on; the end of the chain loads the pages,
 * and a missing choice clears them. The controls of all pages exist from the start and are shown
 * or hidden, so typed values outlive a change of page. OnOK reads the shown page, places the
 * pattern on the shape or line, and hands the result over in set and convertToBars.
 */
#include "ui/ReinPatternDialogs.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "defaults/items/DefMatReinforcement.h"
#include "defaults/items/DefReinBar.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "ui/PatternPictures.h"
#include "ui/XSectionDialogs.h"
#include "xsection/documents/ReinPlacement.h"
#include "xsection/documents/ReinTendons.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/geometry/ReinFormulas.h"
#include "xsection/geometry/ReinLines.h"
#include "xsection/geometry/ReinMeshFormulas.h"
#include "xsection/items/XSectionItems.h"

namespace reindlg {

constexpr int kDialogTemplate = 219;
constexpr int kAddCaption = 33107;        // "Add Element Reinforcement"
constexpr int kAddLineCaption = 33680;    // "Add Line Reinforcement"
constexpr int kModifyCaption = 33108;     // "Modify Element Reinforcement"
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
constexpr int kPatternCaption = 78906;    // "Pattern"
constexpr int kCoverNotPositive = 78907;
constexpr int kOffsetOutside = 78908;
constexpr int kMaxDistance = 78937;       // "Max Distance"
constexpr int kNoBar = 78938;             // "No Bar"
constexpr int kOk = 78821, kCancel = 78822;
constexpr int kTendonForceText = 79480;   // "Tendon Force:"
constexpr int kNoMesh = 79481;            // "No Mesh"
constexpr int kDirectionNeedsBundle = 79485;  // why a bar's direction is off
constexpr int kRepeatOffTip = 79486;          // why "Repeat Data" is off
constexpr int kConvertText = 78991;           // "Convert to individual bars"
// The captions and rows of the prestressing levels.
constexpr int kAnchorageCaption = 21687;  // "Anchorage Size"
constexpr int kStrandCountTip = 14116;    // "...\nNumber of Strands"
constexpr int kBarTypeCaption = 13379;    // "Bar Type"
constexpr int kWireWord = 21502;          // "Wire"
constexpr int kPretensioned = 21501;      // "Pretensioned"
// The row of each text is the value that goes into the bar data and on to AnchorageTables, so
// another order would change what stored sets mean.
constexpr int kStrandTypeTexts[] = {21497, 21498, 21499, 21500, 21501};
constexpr int kPrestressBarTypeTexts[] = {21711, 21712};
constexpr int kBondedMultiwire = 21503;
// The strand type a new strand set starts from: "Bonded Multistrand".
constexpr int kDefaultStrandType = 1;
// The main-bar area a new mesh set's size is chosen nearest to (mm2/m).
constexpr float kDefaultMeshArea = 400.0f;

// The reinforcement types of level 1, row = type.
constexpr int kTypeTexts[] = {21710, 21709, 21494, 21495, 21708, 21713};

// The bar area a new set's size is chosen nearest to (mm2).
constexpr float kDefaultBarArea = 600.0f;


namespace {

// The text and tip of "Repeat Data": the tip part of its command text.
std::string RepeatText() {
    const std::string text = LoadStr(reindlg::kRepeatData);
    const size_t nl = text.find('\n');
    if (nl != std::string::npos) return text.substr(nl + 1);
    // The text may hold a real line break or the two characters backslash and n. With neither, the
    // whole text serves as the tip.
    const size_t escaped = text.find("\\n");
    return escaped == std::string::npos ? text : text.substr(escaped + 2);
}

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
    case kRectConvert:
    case kRectSpConvert:
    case kCircleConvert:
    case kCircleSpConvert:
    case kQuadConvert:
    // OnOK finds a page's convert box by comparing with this text id, so a field of another
    // meaning must not return it.
    case kQuadSpConvert: return kConvertText;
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
    case kTendonForce: return kTendonForceText;
    case kRectMeshCoverLeft: return 78910;
    case kRectMeshCoverRight: return 78911;
    case kRectMeshCoverTop: return 78912;
    case kRectMeshCoverBottom: return 78913;
    case kRectMeshNoLeft:
    case kRectMeshNoRight:
    case kRectMeshNoTop:
    case kRectMeshNoBottom: return kNoMesh;
    case kCircleMeshCover:
    case kLineMeshCover: return 78923;
    case kLineMeshStartCover: return 78935;
    case kLineMeshEndCover: return 78936;
    case kQuadMeshCoverSide1: return 78926;
    case kQuadMeshCoverSide2: return 78927;
    case kQuadMeshCoverArc: return 78928;
    case kQuadMeshNoSide1:
    case kQuadMeshNoSide2:
    case kQuadMeshNoArc: return kNoMesh;
    case kLineCover:
    case kLineSpacingCover: return 78923;
    case kLineStartCover:
    case kLineSpacingStartCover: return 78935;
    case kLineEndCover:
    case kLineSpacingEndCover: return 78936;
    case kLineCount: return 78922;
    case kLineSpacing: return 78925;
    case kLineConvert:
    case kLineSpacingConvert: return kConvertText;
    case kLineNoCorner:
    case kLineSpacingNoCorner:
    case kRectSpNoCorner:
    case kQuadSpNoCorner: return 78918;
    case kRectSpCoverLeft: return 78910;
    case kRectSpCoverRight: return 78911;
    case kRectSpCoverTop: return 78912;
    case kRectSpCoverBottom: return 78913;
    case kAngleBarAngle: return 78946;
    case kAngleBarCover: return 78923;
    case kAngleBarDirection: return 78921;
    case kRectSpLeft: return 78939;
    case kRectSpRight: return 78940;
    case kRectSpTop: return 78941;
    case kRectSpBottom: return 78942;
    case kQuadSpCoverSide1: return 78926;
    case kQuadSpCoverSide2: return 78927;
    case kQuadSpCoverArc: return 78928;
    case kQuadSpSide1: return 78943;
    case kQuadSpSide2: return 78944;
    case kQuadSpArc: return 78945;
    case kRectSpMaxDistance:
    case kQuadSpMaxDistance: return kMaxDistance;
    case kRectSpNoBarLeft:
    case kRectSpNoBarRight:
    case kRectSpNoBarTop:
    case kRectSpNoBarBottom:
    case kQuadSpNoBarSide1:
    case kQuadSpNoBarSide2:
    case kQuadSpNoBarArc: return kNoBar;
    default: return 0;
    }
}

// The field a "No Bar" box sits beside (in the next column of its row);
// 0 for a field of a row of its own.
int BesideOf(int id) {
    // IsCheck treats an id with a non-zero answer here as a check box, so an edit must not be
    // entered. The field named must stand on the same page as the box, because BuildControls looks
    // up its row in that page's field list.
    switch (id) {
    case kRectSpNoBarLeft: return kRectSpLeft;
    case kRectSpNoBarRight: return kRectSpRight;
    case kRectSpNoBarTop: return kRectSpTop;
    case kRectSpNoBarBottom: return kRectSpBottom;
    case kQuadSpNoBarSide1: return kQuadSpSide1;
    case kQuadSpNoBarSide2: return kQuadSpSide2;
    case kQuadSpNoBarArc: return kQuadSpArc;
    case kRectMeshNoLeft: return kRectMeshCoverLeft;
    case kRectMeshNoRight: return kRectMeshCoverRight;
    case kRectMeshNoTop: return kRectMeshCoverTop;
    case kRectMeshNoBottom: return kRectMeshCoverBottom;
    case kQuadMeshNoSide1: return kQuadMeshCoverSide1;
    case kQuadMeshNoSide2: return kQuadMeshCoverSide2;
    case kQuadMeshNoArc: return kQuadMeshCoverArc;
    // "Convert to individual bars" beside the page's other check box.
    case kRectConvert: return kRectNoCorner;
    case kRectSpConvert: return kRectSpNoCorner;
    case kCircleConvert: return kCircleStartAtTop;
    case kCircleSpConvert: return kCircleSpacingStartAtTop;
    case kQuadConvert: return kQuadNoCorner;
    case kQuadSpConvert: return kQuadSpNoCorner;
    default: return 0;
    }
}

// Boxes with a row of their own are listed by name; those beside another field come in through
// BesideOf. The answer decides three things: which control is built, whether ShowPageFields looks
// for a separate label, and whether OnCommand takes the click.
bool IsCheck(int id) {
    return id == kRectNoCorner || id == kQuadNoCorner || id == kCircleStartAtTop || id == kCircleSpacingStartAtTop ||
           id == kLineNoCorner || id == kLineSpacingNoCorner || id == kLineConvert || id == kLineSpacingConvert ||
           id == kRectSpMaxDistance || id == kRectSpNoCorner ||
           id == kQuadSpMaxDistance || id == kQuadSpNoCorner || BesideOf(id) != 0;
}

// Every page of every host, for building and showing their fields.
constexpr int kAllPages[] = {kPatternRectNumber, kPatternRectSpacing,    kPatternCircleNumber, kPatternCircleSpacing,
                             kPatternCircleGeneralAngleBar,
                             kPatternQuadNumber, kPatternQuadSpacing,    kPatternRectGeneralBar, kPatternLineNumber,
                             kPatternLineSpacing, kPatternRectMesh, kPatternCircleCover, kPatternLineMesh,
                             kPatternQuadMesh};

// These fields hold whole numbers without a unit. ReadNumber refuses fractions in them,
// RepeatFocusedValue copies them as integers, and OnOK falls back on the first one of the page
// when bars overlap.
bool IsCount(int id) {
    return id == kRectBarsLeft || id == kRectBarsRight || id == kRectBarsTop || id == kRectBarsBottom ||
           id == kCircleCount || id == kQuadBarsSide1 || id == kQuadBarsSide2 || id == kQuadBarsArc || id == kLineCount;
}

// Two bars of the set overlap (centres nearer than the sum of their radii,
// with a hundredth of a mm to spare for bars that just touch); tag receives
// the placement tag (the side) of the second of them.
bool BarsOverlap(const CReinforcement& set, int* tag) {
    // Compares each pair once. Since j runs after i, the tag reported belongs to the bar placed
    // later, and the search ends at the first overlap found.
    for (size_t i = 0; i < set.bars.size(); ++i)
        for (size_t j = i + 1; j < set.bars.size(); ++j) {
            // A bundle is not round, so half its bounding box is no radius. As soon as one bar of
            // the pair is a bundle, the decision is left to BundlesOverlap.
            if (set.bars[i].kind == kShapeMultiCircle || set.bars[j].kind == kShapeMultiCircle) {
                if (rein::BundlesOverlap(set.bars[i], set.bars[j])) {
                    *tag = set.bars[j].fields.placementTag;
                    return true;
                }
                continue;
            }
            const CFPoint a = rein::BarCentre(set.bars[i]), b = rein::BarCentre(set.bars[j]);
            CFRect ra, rb;
            set.bars[i].shape->GetBoundingRect(ra);
            set.bars[j].shape->GetBoundingRect(rb);
            // For round bars half the sum of the box widths is the sum of the radii. Two 20 mm
            // bars give 20, so centres 19.98 mm apart count as overlapping and centres 20 mm apart
            // do not.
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

// The dialog works on a shape or on a line. OnOK places by line_ when it is set, and ReadPage
// applies its half-size limits when there is a shape. The address of the line is kept, so the line
// must outlive the dialog.
CSwitchDlg::CSwitchDlg(CXSectionDoc& doc, const CReinLine& line, void* parent)
    : CDlgBase(reindlg::kDialogTemplate, parent), doc_(doc), line_(&line) {
    using namespace reindlg;
    SetCaption(LoadStr(kAddLineCaption));
    BuildControls();
}

void CSwitchDlg::AddField(int id, int labelId, int row, bool check) {
    using namespace reindlg;
    if (check) {
        // A check box carries its own caption across two columns, so labelId goes unused here. An
        // edit gets a separate label control, which ShowPageFields must show and hide along with
        // it.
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
        // A level's caption has the level's id plus kCaptionOffset. The first caption is fixed;
        // the others stay empty until SetLevel writes one for the steel chosen.
        AddControl(kLevel1 + i + kCaptionOffset, DlgControl::label, i == 0 ? LoadStr(kTypeCaption) : "", i, 0);
        AddControl(kLevel1 + i, DlgControl::combo, "", i, 1, 3);
    }
    // The list of the patterns, then the page of the one chosen.
    AddControl(kPatternList - 1, DlgControl::label, LoadStr(kPatternCaption), 5, 0);
    AddControl(kPatternList, DlgControl::iconList, "", 6, 0, 4);
    const int pagesRow = 7;
    // The controls are made in the constructor, where the patterns of the derived host class
    // cannot be asked for yet. So the fields of every page of every host are built, and
    // ShowPageFields later picks the ones to show.
    for (int page : kAllPages) {
        const std::vector<int> fields = FieldsOf(page);
        int row = pagesRow;
        for (int id : fields) {
            if (const int beside = BesideOf(id)) {
                // The index of the neighbour in the list equals its row only while no box set
                // beside another field comes before it, so FieldsOf must list such boxes last. For
                // kRectConvert the neighbour kRectNoCorner has index 8, which gives row 7 + 8 =
                // 15.
                const int at = pagesRow + static_cast<int>(std::find(fields.begin(), fields.end(), beside) - fields.begin());
                AddControl(id, DlgControl::check, LoadStr(FieldText(id)), at, 2, 2);
                continue;
            }
            AddField(id, id + kLabelOffset, row++, IsCheck(id));
        }
    }
    // The pages above share rows 7 to 16. The longest, kPatternRectSpacing, fills all ten with its
    // own fields; a page with an eleventh row would run into this one.
    AddField(kDistanceToEnd, kDistanceToEnd + kLabelOffset, pagesRow + 10);
    AddField(kTendonForce, kTendonForce + kLabelOffset, pagesRow + 11);
    AddControl(kRepeatData, DlgControl::button, RepeatText(), pagesRow + 12, 0);
    SetItemTip(kRepeatData, RepeatText());
    AddControl(kIdOk, DlgControl::button, LoadStr(kOk), pagesRow + 12, 2).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, LoadStr(kCancel), pagesRow + 12, 3);
}

// The order of the ids matters: it gives the rows on the page, and the first id gets the focus
// when placement fails. Boxes that sit beside another field must follow the fields that own a row.
std::vector<int> CSwitchDlg::FieldsOf(int pageId) const {
    using namespace reindlg;
    switch (pageId) {
    case kPatternRectNumber:
        return {kRectCoverLeft, kRectCoverRight, kRectCoverTop, kRectCoverBottom, kRectBarsLeft,
                kRectBarsRight, kRectBarsTop,    kRectBarsBottom, kRectNoCorner,    kRectConvert};
    case kPatternRectSpacing:
        return {kRectSpCoverLeft, kRectSpCoverRight, kRectSpCoverTop,    kRectSpCoverBottom, kRectSpLeft,
                kRectSpRight,     kRectSpTop,        kRectSpBottom,      kRectSpMaxDistance, kRectSpNoCorner,
                kRectSpNoBarLeft, kRectSpNoBarRight, kRectSpNoBarTop,    kRectSpNoBarBottom, kRectSpConvert};
    case kPatternQuadSpacing:
        return {kQuadSpCoverSide1,  kQuadSpSide1,      kQuadSpCoverSide2, kQuadSpSide2,
                kQuadSpCoverArc,    kQuadSpArc,        kQuadSpMaxDistance, kQuadSpNoCorner,
                kQuadSpNoBarSide1,  kQuadSpNoBarSide2, kQuadSpNoBarArc,    kQuadSpConvert};
    case kPatternCircleGeneralAngleBar: return {kAngleBarAngle, kAngleBarCover, kAngleBarDirection};
    case kPatternCircleNumber: return {kCircleCount, kCircleCover, kCircleStartAtTop, kCircleConvert};
    case kPatternCircleSpacing:
        return {kCircleSpacing, kCircleSpacingCover, kCircleSpacingStartAtTop, kCircleSpConvert};
    case kPatternQuadNumber:
        return {kQuadCoverSide1, kQuadCoverSide2, kQuadCoverArc, kQuadBarsSide1, kQuadBarsSide2, kQuadBarsArc,
                kQuadNoCorner,   kQuadConvert};
    // The three hosts' single-bar pages share one set of fields, so a position typed for one is
    // also what the others would show.
    case kPatternRectGeneralBar:
    case kPatternCircleGeneralBar:
    case kPatternQuadGeneralBar: return {kOffsetX, kOffsetY, kOffsetDirection};
    case kPatternLineNumber:
        return {kLineCover, kLineStartCover, kLineEndCover, kLineCount, kLineNoCorner, kLineConvert};
    case kPatternLineSpacing:
        return {kLineSpacingCover, kLineSpacingStartCover, kLineSpacingEndCover, kLineSpacing, kLineSpacingNoCorner,
                kLineSpacingConvert};
    case kPatternRectMesh:
        return {kRectMeshCoverLeft, kRectMeshCoverRight, kRectMeshCoverTop, kRectMeshCoverBottom,
                kRectMeshNoLeft,    kRectMeshNoRight,    kRectMeshNoTop,    kRectMeshNoBottom};
    case kPatternCircleCover: return {kCircleMeshCover};
    case kPatternLineMesh: return {kLineMeshCover, kLineMeshStartCover, kLineMeshEndCover};
    case kPatternQuadMesh:
        return {kQuadMeshCoverSide1, kQuadMeshCoverSide2, kQuadMeshCoverArc,
                kQuadMeshNoSide1,    kQuadMeshNoSide2,    kQuadMeshNoArc};
    // Page 0, the state without a pattern, ends here; the empty list makes ShowPageFields hide
    // every page's fields.
    default: return {};
    }
}

bool CSwitchDlg::OnInitDialog() {
    using namespace reindlg;
    CDlgBase::OnInitDialog();
    const int unit = xsdlg::SectionLengthUnit();
    // The length fields of the pages get their unit here. ReadNumber and RepeatFocusedValue later
    // parse such a field by the unit GetUnitType reports for it, so a new length field has to join
    // this list. Counts and angles are left out because they are read as plain numbers.
    for (int id : std::initializer_list<int>{kRectCoverLeft, kRectCoverRight, kRectCoverTop, kRectCoverBottom, kOffsetX, kOffsetY,
                   kCircleCover, kCircleSpacing, kCircleSpacingCover, kQuadCoverSide1, kQuadCoverSide2, kQuadCoverArc,
                   kDistanceToEnd, kLineCover, kLineStartCover, kLineEndCover, kLineSpacingCover,
                   kLineSpacingStartCover, kLineSpacingEndCover, kLineSpacing, kRectSpCoverLeft, kRectSpCoverRight,
                   kRectSpCoverTop, kRectSpCoverBottom, kRectSpLeft, kRectSpRight, kRectSpTop, kRectSpBottom,
                   kQuadSpCoverSide1, kQuadSpSide1, kQuadSpCoverSide2, kQuadSpSide2, kQuadSpCoverArc, kQuadSpArc,
                   kAngleBarCover, kRectMeshCoverLeft, kRectMeshCoverRight, kRectMeshCoverTop, kRectMeshCoverBottom,
                   kCircleMeshCover, kLineMeshCover, kLineMeshStartCover, kLineMeshEndCover, kQuadMeshCoverSide1,
                   kQuadMeshCoverSide2, kQuadMeshCoverArc})
        AddUnitLabel(unit, id);
    {
        const CUserDefinedFormat* format = Units().GetUnitFormat();
        const int force = format ? format->GetForceUnit() : UnitConverter::GetQuantityUnit(10);
        AddUnitLabel(force, kTendonForce);
        SetUnitValue(kTendonForce, 0.0f);
    }
    // The values a new set starts from.
    for (int id : std::initializer_list<int>{kRectCoverLeft, kRectCoverRight, kRectCoverTop, kRectCoverBottom, kCircleCover, kCircleSpacingCover,
                   kQuadCoverSide1, kQuadCoverSide2, kQuadCoverArc, kLineCover, kLineStartCover, kLineEndCover,
                   kLineSpacingCover, kLineSpacingStartCover, kLineSpacingEndCover, kRectSpCoverLeft,
                   kRectSpCoverRight, kRectSpCoverTop, kRectSpCoverBottom, kQuadSpCoverSide1, kQuadSpCoverSide2,
                   kQuadSpCoverArc, kAngleBarCover, kRectMeshCoverLeft, kRectMeshCoverRight, kRectMeshCoverTop,
                   kRectMeshCoverBottom, kCircleMeshCover, kLineMeshCover, kLineMeshStartCover, kLineMeshEndCover,
                   kQuadMeshCoverSide1, kQuadMeshCoverSide2, kQuadMeshCoverArc})
        SetUnitValue(id, 40.0f);
    // Angles are set as plain text, since they have no unit label and need no conversion.
    SetItemText(kAngleBarAngle, "0");
    SetItemText(kAngleBarDirection, "0");
    for (int id : std::initializer_list<int>{kRectSpLeft, kRectSpRight, kRectSpTop, kRectSpBottom, kQuadSpSide1,
                                             kQuadSpSide2, kQuadSpArc})
        SetUnitValue(id, 150.0f);
    SetUnitValue(kLineSpacing, 200.0f);
    SetItemText(kLineCount, "4");
    SetUnitValue(kCircleSpacing, 150.0f);
    SetUnitValue(kOffsetX, 0.0f);
    SetUnitValue(kOffsetY, 0.0f);
    // 10 m of bar beyond the section unless the user says otherwise: a bar
    // that ends at the section would be undeveloped and carry nothing.
    SetUnitValue(kDistanceToEnd, 10000.0f);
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
    if (modifyId_ != 0) {
        // Modify mode: the set's material, its page and its values.
        RestoreSelection(modifyBarData_);
        const int page = PageOf(modifyId_);
        // RestoreSelection has to run before this: it walks the cascade, which loads the pages,
        // and SelectPage ignores a page that is not loaded. The stored values then replace the
        // defaults set above, so they must come last.
        SelectPage(page);
        LoadPageValues(page, modifyFields_);
        SetUnitValue(kDistanceToEnd, modifyDistanceToEnd_);
        SetUnitValue(kTendonForce, modifyTendonForce_);
        return true;
    }
    SetComboSelection(kLevel1, kBarDataBars);
    OnTypeChanged();
    return true;
}

// Call this before the dialog opens, because OnInitDialog decides by modifyId_ whether it restores
// a set or starts a new one. False means that this host cannot edit the set, for instance because
// the pattern belongs to another kind of shape.
bool CSwitchDlg::SetModify(const CReinforcement& existing) {
    using namespace reindlg;
    if (!existing.formula || existing.formula->barData.size() < 3) return false;
    const int32_t kind = existing.formula->GetBarDataKind();
    // kBarDataStrip is refused because OnTypeChanged builds no pattern page for it, so there would
    // be nothing to load the values into.
    if (kind < kBarDataBars || kind > kBarDataWire || kind == kBarDataStrip) return false;
    const std::vector<int> pages = kind == kBarDataMesh ? MeshPatterns() : BarPatterns();
    modifyId_ = existing.formula->id;
    // The stored id may be a trapezium's own pattern, which is in no page list, so the comparison
    // goes through PageOf. Setting modifyId_ back to 0 on failure leaves the dialog in its add
    // mode.
    if (std::find(pages.begin(), pages.end(), PageOf(modifyId_)) == pages.end() || PageOf(modifyId_) == 0) {
        modifyId_ = 0;
        return false;
    }
    modifyBarData_ = existing.formula->barData;
    modifyFields_ = existing.formula->parameters;
    modifyDistanceToEnd_ = existing.formula->distanceToEnd;
    modifyTendonForce_ = existing.formula->tendonForce;
    SetCaption(LoadStr(kModifyCaption));
    return true;
}

// Undoes the swap OnOK makes for a trapezium: its two own patterns are edited on the rectangle's
// pages. An id without a page gives 0, which SetModify takes as a refusal.
int CSwitchDlg::PageOf(int32_t patternId) const {
    using namespace reindlg;
    if (patternId == kPatternTrapeNumber) return kPatternRectNumber;
    if (patternId == kPatternTrapeSpacing) return kPatternRectSpacing;
    for (int page : kAllPages)
        if (page == patternId) return page;
    // These two use the fields of kPatternRectGeneralBar. kAllPages leaves them out, so that the
    // fields are not built twice, and they need a test of their own here.
    if (patternId == kPatternCircleGeneralBar || patternId == kPatternQuadGeneralBar) return patternId;
    return 0;
}

void CSwitchDlg::RestoreSelection(const std::vector<int32_t>& barData) {
    using namespace reindlg;
    // Each level in turn, as the user would choose it: each level's
    // handler builds the levels below it with their defaults, and the next
    // stored row then takes the place of the default.
    for (size_t i = 0; i < barData.size() && i < 5; ++i) {
        const int id = kLevel1 + static_cast<int>(i);
        // A handler can end the chain early, as prestressing bars do after level 3. Stored rows
        // beyond that point have no visible combo to go to and are dropped.
        if (!IsItemVisible(id)) break;
        SetComboSelection(id, barData[i]);
        switch (i) {
        case 0: OnTypeChanged(); break;
        case 1: OnLevel2Changed(); break;
        case 2: OnLevel3Changed(); break;
        case 3: OnLevel4Changed(); break;
        default: OnLevel5Changed(); break;
        }
    }
}

void CSwitchDlg::LoadPageValues(int pageId, const std::vector<uint32_t>& fields) {
    using namespace reindlg;
    // A temporary pattern is filled so that the rein readers can unpack the words. Each case uses
    // the same field struct that ReadPage packs, so a field added to one of them needs its line in
    // the other. The convert boxes are not part of a pattern and are left as they are.
    ReinPattern p;
    p.parameters = fields;
    auto number = [&](int id, int32_t v) { SetItemText(id, std::to_string(v)); };
    switch (pageId) {
    case kPatternRectNumber: {
        const rein::RectNumberFields f = rein::RectNumberOf(p);
        SetUnitValue(kRectCoverLeft, f.coverLeft);
        SetUnitValue(kRectCoverRight, f.coverRight);
        SetUnitValue(kRectCoverTop, f.coverTop);
        SetUnitValue(kRectCoverBottom, f.coverBottom);
        number(kRectBarsLeft, f.left);
        number(kRectBarsRight, f.right);
        number(kRectBarsTop, f.top);
        number(kRectBarsBottom, f.bottom);
        CheckItem(kRectNoCorner, f.noCornerBars != 0);
        break;
    }
    case kPatternRectSpacing: {
        const rein::RectSpacingFields f = rein::RectSpacingOf(p);
        SetUnitValue(kRectSpCoverLeft, f.coverLeft);
        SetUnitValue(kRectSpCoverRight, f.coverRight);
        SetUnitValue(kRectSpCoverTop, f.coverTop);
        SetUnitValue(kRectSpCoverBottom, f.coverBottom);
        SetUnitValue(kRectSpLeft, f.left);
        SetUnitValue(kRectSpRight, f.right);
        SetUnitValue(kRectSpTop, f.top);
        SetUnitValue(kRectSpBottom, f.bottom);
        // The "Max Distance" box stands for roundingMode 1; ReadPage writes 1 when it is ticked
        // and 0 when it is not.
        CheckItem(kRectSpMaxDistance, f.roundingMode == 1);
        CheckItem(kRectSpNoCorner, f.noCornerBars != 0);
        CheckItem(kRectSpNoBarTop, f.noBarTop != 0);
        CheckItem(kRectSpNoBarLeft, f.noBarLeft != 0);
        CheckItem(kRectSpNoBarRight, f.noBarRight != 0);
        CheckItem(kRectSpNoBarBottom, f.noBarBottom != 0);
        break;
    }
    case kPatternCircleNumber: {
        const rein::CircleNumberFields f = rein::CircleNumberOf(p);
        number(kCircleCount, f.count);
        SetUnitValue(kCircleCover, f.cover);
        CheckItem(kCircleStartAtTop, f.startAtTop != 0);
        break;
    }
    case kPatternCircleGeneralAngleBar: {
        const rein::CircleAngleBarFields f = rein::CircleAngleBarOf(p);
        char text[32];
        // This pattern stores its angles in degrees, so no conversion is made, unlike for the
        // offset bar further down. The %g format drops trailing zeros: 45 is shown as 45, not
        // 45.000000.
        std::snprintf(text, sizeof text, "%g", f.angle);
        SetItemText(kAngleBarAngle, text);
        SetUnitValue(kAngleBarCover, f.cover);
        std::snprintf(text, sizeof text, "%g", f.direction);
        SetItemText(kAngleBarDirection, text);
        break;
    }
    case kPatternCircleSpacing: {
        const rein::CircleSpacingFields f = rein::CircleSpacingOf(p);
        SetUnitValue(kCircleSpacing, f.spacing);
        SetUnitValue(kCircleSpacingCover, f.cover);
        CheckItem(kCircleSpacingStartAtTop, f.startAtTop != 0);
        break;
    }
    case kPatternQuadNumber: {
        const rein::QuadNumberFields f = rein::QuadNumberOf(p);
        SetUnitValue(kQuadCoverSide1, f.coverSide1);
        SetUnitValue(kQuadCoverSide2, f.coverSide2);
        SetUnitValue(kQuadCoverArc, f.coverArc);
        number(kQuadBarsSide1, f.side1);
        number(kQuadBarsSide2, f.side2);
        number(kQuadBarsArc, f.arc);
        CheckItem(kQuadNoCorner, f.noCornerBars != 0);
        break;
    }
    case kPatternQuadSpacing: {
        const rein::QuadSpacingFields f = rein::QuadSpacingOf(p);
        SetUnitValue(kQuadSpCoverSide1, f.coverSide1);
        SetUnitValue(kQuadSpSide1, f.spacingSide1);
        SetUnitValue(kQuadSpCoverSide2, f.coverSide2);
        SetUnitValue(kQuadSpSide2, f.spacingSide2);
        SetUnitValue(kQuadSpCoverArc, f.coverArc);
        SetUnitValue(kQuadSpArc, f.spacingArc);
        CheckItem(kQuadSpMaxDistance, f.roundingMode == 1);
        CheckItem(kQuadSpNoCorner, f.noCornerBars != 0);
        CheckItem(kQuadSpNoBarSide1, f.noBarSide1 != 0);
        CheckItem(kQuadSpNoBarSide2, f.noBarSide2 != 0);
        CheckItem(kQuadSpNoBarArc, f.noBarArc != 0);
        break;
    }
    case kPatternRectMesh: {
        const rein::RectMeshFields f = rein::RectMeshOf(p);
        SetUnitValue(kRectMeshCoverLeft, f.coverLeft);
        SetUnitValue(kRectMeshCoverRight, f.coverRight);
        SetUnitValue(kRectMeshCoverTop, f.coverTop);
        SetUnitValue(kRectMeshCoverBottom, f.coverBottom);
        CheckItem(kRectMeshNoLeft, f.noMeshLeft != 0);
        CheckItem(kRectMeshNoRight, f.noMeshRight != 0);
        CheckItem(kRectMeshNoTop, f.noMeshTop != 0);
        CheckItem(kRectMeshNoBottom, f.noMeshBottom != 0);
        break;
    }
    case kPatternCircleCover: SetUnitValue(kCircleMeshCover, rein::CircleMeshOf(p).cover); break;
    case kPatternQuadMesh: {
        const rein::QuadMeshFields f = rein::QuadMeshOf(p);
        SetUnitValue(kQuadMeshCoverSide1, f.coverSide1);
        SetUnitValue(kQuadMeshCoverSide2, f.coverSide2);
        SetUnitValue(kQuadMeshCoverArc, f.coverArc);
        CheckItem(kQuadMeshNoSide1, f.noMeshSide1 != 0);
        CheckItem(kQuadMeshNoSide2, f.noMeshSide2 != 0);
        CheckItem(kQuadMeshNoArc, f.noMeshArc != 0);
        break;
    }
    case kPatternLineMesh: {
        const rein::LineMeshFields f = rein::LineMeshOf(p);
        SetUnitValue(kLineMeshCover, f.cover);
        SetUnitValue(kLineMeshStartCover, f.startCover);
        SetUnitValue(kLineMeshEndCover, f.endCover);
        break;
    }
    case kPatternRectGeneralBar:
    case kPatternCircleGeneralBar:
    case kPatternQuadGeneralBar: {
        const rein::OffsetBarFields f = rein::OffsetBarOf(p);
        SetUnitValue(kOffsetX, f.x);
        SetUnitValue(kOffsetY, f.y);
        // The pattern keeps radians; the page shows degrees.
        char text[32];
        // The six digits of %g also hide the loss from keeping radians in a float: a stored
        // 1.570796 gives about 89.99998, which is shown as 90.
        std::snprintf(text, sizeof text, "%g", f.direction * 180.0 / 3.14159265358979);
        SetItemText(kOffsetDirection, text);
        break;
    }
    default: break;
    }
}

// Makes levelId the last visible level. A handler that cannot go on calls this with its own level,
// so that no combo of an earlier, longer chain stays on the screen.
void CSwitchDlg::ShowLevel(int levelId) {
    using namespace reindlg;
    for (int id = kLevel1; id <= kLevel6; ++id) {
        const bool shown = id <= levelId;
        // The constants run to kLevel6, but BuildControls makes five combos from kLevel1 on, so an
        // id may have no control.
        if (FindControl(id) == nullptr) continue;
        ShowItem(id, shown);
        ShowItem(id + kCaptionOffset, shown);
        // GetBarData reads the levels until the first one without a selection. Clearing the hidden
        // ones keeps a row of an earlier chain, such as a strand count, out of the bar data of a
        // plain bar.
        if (!shown) SetComboSelection(id, -1);
    }
}

void CSwitchDlg::SetLevel(int levelId, const std::string& caption, const std::vector<std::string>& rows,
                          int selection) {
    using namespace reindlg;
    SetComboItems(levelId, rows);
    // A default beyond the list selects nothing: with no rows, default 0 becomes -1. OnOK then
    // refuses the visible level as empty.
    SetComboSelection(levelId, selection < static_cast<int>(rows.size()) ? selection : -1);
    // Shows this level and hides the ones below, whose rows may no longer fit the new choice. The
    // caller builds those again by calling the next handler itself.
    ShowLevel(levelId);
    SetItemText(levelId + kCaptionOffset, caption);
}

void CSwitchDlg::OnTypeChanged() {
    using namespace reindlg;
    const int type = GetComboSelection(kLevel1);
    XSectionDataSets* sets = doc_.GetDataSets();
    // Without data sets, or with an item of another class in that place, defaults stays null and
    // the first type is preselected.
    auto* defaults = sets ? dynamic_cast<DefMatReinforcement*>(sets->GetItem(25, 0)) : nullptr;
    if (type == kBarDataBars || type == kBarDataMesh) {
        // Level 2: the bar or mesh types, the materials' default first.
        std::vector<std::string> rows;
        for (const reinplace::Choice& c : type == kBarDataBars ? reinplace::BarTypes(doc_) : reinplace::MeshTypes(doc_))
            rows.push_back(c.text);
        // The materials' default bar type is field 0 of the reinforcement
        // defaults' record 0, the mesh type field 0 of record 1.
        int def = 0;
        CellValueRef cell;
        // The stored default is used when it is a row of the list; a value of 7 in a list of five
        // types falls back to row 0.
        if (defaults && defaults->GetCellValuePointer(cell, 0, type == kBarDataBars ? 0 : 1, 25, 0, nullptr))
            if (const short* t = cell.AsShort()) def = *t >= 0 && *t < static_cast<int>(rows.size()) ? *t : 0;
        SetLevel(kLevel2, LoadStr(kTypeTexts[type]) + " " + LoadStr(kTypeWord), rows, def);
        OnLevel2Changed();
        return;
    }
    if (type == kBarDataStrand || type == kBarDataPrestressBar || type == kBarDataWire) {
        // Level 2: the sizes of the steel, its default size first.
        int def = 0;
        std::vector<std::string> rows;
        for (const reinplace::Choice& c : reinplace::TendonSizes(doc_, reinplace::TendonSizeItem(type), &def))
            rows.push_back(c.text);
        SetLevel(kLevel2, LoadStr(kTypeTexts[type]) + " " + LoadStr(kSizeWord), rows, def);
        OnLevel2Changed();
        return;
    }
    // FRP builds no level and no pattern page.
    ShowLevel(kLevel1);
    // Clearing the pages sets currentPage_ to 0. With no page OnOK returns early, so this choice
    // cannot be confirmed.
    ClearPages();
    plat::Ui().MessageBox(LoadStr(kFrpNotYet), plat::MsgOk);
}

// For prestressing steel this level is the size, and the kind of tendon follows. For bars and mesh
// it is the type, and the sizes of that type follow. The two orders end up in the bar data as they
// are, so row 1 and row 2 change meaning with the type in row 0.
void CSwitchDlg::OnLevel2Changed() {
    using namespace reindlg;
    const int type = GetComboSelection(kLevel1);
    if (type == kBarDataStrand || type == kBarDataPrestressBar || type == kBarDataWire) {
        // Level 3: the kind of tendon of the steel.
        std::vector<std::string> rows;
        std::string caption;
        int def = 0;
        if (type == kBarDataStrand) {
            for (int id : kStrandTypeTexts) rows.push_back(LoadStr(id));
            caption = LoadStr(kTypeTexts[type]) + " " + LoadStr(kTypeWord);
            def = kDefaultStrandType;
        } else if (type == kBarDataPrestressBar) {
            for (int id : kPrestressBarTypeTexts) rows.push_back(LoadStr(id));
            caption = LoadStr(kBarTypeCaption);
        } else {
            rows = {LoadStr(kBondedMultiwire), LoadStr(kPretensioned) + " " + LoadStr(kWireWord)};
            caption = LoadStr(kWireWord) + " " + LoadStr(kTypeWord);
        }
        // No size (an empty size list) builds nothing below.
        if (GetComboSelection(kLevel2) < 0) {
            ShowLevel(kLevel2);
            ClearPages();
            return;
        }
        SetLevel(kLevel3, caption, rows, def);
        OnLevel3Changed();
        return;
    }
    const bool mesh = type == kBarDataMesh;
    const int barType = GetComboSelection(kLevel2);
    const std::vector<reinplace::Choice> sizes =
        mesh ? reinplace::MeshSizes(doc_, barType) : reinplace::BarSizes(doc_, barType);
    // The size whose bar area (a mesh: main-bar area) is nearest the
    // target: the first within 1 mm2, else the first of the smallest
    // difference.
    const float target = mesh ? kDefaultMeshArea : kDefaultBarArea;
    // When there are no sizes this stays 0; SetLevel then selects nothing in the empty list and
    // OnOK refuses it.
    int best = 0;
    float bestDiff = -1.0f;
    for (size_t s = 0; s < sizes.size(); ++s) {
        // A mesh choice brings its area; a bar's is computed from the diameter. For the target of
        // 600 a 25 mm bar gives 491 and differs by 109, a 28 mm bar gives 616 and differs by 16,
        // and a 32 mm bar gives 804, so 28 mm is chosen.
        const float area =
            mesh ? sizes[s].area : 3.14159265f * sizes[s].diameter * sizes[s].diameter / 4.0f;
        const float diff = std::fabs(area - target);
        if (diff <= 1.0f) {
            best = static_cast<int>(s);
            break;
        }
        // A negative bestDiff means that no size has been looked at yet. The strict comparison
        // keeps the earlier row when two sizes are equally far from the target.
        if (bestDiff < 0.0f || diff < bestDiff) {
            best = static_cast<int>(s);
            bestDiff = diff;
        }
    }
    std::vector<std::string> rows;
    for (const reinplace::Choice& c : sizes) rows.push_back(c.text);
    SetLevel(kLevel3, LoadStr(kTypeTexts[mesh ? 1 : 0]) + " " + LoadStr(kSizeWord), rows, best);
    // A mesh has no bundle level, so its chain ends with the size and goes straight to the pages.
    if (mesh) {
        OnLevel3Changed();
        return;
    }
    // The row is one less than the number of bars: row 0 is a single bar, row 2 a bundle of three.
    // AdjustDirection adds the one back.
    SetLevel(kLevel4, LoadStr(kBundleCaption), {"1", "2", "3"}, 0);
    // No call of OnLevel4Changed is needed for the new bundle choice, because LoadPages ends in
    // ShowPageFields, which calls AdjustDirection too.
    LoadPages(false);
}

void CSwitchDlg::OnLevel3Changed() {
    using namespace reindlg;
    const int type = GetComboSelection(kLevel1);
    if (type == kBarDataMesh) {
        LoadPages(true);
        return;
    }
    // Nothing below depends on a plain bar's size, so a new size leaves the chosen bundle and the
    // typed values alone.
    if (type != kBarDataStrand && type != kBarDataPrestressBar && type != kBarDataWire) return;
    int item = 0, table = 0;
    if (!reinplace::AnchorageTables(type, GetComboSelection(kLevel3), &item, &table)) {
        // Unbonded monostrand, pretensioned steel, prestressing bars: no
        // anchorage to choose.
        ShowLevel(kLevel3);
        // These kinds are complete after level 3, so the pages open at once instead of after the
        // strand count.
        LoadPages(false);
        return;
    }
    int def = 0;
    std::vector<std::string> rows;
    for (const reinplace::Choice& c : reinplace::Anchorages(doc_, item, GetComboSelection(kLevel2), &def))
        rows.push_back(c.text);
    if (rows.empty()) {
        // No anchorage in the materials: the chain stops here.
        ShowLevel(kLevel3);
        ClearPages();
        return;
    }
    SetLevel(kLevel4, LoadStr(kAnchorageCaption), rows, def);
    OnLevel4Changed();
}

void CSwitchDlg::OnLevel4Changed() {
    using namespace reindlg;
    const int type = GetComboSelection(kLevel1);
    // A bar's level 4 is its bundle.
    AdjustDirection();
    // For strand and wire level 4 is the anchorage, and the number of strands that goes with it
    // has still to be chosen. For a bar the chain is already complete.
    if (type != kBarDataStrand && type != kBarDataWire) return;
    int item = 0, table = 0;
    if (!reinplace::AnchorageTables(type, GetComboSelection(kLevel3), &item, &table)) return;
    int def = 0;
    std::vector<std::string> rows;
    // The counts offered depend on both the size and the anchorage, so this list is built again
    // whenever either of them changes.
    for (const reinplace::Choice& c :
         reinplace::StrandCounts(doc_, table, GetComboSelection(kLevel2), GetComboSelection(kLevel4), &def))
        rows.push_back(c.text);
    // No count for this anchorage: the chain stops as it does for missing anchorages, and without
    // a page the dialog cannot be confirmed.
    if (rows.empty()) {
        ShowLevel(kLevel4);
        ClearPages();
        return;
    }
    // The caption is the tip part of its string (after the line break).
    std::string caption = LoadStr(kStrandCountTip);
    const size_t nl = caption.find('\n');
    const size_t escaped = caption.find("\\n");
    if (nl != std::string::npos) caption = caption.substr(nl + 1);
    else if (escaped != std::string::npos) caption = caption.substr(escaped + 2);
    SetLevel(kLevel5, caption, rows, def);
    OnLevel5Changed();
}

void CSwitchDlg::OnLevel5Changed() {
    using namespace reindlg;
    const int type = GetComboSelection(kLevel1);
    // Tendons with an anchorage reach their pages here, once the last of their five levels has a
    // row.
    if (type == kBarDataStrand || type == kBarDataWire) LoadPages(false);
}

void CSwitchDlg::LoadPages(bool mesh) {
    using namespace reindlg;
    const int group = mesh ? 1 : 0;
    // The pages and what was typed into them stay within one group.
    if (pageGroup_ == group) {
        // Bars and tendons share group 0, so a change from bars to strand comes this way and keeps
        // the page and its typed values. The fields must still be shown again, because the tendon
        // force and the cover rows depend on the steel chosen.
        ShowPageFields();
        return;
    }
    ClearPages();
    pages_ = mesh ? MeshPatterns() : BarPatterns();
    std::vector<std::string> labels;
    // The page id doubles as the id of the text that names the pattern in the list.
    for (int id : pages_) labels.push_back(LoadStr(id));
    if (DlgControl* list = FindControl(kPatternList)) {
        list->drawings.clear();
        const uint32_t kind = shape_ ? shape_->GetKind() : 0;
        // Drawings, labels and pages_ are filled in the same order, so one row index fits all
        // three. OnSelChange relies on this when it turns the selected row into a page.
        for (int id : pages_) list->drawings.push_back(patternpicture::Make(id, kind));
    }
    SetListRows(kPatternList, labels);
    pageGroup_ = group;
    // The first pattern a host lists is the one preselected. With an empty list 0 is passed, which
    // SelectPage ignores.
    SelectPage(pages_.empty() ? 0 : pages_.front());
}

void CSwitchDlg::ClearPages() {
    using namespace reindlg;
    pages_.clear();
    if (DlgControl* list = FindControl(kPatternList)) list->drawings.clear();
    SetListRows(kPatternList, {});
    currentPage_ = 0;
    // Without this reset a later LoadPages for the same group would take its short way and leave
    // the list empty.
    pageGroup_ = -1;
    ShowPageFields();
}

void CSwitchDlg::SelectPage(int pageId) {
    using namespace reindlg;
    if (std::find(pages_.begin(), pages_.end(), pageId) == pages_.end()) return;
    currentPage_ = pageId;
    const int row = static_cast<int>(std::find(pages_.begin(), pages_.end(), pageId) - pages_.begin());
    // OnSelChange reads this member to find the page, so it is kept in step with the selected row
    // of the list.
    if (DlgControl* list = FindControl(kPatternList)) list->selection = row;
    SetListSelectedRows(kPatternList, {row});
    ShowPageFields();
}

void CSwitchDlg::AdjustDirection() {
    using namespace reindlg;
    bool bundle = false;
    for (int id = kLevel1; id <= kLevel6; ++id) {
        if (FindControl(id) == nullptr || !IsItemVisible(id)) continue;
        // The bundle level is recognised by its caption, since the same combo holds the anchorage
        // for strand and wire. A single round bar looks the same however it is turned, so the
        // direction is opened for two bars or more.
        if (GetItemText(id + kCaptionOffset) == LoadStr(kBundleCaption)) bundle = GetComboSelection(id) + 1 > 1;
    }
    for (int id : {kOffsetDirection, kAngleBarDirection}) {
        EnableItem(id, bundle);
        SetItemTip(id, bundle ? std::string() : LoadStr(kDirectionNeedsBundle));
    }
}

bool CSwitchDlg::UsesCover() const {
    // A complete FRP choice has no cover to the bars.
    return !IsCompleteFrpChoice(GetBarData());
}

void CSwitchDlg::OnSetFocus(int controlId) {
    using namespace reindlg;
    // Only a field of the pages is remembered: a click on "Repeat Data"
    // takes the focus itself.
    for (int page : kAllPages) {
        const std::vector<int> fields = FieldsOf(page);
        if (std::find(fields.begin(), fields.end(), controlId) != fields.end()) {
            lastField_ = controlId;
            return;
        }
    }
}

std::vector<int> CSwitchDlg::FillGroupOf(int controlId) const {
    using namespace reindlg;
    // The groups of each page: its covers, its numbers of bars or its
    // spacings.
    std::vector<std::vector<int>> groups;
    switch (currentPage_) {
    case kPatternRectNumber:
        groups = {{kRectCoverLeft, kRectCoverRight, kRectCoverTop, kRectCoverBottom},
                  {kRectBarsLeft, kRectBarsRight, kRectBarsTop, kRectBarsBottom}};
        break;
    case kPatternRectSpacing:
        groups = {{kRectSpCoverLeft, kRectSpCoverRight, kRectSpCoverTop, kRectSpCoverBottom},
                  {kRectSpLeft, kRectSpRight, kRectSpTop, kRectSpBottom}};
        break;
    case kPatternQuadNumber:
        groups = {{kQuadCoverSide1, kQuadCoverSide2, kQuadCoverArc}, {kQuadBarsSide1, kQuadBarsSide2, kQuadBarsArc}};
        break;
    case kPatternQuadSpacing:
        groups = {{kQuadSpCoverSide1, kQuadSpCoverSide2, kQuadSpCoverArc}, {kQuadSpSide1, kQuadSpSide2, kQuadSpArc}};
        break;
    case kPatternRectMesh:
        groups = {{kRectMeshCoverLeft, kRectMeshCoverRight, kRectMeshCoverTop, kRectMeshCoverBottom}};
        break;
    case kPatternQuadMesh: groups = {{kQuadMeshCoverSide1, kQuadMeshCoverSide2, kQuadMeshCoverArc}}; break;
    default: break;
    }
    // The groups are those of the current page. A field remembered from another page is found in
    // none of them, so the empty result keeps RepeatFocusedValue from changing anything.
    for (const std::vector<int>& g : groups)
        if (std::find(g.begin(), g.end(), controlId) != g.end()) return g;
    return {};
}

// Copies the value of the field last in focus to the fields of its group. Covers, counts and
// spacings form separate groups, so a length never lands in a count. False means that nothing was
// changed.
bool CSwitchDlg::RepeatFocusedValue() {
    using namespace reindlg;
    if (currentPage_ == 0) return false;
    const int id = lastField_;
    const std::vector<int> group = FillGroupOf(id);
    if (group.empty()) return false;
    if (IsCount(id)) {
        short n = 0;
        // A count that does not read, or is not above zero, is not repeated and the fields stay as
        // they are. A length is treated differently below: there a bad value is repeated as 0.
        if (CMyUtil::ParseShort(GetItemText(id), &n) != 1 || n <= 0) return false;
        for (int g : group) SetItemText(g, std::to_string(n));
    } else {
        // A length that does not read, or a negative one, gives 0.
        float v = 0.0f;
        if (!ParseUnitText(id, GetUnitType(id), v) || !std::isfinite(v) || v < 0.0f)
            v = 0.0f;
        // The field itself belongs to the group, so its own text is rewritten from the parsed
        // value as well.
        for (int g : group) SetUnitValue(g, v);
    }
    // A click on the button took the focus away, so it is given back to the field and typing can
    // go on there.
    SetFocusItem(id);
    return true;
}

void CSwitchDlg::ShowPageFields() {
    using namespace reindlg;
    const std::vector<int> shown = FieldsOf(currentPage_);
    const bool cover = UsesCover();
    // The loop runs over the fields of all pages, not just those of the page left before, so the
    // result does not depend on what was shown earlier.
    for (int page : kAllPages)
        for (int id : FieldsOf(page)) {
            bool visible = std::find(shown.begin(), shown.end(), id) != shown.end();
            // The circle pages' "Cover:" row is not asked of FRP.
            if (id == kCircleCover || id == kCircleSpacingCover || id == kAngleBarCover) visible = visible && cover;
            ShowItem(id, visible);
            // Check boxes have no separate label control; their caption belongs to the box.
            if (!IsCheck(id)) ShowItem(id + kLabelOffset, visible);
        }
    ShowItem(kDistanceToEnd, currentPage_ != 0);
    ShowItem(kDistanceToEnd + kLabelOffset, currentPage_ != 0);
    // The tendon force is asked of prestressing steel only.
    const int type = GetComboSelection(kLevel1);
    // OnOK reads the force only when the pattern is a tendon, so a value left in the hidden field
    // does not get in the way of a plain bar.
    const bool tendon = currentPage_ != 0 && (type == kBarDataStrand || type == kBarDataPrestressBar || type == kBarDataWire);
    ShowItem(kTendonForce, tendon);
    ShowItem(kTendonForce + kLabelOffset, tendon);
    EnableItem(kRepeatData, currentPage_ != 0);
    SetItemTip(kRepeatData, currentPage_ != 0 ? RepeatText() : LoadStr(kRepeatOffTip));
    AdjustDirection();
}

void CSwitchDlg::OnSelChange(int id) {
    using namespace reindlg;
    if (id == kLevel1) OnTypeChanged();
    if (id == kLevel2) OnLevel2Changed();
    if (id == kLevel3) OnLevel3Changed();
    if (id == kLevel4) OnLevel4Changed();
    if (id == kLevel5) OnLevel5Changed();
    if (id == kPatternList) {
        // The selected row may lie outside pages_ when the list is empty or nothing is selected;
        // the current page then stays.
        if (const DlgControl* list = FindControl(kPatternList))
            if (list->selection >= 0 && list->selection < static_cast<int>(pages_.size()))
                SelectPage(pages_[static_cast<size_t>(list->selection)]);
    }
}

bool CSwitchDlg::OnCommand(int id) {
    using namespace reindlg;
    // A check box clicked: the window has set its new state already, and
    // the page reads it at OK.
    if (IsCheck(id)) return true;
    if (id == kRepeatData) {
        RepeatFocusedValue();
        return true;
    }
    return CDlgBase::OnCommand(id);
}

// Returns the selected rows from level 1 down, the form in which a pattern keeps its steel and
// RestoreSelection puts it back. A bar set gives four rows: kind, bar type, size and bundle, with
// a bundle of two stored as 1.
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

// The result is false in every case, so that a reader can report the fault and fail in one
// statement. The focus goes to the field after the message has been closed.
bool CSwitchDlg::Refuse(int controlId, int messageId) {
    using namespace reindlg;
    plat::Ui().MessageBox(LoadStr(messageId), plat::MsgOk);
    FocusAndSelect(controlId);
    return false;
}

bool CSwitchDlg::ReadNumber(int controlId, float& value) {
    using namespace reindlg;
    const std::string text = GetItemText(controlId);
    if (IsCount(controlId) || controlId == kOffsetDirection || controlId == kAngleBarAngle ||
        controlId == kAngleBarDirection) {
        // strtod reports a number out of range through errno but does not clear it, so an old
        // value would make good input look wrong.
        errno = 0;
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        // Refuses text without a number, such as an empty field, and text after it, as in "4x";
        // blanks after the number are accepted. The last test is needed because strtod also reads
        // "inf" and "nan".
        if (end == text.c_str() || (end && *end != '\0') || errno != 0 || !std::isfinite(v))
            return Refuse(controlId, kInvalidInput);
        // Counts are whole numbers.
        if (IsCount(controlId) && v != std::floor(v)) return Refuse(controlId, kInvalidInput);
        // The limit keeps the later conversion of a count to a 32-bit integer in range, and whole
        // numbers up to here are exact in a float.
        if (std::fabs(v) > 1.0e6) return Refuse(controlId, kInvalidInput);
        value = static_cast<float>(v);
        return true;
    }
    float v = 0.0f;
    if (!ParseUnitText(controlId, GetUnitType(controlId), v) || !std::isfinite(v))
        return Refuse(controlId, kInvalidInput);
    value = v;
    return true;
}

// Checks the fields of the current page in turn and stops at the first bad one. The message has
// been shown and the field has the focus by then, so the caller just returns. The output is
// written after the checks have passed.
bool CSwitchDlg::ReadPage(std::vector<uint32_t>& fields) {
    using namespace reindlg;
    // The limit for covers that are not tied to one direction. A shape 400 wide and 600 high gives
    // 200, so a cover of 199 passes and one of 200 does not. For a line it stays 0 and is not
    // used, because solid is false.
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
        // The cast loses nothing, as ReadNumber has already refused fractions and values above a
        // million.
        n = static_cast<int32_t>(v);
        return true;
    };
    // A side's cover of a rectangle or trapezium: positive, and those across
    // within half the width, those down within half the height.
    float halfW = 0.0f, halfH = 0.0f;
    if (shape_) {
        CFRect box;
        shape_->GetBoundingRect(box);
        halfW = std::fabs(box.maxX - box.minX) * 0.5f;
        halfH = std::fabs(box.maxY - box.minY) * 0.5f;
    }
    // The limit comes with the side: in a rectangle 400 wide and 600 high a left cover must stay
    // below 200, but a top cover may go up to just under 300. The general cover check would stop
    // the top cover at 200 too.
    auto sideCover = [&](int id, float& v, float limit) {
        if (!ReadNumber(id, v)) return false;
        if (!(v > 0.0f)) return Refuse(id, kCoverNotPositive);
        if (solid && v >= limit) return Refuse(id, kCoverOutOfShape);
        return true;
    };
    switch (currentPage_) {
    case kPatternRectNumber: {
        rein::RectNumberFields f;
        // The covers across are each within half the width, those down
        // within half the height.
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
    case kPatternRectSpacing: {
        rein::RectSpacingFields f;
        auto spacing = [&](int id, float& v) {
            if (!ReadNumber(id, v)) return false;
            if (!(v > 0.0f)) return Refuse(id, kSpacingNotPositive);
            return true;
        };
        // Cover and spacing are checked for the four sides even where "No Bar" is ticked, so the
        // fields of such a side cannot be left empty.
        if (!sideCover(kRectSpCoverLeft, f.coverLeft, halfW) || !sideCover(kRectSpCoverRight, f.coverRight, halfW) ||
            !sideCover(kRectSpCoverTop, f.coverTop, halfH) || !sideCover(kRectSpCoverBottom, f.coverBottom, halfH))
            return false;
        if (!spacing(kRectSpLeft, f.left) || !spacing(kRectSpRight, f.right) || !spacing(kRectSpTop, f.top) ||
            !spacing(kRectSpBottom, f.bottom))
            return false;
        f.roundingMode = IsItemChecked(kRectSpMaxDistance) ? 1 : 0;
        f.noCornerBars = IsItemChecked(kRectSpNoCorner) ? 1 : 0;
        f.noBarTop = IsItemChecked(kRectSpNoBarTop) ? 1 : 0;
        f.noBarLeft = IsItemChecked(kRectSpNoBarLeft) ? 1 : 0;
        f.noBarRight = IsItemChecked(kRectSpNoBarRight) ? 1 : 0;
        f.noBarBottom = IsItemChecked(kRectSpNoBarBottom) ? 1 : 0;
        fields = rein::Pack(f);
        return true;
    }
    case kPatternQuadSpacing: {
        rein::QuadSpacingFields f;
        auto spacing = [&](int id, float& v) {
            if (!ReadNumber(id, v)) return false;
            if (!(v > 0.0f)) return Refuse(id, kSpacingNotPositive);
            return true;
        };
        // The checks follow the rows of the page, cover and spacing edge by edge, so the first
        // message concerns the topmost wrong field.
        if (!cover(kQuadSpCoverSide1, f.coverSide1) || !spacing(kQuadSpSide1, f.spacingSide1) ||
            !cover(kQuadSpCoverSide2, f.coverSide2) || !spacing(kQuadSpSide2, f.spacingSide2) ||
            !cover(kQuadSpCoverArc, f.coverArc) || !spacing(kQuadSpArc, f.spacingArc))
            return false;
        f.roundingMode = IsItemChecked(kQuadSpMaxDistance) ? 1 : 0;
        f.noCornerBars = IsItemChecked(kQuadSpNoCorner) ? 1 : 0;
        f.noBarSide1 = IsItemChecked(kQuadSpNoBarSide1) ? 1 : 0;
        f.noBarSide2 = IsItemChecked(kQuadSpNoBarSide2) ? 1 : 0;
        f.noBarArc = IsItemChecked(kQuadSpNoBarArc) ? 1 : 0;
        fields = rein::Pack(f);
        return true;
    }
    case kPatternCircleNumber: {
        rein::CircleNumberFields f;
        if (!count(kCircleCount, f.count)) return false;
        // Zero passes the count check, since one side of a rectangle may do without bars. A circle
        // has a single run of bars, so it needs at least one.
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
    case kPatternCircleGeneralAngleBar: {
        // The angle and the direction stay in degrees, as the file keeps
        // them.
        rein::CircleAngleBarFields f;
        if (!ReadNumber(kAngleBarAngle, f.angle)) return false;
        // The angle may go up to one full turn either way; it is stored as typed and not reduced,
        // so -90 stays -90.
        if (f.angle < -360.0f || f.angle > 360.0f) return Refuse(kAngleBarAngle, kInvalidInput);
        if (!cover(kAngleBarCover, f.cover)) return false;
        if (!ReadNumber(kAngleBarDirection, f.direction)) return false;
        if (f.direction < -360.0f || f.direction > 360.0f) return Refuse(kAngleBarDirection, kInvalidInput);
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
        // The range is tested in degrees, before the conversion: 90 typed here is stored as about
        // 1.5708, and LoadPageValues turns that back into 90.
        if (degrees < -360.0f || degrees > 360.0f) return Refuse(kOffsetDirection, kInvalidInput);
        // The page takes degrees; the pattern keeps the bundle's turn in
        // radians, as exploded sets keep it.
        f.direction = degrees * 3.14159265358979f / 180.0f;
        fields = rein::Pack(f);
        return true;
    }
    case kPatternLineNumber: {
        // Without a shape the cover check has no upper limit, so the distance from the line just
        // has to be positive. The two end covers may also be 0.
        rein::LineNumberFields f;
        if (!cover(kLineCover, f.cover) || !endCover(kLineStartCover, f.startCover) ||
            !endCover(kLineEndCover, f.endCover) || !count(kLineCount, f.count))
            return false;
        f.noCornerBars = IsItemChecked(kLineNoCorner) ? 1 : 0;
        fields = rein::Pack(f);
        return true;
    }
    case kPatternRectMesh: {
        rein::RectMeshFields f;
        if (!sideCover(kRectMeshCoverLeft, f.coverLeft, halfW) || !sideCover(kRectMeshCoverRight, f.coverRight, halfW) ||
            !sideCover(kRectMeshCoverTop, f.coverTop, halfH) || !sideCover(kRectMeshCoverBottom, f.coverBottom, halfH))
            return false;
        f.noMeshLeft = IsItemChecked(kRectMeshNoLeft) ? 1 : 0;
        f.noMeshRight = IsItemChecked(kRectMeshNoRight) ? 1 : 0;
        f.noMeshTop = IsItemChecked(kRectMeshNoTop) ? 1 : 0;
        f.noMeshBottom = IsItemChecked(kRectMeshNoBottom) ? 1 : 0;
        fields = rein::Pack(f);
        return true;
    }
    case kPatternQuadMesh: {
        rein::QuadMeshFields f;
        if (!cover(kQuadMeshCoverSide1, f.coverSide1) || !cover(kQuadMeshCoverSide2, f.coverSide2) ||
            !cover(kQuadMeshCoverArc, f.coverArc))
            return false;
        f.noMeshSide1 = IsItemChecked(kQuadMeshNoSide1) ? 1 : 0;
        f.noMeshSide2 = IsItemChecked(kQuadMeshNoSide2) ? 1 : 0;
        f.noMeshArc = IsItemChecked(kQuadMeshNoArc) ? 1 : 0;
        fields = rein::Pack(f);
        return true;
    }
    case kPatternCircleCover: {
        rein::CircleMeshFields f;
        if (!cover(kCircleMeshCover, f.cover)) return false;
        fields = rein::Pack(f);
        return true;
    }
    case kPatternLineMesh: {
        rein::LineMeshFields f;
        if (!cover(kLineMeshCover, f.cover) || !endCover(kLineMeshStartCover, f.startCover) ||
            !endCover(kLineMeshEndCover, f.endCover))
            return false;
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
    // No message is needed here: OnOK returns before it calls this when there is no page.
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
    // The distance is in mm, so the upper limit is 100 m, ten times the value a new set starts
    // with. Zero is accepted.
    if (distanceToEnd < 0.0f || distanceToEnd > 100000.0f) {
        Refuse(kDistanceToEnd, kInvalidInput);
        return;
    }
    // The result is built in a local set and moved to the member at the very end. A refusal on the
    // way leaves the earlier set as it was.
    CReinforcement made;
    // The "Number of Bars" page of a trapezium makes the trapezium's own
    // pattern, which follows its sloped sides.
    int32_t patternId = currentPage_;
    if (shape_ && shape_->GetKind() == kShapeTrapezium && currentPage_ == kPatternRectNumber)
        patternId = kPatternTrapeNumber;
    if (shape_ && shape_->GetKind() == kShapeTrapezium && currentPage_ == kPatternRectSpacing)
        patternId = kPatternTrapeSpacing;
    auto p = std::make_unique<ReinPattern>(reinplace::MakePattern(doc_, patternId, GetBarData(), fields));
    p->distanceToEnd = distanceToEnd;
    if (p->IsTendon()) {
        // The force of each tendon, within what its steel takes.
        float force = 0.0f;
        if (!ReadNumber(kTendonForce, force)) return;
        if (force < 0.0f || force > 10000.0f) {
            Refuse(kTendonForce, kInvalidInput);
            return;
        }
        p->tendonForce = force;
        std::string message;
        // The check gets the whole pattern, steel and force together, so the force has to be
        // stored in it first. Its message is a finished text and not a string id, which is why
        // Refuse is not used.
        if (!reinplace::CheckTendonForce(doc_, *p, &message)) {
            plat::Ui().MessageBox(message, plat::MsgOk);
            FocusAndSelect(kTendonForce);
            return;
        }
    }
    made.formula = std::move(p);
    std::string error;
    // The line decides the way; without one the shape is used unchecked, so one of the two has to
    // be set. The formula must be in made before this call, since placement works from it and adds
    // the bars to the same set.
    const bool placed = line_ ? rein::PlaceLineBars(*line_, made, &error, &doc_.GetShapeList()) : rein::PlaceBars(*shape_, made, &error);
    if (!placed) {
        const std::vector<int> f = FieldsOf(currentPage_);
        plat::Ui().MessageBox(error, plat::MsgOk);
        // A placement error concerns the page as a whole and names no field, so the focus goes to
        // the first one.
        if (!f.empty()) FocusAndSelect(f.front());
        return;
    }
    int tag = -1;
    // The wires of a mesh may lap where its run closes on itself; bars and
    // tendons must not overlap.
    if (made.formula->GetBarDataKind() != kBarDataMesh && BarsOverlap(made, &tag)) {
        // The count of the side where the bars meet; else the page's first
        // count (the covers fit, the bars do not).
        int at = 0;
        if (currentPage_ == kPatternRectNumber) {
            // Indexed by the placement tag of the second bar: left, bottom, right, top. A tag of 1
            // therefore points to the count of the bottom side, and the order must stay that of
            // the tags.
            const int sides[] = {kRectBarsLeft, kRectBarsBottom, kRectBarsRight, kRectBarsTop};
            if (tag >= 0 && tag < 4) at = sides[tag];
        } else if (currentPage_ == kPatternRectSpacing) {
            // Bars closer than their size: the side's spacing.
            const int sides[] = {kRectSpLeft, kRectSpBottom, kRectSpRight, kRectSpTop};
            if (tag >= 0 && tag < 4) at = sides[tag];
        } else if (currentPage_ == kPatternQuadNumber) {
            // The edges of a quadrant have tags 4 to 6, so 4 is taken off before indexing: tag 5
            // gives entry 1, the first side.
            const int edges[] = {kQuadBarsArc, kQuadBarsSide1, kQuadBarsSide2};
            if (tag >= 4 && tag < 7) at = edges[tag - 4];
        } else if (currentPage_ == kPatternQuadSpacing) {
            const int edges[] = {kQuadSpArc, kQuadSpSide1, kQuadSpSide2};
            if (tag >= 4 && tag < 7) at = edges[tag - 4];
        }
        // Reached with 0 when the page has no sides or the tag fits none of them. A circle by
        // number then points to its count. A circle by spacing has no count field, so the first
        // field of its page is used below, which is the spacing.
        for (int id : FieldsOf(currentPage_))
            if (at == 0 && IsCount(id)) at = id;
        Refuse(at != 0 ? at : FieldsOf(currentPage_).front(), kBarsDoNotFit);
        return;
    }
    set = std::move(made);
    // The flag is cleared first because the single-bar and mesh pages have no convert box. Only
    // the current page's box is looked at, so a tick left on a hidden page has no effect.
    convertToBars = false;
    for (int id : FieldsOf(currentPage_))
        if (FieldText(id) == kConvertText) convertToBars = IsItemChecked(id);
    CDlgBase::OnOK();
}

// ---------------------------------------------------------------- the hosts

std::vector<int> CReinRectDlg::BarPatterns() const {
    // The order is that of the list on the screen, and the first pattern is the one preselected
    // for a new set.
    return {kPatternRectNumber, kPatternRectSpacing, kPatternRectGeneralBar};
}

std::vector<int> CReinRectDlg::MeshPatterns() const { return {kPatternRectMesh}; }

std::vector<int> CReinCircleDlg::BarPatterns() const {
    using namespace reindlg;
    // A single bar can be placed in two ways here: by its offsets in x and y, or by an angle and a
    // cover.
    return {kPatternCircleNumber, kPatternCircleSpacing, kPatternCircleGeneralBar, kPatternCircleGeneralAngleBar};
}

std::vector<int> CReinCircleDlg::MeshPatterns() const { return {kPatternCircleCover}; }

// A line offers no page for a single bar; its bars are given by number or by spacing.
std::vector<int> CReinLineDlg::BarPatterns() const { return {kPatternLineNumber, kPatternLineSpacing}; }

std::vector<int> CReinLineDlg::MeshPatterns() const { return {kPatternLineMesh}; }

std::vector<int> CReinQuadCircleDlg::BarPatterns() const {
    return {kPatternQuadNumber, kPatternQuadSpacing, kPatternQuadGeneralBar};
}

std::vector<int> CReinQuadCircleDlg::MeshPatterns() const { return {kPatternQuadMesh}; }

// ---------------------------------------------------------------- repeat data

void CSwitchDlg::PreTranslateMessage(int message) {
    // Ctrl+D or Ctrl+R in a field repeats its value over its group, as the
    // "Repeat Data" button does.
    const int id = GetFocusItem();
    if (message == kDlgFillDown && id > 0) {
        // Makes the focused field the remembered one first, because RepeatFocusedValue works from
        // lastField_ and not from the focus.
        OnSetFocus(id);
        RepeatFocusedValue();
    }
}
