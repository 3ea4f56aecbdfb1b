// The element records of the frame analysis: the actions at a calculation
// point and at a support, the loads placed on the members of the strip
// model, the end results of a member in one analysis case, and one member
// of the member table that the strip model is built from.
#pragma once

#include <vector>

class Archive;

// The actions at one calculation point. The support-load cases keep the
// deflection x 1000 (mm) in value3.
struct PointActions {
    float moment = 0.0f;  // kNm, sagging positive
    float shear = 0.0f;   // kN
    float value2 = 0.0f;
    float value3 = 0.0f;

    // In the file: the four floats in this order (16 bytes); a file older
    // than 6.6.8 holds the first three only (12 bytes).
    static constexpr unsigned kArchiveMinBytes = 12;
};

// The actions at one support line. The whole reaction is reaction + value3:
// a record of one case carries the shear of the span row on the left in
// reaction and that of the row on the right in value3; a record built by
// factoring and adding carries it whole in reaction.
struct SupportActions {
    float momentAbove = 0.0f;  // kNm, column above the floor
    float momentBelow = 0.0f;  // kNm, column below
    float reaction = 0.0f;     // kN
    float value3 = 0.0f;       // kN
    double rotation = 0.0;     // elastic rotation of the support joint
    double shortening = 0.0;   // its vertical displacement, m

    static constexpr unsigned kArchiveMinBytes = 32;  // four floats, two doubles
};

// d + factor x r, field by field: r's reaction and value3 each into its
// own (the sum of case records as they are, not yet factored whole).
inline void AddScaledSupport(SupportActions& d, const SupportActions& r, float factor) {
    d.momentAbove += r.momentAbove * factor;
    d.momentBelow += r.momentBelow * factor;
    d.reaction += r.reaction * factor;
    d.value3 += r.value3 * factor;
    d.rotation += r.rotation * static_cast<double>(factor);
    d.shortening += r.shortening * static_cast<double>(factor);
}

// A linearly varying load on a member (a distributed load in kN/m, or the
// ordinates of a moment diagram in kNm); positions in m from the member's
// start joint. A negative position is a fraction of the member's length.
struct MemberLinearLoad {
    int member = 0;
    double startPosition = 0.0;
    float startValue = 0.0f;
    double endPosition = 0.0;
    float endValue = 0.0f;

    static constexpr unsigned kArchiveMinBytes = 28;
};

struct MemberPointLoad {
    int member = 0;
    double position = 0.0;
    float force = 0.0f;

    static constexpr unsigned kArchiveMinBytes = 16;
};

struct MemberPointMoment {
    int member = 0;
    double position = 0.0;
    float moment = 0.0f;

    static constexpr unsigned kArchiveMinBytes = 16;
};

// The end results of one member in one analysis case.
struct MemberEndResults {
    float momentStart = 0.0f;
    float momentEnd = 0.0f;
    float axial = 0.0f;
    double rotationStart = 0.0;
    double rotationEnd = 0.0;
    double deflectionStart = 0.0;  // y displacement of the start joint, m
    double deflectionEnd = 0.0;
    float shearStart = 0.0f;  // (momentStart + momentEnd) / length
    float shearEnd = 0.0f;

    static constexpr unsigned kArchiveMinBytes = 52;
};

// The records in the frame file: every field in declaration order, 4-byte
// fields as 4 bytes, doubles as 8, nothing between them. A writer on a
// loading archive or a reader on a storing one raises the archive's
// exception for the wrong direction.
Archive& operator<<(Archive& ar, const PointActions& r);
Archive& operator>>(Archive& ar, PointActions& r);
// A record of a file of the given version: below 6.6.8 the three first
// fields only, value3 keeping its value.
void ReadPointActions(Archive& ar, PointActions& r, int fileVersion);
Archive& operator<<(Archive& ar, const SupportActions& r);
Archive& operator>>(Archive& ar, SupportActions& r);
Archive& operator<<(Archive& ar, const MemberLinearLoad& r);
Archive& operator>>(Archive& ar, MemberLinearLoad& r);
Archive& operator<<(Archive& ar, const MemberPointLoad& r);
Archive& operator>>(Archive& ar, MemberPointLoad& r);
Archive& operator<<(Archive& ar, const MemberPointMoment& r);
Archive& operator>>(Archive& ar, MemberPointMoment& r);
Archive& operator<<(Archive& ar, const MemberEndResults& r);
Archive& operator>>(Archive& ar, MemberEndResults& r);

// The member table of one design strip, from which the strip's model is
// built: the spanning members of every span row in order along the row,
// each with its section and the position of its end along the frame (m from
// the start of the first span row the frame has), and the column members
// at the support lines (their lengths are the frame properties').
struct StripMemberTable {
    struct SpanMember {
        double area = 0.0;     // m2
        double inertia = 0.0;  // m4
        double endX = 0.0;     // m
    };
    struct ColumnMember {
        bool present = false;
        double area = 0.0;
        double inertia = 0.0;
    };
    double spanModulus = 0.0;    // kN/m2 (MPa x 1000)
    double columnModulus = 0.0;  // kN/m2
    std::vector<std::vector<SpanMember>> spanRows;  // [span row 0..numOfSpans + 1]
    std::vector<ColumnMember> below;                // [support line 1..numOfSupports], index 0 unused
    std::vector<ColumnMember> above;

    bool IsEmpty() const {
        for (const auto& row : spanRows)
            if (!row.empty()) return false;
        return true;
    }
};
