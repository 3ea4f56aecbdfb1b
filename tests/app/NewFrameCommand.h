// A program past its first start, with the shipped design code and
// materials configured, whose frames are made by File > New > Frame: the
// fixture of the engine tests that work on a frame as a user makes one.
// The New Frame dialog is filled in by the test's own steps, as a user
// types them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/MainFrame.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "tests/app/FileNewFrame.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NewFrameDialog.h"

namespace newframecommand {

using filenewframe::FrameKindWindow;

// The messages that stopped a Calculate (the output's and the input
// check's errors), for a failure's text.
inline std::string CalculateRefusal(CFrameDoc* doc) {
    std::string text;
    if (CErrorList* out = doc->GetOutputErrorList())
        for (int i = 0; i < out->GetCount(); ++i)
            if (out->GetAt(i)->isWarning == 0) text += out->GetAt(i)->GetText() + "\n";
    FrameDataSets* sets = doc->GetDataSets();
    for (int i = 0; i < sets->GetErrorCount(); ++i)
        if (sets->GetError(i)->isWarning == 0) text += sets->GetError(i)->GetText() + "\n";
    return text;
}

class NewFrameCommandTest : public ::testing::Test {
protected:
    using D = CNewFrameDialog;

    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        filenewframe::StartRun(folder_, &window_);
        saved_ = TheNewFrameSettings();
    }
    void TearDown() override {
        filenewframe::EndRun();
        TheNewFrameSettings() = saved_;
    }
    // Types the text into a field and tabs out of it.
    static void Type(D& d, int id, const std::string& text) { filenewframe::TypeInto(d, id, text); }
    // The dimensions of a frame of 8000 mm spans: a 250 slab in panels 7000
    // wide, 3000 storeys, 400 columns, 600 x 400 beams (where the structural
    // system has them), 3 kPa live load.
    static void TypeFrameDimensions(D& d) {
        Type(d, D::kSpanLength, "8000");
        Type(d, D::kSlabDepth, "250");
        Type(d, D::kPanelWidth, "7000");
        if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "1000");
        Type(d, D::kHeightAbove, "3000");
        if (d.IsItemEnabled(D::kIntWidth)) Type(d, D::kIntWidth, "400");
        if (d.IsItemEnabled(D::kBeamDepth)) {
            Type(d, D::kBeamDepth, "600");
            Type(d, D::kBeamTop, "400");
        }
        Type(d, D::kLive, "3");
    }
    // The New Frame dialog filled in with the choices of a frame as a user
    // makes them: the structural system, the spans and cantilevers, then
    // every open field that the choices give a value, in the dialog's
    // order. A value the dialog does not take as given (a field it keeps
    // closed for that frame) is a failure of the test that asks for it.
    static void TypeSettings(D& d, const NewFrameSettings& s) {
        d.SelectComboFromWindow(D::kSystem, s.structuralSystem);
        Type(d, D::kSpans, std::to_string(s.spanCount));
        d.OnEditChange(D::kSpans);
        const std::pair<int, int> checks[] = {
            {D::kLeft, s.leftCantilever}, {D::kRight, s.rightCantilever}, {D::kPrestressed, s.prestressed}};
        for (const auto& [id, on] : checks) {
            d.CheckItem(id, on != 0);
            d.OnCommand(id);
        }
        if (s.externalPanel) d.OnCommand(D::kExternalPanel);
        // The building types in the order of the dialog's list.
        static constexpr short kBuildingTypes[8] = {2051, 2053, 2052, 2054, 2055, 2056, 2057, 2058};
        for (int k = 0; k < 8; ++k)
            if (kBuildingTypes[k] == s.buildingType) d.SelectComboFromWindow(D::kBuilding, k);
        const std::pair<int, float> values[] = {
            {D::kSpanLength, s.spanLength},
            {D::kCantileverLength, s.cantileverLength},
            {D::kSlabDepth, s.slabDepth},
            {D::kPanelWidth, s.slabPanelWidth},
            {D::kDesignWidth, s.slabDesignWidth},
            {D::kHeightAbove, s.heightAbove},
            {D::kHeightBelow, s.heightBelow},
            {D::kIntWidth, s.internalColumnWidth},
            {D::kIntLength, s.internalColumnLength},
            {D::kIntDiameter, s.internalColumnDiameter},
            {D::kEdgeWidth, s.edgeColumnWidth},
            {D::kEdgeLength, s.edgeColumnLength},
            {D::kEdgeDiameter, s.edgeColumnDiameter},
            {D::kBeamDepth, s.beamDepth},
            {D::kBeamTop, s.beamTopWidth},
            {D::kBeamSoffit, s.beamSoffitWidth},
            {D::kTransIntDepth, s.internalTransverseDepth},
            {D::kTransIntTop, s.internalTransverseTopWidth},
            {D::kTransIntBottom, s.internalTransverseBottomWidth},
            {D::kTransEdgeDepth, s.edgeTransverseDepth},
            {D::kTransEdgeTop, s.edgeTransverseTopWidth},
            {D::kTransEdgeBottom, s.edgeTransverseBottomWidth},
            {D::kDropDepth, s.dropPanelDepth},
            {D::kDropWidth, s.dropPanelWidth},
            {D::kDropLength, s.dropPanelLength},
            {D::kInitialDead, s.initialDeadLoad},
            {D::kExtraDead, s.extraDeadLoad},
            {D::kLive, s.liveLoad},
        };
        for (const auto& [id, value] : values) {
            if (id == D::kDropDepth && d.IsItemEnabled(D::kDropsAtEdge))
                d.CheckItem(D::kDropsAtEdge, s.dropsAtEdgeColumns != 0);
            if (!d.IsItemEnabled(id)) continue;
            std::ostringstream text;
            text << value;
            Type(d, id, text.str());
        }
        NewFrameSettings got;
        d.GetSettings(got);
        const std::pair<float, float> typed[] = {
            {got.spanLength, s.spanLength},
            {got.slabDepth, s.slabDepth},
            {got.slabPanelWidth, s.slabPanelWidth},
            {got.internalColumnWidth, s.internalColumnWidth},
            {got.internalColumnLength, s.internalColumnLength},
            {got.edgeColumnWidth, s.edgeColumnWidth},
            {got.edgeColumnLength, s.edgeColumnLength},
            {got.beamDepth, s.beamDepth},
            {got.beamTopWidth, s.beamTopWidth},
            {got.dropPanelDepth, s.dropPanelDepth},
            {got.dropPanelWidth, s.dropPanelWidth},
            {got.dropPanelLength, s.dropPanelLength},
            {got.extraDeadLoad, s.extraDeadLoad},
            {got.liveLoad, s.liveLoad},
        };
        for (size_t k = 0; k < std::size(typed); ++k)
            EXPECT_FLOAT_EQ(typed[k].first, typed[k].second) << "New Frame value " << k << " not taken";
        if (s.leftCantilever || s.rightCantilever) EXPECT_FLOAT_EQ(got.cantileverLength, s.cantileverLength);
    }
    // File > New > Frame with the dialog filled in by fill and OK; the new
    // frame (null, with a failure, when none was made).
    CFrameDoc* NewFrameBy(const std::function<void(D&)>& fill) { return filenewframe::NewFrame(fill); }
    // Rows of the general data grid.
    static constexpr int kRowStripType = filenewframe::kRowStripType;
    static constexpr int kRowUnitWeight = filenewframe::kRowUnitWeight;
    // File > New > Frame: the knife-edge strip of filenewframe::KnifeEdgeStrip;
    // the frame made before is left unmodified, so that it closes quietly.
    CFrameDoc* KnifeEdgeStrip(int spans, const char* spanLength, const char* slabDepth, const char* width,
                              const char* live, float unitWeight) {
        if (auto* before = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229))) before->SetModifiedFlag(false);
        return filenewframe::KnifeEdgeStrip(spans, spanLength, slabDepth, width, live, unitWeight);
    }
    // File > New > Frame: a flat plate of `spans` spans with the typical
    // dimensions, reinforced or post-tensioned with `tendons` tendons; the
    // frame made before is left unmodified, so that it closes quietly.
    CFrameDoc* FlatPlateOfSpans(int spans, bool prestressed, const char* tendons) {
        if (auto* before = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229))) before->SetModifiedFlag(false);
        return NewFrameBy([&](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, std::to_string(spans));
            d.OnEditChange(D::kSpans);
            d.CheckItem(D::kPrestressed, prestressed);
            d.OnCommand(D::kPrestressed);
            TypeFrameDimensions(d);
            if (d.IsItemEnabled(D::kTendons)) Type(d, D::kTendons, tendons);
        });
    }
    CFrameDoc* ThreeSpanFlatPlate(bool prestressed, const char* tendons) {
        return FlatPlateOfSpans(3, prestressed, tendons);
    }
    // File > New > Frame: a frame of the structural system (the index of
    // the dialog's list) of `spans` spans with the typical dimensions, and
    // what `more` types after them; the frame made before is left
    // unmodified, so that it closes quietly.
    CFrameDoc* FrameOfSpans(int system, int spans, const std::function<void(D&)>& more = nullptr) {
        if (auto* before = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229))) before->SetModifiedFlag(false);
        return NewFrameBy([&](D& d) {
            d.SelectComboFromWindow(D::kSystem, system);
            Type(d, D::kSpans, std::to_string(spans));
            d.OnEditChange(D::kSpans);
            if (more) more(d);
            TypeFrameDimensions(d);
        });
    }
    CFrameDoc* ThreeSpanFrameOf(int system, const std::function<void(D&)>& more = nullptr) {
        return FrameOfSpans(system, 3, more);
    }
    // File > New > Frame: a flat plate on columns of `spans` 8000 mm
    // spans, a 250 mm slab in 8000 mm panels, 400 x 400 columns 3000 mm high
    // above and below every support with fixed bases; then, as on the
    // columns page and the general page, braced with their shortening
    // restrained (so only the rotations act) and of the slab's concrete.
    CFrameDoc* PlateOnColumns(int spans = 3) {
        CFrameDoc* doc = NewFrameBy([&](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, std::to_string(spans));
            d.OnEditChange(D::kSpans);
            Type(d, D::kSpanLength, "8000");
            Type(d, D::kSlabDepth, "250");
            Type(d, D::kPanelWidth, "8000");
            if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "8000");
            Type(d, D::kHeightAbove, "3000");
            Type(d, D::kHeightBelow, "3000");
            d.SelectComboFromWindow(D::kBase, 0);  // fixed base
            for (int id : {D::kIntWidth, D::kEdgeWidth, D::kIntLength, D::kEdgeLength})
                if (d.IsItemEnabled(id)) Type(d, id, "400");
        });
        if (!doc) return doc;
        InColumnsDataSet* columns = doc->GetDataSets()->GetColumnsDataSet();
        for (int c = 1; c <= spans + 1; ++c) {
            columns->bracedFrame.At(c) = 'Y';
            columns->shorteningRestrained.At(c) = 'Y';
        }
        InGeneralDataSet* general = doc->GetDataSets()->GetGeneralDataSet();
        general->columnConcrete = general->spanConcrete;
        return doc;
    }
    // File > New > Frame: a post-tensioned beam of two spans with the
    // typical dimensions, given a second tendon as the prestress page's
    // Add Tendon gives it.
    CFrameDoc* TwoSpanPrestressedBeam() {
        CFrameDoc* doc = NewFrameBy([](D& d) {
            d.SelectComboFromWindow(D::kSystem, 6);
            Type(d, D::kSpans, "2");
            d.OnEditChange(D::kSpans);
            d.CheckItem(D::kPrestressed, true);
            d.OnCommand(D::kPrestressed);
            TypeFrameDimensions(d);
        });
        if (!doc) return nullptr;
        InPrestressDataSet* prestress = doc->GetDataSets()->GetPrestressDataSet();
        while (prestress && prestress->tendonCount < 2)
            if (!prestress->AddTendon(-1, 2, 3203, 0)) return nullptr;
        return prestress ? doc : nullptr;
    }
    // File > New > Frame with the dialog filled in with the choices.
    CFrameDoc* NewFrameOf(const NewFrameSettings& s) {
        return NewFrameBy([s](D& d) { TypeSettings(d, s); });
    }

    std::string folder_;
    FrameKindWindow window_;
    NewFrameSettings saved_;
};

}  // namespace newframecommand
