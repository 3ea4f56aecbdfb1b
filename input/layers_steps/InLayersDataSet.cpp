/*
 * Keeps the stack of layers of the frame's section, a row of slots for each design strip, and lays
 * it out again from the slab, beam and drop panel input. RebuildLayers copies the old stack aside,
 * finds the parts the section has, gives them slots, has NameGeneratedLayers write their texts,
 * puts the user layers back around them and finally tells the steps and the grid which parts came
 * or went. partLayer links all this: it holds the slot of each part, or -1. The layer arrays are
 * sized by lastLayer, which Serialize checks on reading.
 */
#include "input/layers_steps/InLayersDataSet.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace layers_data_set {

constexpr int kMaxLayers = 1000;
constexpr int kLayersGrid = 6;

// The descriptions of the generated layers.
constexpr int kStrUpturnBeam = 10053;
constexpr int kStrSlabPanel = 10040;
constexpr int kStrEffectiveBeamFlange = 10039;
constexpr int kStrSoffitOfSlab = 10043;
constexpr int kStrDesignSlabWidth = 10041;
constexpr int kStrColumnStripWidth = 10045;
constexpr int kStrDropUnderSlab = 10047;
constexpr int kStrDownturnBeam = 10049;
constexpr int kStrDropUnderBeam = 10061;

// The fixed slots of the generated parts.
constexpr short kUpturnSlot = 2;
constexpr short kSlabSlot = 3;
constexpr short kFirstLowerSlot = 5;

// A drop panel's class on one side of a support: 2 deeper than the slab,
// 3 hanging under a beam.
constexpr short kDropUnderSlabClass = 2;
constexpr short kDropUnderBeamClass = 3;

FrameDataSets* Container(CGridDataItemList* list) { return dynamic_cast<FrameDataSets*>(list); }

// True when the indices (one per dimension) lie inside the array.
template <typename T>
bool Inside(const MultiDimArray<T>& a, int i0, int i1 = -1, int i2 = -1) {
    // An index left out, or a part slot of -1, turns into a huge unsigned number and fails the
    // test, so callers can pass partLayer values unchecked.
    const int idx[3] = {i0, i1, i2};
    const int dims = a.GetNumDims();
    if (dims == 0 || dims > 3) return false;
    for (int k = 0; k < dims; ++k)
        if (static_cast<unsigned>(idx[k]) >= static_cast<unsigned>(a.GetExtent(k))) return false;
    return true;
}

// What the rebuild keeps of a slot of the old stack.
struct OldSlot {
    float kind = 2.0f;
    CStr description;
    float dims[6] = {0, 0, 0, 0, 0, 0};
};

}  // namespace layers_data_set

InLayersDataSet::InLayersDataSet()
    : partLayer(0, 7),
      layerKind(kEmptySlot, 2, 0),
      layerDescription(CStr(), 0),
      layerDims(0.0f, 0, 6),
      layerReserved(0, 2, 0),
      layerTitle(CStr(), 0) {
    id = 6;
    // Grid 6: two header rows, the layer number in the header column, the
    // column titles after the corner's. Every layers data set heads it
    // alike: the set-up is made once.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        SetHeaderCounts(6, 2, 1);
        SetGridBitmap(6, 248, 13932);
    });
}

InLayersDataSet::InLayersDataSet(const NewFrameSettings&, FrameDataSets* owner) : InLayersDataSet() {
    itemList = owner;
    // A new frame has one design strip: its stacks are [strip 0..1].
    highlightChanges = 1;
}

CGridDataItem* InLayersDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InLayersDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

namespace layers_data_set {

// The record of the first form this program wrote, which held only the
// last slot and the part slots (an array of one dimension of 7 shorts),
// followed by the header of the elements item (id 7, one item). The full
// record has eight reserved 32-bit values after the last slot instead.
bool IsPartSlotsOnlyRecord(const Archive& ar) {
    // The last slot takes bytes 0 and 1, the three array values bytes 2 to 13, the seven shorts
    // bytes 14 to 27 and the next item's header bytes 28 to 35, which makes 36.
    if (ar.BytesLeft() < 36) return false;
    const uint8_t* p = ar.Data() + ar.Position();
    auto int32At = [p](int offset) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[offset + i]) << (8 * i);
        return static_cast<int32_t>(v);
    };
    return int32At(2) == 1 && int32At(6) == 7 && int32At(10) == 7 && int32At(28) == 7 && int32At(32) == 1;
}

}  // namespace layers_data_set

void InLayersDataSet::Serialize(Archive& ar) {
    using namespace layers_data_set;
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        ar << lastLayer;
        for (int32_t v : reservedInts) ar << v;
        for (int16_t v : reservedShorts) ar << v;
        partLayer.Load(ar);
        layerKind.Load(ar);
        layerReserved.Load(ar);
        layerDescription.Load(ar);
        layerDims.Load(ar);
        return;
    }
    if (IsPartSlotsOnlyRecord(ar)) {
        // The slots' kinds, texts and sizes were not stored: the layer
        // builder lays the generated layers out again on opening.
        short layers = 0;
        ar >> layers;
        if (layers < -1 || layers > kMaxLayers) ar.Fail(ArchiveException::badIndex);
        MultiDimArray<short> parts(0, 0);
        parts.Load(ar);
        if (parts.GetExtent(0) != 7) ar.Fail(ArchiveException::badIndex);
        lastLayer = layers;
        partLayer = parts;
        return;
    }
    // Read aside: a refused record leaves the data set as it was.
    short last = 0;
    int ints[8];
    short shorts[8];
    MultiDimArray<short> partSlots = EmptyLike(partLayer);
    MultiDimArray<float> kinds = EmptyLike(layerKind);
    MultiDimArray<int> shapeFlags = EmptyLike(layerReserved);
    MultiDimArray<CStr> descriptions = EmptyLike(layerDescription);
    MultiDimArray<float> dims = EmptyLike(layerDims);
    ar >> last;
    for (int32_t& v : ints) ar >> v;
    for (int16_t& v : shorts) ar >> v;
    partSlots.Load(ar);
    kinds.Load(ar);
    shapeFlags.Load(ar);
    descriptions.Load(ar);
    dims.Load(ar);
    // Every array holds the slots 0 to lastLayer.
    const int slots = last + 1;
    // With a last slot of 5 each layer array must have 6 slots, and with -1 none. The kinds and
    // the reserved values also have to agree on the number of strips, since both are indexed by
    // strip and slot.
    if (last < -1 || last > kMaxLayers || partSlots.GetExtent(0) != 7 ||
        kinds.GetExtent(1) != slots || shapeFlags.GetExtent(1) != slots ||
        shapeFlags.GetExtent(0) != kinds.GetExtent(0) || kinds.GetExtent(0) < 1 ||
        descriptions.GetExtent(0) != slots || dims.GetExtent(0) != slots ||
        dims.GetExtent(1) != 6)
        ar.Fail(ArchiveException::badIndex);
    lastLayer = last;
    partLayer = std::move(partSlots);
    layerKind = std::move(kinds);
    layerReserved = std::move(shapeFlags);
    layerDescription = std::move(descriptions);
    layerDims = std::move(dims);
    for (int i = 0; i < 8; ++i) {
        reservedInts[i] = ints[i];
        reservedShorts[i] = shorts[i];
    }
}

// layerDims[slot][1] serves as a top level up to slot 3 and as a bottom level from slot 4 on, so a
// layer from 4 on takes its top from the entry before it. Slots 3 and 4, the slab panel and its
// companion, thus share one top, the entry of slot 3.
float InLayersDataSet::GetLayerTopLevel(int slot) const {
    return slot <= 3 ? layerDims.Get(slot, 1) : layerDims.Get(slot - 1, 1);
}

// Up to slot 3 a layer ends where the next one begins: slots 3 and 4 both give entry 4, slot 5
// gives entry 5.
float InLayersDataSet::GetLayerBottomLevel(int slot) const {
    return slot <= 3 ? layerDims.Get(slot + 1, 1) : layerDims.Get(slot, 1);
}

void InLayersDataSet::RebuildRowTitles() {
    const int slots = lastLayer + 1;
    layerTitle.Create(CStr(), slots > 0 ? slots : 0);
    for (int k = 0; k < slots; ++k) layerTitle.At(k) = CStr(std::to_string(k).c_str());
}

// Takes the slots from partLayer and writes into layerDescription, so both must be up to date
// first; RebuildLayers calls it right after resizing and clearing the arrays. Parts with slot -1
// are passed over in the lambda.
void InLayersDataSet::NameGeneratedLayers() {
    using namespace layers_data_set;
    FrameDataSets* sets = Container(itemList);
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    InStepsDataSet* steps = sets ? sets->GetStepsDataSet() : nullptr;
    auto name = [&](short slot, int stringId, bool refresh) {
        if (slot < 0 || !Inside(layerDescription, slot)) return;
        layerDescription.At(slot) = CStr(LoadStr(stringId).c_str());
        if (refresh && steps) steps->OnLayerDescriptionChanged(slot);
    };
    name(partLayer.Get(kUpturnBeam), kStrUpturnBeam, true);
    const short slab = partLayer.Get(kSlabPanel);
    if (slab >= 0) {
        name(slab, kStrSlabPanel, false);
        const short companion = static_cast<short>(slab + 1);
        // The member type decides the companion's text first, then the number of strips, then the
        // width type. Without general data the defaults 0, 1 and 0 lead to the design slab width.
        const short memberType = general ? general->memberType : 0;
        const short strips = general ? general->numOfStrips : 1;
        const short widthType = general ? general->stripWidthType : 0;
        if (memberType == 1)
            name(companion, kStrEffectiveBeamFlange, true);
        else if (strips == 1)
            name(companion, widthType != 0 ? kStrSoffitOfSlab : kStrDesignSlabWidth, false);
        else
            name(companion, kStrColumnStripWidth, true);
    }
    name(partLayer.Get(kDropUnderSlab), kStrDropUnderSlab, true);
    name(partLayer.Get(kDownturnBeam), kStrDownturnBeam, true);
    name(partLayer.Get(kDropUnderBeam), kStrDropUnderBeam, true);
}

void InLayersDataSet::RebuildLayers() {
    using namespace layers_data_set;
    FrameDataSets* sets = Container(itemList);
    if (!sets) return;
    InSpansDataSet* spans = sets->GetSpansDataSet();
    InGeneralDataSet* general = sets->GetGeneralDataSet();
    InBeamsDataSet* beams = sets->GetBeamsDataSet();
    InDropsDataSet* drops = sets->GetDropsDataSet();
    InStepsDataSet* steps = sets->GetStepsDataSet();
    if (!spans || !general || !beams || !drops) return;

    // The old stack.
    const short oldLast = lastLayer;
    // The old slots are needed at the very end, to tell which parts came and went, and partLayer
    // is overwritten long before that.
    short oldPart[7];
    for (int p = 0; p < 7; ++p) oldPart[p] = partLayer.Get(p);
    std::vector<OldSlot> old(oldLast + 1 > 0 ? oldLast + 1 : 0);
    int oldFirst = -1, up1 = -1, up2 = -1, down1 = -1, down2 = -1;
    for (int k = 0; k <= oldLast; ++k) {
        OldSlot& o = old[k];
        o.kind = layerKind.Get(1, k);
        o.description = layerDescription.Get(k);
        for (int c = 1; c <= 5; ++c) o.dims[c] = layerDims.Get(k, c);
        if (oldFirst < 0 && (o.kind == kGenerated || o.kind == kUserLayer)) oldFirst = k;
        if (o.kind == kUserLayer) {
            // Slots 0 to 2 lie above the slab panel, so user layers there go back above the
            // generated ones and the others below. Each pair holds the first and last slot of its
            // group, -1 when the group is empty.
            if (k <= 2) {
                if (up1 < 0) up1 = k;
                up2 = k;
            } else {
                if (down1 < 0) down1 = k;
                down2 = k;
            }
        }
    }

    const int n = spans->numOfSpans;
    const int cl = spans->leftCantilever ? 1 : 0;
    const int cr = spans->rightCantilever ? 1 : 0;
    const int strips = std::abs(static_cast<int>(general->numOfStrips));
    const bool middleStrips = strips == 2 && general->stripWidthType == 0;

    // The class of the drop panel on each side of each support.
    MultiDimArray<short> dropClass(0, 3, n + 3, 3);
    // Indices are strip, support and side, side 1 being left of the support and 2 right of it;
    // class 0 is no drop panel.
    auto put = [&](int strip, int support, int side, short c) {
        if (Inside(dropClass, strip, support, side)) dropClass.At(strip, support, side) = c;
    };
    // Spans run from 1 to n, with 0 for a left and n + 1 for a right cantilever. Each span looks
    // at the drop panel parts that reach into it: the left side of support s + 1 and the right
    // side of support s.
    for (int s = 1 - cl; s <= n + cr; ++s) {
        const float slab = spans->slabDepth.Get(s);
        const float beam = beams->beamDepth.Get(s);
        const float beamWidth = beams->beamWidthBottom.Get(s);
        if (s <= n) {
            const int t = s + 1;
            if (drops->lengthLeftTop.Get(t) > 0.1f) {
                const float top = drops->widthTop.Get(t, 1) + drops->widthTop.Get(t, 2);
                // Take a slab of 200 and a beam 500 deep and 400 wide: a drop panel 600 deep is
                // under the beam when at most 400 wide, and under the slab when 1200 wide.
                if (beam >= slab && drops->dropDepth.Get(t) > beam && top <= beamWidth)
                    put(1, t, 1, kDropUnderBeamClass);
                else if (drops->dropDepth.Get(t) > slab)
                    put(1, t, 1, kDropUnderSlabClass);
                // The drop panel counts for the middle strip when it is wider than the column
                // strip by more than a tenth of the middle strip: 3000 against 2500 leaves 500,
                // enough for a middle strip of 4000, where the limit is 400.
                if (middleStrips &&
                    0.1f * spans->middleStripWidth.Get(s, 2) < top - spans->columnStripWidth.Get(s, 2))
                    put(2, t, 1, kDropUnderSlabClass);
            }
        }
        if (s >= 1 && drops->lengthRightTop.Get(s) > 0.1f) {
            const float bottom = drops->widthBottom.Get(s, 1) + drops->widthBottom.Get(s, 2);
            const float top = drops->widthTop.Get(s, 1) + drops->widthTop.Get(s, 2);
            if (beam >= slab && drops->dropDepth.Get(s) > beam && bottom <= beamWidth)
                put(1, s, 2, kDropUnderBeamClass);
            else if (drops->dropDepth.Get(s) > slab)
                put(1, s, 2, kDropUnderSlabClass);
            if (middleStrips && 0.1f * spans->middleStripWidth.Get(s, 1) < top - spans->columnStripWidth.Get(s, 1))
                put(2, s, 2, kDropUnderSlabClass);
        }
    }

    // The parts the section has.
    bool upturn = false, downturn = false, slab = false, dropUnderSlab = false, dropUnderBeam = false,
         middleDrop = false;
    for (int s = 1 - cl; s <= n + cr; ++s) {
        const float beam = beams->beamDepth.Get(s);
        const float slabDepth = spans->slabDepth.Get(s);
        // The sign of the beam depth tells the two kinds apart, so a frame can have both in
        // different spans. A downturn beam must also pass the slab by more than 0.1: with a slab
        // of 200 a beam of 200.05 is none.
        if (beam < -0.1f) upturn = true;
        if (beam >= -0.1f && beam > slabDepth + 0.1f) downturn = true;
        if (slabDepth > 0.0f) slab = true;
        // Looks at both ends of span s; the free ends of the cantilevers, left of span 0 and right
        // of span n + 1, have no support and are left out.
        auto seen = [&](int strip, short c) {
            return (s != 0 && dropClass.Get(strip, s, 2) == c) || (s != n + 1 && dropClass.Get(strip, s + 1, 1) == c);
        };
        if (seen(1, kDropUnderSlabClass)) dropUnderSlab = true;
        if (seen(1, kDropUnderBeamClass)) dropUnderBeam = true;
        if (strips == 2 && seen(2, kDropUnderSlabClass)) middleDrop = true;
    }

    // Their slots.
    for (int p = 1; p <= 6; ++p) partLayer.At(p) = -1;
    if (upturn) partLayer.At(kUpturnBeam) = kUpturnSlot;
    if (slab) partLayer.At(kSlabPanel) = kSlabSlot;
    // The lower parts close up without gaps: a downturn beam and a drop panel under it take 5 and
    // 6 when there is no drop panel under the slab.
    short next = kFirstLowerSlot;
    if (dropUnderSlab) partLayer.At(kDropUnderSlab) = next++;
    if (downturn) partLayer.At(kDownturnBeam) = next++;
    if (dropUnderBeam) partLayer.At(kDropUnderBeam) = next++;
    // Slot 5 here belongs to the stack of strip 2, so it can repeat a number used in strip 1.
    if (middleDrop) partLayer.At(kMiddleStripDrop) = kFirstLowerSlot;

    short highest = -1;
    for (int p = 1; p <= 5; ++p) {
        short slot = partLayer.Get(p);
        if (p == kSlabPanel && slot >= 0) slot = static_cast<short>(slot + 1);
        if (slot > highest) highest = slot;
    }
    const int downturnCount = down1 >= 0 ? down2 - down1 + 1 : 0;
    // User layers below lengthen the stack, while those above use slots among 0 to 2 and add
    // nothing. A highest slot of 5 and two layers below give 7; with no parts and no user layers
    // below it is -1.
    lastLayer = static_cast<short>(highest + downturnCount);

    const int slots = lastLayer + 1;
    layerKind.Resize(strips + 1, slots);
    layerDescription.Resize(slots);
    layerDims.Resize(slots, 6);
    layerReserved.Resize(strips + 1, slots);
    layerKind.FillDefault();
    layerDescription.FillDefault();
    layerDims.FillDefault();
    layerReserved.FillDefault();

    // Comes after the clearing, which would wipe the texts, and after partLayer is complete.
    NameGeneratedLayers();

    auto setKind = [&](int strip, int slot, float kind) {
        if (Inside(layerKind, strip, slot)) layerKind.At(strip, slot) = kind;
    };
    auto setReserved = [&](int strip, int slot) {
        if (Inside(layerReserved, strip, slot)) layerReserved.At(strip, slot) = 0;
    };
    for (int s = 1; s <= strips; ++s)
        for (int k = 0; k < slots; ++k) setKind(s, k, s == 1 ? kEmptySlot : kNotInStrip);
    for (int p = 1; p <= 5; ++p) {
        const short slot = partLayer.Get(p);
        if (slot < 0) continue;
        setKind(1, slot, kGenerated);
        setReserved(1, slot);
        if (p == kSlabPanel) {
            setKind(1, slot + 1, kGenerated);
            setReserved(1, slot + 1);
        }
    }
    if (middleStrips) {
        if (slab) {
            setKind(2, kSlabSlot, kGenerated);
            setKind(2, kSlabSlot + 1, kGenerated);
        }
        if (middleDrop) setKind(2, kFirstLowerSlot, kGenerated);
    }

    // The user layers keep their old order next to the generated ones.
    auto placeUserLayer = [&](int slot, const OldSlot& o) {
        for (int s = 1; s <= strips; ++s) {
            setKind(s, slot, kUserLayer);
            setReserved(s, slot);
        }
        if (Inside(layerDescription, slot)) layerDescription.At(slot) = o.description;
        for (int c = 1; c <= 5; ++c)
            if (Inside(layerDims, slot, c)) layerDims.At(slot, c) = o.dims[c];
    };
    int anchor = upturn ? kUpturnSlot : (slab ? kSlabSlot : -1);
    // Goes from the lowest upper layer upwards, each one slot above the last, beginning over the
    // upturn beam or else the slab panel. That leaves two places with an upturn beam and three
    // with just a slab panel; once slot 0 is taken, the loop ends.
    for (int k = up2; k >= up1 && k >= 0; --k) {
        if (old[k].kind != kUserLayer) continue;
        if (--anchor < 0) break;
        placeUserLayer(anchor, old[k]);
    }
    for (int k = down1, slot = highest + 1; k >= 0 && k <= down2; ++k, ++slot) placeUserLayer(slot, old[k]);

    // Grid rows count from the first filled slot: with the slab panel on top, slot 3 is row 0.
    int first = -1;
    for (int k = 0; k < slots && first < 0; ++k) {
        const float kind = layerKind.Get(1, k);
        if (kind == kGenerated || kind == kUserLayer) first = k;
    }

    // The steps follow the part layers that appeared or disappeared.
    CGridDataItemList* list = itemList;
    const short newSlab = partLayer.Get(kSlabPanel);
    // The slab panel fills two slots, so whatever comes below it is counted from its second one, 3
    // becoming 4. The test u > 2 keeps -1 from matching when there is no slab panel.
    auto shifted = [newSlab](short u) { return (u > 2 && u == newSlab) ? static_cast<short>(u + 1) : u; };
    for (int p = 5; p >= 1; --p) {
        const short now = partLayer.Get(p);
        const short before = oldPart[p];
        if (now == -1 && before != -1 && oldLast != -1) {
            if (steps) steps->OnLayersDeleted(before, p == kSlabPanel ? 2 : 1);
            if (highlightChanges == 1 && list) list->HighlightRecord(kLayersGrid, before - oldFirst, kColourWhite, -1);
        } else if (now != -1 && before == -1) {
            short q = 0;
            if (p == kDropUnderBeam || p == kDownturnBeam) {
                // Candidates for the neighbour above, nearest first, looked up in the old stack. A
                // new downturn beam under a slab panel at 3 with no drop panel finds 3, moves on
                // to 4 and goes in at 5; with no neighbour it goes in at 1.
                const int order5[] = {kDownturnBeam, kDropUnderSlab, kSlabPanel};
                const int order4[] = {kDropUnderSlab, kSlabPanel};
                const int* order = p == kDropUnderBeam ? order5 : order4;
                const int count = p == kDropUnderBeam ? 3 : 2;
                short u = -1;
                for (int i = 0; i < count && u == -1; ++i) u = oldPart[order[i]];
                q = u == -1 ? 1 : static_cast<short>(shifted(u) + 1);
            } else if (p == kDropUnderSlab) {
                q = static_cast<short>(shifted(oldPart[kSlabPanel]) + 1);
            } else if (p == kSlabPanel) {
                q = now;
            } else {
                q = static_cast<short>(oldPart[kSlabPanel] - 1);
            }
            if (steps) steps->OnLayerInserted(q);
            if (highlightChanges == 1 && list) list->HighlightRecord(kLayersGrid, now - first, kColourWhite, 1);
        }
    }
}
