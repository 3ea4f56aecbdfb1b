// Display names and sub-grid captions of data items, grids and views.
#include "document/GridDataItem.h"

#include "foundation/Language.h"
#include "platform/StringTable.h"

namespace {

struct TitleRow {
    std::vector<int> ids;
    int stringId;
};

const std::vector<TitleRow>& DisplayNames() {
    static const std::vector<TitleRow> rows = {
    {{0, 183, 184}, 64000},
    {{1}, 64001},
    {{2}, 64002},
    {{3}, 64003},
    {{4}, 64004},
    {{5}, 64005},
    {{6}, 64006},
    {{7, 92, 93}, 64007},
    {{8, 94, 95}, 64008},
    {{11}, 64009},
    {{12, 25, 123}, 64010},
    {{13, 118, 119}, 64011},
    {{14, 120, 121, 122, 611}, 64012},
    {{15, 196}, 64013},
    {{16, 110, 111, 112, 113, 114, 115, 116}, 10037},
    {{17}, 13430},
    {{18}, 458},
    {{19}, 64014},
    {{20}, 64015},
    {{21}, 64016},
    {{22, 192}, 64017},
    {{23}, 64018},
    {{24}, 64019},
    {{26, 216}, 64020},
    {{27}, 64021},
    {{28}, 64022},
    {{29}, 64023},
    {{31}, 64024},
    {{32}, 64025},
    {{33}, 64026},
    {{34}, 64027},
    {{35}, 64028},
    {{37}, 64029},
    {{38}, 64030},
    {{39}, 64031},
    {{41}, 64032},
    {{148, 149, 150, 151}, 64033},
    {{185, 261}, 64034},
    {{186}, 64035},
    {{187}, 64036},
    {{197, 624}, 64037},
    {{198}, 64038},
    {{200}, 64039},
    {{625}, 64040},
    {{626}, 64041},
    {{153}, 64042},
    {{154}, 64043},
    {{155, 156}, 64044},
    {{157}, 64045},
    {{158}, 64046},
    {{159}, 64047},
    {{160, 164}, 64048},
    {{161}, 64049},
    {{162}, 64050},
    {{163}, 64051},
    {{165}, 64052},
    {{166}, 64053},
    {{167}, 64054},
    {{168}, 64055},
    {{169}, 64056},
    {{170}, 64057},
    {{171}, 64058},
    {{172}, 64059},
    {{173}, 64060},
    {{174}, 64061},
    {{175}, 64062},
    {{176}, 64063},
    {{177}, 64064},
    {{178}, 64065},
    {{179}, 64066},
    {{180}, 64067},
    {{181}, 64068},
    {{182}, 64069},
    {{207}, 64070},
    {{208}, 64071},
    {{209}, 64072},
    {{210}, 64073},
    {{211}, 21943},
    {{212}, 21944},
    {{213}, 64074},
    {{214}, 21946},
    {{215}, 21947},
    {{268}, 64075},
    {{269}, 64076},
    {{270}, 64077},
    {{394}, 64078},
    {{395}, 64079},
    {{396}, 64080},
    };
    return rows;
}

const std::vector<TitleRow>& GridCaptions() {
    static const std::vector<TitleRow> rows = {
    {{92}, 64200},
    {{93}, 64201},
    {{94}, 64202},
    {{95}, 64203},
    {{96}, 64204},
    {{97}, 64205},
    {{98}, 64206},
    {{99}, 64207},
    {{100}, 64208},
    {{101}, 64209},
    {{102}, 64210},
    {{103}, 64211},
    {{104}, 64212},
    {{105}, 64213},
    {{106}, 64214},
    {{107}, 64215},
    {{108}, 64216},
    {{109}, 64217},
    {{110}, 64218},
    {{111}, 64219},
    {{112}, 64220},
    {{113, 204}, 64221},
    {{114}, 64222},
    {{115}, 64223},
    {{116}, 64224},
    {{118, 120}, 64225},
    {{119, 121}, 64226},
    {{122}, 64227},
    {{201}, 64228},
    {{202}, 64229},
    {{203}, 64230},
    {{205}, 64231},
    {{206}, 64232},
    {{267}, 64233},
    };
    return rows;
}

int Find(const std::vector<TitleRow>& rows, int id) {
    for (const TitleRow& r : rows)
        for (int i : r.ids)
            if (i == id) return r.stringId;
    return 0;
}

bool In(int id, std::initializer_list<int> ids) {
    for (int i : ids)
        if (i == id) return true;
    return false;
}

// Names joined from two words with the language's word separator.
const int kWordLoad = 64081;
const int kWordCases = 64082;
const int kWordCombinations = 64083;
const int kWordPretensioned = 64084;
const int kWordPrestressStrand = 64085;
const int kWordWire = 64086;

std::string Join(int a, int b) { return LoadStr(a) + LanguageWordSeparator() + LoadStr(b); }

}  // namespace

std::string CGridDataItem::GetDataItemTitle(int id) {
    if (In(id, {9, 96, 97, 98, 99, 100, 101, 102, 103, 104, 201, 202, 203, 204})) return Join(kWordLoad, kWordCases);
    if (In(id, {10, 105, 106, 107, 108, 109, 205, 206, 267})) return Join(kWordLoad, kWordCombinations);
    if (id == 36) return Join(kWordPretensioned, kWordPrestressStrand);
    if (id == 40) return Join(kWordPretensioned, kWordWire);
    int s = Find(DisplayNames(), id);
    return s ? LoadStr(s) : std::string();
}

std::string CGridDataItem::GetGridTitle(int gridId) {
    int s = Find(GridCaptions(), gridId);
    return s ? LoadStr(s) : std::string();
}
