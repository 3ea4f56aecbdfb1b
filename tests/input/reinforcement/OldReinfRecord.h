// The reinforcement record as older versions of the program wrote it: the
// layer fields each version lacks left out, and the arrangement flags as
// 16-bit values up to version 6009.
#pragma once

#include <cstdint>
#include <vector>

#include "input/reinforcement/InReinfDataSet.h"
#include "platform/Archive.h"

namespace oldreinf {

// Builds the bytes a reinforcement data set has in the layout of a given version. Record writes
// the spare values, then four arrays through WriteBlock, which puts the dimensions and the element
// count ahead of the elements and hands each element to a callback. Only the layer and rule
// writers look at the version. Nothing in the stream names a field, so order and width alone tell
// a reader what it holds.
inline void WriteLayer(Archive& ar, const ReinfLayer& l, int version) {
    ar << l.steelType << l.leftRefColumn << l.leftDistance << l.leftStagger << l.leftCover << l.leftDevTension
       << l.leftDevCompression << l.rightRefColumn << l.rightDistance << l.rightStagger << l.rightCover
       << l.rightDevTension << l.rightDevCompression << l.maxBarSize << l.minBarSize << l.barSize << l.numberOfBars
       << l.barSpacing << l.minSteelPercent << l.meshFullWidth << l.meshWidth << l.minReinfPlacedAt
       << l.placementType << l.leftEndRatio << l.leftStaggerRatio << l.rightEndRatio << l.rightStaggerRatio
       << l.coverFace << l.leftEffectiveCover << l.rightEffectiveCover << l.governingSurfaceLevel
       << l.previousGoverningSurfaceLevel << l.prevLeftRefColumn << l.prevRightRefColumn << l.barValue
       << l.maxBarValue << l.minBarValue << l.flangePercent << static_cast<int32_t>(l.kind);
    // Later fields only join at the end, each from the version after the number tested: 6209 stops
    // after the material fields, and 6210 is the first with the bar levels.
    if (version > 6008) ar << l.materialIndex << l.materialRow;
    if (version > 6209) ar << l.leftBarLevel << l.rightBarLevel;
    if (version > 6213) ar << l.afterPreExisting;
    if (version > 6214) ar << l.description;
}

inline void WriteRule(Archive& ar, const BarArrangementRecord& b, int version) {
    ar << b.defaultSteelType << b.defaultBarSize << b.defaultMaxBarSize << b.defaultMinBarSize << b.maxBarSpacing
       << b.minBarSpacing << b.minContinuous << b.minIntoEndSupport << b.minIntoInternalSupport
       << b.defaultMaxBarValue << b.defaultMinBarValue << b.defaultBarValue;
    // At 6009 a layer already has its material fields while these two flags still take 16 bits
    // each.
    if (version > 6009)
        ar << b.infillBars << b.staggerBars;
    else
        ar << static_cast<int16_t>(b.infillBars) << static_cast<int16_t>(b.staggerBars);
}

template <class T, class Write>
void WriteBlock(Archive& ar, const MultiDimArray<T>& a, Write&& write) {
    ar << static_cast<int32_t>(a.GetNumDims());
    for (int k = 0; k < a.GetNumDims(); ++k) ar << static_cast<int32_t>(a.GetExtent(k));
    // An array without storage still writes its dimensions, followed by a count of 0 and no
    // elements.
    const int32_t n = a.allocated ? a.count : 0;
    ar << n;
    for (int32_t i = 0; i < n; ++i) write(a.data[i]);
}

// The data set's record in the layout of the version.
inline std::vector<uint8_t> Record(const InReinfDataSet& r, int version) {
    Archive ar(Archive::store, "");
    ar << static_cast<int32_t>(r.spareInt1) << static_cast<int32_t>(r.spareInt2);
    for (int v : r.spareInts) ar << static_cast<int32_t>(v);
    for (short v : r.spareShorts) ar << v;
    WriteBlock(ar, r.layerCounts, [&](short v) { ar << v; });
    WriteBlock(ar, r.layers, [&](const ReinfLayer& l) { WriteLayer(ar, l, version); });
    // The general records are written without the version, so they have one layout in all of them.
    WriteBlock(ar, r.generalReinf, [&](const GeneralReinfRecord& g) { WriteGeneralReinfRecord(ar, g); });
    WriteBlock(ar, r.arrangementRules, [&](const BarArrangementRecord& b) { WriteRule(ar, b, version); });
    ar << int32_t(0) << int32_t(0);
    return ar.TakeBytes();
}

}  // namespace oldreinf
