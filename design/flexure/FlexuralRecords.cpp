#include "design/flexure/FlexuralRecords.h"

#include "platform/Archive.h"

Archive& operator<<(Archive& ar, const FaceResultRecord& r) {
    if (!ar.IsStoring()) ar.Fail(ArchiveException::readOnly);
    ar << r.designArea << r.secondMomentOfArea << r.tensionDepth << r.runMaximum << r.reinfDepth << r.designCapacity
       << r.reinfKind << r.sizeRow << r.barCount << r.barSpacing << r.neutralAxisDepth << r.crackBarSpacing
       << r.crackBarDiameter << r.typeRow << r.layoutTypeValue << r.runValue << r.layoutValue;
    return ar;
}

Archive& operator>>(Archive& ar, FaceResultRecord& r) {
    if (!ar.IsLoading()) ar.Fail(ArchiveException::writeOnly);
    ar >> r.designArea >> r.secondMomentOfArea >> r.tensionDepth >> r.runMaximum >> r.reinfDepth >> r.designCapacity >>
        r.reinfKind >> r.sizeRow >> r.barCount >> r.barSpacing >> r.neutralAxisDepth >> r.crackBarSpacing >>
        r.crackBarDiameter >> r.typeRow >> r.layoutTypeValue >> r.runValue >> r.layoutValue;
    return ar;
}

Archive& operator<<(Archive& ar, const LayerSummary& r) {
    if (!ar.IsStoring()) ar.Fail(ArchiveException::readOnly);
    ar << r.kind << r.ref1 << r.ref2 << r.depth << r.area << r.inputRef << r.minAreaFactor;
    return ar;
}

Archive& operator>>(Archive& ar, LayerSummary& r) {
    if (!ar.IsLoading()) ar.Fail(ArchiveException::writeOnly);
    ar >> r.kind >> r.ref1 >> r.ref2 >> r.depth >> r.area >> r.inputRef >> r.minAreaFactor;
    return ar;
}
