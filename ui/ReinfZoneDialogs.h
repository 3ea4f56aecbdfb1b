// The dialog that asks for one design zone ("General Reinforcement Zone")
// or one user-defined bar ("User Defined Reinforcement Bar") by its two
// ends: a reference column, the distance from it and the cover at each
// end. Its defaults run over the whole frame with the general data's top
// or bottom cover; the caller reads the members after OK.
#pragma once

#include "ui/DlgBase.h"

class CGridBaseView;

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
