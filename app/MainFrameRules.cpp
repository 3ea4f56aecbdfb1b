#include "app/MainFrameRules.h"

#include <cctype>
#include <cmath>

#include "platform/Text.h"

namespace mainframe_rules {

std::vector<GateCheck> InputGateChecks(int p, bool fromMessage) {
    if (p < 0 || p > 16) return {};
    if (p == 0) {
        if (fromMessage) return {{1, -1, false}};
        return {};
    }
    int normalMax = 0;
    int messageMax = p - 1;
    if (p >= 1 && p <= 5) normalMax = 0;
    else if (p == 6) normalMax = 5, messageMax = 5;
    else if (p == 7 || p == 8) normalMax = 6;
    else if (p >= 9 && p <= 11) normalMax = 8, messageMax = 8;
    else if (p >= 12 && p <= 14) normalMax = 8, messageMax = 11;
    else normalMax = 8;  // 15, 16
    if (!fromMessage) return {{0, normalMax, true}};
    return {{1, messageMax, true}, {1, -1, false}};
}

int DockViewForView(int id, const DockContext& ctx) {
    if ((id == 9 || id == 10 || id == 11) && ctx.loadsGridOpen) return 88;
    if (id == 13 || id == 14) return 91;
    if (id == 16) return 90;
    if (id == 89) return 89;
    if (id < 0) return ctx.shownDockViewId;
    if (id >= 85 && id <= 87) return id;
    if (ctx.activeKind != 229) return -2;
    if (ctx.isMaterialsView || ctx.isReportWithMessages) return -1;
    int last = ctx.lastGraphicDockViewId;
    return (last >= 85 && last <= 87) ? last : 85;
}

std::vector<Cell> TileCells(int n, int mode, int w, int h) {
    std::vector<Cell> cells;
    if (n <= 0) return cells;
    int s = static_cast<int>(std::floor(std::sqrt(static_cast<double>(n))));
    int t = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    if (s < 1) s = 1;
    while (s * t < n) ++t;
    if (mode == 1) {
        int cw = w / s, ch = h / t;
        for (int i = 0; i < n; ++i) cells.push_back({(i % s) * cw, (i / s) * ch, cw, ch});
    } else {
        int cw = w / t, ch = h / s;
        for (int i = 0; i < n; ++i) cells.push_back({(i / s) * cw, (i % s) * ch, cw, ch});
    }
    return cells;
}

bool IsBackupOf(const std::string& backup, const std::string& doc) {
    size_t bdot = backup.rfind('.');
    size_t ddot = doc.rfind('.');
    if (bdot == std::string::npos || ddot == std::string::npos) return false;
    if (bdot + 1 >= backup.size() || backup[bdot + 1] != '~') return false;
    if (!EqualsNoCase(backup.substr(bdot + 2), doc.substr(ddot + 1))) return false;
    size_t us = backup.rfind('_', bdot);
    if (us == std::string::npos || us + 1 >= bdot) return false;
    for (size_t i = us + 1; i < bdot; ++i)
        if (!std::isdigit(static_cast<unsigned char>(backup[i]))) return false;
    return EqualsNoCase(backup.substr(0, us), doc.substr(0, ddot));
}

}  // namespace mainframe_rules
