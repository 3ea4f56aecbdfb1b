/*
 * Reads and writes the tendon force records, through an archive or from raw bytes. Serialize when
 * loading and TakeStored both end in the same ReadFieldsOf overloads, so the two ways of reading
 * agree on the order. The storing branches spell that order out a second time and have to change
 * together with the readers.
 */
#include "output/OutPrestressForces.h"

#include "platform/Archive.h"

namespace {

// The records' fields in the file's order, from the archive or from bytes
// already taken whole from it.
template <typename In>
void ReadFieldsOf(In& in, TendonPointForce& r) {
    in.ReadFields(r.reserved6, r.height, r.slope, r.transferForce, r.reserved5, r.serviceForce, r.reserved7);
    // Cleared because the file has no value for it; a record loaded over would otherwise keep its
    // old one.
    r.secondHeight = 0.0f;
}

template <typename In>
void ReadFieldsOf(In& in, TendonSpanForce& r) {
    in.ReadFields(r.reserved1, r.serviceForce, r.transferForce, r.spanValue1, r.spanValue2);
}

// Generic, so that overload resolution picks the reader by the record's type.
constexpr auto kReadFields = [](auto& in, auto& r) { ReadFieldsOf(in, r); };

}  // namespace

void TendonPointForce::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << reserved6 << height << slope << transferForce << reserved5 << serviceForce << reserved7;
        return;
    }
    ReadFieldsOf(ar, *this);
}

size_t TendonPointForce::StoredBytes() { return StoredRecordBytes<TendonPointForce>(kReadFields); }

void TendonPointForce::TakeStored(const uint8_t* p) { TakeStoredRecord(p, *this, kReadFields); }

void TendonSpanForce::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << reserved1 << serviceForce << transferForce << spanValue1 << spanValue2;
        return;
    }
    ReadFieldsOf(ar, *this);
}

size_t TendonSpanForce::StoredBytes() { return StoredRecordBytes<TendonSpanForce>(kReadFields); }

void TendonSpanForce::TakeStored(const uint8_t* p) { TakeStoredRecord(p, *this, kReadFields); }

OutPrestressForces::OutPrestressForces(CDruxDoc* doc) : OutputDataItem(doc) { captionId = 412; }  // "Prestress"

// Only the flag changes; the arrays keep their contents until the next calculation creates them
// anew.
void OutPrestressForces::ResetResults() { calculated = 0; }

void OutPrestressForces::Serialize(Archive& ar) {
    pointForces.Serialize(ar);
    spanForces.Serialize(ar);
    grossExtension.Serialize(ar);
    tendonStartPoint.Serialize(ar);
    tendonEndPoint.Serialize(ar);
    strandCount.Serialize(ar);
    tendonCount.Serialize(ar);
    SerializeBase(ar);
}
