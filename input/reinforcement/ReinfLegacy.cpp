// The reinforcement section of the legacy text frame file. The container
// reads the file twice: the first pass takes the per-span strip widths and
// lateral distribution fractions and the general reinforcement rows, and
// steps over the layers; the second takes the layers and steps over the
// rest, then brings the covers to the bar faces and computes the bar levels
// as for every old file.
//
// Versions are compared in hundredths of the file's version number, so a
// file that says 4.29 is a 4.29 file whatever its binary form.
#include <algorithm>
#include <cmath>
#include <vector>

#include "input/loads/InLoadsDataSet.h"
#include "input/reinforcement/ReinfFrameAccess.h"
#include "platform/Archive.h"

using namespace reinfframe;

namespace reinflegacy {

// The version marks of the section (hundredths of the version number).
constexpr long kLayersAndSpans = 419;
constexpr long kGeneralBlock = 429;
constexpr long kShearLegs = 460;
constexpr long kRightCover = 510;

constexpr int kSpanTokens = 8;
constexpr int kGeneralTokens = 5;
// Strip and layer counts beyond these are no frame's.
constexpr short kMaxLayersOfStrip = 2000;

long Hundredths(float version) { return std::lround(static_cast<double>(version) * 100.0); }

short Truncate(float v) { return static_cast<short>(static_cast<int>(v)); }

int LayerTokens(long v) { return v >= kRightCover ? 15 : 14; }
int GeneralRowTokens(long v) { return v >= kShearLegs ? 6 : kGeneralTokens; }

void Skip(FrameDataSets& sets, Archive& ar, long count) {
    for (long i = 0; i < count; ++i) sets.ReadLegacyFloat(ar);
}

// The counts of one strip's layer entries: p top zones, q bottom zones, r
// the excess of top over bottom zones, n entries in all. Counts that do not
// add up describe no layers this reader can place: the file is refused.
struct StripCounts {
    short p = 0, q = 0, r = 0, n = 0;
};

std::vector<StripCounts> ReadCounts(FrameDataSets& sets, Archive& ar, int strips, short firstCount,
                                    short otherCount) {
    std::vector<StripCounts> counts(static_cast<size_t>(strips) + 1);
    for (int s = 1; s <= strips; ++s) {
        StripCounts& c = counts[static_cast<size_t>(s)];
        c.n = s == 1 ? firstCount : otherCount;
        c.p = sets.ReadLegacyShort(ar);
        c.q = sets.ReadLegacyShort(ar);
        c.r = sets.ReadLegacyShort(ar);
        if (c.n < 0 || c.n > kMaxLayersOfStrip || c.p < 0 || c.q < 0 || c.r < 0 || c.p != c.q + c.r ||
            c.p + c.q > c.n)
            ar.Fail(ArchiveException::badIndex, "legacy file: reinforcement layer counts");
    }
    return counts;
}

// One span row of the first pass, kept until the whole section is read.
struct SpanRow {
    int span = 0;
    float values[kSpanTokens] = {};
};

// The general reinforcement row's steel type and material class of a
// legacy reinforcement code; false leaves the steel type as it is.
bool DecodeGeneralCode(short code, short* steelType, short* materialClass) {
    *materialClass = 0;
    switch (code) {
        case 1: *steelType = 0; return true;
        case 2:
        case 3:
        case 4: *steelType = 0; *materialClass = 1; return true;
        case 5: *steelType = 1; return true;
        case 6: *steelType = 1; *materialClass = 1; return true;
        default: return false;
    }
}

}  // namespace reinflegacy

using namespace reinflegacy;

void InReinfDataSet::FindMaterialRowBySize(short row, short steelType, short materialClass, float size,
                                           short* materialIndex, short* materialRow) {
    int itemId = 0, gridId = 0, records = 0;
    switch (steelType) {
        case 0: itemId = 27; gridId = 27; break;
        case 1: itemId = 28; gridId = 28; break;
        case 2: itemId = 29; gridId = 29; break;
        case 3: itemId = 30; gridId = 30; break;
        default: return;
    }
    records = steelType == 3 ? DeckRecordCount(*this, 30, 0) : MaterialRecordCount(*this, itemId, gridId, 0);
    double best = 100000000.0;
    short chosen = 0;
    for (int r = 0; r < records; ++r) {
        float recordSize = 0.0f;
        if (steelType <= 1) {
            if (Truncate(MaterialNumber(*this, itemId, 1, r, gridId, 0)) != materialClass) continue;
            recordSize = MaterialNumber(*this, itemId, 2, r, gridId, 0);
        } else if (steelType == 2) {
            recordSize = MaterialNumber(*this, itemId, 1, r, gridId, 0);
        } else {
            recordSize = DeckNumber(*this, 1, r, 30, 0);
        }
        const double distance = std::fabs(static_cast<double>(recordSize) - size);
        if (distance < best) {
            best = distance;
            chosen = static_cast<short>(r);
        }
    }
    *materialRow = chosen;
    // The shear and punching rows (2 and up) hold the combined index of
    // every reinforcement type; the flexural rows the row of their table.
    if (row >= 2) MakeMaterialIndex(materialIndex, steelType, chosen);
    else *materialIndex = chosen;
}

void InReinfDataSet::ReadLegacyText(Archive& ar, short pass, float legacyVersion) {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = Spans(*this);
    if (!sets || !spans || !General(*this)) ar.Fail(ArchiveException::genericException, "reinforcement outside a frame");
    const long v = Hundredths(legacyVersion);

    // What the data set held comes back when the section cannot be read
    // whole: a damaged section changes nothing of the frame.
    const InReinfDataSet saved(*this);
    try {
        ReadLegacySection(ar, *sets, pass, v);
    } catch (...) {
        *this = saved;
        throw;
    }
}

void InReinfDataSet::ReadLegacySection(Archive& ar, FrameDataSets& setsRef, short pass, long v) {
    FrameDataSets* sets = &setsRef;
    InSpansDataSet* spans = Spans(*this);
    const int strips = StripCount(*this);
    const int firstSpan = spans->GetFirstMember(), lastSpan = spans->GetLastMember();
    InReinfDataSet& work = *this;
    work.interactive = 0;
    if (pass == 1) {
        if (v >= kLayersAndSpans) {
            const short firstCount = sets->ReadLegacyShort(ar);
            if (firstCount > 0) {
                const short otherCount = sets->ReadLegacyShort(ar);
                const std::vector<StripCounts> counts = ReadCounts(*sets, ar, strips, firstCount, otherCount);
                for (int s = 1; s <= strips; ++s)
                    Skip(*sets, ar, static_cast<long>(counts[static_cast<size_t>(s)].n) * LayerTokens(v));
            }
        }
        std::vector<SpanRow> rows;
        if (v >= kLayersAndSpans)
            for (int i = firstSpan; i <= lastSpan; ++i) {
                SpanRow row;
                row.span = i;
                for (float& value : row.values) value = sets->ReadLegacyFloat(ar);
                rows.push_back(row);
            }
        if (v < kGeneralBlock) {
            work.ApplyNewFrameSettings(nullptr);
            work.interactive = 0;
        } else {
            for (short k = 0; k < kGeneralRows; ++k) {
                GeneralReinfRecord& R = work.generalReinf.At(k);
                short materialClass = 0;
                DecodeGeneralCode(Truncate(sets->ReadLegacyFloat(ar)), &R.steelType, &materialClass);
                const float size = sets->ReadLegacyFloat(ar);
                work.FindMaterialRowBySize(k, R.steelType, materialClass, size, &R.materialIndex, &R.materialRow);
                sets->ReadLegacyFloat(ar);
                R.barValue = sets->ReadLegacyFloat(ar);
                work.FindNearestSizeOfRow(k, R.materialRow, R.barValue, &R.barSize, &R.barValue);
                sets->ReadLegacyFloat(ar);
                R.numberOfLegs = v >= kShearLegs ? Truncate(sets->ReadLegacyFloat(ar)) : static_cast<short>(k == 2 ? 1 : 2);
            }
        }
        // Everything read: the strip widths and distribution fractions go to
        // the spans and the loads.
        InLoadsDataSet* loads = sets->GetLoadsDataSet();
        if (loads) {
            const int slots = std::max(spans->numOfSpans + 2, lastSpan + 1);
            auto grow = [](int have, int need) { return std::max(have, need); };
            loads->beamMomentPercent.Resize(2, grow(loads->beamMomentPercent.GetExtent(1), slots));
            loads->columnStripPercent.Resize(2, grow(loads->columnStripPercent.GetExtent(1), slots), 4);
            loads->defaultColumnStripPercent.Resize(grow(loads->defaultColumnStripPercent.GetExtent(0), slots), 4);
            loads->defaultBeamMomentPercent.Resize(grow(loads->defaultBeamMomentPercent.GetExtent(0), slots));
        }
        for (const SpanRow& row : rows) {
            const int i = row.span;
            spans->columnStripWidth.At(i, 1) = row.values[0];
            spans->columnStripWidth.At(i, 2) = row.values[1];
            spans->middleStripWidth.At(i, 1) = row.values[2];
            spans->middleStripWidth.At(i, 2) = row.values[3];
            if (!loads) continue;
            for (int plane = 0; plane <= 1; ++plane) {
                for (int j = 1; j <= 3; ++j) loads->columnStripPercent.At(plane, i, j) = row.values[3 + j] * 100.0f;
                loads->beamMomentPercent.At(plane, i) = row.values[7] * 100.0f;
            }
        }
        return;
    }

    // Second pass: the layers.
    work.layerCounts.Resize(std::max(strips + 1, 1), std::max(work.layerCounts.GetExtent(1), kKindCount));
    if (v >= kLayersAndSpans) {
        const short firstCount = sets->ReadLegacyShort(ar);
        if (firstCount > 0) {
            const short otherCount = sets->ReadLegacyShort(ar);
            const std::vector<StripCounts> counts = ReadCounts(*sets, ar, strips, firstCount, otherCount);
            int maxCount = 0;
            for (int s = 1; s <= strips; ++s) {
                const StripCounts& c = counts[static_cast<size_t>(s)];
                work.layerCounts.At(s, 0) = c.p;
                work.layerCounts.At(s, 1) = c.q;
                work.layerCounts.At(s, 2) = 0;
                work.layerCounts.At(s, 3) = 0;
                work.layerCounts.At(s, 4) = static_cast<short>(c.n - 2 * c.q - c.r);
                for (int k = 0; k < kKindCount; ++k) maxCount = std::max<int>(maxCount, work.layerCounts.Get(s, k));
            }
            if (maxCount > 0)
                work.layers.Resize(strips + 1, std::max(work.layers.GetExtent(1), kKindCount),
                                   std::max(work.layers.GetExtent(2), maxCount + 1));
            for (short s = 1; s <= strips; ++s) {
                const short zonesTop = work.layerCounts.Get(s, 0), zonesBottom = work.layerCounts.Get(s, 1);
                for (short i = 1; i <= counts[static_cast<size_t>(s)].n; ++i) {
                    short kind = 0, layer = i;
                    if (i > zonesTop + zonesBottom) {
                        kind = 4;
                        layer = static_cast<short>(i - zonesTop - zonesBottom);
                    } else if (i > zonesTop) {
                        kind = 1;
                        layer = static_cast<short>(i - zonesTop);
                    }
                    work.ReadLegacyLayer(ar, *sets, v >= kRightCover, s, kind, layer);
                }
            }
        }
        Skip(*sets, ar, static_cast<long>(lastSpan - firstSpan + 1) * kSpanTokens);
    }
    if (v >= kGeneralBlock) Skip(*sets, ar, static_cast<long>(kGeneralRows) * GeneralRowTokens(v));
    work.Update();
    work.interactive = 1;
    // As every old frame file: covers to the bar faces, then bar levels.
    ConvertCoversToBarFaces();
    ComputeBarLevels();
}

void InReinfDataSet::ReadLegacyLayer(Archive& ar, FrameDataSets& sets, bool withRightCover, short s, short k,
                                     short l) {
    ReinfLayer& L = layers.At(s, k, l);
    L = ReinfLayer();
    L.kind = k;
    const float area = sets.ReadLegacyFloat(ar);
    const short code = Truncate(sets.ReadLegacyFloat(ar));
    L.steelType = code < 5 ? 0 : 1;
    const GeneralReinfRecord& R = generalReinf.Get(L.steelType);
    L.materialRow = R.materialRow;
    if (k == 4) {
        short index = 0;
        MakeMaterialIndex(&index, L.steelType, L.materialRow);
        L.materialIndex = static_cast<uint16_t>(index);
    } else {
        L.materialIndex = static_cast<uint16_t>(R.materialIndex);
    }
    const int sizeCount = L.steelType == 0 ? MaterialRecordCount(*this, 27, 141, R.materialRow)
                                           : MaterialRecordCount(*this, 28, 127, R.materialRow);
    L.barSize = Truncate(sets.ReadLegacyFloat(ar));
    const float number = sets.ReadLegacyFloat(ar);
    if (L.steelType == 0) L.numberOfBars = Truncate(number);
    else L.meshWidth = number;
    if (area < 0.01f || number < 0.01f) {
        L.barSize -= 1;
        if (L.barSize >= sizeCount) L.barSize = static_cast<short>(sizeCount - 1);
        L.barValue = GetBarArea(L.steelType, L.barSize);
    } else {
        FindNearestSize(L.steelType, generalReinf.Get(L.steelType).materialRow, area / number, &L.barSize,
                        &L.barValue);
        // The nearest whole number of bars of the chosen size, at least one:
        // 3 bars of 200 mm2 against a 201 mm2 size stay 3.
        if (L.barValue > 0.0f)
            L.numberOfBars = static_cast<short>(std::max(1L, std::lround(static_cast<double>(area) / L.barValue)));
    }
    L.leftCover = sets.ReadLegacyFloat(ar);
    L.rightCover = withRightCover ? sets.ReadLegacyFloat(ar) : L.leftCover;
    L.leftRefColumn = L.rightRefColumn = Truncate(sets.ReadLegacyFloat(ar));
    L.leftDistance = sets.ReadLegacyFloat(ar);
    L.leftStagger = std::fabs(sets.ReadLegacyFloat(ar) - L.leftDistance);
    L.leftDevTension = sets.ReadLegacyFloat(ar);
    L.leftDevCompression = sets.ReadLegacyFloat(ar);
    L.rightDistance = sets.ReadLegacyFloat(ar);
    L.rightStagger = std::fabs(sets.ReadLegacyFloat(ar) - L.rightDistance);
    L.rightDevTension = sets.ReadLegacyFloat(ar);
    L.rightDevCompression = sets.ReadLegacyFloat(ar);
    L.placementType = 4;
    L.flangePercent = 0.0f;

    const bool zone = k == 0 || k == 1;
    if (zone) {
        // Zones that start or end at the end support reach the frame's ends
        // when there is no cantilever, their cover carried on along the slope.
        float x1 = LeftEndX(*this, L), x2 = RightEndX(*this, L);
        const int n = SpanCount(*this);
        const float c0 = SpanLength(*this, 0), cN = SpanLength(*this, n + 1);
        if (LeftCantilever(*this) == 0 && c0 > 0.0f && x1 == 0.0f) {
            if (x2 != x1) L.leftCover -= (L.rightCover - L.leftCover) * c0 / (x2 - x1);
            L.leftDistance -= c0;
            x1 = LeftEndX(*this, L);
        }
        if (RightCantilever(*this) == 0 && cN > 0.0f && x2 == FrameLength(*this)) {
            if (x2 != x1) L.rightCover -= (L.leftCover - L.rightCover) * cN / (x2 - x1);
            L.rightDistance += cN;
        }
    }
    RereferenceLeftEnd(s, k, l);
    RereferenceRightEnd(s, k, l);
    if (zone) {
        BarArrangementRecord& Z = arrangementRules.At(k);
        auto withinSizes = [sizeCount](short size) {
            return size >= sizeCount ? static_cast<short>(sizeCount - 1) : size;
        };
        ReinfLayer& Lz = layers.At(s, k, l);
        if (Z.defaultMaxBarSize < Lz.barSize) Z.defaultMaxBarSize = Lz.barSize;
        Lz.maxBarSize = withinSizes(Z.defaultMaxBarSize);
        Lz.maxBarValue = GetBarArea(Lz.steelType, Lz.maxBarSize);
        if (Lz.barSize < Z.defaultMinBarSize) Z.defaultMinBarSize = Lz.barSize;
        Lz.minBarSize = withinSizes(Z.defaultMinBarSize);
        Lz.minBarValue = GetBarArea(Lz.steelType, Lz.minBarSize);
    }
    {
        ReinfLayer& Lr = layers.At(s, k, l);
        Lr.minReinfPlacedAt = 0;
        Lr.coverFace = 0;
        float atStart = 0.0f, atEnd = 0.0f;
        const float level = GetHighestTopLevel(s, LeftEndX(*this, Lr), RightEndX(*this, Lr), &atStart, &atEnd);
        Lr.governingSurfaceLevel = level;
        Lr.previousGoverningSurfaceLevel = level;
    }
    const float leftEnd = GetEndRatio(k, s, l, 1);
    layers.At(s, k, l).leftEndRatio = leftEnd;
    const float leftStagger = GetStaggerRatio(k, s, l, 1);
    layers.At(s, k, l).leftStaggerRatio = leftStagger;
    const float rightEnd = GetEndRatio(k, s, l, 2);
    layers.At(s, k, l).rightEndRatio = rightEnd;
    const float rightStagger = GetStaggerRatio(k, s, l, 2);
    layers.At(s, k, l).rightStaggerRatio = rightStagger;
    const float leftCover = GetEffectiveCover(k, s, l, 0);
    layers.At(s, k, l).leftEffectiveCover = leftCover;
    const float leftLevel = GetBarLevel(k, s, l, 0);
    layers.At(s, k, l).leftBarLevel = leftLevel;
    const float rightCover = GetEffectiveCover(k, s, l, 1);
    layers.At(s, k, l).rightEffectiveCover = rightCover;
    const float rightLevel = GetBarLevel(k, s, l, 1);
    layers.At(s, k, l).rightBarLevel = rightLevel;
    ReinfLayer& Le = layers.At(s, k, l);
    Le.prevLeftRefColumn = Le.leftRefColumn;
    Le.prevRightRefColumn = Le.rightRefColumn;
}
