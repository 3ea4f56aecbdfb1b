// Frames for the frame model tests: a container made from new-frame
// settings whose geometry the test then sets field by field, and readers of
// the model's tables.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"
#include "platform/Ports.h"

namespace modeltest {

// New-frame settings of equal spans with a slab and panel and design
// widths of 6000 mm; cantilevers 1500 long where asked for, end stubs of
// length 0 otherwise.
inline NewFrameSettings PlateSettings(int spanCount = 3, float length = 8000.0f, float slab = 200.0f,
                                      int leftCantilever = 0, int rightCantilever = 0) {
    NewFrameSettings s;
    s.spanCount = static_cast<short>(spanCount);
    s.structuralSystem = 1;
    s.spanLength = length;
    s.slabDepth = slab;
    s.slabPanelWidth = 6000.0f;
    s.slabDesignWidth = 6000.0f;
    s.leftCantilever = leftCantilever;
    s.rightCantilever = rightCantilever;
    s.cantileverLength = 1500.0f;
    return s;
}

// The derived span values after an edit.
inline void UpdateSpans(FrameDataSets& sets) {
    sets.GetSpansDataSet()->UpdateSpanPositions();
    sets.GetSpansDataSet()->UpdateFlangeWidthZones();
}

// Makes the container a plate of the given slab: one design strip of
// nominal width, a column strip of 3000, nothing but the slab.
inline void ShapePlate(FrameDataSets& sets, float slab) {
    InGeneralDataSet* g = sets.GetGeneralDataSet();
    g->numOfStrips = 1;
    g->stripWidthType = 0;
    g->memberType = 0;
    g->panelType = 0;
    InSpansDataSet* sp = sets.GetSpansDataSet();
    for (int i = 0; i <= sp->numOfSpans + 1; ++i) {
        const bool member = i >= 1 - sp->leftCantilever && i <= sp->numOfSpans + sp->rightCantilever;
        if (!member) sp->spanLength.At(i) = 0.0f;
        sp->slabDepth.At(i) = member ? slab : 0.0f;
        sp->slabDesignWidth.At(i) = member ? 6000.0f : 0.0f;
        for (int k = 1; k <= 2; ++k) {
            sp->panelWidth.At(i, k) = member ? 6000.0f : 0.0f;
            sp->columnStripWidth.At(i, k) = member ? 3000.0f : 0.0f;
            sp->middleStripWidth.At(i, k) = 0.0f;
        }
    }
    UpdateSpans(sets);
}

// A drop panel at a support: depth and the top and bottom lengths into
// both spans; the given width to each side.
inline void SetDrop(FrameDataSets& sets, int support, float depth, float length, float width = 1000.0f) {
    InDropsDataSet* d = sets.GetDropsDataSet();
    d->dropDepth.At(support) = depth;
    d->lengthLeftTop.At(support) = length;
    d->lengthRightTop.At(support) = length;
    d->lengthBottom.At(support, 1) = length;
    d->lengthBottom.At(support, 2) = length;
    for (int k = 1; k <= 2; ++k) {
        d->widthTop.At(support, k) = width;
        d->widthBottom.At(support, k) = width;
    }
}

inline void SetBeam(FrameDataSets& sets, int span, float depth, float widthAtSlab, float width) {
    InBeamsDataSet* b = sets.GetBeamsDataSet();
    b->beamDepth.At(span) = depth;
    b->beamWidthTop.At(span) = widthAtSlab;
    b->beamWidthBottom.At(span) = width;
}

// A solid rib 400 x 300 under a 250 slab from support 1 + 1000 to support
// 2 - 1000, added as the elements page adds it (the models not rebuilt).
inline void AddRib(FrameDataSets& sets) {
    InElementsDataSet& el = *sets.GetElementsDataSet();
    ASSERT_TRUE(el.AddElement(0, 0, -1));
    const int number = el.GetElementCount(0);
    ElementRecord& e = el.elementRecords.At(0, number);
    e.depthTop = 250.0f;
    e.elementDepth = 300.0f;
    e.widthTopLeft = e.widthTopRight = e.widthBottomLeft = e.widthBottomRight = 200.0f;
    e.leftReferenceColumn = 1;
    e.leftDistance = 1000.0f;
    e.rightReferenceColumn = 2;
    e.rightDistance = -1000.0f;
    sets.GetStepsDataSet()->SyncElementInSteps(0, number);
}

// A transverse beam with the same top and bottom widths on both sides.
inline void SetTransverseBeam(FrameDataSets& sets, int support, short type, float depth, float top, float bottom) {
    InTransBeamsDataSet* t = sets.GetTransBeamsDataSet();
    t->transverseType.At(support) = type;
    t->transverseDepth.At(support) = depth;
    for (int k = 1; k <= 2; ++k) {
        t->transverseSideTop.At(support, k) = top;
        t->transverseSideBottom.At(support, k) = bottom;
    }
}

// A plate frame in a container of its own.
struct Frame {
    explicit Frame(int spanCount = 3, float length = 8000.0f, float slab = 200.0f, int leftCantilever = 0,
                   int rightCantilever = 0)
        : sets(std::make_unique<FrameDataSets>(
              PlateSettings(spanCount, length, slab, leftCantilever, rightCantilever), nullptr)) {
        ShapePlate(*sets, slab);
    }

    InGeneralDataSet* general() { return sets->GetGeneralDataSet(); }
    InSpansDataSet* spans() { return sets->GetSpansDataSet(); }
    InBeamsDataSet* beams() { return sets->GetBeamsDataSet(); }
    InDropsDataSet* drops() { return sets->GetDropsDataSet(); }
    InTransBeamsDataSet* trans() { return sets->GetTransBeamsDataSet(); }
    InLayersDataSet* layers() { return sets->GetLayersDataSet(); }
    FrameModel* model() { return sets->GetFrameModel(); }

    void Update() { UpdateSpans(*sets); }
    void SetDrop(int support, float depth, float length, float width = 1000.0f) {
        modeltest::SetDrop(*sets, support, depth, length, width);
    }
    void SetBeam(int span, float depth, float widthAtSlab, float width) {
        modeltest::SetBeam(*sets, span, depth, widthAtSlab, width);
    }
    void SetTransverseBeam(int support, short type, float depth, float top, float bottom) {
        modeltest::SetTransverseBeam(*sets, support, type, depth, top, bottom);
    }
    // Layers and both container models.
    void Rebuild() {
        Update();
        sets->RebuildModels(0);
    }

    std::unique_ptr<FrameDataSets> sets;
};

// The (span, offset) pairs of a strip's points.
inline std::vector<std::pair<int, float>> StripPoints(const FrameModel& m, int strip) {
    std::vector<std::pair<int, float>> out;
    for (int p = 1; p <= m.stripPointCount.Get(strip); ++p)
        out.emplace_back(static_cast<int>(m.stripPoints.Get(strip, p, 1)), m.stripPoints.Get(strip, p, 2));
    return out;
}

inline std::vector<float> StripLocations(const FrameModel& m, int strip) {
    std::vector<float> out;
    for (int p = 1; p <= m.stripPointCount.Get(strip); ++p) out.push_back(m.GetStripPointLocation(strip, p));
    return out;
}

inline std::vector<float> GlobalLocations(const FrameModel& m) {
    std::vector<float> out;
    for (int p = 1; p <= m.pointCount; ++p) out.push_back(m.GetPointLocation(p));
    return out;
}

// The section of a part of strip 1 at a location, located as callers do.
inline FrameSectionRecord SectionAt(FrameModel& m, float x, short part, short strip = 1) {
    short point = 0;
    m.FindStripPointIndex(strip, &x, &point);
    FrameSectionRecord r;
    m.GetSectionAt(x, strip, &point, &part, &r);
    return r;
}

}  // namespace modeltest
