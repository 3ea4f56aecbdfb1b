// The legacy frame text file (".dat", versions 3.2 to 5.5): the container
// reads its header, hands each data set its own section in the file's order
// and reads the tail, the load tables and the version-5 block between them.
// The frame document reads the file twice on the same container: the first
// pass stores the header and tail values and sizes the frame, the second
// reads the same tokens again and stores none of them; each data set decides
// for itself what it keeps in which pass.
//
// Everything in the file is untrusted: every count is checked against the
// frame's limits before anything is sized, and any fault raises the archive
// exception with the bad-index cause, which the document reports as a file
// that is not valid.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "foundation/MyUtil.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "ui/tree/TreeDoc.h"

namespace legacy_frame_file {

constexpr int kCodeNameBase = 10100;
constexpr int kBeamsView = 3;
constexpr int kLateralDistributionView = 11;
constexpr int kPrestressView = 16;
constexpr int kMaxSpans = 99;
constexpr int kMaxLoadCases = 300;
constexpr int kMaxTendons = 99;
constexpr int kLegacyGroups = 10;
constexpr int kLegacyGroupRows = 14;
constexpr int kLegacyGroupValues = 16;

// The design codes of the file by their abbreviation, by the name the
// program gives them (the string of 10100 + index).
struct CodeAbbreviation {
    const char* token;
    int index;
};
constexpr CodeAbbreviation kCodes[] = {
    {"AS3", 0},  {"AS309", 9}, {"AS318", 11}, {"AS1", 0}, {"ACI", 1}, {"EUR", 2},  {"BS8", 3},
    {"SAB", 5},  {"CP6", 6},   {"HK2", 7},    {"IND", 8}, {"NZS", 14}, {"CSA", 10}, {"AS5", 13},
};

// The design-code index of an abbreviation; -1 when the table has none.
int CodeOfAbbreviation(const std::string& token) {
    for (const CodeAbbreviation& c : kCodes)
        if (token == c.token) return c.index;
    return -1;
}

// The version limits compare the single-precision version, widened, with
// double-precision constants: "4.2" counts as below 4.2, "5.43" as below
// 5.43, "5.0" as exactly 5.
bool Below(float version, double limit) { return static_cast<double>(version) < limit; }

// A number of the file that the data set keeps as a whole number: cut
// toward zero and held within the whole number's range (a damaged file can
// hold any value; nothing out of range or NaN is converted as it stands).
template <class T>
T WholeOf(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    return static_cast<T>(std::trunc(std::clamp(v, lo, hi)));
}

// The input-tree node of a view, enabled or disabled with its subtree.
void SetViewNodeDisabled(FrameDataSets& sets, int viewId, bool disabled) {
    CDruxDoc* doc = sets.GetDocument();
    CTreeDoc* tree = doc ? doc->GetInputTreeDoc() : nullptr;
    if (!tree) return;
    const int node = tree->FindNthItemByViewId(viewId, 1);
    if (node >= 0) tree->SetItemDisabled(node, disabled, true);
}

[[noreturn]] void Refuse(Archive& ar, const char* why) { ar.Fail(ArchiveException::badIndex, why); }

// The values of the header that shape the frame and the sections after it.
struct LegacyHeader {
    float version = 0.0f;
    std::string columnsKind;  // token 12, for the columns section
    bool pFlag = false;       // token 7 "P"
    short spans = 0;
    short leftCantilever = 0;
    short rightCantilever = 0;
};

}  // namespace legacy_frame_file

namespace legacy_frame_file {

// The header: tokens 1 to 62, stored in the first pass.
LegacyHeader ReadHeader(FrameDataSets& sets, Archive& ar, bool store) {
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    InDesignDataSet* design = sets.GetDesignDataSet();
    InLoadsDataSet* loads = sets.GetLoadsDataSet();
    LegacyHeader h;

    // 1: the version, in both passes.
    const std::string versionText = sets.ReadLegacyString(ar);
    if (CMyUtil::ParseFloat(versionText, &h.version) != 1) Refuse(ar, "legacy file: version");
    if (Below(h.version, 3.2) || !Below(h.version, 5.55)) Refuse(ar, "legacy file: version out of range");
    sets.ReadLegacyString(ar);
    sets.ReadLegacyString(ar);
    const std::string projectNumber = sets.ReadLegacyString(ar);  // 4
    const std::string projectName = sets.ReadLegacyString(ar);    // 5
    const std::string member = sets.ReadLegacyString(ar);         // 6
    const std::string reinforcement = sets.ReadLegacyString(ar);  // 7
    const std::string panel = sets.ReadLegacyString(ar);          // 8
    const short stripSetting = sets.ReadLegacyShort(ar);          // 9
    const std::string code = sets.ReadLegacyString(ar);           // 10
    sets.ReadLegacyString(ar);                                    // 11
    h.columnsKind = sets.ReadLegacyString(ar);                    // 12
    const short loadCases = sets.ReadLegacyShort(ar);             // 13
    const std::string pattern = sets.ReadLegacyString(ar);        // 14
    const float patternFactor = sets.ReadLegacyFloat(ar);         // 15
    sets.ReadLegacyString(ar);                                    // 16
    const std::string bondedText = sets.ReadLegacyString(ar);     // 17
    h.spans = sets.ReadLegacyShort(ar);                           // 18
    const float spanStrength = sets.ReadLegacyFloat(ar);          // 19
    sets.ReadLegacyFloat(ar);                                     // 20
    const float columnStrength = sets.ReadLegacyFloat(ar);        // 21
    const float topCover = sets.ReadLegacyFloat(ar);              // 22
    const float bottomCover = sets.ReadLegacyFloat(ar);           // 23
    sets.ReadLegacyFloat(ar);                                     // 24
    h.leftCantilever = sets.ReadLegacyShort(ar);                  // 25
    h.rightCantilever = sets.ReadLegacyShort(ar);                 // 26
    const short tendons = sets.ReadLegacyShort(ar);               // 27
    const float columnStripPercent = sets.ReadLegacyFloat(ar);    // 28
    for (int t = 29; t <= 33; ++t) sets.ReadLegacyString(ar);
    const short hidden34 = sets.ReadLegacyShort(ar);  // 34
    const short hidden35 = sets.ReadLegacyShort(ar);  // 35
    const short hidden36 = sets.ReadLegacyShort(ar);  // 36
    const float redistribution = sets.ReadLegacyFloat(ar);  // 37
    sets.ReadLegacyShort(ar);                               // 38
    h.pFlag = reinforcement == "P";

    // The frame's limits, before anything is sized from them.
    if (h.spans < 1 || h.spans > kMaxSpans) Refuse(ar, "legacy file: number of spans");
    if ((h.leftCantilever != 0 && h.leftCantilever != 1) || (h.rightCantilever != 0 && h.rightCantilever != 1))
        Refuse(ar, "legacy file: cantilevers");
    if (loadCases + 5 < 1 || loadCases + 5 > kMaxLoadCases) Refuse(ar, "legacy file: number of load cases");
    if (tendons < 0 || tendons > kMaxTendons) Refuse(ar, "legacy file: number of tendons");
    const int codeIndex = CodeOfAbbreviation(code);
    if (codeIndex < 0) Refuse(ar, "legacy file: design code");

    if (store) {
        g.projectNumber = CStr(projectNumber.c_str());
        g.projectName = CStr(projectName.c_str());
        if (member == "B" || member == "S") {
            g.memberType = static_cast<short>(member == "B" ? 1 : 0);
            SetViewNodeDisabled(sets, kBeamsView, member != "B");
        }
        if (reinforcement == "N") {
            g.prestressed = 'N';
            g.bonded = 'Y';
            g.reinTypeIdx = 0;
            SetViewNodeDisabled(sets, kPrestressView, true);
        } else if (reinforcement == "Y" || reinforcement == "P") {
            g.prestressed = 'Y';
            g.bonded = 'Y';
            g.reinTypeIdx = 1;
            SetViewNodeDisabled(sets, kPrestressView, false);
        }
        g.panelType = static_cast<short>(panel == "E" ? 1 : 0);
        g.numOfStrips = stripSetting;
        if (stripSetting == 1) SetViewNodeDisabled(sets, kLateralDistributionView, true);

        // The design code the file names, with its materials.
        g.designCodeIdx = codeIndex;
        g.designCodeFileIdx = 0;
        if (!sets.SelectDesignCodeByName(LoadStr(kCodeNameBase + codeIndex))) Refuse(ar, "legacy file: design code files");
        if (InReinfDataSet* reinf = sets.GetReinfDataSet()) reinf->ApplyDesignCodeReinforcementDefaults();
        if (design) design->OnGeneralDataChanged(0);

        if (loads) loads->numOfLoadCases = static_cast<short>(loadCases + 5);
        g.patternLiveLoad = pattern.empty() ? g.patternLiveLoad : static_cast<short>(pattern[0]);
        if (design) {
            design->patternFactor = patternFactor;
            design->ApplyPatternLiveLoad(1);
            design->UpdatePatternLoadingNodes();
        }
        g.bonded = bondedText.empty() ? g.bonded : static_cast<short>(bondedText[0]);
        if (g.bonded == 'N' && g.prestressed == 'Y') g.reinTypeIdx = 2;
        else g.bonded = 'Y';
        g.spanConcrete = g.FindClosestConcreteGrade(spanStrength);
        g.columnConcrete = g.FindClosestConcreteGrade(columnStrength);
        if (design) design->TakeAggregateSize();
        g.topCover = topCover;
        g.bottomCover = bottomCover;
        if (InPrestressDataSet* prestress = sets.GetPrestressDataSet()) prestress->tendonCount = tendons;
        g.columnStripLoadPercent = columnStripPercent;
        g.reserved.ints[0] = hidden34;
        g.hiddenChoice = hidden35;
        g.reserved.ints[1] = hidden36;
        g.momentRedistribution = redistribution;
        g.stripTypeIdx = static_cast<short>(stripSetting == 1 ? 0 : 2);
    }

    if (static_cast<double>(h.version) > 4.2) {
        const std::string losses = sets.ReadLegacyString(ar);      // 39
        const std::string minimum = sets.ReadLegacyString(ar);     // 40
        const std::string enhancement = sets.ReadLegacyString(ar); // 41
        const std::string ast = sets.ReadLegacyString(ar);         // 42
        const std::string choice = sets.ReadLegacyString(ar);      // 43
        sets.ReadLegacyFloat(ar);
        sets.ReadLegacyFloat(ar);
        sets.ReadLegacyShort(ar);
        const short earthquake = sets.ReadLegacyShort(ar);  // 47
        const short legacyStrip = sets.ReadLegacyShort(ar); // 48
        if (store && design) {
            auto pick = [](const std::string& text, std::initializer_list<const char*> names) -> short {
                short k = 0;
                for (const char* n : names) {
                    if (text == n) return k;
                    ++k;
                }
                return 0;
            };
            design->lossesMethod = pick(losses, {"Default", "AS3600", "Eurocode", "ACI-209", "ZIA"});
            design->prestressMinReinfBasis = pick(minimum, {"Default", "ACI-318", "UBC", "ACI-318-63"});
            bool enhanced = codeIndex == 3 || codeIndex == 5 || codeIndex == 6;
            if (enhancement == "0" || enhancement == "1") enhanced = enhancement == "1";
            design->shearEnhancement = enhanced ? 'Y' : 'N';
            design->shearAstBasis = static_cast<short>(ast == "Y" ? 1 : 0);
            design->reservedShort2 = pick(choice, {"0", "1", "2", "3"});
        }
        if (store) {
            g.earthquakeDesign = static_cast<short>(earthquake == 0 ? 1 : 0);
            g.reserved.shorts[0] = legacyStrip;
            if (stripSetting == 1) {
                if (legacyStrip == 0 || g.memberType == 1) g.stripTypeIdx = 0;
                else g.stripTypeIdx = static_cast<short>(legacyStrip == 2 ? 3 : 1);
            } else if (legacyStrip == 0 || g.memberType == 1) {
                g.stripTypeIdx = 2;
            }
        }
    }
    if (!Below(h.version, 5.0))
        for (int t = 49; t <= 62; ++t) sets.ReadLegacyShort(ar);
    return h;
}

// The first pass sizes the whole frame to the file's spans and cantilevers
// through the span operations, so that every data set follows.
void SizeFrame(FrameDataSets& sets, Archive& ar, const LegacyHeader& h) {
    InSpansDataSet& spans = *sets.GetSpansDataSet();
    bool ok = true;
    if (spans.numOfSpans < h.spans) ok = sets.InsertSpans(spans.numOfSpans + 1, h.spans - spans.numOfSpans, 0, 0);
    else if (spans.numOfSpans > h.spans) ok = sets.DeleteSpans(h.spans + 1, 1, spans.numOfSpans - h.spans);
    if (ok && spans.leftCantilever != h.leftCantilever)
        ok = h.leftCantilever ? sets.InsertSpans(0, 0, 1, 0) : sets.DeleteSpans(0, 1, 1);
    if (ok && spans.rightCantilever != h.rightCantilever)
        ok = h.rightCantilever ? sets.InsertSpans(0, 0, 0, 1) : sets.DeleteSpans(spans.numOfSpans + 1, 1, 1);
    if (!ok || spans.numOfSpans != h.spans || spans.leftCantilever != h.leftCantilever ||
        spans.rightCantilever != h.rightCantilever)
        Refuse(ar, "legacy file: the frame cannot take the file's spans");
}

// The derived strip members of the strip type the header gave, keeping the
// file's column strip share; the sign of the strip count follows the
// reinforcement type.
void DeriveStrips(InGeneralDataSet& g) {
    static constexpr short kWidthType[4] = {0, 1, 0, 2};
    if (g.stripTypeIdx >= 0 && g.stripTypeIdx <= 3) g.stripWidthType = kWidthType[g.stripTypeIdx];
    g.numOfStrips = static_cast<short>(g.stripTypeIdx == 2 || g.stripTypeIdx == 3 ? 2 : 1);
    g.ApplyReinforcementType();
}

// Tail token 1: the column stiffness code by version.
void ApplyColumnStiffness(FrameDataSets& sets, float version, short k) {
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    InColumnsDataSet* columns = sets.GetColumnsDataSet();
    InSpansDataSet& spans = *sets.GetSpansDataSet();
    float percent = 0.0f;
    bool writePercent = true;
    if (Below(version, 3.4)) {
        g.columnStiffness = static_cast<short>(k == 0 ? 0 : (k == 1 || k == 2) ? 2 : k);
        percent = (k == 0 || k == 2) ? 100.0f : 0.0f;
    } else if (Below(version, 5.0)) {
        g.columnStiffness = static_cast<short>(k == -1 ? 0 : k < 0 ? k : 2);
        percent = k == -1 ? 100.0f : k < 0 ? 0.0f : static_cast<float>(k);
    } else {
        g.columnStiffness = static_cast<short>(k - 1);
        writePercent = false;
    }
    if (writePercent && columns)
        for (int i = 1; i <= spans.numOfSpans + 1 && i < columns->stiffnessPercent.GetExtent(0); ++i)
            columns->stiffnessPercent.At(i) = percent;
}

// The widths of the transverse beams and drop panels at the frame's ends
// from the end distances.
void ApplyEndDistances(FrameDataSets& sets, float left, float right) {
    InSpansDataSet& spans = *sets.GetSpansDataSet();
    InTransBeamsDataSet* trans = sets.GetTransBeamsDataSet();
    InDropsDataSet* drops = sets.GetDropsDataSet();
    const int supports = spans.numOfSpans + 1;
    for (int i = 1; i <= supports; ++i) {
        const bool first = i == 1 && spans.leftCantilever == 0;
        const bool last = i == supports && spans.rightCantilever == 0;
        if (trans && i < trans->transverseType.GetExtent(0)) {
            auto side = [&](int k, float value) {
                trans->transverseSideTop.At(i, k) = value;
                trans->transverseSideBottom.At(i, k) = value;
            };
            if (trans->transverseType.Get(i) == 2) {
                const float w = trans->transverseWidth.Get(i);
                if (first) {
                    side(1, left);
                    side(2, w - left);
                } else if (last) {
                    side(1, w - right);
                    side(2, right);
                } else {
                    side(1, w / 2.0f);
                    side(2, w / 2.0f);
                }
            } else {
                if (first) side(1, left);
                if (last) side(2, right);
            }
        }
        if (drops && i < drops->lengthLeftTop.GetExtent(0)) {
            if (first) {
                drops->lengthLeftTop.At(i) = left;
                drops->lengthBottom.At(i, 1) = left;
            }
            if (last) {
                drops->lengthRightTop.At(i) = right;
                drops->lengthBottom.At(i, 2) = right;
            }
            drops->dropLengthLeft.At(i) = drops->lengthLeftTop.Get(i);
            drops->dropLengthRight.At(i) = drops->lengthRightTop.Get(i);
        }
    }
}

// One group of the legacy combination table: the row count, then rows of
// 16 numbers (rows beyond the table are refused).
short ReadGroupRows(FrameDataSets& sets, Archive& ar, InLoadsDataSet* loads, int group, bool store) {
    const short n = sets.ReadLegacyShort(ar);
    if (n < 0 || n > kLegacyGroupRows) Refuse(ar, "legacy file: combination rows");
    if (store && loads) loads->legacyComboCount.At(group) = n;
    for (int row = 1; row <= n; ++row)
        for (int v = 1; v <= kLegacyGroupValues; ++v) {
            const float value = sets.ReadLegacyFloat(ar);
            if (store && loads) loads->legacyComboFactor.At(group, v, row) = value;
        }
    return n;
}

// The tail, the load tables and the version-5 block.
void ReadTail(FrameDataSets& sets, Archive& ar, const LegacyHeader& h, bool store) {
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    InDesignDataSet* design = sets.GetDesignDataSet();
    InLoadsDataSet* loads = sets.GetLoadsDataSet();
    InReinfDataSet* reinf = sets.GetReinfDataSet();
    InSpansDataSet& spans = *sets.GetSpansDataSet();
    const float v = h.version;
    store = store && design && loads;

    float t[29] = {};
    const short stiffnessCode = sets.ReadLegacyShort(ar);  // 1
    sets.ReadLegacyShort(ar);                              // 2
    for (int i = 3; i <= 7; ++i) t[i] = sets.ReadLegacyFloat(ar);
    sets.ReadLegacyString(ar);                     // 8
    const short building = sets.ReadLegacyShort(ar);  // 9
    sets.ReadLegacyString(ar);                     // 10
    const short designValue = sets.ReadLegacyShort(ar);  // 11
    for (int i = 12; i <= 28; ++i) t[i] = sets.ReadLegacyFloat(ar);

    if (store) {
        ApplyColumnStiffness(sets, v, stiffnessCode);
        loads->factorTs = t[3];
        loads->factorTl = t[4];
        loads->deadFactorAdverse = t[6];
        loads->liveFactor = t[7];
        const short type = static_cast<short>(building == 2 ? 3 : building == 3 ? 2 : building);
        loads->buildingTypeIdx = static_cast<short>(type + 2050);
        design->reservedShort1 = static_cast<short>(designValue + 1);
        design->materialFactorConcreteFlexure = t[12];
        design->materialFactorConcreteShear = t[13];
        design->materialFactorReinforcement = t[14];
        loads->factorTc = t[15];
        loads->deadFactorBeneficial = t[16];
        loads->prestressFactorAdverse = t[17];
        loads->prestressFactorBeneficial = t[18];
        loads->earthquakeFactor = t[19];
        if (!Below(v, 4.299)) loads->windFactor = t[20];
        design->phiFlexure = t[22];
        design->phiShear = t[23];
        design->maxIeffRatio = t[24];
        design->minReinfStrengthFactor = t[25];
        design->deflectionTensileFactor = -1.0f;
        if (spans.leftCantilever == 0) spans.spanLength.At(0) = t[27];
        if (spans.rightCantilever == 0) spans.spanLength.At(spans.numOfSpans + 1) = t[28];
        spans.UpdateSpanPositions();
        if (InPrestressDataSet* prestress = sets.GetPrestressDataSet()) {
            prestress->UpdateSpanLengths();
            prestress->ForgetBalanceBeforeSpanChange();
        }
        spans.UpdateClearSpans();
        ApplyEndDistances(sets, t[27], t[28]);
    }

    // The load tables by version.
    if (Below(v, 4.2)) {
        if (store) design->shrinkageTempReinfCheck = 2;
        for (int group = 1; group <= kLegacyGroups; ++group) {
            if (store) loads->legacyComboCount.At(group) = 1;
            for (int value = 1; value <= 13; ++value) {
                const float x = sets.ReadLegacyFloat(ar);
                if (store) loads->legacyComboFactor.At(group, value, 1) = x;
            }
        }
        if (store) design->crackWidthOption = 1;
    } else if (Below(v, 4.299)) {
        float b[9] = {};
        for (int i = 1; i <= 8; ++i) b[i] = sets.ReadLegacyFloat(ar);
        if (store) {
            design->maxStressChangePrestressed = b[4];
            design->shrinkageTempReinfCheck = WholeOf<short>(b[5]);
        }
        for (int group = 1; group <= 7; ++group) ReadGroupRows(sets, ar, loads, group, store);
        if (store) design->crackWidthOption = 1;
    } else {
        float b[25] = {};
        short ints[2] = {};
        for (int i = 1; i <= 9; ++i) b[i] = sets.ReadLegacyFloat(ar);
        ints[0] = sets.ReadLegacyShort(ar);  // 10
        ints[1] = sets.ReadLegacyShort(ar);  // 11
        for (int i = 12; i <= 24; ++i) b[i] = sets.ReadLegacyFloat(ar);
        if (store) {
            loads->factorTm = b[1];
            loads->liveFactor2 = b[2];
            loads->spareFactor = b[3];
            design->maxStressChangePrestressed = b[4];
            design->shrinkageTempReinfCheck = WholeOf<short>(b[5]);
            design->maxStressChangeReinforced = b[6];
            if (reinf && reinf->arrangementRules.GetExtent(0) >= 2) {
                reinf->arrangementRules.At(0).defaultSteelType = static_cast<short>(ints[0] - 1);
                reinf->arrangementRules.At(1).defaultSteelType = static_cast<short>(ints[1] - 1);
            }
            design->maxNeutralAxisRatio = b[12];
            design->relativeHumidity = b[15];
            design->averageTemperature = b[16];
            design->loadingAge = b[17];
            design->strengthAtLoading = b[18];
            design->loadedPeriod = b[19];
            design->tensionStiffening = WholeOf<short>(std::trunc(static_cast<double>(b[23])) - 1.0);
            design->crackWidthOption = Below(v, 5.309) ? short{1} : WholeOf<short>(std::trunc(static_cast<double>(b[24])) + 1.0);
        }
        for (int group = 1; group <= kLegacyGroups; ++group) {
            if (group == 1 && Below(v, 5.309)) {
                // The older first group: its two rows of factors come from
                // the load factors and its last two rows are dropped.
                const short n = sets.ReadLegacyShort(ar);
                if (n < 0 || n > kLegacyGroupRows - 2) Refuse(ar, "legacy file: combination rows");
                for (int k = 1; k <= n; ++k)
                    for (int value = 1; value <= kLegacyGroupValues; ++value) {
                        const float x = sets.ReadLegacyFloat(ar);
                        if (store && k <= n - 2) loads->legacyComboFactor.At(1, value, k <= 2 ? k : k + 2) = x;
                    }
                if (store) {
                    loads->legacyComboCount.At(1) = n;
                    for (int row : {3, 4}) {
                        const float dead = row == 3 ? loads->deadFactorAdverse : loads->deadFactorBeneficial;
                        loads->legacyComboFactor.At(1, 3, row) = dead;
                        loads->legacyComboFactor.At(1, 4, row) = dead;
                        loads->legacyComboFactor.At(1, 6, row) = loads->prestressFactorAdverse;
                        loads->legacyComboFactor.At(1, 7, row) = loads->prestressFactorBeneficial;
                        for (int value : {5, 8, 9}) loads->legacyComboFactor.At(1, value, row) = 0.0f;
                    }
                }
                continue;
            }
            const short n = ReadGroupRows(sets, ar, loads, group, store);
            if (group == 9 && n == 0 && store) {
                const int c = g.designCodeIdx;
                if (c == 0 || c == 1 || c == 3 || c == 4 || c == 5 || c == 6 || c == 9 || c == 11 || c == 12) {
                    loads->legacyComboCount.At(9) = 3;
                    auto set = [&](int row, std::initializer_list<int> values, float x) {
                        for (int value : values) loads->legacyComboFactor.At(9, value, row) = x;
                    };
                    set(1, {2, 3, 4, 5, 8, 9}, 1.0f);
                    set(2, {2, 3, 4, 10}, 1.0f);
                    set(3, {2, 3, 4, 10}, 1.0f);
                    set(3, {5, 8, 9}, loads->factorTl);
                }
            }
        }
        if (store && Below(v, 5.09)) {
            auto firstRow = [&](int group, float fifth) {
                for (int value : {2, 3, 4}) loads->legacyComboFactor.At(group, value, 1) = 1.0f;
                loads->legacyComboFactor.At(group, 5, 1) = fifth;
            };
            firstRow(2, loads->factorTs);
            firstRow(3, loads->factorTl);
            firstRow(4, 0.0f);
        }
    }

    // The version-5 block.
    if (!Below(v, 5.0)) {
        float x[19] = {};
        for (int i = 1; i <= 13; ++i) x[i] = sets.ReadLegacyFloat(ar);
        const bool longForm = !Below(v, 5.43);
        const int last = longForm ? 18 : 15;
        for (int i = 14; i <= last; ++i) x[i] = sets.ReadLegacyFloat(ar);
        float b[15] = {};
        for (int i = 1; i <= 14; ++i) b[i] = sets.ReadLegacyFloat(ar);
        if (store) {
            if (design->endColumnDuctilityCheck.GetExtent(0) >= 3) {
                design->endColumnDuctilityCheck.At(1) = x[1] == 1.0f ? 'N' : 'Y';
                design->endColumnDuctilityCheck.At(2) = x[2] == 1.0f ? 'N' : 'Y';
            }
            design->criticalSectionAtTransBeams = WholeOf<char>(x[3]);
            design->criticalSectionDistanceFactor = x[4];
            if (design->totalDeflectionLimit.GetExtent(0) >= 3) {
                design->totalDeflectionLimit.At(1) = x[9];
                design->totalDeflectionLimit.At(2) = x[10];
            }
            if (longForm && design->restraintDegree.GetExtent(0) >= 1) design->restraintDegree.At(0) = x[18];
            if (reinf && reinf->arrangementRules.GetExtent(0) >= 2) {
                BarArrangementRecord& r0 = reinf->arrangementRules.At(0);
                BarArrangementRecord& r1 = reinf->arrangementRules.At(1);
                if (longForm) {
                    r0.infillBars = WholeOf<char>(x[14]);
                    r1.infillBars = WholeOf<char>(x[17]);
                }
                r0.maxBarSpacing = b[1];
                r0.minBarSpacing = b[2];
                r1.maxBarSpacing = b[3];
                r1.minBarSpacing = b[4];
                r0.defaultBarSize = WholeOf<short>(static_cast<double>(b[5]) - 1.0);
                r0.defaultMaxBarSize = WholeOf<short>(static_cast<double>(b[6]) - 1.0);
                r1.defaultBarSize = WholeOf<short>(static_cast<double>(b[7]) - 1.0);
                r1.defaultMaxBarSize = WholeOf<short>(static_cast<double>(b[8]) - 1.0);
            }
            if (design->beamSideCover.GetExtent(0) >= 3) {
                design->beamSideCover.At(1) = b[13];
                design->beamSideCover.At(2) = b[14];
            }
        }
    }
}

}  // namespace legacy_frame_file

void FrameDataSets::ReadLegacyFile(Archive& ar, int pass) {
    using namespace legacy_frame_file;
    InGeneralDataSet* general = GetGeneralDataSet();
    InSpansDataSet* spans = GetSpansDataSet();
    InColumnsDataSet* columns = GetColumnsDataSet();
    InDropsDataSet* drops = GetDropsDataSet();
    InPrestressDataSet* prestress = GetPrestressDataSet();
    InLoadsDataSet* loads = GetLoadsDataSet();
    InReinfDataSet* reinf = GetReinfDataSet();
    InLayersDataSet* layers = GetLayersDataSet();
    if (!general || !spans || !columns || !drops || !prestress || !loads || !reinf || !layers)
        ar.Fail(ArchiveException::genericException, "frame data sets are incomplete");
    const bool first = pass == 1;
    const short mode = static_cast<short>(first ? 1 : 0);
    tokenBuffer.clear();

    const LegacyHeader h = ReadHeader(*this, ar, first);
    if (first) {
        DeriveStrips(*general);
        SizeFrame(*this, ar, h);
    }
    spans->ReadLegacy(ar, mode, h.version);
    columns->ReadLegacyColumns(ar, mode, h.version, h.columnsKind);
    drops->ReadLegacy(ar, mode, h.version);
    prestress->ResizeForTendons();
    if (general->prestressed != 'N') prestress->ReadLegacyText(ar, mode, static_cast<short>(h.pFlag ? 1 : 0), h.version);
    ReadTail(*this, ar, h, first);
    loads->ReadLegacyText(ar, mode, h.version, first ? 0 : 1);
    reinf->ReadLegacyText(ar, mode, h.version);
    layers->ReadLegacy(ar, mode, h.version);

    if (first) {
        // The layers rebuilt by the models' build are not edits of the user.
        layers->highlightChanges = 0;
        for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) spans->UpdateSupportWidths(s);
        RebuildModels(0);
        ClearAllRecordGraphics();
        loads->UpdateSelfWeightLoadCase();
        for (short k = 1; k <= loads->numOfLoadCases; ++k) loads->UpdateLoadCase(k);
        layers->highlightChanges = 1;
    } else {
        reinf->Update();
        RefreshDefaultsFileChoices();
        // The pictures of the records for the panes beside the grids, of
        // the geometry as read.
        spans->RebuildRecordGraphics(false, -1, -1);
        columns->RebuildRecordGraphics(-1, -1);
        drops->RebuildRecordGraphics(false, -1, -1);
        if (InBeamsDataSet* beams = GetBeamsDataSet()) beams->RebuildRecordGraphics(false, -1, -1);
        if (InTransBeamsDataSet* trans = GetTransBeamsDataSet()) trans->RebuildRecordGraphics(false, -1, -1);
    }
    tokenBuffer.clear();
}
