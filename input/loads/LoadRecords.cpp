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

namespace {

// Each record's fields in the file's order, read from the archive or from
// bytes already taken whole from it (ArchiveBytes): one list of fields
// for both.
template <class In>
void ReadFieldsOf(In& in, LoadCaseInfo& r) {
    in.ReadFields(r.loadType, r.loadDefinition, r.liveLoadDeflectionCase);
}

template <class In>
void ReadFieldsOf(In& in, LineLoadRecord& r) {
    in.ReadFields(r.leftRefColumn, r.leftDistance, r.leftLoad, r.rightRefColumn, r.rightDistance, r.rightLoad,
                  r.liveLoadReduction);
    r.impactFactor = 1.0f;
    if (HoldsImpactFactor()) in >> r.impactFactor;
}

template <class In>
void ReadFieldsOf(In& in, AreaLoadRecord& r) {
    in.ReadFields(r.leftRefColumn, r.leftDistance, r.leftWidth, r.rightRefColumn, r.rightDistance, r.rightWidth,
                  r.load, r.liveLoadReduction);
    r.impactFactor = 1.0f;
    if (HoldsImpactFactor()) in >> r.impactFactor;
}

template <class In>
void ReadFieldsOf(In& in, PointLoadRecord& r) {
    in.ReadFields(r.refColumn, r.distance, r.load, r.liveLoadReduction);
    r.impactFactor = 1.0f;
    if (HoldsImpactFactor()) in >> r.impactFactor;
    in.ReadFields(r.spareA, r.spareB, r.spareCode, r.spareC);
    r.loadLength = 0.0f;
    if (HoldsLoadLength()) in >> r.loadLength;
}

template <class In>
void ReadFieldsOf(In& in, LoadSegmentRecord& r) {
    in.ReadFields(r.refColumn, r.startDistance, r.startLoad, r.endDistance, r.endLoad, r.liveLoadReduction);
    r.impactFactor = 1.0f;
    if (HoldsImpactFactor()) in >> r.impactFactor;
    in.ReadFields(r.loadKind, r.sourceRow, r.spareValue, r.spareCode, r.spareLink);
}

template <class In>
void ReadFieldsOf(In& in, ColumnActionRecord& r) {
    in.ReadFields(r.momentAbove, r.momentBelow, r.reaction, r.reversalMomentAbove, r.reversalMomentBelow,
                  r.reversalReaction);
}

template <class In>
void ReadFieldsOf(In& in, DiagramPointRecord& r) {
    in.ReadFields(r.location, r.moment, r.shear, r.reversalMoment, r.reversalShear);
}

constexpr auto kReadFields = [](auto& in, auto& r) { ReadFieldsOf(in, r); };

}  // namespace

Archive& ReadLoadRecord(Archive& ar, LoadCaseInfo& r) { ReadFieldsOf(ar, r); return ar; }
Archive& ReadLoadRecord(Archive& ar, LineLoadRecord& r) { ReadFieldsOf(ar, r); return ar; }
Archive& ReadLoadRecord(Archive& ar, AreaLoadRecord& r) { ReadFieldsOf(ar, r); return ar; }
Archive& ReadLoadRecord(Archive& ar, PointLoadRecord& r) { ReadFieldsOf(ar, r); return ar; }
Archive& ReadLoadRecord(Archive& ar, LoadSegmentRecord& r) { ReadFieldsOf(ar, r); return ar; }
Archive& ReadLoadRecord(Archive& ar, ColumnActionRecord& r) { ReadFieldsOf(ar, r); return ar; }
Archive& ReadLoadRecord(Archive& ar, DiagramPointRecord& r) { ReadFieldsOf(ar, r); return ar; }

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

#define LOAD_RECORD_FORMS(R)                                          \
    void R::Serialize(Archive& ar) { SerializeLoadRecord(ar, *this); } \
    size_t R::StoredBytes() { return StoredRecordBytes<R>(kReadFields); } \
    void R::TakeStored(const uint8_t* p) { TakeStoredRecord(p, *this, kReadFields); }

LOAD_RECORD_FORMS(LoadCaseInfo)
LOAD_RECORD_FORMS(LineLoadRecord)
LOAD_RECORD_FORMS(AreaLoadRecord)
LOAD_RECORD_FORMS(PointLoadRecord)
LOAD_RECORD_FORMS(LoadSegmentRecord)
LOAD_RECORD_FORMS(ColumnActionRecord)
LOAD_RECORD_FORMS(DiagramPointRecord)
#undef LOAD_RECORD_FORMS
