#include "output/OutDeflect.h"

#include <cstdint>
#include <cstring>

#include "foundation/UnitContext.h"
#include "platform/Archive.h"

OutDeflect::OutDeflect(CDruxDoc* doc) : OutputDataItem(doc) {
    captionId = 13364;  // "Deflection"
    patternCount = 1;
}

void OutDeflect::ResetResults() { calculated = 0; }

void OutDeflect::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        deflection.Serialize(ar);
        spanResults.Serialize(ar);
        designComments.Serialize(ar);
        deflectionEnvelope.Serialize(ar);
        SerializeBase(ar);
        return;
    }
    // The item's first form starts with a one-dimensional record (the
    // float array `results`); the present one with the four-dimensional
    // deflections. The first field tells them apart before anything is
    // read; either way a malformed record raises the archive's exception
    // and the results block drops the frame's results.
    int32_t dims = -1;
    if (ar.BytesLeft() >= 4) std::memcpy(&dims, ar.Data() + ar.Position(), 4);
    if (dims == 1) {
        MultiDimArray<float> r{0.0f, 0};
        r.Serialize(ar);
        SerializeBase(ar);
        results = std::move(r);
        return;
    }
    // Read into fresh arrays and taken over only when the whole record,
    // the flag included, is read: a damaged or cut record leaves no
    // half-read arrays behind.
    MultiDimArray<double> d{0.0, 1, 1, 1, 1}, s{0.0, 0, 0, 0, 0, 0}, e{0.0, 1, 1, 1, 1};
    MultiDimArray<CStr> c{CStr(), 1, 1, 1};
    d.Serialize(ar);
    s.Serialize(ar);
    c.Serialize(ar);
    e.Serialize(ar);
    SerializeBase(ar);
    deflection = std::move(d);
    spanResults = std::move(s);
    designComments = std::move(c);
    deflectionEnvelope = std::move(e);
    // One pattern, or all, even and odd spans loaded.
    patternCount = static_cast<short>(deflection.GetExtent(0) >= 3 ? 3 : 1);
}

CGlyph* OutDeflect::BuildTable(PrintViewState* view, int reportId, std::vector<int>* context) {
    const int id = context && !context->empty() ? context->front() : reportId;
    return BuildHookedTable(view, id, context);
}

CGlyph* OutDeflect::BuildGraphic(PrintViewState* view, int reportType, std::vector<int>* context) {
    return BuildHookedGraphic(view, reportType, context);
}

short OutDeflect::PatternOfReport(int reportId) {
    return reportId == 33868 ? 1 : reportId == 33869 ? 2 : 0;
}

int OutDeflect::GetColumnUnitId(int, int line) {
    const int u = Units().GetUnitFormatId();
    switch (line) {
    case 1: case 4: case 7: case 10: return u == 0 ? 694 : u == 1 ? 690 : u == 2 ? 692 : 652;
    case 3: case 6: case 9: case 12: return u == 0 ? 694 : u == 1 ? 693 : u == 2 ? 691 : 694;
    case 0: case 2: case 5: case 8: case 11: return 735;
    default: return 0;
    }
}
