// The load-combination tables: their grid columns, the factor rules of
// every combination kind by load type, design-code family and row type
// code, the rows the program makes itself (the default combinations and
// the pre-existing and construction rows), and their clean-up.
//
// Families of designCodeFamily: 0 AS3600, 1 ACI-318, 2 Eurocode 2,
// 3 BS 8110, 4 AS1480/81, 10 CSA A23.3. A row's type code tells which
// formula it stands for: 0-7 and 40 dead and live load rows, 10-15 wind,
// 20-23 earthquake, 30-35 snow; deflection rows 0 short term, 1 permanent,
// 2 initial; 50 a row the user added. The rules touch codes 0 to 50 only.

#include <optional>
#include <span>

#include "document/ColoredCellList.h"
#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitFormat.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "platform/StringTable.h"

namespace {

constexpr uint32_t kComboChangedColour = kColourError;
// Compared with the design code index, not the family: IS 456 has no family number of its own, so
// the service rules learn of it through the separate is456 input.
constexpr int kIs456CodeIndex = 8;

// Descriptions of the default rows.
constexpr int kStrDeadLoad = 21668;
constexpr int kStrLiveLoad = 21669;
constexpr int kStrWindLoad = 21670;
constexpr int kStrEarthquake = 21671;
constexpr int kStrSnowLoad = 21682;
constexpr int kStrShortTermDeflection = 10050;
constexpr int kStrPermanentDeflection = 10051;
constexpr int kStrInitialDeflection = 10052;
constexpr int kStrTransfer = 10065;
constexpr int kStrPreExisting = 13399;
constexpr int kStrConstruction = 13400;

// The values are matched with designCodeFamily, so they can't be renumbered. Wherever a rule or a
// row count depends on the family, a new one needs its own column in ByFamily and its own case in
// the Create functions.
enum ComboFamily { kFamilyAs = 0, kFamilyAci = 1, kFamilyEc = 2, kFamilyBs = 3, kFamilyAs1480 = 4, kFamilyCsa = 10 };

// Guards the ultimate rules. Many of their codes end in a default of 0, which would be written to
// the table; with an unknown family UltimateRule gives no value instead, and the cells keep what
// they hold.
bool IsKnownFamily(int family) {
    return family == kFamilyAs || family == kFamilyAci || family == kFamilyEc || family == kFamilyBs ||
           family == kFamilyAs1480 || family == kFamilyCsa;
}

using Factor = std::optional<float>;  // empty: the cell stays as it is

using RuleInputs = LoadFactorRuleInputs;

// The value of a family's column of a rule line.
Factor ByFamily(const RuleInputs& in, float as, float aci, float ec, float bs, float as1480, float csa) {
    // The six values come in a fixed order and are all floats, so a swapped pair still compiles.
    // The order is AS3600, ACI, Eurocode, BS 8110, AS1480, CSA, in each rule line below.
    switch (in.family) {
        case kFamilyAs: return as;
        case kFamilyAci: return aci;
        case kFamilyEc: return ec;
        case kFamilyBs: return bs;
        case kFamilyAs1480: return as1480;
        case kFamilyCsa: return csa;
        default: return std::nullopt;
    }
}

// --- ultimate rules

Factor UltimateSelfWeight(const RuleInputs& in, int code) {
    // gPlus is the adverse dead factor and gMinus the beneficial one. Rows mostly come in pairs
    // with the same live or lateral factors, the even code with gp and the odd one with gm, so
    // that both the heaviest and the lightest dead load are covered.
    const float gp = in.gPlus, gm = in.gMinus;
    // With the 6.10a/b basis tm reduces the adverse dead factor in the ordinary rows, while rows 4
    // to 7 keep it whole and reduce the live load instead. With gPlus 1.35, tm 0.85, liveFactor
    // 1.5 and tc 0.7, row 0 gets 1.1475 dead and 1.5 live, row 4 gets 1.35 dead and 1.05 live.
    const float ecDead = in.eurocodeB ? gp * in.tm : gp;
    switch (code) {
        case 0: case 10: case 30: return ByFamily(in, gp, gp, ecDead, gp, gp, gp);
        case 1: case 11: case 31: return ByFamily(in, gm, gm, gm, gm, gm, gm);
        case 2: case 32: return ByFamily(in, gp, gp, ecDead, in.tm, gp, gp);
        case 3: return ByFamily(in, gm, gm, gm, 0, gm, gm);
        // These codes belong to the 6.10a/b basis alone. Under another basis or family the result
        // is empty rather than 0, so a row that still carries such a code isn't overwritten.
        case 4: case 6: case 14: case 34: return in.eurocodeB ? Factor(gp) : std::nullopt;
        case 5: case 7: case 15: case 35: return in.eurocodeB ? Factor(gm) : std::nullopt;
        case 12: return ByFamily(in, gp, gp, ecDead, in.tm, 0, gp);
        case 13: return ByFamily(in, gm, 0, gm, 0, 0, gm);
        case 20: return ByFamily(in, 1, gp, 1, gp, gp, 1);
        case 21: return ByFamily(in, 1, gm, 1, gm, gm, 1);
        case 22: return ByFamily(in, 1, gp, 1, in.tm, 0, 1);
        case 23: return ByFamily(in, 1, 0, 1, 0, 0, 1);
        case 33: return ByFamily(in, gm, gp, gm, 0, 0, gm);
        // The dead load row takes the mean of the adverse dead and the live factor: 1.2 and 1.5
        // give 1.35. CSA has a fixed 1.4 here. The live, wind, earthquake and snow rules have no
        // case for 40 and so give 0 in this row.
        case 40: {
            const float half = (gp + in.q) * 0.5f;
            return ByFamily(in, half, half, half, half, half, 1.4f);
        }
        // A 0 is a value and gets written; an empty result leaves the cell alone. Moving a code
        // from one to the other changes whether a factor already in the table survives.
        default: return 0.0f;
    }
}

// Follows the self-weight rule except for the codes caught here, so a change to UltimateSelfWeight
// reaches initial dead load, and extra dead load below, as well.
Factor UltimateInitialDead(const RuleInputs& in, int code) {
    if (code == 3 && in.family == kFamilyEc && in.eurocodeB) return in.gMinus * in.tm;
    if (code == 12 && in.family == kFamilyAs1480) return in.gPlus;
    if (code == 30 && in.family == kFamilyAs1480) return in.tm;
    // A row the user added keeps its initial dead factor, since no value is returned.
    if (code == 50) return std::nullopt;
    return UltimateSelfWeight(in, code);
}

// Differs from self-weight in three AS1480 rows: 12 and 22 take the adverse dead factor where
// self-weight has 0, and 32 takes tm.
Factor UltimateExtraDead(const RuleInputs& in, int code) {
    if ((code == 12 || code == 22) && in.family == kFamilyAs1480) return in.gPlus;
    if (code == 32 && in.family == kFamilyAs1480) return in.tm;
    return UltimateSelfWeight(in, code);
}

Factor UltimateLive(const RuleInputs& in, int code) {
    const float q = in.q;
    switch (code) {
        case 0: case 1: return ByFamily(in, q, q, q, q, q, q);
        case 2: return ByFamily(in, q, q, q, in.tm, q, q);
        case 3: return ByFamily(in, q, q, q, 0, 0, q);
        // The 6.10a side of the pair: live load is reduced by tc, in rows with one variable load
        // (4, 5) and in those that combine several (6, 7).
        case 4: case 5: case 6: case 7: return in.eurocodeB ? Factor(in.tc * q) : std::nullopt;
        // Live load accompanies wind here. The Eurocode column multiplies the combination factor
        // by the live factor, 0.7 * 1.5 = 1.05, whereas AS3600 and CSA use tc as the complete
        // factor. The wind and snow rules treat their accompanying factors in the same way.
        case 12: return ByFamily(in, in.tc, 1, in.tc * q, in.tm, 0, in.tc);
        case 13: case 33: return ByFamily(in, in.tc, 0, in.tc * q, 0, 0, in.tc);
        case 21: return ByFamily(in, in.tl, 0, in.tl * q, 0, 0, in.tc);
        case 22: return ByFamily(in, 0, 1, 0, in.tm, 0, 0);
        case 23: return ByFamily(in, in.tl, 0, in.tl * q, 0, 0, in.tl);
        case 32: return ByFamily(in, in.tc, 0.8f, in.tc * q, in.tm, 0, in.tc);
        default: return 0.0f;
    }
}

Factor UltimateWind(const RuleInputs& in, int code) {
    const float w = in.w;
    switch (code) {
        // In rows 2 and 3 live load leads and wind accompanies it, so the Eurocode column is q *
        // wc: 1.5 * 0.6 = 0.9. In rows 10 to 13 wind leads and has its full factor w.
        case 2: return ByFamily(in, in.wc, 0, in.q * in.wc, in.tm, 0, in.wc);
        case 3: return ByFamily(in, in.wc, 0, in.q * in.wc, 0, 0, in.wc);
        case 6: case 7: case 14: case 15: return in.eurocodeB ? Factor(in.q * in.wc) : std::nullopt;
        case 10: case 11: return ByFamily(in, w, w, w, w, w, w);
        case 12: return ByFamily(in, w, w, w, in.tm, 0, w);
        case 13: return ByFamily(in, w, 0, w, 0, 0, w);
        case 22: case 23: return ByFamily(in, in.wl, 0, w * in.wl, 0, 0, 0);
        case 32: return ByFamily(in, in.wc, 0.8f, w * in.wc, 0, 0, in.tc);
        case 33: return ByFamily(in, in.wc, 1, w * in.wc, 0, 0, in.tc);
        // These codes give no value, so wind cells in such rows stay as they are instead of
        // falling to the default 0.
        case 41: case 42: case 43: return std::nullopt;
        default: return 0.0f;
    }
}

Factor UltimateEarthquake(const RuleInputs& in, int code) {
    const float e = in.e;
    switch (code) {
        // Earthquake has a factor in the rows of its own group only; every other code gives 0, so
        // earthquake never adds to a dead, live, wind or snow row.
        case 20: case 21: return ByFamily(in, e, e, e, e, e, e);
        case 22: return ByFamily(in, e, e, e, in.tm, e, 0);
        case 23: return ByFamily(in, e, 0, e, 0, 0, 0);
        default: return 0.0f;
    }
}

Factor UltimateSnow(const RuleInputs& in, int code) {
    const float q = in.q;
    switch (code) {
        // Snow as the accompanying load. ACI uses constants, 0.5 here and 0.2 in row 22, so
        // changing the snow factors of the data set has no effect on those ACI cells.
        case 2: return ByFamily(in, in.sc, 0.5f, q * in.sc, in.tm, 0, in.sc);
        case 3: case 12: return ByFamily(in, in.sc, 0.5f, q * in.sc, 0, 0, in.sc);
        case 6: case 7: case 34: case 35: return in.eurocodeB ? Factor(q * in.sc) : std::nullopt;
        case 13: return ByFamily(in, in.sc, 0, q * in.sc, 0, 0, in.sc);
        case 22: return ByFamily(in, 0, 0.2f, 0, 0, 0, in.sl);
        case 23: return ByFamily(in, in.sl, 0, q * in.sl, 0, 0, 0);
        // In rows 30 to 33 snow is the leading variable load and takes the live-load factor q;
        // there is no separate ultimate factor for snow among the inputs.
        case 30: case 31: return ByFamily(in, q, q, q, q, q, q);
        case 32: return ByFamily(in, q, q, q, in.tm, q, q);
        case 33: return ByFamily(in, q, q, q, 0, 0, q);
        default: return 0.0f;
    }
}

// Sends a load type to its rule. Alternate live, wind and earthquake types have no case here:
// ApplyCaseCell passes the base type in their place, and a type passed on unchanged would get no
// value.
Factor UltimateRule(const RuleInputs& in, short loadType, int code) {
    if (!IsKnownFamily(in.family)) return std::nullopt;
    switch (loadType) {
        case InLoadsDataSet::kSelfWeight: return UltimateSelfWeight(in, code);
        case InLoadsDataSet::kInitialDead: return UltimateInitialDead(in, code);
        case InLoadsDataSet::kExtraDead: return UltimateExtraDead(in, code);
        case InLoadsDataSet::kLiveLoad: return UltimateLive(in, code);
        case InLoadsDataSet::kWindLoad: return UltimateWind(in, code);
        case InLoadsDataSet::kEarthquakeLoad: return UltimateEarthquake(in, code);
        case InLoadsDataSet::kSnowLoad: return UltimateSnow(in, code);
        default: return std::nullopt;
    }
}

// --- service rules

bool IsDeadType(short loadType) {
    return loadType == InLoadsDataSet::kSelfWeight || loadType == InLoadsDataSet::kInitialDead ||
           loadType == InLoadsDataSet::kExtraDead;
}

// Tm / Q of the IS 456 rows (0 when there is no live-load factor).
float TmOverQ(const RuleInputs& in) { return in.q != 0.0f ? in.tm / in.q : 0.0f; }

// Dead loads have a service factor of 1 in the rows the program makes, and the short-term and
// characteristic tables share this rule. Codes without a case give 0.
Factor ServiceDead(const RuleInputs& in, int code) {
    switch (code) {
        case 0: case 1: case 2: case 3: case 10: case 11: case 30: case 31: return 1.0f;
        case 12: return in.family == kFamilyEc ? 1.0f : 0.0f;
        default: return 0.0f;
    }
}

// The short-term (characteristic = false) and characteristic service rules.
Factor ServiceRule(const RuleInputs& in, short loadType, int code, bool characteristic) {
    // The two tables share one set of rows and differ in few cells: live load in rows 0 and 1,
    // wind in 10 and 11, and CSA snow in 11. There the characteristic table has the full load
    // where the short-term one has the short-term factor, except for CSA snow.
    const bool csa = in.family == kFamilyCsa;
    if (IsDeadType(loadType)) return ServiceDead(in, code);
    switch (loadType) {
        case InLoadsDataSet::kLiveLoad:
            if (code == 0 || code == 1) return characteristic ? 1.0f : in.ts;
            // For IS 456 the accompanying service factor is derived from the ultimate ones: tm 1.2
            // and live factor 1.5 give 0.8. With a live factor of 0 the helper returns 0 and
            // avoids the division. Wind and snow in row 11 do the same.
            if (code == 11) return csa ? in.wc : (in.is456 ? TmOverQ(in) : in.tl);
            if (code == 31) return csa ? 0.0f : in.tl;
            return 0.0f;
        case InLoadsDataSet::kWindLoad:
            if (code == 1) return in.wl;
            if (code == 10) return characteristic ? 1.0f : in.ws;
            if (code == 11) return in.is456 ? TmOverQ(in) : (characteristic ? 1.0f : in.ws);
            if (code == 31) return csa ? 0.0f : in.wl;
            return 0.0f;
        case InLoadsDataSet::kEarthquakeLoad:
            // Earthquake has no part in the service rows. The explicit 0 clears a factor left from
            // an earlier load type of the column.
            return 0.0f;
        case InLoadsDataSet::kSnowLoad:
            if (code == 1) return in.sl;
            if (code == 11) return csa ? (characteristic ? in.ss : 1.0f) : (in.is456 ? TmOverQ(in) : in.sl);
            if (code == 30 || code == 31) return csa ? 0.0f : 1.0f;
            return 0.0f;
        default:
            return std::nullopt;
    }
}

Factor PermanentRule(const RuleInputs& in, short loadType, int code) {
    // Permanent tables hold codes 0, 1, 10 and 30 when the program makes them, and dead load
    // counts in full in each. The variable loads below enter with their long-term factors, in the
    // rows of their own group.
    if (IsDeadType(loadType)) return (code == 0 || code == 1 || code == 10 || code == 30) ? 1.0f : 0.0f;
    switch (loadType) {
        case InLoadsDataSet::kLiveLoad: return (code == 0 || code == 1) ? in.tl : 0.0f;
        case InLoadsDataSet::kWindLoad: return code == 10 ? in.wl : 0.0f;
        case InLoadsDataSet::kSnowLoad: return code == 30 ? (in.family == kFamilyCsa ? 0.0f : in.sl) : 0.0f;
        default: return std::nullopt;
    }
}

Factor DeflectionRule(const RuleInputs& in, short loadType, int code) {
    // The code is the deflection row less one: 0 short term, 1 permanent, 2 initial. Anything else
    // leaves the cell unchanged.
    if (code < 0 || code > 2) return std::nullopt;
    switch (loadType) {
        case InLoadsDataSet::kSelfWeight:
        case InLoadsDataSet::kInitialDead: return 1.0f;
        // In the initial row self-weight and initial dead load act alone, so extra dead load gets
        // 0 there, as does live load on the next lines.
        case InLoadsDataSet::kExtraDead: return code == 2 ? 0.0f : 1.0f;
        case InLoadsDataSet::kLiveLoad: return code == 0 ? in.ts : (code == 1 ? in.tl : 0.0f);
        default: return std::nullopt;
    }
}

// The transfer, pre-existing and construction rows start from self-weight alone. Lateral and snow
// types get no value from this rule; what happens to their cells is decided in ApplyCaseCell.
Factor StageRule(short loadType) {
    switch (loadType) {
        case InLoadsDataSet::kSelfWeight: return 1.0f;
        case InLoadsDataSet::kInitialDead:
        case InLoadsDataSet::kExtraDead:
        case InLoadsDataSet::kLiveLoad: return 0.0f;
        default: return std::nullopt;
    }
}

bool InCodes(int code, int from, int to) { return code >= from && code <= to; }

// The description of rows the program makes: the string table's text,
// read without a copy where the built-in text stands.
CStr RowText(int stringId) {
    return CStr(StrView(stringId).data());
}

// Opens n rows of the default element before row `at` of a combination
// table of which `rows` rows (row 0 included) are in use, making it at
// least that long first. A table without cells is made at its new size at
// once: what making it room and inserting into it would give.
template <class T>
void OpenComboRows(MultiDimArray<T>& table, int at, int n, int rows) {
    // InsertSlices isn't used on a table without cells. Resizing to the rows in use plus n gives
    // the same size: 1 row in use and n = 5 make 6 rows, with row 0 and rows 1 to 5.
    if (!table.allocated) {
        table.Resize(std::max(table.GetExtent(0), rows) + n);
        return;
    }
    // The table may be shorter than the row count says, so it is brought up to that length first;
    // otherwise the insert position could lie beyond its end.
    if (table.GetExtent(0) < rows) table.Resize(rows);
    table.InsertSlices(0, at, n);
}

// The same for a factor table, which also has at least `columns` columns.
void OpenComboRows(MultiDimArray<float>& table, int at, int n, int rows, int columns) {
    // The width never shrinks: a table that is already wider than asked for keeps its columns and
    // the factors in them.
    columns = std::max(table.GetExtent(1), columns);
    if (!table.allocated) {
        table.Resize(std::max(table.GetExtent(0), rows) + n, columns);
        return;
    }
    if (table.GetExtent(0) < rows || table.GetExtent(1) < columns)
        table.Resize(std::max(table.GetExtent(0), rows), columns);
    table.InsertSlices(0, at, n);
}

}  // namespace

// ------------------------------------------------------------ grid columns

void InLoadsDataSet::UpdateCombinationGridColumns() {
    // Must run after numOfLoadCases has changed, since the widths derive from it. Without a
    // current unit format the shared temporary one takes the new counts.
    CUserDefinedFormat* format = Units().GetUnitFormat();
    if (!format) format = CUserDefinedFormat::GetTempFormat();
    // Ultimate rows have two prestress columns, adverse and beneficial, the other kinds one.
    // Column 0 comes on top: with 4 load cases the ultimate table needs 7 columns, 0 to 6, with
    // the cases in 3 to 6, and the others need 6.
    format->SetGridColumnCount(105, numOfLoadCases + 3);
    for (int grid : {106, 267, 107, 108, 109, 205, 206}) format->SetGridColumnCount(grid, numOfLoadCases + 2);
    // The document that owns the loads keeps its copy of the table.
    if (CDruxDoc* doc = itemList ? itemList->GetDocument() : nullptr)
        doc->SetGridColumnTable(CUnitFormat::GetGridColumnTable());
}

// ------------------------------------------------------------ rules

short InLoadsDataSet::EurocodeCombinationBasis() const {
    // Without a general data set the basis is 0, which gives the ordinary Eurocode rows and no
    // 6.10a/b rows.
    const InGeneralDataSet* general = General();
    return general ? general->eurocodeCombinationBasis : 0;
}

// Without a general data set the frame counts as not prestressed, and ApplyDefaultFactors leaves
// the prestress columns alone.
char InLoadsDataSet::PrestressFlag() const {
    const InGeneralDataSet* general = General();
    return general ? general->GetPrestressedIndicator() : 'N';
}

LoadFactorRuleInputs InLoadsDataSet::FactorRuleInputs() const {
    const InGeneralDataSet* general = General();
    // Both conditions matter: the basis may still be 1 from an earlier choice while another code
    // family is active, and the rules test eurocodeB without looking at the family again.
    const bool eurocodeB = designCodeFamily == kFamilyEc && general && general->eurocodeCombinationBasis == 1;
    // The fields are filled by position, and fifteen of them are floats in a row. The order here
    // has to match the struct, since a mix-up would compile and put wrong factors in the tables.
    return {deadFactorAdverse, deadFactorBeneficial, liveFactor,   windFactor,   earthquakeFactor,
            factorTc,          factorTm,             factorTs,     factorTl,     windFactorTc,
            windFactorTs,      windFactorTl,         snowFactorTc, snowFactorTs, snowFactorTl,
            designCodeFamily,  eurocodeB,            general && general->designCodeIdx == kIs456CodeIndex};
}

// For a single cell. Loops gather the inputs once and call the overload below, so that all their
// cells are computed from one set of factors.
void InLoadsDataSet::ApplyFactorRule(int kind, short loadType, short row, short column) {
    ApplyFactorRule(kind, loadType, row, column, FactorRuleInputs());
}

void InLoadsDataSet::ApplyFactorRule(int kind, short loadType, short row, short column,
                                     const LoadFactorRuleInputs& in) {
    // Row 0 of the tables is not a combination; rows run from 1 to the count.
    if (row < 1) return;
    // The characteristic rows are read through the short-term table.
    const int countKind = kind == kCharacteristic ? kShortTerm : kind;
    if (row > combinationCount.Get(countKind)) return;
    Factor value;
    if (kind == kTransfer || kind == kPreExisting || kind == kConstruction) {
        // The stage rows read the load type alone; the others the factors
        // and the frame's code.
        value = StageRule(loadType);
    } else {
        const int code = ComboTypes(countKind).Get(row);
        // A code outside the known range is ignored before any rule sees it, as the defaults of
        // the rules would otherwise write 0 into that row.
        if (code < 0 || code > kUserComboType) return;
        switch (kind) {
            case kUltimate: value = UltimateRule(in, loadType, code); break;
            case kShortTerm: value = ServiceRule(in, loadType, code, false); break;
            case kCharacteristic: value = ServiceRule(in, loadType, code, true); break;
            case kPermanent: value = PermanentRule(in, loadType, code); break;
            case kDeflection: value = DeflectionRule(in, loadType, code); break;
            default: break;
        }
    }
    if (!value) return;
    MultiDimArray<float>& factors = ComboFactors(kind);
    // The table isn't enlarged here. A cell outside it is dropped silently, so rows and columns
    // must exist before factors are applied, through EnsureComboRows or InsertComboRows.
    if (row < factors.GetExtent(0) && column >= 0 && column < factors.GetExtent(1)) factors.At(row, column) = *value;
}

void InLoadsDataSet::ApplyPrestressRule(int kind, short row, short column) {
    if (row < 1 || row > combinationCount.Get(kind)) return;
    float value = servicePrestressFactor;
    // Ultimate rows multiply the service factor by the adverse one in column 1 and by the
    // beneficial one in column 2: 0.9 and 1.2 give 1.08. Any other column is left alone, because
    // it belongs to a load case. The other kinds take the service factor as it is.
    if (kind == kUltimate) {
        if (column == 1)
            value = servicePrestressFactor * prestressFactorAdverse;
        else if (column == 2)
            value = servicePrestressFactor * prestressFactorBeneficial;
        else
            return;
    }
    MultiDimArray<float>& factors = ComboFactors(kind);
    if (row >= factors.GetExtent(0) || column >= factors.GetExtent(1)) return;
    factors.At(row, column) = value;
    // Table rows count from 1 and grid rows from 0, hence row - 1; the columns agree.
    if (notifyViews == 1 && itemList)
        itemList->HighlightCells(ComboGrid(kind), row - 1, column, row - 1, column, kComboChangedColour, 0, 0, 0,
                                 true);
}

// One cell of a load case's column by the dispatch of its load type; rows
// is the variant for default rows (else the variant for a case).
void InLoadsDataSet::ApplyCaseCell(int kind, short loadCase, short row, short column, bool rows,
                                   const LoadFactorRuleInputs& in) {
    const LoadCaseInfo info = loadCaseInfo.Get(loadCase);
    const bool flagged = info.liveLoadDeflectionCase == 'Y';
    const bool serviceOrUltimate = kind == kUltimate || kind == kShortTerm || kind == kCharacteristic;
    // Needed where the rules give no value: a column whose case was live load before and is wind
    // now would otherwise keep its old deflection factor.
    auto zero = [&] {
        MultiDimArray<float>& factors = ComboFactors(kind);
        if (row >= 1 && row < factors.GetExtent(0) && column < factors.GetExtent(1)) factors.At(row, column) = 0.0f;
    };
    switch (info.loadType) {
        case kSelfWeight:
        case kInitialDead:
        case kExtraDead:
            ApplyFactorRule(kind, info.loadType, row, column, in);
            break;
        case kLiveLoad:
            // In the deflection table a live case counts only when flagged as the live-load
            // deflection case. For an unflagged one the cell is left as it is, not set to 0.
            if (kind != kDeflection || flagged) ApplyFactorRule(kind, kLiveLoad, row, column, in);
            break;
        // An alternate case uses the rule of its base type. Its stage rows are not touched,
        // whereas a plain live case gets the 0 of StageRule there.
        case kAlternateLive:
            if (serviceOrUltimate || kind == kPermanent || (kind == kDeflection && flagged))
                ApplyFactorRule(kind, kLiveLoad, row, column, in);
            break;
        case kWindLoad:
            if (serviceOrUltimate || kind == kPermanent)
                ApplyFactorRule(kind, kWindLoad, row, column, in);
            else
                zero();
            break;
        case kEarthquakeLoad:
            if (serviceOrUltimate)
                ApplyFactorRule(kind, kEarthquakeLoad, row, column, in);
            else
                zero();
            break;
        case kSnowLoad:
            // Snow has no deflection or stage rule. Its deflection cell is cleared when a single
            // case is applied, but left alone when default rows are filled; its stage cells are
            // left alone in both variants.
            if (serviceOrUltimate || kind == kPermanent)
                ApplyFactorRule(kind, kSnowLoad, row, column, in);
            else if (kind == kDeflection && !rows)
                zero();
            break;
        case kAlternateWind:
            // The reverse of snow: the cells outside the ultimate, service and permanent tables
            // are cleared when default rows are filled, not when a single case is applied.
            if (serviceOrUltimate || kind == kPermanent)
                ApplyFactorRule(kind, kWindLoad, row, column, in);
            else if (rows)
                zero();
            break;
        case kAlternateEarthquake:
            if (serviceOrUltimate)
                ApplyFactorRule(kind, kEarthquakeLoad, row, column, in);
            else if (rows)
                zero();
            break;
        case kOtherNormal:
            // A case of this type has no default factors except in the deflection table, where a
            // flagged one is treated as live load. Elsewhere its cells stay as they were entered.
            if (kind == kDeflection && flagged) ApplyFactorRule(kind, kLiveLoad, row, column, in);
            break;
        default:
            break;
    }
}

// ------------------------------------------------------------ applying factors

void InLoadsDataSet::ApplyLoadCaseFactors(short loadCase) {
    if (loadCase < 1 || loadCase > numOfLoadCases) return;
    const short type = loadCaseInfo.Get(loadCase).loadType;
    // Alternate cases take the factors that stand in the column of their base case, including any
    // changed by hand, instead of computing them afresh from the rules.
    if (type == kAlternateLive || type == kAlternateWind || type == kAlternateEarthquake) {
        CopyAlternateCaseFactors(loadCase);
        return;
    }
    const LoadFactorRuleInputs in = FactorRuleInputs();
    for (int kind : {kUltimate, kShortTerm, kCharacteristic, kPermanent, kDeflection, kTransfer, kPreExisting,
                     kConstruction}) {
        const int rows = combinationCount.Get(kind);
        // The column differs by kind, because of the second prestress column of the ultimate
        // table, so it is looked up inside the loop.
        const short column = static_cast<short>(CaseColumn(kind, loadCase));
        for (short r = 1; r <= rows; ++r) ApplyCaseCell(kind, loadCase, r, column, false, in);
    }
}

void InLoadsDataSet::CopyAlternateCaseFactors(short loadCase) {
    const short type = loadCaseInfo.Get(loadCase).loadType;
    const short base = type == kAlternateLive ? kLiveLoad : (type == kAlternateWind ? kWindLoad : kEarthquakeLoad);
    // The first case of the base type is the source; later ones are ignored. With cases live,
    // wind, live and an alternate live as case 4, column values come from case 1.
    int source = 0;
    for (int c = 1; c <= numOfLoadCases && !source; ++c)
        if (loadCaseInfo.Get(c).loadType == base) source = c;
    for (int kind : {kUltimate, kShortTerm, kCharacteristic, kPermanent}) {
        MultiDimArray<float>& factors = ComboFactors(kind);
        const int to = CaseColumn(kind, loadCase);
        // With no base case there is nothing to copy, and the alternate case's column is filled
        // with 0 in these four tables.
        const int from = source ? CaseColumn(kind, source) : -1;
        const int rows = combinationCount.Get(kind);
        for (int r = 1; r <= rows && r < factors.GetExtent(0); ++r)
            if (to < factors.GetExtent(1)) factors.At(r, to) = from >= 0 ? factors.Get(r, from) : 0.0f;
    }
}

// Fills the given rows of each kind with the program's factors, for all load cases. Rows outside
// the ranges keep theirs, which is how the rows a user added survive when the default ones are
// made again. The rows must already be in the tables with their type codes, as the rules are
// chosen by code.
void InLoadsDataSet::ApplyDefaultFactors(const ComboRowRanges& rowRanges) {
    const bool prestressed = PrestressFlag() != 'N';
    const LoadFactorRuleInputs in = FactorRuleInputs();
    const short n = numOfLoadCases;
    for (int kind : {kUltimate, kShortTerm, kCharacteristic, kPermanent, kDeflection, kTransfer, kPreExisting,
                     kConstruction}) {
        const int first = rowRanges.first[kind], last = rowRanges.last[kind];
        // A first row of 0 means that nothing was made for this kind; an empty range is skipped
        // likewise.
        if (first == 0 || first > last) continue;
        const int grid = ComboGrid(kind);
        if (notifyViews == 1 && itemList) {
            const bool newRows = kind == kUltimate || kind == kShortTerm || kind == kCharacteristic ||
                                 kind == kPermanent;
            itemList->HighlightRecordRange(grid, first - 1, last - 1, kComboChangedColour, newRows ? 1 : 0, 0, 0,
                                           true);
        }
        // Each row: its prestress columns, then the column of every case.
        const short prestressColumns = kind == kUltimate ? 2 : 1;
        for (int r = first; r <= last; ++r) {
            const short row = static_cast<short>(r);
            // Without prestress the columns are skipped, not cleared. ClearPrestressFactors does
            // the clearing.
            if (prestressed)
                for (short j = 1; j <= prestressColumns; ++j) ApplyPrestressRule(kind, row, j);
            // Case columns follow the prestress columns: case 1 is column 3 in the ultimate table
            // and column 2 in the others.
            for (short c = 1; c <= n; ++c)
                ApplyCaseCell(kind, c, row, static_cast<short>(c + prestressColumns), true, in);
        }
    }
    MarkForUpdate(kCombinationGroup);
}

// Covers every row in use, user rows included, and touches no load-case column. The prestress flag
// isn't tested here, so the caller decides whether the factors apply.
void InLoadsDataSet::ApplyPrestressFactors() {
    for (short r = 1; r <= combinationCount.Get(kUltimate); ++r) {
        ApplyPrestressRule(kUltimate, r, 1);
        ApplyPrestressRule(kUltimate, r, 2);
    }
    for (int kind : {kShortTerm, kCharacteristic, kPermanent, kDeflection, kTransfer, kPreExisting, kConstruction})
        for (short r = 1; r <= combinationCount.Get(kind); ++r) ApplyPrestressRule(kind, r, 1);
    MarkForUpdate(kCombinationGroup);
}

// ------------------------------------------------------------ rows

void InLoadsDataSet::EnsureComboRows(int kind, int rows) {
    // Grows the three tables of a kind together so that they have room for rows 1 to `rows`; the
    // extra one is row 0. Nothing shrinks, and combinationCount is left for the caller to set.
    MultiDimArray<CStr>& names = ComboNames(kind);
    MultiDimArray<short>& types = ComboTypes(kind);
    MultiDimArray<float>& factors = ComboFactors(kind);
    if (names.GetExtent(0) < rows + 1) names.Resize(rows + 1);
    if (types.GetExtent(0) < rows + 1) types.Resize(rows + 1);
    // Every kind gets the width the ultimate table needs, cases plus 3, which leaves one spare
    // column in the others.
    const int columns = std::max(factors.GetExtent(1), numOfLoadCases + 3);
    if (factors.GetExtent(0) < rows + 1 || factors.GetExtent(1) < columns) factors.Resize(std::max(factors.GetExtent(0), rows + 1), columns);
}

void InLoadsDataSet::InsertComboRows(int kind, int at, int descriptionId, std::span<const short> codes) {
    // The span points at the parameter itself, which is enough as it is read only during this
    // call.
    InsertComboRows(kind, at, codes, std::span<const int>(&descriptionId, 1));
}

// Takes either one description for all rows or one per code. Rows from `at` on move down, so `at`
// must lie between 1 and the count plus 1. Names, types and factors are opened at the same place,
// which keeps the three tables in step. Factors are not set here; ApplyDefaultFactors does it
// afterwards.
void InLoadsDataSet::InsertComboRows(int kind, int at, std::span<const short> codes,
                                     std::span<const int> descriptionIds) {
    if (codes.empty()) return;
    const int n = static_cast<int>(codes.size());
    const int count = combinationCount.Get(kind);
    OpenComboRows(ComboNames(kind), at, n, count + 1);
    OpenComboRows(ComboTypes(kind), at, n, count + 1);
    OpenComboRows(ComboFactors(kind), at, n, count + 1, numOfLoadCases + 3);
    MultiDimArray<CStr>& names = ComboNames(kind);
    MultiDimArray<short>& types = ComboTypes(kind);
    // Each description is made once for its run of rows; the last row of a
    // run takes it.
    const bool oneName = descriptionIds.size() == 1;
    // For the descriptions live, live, dead, live, live three texts are made: one shared by the
    // first two rows, one for the third, one shared by the last two. Equal ids that are not
    // neighbours aren't shared.
    auto idOf = [&](int i) { return oneName ? descriptionIds[0] : descriptionIds[static_cast<size_t>(i)]; };
    CStr name = RowText(idOf(0));
    for (int i = 0; i < n; ++i) {
        types.At(at + i) = codes[static_cast<size_t>(i)];
        if (i + 1 < n && idOf(i + 1) == idOf(i)) {
            names.At(at + i) = name;
            continue;
        }
        names.At(at + i) = std::move(name);
        if (i + 1 < n) name = RowText(idOf(i + 1));
    }
    // Raised last, since the tables above were sized from the old count.
    combinationCount.At(kind) = static_cast<short>(count + n);
}

void InLoadsDataSet::RemoveComboRow(int kind, int row) {
    if (row < 1 || row > combinationCount.Get(kind)) return;
    // Each table is checked by itself, because one that is shorter than the count has no slice to
    // remove for this row. The count drops in any case.
    if (row < ComboNames(kind).GetExtent(0)) ComboNames(kind).RemoveSlices(0, row, 1);
    if (row < ComboTypes(kind).GetExtent(0)) ComboTypes(kind).RemoveSlices(0, row, 1);
    if (row < ComboFactors(kind).GetExtent(0)) ComboFactors(kind).RemoveSlices(0, row, 1);
    combinationCount.At(kind) = static_cast<short>(combinationCount.Get(kind) - 1);
    if (itemList) itemList->HighlightRecord(ComboGrid(kind), row - 1, kColourWhite, -1, 0, 0, true);
}

void InLoadsDataSet::RemoveDefaultRows(int kind, short firstCode) {
    // Goes from the bottom up: a removed row pulls the later ones up by one, and counting upwards
    // would skip the row that moves into its place.
    for (int r = combinationCount.Get(kind); r >= 1; --r) {
        const int code = ComboTypes(kind).Get(r);
        // A group owns ten codes, so 10 removes 10 to 19. The dead load row 40 lies outside that
        // scheme but is made with the group of 0 in the ultimate table, and so goes with it. User
        // rows with code 50 match no group and stay.
        if (InCodes(code, firstCode, firstCode + 9) || (kind == kUltimate && firstCode == 0 && code == 40))
            RemoveComboRow(kind, r);
    }
}

void InLoadsDataSet::RemoveUltimateDefaultRows(short firstCode) { RemoveDefaultRows(kUltimate, firstCode); }
void InLoadsDataSet::RemoveShortTermDefaultRows(short firstCode) { RemoveDefaultRows(kShortTerm, firstCode); }
void InLoadsDataSet::RemovePermanentDefaultRows(short firstCode) { RemoveDefaultRows(kPermanent, firstCode); }
void InLoadsDataSet::RemoveCharacteristicDefaultRows(short firstCode) {
    RemoveDefaultRows(kCharacteristic, firstCode);
}

// Finds the place below the last row whose code belongs to an earlier group. For types 0, 1, 40,
// 2, 3, 50 and a last code of 9 the search meets 3 in row 5 and returns 6, so the new rows go in
// above the user's row. With no match they go to the end.
int InLoadsDataSet::FindInsertRow(int kind, int lastBeforeCode, bool afterDeadLoadRow) const {
    // ComboTypes is not a const method; the cast lets this search use it, and the table is only
    // read.
    auto& self = const_cast<InLoadsDataSet&>(*this);
    const int count = combinationCount.Get(kind);
    for (int r = count; r >= 1; --r) {
        const int code = self.ComboTypes(kind).Get(r);
        if (InCodes(code, 0, lastBeforeCode) || (afterDeadLoadRow && code == 40)) return r + 1;
    }
    return count + 1;
}

// Compares the exact type: alternate wind or earthquake cases alone don't cause a lateral group to
// be made.
bool InLoadsDataSet::AnyCaseOfType(short loadType) const {
    for (int c = 1; c <= numOfLoadCases; ++c)
        if (loadCaseInfo.Get(c).loadType == loadType) return true;
    return false;
}

// Names the fixed rows so that ApplyDefaultFactors refreshes them too, without creating them.
// SetFixedComboRows is what makes them, when the dead and live rows are built.
void InLoadsDataSet::FixedComboRanges(ComboRowRanges& ranges) {
    ranges.first[kDeflection] = 1;
    ranges.last[kDeflection] = 3;
    for (int kind : {kTransfer, kPreExisting, kConstruction}) {
        ranges.first[kind] = 1;
        ranges.last[kind] = 1;
    }
}

// These kinds have a set number of rows, so they are overwritten in place and the count is set,
// not raised. Running this again gives the same rows and no duplicates.
void InLoadsDataSet::SetFixedComboRows(ComboRowRanges& ranges) {
    EnsureComboRows(kDeflection, 3);
    combinationCount.At(kDeflection) = 3;
    const int deflectionNames[3] = {kStrShortTermDeflection, kStrPermanentDeflection, kStrInitialDeflection};
    for (int r = 1; r <= 3; ++r) {
        deflectionComboName.At(r) = RowText(deflectionNames[r - 1]);
        // Row less one is the code DeflectionRule expects, and the names above stand in the same
        // order.
        deflectionComboType.At(r) = static_cast<short>(r - 1);
    }
    ranges.first[kDeflection] = 1;
    ranges.last[kDeflection] = 3;
    const int stageNames[3] = {kStrTransfer, kStrPreExisting, kStrConstruction};
    const int stageKinds[3] = {kTransfer, kPreExisting, kConstruction};
    for (int i = 0; i < 3; ++i) {
        const int kind = stageKinds[i];
        EnsureComboRows(kind, 1);
        combinationCount.At(kind) = 1;
        ComboNames(kind).At(1) = RowText(stageNames[i]);
        ComboTypes(kind).At(1) = 0;
        ranges.first[kind] = 1;
        ranges.last[kind] = 1;
    }
}

// The order counts: dead and live rows go in at row 1, and each lateral group then looks for the
// last row of the groups before it. In another order the same search could not place a group below
// one that is still to come.
void InLoadsDataSet::CreateDefaultCombinations() {
    CreateDeadLiveCombinations();
    CreateWindCombinations();
    CreateEarthquakeCombinations();
    CreateSnowCombinations();
    for (int grid : {105, 106, 267, 107, 108, 109, 205, 206}) MarkForUpdate(grid);
}

void InLoadsDataSet::CreateDeadLiveCombinations() {
    // The old default rows go first, as the new ones are inserted and not written over them. User
    // rows and those of the lateral groups stay and end up below the new rows.
    RemoveUltimateDefaultRows(0);
    RemoveShortTermDefaultRows(0);
    RemoveCharacteristicDefaultRows(0);
    RemovePermanentDefaultRows(0);
    // Counts the variable loads that can act together, separately for ultimate, service and
    // permanent tables. A second row, or the rows 2 and 3, are needed only when there is more than
    // one. Each case counts, so two live cases are enough. Alternate cases are not counted.
    int nU = 0, nS = 0, nP = 0;
    for (int c = 1; c <= numOfLoadCases; ++c) {
        const short type = loadCaseInfo.Get(c).loadType;
        if (type == kLiveLoad || type == kSnowLoad || (type == kWindLoad && designCodeFamily != kFamilyAci)) ++nU;
        // A load whose service factor is 0 adds nothing to a combined row and isn't counted.
        if ((type == kLiveLoad && factorTs > 0.0f) || (type == kWindLoad && windFactorTl > 0.0f) ||
            (type == kSnowLoad && snowFactorTl > 0.0f))
            ++nS;
        if ((type == kLiveLoad && factorTl > 0.0f) || (type == kWindLoad && windFactorTl > 0.0f) ||
            (type == kSnowLoad && snowFactorTl > 0.0f))
            ++nP;
    }
    const bool eurocodeB = designCodeFamily == kFamilyEc && EurocodeCombinationBasis() == 1;
    ComboRowRanges ranges;

    // Ultimate: live rows and the dead-load row, then rows 2 and 3 for
    // more than one live case (BS 8110 has no row 3), then the Eurocode
    // 6.10a/b rows: one run of rows from row 1.
    static constexpr short kLiveRows[] = {0, 1};
    static constexpr short kUltimateCodes[] = {0, 1, 40, 2, 3};
    static constexpr int kUltimateNames[] = {kStrLiveLoad, kStrLiveLoad, kStrDeadLoad, kStrLiveLoad, kStrLiveLoad};
    // Nine is the largest number of rows: five from the list and four for Eurocode with several
    // variable loads. Another code in either part needs longer arrays.
    short codes[9];
    int names[9];
    int rows = 0;
    // The code list is ordered so that a shorter set is a prefix: three rows are 0, 1, 40; BS 8110
    // adds 2; the others add 2 and 3.
    const int liveRows = nU > 1 ? (designCodeFamily != kFamilyBs ? 5 : 4) : 3;
    for (; rows < liveRows; ++rows) {
        codes[rows] = kUltimateCodes[rows];
        names[rows] = kUltimateNames[rows];
    }
    // Codes 6 and 7 carry the accompanying wind and snow, so with a single variable load 4 and 5
    // suffice. That makes 5 rows in all, or 9 with several loads.
    if (eurocodeB)
        for (short code = 4; code < (nU > 1 ? 8 : 6); ++code, ++rows) {
            codes[rows] = code;
            names[rows] = kStrDeadLoad;
        }
    InsertComboRows(kUltimate, 1, std::span<const short>(codes, static_cast<size_t>(rows)),
                    std::span<const int>(names, static_cast<size_t>(rows)));
    ranges.first[kUltimate] = 1;
    ranges.last[kUltimate] = static_cast<short>(rows);

    // Short-term and characteristic tables get the same codes at the same rows. ApplyFactorRule
    // depends on this, as it reads a characteristic row's code from the short-term table.
    const std::span<const short> shortTerm(kLiveRows, nS > 1 ? 2 : 1);
    InsertComboRows(kShortTerm, 1, kStrLiveLoad, shortTerm);
    InsertComboRows(kCharacteristic, 1, kStrLiveLoad, shortTerm);
    const std::span<const short> permanent(kLiveRows, nP > 1 ? 2 : 1);
    InsertComboRows(kPermanent, 1, kStrLiveLoad, permanent);
    for (int kind : {kShortTerm, kCharacteristic}) {
        ranges.first[kind] = 1;
        ranges.last[kind] = static_cast<short>(shortTerm.size());
    }
    ranges.first[kPermanent] = 1;
    ranges.last[kPermanent] = static_cast<short>(permanent.size());
    SetFixedComboRows(ranges);
    // Only after all rows are in place, since the rules need the type codes and the counts.
    ApplyDefaultFactors(ranges);
}

// Inserts the rows of a lateral load group: ultimate rows below the rows
// of the groups before it, the service rows likewise; fills the ranges.
void InLoadsDataSet::InsertLateralGroup(int descriptionId, std::span<const short> ultimate, int ultimateBefore,
                                        std::span<const short> service, int serviceBefore,
                                        std::span<const short> permanent, ComboRowRanges& ranges) {
    auto place = [&](int kind, std::span<const short> codes, int at) {
        // An empty set makes no rows and leaves the range unset, so ApplyDefaultFactors passes
        // over this kind.
        if (codes.empty()) return;
        InsertComboRows(kind, at, descriptionId, codes);
        ranges.first[kind] = static_cast<short>(at);
        // The range includes its last row: four codes placed at row 6 give 6 to 9.
        ranges.last[kind] = static_cast<short>(at + codes.size() - 1);
    };
    place(kUltimate, ultimate, FindInsertRow(kUltimate, ultimateBefore, true));
    // One position, found before either insertion, serves both tables and keeps their rows
    // parallel. Looking again after the short-term insertion is not needed.
    const int serviceAt = FindInsertRow(kShortTerm, serviceBefore, false);
    place(kShortTerm, service, serviceAt);
    place(kCharacteristic, service, serviceAt);
    place(kPermanent, permanent, FindInsertRow(kPermanent, serviceBefore, false));
    FixedComboRanges(ranges);
}

void InLoadsDataSet::CreateWindCombinations() {
    // Without a wind case nothing is changed, and wind rows already in the tables are not removed
    // here.
    if (!AnyCaseOfType(kWindLoad)) return;
    for (int kind : {kUltimate, kShortTerm, kCharacteristic, kPermanent}) RemoveDefaultRows(kind, 10);
    const bool eurocodeB = designCodeFamily == kFamilyEc && EurocodeCombinationBasis() == 1;
    static constexpr short kCodes[6] = {10, 11, 12, 13, 14, 15};
    int count = 0;
    // Code 13 is left out for ACI, BS 8110 and AS1480, whose rule columns have 0 for it
    // throughout. Codes 14 and 15 exist for the 6.10a/b basis. An unknown family makes no ultimate
    // rows.
    switch (designCodeFamily) {
        case kFamilyAs: case kFamilyCsa: count = 4; break;
        case kFamilyAci: case kFamilyBs: case kFamilyAs1480: count = 3; break;
        case kFamilyEc: count = eurocodeB ? 6 : 4; break;
        default: break;
    }
    // Wind leads in these rows, so it is judged by its short-term factor and the loads beside it
    // by their long-term ones. With wind alone just row 10 is made; a live case with a long-term
    // factor of 0.4 brings the count to 2 and adds row 11.
    int qualifying = 0;
    for (int c = 1; c <= numOfLoadCases; ++c) {
        const short type = loadCaseInfo.Get(c).loadType;
        if ((type == kLiveLoad && factorTl > 0.0f) || (type == kWindLoad && windFactorTs > 0.0f) ||
            (type == kSnowLoad && snowFactorTl > 0.0f))
            ++qualifying;
    }
    const std::span<const short> service(kCodes, qualifying > 1 ? 2 : 1);
    // A permanent row is made only if part of the wind counts as long-term; otherwise the row
    // would merely repeat the dead loads.
    const std::span<const short> permanent(kCodes, windFactorTl > 0.0f ? 1 : 0);
    ComboRowRanges ranges;
    const std::span<const short> ultimate(kCodes, static_cast<size_t>(count));
    // The limits are the highest codes of the groups before wind: 9 for the ultimate rows, 3 for
    // the service rows.
    InsertLateralGroup(kStrWindLoad, ultimate, 9, service, 3, permanent, ranges);
    ApplyDefaultFactors(ranges);
}

void InLoadsDataSet::CreateEarthquakeCombinations() {
    if (!AnyCaseOfType(kEarthquakeLoad)) return;
    for (int kind : {kUltimate, kShortTerm, kCharacteristic, kPermanent}) RemoveDefaultRows(kind, 20);
    static constexpr short kCodes[4] = {20, 21, 22, 23};
    int count = 0;
    // The three-row families have 0 for code 23 in every rule column. CSA stops after 21, and its
    // earthquake factor is 0 in 22 and 23.
    switch (designCodeFamily) {
        case kFamilyAs: case kFamilyEc: count = 4; break;
        case kFamilyAci: case kFamilyBs: case kFamilyAs1480: count = 3; break;
        case kFamilyCsa: count = 2; break;
        default: break;
    }
    ComboRowRanges ranges;
    const std::span<const short> ultimate(kCodes, static_cast<size_t>(count));
    // Ultimate rows alone: the service rules give earthquake a factor of 0, so no service or
    // permanent rows are made. The 0 passed as a limit has no effect, as the empty sets are not
    // placed.
    InsertLateralGroup(kStrEarthquake, ultimate, 19, {}, 0, {}, ranges);
    ApplyDefaultFactors(ranges);
}

void InLoadsDataSet::CreateSnowCombinations() {
    if (!AnyCaseOfType(kSnowLoad)) return;
    for (int kind : {kUltimate, kShortTerm, kCharacteristic, kPermanent}) RemoveDefaultRows(kind, 30);
    const bool eurocodeB = designCodeFamily == kFamilyEc && EurocodeCombinationBasis() == 1;
    static constexpr short kCodes[6] = {30, 31, 32, 33, 34, 35};
    int count = 0;
    switch (designCodeFamily) {
        // CSA A23.3 takes the rows of the AS3600 family: its factor rules
        // give CSA values for the snow codes 30 to 33.
        case kFamilyAs: case kFamilyAci: case kFamilyCsa: count = 4; break;
        case kFamilyBs: case kFamilyAs1480: count = 3; break;
        case kFamilyEc: count = eurocodeB ? 6 : 4; break;
        default: break;
    }
    // The same count as for wind with the roles exchanged: snow leads and is tested by its
    // short-term factor, wind and live load by their long-term ones.
    int qualifying = 0;
    for (int c = 1; c <= numOfLoadCases; ++c) {
        const short type = loadCaseInfo.Get(c).loadType;
        if ((type == kLiveLoad && factorTl > 0.0f) || (type == kWindLoad && windFactorTl > 0.0f) ||
            (type == kSnowLoad && snowFactorTs > 0.0f))
            ++qualifying;
    }
    const std::span<const short> service(kCodes, qualifying > 1 ? 2 : 1);
    const std::span<const short> permanent(kCodes, snowFactorTl > 0.0f ? 1 : 0);
    ComboRowRanges ranges;
    const std::span<const short> ultimate(kCodes, static_cast<size_t>(count));
    // Limit 29 puts the ultimate rows after wind and earthquake. In the service tables 11 is the
    // last code of the wind group, which makes snow the last default group there too.
    InsertLateralGroup(kStrSnowLoad, ultimate, 29, service, 11, permanent, ranges);
    ApplyDefaultFactors(ranges);
}

// Makes or resets these two single rows without rebuilding the other tables. Only these kinds are
// given a range, so the factors of the remaining combinations are not recomputed. Any factors
// already in the two rows that a rule covers are overwritten.
void InLoadsDataSet::AddPreExistingAndConstructionCombinations() {
    ComboRowRanges ranges;
    const int kinds[2] = {kPreExisting, kConstruction};
    const int names[2] = {kStrPreExisting, kStrConstruction};
    for (int i = 0; i < 2; ++i) {
        EnsureComboRows(kinds[i], 1);
        combinationCount.At(kinds[i]) = 1;
        ComboNames(kinds[i]).At(1) = RowText(names[i]);
        ComboTypes(kinds[i]).At(1) = 0;
        ranges.first[kinds[i]] = 1;
        ranges.last[kinds[i]] = 1;
    }
    ApplyDefaultFactors(ranges);
}

// ------------------------------------------------------------ clean-up

void InLoadsDataSet::PruneUltimateLateralRows(short firstCode, short caseNo, short caseType) {
    enum Class { kNone, kWindClass, kQuakeClass, kSnowClass, kOtherClass };
    // Classes join a load type with its alternate. The case caseNo also counts as caseType, even
    // if its stored type is a different one by now; the tests run in order, so the first class
    // that matches holds. Dead and live cases fall under kNone and have no say in whether a row
    // stays.
    auto classOf = [&](int c) {
        const short type = loadCaseInfo.Get(c).loadType;
        if (type == kWindLoad || type == kAlternateWind || (c == caseNo && caseType == kWindLoad)) return kWindClass;
        if (type == kEarthquakeLoad || type == kAlternateEarthquake || (c == caseNo && caseType == kEarthquakeLoad))
            return kQuakeClass;
        if (type == kSnowLoad || (c == caseNo && caseType == kSnowLoad)) return kSnowClass;
        if (type == kOtherNormal || type == kOtherSupportStrip) return kOtherClass;
        return kNone;
    };
    const int pruned = firstCode == 10 ? kWindClass : (firstCode == 20 ? kQuakeClass : kSnowClass);
    // From the bottom up, as RemoveComboRow shifts the rows below the removed one.
    for (int r = combinationCount.Get(kUltimate); r >= 1; --r) {
        const int code = ultimateComboType.Get(r);
        // Limited to the combined rows of the dead and live group. Rows 0, 1 and 40, the lateral
        // groups and the user's rows are not touched.
        if (code < 2 || code > 9) continue;
        bool kept = false;
        for (int c = 1; c <= numOfLoadCases; ++c) {
            const int cls = classOf(c);
            if (cls == kNone) continue;
            const int column = CaseColumn(kUltimate, c);
            const float f = ultimateComboFactor.Get(r, column);
            if (cls == pruned) {
                if (f != 0.0f) {
                    if (column < ultimateComboFactor.GetExtent(1)) ultimateComboFactor.At(r, column) = 0.0f;
                } else {
                    kept = true;
                }
            } else if (cls == kOtherClass) {
                if (f != 0.0f) kept = true;
            } else {
                kept = true;
            }
        }
        if (!kept) RemoveComboRow(kUltimate, r);
    }
}

// Sets the prestress columns to 0 in all rows, user rows included. The columns themselves remain,
// so the load cases keep their column numbers whether the frame is prestressed or not.
void InLoadsDataSet::ClearPrestressFactors() {
    auto clear = [this](int kind, int column) {
        MultiDimArray<float>& factors = ComboFactors(kind);
        // Bounded by the table's length as well as the count, since a table may have fewer rows
        // than the count says.
        for (int r = 1; r <= combinationCount.Get(kind) && r < factors.GetExtent(0); ++r)
            if (column < factors.GetExtent(1)) factors.At(r, column) = 0.0f;
        if (itemList) itemList->HighlightRecord(ComboGrid(kind), column, kColourWhite, 0, 0, 0, false);
    };
    clear(kUltimate, 1);
    clear(kUltimate, 2);
    for (int kind : {kShortTerm, kCharacteristic, kPermanent, kDeflection, kTransfer, kPreExisting, kConstruction})
        clear(kind, 1);
}
