// The prestress section of the legacy text frame file: a header of numbers
// and texts per tendon, its jacking sequence, and a row of heights and
// positions per tendon, strip and span. The first pass of the container
// steps over the section; the second makes the tendons, turns every span
// row into a profile type with its drape locations and heights, and runs
// the recalculations an edit runs.
//
// Versions are compared in hundredths of the file's version number, so a
// file that says 5.09 reads the form of 5.09 whatever its binary form.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "defaults/items/DefDeflection.h"
#include "defaults/items/DefGeneral.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/FrameCodeValues.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "platform/Archive.h"

namespace tendonlegacy {

constexpr long kDesignDataInSection = 509;  // older files carry humidity and temperature
constexpr int kHeaderNumbers = 30;
constexpr int kJackingNumbers = 12;
constexpr int kSpanRowNumbers = 21;
constexpr short kDefaultDrapeTo = 3203;
// Marks a part that has no slope because it is too short or was not worked out. Step 6 of the row
// conversion tests for it with ==, so it must be assigned as it is and never calculated.
constexpr float kNoSlope = 10000.0f;
// A part this long or shorter gets no slope, and the same length is the tolerance for a low point
// in the middle of the drape.
constexpr float kNear = 0.1f;
// A drape whose low point is less than this away from the mean height of its ends is treated as a
// straight line.
constexpr double kCurvedDrape = 3.0;
// No frame file holds more tendons than this.
constexpr short kMaxLegacyTendons = 2000;

// A float cannot hold 5.09 exactly; rounding gives 509 on whichever side the error falls, where
// cutting off could give 508.
long Hundredths(float version) { return std::lround(static_cast<double>(version) * 100.0); }

// The 42 tokens of a tendon header: numbers 1 to 30 (index = token), the
// stressed ends (31), numbers 32 and 33, texts 34 to 38, numbers 39 and 40,
// the end codes (41, 42).
struct Header {
    // Slots 0, 31 and 34 to 38 stay zero, because no number is read for them.
    float f[41] = {};
    std::string stressed, reverseLeft, reverseRight, leftCode, rightCode;
};

Header ReadHeader(FrameDataSets& sets, Archive& ar) {
    Header h;
    for (int i = 1; i <= kHeaderNumbers; ++i) h.f[i] = sets.ReadLegacyFloat(ar);
    h.stressed = sets.ReadLegacyString(ar);
    h.f[32] = sets.ReadLegacyFloat(ar);
    h.f[33] = sets.ReadLegacyFloat(ar);
    // Texts 34 to 36 are read only to move past them; without these reads, all later tokens would
    // shift.
    sets.ReadLegacyString(ar);
    sets.ReadLegacyString(ar);
    sets.ReadLegacyString(ar);
    h.reverseLeft = sets.ReadLegacyString(ar);
    h.reverseRight = sets.ReadLegacyString(ar);
    h.f[39] = sets.ReadLegacyFloat(ar);
    h.f[40] = sets.ReadLegacyFloat(ar);
    h.leftCode = sets.ReadLegacyString(ar);
    h.rightCode = sets.ReadLegacyString(ar);
    return h;
}

// The span extras after the jacking sequence: a text and four numbers per
// span, not used.
void SkipSpanExtras(FrameDataSets& sets, Archive& ar, int spans) {
    for (int k = 0; k < spans; ++k) {
        sets.ReadLegacyString(ar);
        for (int i = 0; i < 4; ++i) sets.ReadLegacyFloat(ar);
    }
}

// 0 the left end stressed, 1 the right end, 2 both.
short StressedEnds(const std::string& token) {
    if (token == "L") return 0;
    if (token == "R") return 1;
    // A text that is neither L nor R, an empty one included, counts as both ends.
    return 2;
}

// Only the first character counts, and an empty text is read as A.
char EndCode(const std::string& token) { return token.empty() ? 'A' : token.front(); }
bool IsPlainEnd(char code) { return code == 'P' || code == 'C'; }

// The relative humidity of a legacy environment code; false for a code
// that names none.
bool HumidityOfCode(float code, float* humidity) {
    const int c = static_cast<int>(code);
    // Rejects a code with a fraction: 2.5 becomes 2, which no longer equals 2.5. When the result
    // is false, *humidity is left as it was.
    if (static_cast<float>(c) != code) return false;
    switch (c) {
        case 1: *humidity = 40.0f; return true;
        case 2: *humidity = 50.0f; return true;
        case 3: *humidity = 55.0f; return true;
        case 4: *humidity = 65.0f; return true;
        default: return false;
    }
}

// The design data the old files kept in the prestress section.
struct DesignValues {
    // These are the design fields that reading the headers may overwrite. A further field written
    // there must be added here and in Take and Put, or a failed read would leave it changed.
    float relativeHumidity = 0, averageTemperature = 0, loadingAge = 0, strengthAtLoading = 0, loadedPeriod = 0;
    short tensionStiffening = 0;
};

DesignValues Take(const InDesignDataSet& d) {
    // The values are matched by position, so they must keep the order in which DesignValues
    // declares its members.
    return {d.relativeHumidity, d.averageTemperature, d.loadingAge, d.strengthAtLoading, d.loadedPeriod,
            d.tensionStiffening};
}

void Put(InDesignDataSet& d, const DesignValues& v) {
    d.relativeHumidity = v.relativeHumidity;
    d.averageTemperature = v.averageTemperature;
    d.loadingAge = v.loadingAge;
    d.strengthAtLoading = v.strengthAtLoading;
    d.loadedPeriod = v.loadedPeriod;
    d.tensionStiffening = v.tensionStiffening;
}

}  // namespace tendonlegacy

using namespace tendonlegacy;

void InPrestressDataSet::ReadLegacyText(Archive& ar, short pass, short pretensioned, float legacyVersion) {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = GetSpans();
    if (!sets || !spans) ar.Fail(ArchiveException::genericException, "prestress outside a frame");
    const long v = Hundredths(legacyVersion);
    // Highlighting stays off while the tendons are built; ReadLegacyTendons turns it on again as
    // its last step.
    highlightChanges = 0;
    const int strips = GetStripCount();
    const int frameSpans = spans->GetLastMember() - spans->GetFirstMember() + 1;

    // This pass must take exactly the tokens that the second one takes, or whatever follows the
    // section is read from the wrong place. Per tendon that is 42 header tokens, 12 jacking
    // numbers and 5 extras per span; after all tendons come the span rows.
    if (pass == 1) {
        const short n = sets->ReadLegacyShort(ar);
        for (short t = 1; t <= n; ++t) {
            ReadHeader(*sets, ar);
            for (int i = 0; i < kJackingNumbers; ++i) sets->ReadLegacyFloat(ar);
            SkipSpanExtras(*sets, ar, frameSpans);
        }
        // There is one row per tendon, strip and span: 2 tendons, 2 strips and 3 spans make 12
        // rows, or 252 numbers. A negative count gives no rows.
        for (long i = 0, rows = static_cast<long>(std::max<short>(n, 0)) * strips * frameSpans; i < rows; ++i)
            for (int j = 0; j < kSpanRowNumbers; ++j) sets->ReadLegacyFloat(ar);
        return;
    }

    // The data set and the design data come back as they were when the
    // section cannot be read whole.
    const InPrestressDataSet saved(*this);
    InDesignDataSet* design = sets->GetDesignDataSet();
    const DesignValues designBefore = design ? Take(*design) : DesignValues{};
    try {
        ReadLegacyTendons(ar, *sets, pretensioned, v);
    } catch (...) {
        *this = saved;
        // The design data belongs to another data set, so restoring the copy of this one does not
        // bring it back.
        if (design) Put(*design, designBefore);
        throw;
    }
}

void InPrestressDataSet::ReadLegacyTendons(Archive& ar, FrameDataSets& sets, short pretensioned, long v) {
    InSpansDataSet* spans = GetSpans();
    const short n = spans->numOfSpans;
    const short leftCantilever = spans->leftCantilever, rightCantilever = spans->rightCantilever;
    // A cantilever adds a slot at its end: 3 spans use slots 1 to 3, and 0 to 4 with a cantilever
    // on both sides. The file has a row for each slot.
    const short firstSlot = static_cast<short>(1 - leftCantilever), lastSlot = static_cast<short>(n + rightCantilever);
    const int strips = GetStripCount();
    // The end lengths are read whether or not there is a cantilever; without one, they extend a
    // tendon that reaches the end of the frame.
    const float c0 = spans->spanLength.Get(0), cN = spans->spanLength.Get(n + 1);

    // 1. No tendon left; the profile item sized for the file's tendons.
    tendonCount = 0;
    ResizeForTendonCount();
    const short count = sets.ReadLegacyShort(ar);
    // The count is checked before anything is sized by it.
    if (count > kMaxLegacyTendons) ar.Fail(ArchiveException::badIndex, "legacy file: tendon count");
    const short tendons = std::max<short>(count, 0);
    // The file's count is set only while the profile item fits its arrays. It goes back to 0
    // because the loop below adds the tendons one at a time.
    tendonCount = tendons;
    if (tendonProf) tendonProf->FitArrays();
    tendonCount = 0;
    // All headers come before all span rows in the file, so these lists carry each tendon's end
    // codes and flags over to step 3. Index 0 is unused.
    std::vector<char> leftCodes(static_cast<size_t>(tendons) + 1, 'A'), rightCodes(leftCodes);
    std::vector<char> fromFrameStart(static_cast<size_t>(tendons) + 1, 0), toFrameEnd(fromFrameStart);

    // 2. The tendon headers.
    InDesignDataSet* design = sets.GetDesignDataSet();
    for (short t = 1; t <= tendons; ++t) {
        const Header h = ReadHeader(sets, ar);
        // Each header writes the same design data, so the last tendon's values stand. A humidity
        // code that is not known leaves the humidity as it was.
        if (v < kDesignDataInSection && design) {
            float humidity = 0.0f;
            if (HumidityOfCode(h.f[18], &humidity)) design->relativeHumidity = humidity;
            design->averageTemperature = h.f[19];
            const auto* deflection = itemList ? dynamic_cast<DefDeflection*>(itemList->GetItem(22, 0)) : nullptr;
            const auto* general = itemList ? dynamic_cast<DefGeneral*>(itemList->GetItem(17, 0)) : nullptr;
            if (deflection) {
                design->loadingAge = deflection->loadingAge;
                design->strengthAtLoading = deflection->loadingConcreteStrength;
                design->tensionStiffening = deflection->tensionStiffening;
            }
            // With practically no default strength, it is worked out from the concrete strength at
            // the loading age. This must follow the block above, which may change that age.
            if (design->strengthAtLoading < 0.01f) {
                InGeneralDataSet* frame = sets.GetGeneralDataSet();
                const float f28 = frame ? frame->GetSpanConcreteStrength(false) : 0.0f;
                design->strengthAtLoading = framecode::ConcreteStrengthAtAge(
                    f28, design->loadingAge, design->strengthGainA, design->strengthGainB, design->strengthGainRate);
            }
            if (general) design->loadedPeriod = general->designPeriod;
        }
        // A tendon that starts exactly at 0, on a frame without a left cantilever, is taken back
        // through the end length: with c0 at 0.2 it starts at -0.2. The right end is treated alike
        // at the total length. The flags make ConvertLegacySpanRow shift its span locations to
        // match.
        float x1 = h.f[23], x2 = h.f[24];
        if (!leftCantilever && x1 == 0.0f) {
            x1 -= c0;
            fromFrameStart[static_cast<size_t>(t)] = 1;
        }
        if (!rightCantilever && x2 == spans->totalLength) {
            x2 += cN;
            toFrameEnd[static_cast<size_t>(t)] = 1;
        }
        leftCodes[static_cast<size_t>(t)] = EndCode(h.leftCode);
        rightCodes[static_cast<size_t>(t)] = EndCode(h.rightCode);
        if (!AddTendon(-1, StressedEnds(h.stressed), kDefaultDrapeTo, 1))
            ar.Fail(ArchiveException::badIndex, "legacy file: tendon count");
        // Set again after each AddTendon, so the writes below run without highlighting whatever
        // that call left in the flag.
        highlightChanges = 0;

        steelType.At(t) = 0;
        steelDiameter.At(t) = FindSteelRow(t, h.f[2], h.f[3]);
        // The strand count is a whole number of strands: 6.9 is 6.
        const int strandsOfStrip1 = static_cast<int>(h.f[29]);
        // The type depends on strip 1 alone: pretensioned gives 2, otherwise up to 6 strands give
        // 0 and 7 or more give 1.
        prestressType.At(t) = pretensioned == 1 ? 2 : (strandsOfStrip1 < 7 ? 0 : 1);
        for (short s = 1; s <= strips; ++s) {
            // The header holds two sets of values: one for the first strip and one shared by all
            // the others.
            const bool first = s == 1;
            const int strands = static_cast<int>(first ? h.f[29] : h.f[30]);
            short anchorage = 0, duct = 0;
            FindMaterialRowsForStrands(t, s, strands, &anchorage, &duct);
            anchorageSize.At(t, s) = anchorage;
            // strandCount takes the duct value found by the lookup, not the number of strands in
            // the header.
            strandCount.At(t, s) = duct;
            tendonNumber.At(t, s) = first ? h.f[39] : h.f[40];
            topCover.At(t, s) = first ? h.f[25] : h.f[27];
            bottomCover.At(t, s) = first ? h.f[26] : h.f[28];
            tendonSpacing.At(t, s) = 0.0f;
            short column = firstSlot;
            float distance = x1;
            ClampLocationToFrame(&column, &distance);
            leftAnchorageColumn.At(t, s) = column;
            leftAnchorageDistance.At(t, s) = distance;
            UpdateTendonExtent(1, 0, t, s);
            // The first clamp may have moved column, so the search for the right end starts again
            // from the first slot.
            column = firstSlot;
            distance = x2;
            ClampLocationToFrame(&column, &distance);
            rightAnchorageColumn.At(t, s) = column;
            rightAnchorageDistance.At(t, s) = distance;
            UpdateTendonExtent(1, 1, t, s);
            reverseCurve.At(t, s, 1) = h.reverseLeft == "Y" ? 'Y' : 'N';
            reverseCurve.At(t, s, 2) = h.reverseRight == "Y" ? 'Y' : 'N';
            jackingForcePercent.At(t, s) = h.f[33];
        }
        UpdateTendonMaterials(t);
        // The 12 numbers fill columns 4 to 15.
        for (int i = 0; i < kJackingNumbers; ++i) jackingSequence.At(t, 4 + i) = sets.ReadLegacyFloat(ar);
        SkipSpanExtras(sets, ar, lastSlot - firstSlot + 1);
    }

    // 3. The span rows, tendon by tendon.
    for (short t = 1; t <= tendons; ++t) {
        float orientationSum = 0.0f;
        const LegacyTendonEnds ends{leftCodes[static_cast<size_t>(t)], rightCodes[static_cast<size_t>(t)],
                                    fromFrameStart[static_cast<size_t>(t)] != 0,
                                    toFrameEnd[static_cast<size_t>(t)] != 0};
        for (short s = 1; s <= strips; ++s) {
            // Rows are read for every slot, even one the tendon does not reach, to keep the
            // reading in step with the file.
            for (short k = firstSlot; k <= lastSlot; ++k) {
                // One element more than the row has numbers, so that an index equals the token's
                // number; index 0 stays unused.
                float row[kSpanRowNumbers + 1] = {};
                for (int i = 1; i <= kSpanRowNumbers; ++i) row[i] = sets.ReadLegacyFloat(ar);
                ConvertLegacySpanRow(t, s, k, row, ends, &orientationSum);
            }
            SetTendonDefaults(t, s, 0);
        }
        // The sum runs over all strips of the tendon. Slopes towards the low point are subtracted
        // and slopes away from it added, so a sagging drape counts as positive: -20 and then 20
        // add 40, which gives 0. A hogging one gives 1, and a sum of exactly zero gives 3.
        profileOrientation.At(t) = orientationSum > 0.0f ? 0 : (orientationSum < 0.0f ? 1 : 3);
        for (short s = 1; s <= strips; ++s) {
            for (short k = firstSpan.Get(t, s); k <= lastSpan.Get(t, s); ++k) {
                // The heights are rounded first, so that the steps below, such as the parabola
                // value, start from the rounded ones.
                for (short p = 1; p <= 7; ++p) RoundProfileHeight(t, s, k, p);
                CalcProfileCovers(t, s, k);
                UpdateParabolaValue(t, s, k);
                UpdateSpanDrapes(t, s, k);
                CalcSpanEndSlopes(t, s, k);
                UpdateDrapePercentages(t, s, k);
            }
            CalculateTendonProfile(t, s, 1);
            CalculateTendonProfile(t, s, 0);
            UpdateTendonSpans(t, s);
            CalcRelativeMinTendonRatio(t, s);
            CalcBalancedLoads(t, s);
            RecalculateTendonProfile(t, s);
        }
        UpdateTendonAllSpans(t);
    }

    // 4. The per-tendon state for the tendons read.
    profileCalcState.Resize(tendonCount + 1, strips + 1);
    leftAnchorageCheckPending.Resize(tendonCount + 1, strips + 1);
    rightAnchorageCheckPending.Resize(tendonCount + 1, strips + 1);
    tendonLength.Resize(tendonCount + 1, strips + 1);
    // n + 2 entries cover slots 0 to n + 1, cantilevers included.
    endSlopes.Resize(tendonCount + 1, strips + 1, n + 2, 2, 2);
    UpdateMaxStressingStrength();
    Update();
    highlightChanges = 1;
}

void InPrestressDataSet::ConvertLegacySpanRow(short t, short s, short k, const float* tok, const LegacyTendonEnds& ends,
                                              float* orientationSum) {
    const InSpansDataSet* spans = GetSpans();
    const short n = spans->numOfSpans;
    const float L = spans->spanLength.Get(k);
    const float c0 = spans->spanLength.Get(0), cN = spans->spanLength.Get(n + 1);
    const float hA = tok[1], hB = tok[2], hLow = tok[3];
    const float limA = tok[7], limB = tok[8], limLow = tok[9];
    const float limStart = tok[13], limEnd = tok[14], hStart = tok[15], hEnd = tok[16];
    const float radius = tok[21];
    TendonSpanRecord& r = spanRecords.At(t, s, k);

    // 1. The drape ends and the tendon's ends in the span; a tendon from
    //    the frame's end starts in the end length before support 1.
    float a = tok[10], start = tok[17], b = tok[11], end = tok[18];
    if (ends.fromFrameStart && k == 1 && !spans->leftCantilever) {
        // The drape's start moves only if it coincides with the tendon's start. With both at 0 and
        // c0 at 0.2, both become -0.2; a drape starting at 1 stays there, and the straight part
        // before it grows from 1 to 1.2.
        if (tok[10] == tok[17]) a = tok[10] - c0;
        start = tok[17] - c0;
    }
    if (ends.toFrameEnd && k == n && !spans->rightCantilever) {
        if (tok[11] == tok[18] || tok[11] == 0.0f) b = tok[11] + cN;
        end = tok[18] + cN;
    }
    // A location of 0 means that none was given. The middle is taken from the shifted ends: -0.2
    // and 8 give 3.9.
    const float low = tok[19] != 0.0f ? tok[19] : (a + b) / 2.0f;

    // 2.
    r.profileHeight[0] = hStart;
    r.limitHeight[0] = limStart;
    r.profileHeight[4] = hEnd;
    r.limitHeight[4] = limEnd;
    r.leftAnchorageInSpan = start;
    r.rightAnchorageInSpan = end;
    r.rightEndOffset = L - end;
    r.lowPointLocation = low;

    // 3.-5. The slopes of the straight parts and of the drape, summed for
    //       the tendon's orientation.
    float sL = kNoSlope, s1 = kNoSlope, s2 = kNoSlope, sR = kNoSlope;
    if (a - start > kNear) {
        sL = (hA - hStart) / (a - start);
        *orientationSum -= sL;
    }
    // The absolute value makes a drape that curves upwards count like one that sags: ends at 200
    // and 300 with a middle of 100 give 150.
    const double drape = std::fabs((static_cast<double>(hB) + hA) / 2.0 - hLow);
    const short first = firstSpan.Get(t, s), last = lastSpan.Get(t, s);
    auto halfSlopes = [&]() {
        if (low - a > kNear) {
            s1 = (hLow - hA) / (low - a);
            *orientationSum -= s1;
        }
        if (b - low > kNear) {
            s2 = (hB - hLow) / (b - low);
            *orientationSum += s2;
        }
    };
    if (drape >= kCurvedDrape) {
        if (k == first) {
            if (ends.leftCode == 'A') {
                halfSlopes();
            } else if (IsPlainEnd(ends.leftCode) && b - a > kNear) {
                // Only one of the two slopes is set here. In a first span that is not also the
                // last, the other stays at kNoSlope, so the two differ and step 6 arrives at type
                // 2.
                s1 = (hB - hA) / (b - a);
                *orientationSum -= s1;
            }
        }
        if (k == last) {
            if (ends.rightCode == 'A') {
                halfSlopes();
            } else if (IsPlainEnd(ends.rightCode) && b - a > kNear) {
                s2 = (hB - hA) / (b - a);
                *orientationSum += s2;
            }
        }
        // A slot outside the tendon's spans gets no drape slopes when its drape is curved, and so
        // ends up as type 4 or 5.
        if (first < k && k < last) halfSlopes();
    } else if (b - a > kNear) {
        // Both slopes get the same value, so the exact comparison s1 == s2 in step 6 holds for a
        // straight drape. It enters the sum once.
        s1 = s2 = (hB - hA) / (b - a);
        *orientationSum += s1;
    }
    if (end - b > kNear) {
        sR = (hEnd - hB) / (end - b);
        *orientationSum += sR;
    }

    // 6. The profile type; 5 with its point at the left or the right end
    //    of the drape.
    short type = 0;
    bool pointAtRight = false;
    if (s1 == kNoSlope && s2 == kNoSlope) {
        // Without drape slopes, the profile is one straight line if the end slopes are equal or if
        // one straight part fills the whole span; otherwise it has a kink.
        type = (sL == sR || (sL == kNoSlope && end - b == L) || (sR == kNoSlope && a - start == L)) ? 4 : 5;
    } else if (s1 == s2) {
        // The line is unbroken if each end part is either missing or has the slope of the middle.
        // If not, two end parts give type 6 and a single one gives type 5, with its point on the
        // side where that part lies.
        if ((sL == kNoSlope && sR == kNoSlope) || (s1 == sL && (s1 == sR || sR == kNoSlope)) ||
            (s2 == sR && sL == kNoSlope)) {
            type = 4;
        } else if (s1 == sL || sR != kNoSlope) {
            if (s2 == sR || sL != kNoSlope) type = 6;
            else {
                type = 5;
                pointAtRight = true;
            }
        } else {
            type = 5;
        }
    } else if (k == 0 || (k == first && IsPlainEnd(ends.leftCode))) {
        type = 2;
    } else if (k == n + 1 || (k == last && IsPlainEnd(ends.rightCode))) {
        type = 3;
    } else {
        // A low point within the tolerance of the middle gives 0, any other 1. Between 0 and 8, a
        // low point at 4.02 gives 0 and one at 4.1 gives 1.
        type = std::fabs((b - low) - (low - a)) < kNear ? 0 : 1;
    }
    r.profileType = type;

    // 7. The fields of the type.
    switch (type) {
        case 4:
            r.leftStraightLength = start;
            r.drapeEnd = end;
            r.rightStraightLength = L - b;
            break;
        case 5:
            // Index 5 is point 6, which the profile walk visits for type 5; type 6 also uses index
            // 6, which is point 7.
            r.profileHeight[5] = pointAtRight ? hB : hA;
            r.limitHeight[5] = pointAtRight ? limB : limA;
            r.leftPointLoadLocation = pointAtRight ? b : a;
            r.leftStraightLength = 0.0f;
            r.rightStraightLength = 0.0f;
            break;
        case 6:
            r.profileHeight[5] = hA;
            r.profileHeight[6] = hB;
            r.limitHeight[5] = limA;
            r.limitHeight[6] = limB;
            r.leftPointLoadLocation = a;
            r.rightPointLoadLocation = b;
            r.leftStraightLength = L;
            r.rightStraightLength = 0.0f;
            break;
        default:
            r.profileHeight[1] = hA;
            r.profileHeight[2] = hLow;
            r.profileHeight[3] = hB;
            r.limitHeight[1] = limA;
            r.limitHeight[2] = limLow;
            r.limitHeight[3] = limB;
            r.leftStraightLength = a;
            r.drapeEnd = b;
            r.rightStraightLength = L - b;
            break;
    }
    // These types have no low point, but UpdateParabolaValue reads the first five heights whatever
    // the type. Points 2 and 4 therefore repeat the tendon's ends, and point 3 is zero.
    if (type >= 4) {
        r.profileHeight[1] = r.profileHeight[0];
        r.profileHeight[2] = 0.0f;
        r.profileHeight[3] = r.profileHeight[4];
        r.limitHeight[1] = r.limitHeight[0];
        r.limitHeight[2] = 0.0f;
        r.limitHeight[3] = r.limitHeight[4];
    }

    // 8.
    r.drapeLength = r.drapeEnd - r.leftStraightLength;
    // The duct's minimum radius is the lower bound: a file radius of 2 with a minimum of 3 is
    // stored as 3, and so is a radius of 0.
    r.reverseCurveRadius = std::max(radius, ductMaterial.Get(t, s).minReverseRadius);
    UpdateSpanSectionLevels(t, s, k);
}
