// The dialog that asks for one design zone ("General Reinforcement Zone")
// or one user-defined bar ("User Defined Reinforcement Bar") by its two
// ends: a reference column, the distance from it and the cover at each
// end. Its defaults run over the whole frame with the general data's top
// or bottom cover; the caller reads the members after OK.
#pragma once

#include "ui/DlgBase.h"

class CGridBaseView;
class CDruxDoc;

class CDlgGeneralReinfZone : public CDlgBase {
public:
    enum : int {
        kStartColumn = 954, kStartSpin = 918, kStartDistance = 955, kStartCover = 956,
        kEndColumn = 957, kEndSpin = 942, kEndDistance = 958, kEndCover = 959,
    };
    // bar: the bar dialog (resource 949) rather than the zone dialog (946);
    // bottom: the defaults take the bottom cover. The units are the unit
    // pictures of the opening grid's distance and cover fields.
    CDlgGeneralReinfZone(CGridBaseView* parentView, bool bar, bool bottom, int distanceUnit, int coverUnit);

    bool OnInitDialog() override;
    void OnSpin(int spinId, int delta) override;

    int startColumn = 1;
    float startDistance = 0;
    float startCover = 0;
    int endColumn = 1;
    float endDistance = 0;
    float endCover = 0;

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    int lastColumn_ = 1;
};

// "Span Reinforcement Zone Pattern": a run of spans, the main and short
// bar lengths as fractions of the span and the cover. The spans run over
// every span of the frame, cantilevers included; the fractions are the
// design code's bottom bar cut-offs.
class CDlgSpanReinfZonePattern : public CDlgBase {
public:
    enum : int {
        kLeftSpan = 954, kLeftSpin = 918, kRightSpan = 955, kRightSpin = 942, kMainLength = 956, kMainSpin = 943,
        kShortLength = 957, kShortSpin = 944, kCover = 958,
    };
    CDlgSpanReinfZonePattern(CGridBaseView* parentView, bool bottom, int coverUnit);
    void OnSpin(int spinId, int delta) override;

    int leftSpan = 1;
    int rightSpan = 1;
    float mainBarLength = 0;
    float shortBarLength = 0;
    float cover = 0;

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    CDruxDoc* doc_ = nullptr;
};

// "Support Reinforcement Zone Pattern" (design zones: types 1094 and 1096)
// and "User-Defined Reinforcement - Support Pattern" (bars: 1094, 1095 and
// 1096): a run of columns, the fractions of the top bar cut-offs, the
// cover and the pattern type (the id of its radio button, 0 until OK).
class CDlgSupportReinZonePattern : public CDlgBase {
public:
    enum : int {
        kLeftColumn = 954, kLeftSpin = 918, kRightColumn = 955, kRightSpin = 942, kMainLength = 956,
        kMainSpin = 943, kShortLength = 957, kShortSpin = 944, kCover = 958,
        kLocal = 1094, kSecondary = 1095, kLapped = 1096,
    };
    // userDefined: the bar dialog (resource 950, three types).
    CDlgSupportReinZonePattern(CGridBaseView* parentView, bool userDefined, bool bottom, int coverUnit);
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int controlId) override;
    void OnSpin(int spinId, int delta) override;

    int leftColumn = 1;
    int rightColumn = 1;
    float mainBarLength = 0;
    float shortBarLength = 0;
    float cover = 0;
    int patternType = 0;

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    CDruxDoc* doc_ = nullptr;
};

// The user-defined views' support-pattern dialog is the same dialog with
// the three pattern types.
class CDlgUserDefAddSupportPattern : public CDlgSupportReinZonePattern {
public:
    CDlgUserDefAddSupportPattern(CGridBaseView* parentView, bool bottom, int coverUnit)
        : CDlgSupportReinZonePattern(parentView, true, bottom, coverUnit) {}
};

// "Delete Reinforcement Zones": how the neighbours close the gap, the id of
// the chosen radio button (1028 the next zone's left end, 1031 the
// previous zone's right end).
class CDlgDeleteReinZone : public CDlgBase {
public:
    enum : int { kResetNextLeft = 1028, kResetPreviousRight = 1031 };
    explicit CDlgDeleteReinZone(CGridBaseView* parentView);
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int controlId) override;

    int selectedOption = kResetNextLeft;
};
