// The values the moment and shear reports of the frame analysis read, point
// by point, and the item's graphic report (its charts are built on the
// glyph floor above, through the hook it installs).
#include <cmath>

#include "document/DruxDoc.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"

namespace outframereports {

float ZeroSmall(float v) { return std::fabs(v) < 1e-5f ? 0.0f : v; }

}  // namespace outframereports

int OutFrame::LoadCaseDefinition(int loadCase) {
    InLoadsDataSet* loads = Loads();
    if (!loads || loadCase < 0 || loadCase >= loads->numOfLoadCases) return -1;
    return loads->loadCaseInfo.Get(loadCase + 1).loadDefinition;
}

int OutFrame::GetPointValues(int resultSet, int arg, int strip, int span, int pointInSpan, float& x, float& moment,
                             float& shear, float& moment2, float& shear2, float& location, float& location2,
                             int kind) {
    x = moment = shear = moment2 = shear2 = 0.0f;
    OutXLocation* xloc = Points();
    InSpansDataSet* spans = Spans();
    if (!xloc || !spans) return 0;
    const int point = xloc->spanPoints.Get(span, 1) + pointInSpan - 1;
    x = xloc->points.Get(point, 0) - spans->GetRowStart(span);
    const int s = strip - 1;
    const int pattern = arg == 33868 ? 1 : arg == 33869 ? 2 : 0;
    if (resultSet >= 10050 && resultSet <= 10052 && pattern != 0) {
        InDesignDataSet* design = Design();
        if (!design || design->patternForDeflection == 'N') return 0;
    }
    PointActions main{}, second{};
    const int v = arg == 21796 ? 9 : arg == 21797 ? 5 : 0;
    switch (resultSet) {
    case 10050: main = deflectionPointEnvelope.Get(pattern, s, point, 0); break;
    case 10051: main = deflectionPointEnvelope.Get(pattern, s, point, 2); break;
    case 10052: main = deflectionPointEnvelope.Get(pattern, s, point, 4); break;
    case 13365: main = transferPointEnvelope.Get(s, point, 0); break;
    case 13399: main = preExistingPointEnvelope.Get(s, point, 0); break;
    case 13400: main = constructionPointEnvelope.Get(s, point, 0); break;
    case 13401:
        main = characteristicPointEnvelope.Get(s, point, 0);
        second = characteristicPointEnvelope.Get(s, point, 1);
        break;
    case 21733:
        main = ultimatePointEnvelope.Get(s, point, v);
        second = ultimatePointEnvelope.Get(s, point, v + 1);
        break;
    case 21734:
        main = ultimatePointEnvelope.Get(s, point, v + 2);
        second = ultimatePointEnvelope.Get(s, point, v + 3);
        break;
    case 21735:
        main = servicePointEnvelope.Get(s, point, 0);
        second = servicePointEnvelope.Get(s, point, 1);
        break;
    case 33888:
        main = permanentPointEnvelope.Get(s, point, 0);
        second = permanentPointEnvelope.Get(s, point, 1);
        break;
    case 32962: main = prestressPointActions.Get(1, 1, s, point); break;
    case 32963: main = prestressPointActions.Get(2, 1, s, point); break;
    case 32964: main = prestressPointActions.Get(1, 0, s, point); break;
    case 32965: main = prestressPointActions.Get(2, 0, s, point); break;
    case 32966: {
        const int definition = LoadCaseDefinition(arg);
        const int c = arg + 1;
        if (definition == 3) {
            // The moving-load envelopes are numbered by the moving cases in
            // load-case order.
            int m = 0;
            for (int k = 0; k < arg; ++k)
                if (LoadCaseDefinition(k) == 3) ++m;
            const int j = kind == 15150 ? 0 : 2;
            main = movingLoadPointEnvelope.Get(m, s, point, j);
            second = movingLoadPointEnvelope.Get(m, s, point, j + 1);
            location = movingLoadLocation.Get(m, s, point, j);
            location2 = movingLoadLocation.Get(m, s, point, j + 1);
        } else {
            main = loadCasePointActions.Get(c, 0, s, point);
            if (definition == 2) second = loadCasePointActions.Get(c, 1, s, point);
        }
        break;
    }
    default: break;
    }
    using outframereports::ZeroSmall;
    moment = ZeroSmall(main.moment);
    shear = ZeroSmall(main.shear);
    moment2 = ZeroSmall(second.moment);
    shear2 = ZeroSmall(second.shear);
    return 1;
}

CGlyph* OutFrame::BuildGraphic(PrintViewState* view, int reportType, std::vector<int>* context) {
    // Nothing is charted before a run has given the document its results
    // (a new item counts as calculated until its first reset).
    if (!IsCalculated() || !document || !document->IsResultsValid()) return nullptr;
    const OutputGlyphHooks& hooks = OutputGlyphHooksRef();
    return hooks.buildGraphic ? hooks.buildGraphic(*this, view, reportType, context) : nullptr;
}
