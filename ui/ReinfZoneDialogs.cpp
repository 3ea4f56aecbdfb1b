/*
 * Builds and runs the dialogs that collect a reinforcement zone or bar, a span or support pattern,
 * and the choice made when zones are deleted. Apart from the deletion dialog, each constructor
 * lays out its controls and then seeds the public members from the document behind the parent
 * view, so missing data leaves the members at their initial values. DoDataExchange carries those
 * members to and from the edits, while OnSpin changes an edit within the frame's limits. Radio
 * choices travel outside that exchange: OnOK copies the checked button's id into a member before
 * the base class handles OK.
 */
#include "ui/ReinfZoneDialogs.h"

#include <algorithm>

#include "defaults/items/DefReinArrangement.h"
#include "document/DruxDoc.h"
#include "grid/GridBaseView.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/StringTable.h"

namespace reinfzonedlg {

// The dialog's texts: captions, group titles and labels (zone / bar).
constexpr int kZoneCaption = 77203, kBarCaption = 77204, kZoneStart = 77205, kBarStart = 77206, kZoneEnd = 77207,
              kBarEnd = 77208, kColumnLabel = 77209, kZoneStartDistance = 77210, kBarStartDistance = 77211,
              kZoneEndDistance = 77212, kBarEndDistance = 77213, kCoverLabel = 77214, kOk = 77215, kCancel = 77216;
// The unit of a support line: the column's number or its grid label.
constexpr int kColumnUnit = 790;

}  // namespace reinfzonedlg

// Lays out two matching blocks, the start in rows 0 to 3 and the end in rows 4 to 7, then fills
// the members that DoDataExchange shows. The bar flag changes texts and the resource number but
// not the control ids, so the other methods need no test for it.
CDlgGeneralReinfZone::CDlgGeneralReinfZone(CGridBaseView* parentView, bool bar, bool bottom, int distanceUnit,
                                           int coverUnit)
    : CDlgBase(bar ? 949 : 946, parentView) {
    using namespace reinfzonedlg;
    SetCaption(LoadStr(bar ? kBarCaption : kZoneCaption));
    AddControl(9461, DlgControl::group, LoadStr(bar ? kBarStart : kZoneStart), 0, 0, 3);
    AddControl(9462, DlgControl::label, LoadStr(kColumnLabel), 1, 0);
    AddControl(kStartColumn, DlgControl::edit, "", 1, 1);
    AddControl(kStartSpin, DlgControl::spin, "", 1, 2).buddy = kStartColumn;
    AddControl(9463, DlgControl::label, LoadStr(bar ? kBarStartDistance : kZoneStartDistance), 2, 0);
    AddControl(kStartDistance, DlgControl::edit, "", 2, 1);
    AddControl(9464, DlgControl::label, LoadStr(kCoverLabel), 3, 0);
    AddControl(kStartCover, DlgControl::edit, "", 3, 1);
    AddControl(9465, DlgControl::group, LoadStr(bar ? kBarEnd : kZoneEnd), 4, 0, 3);
    AddControl(9466, DlgControl::label, LoadStr(kColumnLabel), 5, 0);
    AddControl(kEndColumn, DlgControl::edit, "", 5, 1);
    AddControl(kEndSpin, DlgControl::spin, "", 5, 2).buddy = kEndColumn;
    AddControl(9467, DlgControl::label, LoadStr(bar ? kBarEndDistance : kZoneEndDistance), 6, 0);
    AddControl(kEndDistance, DlgControl::edit, "", 6, 1);
    AddControl(9468, DlgControl::label, LoadStr(kCoverLabel), 7, 0);
    AddControl(kEndCover, DlgControl::edit, "", 7, 1);
    AddControl(kIdOk, DlgControl::button, LoadStr(kOk), 8, 1).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, LoadStr(kCancel), 8, 2);
    AddUnitLabel(distanceUnit, kStartDistance);
    AddUnitLabel(distanceUnit, kEndDistance);
    AddUnitLabel(coverUnit, kStartCover);
    AddUnitLabel(coverUnit, kEndCover);

    // The whole frame, cantilevers included, with the face's cover.
    CDruxDoc* doc = parentView ? parentView->GetDruxDoc() : nullptr;
    // The cast gives null for an absent item and also for one of another type; the defaults that
    // depend on it are then skipped.
    auto* spans = doc ? dynamic_cast<InSpansDataSet*>(doc->GetDataItem(1, 0)) : nullptr;
    auto* general = doc ? dynamic_cast<InGeneralDataSet*>(doc->GetDataItem(0, 0)) : nullptr;
    if (spans) {
        // At least 1, so that the spin range from 1 to lastColumn_ stays valid when the data holds
        // no supports.
        lastColumn_ = std::max<int>(1, spans->numOfSupports);
        // The left cantilever lies before column 1, hence the minus: a length of 1.5 at index 0
        // gives a start distance of -1.5.
        startDistance = -spans->GetSpanLength(0);
        endColumn = lastColumn_;
        // The right cantilever follows the ordinary spans, so with 3 spans its length is at index
        // 4. It stays positive because it runs onward from the last column.
        endDistance = spans->GetSpanLength(spans->numOfSpans + 1);
    }
    // Both ends begin with the same cover and can then be edited separately. Without general data
    // they stay 0.
    if (general) startCover = endCover = bottom ? general->bottomCover : general->topCover;
}

bool CDlgGeneralReinfZone::OnInitDialog() {
    // The column fields use a fixed unit, unlike the distance and cover fields, whose units the
    // caller passes to the constructor.
    AddUnitLabel(reinfzonedlg::kColumnUnit, kStartColumn);
    AddUnitLabel(reinfzonedlg::kColumnUnit, kEndColumn);
    return CDlgBase::OnInitDialog();
}

// Runs in both directions, members to edits and edits to members. A new field needs a line here as
// well as its control in the constructor.
void CDlgGeneralReinfZone::DoDataExchange(DlgExchange& dx) {
    DDX_UnitInt(dx, kStartColumn, startColumn);
    DDX_UnitFloat(dx, kStartDistance, startDistance);
    DDX_UnitFloat(dx, kStartCover, startCover);
    DDX_UnitInt(dx, kEndColumn, endColumn);
    DDX_UnitFloat(dx, kEndDistance, endDistance);
    DDX_UnitFloat(dx, kEndCover, endCover);
}

// The upper limit is the one found at construction; the pattern dialogs further down read theirs
// from the document at each click instead.
void CDlgGeneralReinfZone::OnSpin(int spinId, int delta) {
    if (spinId == kStartSpin) UpdateSpinEditColumn(*this, delta, kStartColumn, 1, lastColumn_, 1);
    else if (spinId == kEndSpin) UpdateSpinEditColumn(*this, delta, kEndColumn, 1, lastColumn_, 1);
}

// ---------------------------------------------------------------- patterns and zone deletion

namespace reinfpatterndlg {

constexpr int kSpanCaption = 78600, kSupportCaption = 78601, kUserSupportCaption = 78602, kLeftSpanLabel = 78603,
              kRightSpanLabel = 78604, kMainLabel = 78605, kShortLabel = 78606, kOfSpan = 78607,
              kLeftColumnLabel = 78608, kRightColumnLabel = 78609, kTypeGroup = 78610, kLocalText = 78611,
              kSecondaryText = 78612, kLappedText = 78613, kDeleteCaption = 78614, kResetNextText = 78615,
              kResetPreviousText = 78616;

InSpansDataSet* SpansOf(CDruxDoc* doc) { return doc ? dynamic_cast<InSpansDataSet*>(doc->GetDataItem(1, 0)) : nullptr; }

// The 0 returned without general data equals the initial value of the cover members it is assigned
// to.
float CoverOf(CDruxDoc* doc, bool bottom) {
    auto* general = doc ? dynamic_cast<InGeneralDataSet*>(doc->GetDataItem(0, 0)) : nullptr;
    return general ? (bottom ? general->bottomCover : general->topCover) : 0.0f;
}

// The design code's bar cut-offs (row 1 top, 2 bottom; main and short).
void CutOffs(CDruxDoc* doc, int row, float& main, float& shortBars) {
    // The two lengths are written together or not at all, so a missing or too small table leaves
    // the caller's values alone. Reading row 2 needs at least 3 rows, and reading column 2 needs
    // at least 3 columns.
    auto* arrangement = doc ? dynamic_cast<DefReinArrangement*>(doc->GetDataItem(20, 0)) : nullptr;
    if (!arrangement || arrangement->cutOffFactors.GetExtent(0) <= row ||
        arrangement->cutOffFactors.GetExtent(1) <= 2)
        return;
    main = arrangement->cutOffFactors.Get(row, 1);
    shortBars = arrangement->cutOffFactors.Get(row, 2);
}

// The fields the pattern dialogs share: two numbered ends with their
// spins, the two bar lengths "Of Span" and the cover.
void AddPatternControls(CDlgBase& d, int leftLabel, int rightLabel, int coverUnit) {
    // The literal ids have to equal the enumerators of both pattern classes, for instance 954 for
    // kLeftSpan and for kLeftColumn, because their DoDataExchange and OnSpin address these
    // controls by those names.
    d.AddControl(9451, DlgControl::label, LoadStr(leftLabel), 0, 0);
    d.AddControl(954, DlgControl::edit, "", 0, 1);
    d.AddControl(918, DlgControl::spin, "", 0, 2).buddy = 954;
    d.AddControl(9452, DlgControl::label, LoadStr(rightLabel), 1, 0);
    d.AddControl(955, DlgControl::edit, "", 1, 1);
    d.AddControl(942, DlgControl::spin, "", 1, 2).buddy = 955;
    d.AddControl(9453, DlgControl::label, LoadStr(kMainLabel), 2, 0);
    d.AddControl(956, DlgControl::edit, "", 2, 1);
    d.AddControl(943, DlgControl::spin, "", 2, 2).buddy = 956;
    d.AddControl(9454, DlgControl::label, LoadStr(kOfSpan), 2, 3);
    d.AddControl(9455, DlgControl::label, LoadStr(kShortLabel), 3, 0);
    d.AddControl(957, DlgControl::edit, "", 3, 1);
    d.AddControl(944, DlgControl::spin, "", 3, 2).buddy = 957;
    d.AddControl(9456, DlgControl::label, LoadStr(kOfSpan), 3, 3);
    d.AddControl(9457, DlgControl::label, LoadStr(reinfzonedlg::kCoverLabel), 4, 0);
    d.AddControl(958, DlgControl::edit, "", 4, 1);
    d.AddUnitLabel(coverUnit, 958);
}

// The row is a parameter because the dialogs have different numbers of rows above the buttons.
void AddOkCancel(CDlgBase& d, int row) {
    d.AddControl(kIdOk, DlgControl::button, LoadStr(reinfzonedlg::kOk), row, 1).isDefault = true;
    d.AddControl(kIdCancel, DlgControl::button, LoadStr(reinfzonedlg::kCancel), row, 2);
}

// A whole number exchanged as plain text (the framework's message when it
// does not parse).
void ExchangeCount(CDlgBase& d, DlgExchange& dx, int id, int& value) {
    // The edit holds an unsigned number, so a negative member is shown as 0 instead of wrapping to
    // a huge value.
    unsigned u = value < 0 ? 0u : static_cast<unsigned>(value);
    d.DDX_UInt(dx, id, u);
    // Written back only after a successful save; text that does not parse leaves the old value in
    // place.
    if (dx.IsSaving() && !dx.Failed()) value = static_cast<int>(u);
}

}  // namespace reinfpatterndlg

// The bottom flag selects the cover alone. The bar lengths come from the bottom row of the
// cut-offs in either case.
CDlgSpanReinfZonePattern::CDlgSpanReinfZonePattern(CGridBaseView* parentView, bool bottom, int coverUnit)
    : CDlgBase(945, parentView), doc_(parentView ? parentView->GetDruxDoc() : nullptr) {
    using namespace reinfpatterndlg;
    SetCaption(LoadStr(kSpanCaption));
    AddPatternControls(*this, kLeftSpanLabel, kRightSpanLabel, coverUnit);
    AddOkCancel(*this, 5);
    if (InSpansDataSet* spans = SpansOf(doc_)) {
        // With 3 spans and a cantilever count of 1 at both ends the run is 0 to 4; without
        // cantilevers it is 1 to 3.
        leftSpan = 1 - spans->leftCantilever;
        rightSpan = spans->numOfSpans + spans->rightCantilever;
    }
    CutOffs(doc_, 2, mainBarLength, shortBarLength);
    cover = CoverOf(doc_, bottom);
}

void CDlgSpanReinfZonePattern::DoDataExchange(DlgExchange& dx) {
    reinfpatterndlg::ExchangeCount(*this, dx, kLeftSpan, leftSpan);
    reinfpatterndlg::ExchangeCount(*this, dx, kRightSpan, rightSpan);
    DDX_Float(dx, kMainLength, mainBarLength);
    DDX_Float(dx, kShortLength, shortBarLength);
    DDX_UnitFloat(dx, kCover, cover);
}

void CDlgSpanReinfZonePattern::OnSpin(int spinId, int delta) {
    InSpansDataSet* spans = reinfpatterndlg::SpansOf(doc_);
    // These limits repeat the constructor's defaults, so the spins cannot leave the run first
    // offered. Without span data the range shrinks to 1 to 1.
    const int first = spans ? 1 - spans->leftCantilever : 1;
    const int last = spans ? spans->numOfSpans + spans->rightCantilever : 1;
    switch (spinId) {
    case kLeftSpin: UpdateSpinEditInt(*this, delta, kLeftSpan, first, last, 1); break;
    case kRightSpin: UpdateSpinEditInt(*this, delta, kRightSpan, first, last, 1); break;
    // The bar lengths are fractions of the span, hence the range 0 to 1 in steps of 0.01.
    case kMainSpin: UpdateSpinEditFloat(*this, delta, kMainLength, 0.0f, 1.0f, 0.01f); break;
    case kShortSpin: UpdateSpinEditFloat(*this, delta, kShortLength, 0.0f, 1.0f, 0.01f); break;
    default: break;
    }
}

CDlgSupportReinZonePattern::CDlgSupportReinZonePattern(CGridBaseView* parentView, bool userDefined, bool bottom,
                                                       int coverUnit)
    : CDlgBase(userDefined ? 950 : 947, parentView), doc_(parentView ? parentView->GetDruxDoc() : nullptr) {
    using namespace reinfpatterndlg;
    SetCaption(LoadStr(userDefined ? kUserSupportCaption : kSupportCaption));
    AddPatternControls(*this, kLeftColumnLabel, kRightColumnLabel, coverUnit);
    AddControl(9458, DlgControl::group, LoadStr(kTypeGroup), 5, 0, 3);
    // The running row closes the gap when the secondary type is absent: the buttons land in row 9
    // with three types and in row 8 with two.
    int row = 6;
    AddControl(kLocal, DlgControl::radio, LoadStr(kLocalText), row++, 0, 3);
    if (userDefined) AddControl(kSecondary, DlgControl::radio, LoadStr(kSecondaryText), row++, 0, 3);
    AddControl(kLapped, DlgControl::radio, LoadStr(kLappedText), row++, 0, 3);
    AddOkCancel(*this, row);
    // The left column keeps its initial 1, so the default run goes from the first support to the
    // last.
    if (InSpansDataSet* spans = SpansOf(doc_)) rightColumn = std::max<int>(1, spans->numOfSupports);
    CutOffs(doc_, 1, mainBarLength, shortBarLength);
    cover = CoverOf(doc_, bottom);
}

bool CDlgSupportReinZonePattern::OnInitDialog() {
    AddUnitLabel(reinfzonedlg::kColumnUnit, kLeftColumn);
    AddUnitLabel(reinfzonedlg::kColumnUnit, kRightColumn);
    const bool result = CDlgBase::OnInitDialog();
    // The choice starts at kLocal whatever patternType holds, so a dialog shown again does not
    // return to its previous type.
    CheckRadioButton(kLocal, kLapped, kLocal);
    return result;
}

void CDlgSupportReinZonePattern::OnOK() {
    // The radio group has no line in DoDataExchange, so its result is taken here, before the base
    // class handles OK.
    patternType = GetCheckedRadioButton(kLocal, kLapped);
    CDlgBase::OnOK();
}

// The id range includes kSecondary even in the dialog with two types, where no such control
// exists; HasControl then lets the command go on to the base class.
bool CDlgSupportReinZonePattern::OnCommand(int controlId) {
    // The pattern types are one group of radio buttons.
    if (controlId >= kLocal && controlId <= kLapped && HasControl(controlId)) {
        CheckRadioButton(kLocal, kLapped, controlId);
        return true;
    }
    return CDlgBase::OnCommand(controlId);
}

void CDlgSupportReinZonePattern::DoDataExchange(DlgExchange& dx) {
    DDX_UnitInt(dx, kLeftColumn, leftColumn);
    DDX_UnitInt(dx, kRightColumn, rightColumn);
    DDX_Float(dx, kMainLength, mainBarLength);
    DDX_Float(dx, kShortLength, shortBarLength);
    DDX_UnitFloat(dx, kCover, cover);
}

void CDlgSupportReinZonePattern::OnSpin(int spinId, int delta) {
    InSpansDataSet* spans = reinfpatterndlg::SpansOf(doc_);
    // At least 1, as in the constructor, so that the range never ends before it starts.
    const int last = spans ? std::max<int>(1, spans->numOfSupports) : 1;
    switch (spinId) {
    case kLeftSpin: UpdateSpinEditColumn(*this, delta, kLeftColumn, 1, last, 1); break;
    case kRightSpin: UpdateSpinEditColumn(*this, delta, kRightColumn, 1, last, 1); break;
    case kMainSpin: UpdateSpinEditFloat(*this, delta, kMainLength, 0.0f, 1.0f, 0.01f); break;
    case kShortSpin: UpdateSpinEditFloat(*this, delta, kShortLength, 0.0f, 1.0f, 0.01f); break;
    default: break;
    }
}

CDlgDeleteReinZone::CDlgDeleteReinZone(CGridBaseView* parentView) : CDlgBase(951, parentView) {
    using namespace reinfpatterndlg;
    SetCaption(LoadStr(kDeleteCaption));
    AddControl(kResetNextLeft, DlgControl::radio, LoadStr(kResetNextText), 0, 0, 3);
    AddControl(kResetPreviousRight, DlgControl::radio, LoadStr(kResetPreviousText), 1, 0, 3);
    AddOkCancel(*this, 2);
}

bool CDlgDeleteReinZone::OnInitDialog() {
    const bool result = CDlgBase::OnInitDialog();
    // Resetting the next zone is the preselected answer, in agreement with the initial value of
    // selectedOption.
    CheckRadioButton(kResetNextLeft, kResetPreviousRight, kResetNextLeft);
    return result;
}

void CDlgDeleteReinZone::OnOK() {
    selectedOption = GetCheckedRadioButton(kResetNextLeft, kResetPreviousRight);
    CDlgBase::OnOK();
}

bool CDlgDeleteReinZone::OnCommand(int controlId) {
    // The ids are 1028 and 1031, so they are compared one by one; a range test would also accept
    // 1029 and 1030.
    if (controlId == kResetNextLeft || controlId == kResetPreviousRight) {
        CheckRadioButton(kResetNextLeft, kResetPreviousRight, controlId);
        return true;
    }
    return CDlgBase::OnCommand(controlId);
}
