#include "output/OutXLocation.h"

#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "platform/Archive.h"

OutXLocation::OutXLocation(CDruxDoc* doc) : OutputDataItem(doc) { captionId = 21727; }  // "Frame Properties"

FrameModel* OutXLocation::OutputModel() const {
    return document && FrameDocHooks().modelMode1 ? FrameDocHooks().modelMode1(*document) : nullptr;
}

void OutXLocation::ResetResults() { calculated = 0; }

int OutXLocation::IsInStepZone(float x) const {
    for (int i = 1; i <= stepCount; ++i)
        if (stepZones.Get(i, 0) < x && x < stepZones.Get(i, 1)) return 1;
    return 0;
}

void OutXLocation::PrepareSpanArrays(int spanRowCount) {
    const int n = spanRowCount > 0 ? spanRowCount : 1;
    for (MultiDimArray<float>* a : {&leftFlexureSection, &rightFlexureSection, &leftShearSection,
                                    &rightShearSection, &leftShearFace, &rightShearFace, &leftSupportFace,
                                    &rightSupportFace, &leftDropEdge, &rightDropEdge})
        a->Create(0.0f, n);
    specialPointX.Create(0.0f, 1);
    extraPointX.Create(0.0f, 1);
    extraPointCount = 0;
}

void OutXLocation::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(pointCount);
        points.Serialize(ar);
        spanPoints.Serialize(ar);
        sectionShapes.Serialize(ar);
        sectionProperties.Serialize(ar);
        SerializeBase(ar);
        return;
    }
    CDruxDoc* doc = ar.GetDocument() ? ar.GetDocument() : document;
    const int version = doc ? doc->GetFileVersion() : -1;
    pointCount = ar.ReadInt32();
    points.Serialize(ar);
    if (version >= 0 && version < 6004) {
        // Older files kept the span table as floats; it is not taken over
        // and the results have to be calculated again.
        MultiDimArray<float> older{0.0f, 0, 0};
        older.Serialize(ar);
        doc->SetResultsValid(false);
    } else {
        spanPoints.Serialize(ar);
    }
    sectionShapes.Serialize(ar);
    sectionProperties.Serialize(ar);
    SerializeBase(ar);
}
