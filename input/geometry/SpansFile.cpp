// The spans' record in the frame file, its XML form, and the spans' part
// of the legacy text frame file.
#include <utility>

#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "foundation/XmlWriter.h"
#include "input/geometry/GeometryVersion.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/Archive.h"

namespace spans_file {

// Files beyond these versions hold the reserved span and support arrays,
// then the flange width profile.
constexpr int kLastVersionWithoutReservedArrays = 6207;
constexpr int kLastVersionWithoutFlangeProfile = 6208;
constexpr int kMaxSpans = 99;
// Tokens of one member in the legacy text file.
constexpr int kLegacyTokensPerMember = 31;

}  // namespace spans_file

void InSpansDataSet::Serialize(Archive& ar) {
    using namespace spans_file;
    if (IsStoringXml(ar)) {
        CDruxDoc* doc = ar.GetDocument();
        MyXMLUtil::WriteStartTag(ar, "SpanData", doc->GetXmlIndent());
        doc->IncXmlIndent();
        const int level = doc->GetXmlIndent();
        MyXMLUtil::WriteElement(ar, "numOfSpans", static_cast<int16_t>(numOfSpans), level);
        MyXMLUtil::WriteElement(ar, "leftCantilever", static_cast<int16_t>(leftCantilever), level);
        MyXMLUtil::WriteElement(ar, "rightCantilever", static_cast<int16_t>(rightCantilever), level);
        MyXMLUtil::WriteElement(ar, "numOfSupports", static_cast<int16_t>(numOfSupports), level);
        MyXMLUtil::WriteElement(ar, "totalLength", totalLength, level);
        geomdata::WriteArrayXml(ar, "slabDepth", slabDepth, level);
        geomdata::WriteArrayXml(ar, "spanLength", spanLength, level);
        geomdata::WriteArrayXml(ar, "slabDesignWidth", slabDesignWidth, level);
        geomdata::WriteArrayXml(ar, "panelWidth", panelWidth, level);
        geomdata::WriteArrayXml(ar, "edgeDistance", edgeDistance, level);
        geomdata::WriteArrayXml(ar, "columnStripWidth", columnStripWidth, level);
        geomdata::WriteArrayXml(ar, "middleStripWidth", middleStripWidth, level);
        geomdata::WriteArrayXml(ar, "spanPosition", spanPosition, level);
        geomdata::WriteArrayXml(ar, "edgePosition", edgePosition, level);
        geomdata::WriteArrayXml(ar, "clearSpan", clearSpan, level);
        MyXMLUtil::WriteElement(ar, "flangeWidthPointCount", static_cast<int16_t>(flangeWidthPointCount), level);
        geomdata::WriteArrayXml(ar, "flangeWidthPoints", flangeWidthPoints, level);
        doc->DecXmlIndent();
        MyXMLUtil::WriteEndTag(ar, "SpanData", doc->GetXmlIndent());
        return;
    }
    if (ar.IsStoring()) {
        ar << numOfSpans << leftCantilever << rightCantilever << numOfSupports << totalLength;
        reserved.Serialize(ar);
        slabDepth.Load(ar);
        spanLength.Load(ar);
        slabDesignWidth.Load(ar);
        panelWidth.Load(ar);
        edgeDistance.Load(ar);
        columnStripWidth.Load(ar);
        middleStripWidth.Load(ar);
        spanPosition.Load(ar);
        edgePosition.Load(ar);
        clearSpan.Load(ar);
        reservedSpanValues1.Load(ar);
        reservedSpanValues2.Load(ar);
        reservedSupportFlags.Load(ar);
        reservedSupportValues.Load(ar);
        ar << flangeWidthPointCount;
        flangeWidthPoints.Load(ar);
    } else {
        FrameDataSets::ReadReplacing(*this, itemList, [&ar](InSpansDataSet& target) { target.LoadRecord(ar); });
    }
    savedLeftEndLength = spanLength.Get(0);
    savedRightEndLength = spanLength.Get(numOfSpans + 1);
}

void InSpansDataSet::LoadRecord(Archive& ar) {
    using namespace spans_file;
    const int version = geomdata::RecordVersion(*this);
    ar >> numOfSpans >> leftCantilever >> rightCantilever >> numOfSupports >> totalLength;
    // Every data set indexes by these: a record that breaks them is damaged.
    if (numOfSpans < 0 || numOfSpans > kMaxSpans || (leftCantilever != 0 && leftCantilever != 1) ||
        (rightCantilever != 0 && rightCantilever != 1) || numOfSupports != numOfSpans + 1)
        ar.Fail(ArchiveException::badIndex);
    reserved.Serialize(ar);
    const int n = numOfSpans;
    lengthChanged.Create(0, n + 2);
    widthChanged.Create(0, n + 2);
    slabDepth.Load(ar);
    spanLength.Load(ar);
    slabDesignWidth.Load(ar);
    panelWidth.Load(ar);
    edgeDistance.Load(ar);
    columnStripWidth.Load(ar);
    middleStripWidth.Load(ar);
    spanPosition.Load(ar);
    edgePosition.Load(ar);
    clearSpan.Load(ar);
    if (version > kLastVersionWithoutReservedArrays) {
        reservedSpanValues1.Load(ar);
        reservedSpanValues2.Load(ar);
        reservedSupportFlags.Load(ar);
        reservedSupportValues.Load(ar);
    } else {
        reservedSpanValues1.Create(0.0f, numOfSupports + 1);
        reservedSpanValues2.Create(0.0f, numOfSupports + 1);
        reservedSupportFlags.Create(0, n + 1, 2);
        reservedSupportValues.Create(0.0f, n + 1, 2);
    }
    if (version > kLastVersionWithoutFlangeProfile) {
        ar >> flangeWidthPointCount;
        flangeWidthPoints.Load(ar);
        // The profile is read up to its count: a count beyond the points
        // stored is damage.
        if (flangeWidthPointCount < 0 || flangeWidthPointCount >= flangeWidthPoints.GetExtent(0))
            ar.Fail(ArchiveException::badIndex);
    } else {
        flangeWidthPoints.Create(0.0f, 1, 2);
        UpdateFlangeWidthZones();
    }
}

void InSpansDataSet::ReadLegacy(Archive& ar, int mode, float version) {
    using namespace spans_file;
    FrameDataSets* sets = GetDataSets();
    if (!sets) ar.Fail(ArchiveException::genericException, "spans outside a frame");
    const int n = numOfSpans;
    if (mode != 1) {
        for (int i = GetFirstMember(); i <= GetLastMember(); ++i)
            for (int t = 0; t < kLegacyTokensPerMember; ++t) sets->ReadLegacyFloat(ar);
    } else {
        numOfSupports = static_cast<short>(n + 1);
        const short keepLeft = leftCantilever, keepRight = rightCantilever;
        CreateArrays(n);
        leftCantilever = keepLeft;
        rightCantilever = keepRight;
        reservedSupportFlags.Create(0, n + 1, 2);
        reservedSupportValues.Create(0.0f, n + 1, 2);
        InBeamsDataSet* beams = geomdata::ItemAs<InBeamsDataSet>(itemList, 3);
        if (beams) beams->CreateArrays(n);
        InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
        // Design widths of the full-width and averaged one-strip frames
        // come from the panel widths.
        const bool noDesignWidth =
            general && general->numOfStrips == 1 &&
            ((general->stripTypeIdx == 1 && general->stripWidthType == 1) ||
             (general->stripTypeIdx == 3 && general->stripWidthType == 2));
        for (int i = GetFirstMember(); i <= GetLastMember(); ++i) {
            spanLength.At(i) = sets->ReadLegacyFloat(ar);
            slabDepth.At(i) = sets->ReadLegacyFloat(ar);
            slabDesignWidth.At(i) = sets->ReadLegacyFloat(ar);
            if (noDesignWidth) slabDesignWidth.At(i) = 0.0f;
            const float beamDepth = sets->ReadLegacyFloat(ar);
            const float beamTop = sets->ReadLegacyFloat(ar);
            const float beamBottom = sets->ReadLegacyFloat(ar);
            if (beams) {
                beams->beamDepth.At(i) = beamDepth;
                beams->beamWidthTop.At(i) = beamTop;
                beams->beamWidthBottom.At(i) = beamBottom;
            }
            sets->ReadLegacyFloat(ar);
            sets->ReadLegacyFloat(ar);
            panelWidth.At(i, 1) = sets->ReadLegacyFloat(ar);
            panelWidth.At(i, 2) = sets->ReadLegacyFloat(ar);
            const float edge = sets->ReadLegacyFloat(ar);
            edgeDistance.At(i, 0) = edge;
            edgeDistance.At(i, 1) = edge;
            for (int t = 12; t <= kLegacyTokensPerMember; ++t) sets->ReadLegacyFloat(ar);
        }
    }
    savedLeftEndLength = spanLength.Get(0);
    savedRightEndLength = spanLength.Get(n + 1);
}
