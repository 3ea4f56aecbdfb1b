// The moment-magnification results of the column report, its slenderness
// verdict, and the keys that group the column's reinforcement.
#include <cstdio>
#include <string>

#include "design/column/OutColumn.h"
#include "platform/StringTable.h"

long long ReinforcementKey::Weight() const {
    long long w = 0;
    for (int v : values) w = w * 10 + v;
    return w;
}

int ReinforcementKey::BarFactor() const {
    if (values.empty() || values[0] != 0) return 0;
    return (values.size() > 3 ? values[3] : 0) + 1;
}

std::string ReinforcementKey::ToText() const {
    std::string text;
    char buf[16];
    for (int v : values) {
        std::snprintf(buf, sizeof buf, "%d", v);
        text += buf;
        text += "-";
    }
    return text;
}

bool ReinforcementKey::operator==(const ReinforcementKey& o) const {
    if (values.size() != o.values.size()) return false;
    for (size_t i = 0; i < std::min<size_t>(3, values.size()); ++i)
        if (values[i] != o.values[i]) return false;
    if (values.size() == 5) {
        const int kind = values[0], third = values[2];
        const bool fine = (kind == 3 && (third == 0 || third == 1 || third == 3)) || (kind == 5 && third == 0);
        if (fine) return values[3] == o.values[3] && values[4] == o.values[4];
    }
    return true;
}

void OutColumn::ReadSlendernessResults(int p) {
    slendernessResults[0] = slendernessResults[1] = slendernessResults[2] = 0.0f;
    const InteractionCurveInfo k = curveInfo.Get(p, kSlenderness, 1);
    const double nStar = slendernessInput.axialLoad;
    for (int i = k.PureMoment() - 1; i >= 1; --i) {
        const InteractionPoint a = interactionPoints.Get(p, kSlenderness, 1, i);
        const InteractionPoint b = interactionPoints.Get(p, kSlenderness, 1, i + 1);
        if (a.magnifiedMoment == 0.0f) return;
        const double na = static_cast<double>(a.phi) * a.axial, nb = static_cast<double>(b.phi) * b.axial;
        if (!(na > nStar)) continue;
        const double span = na - nb;
        const double t = span != 0.0 ? (nStar - nb) / span : 0.0;
        if (span != 0.0) slendernessResults[2] = static_cast<float>(b.magnifiedMoment + t * (a.magnifiedMoment - b.magnifiedMoment));
        const float u = a.bucklingLoad, w = b.bucklingLoad;
        if (span == 0.0 || w == 0.0f) {
            if (u == 0.0f) slendernessResults[1] = w;
            else if (w == 0.0f) slendernessResults[1] = u;
        } else {
            slendernessResults[1] = u == 0.0f ? w : static_cast<float>(w + t * (u - w));
        }
        if (span != 0.0)
            slendernessResults[0] = static_cast<float>(b.phi * b.moment + t * (a.phi * a.moment - b.phi * b.moment));
        return;
    }
}

std::string OutColumn::SlendernessVerdict() const {
    switch (slendernessState) {
    case 0: return LoadStr(33743);
    case 2: return LoadStr(33740) + LoadStr(33742);
    case 3: return LoadStr(33740) + LoadStr(33741);
    case -1: return LoadStr(33807);
    default: return std::string();
    }
}
