// The layers of the layout, in the record form of the user-defined layers
// of the reinforcement input so that a layout reads back into the input:
// a layer appended over a stretch of the frame, and the choice of the bar
// of nominal (detailing) bars.
#include <algorithm>

#include "design/OutDetrebar.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "input/reinforcement/ReinfFrameAccess.h"
#include "model/FrameModel.h"

// Named apart from the other design files' helpers, with which this may
// share a unity build.
namespace layoutlayers {

constexpr int kGeneralItem = 0, kSpansItem = 1, kReinforcementItem = 13;
constexpr int kBarItem = 27, kBarTypeGrid = 27, kBarSizeGrid = 141;
constexpr short kMeshSteel = 1;
// Layers the layout appends carry the face + 5 as their kind, which tells
// them from the input's own layers.
constexpr int kAppendedKindBase = 5;
// The nominal bar: the first whose area lies within 50 mm2 of 130 mm2 in
// a slab, 200 mm2 in a beam.
constexpr float kSlabNominalArea = 130.0f, kBeamNominalArea = 200.0f, kNominalBand = 50.0f;

}  // namespace layoutlayers

void OutDetrebar::AppendLayoutLayer(short barCount, float barArea) {
    using namespace layoutlayers;
    const auto* spans = LayoutInput<InSpansDataSet>(kSpansItem);
    const auto* reinf = LayoutInput<InReinfDataSet>(kReinforcementItem);
    designStarted = 1;
    if (!spans) return;
    const int s = currentStrip - 1;
    if (s < 0) return;
    float* b = regionBounds;
    // The stretch is cut at the ends of the frame less the cover of the
    // face (a bar cannot run into the cover at the slab's edge); an inner
    // end outside its outer end is pulled back to it.
    b[0] = std::max(b[0], FrameEndLessCover(currentFace, 1));
    b[1] = std::max(b[1], b[0]);
    b[2] = std::min(b[2], FrameEndLessCover(currentFace, 2));
    b[3] = std::min(b[3], b[2]);

    // Room for the new layer (the tables keep what they hold).
    const int k = layoutLayerCount.Get(s) + 1;
    if (layoutLayerCount.GetExtent(0) <= s) layoutLayerCount.Resize(s + 1);
    if (layoutLayers.GetExtent(0) <= s || layoutLayers.GetExtent(1) <= k)
        layoutLayers.Resize(std::max(layoutLayers.GetExtent(0), s + 1), std::max(layoutLayers.GetExtent(1), k + 10));
    layoutLayerCount.At(s) = static_cast<short>(k);

    // A single bar is not staggered.
    if (barCount == 1) b[1] = b[0], b[3] = b[2];

    ReinfLayer layer = reinf ? reinf->Layer(currentStrip, currentFace, designStarted) : ReinfLayer();
    const float origin = spans->spanPosition.Get(currentSpan, 1);
    layer.barSpacing = 0.0f;
    layer.barSize = currentBarRow;
    layer.leftRefColumn = currentSpan;
    layer.rightRefColumn = currentSpan;
    layer.leftDistance = b[0] - origin;
    layer.leftStagger = b[1] - b[0];
    layer.rightDistance = b[2] - origin;
    layer.rightStagger = b[2] - b[3];
    layer.barValue = barArea;
    layer.kind = currentFace + kAppendedKindBase;
    // A layer the design placed says so in its placement type, top bars 5
    // and bottom bars 6, which is what "Insert from design" copies into the
    // user-defined top and bottom layers; its distances stay as placed.
    layer.placementType = static_cast<short>(currentFace + kAppendedKindBase);
    if (layer.steelType == kMeshSteel) {
        // A mesh spans the full width; its combined material index lists
        // the meshes after the bar types.
        layer.materialIndex = static_cast<uint16_t>(layer.materialIndex + CountMaterialRecords(kBarItem, kBarTypeGrid, 0));
        layer.meshFullWidth = 'Y';
    } else {
        layer.numberOfBars = barCount;
    }
    layoutLayers.At(s, k) = layer;
}

float OutDetrebar::FrameEndLessCover(short face, int side) {
    using namespace layoutlayers;
    const auto* spans = LayoutInput<InSpansDataSet>(kSpansItem);
    const auto* general = LayoutInput<InGeneralDataSet>(kGeneralItem);
    if (!spans) return 0.0f;
    const float cover = general ? (face == 0 ? general->topCover : general->bottomCover) : 0.0f;
    // The ends of the frame (the end offsets beyond the end supports
    // included); a cover larger than the frame leaves its middle.
    const float left = spans->spanPosition.Get(0, 1), right = spans->spanPosition.Get(spans->numOfSpans + 1, 2);
    const float c = std::clamp(cover, 0.0f, std::max(0.0f, 0.5f * (right - left)));
    return side == 1 ? left + c : right - c;
}

short OutDetrebar::ChooseNominalBar(float* depth, float* width, float* barArea, short face, float x) {
    using namespace layoutlayers;
    const auto* reinf = LayoutInput<InReinfDataSet>(kReinforcementItem);
    const short j = currentStrip;
    *depth = 0.0f;
    *width = 0.0f;
    *barArea = 0.0f;
    // The bar type of the reinforcement type of the strip's first design
    // zone on the face (the general row of its steel type).
    short barType = 0;
    if (reinf) {
        const ReinfLayer& zone = reinf->Layer(j, face, 1);
        barType = reinf->generalReinf.Get(zone.steelType == kMeshSteel ? 1 : 0).materialRow;
    }

    // The beam part at x (a downturn beam, else an upturn one): its width
    // on the face and its depth; else the depth of the whole section.
    FrameModel* model = reinf ? reinfframe::LevelModel(*reinf) : nullptr;
    FrameDataSets* sets = reinf ? reinfframe::Sets(*reinf) : nullptr;
    const InLayersDataSet* concrete = sets ? sets->GetLayersDataSet() : nullptr;
    short part = -1;
    if (concrete) {
        const short downturn = concrete->partLayer.Get(InLayersDataSet::kDownturnBeam);
        const short upturn = concrete->partLayer.Get(InLayersDataSet::kUpturnBeam);
        part = downturn >= 0 ? downturn : (upturn >= 0 ? upturn : short(-1));
    }
    if (model && part != -1) {
        short point = 0;
        float at = x;
        model->FindStripPointIndex(j, &at, &point);
        FrameSectionRecord section;
        model->GetSectionAt(at, j, &point, &part, &section);
        const FrameSectionRecord::Group& g = section.before;
        const float w = face == 0 ? g.topLeft + g.topRight : g.bottomLeft + g.bottomRight;
        if (g.bottomDepth > g.topDepth && w > 0.0f) {
            *width = w;
            *depth = g.bottomDepth - g.topDepth;
        } else {
            const FrameSectionRecord::Group& whole = section.after;
            *depth = whole.bottomDepth > whole.topDepth ? whole.bottomDepth - whole.topDepth : 0.0f;
        }
    }

    const float target = memberType == 0 ? kSlabNominalArea : kBeamNominalArea;
    const int count = CountMaterialRecords(kBarItem, kBarSizeGrid, barType);
    currentBarRow = static_cast<short>(count - 1);  // -1 without sizes
    for (int row = 0; row < count; ++row) {
        const float area = ReadMaterialCell(kBarItem, kBarSizeGrid, 2, row, barType);
        if (target - kNominalBand < area && area < target + kNominalBand) {
            currentBarRow = static_cast<short>(row);
            break;
        }
    }
    if (currentBarRow >= 0) *barArea = ReadMaterialCell(kBarItem, kBarSizeGrid, 2, currentBarRow, barType);
    return currentBarRow;
}
