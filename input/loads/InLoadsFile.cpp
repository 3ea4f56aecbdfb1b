// The loads record of the frame file: a fixed header of 112 bytes (the load
// case count, the building type, fifteen load factors and the reserved
// values), then the tables as array records, with the fields that later
// versions added read only from files that hold them.
//
// A record is kept only when it is whole and its counts fit its tables:
// a damaged file leaves the data set as it was.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "defaults/DefaultItemFrame.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/loads/LoadsFrame.h"
#include "platform/Archive.h"

namespace {

// Versions from which the record holds a field (the file holds it when its
// version is above the number).
constexpr int kOldLoadCaseTableUpTo = 6009;
constexpr int kMovingSettingsAfter = 6203;
constexpr int kMovingLoadsAfter = 6205;
constexpr int kMovingExtentsAfter = 6207;
constexpr int kStageCombinationsAfter = 6210;
constexpr int kCharacteristicFactorsAfter = 60504000;
constexpr int kBuildingTypeOffsetUpTo = 6128;

// The old load-case table: a column value of 'Y' as one character and a
// zero byte, or two 'Y' characters.
bool IsOldYes(short value) { return value == 89 || value == 22873; }

// Type codes of files before the characteristic table, in the current
// numbering.
short RenumberedComboCode(short code) {
    if (code == 17) return 50;
    if (code == 16) return 40;
    if (code >= 12 && code <= 15) return static_cast<short>(code + 18);
    if (code >= 8 && code <= 11) return static_cast<short>(code + 12);
    if (code >= 4 && code <= 7) return static_cast<short>(code + 6);
    return code;
}

short RepairedBuildingType(short type, int version) {
    int value = type;
    if (version <= kBuildingTypeOffsetUpTo) value -= 50;
    if (value < 10) value += 2050;
    if (value < 2051 || value > 2060) value = 2053;
    return static_cast<short>(value);
}

}  // namespace

void InLoadsDataSet::Serialize(Archive& ar) {
    // The XML form of the frame holds no loads record.
    if (IsStoringXml(ar)) return;
    SetDesignCodeFamily();
    if (ar.IsStoring()) {
        // The moving-case numbers are written as the load cases give them,
        // whether or not the frame was calculated since they changed.
        NumberMovingLoadCases();
        WriteRecord(ar);
        return;
    }
    const int fileVersion = defitem::FileVersionOf(*this);
    const int version = fileVersion < 0 ? loadrec::kNewestLayout : fileVersion;
    // A refused file leaves the data set as it was (its load model, which
    // the read leaves alone, included).
    FrameDataSets::ReadKeepingOnRefusal(*this, loadModel, itemList, [&] {
        {
            loadrec::RecordVersion announce(version);
            ReadRecord(ar, version);
        }
        CheckReadRecord(ar);
        // A file written before the numbers followed the load cases (or
        // before they were stored) gets them from its cases.
        NumberMovingLoadCases();
    });
    UpdateCombinationGridColumns();
}

// The tables from the load-case descriptions to the column-strip shares,
// stored and read alike in every version.
void InLoadsDataSet::SerializeLoadTables(Archive& ar) {
    loadCaseDescription.Load(ar);
    diagramPointCount.Load(ar);
    loadCount.Load(ar);
    columnActions.Load(ar);
    spanDiagramPoints.Load(ar);
    momentLoads.Load(ar);
    pointLoads.Load(ar);
    lineLoads.Load(ar);
    areaLoads.Load(ar);
    panelLoads.Load(ar);
    loadSegments.Load(ar);
    spanLoadSegments.Load(ar);
    legacySpanTable.Load(ar);
    lineLoadDescription.Load(ar);
    areaLoadDescription.Load(ar);
    panelLoadDescription.Load(ar);
    pointLoadDescription.Load(ar);
    momentLoadDescription.Load(ar);
    combinationCount.Load(ar);
    for (int kind : {kUltimate, kShortTerm, kPermanent, kDeflection, kTransfer}) {
        ComboNames(kind).Load(ar);
        ComboTypes(kind).Load(ar);
        ComboFactors(kind).Load(ar);
    }
    spareFactorTable.Load(ar);
    legacyComboCount.Load(ar);
    legacyComboFactor.Load(ar);
    beamMomentPercent.Load(ar);
    columnStripPercent.Load(ar);
}

void InLoadsDataSet::WriteRecord(Archive& ar) {
    ar << numOfLoadCases << buildingTypeIdx;
    for (float f : {factorTc, deadFactorAdverse, deadFactorBeneficial, earthquakeFactor, factorTl, liveFactor,
                    factorTm, spareFactor, prestressFactorAdverse, prestressFactorBeneficial, factorTs, liveFactor2,
                    windFactor, servicePrestressFactor, factorTm2})
        ar << f;
    for (int32_t v : reservedInts) ar << v;
    for (int16_t v : reservedShorts) ar << v;
    loadCaseInfo.Load(ar);
    SerializeLoadTables(ar);
    movingCaseNumber.Load(ar);
    movingLoadPointCount.Load(ar);
    movingLoadMaxIncrement.Load(ar);
    movingLoadDirection.Load(ar);
    movingLoadLimitExtent.Load(ar);
    movingLoadExtentColumn.Load(ar);
    movingLoadExtentDistance.Load(ar);
    movingLoadCount.Load(ar);
    movingMomentLoads.Load(ar);
    movingPointLoads.Load(ar);
    movingLineLoads.Load(ar);
    movingAreaLoads.Load(ar);
    movingMomentLoadDescription.Load(ar);
    movingPointLoadDescription.Load(ar);
    movingLineLoadDescription.Load(ar);
    movingAreaLoadDescription.Load(ar);
    for (int kind : {kPreExisting, kConstruction}) {
        ComboNames(kind).Load(ar);
        ComboTypes(kind).Load(ar);
        ComboFactors(kind).Load(ar);
    }
    characteristicComboFactor.Load(ar);
}

void InLoadsDataSet::ReadRecord(Archive& ar, int version) {
    ar.RequireBytes(112);
    short cases = 0;
    ar >> cases >> buildingTypeIdx;
    for (float* f : {&factorTc, &deadFactorAdverse, &deadFactorBeneficial, &earthquakeFactor, &factorTl,
                     &liveFactor, &factorTm, &spareFactor, &prestressFactorAdverse, &prestressFactorBeneficial,
                     &factorTs, &liveFactor2, &windFactor, &servicePrestressFactor, &factorTm2})
        ar >> *f;
    for (int32_t& v : reservedInts) ar >> v;
    for (int16_t& v : reservedShorts) ar >> v;
    if (cases < 1) ar.Fail(ArchiveException::badIndex, "loads: no load case");
    numOfLoadCases = cases;
    const int n = numOfLoadCases;

    const loadsframe::FrameSpans frame(Spans());
    const int supports = frame.ColumnCount();
    for (auto* t : {&beamInertia, &torsionalConstant, &slabInertia, &defaultBeamMomentPercent})
        t->Resize(supports + 1);
    defaultColumnStripPercent.Resize(supports + 1, 4);
    buildingTypeIdx = RepairedBuildingType(buildingTypeIdx, version);

    if (version <= kOldLoadCaseTableUpTo) {
        MultiDimArray<short> old(0, 0, 0);
        old.Load(ar);
        const int oldCases = old.GetExtent(0);
        loadCaseInfo.Resize(oldCases);
        for (int i = 1; i < oldCases; ++i) {
            LoadCaseInfo& info = loadCaseInfo.At(i);
            for (int j = 0; j < old.GetExtent(1); ++j) {
                const short v = old.Get(i, j);
                if (j == 0)
                    info.loadType = v;
                else if (j == 1)
                    info.loadDefinition = v;
                else
                    info.liveLoadDeflectionCase = IsOldYes(v) ? 'Y' : 'N';
            }
        }
    } else {
        loadCaseInfo.Load(ar);
    }
    SerializeLoadTables(ar);

    if (version > kMovingSettingsAfter) {
        movingCaseNumber.Load(ar);
        movingLoadPointCount.Load(ar);
        movingLoadMaxIncrement.Load(ar);
        movingLoadDirection.Load(ar);
    } else {
        movingLoadPointCount.Resize(n + 1);
        movingLoadMaxIncrement.Resize(n + 1);
        movingLoadDirection.Resize(n + 1);
    }
    if (version > kMovingExtentsAfter) {
        movingLoadLimitExtent.Load(ar);
        movingLoadExtentColumn.Load(ar);
        movingLoadExtentDistance.Load(ar);
    } else {
        movingLoadLimitExtent.Resize(n + 1, 2);
        movingLoadExtentColumn.Resize(n + 1, 2);
        movingLoadExtentDistance.Resize(n + 1, 2);
    }
    if (version > kMovingLoadsAfter) {
        movingLoadCount.Load(ar);
        movingMomentLoads.Load(ar);
        movingPointLoads.Load(ar);
        movingLineLoads.Load(ar);
        movingAreaLoads.Load(ar);
        movingMomentLoadDescription.Load(ar);
        movingPointLoadDescription.Load(ar);
        movingLineLoadDescription.Load(ar);
        movingAreaLoadDescription.Load(ar);
    } else {
        movingLoadCount.Resize(n + 1, 10);
        movingMomentLoads.Resize(n + 1, 1);
        movingPointLoads.Resize(n + 1, 1);
        movingLineLoads.Resize(n + 1, 1);
        movingAreaLoads.Resize(n + 1, 1);
        for (auto* t : {&movingMomentLoadDescription, &movingPointLoadDescription, &movingLineLoadDescription,
                        &movingAreaLoadDescription})
            t->Resize(n + 1, 1);
    }
    if (version > kStageCombinationsAfter) {
        for (int kind : {kPreExisting, kConstruction}) {
            ComboNames(kind).Load(ar);
            ComboTypes(kind).Load(ar);
            ComboFactors(kind).Load(ar);
        }
    } else {
        for (int kind : {kPreExisting, kConstruction}) {
            ComboNames(kind).Resize(2);
            ComboTypes(kind).Resize(2);
            ComboFactors(kind).Resize(2, n + 3);
        }
        combinationCount.Resize(9);
        AddPreExistingAndConstructionCombinations();
    }
    if (version > kCharacteristicFactorsAfter) {
        characteristicComboFactor.Load(ar);
    } else {
        // The characteristic service table of an older file is made from
        // its short-term table, row for row.
        combinationCount.Resize(9);
        const int rows = combinationCount.Get(kShortTerm);
        combinationCount.At(kCharacteristic) = static_cast<short>(rows);
        characteristicComboFactor.Resize(rows + 1, n + 3);
        for (int kind : {kUltimate, kShortTerm, kPermanent, kCharacteristic}) {
            MultiDimArray<short>& types = ComboTypes(kind);
            const int count = combinationCount.Get(kind);
            for (int r = 1; r <= count && r < types.GetExtent(0); ++r) types.At(r) = RenumberedComboCode(types.Get(r));
        }
        const bool prestressed = PrestressFlag() != 'N';
        const LoadFactorRuleInputs in = FactorRuleInputs();
        for (short r = 1; r <= rows; ++r)
            for (short j = 1; j <= n + 1; ++j) {
                if (j == 1) {
                    if (prestressed) ApplyPrestressRule(kCharacteristic, r, 1);
                    continue;
                }
                short type = loadCaseInfo.Get(j - 1).loadType;
                if (type == kAlternateLive) type = kLiveLoad;
                if (type == kAlternateWind) type = kWindLoad;
                if (type == kAlternateEarthquake) type = kEarthquakeLoad;
                if (type == kOtherNormal || type == kOtherSupportStrip) continue;
                ApplyFactorRule(kCharacteristic, type, r, j, in);
            }
    }
    // The characteristic table's names and codes are not stored: they
    // follow the short-term table, whose rows it has; rows of its own
    // beyond those are the user's.
    const int characteristicRows = combinationCount.Get(kCharacteristic);
    characteristicComboName.Resize(std::max(characteristicRows + 1, characteristicComboFactor.GetExtent(0)));
    characteristicComboType.Resize(std::max(characteristicRows + 1, characteristicComboFactor.GetExtent(0)));
    for (int r = 1; r <= characteristicRows; ++r) {
        const bool mirrored = r <= combinationCount.Get(kShortTerm);
        characteristicComboName.At(r) = mirrored ? shortTermComboName.Get(r) : CStr();
        characteristicComboType.At(r) = mirrored ? shortTermComboType.Get(r) : kUserComboType;
    }
}

void InLoadsDataSet::CheckReadRecord(Archive& ar) {
    const int n = numOfLoadCases;
    auto fail = [&ar](const char* what) { ar.Fail(ArchiveException::badIndex, std::string("loads: ") + what); };
    // Every per-case table holds the cases the count names, no more and no
    // fewer: later updates would drop loads silently otherwise.
    auto cases = [&](const auto& table, const char* what) {
        if (table.GetExtent(0) != n + 1) fail(what);
    };
    cases(loadCaseInfo, "load cases");
    cases(loadCaseDescription, "load case descriptions");
    cases(diagramPointCount, "diagram point counts");
    cases(loadCount, "load counts");
    cases(columnActions, "column actions");
    cases(spanDiagramPoints, "diagram points");
    cases(momentLoads, "moment loads");
    cases(pointLoads, "point loads");
    cases(lineLoads, "line loads");
    cases(areaLoads, "area loads");
    cases(panelLoads, "panel loads");
    cases(loadSegments, "load segments");
    cases(spanLoadSegments, "span load segments");
    cases(lineLoadDescription, "line load descriptions");
    cases(areaLoadDescription, "area load descriptions");
    cases(panelLoadDescription, "panel load descriptions");
    cases(pointLoadDescription, "point load descriptions");
    cases(momentLoadDescription, "moment load descriptions");
    cases(movingLoadPointCount, "moving load points");
    cases(movingLoadMaxIncrement, "moving load increments");
    cases(movingLoadDirection, "moving load directions");
    cases(movingLoadLimitExtent, "moving load limits");
    cases(movingLoadExtentColumn, "moving load limit columns");
    cases(movingLoadExtentDistance, "moving load limit distances");
    cases(movingLoadCount, "moving load counts");
    cases(movingMomentLoads, "moving moments");
    cases(movingPointLoads, "moving point loads");
    cases(movingLineLoads, "moving line loads");
    cases(movingAreaLoads, "moving area loads");
    cases(movingMomentLoadDescription, "moving moment descriptions");
    cases(movingPointLoadDescription, "moving point load descriptions");
    cases(movingLineLoadDescription, "moving line load descriptions");
    cases(movingAreaLoadDescription, "moving area load descriptions");
    if (loadCount.GetExtent(1) < 10 || movingLoadCount.GetExtent(1) < 10) fail("load count kinds");

    // Counts fit their tables.
    auto fits = [&](int count, int extent, const char* what) {
        if (count < 0 || count > extent - 1) fail(what);
    };
    for (int c = 0; c <= n; ++c) {
        for (int kind = 0; kind < 10; ++kind) {
            if (loadCount.Get(c, kind) < 0) fail("load count");
            if (movingLoadCount.Get(c, kind) < 0) fail("moving load count");
        }
        if (c == 0) continue;
        fits(loadCount.Get(c, 1), lineLoads.GetExtent(1), "line load count");
        fits(loadCount.Get(c, 2), pointLoads.GetExtent(1), "point load count");
        fits(loadCount.Get(c, 3), momentLoads.GetExtent(1), "moment load count");
        fits(loadCount.Get(c, 6), areaLoads.GetExtent(1), "area load count");
        fits(loadCount.Get(c, 7), panelLoads.GetExtent(1), "panel load count");
        fits(loadCount.Get(c, 8), loadSegments.GetExtent(1), "load segment count");
        fits(loadCount.Get(c, 9), spanLoadSegments.GetExtent(1), "span load segment count");
        fits(movingLoadCount.Get(c, 1), movingLineLoads.GetExtent(1), "moving line load count");
        fits(movingLoadCount.Get(c, 2), movingPointLoads.GetExtent(1), "moving point load count");
        fits(movingLoadCount.Get(c, 3), movingMomentLoads.GetExtent(1), "moving moment count");
        fits(movingLoadCount.Get(c, 6), movingAreaLoads.GetExtent(1), "moving area load count");
        for (int s = 0; s < diagramPointCount.GetExtent(1); ++s)
            fits(diagramPointCount.Get(c, s), spanDiagramPoints.GetExtent(2), "diagram point count");
    }
    // Files before the pre-existing, construction and characteristic kinds
    // have had those entries added by now.
    if (combinationCount.GetExtent(0) < 9) fail("combination kinds");
    for (int kind = kUltimate; kind <= kCharacteristic; ++kind) {
        if (kind >= combinationCount.GetExtent(0)) continue;
        MultiDimArray<float>& factors = ComboFactors(kind);
        if (factors.GetExtent(1) != n + 3) fail("combination factor columns");
        const int count = combinationCount.Get(kind);
        fits(count, factors.GetExtent(0), "combination count");
        if (kind != kCharacteristic) {
            fits(count, ComboNames(kind).GetExtent(0), "combination count");
            fits(count, ComboTypes(kind).GetExtent(0), "combination count");
        }
    }
}
