// A frame made by File > New > Frame with the shipped standard files for
// the flexural design's tests: a two-span beam of a 300 x 500 section with
// its design layers at 50 and 450, calculation points every 200 mm of span
// 1, an ultimate envelope that peaks at +200 kN m at 3000 and a short-term
// service moment of +130 kN m everywhere.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "design/OutFramedes.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "tests/app/NewFrameCommand.h"

namespace flexuralbeam {

constexpr int kPoints = 41;  // 0 .. 8000 by 200

class TwoSpanBeam : public newframecommand::NewFrameCommandTest {
protected:
    bool MakeFrame(int system = 6) {
        doc_ = NewFrameBy([system](D& d) {
            d.SelectComboFromWindow(D::kSystem, system);
            Type(d, D::kSpans, "2");
            d.OnEditChange(D::kSpans);
            TypeFrameDimensions(d);
        });
        if (!doc_) return false;
        s_ = doc_->GetOutFramedes();
        FrameDataSets& sets = *doc_->GetDataSets();
        general_ = sets.GetGeneralDataSet();
        auto* reinf = dynamic_cast<InReinfDataSet*>(s_->GetDataSet(13, 0));
        xloc_ = doc_->GetOutXLocation();
        frame_ = doc_->GetOutFrame();
        if (!reinf || !xloc_ || !frame_) return false;
        general_->designCodeIdx = 9;  // AS3600-2009
        InDesignDataSet& design = *sets.GetDesignDataSet();
        design.phiFlexure = 0.8f;
        design.phiFlexureCompression = 0.6f;
        design.materialFactorConcreteFlexure = 1.0f;
        design.materialFactorReinforcement = 1.0f;
        design.maxNeutralAxisRatio = 0.36f;
        design.ductilityStrainLimit = 0.0f;
        design.minReinfStrengthFactor = 1.2f;
        const float origin = reinf->GetColumnLocation(1);
        const int strips = std::max(1, std::abs(static_cast<int>(general_->numOfStrips)));
        // The points of span 1, every one of section type 1: a 300 x 500
        // rectangle from level 2000 to 2500.
        xloc_->pointCount = kPoints;
        xloc_->points.Resize(kPoints + 1, 3);
        xloc_->spanPoints.Resize(4, 30);
        xloc_->sectionProperties.Resize(3, 2, 8);
        xloc_->sectionShapes.Resize(3, 2, 2, 9);
        xloc_->sectionLevels.Resize(kPoints + 1, 3, 2);
        for (int p = 1; p <= kPoints; ++p) {
            xloc_->points.At(p, 0) = origin + 200.0f * (p - 1);
            for (int s = 1; s <= 2; ++s) {
                xloc_->points.At(p, s) = 1.0f;
                xloc_->sectionLevels.At(p, s, 0) = 2000.0f;
                xloc_->sectionLevels.At(p, s, 1) = 2500.0f;
            }
        }
        for (int s = 1; s <= 2; ++s) {
            const float c[9] = {1.0f, 0.0f, 1.0f, 2000.0f, 2500.0f, 300.0f, 300.0f, -150.0f, -150.0f};
            for (int col = 0; col < 9; ++col) xloc_->sectionShapes.At(s, 1, 1, col) = c[col];
            const float props[8] = {1.0f, 2250.0f, 150000.0f, 300.0f * 500.0f * 500.0f * 500.0f / 12.0f,
                                    187.5f, 2000.0f, 2500.0f, 0.0f};
            for (int col = 0; col < 8; ++col) xloc_->sectionProperties.At(s, 1, col) = props[col];
        }
        xloc_->spanPoints.At(1, spanpoints::kFirstPoint) = xloc_->spanPoints.At(1, spanpoints::kFirstDesignPoint) = 1;
        xloc_->spanPoints.At(1, spanpoints::kLastPoint) = xloc_->spanPoints.At(1, spanpoints::kLastDesignPoint) = kPoints;
        // The design zones: 16 mm bars, covers 42 (axes at 50 and 450).
        const short barType = reinf->generalReinf.Get(0).materialRow;
        short bar16 = -1;
        const int rows = s_->CountMaterialRecords(27, 141, barType);
        for (int row = 0; row < rows; ++row)
            if (s_->ReadMaterialCell(27, 141, 1, row, barType) == 16.0f) bar16 = static_cast<short>(row);
        if (bar16 < 0) return false;
        reinf->layers.Resize(3, 6, 10);
        reinf->layerCounts.Resize(3, 6);
        for (int s = 1; s <= 2; ++s)
            for (int k = 0; k < 2; ++k) {
                reinf->layerCounts.At(s, k) = 1;
                ReinfLayer z;
                z.steelType = 0;
                z.leftRefColumn = z.rightRefColumn = 1;
                z.leftDistance = -100.0f;
                z.rightDistance = 8100.0f;
                z.leftCover = z.rightCover = 42.0f;
                z.barSize = z.maxBarSize = z.minBarSize = bar16;
                z.leftDevTension = z.leftDevCompression = z.rightDevTension = z.rightDevCompression = 100.0f;
                reinf->layers.At(s, k, 1) = z;
            }
        general_->topAxisDepthLimit = general_->bottomAxisDepthLimit = 0.0f;
        // The envelopes: the greatest +200 at 3000, +190 at 2800 and 3200,
        // +100 elsewhere; the least +50; the short-term service +130.
        frame_->ultimatePointEnvelope.Resize(strips, kPoints + 1, 13);
        frame_->servicePointEnvelope.Resize(strips, kPoints + 1, 8);
        for (int s = 0; s < strips; ++s)
            for (int p = 1; p <= kPoints; ++p) {
                const float x = 200.0f * (p - 1);
                const float peak = x == 3000.0f ? 200.0f : (x == 2800.0f || x == 3200.0f) ? 190.0f : 100.0f;
                frame_->ultimatePointEnvelope.At(s, p, 0).moment = 50.0f;
                frame_->ultimatePointEnvelope.At(s, p, 1).moment = peak;
                for (int slot = 0; slot < 8; ++slot) frame_->servicePointEnvelope.At(s, p, slot).moment = 130.0f;
            }
        s_->concreteModel = 1;
        return true;
    }
    static int PointAt(float x) { return static_cast<int>(x / 200.0f) + 1; }

    CFrameDoc* doc_ = nullptr;
    OutFramedes* s_ = nullptr;
    InGeneralDataSet* general_ = nullptr;
    OutXLocation* xloc_ = nullptr;
    OutFrame* frame_ = nullptr;
};

}  // namespace flexuralbeam

