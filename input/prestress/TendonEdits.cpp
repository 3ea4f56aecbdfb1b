// The tendon rows of the tendon grid, the profile-type choices, the data
// set's update hooks, the setters of one profile point and the height datum
// of a tendon span.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/dataset/FrameDataSets.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "model/FrameModel.h"

namespace tendonedits {

// Falls back to 1 without data sets or general data, so the loops over strips below still run
// once. The number keeps its sign; the callers take its absolute value before using it as a loop
// bound.
int StripSetting(FrameDataSets* sets) {
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    return general ? general->numOfStrips : 1;
}

// One line of a picture choice list: the value, a tab and the bitmap.
std::string PictureLine(int value, int bitmap) {
    char line[64];
    std::snprintf(line, sizeof line, "%d\t%s%d%s\n", value, "#BMP(", bitmap, ")");
    return line;
}

}  // namespace tendonedits

// ---------------------------------------------------------------- rows and choices

std::string InPrestressDataSet::BuildProfileTypeChoices(short orientation) {
    // Both tables are indexed by profile type 0 to 6, so their order must follow the type numbers.
    // Orientation 0 reads the first table and orientation 1 the second.
    static const int kNormal[7] = {492, 495, 498, 501, 506, 504, 505};
    static const int kUpsideDown[7] = {503, 507, 508, 509, 510, 511, 512};
    std::string list;
    if (orientation == 0 || orientation == 1) {
        for (int type = 0; type < 7; ++type)
            list += tendonedits::PictureLine(type, orientation == 0 ? kNormal[type] : kUpsideDown[type]);
    } else if (orientation == 2) {
        // Orientations 2 and 3 offer type 4 alone, with the same bitmaps as entry 4 of the two
        // tables (506 and 510). Another orientation yields an empty list.
        list = tendonedits::PictureLine(4, 506);
    } else if (orientation == 3) {
        list = tendonedits::PictureLine(4, 510);
    }
    return list;
}

int InPrestressDataSet::UpdateProfileTypeChoices(int row, int flag) {
    // Returns 0 when nothing was rebuilt and 1 once the list is set and the grid marked. The
    // choices depend on the tendon's orientation, so the row is first turned into its tendon.
    if (flag != 0 || row < 0) return 0;
    short tendon = 0, strip = 0;
    GetTendonAndStrip(row, &tendon, &strip);
    const std::string list = BuildProfileTypeChoices(profileOrientation.Get(tendon));
    SetChoiceList(110, GetHeaderRowCount(110), GetHeaderColCount(110), list, false);
    MarkForUpdate(110);
    return 1;
}

void InPrestressDataSet::Update() {
    errorList.Clear();
    // Every row's choice lists follow the materials and the tendons.
    const int rows = tendonCount * GetStripCount();
    // There is one row per tendon and strip pair: 3 tendons in 2 strips give rows 0 to 5.
    for (int row = 0; row < rows; ++row) BuildTendonRowChoices(row);
}

void InPrestressDataSet::RebuildFrameModel(const FrameModel* builtLike) {
    if (FrameModel* model = GetFrameModel())
        model->RecalculateOrCopy(builtLike);
    // Runs even when there is no frame model to recalculate.
    UpdateSpacingWidth();
}

void InPrestressDataSet::RecalculateAllProfileSolutions() {
    TendonProf* prof = GetTendonProf();
    if (!prof) return;
    // A negative strip setting counts by its size: -2 solves strips 1 and 2 of each tendon.
    // Tendons and strips are numbered from 1.
    const int strips = std::abs(tendonedits::StripSetting(GetDataSets()));
    for (short t = 1; t <= tendonCount; ++t)
        for (short s = 1; s <= strips; ++s) prof->CalculateProfile(t, s);
}

// ---------------------------------------------------------------- profile points

void InPrestressDataSet::ApplyAdoptedHeight(short tendon, short strip, short span, short point) {
    if (point >= 1 && point <= 7) {
        TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
        // The old height has to be saved before the next statement overwrites it.
        oldProfileHeight = r.profileHeight[point - 1];
        // Turns a height shown against the datum into a stored profile height: with a span depth
        // of 500, a shown height of 120 and a datum of 20, 600 is stored.
        r.profileHeight[point - 1] = GetSpanMaxDepth(span) + r.shownHeight[point - 1] - r.profileHeightDatum;
    }
    RoundProfileHeight(tendon, strip, span, point);
}

void InPrestressDataSet::SetPointHeightAndCover(short tendon, short strip, short span, short point, float height,
                                                float cover) {
    if (point >= 1 && point <= 7) {
        TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
        r.profileHeight[point - 1] = height;
        r.profileCover[point - 1] = cover;
        // Grid 112 has two fields per point after field 0, which belongs to the datum: point 1
        // highlights field 1, point 3 field 5 and point 7 field 13.
        HighlightTendonCell(112, tendon, strip, span, 2 * point - 1);
    }
    RoundProfileHeight(tendon, strip, span, point);
}

void InPrestressDataSet::SetPointAllowables(short tendon, short strip, short span, short point, float height,
                                            float coverToCentreline) {
    if (point < 1 || point > 7) return;
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    r.limitHeight[point - 1] = height;
    // The argument reaches to the centreline, while the stored cover leaves out the point's duct
    // offset: 45 with an offset of 10 is kept as 35. Grid 111 has one field per point, hence the
    // plain point - 1 below.
    r.allowableCover[point - 1] = coverToCentreline - r.ductOffset[point - 1];
    HighlightTendonCell(111, tendon, strip, span, point - 1);
}

float InPrestressDataSet::GetDatumLevelAt(short strip, float x) {
    FrameModel* model = GetFrameModel();
    if (!model) return 0.0f;
    float top = 0.0f, bottom = 0.0f;
    short point = 0;
    // The call fills both levels but the datum uses the bottom one. Without a model the result is
    // 0, which a caller cannot tell from a real level of 0.
    model->GetConcreteTopBottomBothSides(strip, &point, x, &top, &bottom, 2, -1, 0);
    return bottom;
}

void InPrestressDataSet::UpdateProfileHeightDatum(short tendon, short strip, short span) {
    const TendonSpanRecord r = spanRecords.Get(tendon, strip, span);
    const float start = TendonSpanStart(span);
    float datum;
    // The type decides where the concrete is sampled: types 0 to 3 at the low point, type 4 at
    // both anchorages, type 6 at both point loads, the rest at the left point load. Where two
    // places are sampled, the higher level wins. Locations are measured from the span's start, so
    // a start of 8000 and a low point at 4000 sample x = 12000.
    if (r.profileType >= 0 && r.profileType < 4) {
        datum = GetDatumLevelAt(strip, start + r.lowPointLocation);
    } else if (r.profileType == 4) {
        datum = std::max(GetDatumLevelAt(strip, start + r.leftAnchorageInSpan),
                         GetDatumLevelAt(strip, start + r.rightAnchorageInSpan));
    } else if (r.profileType == 6) {
        datum = std::max(GetDatumLevelAt(strip, start + r.leftPointLoadLocation),
                         GetDatumLevelAt(strip, start + r.rightPointLoadLocation));
    } else {
        datum = GetDatumLevelAt(strip, start + r.leftPointLoadLocation);
    }
    // Changes of up to 0.1 are ignored, so 100 becoming 100.05 neither stores nor highlights
    // anything. A larger change is stored even for a span off the tendon, but highlighted just
    // between its first and last span.
    if (std::fabs(datum - r.profileHeightDatum) > 0.1f) {
        spanRecords.At(tendon, strip, span).profileHeightDatum = datum;
        if (span >= firstSpan.Get(tendon, strip) && span <= lastSpan.Get(tendon, strip))
            HighlightTendonCell(112, tendon, strip, span, 0);
    }
}

void InPrestressDataSet::UpdateTendonHeightDatums(short tendon) {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    if (!spans) return;
    // Cantilevers extend the span range at both ends: 3 spans with a left cantilever flag of 1 and
    // no right one give spans 0 to 3.
    const int strips = std::abs(tendonedits::StripSetting(sets));
    for (short s = 1; s <= strips; ++s)
        for (int k = 1 - spans->leftCantilever; k <= spans->numOfSpans + spans->rightCantilever; ++k)
            UpdateProfileHeightDatum(tendon, s, static_cast<short>(k));
}
