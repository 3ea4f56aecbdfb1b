#include "input/loads/LoadRecords.h"

#include "platform/Archive.h"

namespace {

// The version announced by the loads read in progress (one frame file is
// read at a time, on the one thread that reads documents).
int loadRecordReadingVersion = loadrec::kNewestLayout;

// First versions that hold a field.
constexpr int kImpactFactorVersion = 6213;
constexpr int kLoadLengthVersion = 6206;

bool HoldsImpactFactor() { return loadrec::ReadingVersion() >= kImpactFactorVersion; }
bool HoldsLoadLength() { return loadrec::ReadingVersion() >= kLoadLengthVersion; }

}  // namespace

namespace loadrec {

int ReadingVersion() { return loadRecordReadingVersion; }

RecordVersion::RecordVersion(int version) : previous_(loadRecordReadingVersion) {
    loadRecordReadingVersion = version < 0 ? kNewestLayout : version;
}

RecordVersion::~RecordVersion() { loadRecordReadingVersion = previous_; }

}  // namespace loadrec

// ------------------------------------------------------------ readers

Archive& ReadLoadRecord(Archive& ar, LoadCaseInfo& r) {
    return ar.ReadFields(r.loadType, r.loadDefinition, r.liveLoadDeflectionCase);
}

Archive& ReadLoadRecord(Archive& ar, LineLoadRecord& r) {
    ar.ReadFields(r.leftRefColumn, r.leftDistance, r.leftLoad, r.rightRefColumn, r.rightDistance, r.rightLoad,
                  r.liveLoadReduction);
    r.impactFactor = 1.0f;
    if (HoldsImpactFactor()) ar >> r.impactFactor;
    return ar;
}

Archive& ReadLoadRecord(Archive& ar, AreaLoadRecord& r) {
    ar.ReadFields(r.leftRefColumn, r.leftDistance, r.leftWidth, r.rightRefColumn, r.rightDistance, r.rightWidth,
                  r.load, r.liveLoadReduction);
    r.impactFactor = 1.0f;
    if (HoldsImpactFactor()) ar >> r.impactFactor;
    return ar;
}

Archive& ReadLoadRecord(Archive& ar, PointLoadRecord& r) {
    ar.ReadFields(r.refColumn, r.distance, r.load, r.liveLoadReduction);
    r.impactFactor = 1.0f;
    if (HoldsImpactFactor()) ar >> r.impactFactor;
    ar.ReadFields(r.spareA, r.spareB, r.spareCode, r.spareC);
    r.loadLength = 0.0f;
    if (HoldsLoadLength()) ar >> r.loadLength;
    return ar;
}

Archive& ReadLoadRecord(Archive& ar, LoadSegmentRecord& r) {
    ar.ReadFields(r.refColumn, r.startDistance, r.startLoad, r.endDistance, r.endLoad, r.liveLoadReduction);
    r.impactFactor = 1.0f;
    if (HoldsImpactFactor()) ar >> r.impactFactor;
    return ar.ReadFields(r.loadKind, r.sourceRow, r.spareValue, r.spareCode, r.spareLink);
}

Archive& ReadLoadRecord(Archive& ar, ColumnActionRecord& r) {
    return ar.ReadFields(r.momentAbove, r.momentBelow, r.reaction, r.reversalMomentAbove, r.reversalMomentBelow,
                         r.reversalReaction);
}

Archive& ReadLoadRecord(Archive& ar, DiagramPointRecord& r) {
    return ar.ReadFields(r.location, r.moment, r.shear, r.reversalMoment, r.reversalShear);
}

// ------------------------------------------------------------ writers

Archive& WriteLoadRecord(Archive& ar, const LoadCaseInfo& r) {
    return ar << r.loadType << r.loadDefinition << r.liveLoadDeflectionCase;
}

Archive& WriteLoadRecord(Archive& ar, const LineLoadRecord& r) {
    return ar << r.leftRefColumn << r.leftDistance << r.leftLoad << r.rightRefColumn << r.rightDistance
              << r.rightLoad << r.liveLoadReduction << r.impactFactor;
}

Archive& WriteLoadRecord(Archive& ar, const AreaLoadRecord& r) {
    return ar << r.leftRefColumn << r.leftDistance << r.leftWidth << r.rightRefColumn << r.rightDistance
              << r.rightWidth << r.load << r.liveLoadReduction << r.impactFactor;
}

Archive& WriteLoadRecord(Archive& ar, const PointLoadRecord& r) {
    return ar << r.refColumn << r.distance << r.load << r.liveLoadReduction << r.impactFactor << r.spareA
              << r.spareB << r.spareCode << r.spareC << r.loadLength;
}

Archive& WriteLoadRecord(Archive& ar, const LoadSegmentRecord& r) {
    return ar << r.refColumn << r.startDistance << r.startLoad << r.endDistance << r.endLoad << r.liveLoadReduction
              << r.impactFactor << r.loadKind << r.sourceRow << r.spareValue << r.spareCode << r.spareLink;
}

Archive& WriteLoadRecord(Archive& ar, const ColumnActionRecord& r) {
    return ar << r.momentAbove << r.momentBelow << r.reaction << r.reversalMomentAbove << r.reversalMomentBelow
              << r.reversalReaction;
}

Archive& WriteLoadRecord(Archive& ar, const DiagramPointRecord& r) {
    return ar << r.location << r.moment << r.shear << r.reversalMoment << r.reversalShear;
}

// ------------------------------------------------------------ array elements

namespace {

template <class R>
void SerializeLoadRecord(Archive& ar, R& r) {
    if (ar.IsStoring())
        WriteLoadRecord(ar, r);
    else
        ReadLoadRecord(ar, r);
}

}  // namespace

void LoadCaseInfo::Serialize(Archive& ar) { SerializeLoadRecord(ar, *this); }
void LineLoadRecord::Serialize(Archive& ar) { SerializeLoadRecord(ar, *this); }
void AreaLoadRecord::Serialize(Archive& ar) { SerializeLoadRecord(ar, *this); }
void PointLoadRecord::Serialize(Archive& ar) { SerializeLoadRecord(ar, *this); }
void LoadSegmentRecord::Serialize(Archive& ar) { SerializeLoadRecord(ar, *this); }
void ColumnActionRecord::Serialize(Archive& ar) { SerializeLoadRecord(ar, *this); }
void DiagramPointRecord::Serialize(Archive& ar) { SerializeLoadRecord(ar, *this); }
