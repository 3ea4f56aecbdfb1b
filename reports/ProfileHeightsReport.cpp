// The text report "Prestress Profiles": per tendon and strip the profile
// heights at the ends of the profile segments and at the critical profile
// points, one table per span.
#include <memory>
#include <string>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/Glyph.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "output/OutFrame.h"
#include "output/OutPrestressForces.h"
#include "platform/StringTable.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProvider.h"

namespace profileheightsreport {

constexpr int kStrSpan = 21346;
constexpr int kStrLocation = 15101;
constexpr int kStrHeight = 32780;
constexpr int kStrCriticalPoints = 33541;
constexpr int kStrProfileHeights = 33542;

// A table of two rows (location, height) for span k with `values` value
// columns after the three header columns.
CReportGrid* SpanTable(PrintViewState* view, short span, int values) {
    auto* table = new CReportGrid(view);
    table->SetUnifyColumnWidths(true);
    table->SetQuantitiesInColumns(0);
    table->SetColumnCount(3 + values);
    table->SetRowCount(2);
    table->SetHeaderRowCount(0);
    table->SetHeaderColumnCount(3);
    table->SetMarginsInChars(0, 0, 0, 0);
    table->SetCellText(0, 0, LoadStr(kStrSpan) + " " + std::to_string(span));
    table->SetCellText(0, 1, LoadStr(kStrLocation));
    table->SetCellText(1, 1, LoadStr(kStrHeight));
    table->SetColumnUnit(InPrestressDataSet::GetReportUnitId(0), 0);
    table->SetColumnUnit(InPrestressDataSet::GetReportUnitId(1), 1);
    return table;
}

CGlyph* Group(PrintViewState* view, const std::string& title) {
    auto* g = new CGlyph(view);
    g->SetMarginsInChars(1, 1, 1, 1);
    g->SetHeaderText(title);
    return g;
}

}  // namespace profileheightsreport

bool CReportProvider::ProfileHeightsShown(CFrameDoc* doc) {
    FrameDataSets* sets = doc ? doc->GetDataSets() : nullptr;
    InPrestressDataSet* prestress = sets ? sets->GetPrestressDataSet() : nullptr;
    return prestress && sets->GetSpansDataSet() && prestress->GetTendonProf() && prestress->tendonCount >= 1;
}

CGlyph* CReportProvider::BuildProfileHeightsReport(CFrameDoc* doc, PrintViewState* view) {
    using namespace profileheightsreport;
    if (!ProfileHeightsShown(doc)) return nullptr;
    FrameDataSets* sets = doc->GetDataSets();
    InPrestressDataSet* prestress = sets->GetPrestressDataSet();
    InSpansDataSet* spans = sets->GetSpansDataSet();
    TendonProf* prof = prestress->GetTendonProf();
    OutFrame* titles = doc->GetOutFrame();
    OutPrestressForces* forces = doc->GetOutPrestressForces();
    const int extensionUnit = forces ? forces->GetColumnUnitId(0, 6) : 652;
    auto root = std::make_unique<CGlyph>(view);
    root->SetMarginsInChars(1, 1, 1, 1);
    const int strips = prestress->GetStripCount();
    MultiDimArray<float> locations;
    locations.Create(0.0f, 20);
    for (short t = 1; t <= prestress->tendonCount; ++t) {
        for (short s = 1; s <= strips; ++s) {
            const float extension = forces ? forces->grossExtension.Get(s, t) : 0.0f;
            std::string title =
                titles ? titles->FormatStripTitle(s, 1, t, 1, extension, extensionUnit) : std::string();
            title += " - " + prestress->FormatTendonDescription(t, s);
            CGlyph* group = new CGlyph(view);
            group->SetHeaderText(title);
            root->AddChild(group);
            const short first = prestress->firstSpan.Get(t, s), last = prestress->lastSpan.Get(t, s);
            const float duct = prestress->ductMaterial.Get(t, s).ductDepth;

            CGlyph* heights = Group(view, LoadStr(kStrProfileHeights));
            for (short k = first; k <= last; ++k) {
                const short n = prof->pointCounts.Get(t, s, k);
                const float spanStart = spans->spanPosition.Get(k, 1);
                CReportGrid* table = SpanTable(view, k, n + 1);
                for (short i = 0; i <= n; ++i) {
                    const float b = prof->pointX.Get(t, s, k, i);
                    float h = 0, slope = 0;
                    prof->GetProfileAt(t, s, b, &h, &slope);
                    // The tendon's two ends are written at the duct's
                    // centre, as the tendon grid gives them.
                    if ((k == first && i == 0) || (k == last && i == n)) h += duct / 2.0f;
                    prestress->RoundToDisplayStep(&h);
                    table->SetCellValue(0, 3 + i, b - spanStart);
                    table->SetCellValue(1, 3 + i, h);
                }
                heights->AddChild(table);
            }
            group->AddChild(heights);

            CGlyph* critical = Group(view, LoadStr(kStrCriticalPoints));
            for (short k = first; k <= last; ++k) {
                short m = 0;
                prestress->CollectSpanProfileLocations(t, s, k, &m, &locations);
                const float spanStart = spans->spanPosition.Get(k, 1);
                CReportGrid* table = SpanTable(view, k, m);
                for (short i = 1; i <= m; ++i) {
                    const float p = locations.Get(i);
                    float h = 0, slope = 0;
                    prof->GetProfileAt(t, s, p, &h, &slope);
                    table->SetCellValue(0, 2 + i, p - spanStart);
                    table->SetCellValue(1, 2 + i, h);
                }
                critical->AddChild(table);
            }
            group->AddChild(critical);
        }
    }
    return root.release();
}
