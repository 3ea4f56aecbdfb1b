// The layers' section of a legacy text frame file: the layer profile points
// of every strip (turned into steps), the elements (first strip) and the
// thirteen layer slots with their kinds and sections.
#include <cstdlib>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"

namespace layers_legacy {

constexpr int kSlots = 13;
constexpr int kDepthPoints = 60, kWidthPoints = 30;
constexpr int kDepthValues = 6, kWidthValues = 12;
// The last version whose files have no layer section.
constexpr float kLastVersionWithout = 4.6f;

}  // namespace layers_legacy

void InLayersDataSet::ReadLegacy(Archive& ar, int mode, float version) {
    using namespace layers_legacy;
    FrameDataSets* sets = dynamic_cast<FrameDataSets*>(itemList);
    if (!sets) return;
    const InGeneralDataSet* general = sets->GetGeneralDataSet();
    const int strips = general ? std::abs(static_cast<int>(general->numOfStrips)) : 1;
    const bool keep = mode == 1;
    auto fitTables = [&]() {
        const int slots = lastLayer + 1 > 0 ? lastLayer + 1 : 1;
        layerKind.Resize(strips + 1, slots);
        layerReserved.Resize(strips + 1, slots);
        layerDims.Resize(slots, 6);
        layerDescription.Resize(slots);
    };
    if (version <= kLastVersionWithout + 1e-4f) {
        if (keep) {
            highlightChanges = 0;
            fitTables();
            highlightChanges = 1;
        }
        return;
    }
    // Every token is read before anything is kept, so that a damaged
    // section leaves the layers as they were.
    MultiDimArray<short> counts(short(0), 3, 3, kSlots + 1);
    MultiDimArray<float> depthPoints(0.0f, 3, kSlots + 1, kDepthPoints + 1, kDepthValues + 1);
    MultiDimArray<float> widthPoints(0.0f, 3, kSlots + 1, kWidthPoints + 1, kWidthValues + 1);
    struct Slot {
        float kind = 2.0f;
        float dims[5] = {0, 0, 0, 0, 0};
    };
    std::vector<std::vector<Slot>> slots(strips + 1, std::vector<Slot>(kSlots + 1));
    for (int s = 1; s <= strips; ++s) {
        for (int kind = 1; kind <= 2; ++kind) {
            const int values = kind == 1 ? kDepthValues : kWidthValues;
            const int room = kind == 1 ? kDepthPoints : kWidthPoints;
            for (int n = 1; n <= kSlots; ++n) {
                short m = sets->ReadLegacyShort(ar);
                if (m < 0) m = 0;
                for (int p = 1; p <= m; ++p)
                    for (int v = 1; v <= values; ++v) {
                        const float x = sets->ReadLegacyFloat(ar);
                        if (p > room || s > 2) continue;
                        if (kind == 1) depthPoints.At(s, n, p, v) = x;
                        else widthPoints.At(s, n, p, v) = x;
                    }
                if (s <= 2) counts.At(s, kind, n) = static_cast<short>(m > room ? room : m);
            }
        }
        if (s == 2) for (int n = 1; n <= kSlots; ++n) counts.At(2, 1, n) = 0;
        for (int n = 1; n <= kSlots; ++n) sets->ReadLegacyShort(ar);
        if (s == 1) {
            if (InElementsDataSet* elements = sets->GetElementsDataSet()) elements->ReadLegacy(ar, mode, version);
        } else {
            sets->ReadLegacyShort(ar);
            sets->ReadLegacyShort(ar);
        }
        for (int k = 1; k <= kSlots; ++k) {
            Slot& slot = slots[s][k];
            slot.kind = sets->ReadLegacyFloat(ar);
            sets->ReadLegacyFloat(ar);
            for (float& d : slot.dims) d = sets->ReadLegacyFloat(ar);
        }
    }
    if (!keep) return;
    highlightChanges = 0;
    layerDims.Resize(kSlots + 1, 6);
    layerKind.Resize(strips + 1, kSlots + 1);
    layerReserved.Resize(strips + 1, kSlots + 1);
    for (int s = 1; s <= strips; ++s)
        for (int k = 1; k <= kSlots; ++k) {
            const Slot& slot = slots[s][k];
            layerKind.At(s, k) = slot.kind;
            layerReserved.At(s, k) = 0;
            if (s == 1 && (slot.kind == 0.0f || slot.kind == 1.0f)) {
                for (int c = 1; c <= 5; ++c) layerDims.At(k, c) = slot.dims[c - 1];
                lastLayer = static_cast<short>(k);
            }
        }
    fitTables();
    RebuildLayers();
    if (InStepsDataSet* steps = sets->GetStepsDataSet()) steps->ConvertLegacyLayerProfiles(counts, depthPoints, widthPoints);
    highlightChanges = 1;
}
