// The self weight of the concrete as loads of the first Self Weight case:
// the frame is cut at the points of the loads' own frame model, and every
// stretch between two points gets one trapezoidal load, a line load (kN/m)
// for a beam, a panel load (kPa) for a slab, from the concrete area of the
// section at its two ends and the concrete's unit weight. The generated rows
// stand first in the case's tables (their number in loadCount[0][1] and
// [0][7]); the user's rows of the case follow them again after every
// rebuild.

#include <vector>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/loads/LoadsFrame.h"
#include "input/prestress/InPrestressDataSet.h"
#include "model/FrameModel.h"
#include "model/GrossSectionProps.h"

namespace {

// The rows of a table from `first` to `last` of a case, with their
// descriptions.
struct KeptRows {
    std::vector<LineLoadRecord> records;
    std::vector<CStr> descriptions;
};

KeptRows KeepRows(const MultiDimArray<LineLoadRecord>& records, const MultiDimArray<CStr>& descriptions,
                  int loadCase, int first, int last) {
    KeptRows kept;
    for (int r = first; r <= last; ++r) {
        kept.records.push_back(records.Get(loadCase, r));
        kept.descriptions.push_back(descriptions.Get(loadCase, r));
    }
    return kept;
}

}  // namespace

int InLoadsDataSet::UpdateSelfWeightLoadCase() {
    int found = 0;
    for (int c = 1; c <= numOfLoadCases && !found; ++c)
        if (loadCaseInfo.Get(c).loadType == kSelfWeight) found = c;
    if (found) CalculateSelfWeightLoads(static_cast<short>(found));
    MarkForUpdate(kLoadGridGroup);
    return found;
}

void InLoadsDataSet::OnSelfWeightInputsChanged() {
    const int found = UpdateSelfWeightLoadCase();
    if (!found) return;
    UpdateLoadCase(static_cast<short>(found));
    // The balanced loads of the tendons take part of the self weight.
    if (auto* prestress = itemList ? dynamic_cast<InPrestressDataSet*>(itemList->GetItem(16, 0)) : nullptr)
        prestress->UpdateAllTendons();
}

void InLoadsDataSet::CalculateSelfWeightLoads(short loadCase) {
    if (loadCase < 1 || loadCase > numOfLoadCases) return;
    const short generatedLines = loadCount.Get(0, 1), generatedPanels = loadCount.Get(0, 7);
    if (itemList && notifyViews == 1) {
        if (generatedLines > 0)
            itemList->HighlightRecordRange(kLineGrid, 0, generatedLines - 1, kColourWhite, -1, loadCase - 1, 0, true);
        if (generatedPanels > 0)
            itemList->HighlightRecordRange(kPanelGrid, 0, generatedPanels - 1, kColourWhite, -1, loadCase - 1, 0,
                                           true);
    }
    const KeptRows lines = KeepRows(lineLoads, lineLoadDescription, loadCase, generatedLines + 1,
                                    loadCount.Get(loadCase, 1));
    const KeptRows panels = KeepRows(panelLoads, panelLoadDescription, loadCase, generatedPanels + 1,
                                     loadCount.Get(loadCase, 7));
    RemoveLineLoads(loadCase, 1, loadCount.Get(loadCase, 1));
    RemovePanelLoads(loadCase, 1, loadCount.Get(loadCase, 7));
    loadCount.At(0, 1) = 0;
    loadCount.At(loadCase, 1) = 0;
    loadCount.At(0, 7) = 0;
    loadCount.At(loadCase, 7) = 0;

    const InGeneralDataSet* general = General();
    FrameModel* model = GetLoadModel();
    if (general && model && general->GetSelfWeightDefinition() == 0) {
        const float gamma = general->concreteUnitWeight;
        const bool beam = general->memberType == 1;
        // A single one-way strip of nominal width carries its own strip's
        // concrete; every other slab the whole panel's.
        const bool nominalStrip = !beam && general->numOfStrips == 1 && general->stripWidthType == 0;
        const int points = model->GetPointCount();
        for (int p = 1; p < points; ++p) {
            const float x1 = model->GetPointLocation(p), x2 = model->GetPointLocation(p + 1);
            float w[2] = {0.0f, 0.0f};
            for (int end = 1; end <= 2; ++end) {
                const float x = end == 1 ? x1 : x2;
                GrossSectionProps props;
                short point = 0;
                float bottom = 0.0f, top = 0.0f;
                if (nominalStrip) {
                    short strip = 1;
                    model->GetStripSectionProperties(x, &strip, end, &point, &bottom, &top, 1, 0, &props, -1, 1);
                } else {
                    model->GetFullSectionProperties(x, end, &point, &bottom, &top, 1, 0, &props, -1);
                }
                if (beam) {
                    w[end - 1] = gamma * props.area / 1000000.0f;
                } else {
                    const float b = model->GetMeanSectionWidth(end, x, point);
                    w[end - 1] = b * 1000.0f == 0.0f ? 0.0f : gamma * props.area / (b * 1000.0f);
                }
            }
            short span = 0, last = 0;
            FindLoadSpans(x1, x2, &span, &last);
            if (beam)
                AddSelfWeightLineLoad(loadCase, w, x1, x2, span);
            else
                AddSelfWeightPanelLoad(loadCase, w, x1, x2, span);
        }
    }

    // The user's rows follow the generated ones in their old order.
    auto append = [this, loadCase](MultiDimArray<LineLoadRecord>& records, MultiDimArray<CStr>& descriptions,
                                   int kind, const KeptRows& kept) {
        for (size_t i = 0; i < kept.records.size(); ++i) {
            const int r = loadCount.Get(loadCase, kind) + 1;
            loadCount.At(loadCase, kind) = static_cast<short>(r);
            if (r + 1 >= records.GetExtent(1)) records.Resize(numOfLoadCases + 1, r + 1);
            if (r + 1 >= descriptions.GetExtent(1)) descriptions.Resize(numOfLoadCases + 1, r + 1);
            records.At(loadCase, r) = kept.records[i];
            descriptions.At(loadCase, r) = kept.descriptions[i];
        }
    };
    append(lineLoads, lineLoadDescription, 1, lines);
    append(panelLoads, panelLoadDescription, 7, panels);
}

void InLoadsDataSet::AddSelfWeightLoad(int kind, short loadCase, const float loads[2], float x1, float x2,
                                       short span) {
    MultiDimArray<LineLoadRecord>& records = kind == 1 ? lineLoads : panelLoads;
    MultiDimArray<CStr>& descriptions = kind == 1 ? lineLoadDescription : panelLoadDescription;
    loadCount.At(0, kind) = static_cast<short>(loadCount.Get(0, kind) + 1);
    const int r = loadCount.Get(loadCase, kind) + 1;
    loadCount.At(loadCase, kind) = static_cast<short>(r);
    if (r + 1 >= records.GetExtent(1)) {
        records.Resize(numOfLoadCases + 1, r + 1);
        descriptions.Resize(numOfLoadCases + 1, r + 1);
    }
    const loadsframe::FrameSpans frame(Spans());
    LineLoadRecord row;
    row.leftRefColumn = span;
    row.leftDistance = x1 - frame.Start(span);
    frame.NormaliseLocation(&row.leftRefColumn, &row.leftDistance);
    row.leftLoad = loads[0];
    row.rightRefColumn = span;
    row.rightDistance = x2 - frame.Start(span);
    frame.NormaliseLocation(&row.rightRefColumn, &row.rightDistance);
    row.rightLoad = loads[1];
    row.liveLoadReduction = 1.0f;
    row.impactFactor = 1.0f;
    records.At(loadCase, r) = row;
}

void InLoadsDataSet::AddSelfWeightLineLoad(short loadCase, const float loads[2], float x1, float x2, short span) {
    AddSelfWeightLoad(1, loadCase, loads, x1, x2, span);
}

void InLoadsDataSet::AddSelfWeightPanelLoad(short loadCase, const float loads[2], float x1, float x2, short span) {
    AddSelfWeightLoad(7, loadCase, loads, x1, x2, span);
}
