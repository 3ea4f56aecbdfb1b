// The reinforcement record of the frame file: four spare fields, then the
// array blocks of the layer counts, the layers, the general rows, the
// arrangement rules and an always-empty float block. The element records
// depend on the version of the file being read; they are always written in
// the newest layout.
#include "input/reinforcement/InReinfDataSet.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "defaults/DefaultItemFrame.h"
#include "input/geometry/InGeneralDataSet.h"
#include "platform/Archive.h"

namespace reinf_record {

// A negative version (no file being read) reads the newest layout.
bool ReinfHolds(int fileVersion, int after) { return fileVersion < 0 || fileVersion > after; }

// A 16-bit yes/no flag of an old arrangement record.
char ReinfOldFlag(int16_t v) {
    const uint16_t u = static_cast<uint16_t>(v);
    return (u == 0x5959 || u == 0x0059) ? 'Y' : 'N';
}

}  // namespace reinf_record

Archive& ReadReinfLayer(Archive& ar, ReinfLayer& l, int v) {
    using reinf_record::ReinfHolds;
    int32_t kind = 0;
    ar.ReadFields(l.steelType, l.leftRefColumn, l.leftDistance, l.leftStagger, l.leftCover, l.leftDevTension,
                  l.leftDevCompression, l.rightRefColumn, l.rightDistance, l.rightStagger, l.rightCover,
                  l.rightDevTension, l.rightDevCompression, l.maxBarSize, l.minBarSize, l.barSize, l.numberOfBars,
                  l.barSpacing, l.minSteelPercent, l.meshFullWidth, l.meshWidth, l.minReinfPlacedAt, l.placementType,
                  l.leftEndRatio, l.leftStaggerRatio, l.rightEndRatio, l.rightStaggerRatio, l.coverFace,
                  l.leftEffectiveCover, l.rightEffectiveCover, l.governingSurfaceLevel,
                  l.previousGoverningSurfaceLevel, l.prevLeftRefColumn, l.prevRightRefColumn, l.barValue,
                  l.maxBarValue, l.minBarValue, l.flangePercent, kind);
    l.kind = kind;
    if (ReinfHolds(v, 6008)) ar.ReadFields(l.materialIndex, l.materialRow);
    if (ReinfHolds(v, 6209)) ar.ReadFields(l.leftBarLevel, l.rightBarLevel);
    if (ReinfHolds(v, 6213)) ar >> l.afterPreExisting;
    if (ReinfHolds(v, 6214)) ar >> l.description;
    return ar;
}

void WriteReinfLayer(Archive& ar, const ReinfLayer& l) {
    ar << l.steelType << l.leftRefColumn << l.leftDistance << l.leftStagger << l.leftCover << l.leftDevTension
       << l.leftDevCompression;
    ar << l.rightRefColumn << l.rightDistance << l.rightStagger << l.rightCover << l.rightDevTension
       << l.rightDevCompression;
    ar << l.maxBarSize << l.minBarSize << l.barSize << l.numberOfBars << l.barSpacing << l.minSteelPercent
       << l.meshFullWidth << l.meshWidth << l.minReinfPlacedAt << l.placementType;
    ar << l.leftEndRatio << l.leftStaggerRatio << l.rightEndRatio << l.rightStaggerRatio << l.coverFace
       << l.leftEffectiveCover << l.rightEffectiveCover << l.governingSurfaceLevel << l.previousGoverningSurfaceLevel;
    ar << l.prevLeftRefColumn << l.prevRightRefColumn << l.barValue << l.maxBarValue << l.minBarValue
       << l.flangePercent;
    ar << static_cast<int32_t>(l.kind);
    ar << l.materialIndex << l.materialRow << l.leftBarLevel << l.rightBarLevel << l.afterPreExisting;
    ar << l.description;
}

Archive& ReadGeneralReinfRecord(Archive& ar, GeneralReinfRecord& r) {
    return ar >> r.materialIndex >> r.steelType >> r.materialRow >> r.barSize >> r.numberOfLegs >> r.barValue;
}

void WriteGeneralReinfRecord(Archive& ar, const GeneralReinfRecord& r) {
    ar << r.materialIndex << r.steelType << r.materialRow << r.barSize << r.numberOfLegs << r.barValue;
}

Archive& ReadBarArrangementRecord(Archive& ar, BarArrangementRecord& r, int v) {
    ar >> r.defaultSteelType >> r.defaultBarSize >> r.defaultMaxBarSize >> r.defaultMinBarSize >> r.maxBarSpacing >>
        r.minBarSpacing >> r.minContinuous >> r.minIntoEndSupport >> r.minIntoInternalSupport >>
        r.defaultMaxBarValue >> r.defaultMinBarValue >> r.defaultBarValue;
    if (reinf_record::ReinfHolds(v, 6009)) {
        ar >> r.infillBars >> r.staggerBars;
    } else {
        r.infillBars = reinf_record::ReinfOldFlag(ar.ReadInt16());
        r.staggerBars = reinf_record::ReinfOldFlag(ar.ReadInt16());
    }
    return ar;
}

void WriteBarArrangementRecord(Archive& ar, const BarArrangementRecord& r) {
    ar << r.defaultSteelType << r.defaultBarSize << r.defaultMaxBarSize << r.defaultMinBarSize << r.maxBarSpacing
       << r.minBarSpacing << r.minContinuous << r.minIntoEndSupport << r.minIntoInternalSupport
       << r.defaultMaxBarValue << r.defaultMinBarValue << r.defaultBarValue << r.infillBars << r.staggerBars;
}

Archive& operator>>(Archive& ar, ReinfLayer& v) { return ReadReinfLayer(ar, v, -1); }
Archive& operator>>(Archive& ar, GeneralReinfRecord& v) { return ReadGeneralReinfRecord(ar, v); }
Archive& operator>>(Archive& ar, BarArrangementRecord& v) { return ReadBarArrangementRecord(ar, v, -1); }

void InReinfDataSet::Serialize(Archive& ar) {
    // The reinforcement has no XML form: nothing goes into its element.
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(spareInt1) << static_cast<int32_t>(spareInt2);
        for (int v : spareInts) ar << static_cast<int32_t>(v);
        for (short v : spareShorts) ar << v;
        layerCounts.Load(ar);
        layers.Load(ar);
        generalReinf.Load(ar);
        arrangementRules.Load(ar);
        spareFloats.Load(ar);
        return;
    }

    // Everything is read into copies first: a damaged record leaves the
    // data set as it was.
    const int version = defitem::FileVersionOf(*this);
    int32_t int1 = ar.ReadInt32(), int2 = ar.ReadInt32();
    int ints[8];
    short shorts[8];
    for (int& v : ints) v = ar.ReadInt32();
    for (short& v : shorts) v = ar.ReadInt16();
    MultiDimArray<short> counts = EmptyLike(layerCounts);
    MultiDimArray<ReinfLayer> readLayers = EmptyLike(layers);
    MultiDimArray<GeneralReinfRecord> general = EmptyLike(generalReinf);
    MultiDimArray<BarArrangementRecord> rules = EmptyLike(arrangementRules);
    MultiDimArray<float> floats = EmptyLike(spareFloats);
    counts.Load(ar);
    readLayers.LoadWith(ar, [version](Archive& a, ReinfLayer& l) { ReadReinfLayer(a, l, version); });
    general.Load(ar);
    rules.LoadWith(ar, [version](Archive& a, BarArrangementRecord& r) { ReadBarArrangementRecord(a, r, version); });
    floats.Load(ar);
    // The layer counts and the layers agree on strips and kinds, and every
    // count lies within the layers held: the layers of a strip and kind are
    // stored up to the largest count and one more. A count beyond them is a
    // damaged record (made whole, a count of 32,767 on a few kilobytes of
    // layers would ask for gigabytes of default layers).
    if (counts.GetExtent(0) != readLayers.GetExtent(0) || counts.GetExtent(1) != readLayers.GetExtent(1) ||
        general.GetExtent(0) != kGeneralRows || rules.GetExtent(0) != kArrangementRows)
        ar.Fail(ArchiveException::badIndex, "reinforcement arrays do not agree");
    int longest = 0;
    for (int s = 0; s < counts.GetExtent(0); ++s)
        for (int k = 0; k < counts.GetExtent(1); ++k) {
            const short n = counts.Get(s, k);
            if (n < 0) ar.Fail(ArchiveException::badIndex, "negative layer count");
            longest = std::max(longest, static_cast<int>(n));
        }
    if (longest + 1 > readLayers.GetExtent(2)) ar.Fail(ArchiveException::badIndex, "layer count beyond the layers");

    spareInt1 = int1;
    spareInt2 = int2;
    std::copy(ints, ints + 8, spareInts);
    std::copy(shorts, shorts + 8, spareShorts);
    layerCounts = std::move(counts);
    layers = std::move(readLayers);
    generalReinf = std::move(general);
    arrangementRules = std::move(rules);
    spareFloats = std::move(floats);

    // Files up to 6008 lack the material references of the layers.
    if (version >= 0 && version <= 6008) {
        const int strips = GetStripCount();
        for (int s = 1; s <= strips; ++s)
            for (int k = 0; k <= 4; ++k)
                for (int l = 1; l <= layerCounts.Get(s, k); ++l) {
                    ReinfLayer& L = layers.At(s, k, l);
                    const GeneralReinfRecord& R = generalReinf.Get(L.steelType);
                    L.materialRow = R.materialRow;
                    if (k <= 1) {
                        L.materialIndex = static_cast<uint16_t>(R.materialIndex);
                    } else {
                        short index = static_cast<short>(L.materialIndex);
                        MakeMaterialIndex(&index, L.steelType, R.materialRow);
                        L.materialIndex = static_cast<uint16_t>(index);
                    }
                }
    }
    // Files up to 6215 have five kinds: metal decking comes without layers.
    if (version >= 0 && version <= 6215) {
        layerCounts.Resize(layerCounts.GetExtent(0), kKindCount);
        layers.Resize(layers.GetExtent(0), kKindCount, layers.GetExtent(2));
    }
}
