// Span and support patterns: a run of new layers laid over a range of spans
// (one layer between the two columns of each span) or of columns (one layer
// over each column, with a secondary layer in each span between them or
// with the layers lapping at midspan). The layers take the new-layer
// material of their face and are handed to the prepared-layer insertion
// in their order along the frame.
#include <algorithm>

#include "input/reinforcement/InReinfDataSet.h"
#include "input/reinforcement/ReinfFrameAccess.h"

namespace reinfpatterns {

// For columns 2 to 4, local and lapped give three layers and secondary gives five, the two extra
// ones lying in the spans between.
enum class SupportVariant { local, secondary, lapped };

// The cover at a free end of the frame: the general data's top cover for
// the top zones and bars, its bottom cover for the others.
float EndCover(const InReinfDataSet& r, short kind) {
    const InGeneralDataSet* g = reinfframe::General(r);
    if (!g) return 0.0f;
    return (kind == 0 || kind == 2) ? g->topCover : g->bottomCover;
}

// The new-layer material without touching the development of the ends
// (the support patterns set their own).
void TakeMaterial(ReinfLayer& layer, const ReinfLayer& material) {
    // AddSupport calls this on a layer whose left end is already set; a whole assignment would
    // wipe that end, so just the material fields are copied.
    layer.steelType = material.steelType;
    layer.materialRow = material.materialRow;
    layer.materialIndex = material.materialIndex;
    layer.barSize = material.barSize;
    layer.kind = material.kind;
}

void SetLeftDevelopment(ReinfLayer& layer, float tension, float compression) {
    layer.leftDevTension = tension;
    layer.leftDevCompression = compression;
}
void SetRightDevelopment(ReinfLayer& layer, float tension, float compression) {
    layer.rightDevTension = tension;
    layer.rightDevCompression = compression;
}

// Strip index, insertion index (1-based) of the command; false when the
// kind or the strip is not one of the data set's.
bool CommandPlace(const InReinfDataSet& r, short kind, int row, short& strip, short& insertAt) {
    // currentStrip counts from 0, the arrays count strips from 1. The range check below has to
    // come before layerCounts is read.
    strip = static_cast<short>(r.currentStrip + 1);
    if (kind < 0 || kind > 4 || strip < 1 || strip >= r.layerCounts.GetExtent(0)) return false;
    // Row -1 means behind the last layer: with four layers present insertAt becomes 5. A given row
    // 2 makes it 3.
    const int position = row != -1 ? row : r.layerCounts.Get(strip, kind);
    insertAt = static_cast<short>(position + 1);
    return true;
}

// Walks the columns from left to right and completes each layer in two steps: its left end is set
// when the layer is started, its right end one pass later, when the loop reaches its column. The
// last layer gets its right end after the loop.
void AddSupport(InReinfDataSet& r, SupportVariant variant, short kind, short face, int row, int leftColumn,
                int rightColumn, float mainFraction, float shortFraction, float cover) {
    short strip = 0, insertAt = 0;
    if (!CommandPlace(r, kind, row, strip, insertAt)) return;
    const bool zone = kind <= 1;
    const bool lapped = variant == SupportVariant::lapped;
    const bool secondary = variant == SupportVariant::secondary;
    const int spans = reinfframe::SpanCount(r);
    const int lastColumn = spans + 1;
    const bool leftCantilever = reinfframe::LeftCantilever(r) != 0;
    const bool rightCantilever = reinfframe::RightCantilever(r) != 0;
    // The lapped end helpers take the bar cover instead of an end cover, so none is looked up for
    // them.
    const float endCover = lapped ? 0.0f : EndCover(r, kind);
    const int width = rightColumn - leftColumn;
    // Slot 0 stays unused. With a width of 2, local fills slots 1 to 3 of 4 and secondary fills 1
    // to 5 of 7. A width below 0 still leaves room for the first layer.
    const int extent = secondary ? 3 * std::max(width, 1) + 1 : std::max(width, 0) + 2;

    MultiDimArray<ReinfLayer> list;
    list.Create(ReinfLayer(), extent);
    const ReinfLayer material = r.MakeNewLayer(kind);
    const short steel = material.steelType;
    const short placement = lapped ? 2 : 1;
    // Must run before the end helpers are called: they capture cover by reference, and the lapped
    // ends are worked out from the raised value. Zones keep the cover as given.
    if (!zone && (steel == 0 || steel == 1))
        r.RaiseCoverForBar(kind, steel, material.materialRow, material.barSize, &cover);

    // Distances to the left of a column are negative, hence the negated fractions. The lapped
    // variant passes a fixed 0.5 in place of mainFraction.
    auto leftEnd = [&](ReinfLayer& L, int column) {
        if (lapped)
            r.GetLappedBarLeftEnd(kind, static_cast<short>(column), cover, -0.5f, -shortFraction, steel,
                                  &L.leftDistance, &L.leftStagger);
        else
            r.GetSupportBarLeftEnd(kind, static_cast<short>(column), endCover, -mainFraction, -shortFraction, steel,
                                   &L.leftDistance, &L.leftStagger);
    };
    auto rightEnd = [&](ReinfLayer& L, int column) {
        if (lapped)
            r.GetLappedBarRightEnd(kind, static_cast<short>(column), cover, 0.5f, shortFraction, steel,
                                   &L.rightDistance, &L.rightStagger);
        else
            r.GetSupportBarRightEnd(kind, static_cast<short>(column), endCover, mainFraction, shortFraction, steel,
                                    &L.rightDistance, &L.rightStagger);
    };

    short current = 1;
    {
        ReinfLayer& first = list.At(1);
        first = material;
        first.leftRefColumn = static_cast<short>(leftColumn);
        first.placementType = placement;
        leftEnd(first, leftColumn);
        // A bar starting at the first column, with no cantilever beyond it, gets 50 % tension
        // development; at an inner column or beside a cantilever it gets 0. Zones count as fully
        // developed.
        if (zone) SetLeftDevelopment(first, 100.0f, 100.0f);
        else SetLeftDevelopment(first, (leftColumn == 1 || spans == 0) && !leftCantilever ? 50.0f : 0.0f, 0.0f);
    }
    // With no spans the local and secondary variants keep just the first layer. The lapped variant
    // needs no span length and runs on the column numbers alone.
    if (lapped || spans != 0) {
        const float inner = zone || lapped ? 100.0f : 0.0f;
        for (int j = leftColumn; j < rightColumn; ++j) {
            ReinfLayer& over = list.At(current);
            TakeMaterial(over, material);
            over.leftRefColumn = over.rightRefColumn = static_cast<short>(j);
            rightEnd(over, j);
            SetRightDevelopment(over, inner, inner);
            // The secondary variant leaves slot current + 1 free for the layer in the span, which
            // keeps the list in order along the frame.
            const short next = static_cast<short>(current + (secondary ? 2 : 1));
            ReinfLayer& after = list.At(next);
            // This resets the whole layer, so it has to come before its left end is set.
            after = material;
            after.leftRefColumn = static_cast<short>(j + 1);
            after.placementType = placement;
            leftEnd(after, j + 1);
            SetLeftDevelopment(after, inner, inner);
            if (!lapped) {
                const float length = reinfframe::SpanLength(r, j);
                // The share of the span taken by the two support layers; leftDistance is negative,
                // so subtracting it adds its length. With a length of 8 and distances of 3.2 and
                // -3.2 it is 6.4 / 8 = 0.8 and they are joined; with 2.4 and -2.4 it is 0.6 and
                // they stay apart. A zero length gives 0 and avoids the division.
                const float reach = length > 0.0f ? (over.rightDistance - after.leftDistance) / length : 0.0f;
                const bool meet = reach > 0.75f;
                if (meet) {
                    // The two layers meet at midspan, fully developed.
                    over.rightDistance = 0.5f * length;
                    over.rightStagger = 0.0f;
                    SetRightDevelopment(over, 100.0f, 100.0f);
                    // Measured back from column j + 1, this is the same point: 4 and -4 for a
                    // length of 8.
                    after.leftDistance = -0.5f * length;
                    after.leftStagger = 0.0f;
                    SetLeftDevelopment(after, 100.0f, 100.0f);
                }
                if (secondary) {
                    ReinfLayer& mid = list.At(static_cast<short>(current + 1));
                    mid = material;
                    mid.leftRefColumn = static_cast<short>(j);
                    mid.placementType = 3;
                    if (!meet) {
                        // The gap between the two support layers, end to end.
                        mid.leftDistance = over.rightDistance;
                        mid.leftStagger = 0.0f;
                        // Each end refers to the same column as the neighbouring support layer's
                        // end, so the distances can be copied unchanged.
                        mid.rightRefColumn = static_cast<short>(j + 1);
                        mid.rightDistance = after.leftDistance;
                        mid.rightStagger = 0.0f;
                        const float dev = zone ? 100.0f : 0.0f;
                        SetLeftDevelopment(mid, dev, dev);
                        SetRightDevelopment(mid, dev, dev);
                    } else {
                        // Nothing left between them: the insertion skips it.
                        mid.leftRefColumn = mid.rightRefColumn = -1;
                        // The blanked slot still counts in the number of layers handed over,
                        // because next has already moved two slots on.
                        mid.leftDistance = mid.rightDistance = 0.0f;
                        mid.leftStagger = mid.rightStagger = 0.0f;
                        SetLeftDevelopment(mid, 0.0f, 0.0f);
                        SetRightDevelopment(mid, 0.0f, 0.0f);
                        mid.placementType = 0;
                    }
                }
            }
            current = next;
        }
    }
    // If the loop did not run, this is still the first layer.
    ReinfLayer& last = list.At(current);
    last.rightRefColumn = static_cast<short>(rightColumn);
    rightEnd(last, rightColumn);
    // Mirror of the first layer's left end: with three spans the last column is 4, and a bar
    // ending there without a cantilever gets 50 %.
    if (zone) SetRightDevelopment(last, 100.0f, 100.0f);
    else SetRightDevelopment(last, (rightColumn == lastColumn || spans == 0) && !rightCantilever ? 50.0f : 0.0f, 0.0f);
    // The other zone ends already hold 100 here, so this changes just the blanked middle slots,
    // whose development was set to 0.
    if (zone && secondary)
        for (short e = 1; e <= current; ++e) {
            SetLeftDevelopment(list.At(e), 100.0f, 100.0f);
            SetRightDevelopment(list.At(e), 100.0f, 100.0f);
        }
    r.InsertPreparedLayers(strip, kind, current, cover, cover, &list, insertAt, face);
}

}  // namespace reinfpatterns

// Builds one layer per span, each from column s to column s + 1, and inserts the run in one go. A
// refused kind or strip returns before anything is marked for update.
void InReinfDataSet::AddSpanPattern(short kind, short face, int row, int leftSpan, int rightSpan, float mainFraction,
                                    float shortFraction, float cover) {
    using namespace reinfpatterns;
    short strip = 0, insertAt = 0;
    if (!CommandPlace(*this, kind, row, strip, insertAt)) return;
    const float endCover = EndCover(*this, kind);
    MultiDimArray<ReinfLayer> list;
    // Slot 0 is unused: spans 2 to 4 need three layers and four slots. With a reversed range the
    // loop does not run and n stays 0.
    list.Create(ReinfLayer(), std::max(rightSpan - leftSpan, -1) + 2);
    short n = 0;
    for (int s = leftSpan; s <= rightSpan; ++s) {
        ReinfLayer layer = MakeNewLayer(kind);
        layer.placementType = 0;
        // A bar's cover only grows along the pattern.
        if (kind >= 2 && (layer.steelType == 0 || layer.steelType == 1))
            RaiseCoverForBar(kind, layer.steelType, layer.materialRow, layer.barSize, &cover);
        layer.leftRefColumn = static_cast<short>(s);
        GetSpanPatternLeftEnd(kind, static_cast<short>(s), endCover, mainFraction, shortFraction, layer.steelType,
                              &layer.leftDistance, &layer.leftStagger);
        layer.rightRefColumn = static_cast<short>(s + 1);
        GetSpanPatternRightEnd(kind, static_cast<short>(s), endCover, mainFraction, shortFraction, layer.steelType,
                               &layer.rightDistance, &layer.rightStagger);
        list.At(++n) = layer;
    }
    InsertPreparedLayers(strip, kind, n, cover, cover, &list, insertAt, face);
    MarkForUpdate(13);
    MarkForUpdate(14);
    Update();
}

// An unknown choice adds no layers, but the marks and the update still run, as they do when
// CommandPlace refuses the place.
void InReinfDataSet::AddSupportPattern(int choice, short kind, short face, int row, int leftColumn, int rightColumn,
                                       float mainFraction, float shortFraction, float cover) {
    switch (choice) {
    case 1094: AddLocalSupportPattern(kind, face, row, leftColumn, rightColumn, mainFraction, shortFraction, cover); break;
    case 1095:
        AddSecondarySupportPattern(kind, face, row, leftColumn, rightColumn, mainFraction, shortFraction, cover);
        break;
    case 1096: AddLappedSupportPattern(kind, face, row, leftColumn, rightColumn, mainFraction, shortFraction, cover); break;
    default: break;
    }
    MarkForUpdate(13);
    MarkForUpdate(14);
    Update();
}

// Neither this method nor the two below mark or update anything themselves, so a direct caller has
// to do it afterwards, as AddSupportPattern does.
void InReinfDataSet::AddLocalSupportPattern(short kind, short face, int row, int leftColumn, int rightColumn,
                                            float mainFraction, float shortFraction, float cover) {
    reinfpatterns::AddSupport(*this, reinfpatterns::SupportVariant::local, kind, face, row, leftColumn, rightColumn,
                              mainFraction, shortFraction, cover);
}

void InReinfDataSet::AddSecondarySupportPattern(short kind, short face, int row, int leftColumn, int rightColumn,
                                                float mainFraction, float shortFraction, float cover) {
    reinfpatterns::AddSupport(*this, reinfpatterns::SupportVariant::secondary, kind, face, row, leftColumn,
                              rightColumn, mainFraction, shortFraction, cover);
}

// mainFraction is passed on but has no effect here, as the lapped ends use 0.5.
void InReinfDataSet::AddLappedSupportPattern(short kind, short face, int row, int leftColumn, int rightColumn,
                                             float mainFraction, float shortFraction, float cover) {
    reinfpatterns::AddSupport(*this, reinfpatterns::SupportVariant::lapped, kind, face, row, leftColumn, rightColumn,
                              mainFraction, shortFraction, cover);
}
