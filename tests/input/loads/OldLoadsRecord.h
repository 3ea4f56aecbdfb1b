// Writes a loads record the way a program of an older version wrote it:
// the fields and tables that version held, in its record layouts. The
// tests read such records back and check what the reader makes of them.
#pragma once

#include <cstdint>
#include <vector>

#include "input/loads/InLoadsDataSet.h"
#include "platform/Archive.h"

namespace oldloads {

inline void Put(Archive& ar, const LoadCaseInfo& r, int) { ar << r.loadType << r.loadDefinition << r.liveLoadDeflectionCase; }
inline void Put(Archive& ar, const LineLoadRecord& r, int v) {
    ar << r.leftRefColumn << r.leftDistance << r.leftLoad << r.rightRefColumn << r.rightDistance << r.rightLoad
       << r.liveLoadReduction;
    if (v >= 6213) ar << r.impactFactor;
}
inline void Put(Archive& ar, const AreaLoadRecord& r, int v) {
    ar << r.leftRefColumn << r.leftDistance << r.leftWidth << r.rightRefColumn << r.rightDistance << r.rightWidth
       << r.load << r.liveLoadReduction;
    if (v >= 6213) ar << r.impactFactor;
}
inline void Put(Archive& ar, const PointLoadRecord& r, int v) {
    ar << r.refColumn << r.distance << r.load << r.liveLoadReduction;
    if (v >= 6213) ar << r.impactFactor;
    ar << r.spareA << r.spareB << r.spareCode << r.spareC;
    if (v >= 6206) ar << r.loadLength;
}
inline void Put(Archive& ar, const LoadSegmentRecord& r, int v) {
    ar << r.refColumn << r.startDistance << r.startLoad << r.endDistance << r.endLoad << r.liveLoadReduction;
    if (v >= 6213) ar << r.impactFactor;
    ar << r.loadKind << r.sourceRow << r.spareValue << r.spareCode << r.spareLink;
}
inline void Put(Archive& ar, const ColumnActionRecord& r, int) {
    ar << r.momentAbove << r.momentBelow << r.reaction << r.reversalMomentAbove << r.reversalMomentBelow
       << r.reversalReaction;
}
inline void Put(Archive& ar, const DiagramPointRecord& r, int) {
    ar << r.location << r.moment << r.shear << r.reversalMoment << r.reversalShear;
}
inline void Put(Archive& ar, short v, int) { ar << v; }
inline void Put(Archive& ar, int v, int) { ar << static_cast<int32_t>(v); }
inline void Put(Archive& ar, float v, int) { ar << v; }
inline void Put(Archive& ar, const CStr& v, int) { ar << std::string(v.c_str()); }

// One array record: dimension count, extents, element count, elements.
template <class T>
void PutTable(Archive& ar, const MultiDimArray<T>& t, int version) {
    ar << static_cast<int32_t>(t.GetNumDims());
    for (int k = 0; k < t.GetNumDims(); ++k) ar << static_cast<int32_t>(t.GetExtent(k));
    const int32_t n = t.allocated ? t.count : 0;
    ar << n;
    for (int32_t i = 0; i < n; ++i) Put(ar, t.data[i], version);
}

// The loads record of a file of the version, written from the data set;
// a file up to 6009 holds the old load-case table instead of the cases.
inline std::vector<uint8_t> Record(InLoadsDataSet& d, int version, const MultiDimArray<short>* oldCases = nullptr) {
    Archive ar(Archive::store);
    const int v = version;
    ar << d.numOfLoadCases << d.buildingTypeIdx;
    for (float f : {d.factorTc, d.deadFactorAdverse, d.deadFactorBeneficial, d.earthquakeFactor, d.factorTl,
                    d.liveFactor, d.factorTm, d.spareFactor, d.prestressFactorAdverse, d.prestressFactorBeneficial,
                    d.factorTs, d.liveFactor2, d.windFactor, d.servicePrestressFactor, d.factorTm2})
        ar << f;
    for (int32_t x : d.reservedInts) ar << x;
    for (int16_t x : d.reservedShorts) ar << x;
    if (v <= 6009)
        PutTable(ar, *oldCases, v);
    else
        PutTable(ar, d.loadCaseInfo, v);
    PutTable(ar, d.loadCaseDescription, v);
    PutTable(ar, d.diagramPointCount, v);
    PutTable(ar, d.loadCount, v);
    PutTable(ar, d.columnActions, v);
    PutTable(ar, d.spanDiagramPoints, v);
    PutTable(ar, d.momentLoads, v);
    PutTable(ar, d.pointLoads, v);
    PutTable(ar, d.lineLoads, v);
    PutTable(ar, d.areaLoads, v);
    PutTable(ar, d.panelLoads, v);
    PutTable(ar, d.loadSegments, v);
    PutTable(ar, d.spanLoadSegments, v);
    PutTable(ar, d.legacySpanTable, v);
    PutTable(ar, d.lineLoadDescription, v);
    PutTable(ar, d.areaLoadDescription, v);
    PutTable(ar, d.panelLoadDescription, v);
    PutTable(ar, d.pointLoadDescription, v);
    PutTable(ar, d.momentLoadDescription, v);
    // Files before the pre-existing and construction kinds count kinds 0
    // to 5, files before the characteristic kind 0 to 7.
    MultiDimArray<short> kinds = d.combinationCount;
    if (v <= 6210) kinds.Resize(6);
    else if (v <= 60504000) kinds.Resize(8);
    PutTable(ar, kinds, v);
    for (int kind : {1, 2, 3, 4, 5}) {
        PutTable(ar, d.ComboNames(kind), v);
        PutTable(ar, d.ComboTypes(kind), v);
        PutTable(ar, d.ComboFactors(kind), v);
    }
    PutTable(ar, d.spareFactorTable, v);
    PutTable(ar, d.legacyComboCount, v);
    PutTable(ar, d.legacyComboFactor, v);
    PutTable(ar, d.beamMomentPercent, v);
    PutTable(ar, d.columnStripPercent, v);
    if (v > 6203) {
        PutTable(ar, d.movingCaseNumber, v);
        PutTable(ar, d.movingLoadPointCount, v);
        PutTable(ar, d.movingLoadMaxIncrement, v);
        PutTable(ar, d.movingLoadDirection, v);
    }
    if (v > 6207) {
        PutTable(ar, d.movingLoadLimitExtent, v);
        PutTable(ar, d.movingLoadExtentColumn, v);
        PutTable(ar, d.movingLoadExtentDistance, v);
    }
    if (v > 6205) {
        PutTable(ar, d.movingLoadCount, v);
        PutTable(ar, d.movingMomentLoads, v);
        PutTable(ar, d.movingPointLoads, v);
        PutTable(ar, d.movingLineLoads, v);
        PutTable(ar, d.movingAreaLoads, v);
        PutTable(ar, d.movingMomentLoadDescription, v);
        PutTable(ar, d.movingPointLoadDescription, v);
        PutTable(ar, d.movingLineLoadDescription, v);
        PutTable(ar, d.movingAreaLoadDescription, v);
    }
    if (v > 6210)
        for (int kind : {6, 7}) {
            PutTable(ar, d.ComboNames(kind), v);
            PutTable(ar, d.ComboTypes(kind), v);
            PutTable(ar, d.ComboFactors(kind), v);
        }
    if (v > 60504000) PutTable(ar, d.characteristicComboFactor, v);
    return ar.TakeBytes();
}

}  // namespace oldloads
