// Frames with tendons for the tendon-profile tests: a frame of equal spans
// of a flat slab, tendons given by their span records, and readers of the
// solved tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ConfigSetting.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/ErrorList.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"

namespace tendontest {

// The drape input of one span, in the order the input gives it.
struct Drape {
    float h0, h1, h2, h3, h4;     // heights: left end, drape start, low point, drape end, right end
    float x30, x31, x32, x33, x35;  // positions from the span's left support
    float drape = 100.0f;         // adopted parabolic drape
    float radius = 0.0f;          // reverse-curve radius
    short type = 0;               // profile type
    float spacing = 500.0f;       // point spacing
    float h5 = 0.0f, h6 = 0.0f;   // heights at the point-load points
    float x37 = 0.0f, x38 = 0.0f;  // point-load positions
};

inline TendonSpanRecord MakeRecord(const Drape& d) {
    TendonSpanRecord r;
    const float heights[7] = {d.h0, d.h1, d.h2, d.h3, d.h4, d.h5, d.h6};
    for (int i = 0; i < 7; ++i) r.profileHeight[i] = heights[i];
    r.leftAnchorageInSpan = d.x30;
    r.leftStraightLength = d.x31;
    r.lowPointLocation = d.x32;
    r.drapeEnd = d.x33;
    r.rightAnchorageInSpan = d.x35;
    r.leftPointLoadLocation = d.x37;
    r.rightPointLoadLocation = d.x38;
    r.adoptedParabolaDrape = d.drape;
    r.reverseCurveRadius = d.radius;
    r.profileType = d.type;
    r.profilePointSpacing = d.spacing;
    return r;
}

// The parabola of the worked case: one 8000 span, heights 150 at the ends
// and the drape ends, 50 at the low point in the middle.
inline Drape MiddleParabola() { return Drape{150, 150, 50, 150, 150, 0, 0, 4000, 8000, 8000}; }

// A frame of equal spans (no cantilevers) of a flat slab.
struct TendonFrame {
    explicit TendonFrame(int spans = 1, float length = 8000.0f, float slab = 200.0f, short strips = 1) {
        NewFrameSettings settings;
        settings.structuralSystem = 1;  // a flat plate, no end offsets
        settings.spanCount = static_cast<short>(spans);
        settings.spanLength = length;
        settings.slabDepth = slab;
        settings.slabPanelWidth = settings.slabDesignWidth = 6000.0f;
        owned = std::make_unique<FrameDataSets>(settings, nullptr);
        sets = owned.get();
        SetStrips(strips);
    }
    // The frame of a document's container.
    explicit TendonFrame(FrameDataSets* documentSets, short strips = 1) : sets(documentSets) { SetStrips(strips); }
    void SetStrips(short strips) {
        sets->GetSpansDataSet()->UpdateSpanPositions();
        sets->GetGeneralDataSet()->numOfStrips = strips;
        Prestress().FitTendonGeometry();
        Prestress().UpdateSpanLengths();
        Profiles().FitArrays();
    }
    InPrestressDataSet& Prestress() { return *sets->GetPrestressDataSet(); }
    TendonProf& Profiles() { return *Prestress().GetTendonProf(); }
    short Strips() const { return static_cast<short>(std::abs(sets->GetGeneralDataSet()->numOfStrips)); }

    // Gives the tendon's tables of every strip the drape input (one record
    // per span from its first span on), the span range and ends, a duct of
    // the depth and no reverse curve at the anchorages.
    void SetTendon(short t, short first, const std::vector<Drape>& spans, float duct = 20.0f,
                   float centroid = 0.0f, char anchorageCurves = 'N') {
        InPrestressDataSet& p = Prestress();
        const short last = static_cast<short>(first + static_cast<int>(spans.size()) - 1);
        for (short s = 1; s <= Strips(); ++s) {
            p.firstSpan.At(t, s) = first;
            p.lastSpan.At(t, s) = last;
            p.leftAnchoragePosition.At(t, s) = sets->GetSpansDataSet()->GetRowStart(first) + spans.front().x30;
            p.rightAnchoragePosition.At(t, s) = sets->GetSpansDataSet()->GetRowStart(last) + spans.back().x35;
            p.ductMaterial.At(t, s).ductDepth = duct;
            p.ductMaterial.At(t, s).centroidDistance = centroid;
            p.reverseCurve.At(t, s, 1) = anchorageCurves;
            p.reverseCurve.At(t, s, 2) = anchorageCurves;
            for (size_t i = 0; i < spans.size(); ++i) p.spanRecords.At(t, s, first + static_cast<int>(i)) = MakeRecord(spans[i]);
        }
    }
    // Appends a tendon the way the prestress input adds one: the count and
    // the data set's tables first, then the tendon-profile item is told
    // (which calculates it in every strip).
    short AddTendon(short first, const std::vector<Drape>& spans, float duct = 20.0f, float centroid = 0.0f,
                    char anchorageCurves = 'N') {
        InPrestressDataSet& p = Prestress();
        p.tendonCount = static_cast<short>(p.tendonCount + 1);
        p.ResizeForTendons();
        const short t = p.tendonCount;
        SetTendon(t, first, spans, duct, centroid, anchorageCurves);
        Profiles().OnTendonAdded(t);
        return t;
    }

    std::unique_ptr<FrameDataSets> owned;
    FrameDataSets* sets = nullptr;
};

// The settings a new frame document is made from: spans of a length and a
// slab depth; the program's settings come back at the end of the scope.
class NewFrameOf {
public:
    NewFrameOf(int spans, float length, float slab) : saved_(TheNewFrameSettings()) {
        TheNewFrameSettings().structuralSystem = 1;
        TheNewFrameSettings().spanCount = static_cast<short>(spans);
        TheNewFrameSettings().spanLength = length;
        TheNewFrameSettings().slabDepth = slab;
    }
    ~NewFrameOf() { TheNewFrameSettings() = saved_; }

private:
    NewFrameSettings saved_;
};

inline float Segment(TendonProf& p, int t, int s, int i, int e) { return p.segments.Get(t, s, i, e); }

// The messages of a list, as the message view shows them.
inline std::vector<std::string> Texts(CErrorList& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetAt(i)->GetText());
    return texts;
}

// Restores the rounding option a test changes.
class RoundingOption {
public:
    explicit RoundingOption(int option) : saved_(CConfigSetting::GetProfileSpacingRounding()) {
        CConfigSetting::SetProfileSpacingRounding(option);
    }
    ~RoundingOption() { CConfigSetting::SetProfileSpacingRounding(saved_); }

private:
    int saved_;
};

}  // namespace tendontest
