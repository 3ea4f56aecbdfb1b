// The drops' record in the frame file, its XML form, and the drops' part of
// the legacy text frame file.
#include <utility>

#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "foundation/XmlWriter.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "platform/Archive.h"

namespace drops_file {

// Tokens of one support in the legacy text file.
constexpr int kLegacyTokensPerSupport = 18;
// A drop value at or below this counts as none.
constexpr float kNoValue = 0.01f;
constexpr float kSmallDropFactor = 0.125f;

}  // namespace drops_file

// Three paths: XML is only written, a binary load fills a target through ReadReplacing, and a
// binary save writes this object directly.
void InDropsDataSet::Serialize(Archive& ar) {
    if (IsStoringXml(ar)) {
        CDruxDoc* doc = ar.GetDocument();
        const int level = doc->GetXmlIndent();
        geomdata::WriteArrayXml(ar, "lengthLeftTop", lengthLeftTop, level);
        geomdata::WriteArrayXml(ar, "lengthBottom", lengthBottom, level);
        geomdata::WriteArrayXml(ar, "lengthRightTop", lengthRightTop, level);
        geomdata::WriteArrayXml(ar, "dropDepth", dropDepth, level);
        geomdata::WriteArrayXml(ar, "widthTop", widthTop, level);
        geomdata::WriteArrayXml(ar, "widthBottom", widthBottom, level);
        geomdata::WriteArrayXml(ar, "dropWidth", dropWidth, level);
        geomdata::WriteArrayXml(ar, "dropType", dropType, level);
        geomdata::WriteArrayXml(ar, "dropLengthLeft", dropLengthLeft, level);
        geomdata::WriteArrayXml(ar, "dropLengthRight", dropLengthRight, level);
        MyXMLUtil::WriteElement(ar, "dropsimpledetailed_i", static_cast<int32_t>(detailView), level);
        return;
    }
    if (ar.IsLoading()) {
        FrameDataSets::ReadReplacing(*this, itemList, [this, &ar](InDropsDataSet& target) {
            target.SerializeRecord(ar);
            // These flags are not part of the record, so they are created anew after it was read.
            // The extra element is there because supports count from 1.
            target.pendingDropChange.Create(-1, SupportCount() + 1);
        });
        return;
    }
    SerializeRecord(ar);
}

// Reading and writing share this one sequence, and Load serves both directions. The order is the
// file format: moving, adding or dropping a line would make existing files unreadable. It differs
// from the order of the XML form.
void InDropsDataSet::SerializeRecord(Archive& ar) {
    reserved.Serialize(ar);
    lengthLeftTop.Load(ar);
    lengthBottom.Load(ar);
    lengthRightTop.Load(ar);
    dropDepth.Load(ar);
    widthTop.Load(ar);
    widthBottom.Load(ar);
    dropWidth.Load(ar);
    dropType.Load(ar);
    dropLengthLeft.Load(ar);
    dropLengthRight.Load(ar);
    if (ar.IsStoring())
        ar << static_cast<int32_t>(detailView);
    else
        detailView = ar.ReadInt32();
}

// Reads the drops of the old text format, which are laid out differently, and converts them. The
// spans must have been read before, since the support count, slab depths and panel widths come
// from them.
void InDropsDataSet::ReadLegacy(Archive& ar, int mode, float version) {
    using namespace drops_file;
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    if (!sets || !spans) ar.Fail(ArchiveException::genericException, "drops outside a frame");
    const int n = spans->numOfSupports;
    // In other modes the values are not wanted, but their tokens must still be consumed so that
    // the reader stands at the next section: 72 for four supports.
    if (mode != 1) {
        for (int s = 1; s <= n; ++s)
            for (int t = 0; t < kLegacyTokensPerSupport; ++t) sets->ReadLegacyFloat(ar);
        return;
    }
    CreateArrays(n);
    InColumnsDataSet* columns = geomdata::ItemAs<InColumnsDataSet>(itemList, 2);
    InTransBeamsDataSet* trans = geomdata::ItemAs<InTransBeamsDataSet>(itemList, 5);
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const bool external = general && general->panelType == 1;

    for (int s = 1; s <= n; ++s) {
        // Index 0 stays unused so that the indices match the token numbers: depth left and right,
        // width left and right, then top and bottom length on the left and on the right.
        float t[9] = {};
        for (int i = 1; i <= 8; ++i) t[i] = sets->ReadLegacyFloat(ar);
        // Index 0 is the left cantilever, so support 1 has a left side only if that exists: 0 >= 1
        // - 1 holds, 0 >= 1 - 0 does not.
        const bool hasLeft = s - 1 >= 1 - spans->leftCantilever;
        const bool hasRight = s <= spans->numOfSpans + spans->rightCantilever;
        // Depth and width: of the one side an end support has, else of the
        // side that holds the drop.
        bool leftPair = true;
        if (s == 1 && !spans->leftCantilever) {
            leftPair = false;
        } else if (s == n && !spans->rightCantilever) {
            // If none of the tests decides, the left pair stays. With slabs of 200, a left pair of
            // 200 and 0 and a right pair of 350 and 2400, the right pair is taken.
            leftPair = true;
        } else if (t[1] > spans->slabDepth.Get(s - 1) && t[3] > 0.0f) {
            leftPair = true;
        } else if ((t[2] > spans->slabDepth.Get(s) && t[4] > 0.0f) ||
                   ((t[5] <= 0.0f || t[3] <= 0.0f) && t[7] > 0.0f && t[4] > 0.0f)) {
            leftPair = false;
        }
        dropDepth.At(s) = leftPair ? t[1] : t[2];
        dropWidth.At(s) = leftPair ? t[3] : t[4];

        // A drop as wide as the panel at its support is a band.
        const float width = dropWidth.Get(s);
        // The widths are compared exactly, so a drop only slightly narrower than the panel stays a
        // drop.
        const bool band = width > kNoValue && ((hasLeft && width == spans->panelWidth.Get(s - 1, 2)) ||
                                               (hasRight && width == spans->panelWidth.Get(s, 1)));
        // Token 9 is a column value and is read even if there are no columns to take it. Tokens 10
        // to 18 are read and dropped, which completes the 18.
        const float stiffness = sets->ReadLegacyFloat(ar);
        if (columns) columns->stiffnessPercent.At(s) = stiffness;
        for (int i = 10; i <= kLegacyTokensPerSupport; ++i) sets->ReadLegacyFloat(ar);
        if (!band) {
            lengthLeftTop.At(s) = t[5];
            lengthBottom.At(s, 1) = t[6];
            lengthRightTop.At(s) = t[7];
            lengthBottom.At(s, 2) = t[8];
            // A depth without any length or width makes no drop, so it is cleared.
            if (t[5] <= kNoValue && t[6] <= kNoValue && t[7] <= kNoValue && t[8] <= kNoValue &&
                dropWidth.Get(s) <= kNoValue) {
                dropDepth.At(s) = 0.0f;
            } else if (!external) {
                const float w = dropWidth.Get(s) * 0.5f;
                widthTop.At(s, 1) = widthBottom.At(s, 1) = w;
                widthTop.At(s, 2) = widthBottom.At(s, 2) = w;
            } else {
                const float e = spans->GetSupportEdgeDistance(s);
                widthTop.At(s, 1) = widthBottom.At(s, 1) = e;
                widthTop.At(s, 2) = widthBottom.At(s, 2) = dropWidth.Get(s) - e;
            }
        } else {
            // A band becomes a transverse beam: its lengths along the frame turn into the beam's
            // two sides, and top lengths of 300 and 300 give a width of 600. The beams then need
            // their detailed view. Without any length no beam is made.
            if (trans && (t[5] > kNoValue || t[6] > kNoValue || t[7] > kNoValue || t[8] > kNoValue)) {
                trans->transverseType.At(s) = 1;
                trans->transverseDepth.At(s) = dropDepth.Get(s);
                trans->transverseSideTop.At(s, 1) = t[5];
                trans->transverseSideBottom.At(s, 1) = t[6];
                trans->transverseSideTop.At(s, 2) = t[7];
                trans->transverseSideBottom.At(s, 2) = t[8];
                trans->transverseWidth.At(s) = t[5] + t[7];
                trans->detailView = 1;
            }
            // The band's concrete now belongs to the beam, so the drop is removed and not counted
            // twice.
            dropDepth.At(s) = 0.0f;
            dropWidth.At(s) = 0.0f;
        }
    }

    const bool beam = general && general->memberType == 1;
    // A second pass, because the continuity of a span needs the lengths of both its supports, and
    // support s + 1 was not filled yet in the first.
    for (int s = 1; s <= n; ++s) {
        if (beam) {
            dropType.At(s) = 0;
            continue;
        }
        // Looks at the spans on both sides, and at a cantilever only if it exists. Only drops that
        // meet count, not those that overlap.
        const bool continuous =
            ((s > 1 || spans->leftCantilever) && GetSpanDropContinuity(s - 1) == 1) ||
            ((s < n || spans->rightCantilever) && GetSpanDropContinuity(s) == 1);
        const float spacing = columns ? columns->transverseSpacing.Get(s) : 0.0f;
        // With an external panel the edge distance d is taken off both values, so an inner width
        // of 1500 and a spacing of 3000 with d = 250 compare 1250 with 2750. Otherwise the full
        // width is set against twice the spacing.
        auto widthAndPanel = [&](float d, float& w, float& p) {
            if (external) {
                w = widthTop.Get(s, 2) - d;
                p = spacing - d;
            } else {
                w = widthTop.Get(s, 1) + widthTop.Get(s, 2);
                p = 2.0f * spacing;
            }
        };
        bool small = false;
        float w = 0.0f, p = 0.0f;
        // Only real spans are looked at here, not cantilevers. Being too small on one side, in
        // length or in width, is enough.
        if (s < n) {
            widthAndPanel(spans->edgeDistance.Get(s, 0), w, p);
            if (lengthRightTop.Get(s) < spans->spanLength.Get(s) * kSmallDropFactor || w < p * kSmallDropFactor)
                small = true;
        }
        if (s > 1) {
            widthAndPanel(spans->edgeDistance.Get(s - 1, 1), w, p);
            if (lengthLeftTop.Get(s) < spans->spanLength.Get(s - 1) * kSmallDropFactor || w < p * kSmallDropFactor)
                small = true;
        }
        // This agrees with CheckDropType, which objects to type 0 on a small drop and to type 1 on
        // a continuous one.
        dropType.At(s) = small && !continuous ? 1 : 0;
    }
    // The simple-view lengths stay 0: the data set opens in the detailed
    // view.
    detailView = 1;
}
