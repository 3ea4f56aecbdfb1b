// The frame analysis's results in the frame file and the archive form of
// its records.

#include <bit>
#include <cstddef>
#include <type_traits>

#include "document/DruxDoc.h"
#include "foundation/MyUtil.h"
#include "output/OutFrame.h"
#include "platform/Archive.h"

// The operators here give each result and load record its stored form, a bare run of fields with
// no tag or length of its own. Reading therefore has to name the fields in exactly the order
// writing does. OutFrame::Serialize picks the version, and SerializeAtVersion then passes the
// result arrays through SerializeSet one after another in a fixed order.
Archive& operator<<(Archive& ar, const PointActions& r) { return ar << r.moment << r.shear << r.value2 << r.value3; }
Archive& operator>>(Archive& ar, PointActions& r) { return ar >> r.moment >> r.shear >> r.value2 >> r.value3; }

// Reads a point record as the file's version holds it. Before 6.6.8 it has three floats (12
// bytes), from then on four (16 bytes). For the older form r.value3 is not touched and keeps what
// the caller had in it.
void ReadPointActions(Archive& ar, PointActions& r, int fileVersion) {
    ar >> r.moment >> r.shear >> r.value2;
    if (fileVersion >= CMyUtil::MakeVersionNumber(6, 6, 8, 0)) ar >> r.value3;
}

// This order must stay that of the struct's memory, because SerializeSet may load the same bytes
// by a straight copy. kActionsAsBytes checks the struct's offsets, not this operator: swapping
// reaction and value3 here alone would go unnoticed and load them exchanged.
Archive& operator<<(Archive& ar, const SupportActions& r) {
    return ar << r.momentAbove << r.momentBelow << r.reaction << r.value3 << r.rotation << r.shortening;
}
Archive& operator>>(Archive& ar, SupportActions& r) {
    return ar >> r.momentAbove >> r.momentBelow >> r.reaction >> r.value3 >> r.rotation >> r.shortening;
}

Archive& operator<<(Archive& ar, const MemberLinearLoad& r) {
    // The cast fixes the member number at 32 bits in the file, whatever integer type the field
    // has.
    return ar << static_cast<int32_t>(r.member) << r.startPosition << r.startValue << r.endPosition << r.endValue;
}
Archive& operator>>(Archive& ar, MemberLinearLoad& r) {
    // Read through a 32-bit local to match the width written, then converted to the field's own
    // type.
    int32_t member = 0;
    ar >> member >> r.startPosition >> r.startValue >> r.endPosition >> r.endValue;
    r.member = member;
    return ar;
}

Archive& operator<<(Archive& ar, const MemberPointLoad& r) {
    return ar << static_cast<int32_t>(r.member) << r.position << r.force;
}
Archive& operator>>(Archive& ar, MemberPointLoad& r) {
    int32_t member = 0;
    ar >> member >> r.position >> r.force;
    r.member = member;
    return ar;
}

Archive& operator<<(Archive& ar, const MemberPointMoment& r) {
    return ar << static_cast<int32_t>(r.member) << r.position << r.moment;
}
Archive& operator>>(Archive& ar, MemberPointMoment& r) {
    int32_t member = 0;
    ar >> member >> r.position >> r.moment;
    r.member = member;
    return ar;
}

Archive& operator<<(Archive& ar, const MemberEndResults& r) {
    return ar << r.momentStart << r.momentEnd << r.axial << r.rotationStart << r.rotationEnd << r.deflectionStart
              << r.deflectionEnd << r.shearStart << r.shearEnd;
}
Archive& operator>>(Archive& ar, MemberEndResults& r) {
    return ar >> r.momentStart >> r.momentEnd >> r.axial >> r.rotationStart >> r.rotationEnd >> r.deflectionStart >>
           r.deflectionEnd >> r.shearStart >> r.shearEnd;
}

namespace frameresultsfile {

// A point record of 6.6.8 and later (four floats) and a support record (four
// floats, two doubles) lie in the file as they lie in memory on a
// little-endian machine.
constexpr bool kActionsAsBytes =
    std::endian::native == std::endian::little && std::is_trivially_copyable_v<PointActions> &&
    std::is_trivially_copyable_v<SupportActions> && sizeof(PointActions) == 16 &&
    offsetof(PointActions, shear) == 4 && offsetof(PointActions, value2) == 8 && offsetof(PointActions, value3) == 12 &&
    sizeof(SupportActions) == 32 && offsetof(SupportActions, momentBelow) == 4 &&
    offsetof(SupportActions, reaction) == 8 && offsetof(SupportActions, value3) == 12 &&
    offsetof(SupportActions, rotation) == 16 && offsetof(SupportActions, shortening) == 24;

// One result set: the point array, then the support array. Loading, the
// records that are whole in the bytes left are copied in one go where their
// file form is their memory form; a record cut short is read field by field
// and fails as it always did.
void SerializeSet(Archive& ar, int fileVersion, MultiDimArray<PointActions>& points,
                  MultiDimArray<SupportActions>& supports) {
    const auto readPoint = [fileVersion](Archive& a, PointActions& r) { ReadPointActions(a, r, fileVersion); };
    const bool asBytes = kActionsAsBytes && ar.IsLoading();
    // A 12-byte record of an older file cannot be copied over a 16-byte one: every record after
    // the first would start in the wrong place. Those files take the field-by-field reader.
    if (asBytes && fileVersion >= CMyUtil::MakeVersionNumber(6, 6, 8, 0))
        points.LoadRecord<true>(ar, readPoint);
    else
        points.LoadWith(ar, readPoint);
    // Support records have one form at every version, so only the direction and the memory layout
    // decide here.
    if (asBytes)
        supports.LoadRecord<true>(ar, [](Archive& a, SupportActions& r) { a >> r; });
    else
        supports.Serialize(ar);
}

}  // namespace frameresultsfile

// Storing uses the program's own version. Loading prefers the archive's document to the frame's
// own; with neither, or with a negative file version, the program's version stands.
void OutFrame::Serialize(Archive& ar) {
    int version = CMyUtil::GetProgramVersionNumber();
    if (ar.IsLoading()) {
        CDruxDoc* doc = ar.GetDocument() ? ar.GetDocument() : document;
        if (doc && doc->GetFileVersion() >= 0) version = doc->GetFileVersion();
    }
    SerializeAtVersion(ar, version);
}

// The sequence of calls is the file format: nothing written here names a set, so a set moved,
// added or dropped needs a version test on loading. When storing, fileVersion is ignored and the
// current form is written.
void OutFrame::SerializeAtVersion(Archive& ar, int fileVersion) {
    using frameresultsfile::SerializeSet;
    // Storing, every part is written.
    const int v = ar.IsStoring() ? CMyUtil::GetProgramVersionNumber() : fileVersion;
    const bool storing = ar.IsStoring();

    tendonSecondaryActions.Serialize(ar);
    SerializeSet(ar, v, loadCasePointActions, loadCaseSupportActions);
    SerializeSet(ar, v, unitSpanPointActions, unitSpanSupportActions);
    // Files up to 6203 go straight on to the prestress set, and these four arrays are left as they
    // were.
    if (storing || v > 6203) {
        SerializeSet(ar, v, alternateSpanPointActions, alternateSpanSupportActions);
        SerializeSet(ar, v, movingLoadPointEnvelope, movingLoadSupportEnvelope);
    }
    // Tested apart from the envelopes: a file of 6204 or 6205 has the moving-load envelopes but no
    // locations.
    if (storing || v > 6205) movingLoadLocation.Serialize(ar);
    // From here to the quake set no version is tested, so these sets are read from files of every
    // version.
    SerializeSet(ar, v, prestressPointActions, prestressSupportActions);
    SerializeSet(ar, v, liveCasePointActions, liveCaseSupportActions);
    SerializeSet(ar, v, patternPointActions, patternSupportActions);

    SerializeSet(ar, v, ultimatePointEnvelope, ultimateSupportEnvelope);
    SerializeSet(ar, v, servicePointEnvelope, serviceSupportEnvelope);
    SerializeSet(ar, v, permanentPointEnvelope, permanentSupportEnvelope);
    SerializeSet(ar, v, characteristicPointEnvelope, characteristicSupportEnvelope);
    SerializeSet(ar, v, transferPointEnvelope, transferSupportEnvelope);
    SerializeSet(ar, v, preExistingPointEnvelope, preExistingSupportEnvelope);
    SerializeSet(ar, v, constructionPointEnvelope, constructionSupportEnvelope);
    SerializeSet(ar, v, deflectionPointEnvelope, deflectionSupportEnvelope);

    // The unfactored gravity envelope; the ultimate pattern envelope is not
    // kept (every run rebuilds it).
    SerializeSet(ar, v, twoSlotPointEnvelope, twoSlotSupportEnvelope);
    SerializeSet(ar, v, livePointEnvelope, liveSupportEnvelope);
    SerializeSet(ar, v, liveCasePointEnvelope, liveCaseSupportEnvelope);
    SerializeSet(ar, v, windPointEnvelope, windSupportEnvelope);
    SerializeSet(ar, v, quakePointEnvelope, quakeSupportEnvelope);

    // The tail is the four extremes, then a 16-bit and a 32-bit integer, the widths ReadInt16 and
    // ReadInt32 take back below.
    if (storing) {
        for (float e : extremes) ar << e;
        ar << static_cast<int16_t>(deflectionPatterns);
        ar << static_cast<int32_t>(calculated);
        return;
    }
    for (float& e : extremes) ar >> e;
    // Each of these two values has its own test; one the file is too old to hold consumes no bytes
    // and keeps its present value.
    if (v >= CMyUtil::MakeVersionNumber(6, 4, 0, 0)) deflectionPatterns = ar.ReadInt16();
    if (v >= 6003) calculated = ar.ReadInt32();
}
