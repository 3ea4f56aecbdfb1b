// The slab the flexural design's whole-run tests make through File > New >
// Frame: "One-way Slab & Walls", three 8 m spans, a 220 mm slab in 1 m,
// 3 m columns, 5 kPa live load, post-tensioned with one tendon or
// reinforced. Each case starts the program with its own design code.
#pragma once

#include <string>

#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/prestress/InPrestressDataSet.h"
#include "tests/app/NewFrameCommand.h"

class ThreeSpanSlabTest : public newframecommand::NewFrameCommandTest {
protected:
    void SetUp() override {}  // each case starts the program with its own code
    void TearDown() override {}

    CFrameDoc* ThreeSpanSlab(bool prestressed) {
        CFrameDoc* doc = NewFrameBy([&](D& d) {
            d.SelectComboFromWindow(D::kSystem, 3);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            d.CheckItem(D::kPrestressed, prestressed);
            d.OnCommand(D::kPrestressed);
            Type(d, D::kSpanLength, "8000");
            Type(d, D::kSlabDepth, "220");
            if (d.IsItemEnabled(D::kPanelWidth)) Type(d, D::kPanelWidth, "1000");
            if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "1000");
            if (d.IsItemEnabled(D::kHeightAbove)) Type(d, D::kHeightAbove, "3000");
            if (d.IsItemEnabled(D::kLive)) Type(d, D::kLive, "5");
            if (d.IsItemEnabled(D::kTendons)) Type(d, D::kTendons, "1");
        });
        if (!doc) return nullptr;
        InPrestressDataSet* prestress = doc->GetDataSets()->GetPrestressDataSet();
        if (prestressed && prestress && prestress->tendonCount == 0) prestress->AddTendon(-1, 2, 3203, 0);
        return doc;
    }
    static std::string FirstError(CFrameDoc* doc) {
        return doc->GetOutputErrorList()->GetCount() > 0 ? doc->GetOutputErrorList()->GetAt(0)->GetText()
                                                         : std::string();
    }
};
