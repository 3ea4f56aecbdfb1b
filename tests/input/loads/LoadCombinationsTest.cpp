// Load combinations: the default rows and their type codes for each design
// code family, the factor every rule gives from the load factors, user rows
// through a change of the design code, the building type's factors from the
// design code, load-case insertion and the factor columns; the default rows
// of a frame made by New Frame with the shipped design code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/UnitFormat.h"
#include "platform/StringTable.h"
#include "tests/input/loads/LoadsTestSupport.h"

using loadstest::LoadsFixture;

namespace load_combinations_test {

// Fixture for tests that read the combination tables by kind. Codes and Factor only read, SetCode
// drives the same update that a change of the general data causes, and Rule skips that update to
// run one factor rule on a single cell.
class LoadCombinations : public LoadsFixture {
protected:
    // Collects the type codes of a kind in row order, so a test compares the whole table, order
    // included, with one vector. Rows count from 1 to combinationCount, so slice 0 of the type
    // table is never read.
    std::vector<short> Codes(int kind) {
        std::vector<short> codes;
        for (int r = 1; r <= Loads().combinationCount.Get(kind); ++r) codes.push_back(Loads().ComboTypes(kind).Get(r));
        return codes;
    }
    // Every default row of the ultimate, service and permanent kinds is
    // described by its group: live load (codes 0-3), dead load (40 and the
    // Eurocode 6.10a/b rows 4-7), wind (10-15), earthquake (20-23), snow
    // (30-35).
    void ExpectRowsDescribedByTheirGroup() {
        // The deflection kind is left out because its codes 0, 1 and 2 have a numbering of their
        // own: code 2 there is described by string 10052, not by a live-load text.
        for (int kind : {InLoadsDataSet::kUltimate, InLoadsDataSet::kShortTerm, InLoadsDataSet::kCharacteristic,
                         InLoadsDataSet::kPermanent})
            for (int r = 1; r <= Loads().combinationCount.Get(kind); ++r) {
                const int code = Loads().ComboTypes(kind).Get(r);
                // The thresholds run from high to low, so the first match decides, and 40 has to
                // be picked out inside the branch from 30 up or it would count as snow. Code 31
                // gives 21682, 22 gives 21671, 12 gives 21670, and 5 gives the same dead-load text
                // 21668 as 40.
                const int text = code >= 30   ? (code == 40 ? 21668 : 21682)
                                 : code >= 20 ? 21671
                                 : code >= 10 ? 21670
                                 : code >= 4  ? 21668
                                              : 21669;
                SCOPED_TRACE("kind " + std::to_string(kind) + ", row " + std::to_string(r));
                EXPECT_STREQ(Loads().ComboNames(kind).Get(r).c_str(), LoadStr(text).c_str());
            }
    }
    // Sets the design code and lets the loads follow the change.
    void SetCode(int designCode) {
        // The index is written before the notification, because the handler reads the general data
        // to choose the family and remake the rows.
        General().designCodeIdx = designCode;
        Loads().OnGeneralDataChanged(0);
    }
    float Factor(int kind, int row, int loadCase) {
        // The column of a load case depends on the kind, so tests go through CaseColumn instead of
        // adding a fixed offset to the case number.
        return Loads().ComboFactors(kind).Get(row, InLoadsDataSet::CaseColumn(kind, loadCase));
    }
    // Sets the load factors to distinct values and fills one cell by a rule.
    float Rule(int kind, short type, short code, int family, int designCode = 0) {
        // Returns what ApplyFactorRule leaves in row 1, column 3 for a load type, a row code and a
        // family. The frame must exist beforehand. The call overwrites the load factors, the
        // family, the design code and the row count of the kind, so a test that needs default rows
        // afterwards has to remake them.
        InLoadsDataSet& l = Loads();
        // The family is set directly, independent of the design code index. That lets family 3 run
        // with index 0 or with index 8, which give different factors. Calling OnGeneralDataChanged
        // here would derive the family again and replace the factors set below.
        l.designCodeFamily = family;
        General().designCodeIdx = designCode;
        // These numbers are repeated as shorthand constants or literals in the rule tests, so a
        // change here has to be made there too. A product can then be traced: 1.5 times 0.51 is
        // the live factor times the wind Tc factor.
        l.deadFactorAdverse = 1.2f;
        l.deadFactorBeneficial = 0.9f;
        l.liveFactor = 1.5f;
        l.windFactor = 1.1f;
        l.earthquakeFactor = 1.05f;
        l.factorTc = 0.4f;
        l.factorTm = 0.6f;
        l.factorTs = 0.7f;
        l.factorTl = 0.35f;
        l.windFactorTc = 0.51f;
        l.windFactorTs = 0.52f;
        l.windFactorTl = 0.53f;
        l.snowFactorTc = 0.61f;
        l.snowFactorTs = 0.62f;
        l.snowFactorTl = 0.63f;
        // Characteristic rows take their type codes from the short-term table, so for that kind
        // the code goes there. Writing it to the characteristic table would leave the rule reading
        // whatever code the short-term row had before.
        const int typeKind = kind == InLoadsDataSet::kCharacteristic ? InLoadsDataSet::kShortTerm : kind;
        l.combinationCount.At(typeKind) = 1;
        l.ComboTypes(typeKind).At(1) = code;
        l.combinationCount.At(kind) = 1;
        // The marker -99 is a value no rule here produces. Reading it back means the rule left the
        // cell alone, which differs from a rule that wrote 0.
        l.ComboFactors(kind).At(1, 3) = -99.0f;
        l.ApplyFactorRule(kind, type, 1, 3);
        return l.ComboFactors(kind).Get(1, 3);
    }
};

}  // namespace load_combinations_test

using load_combinations_test::LoadCombinations;

// Builds a frame per entry, adds its load cases, switches the code and compares the row codes of
// eight kinds. Characteristic rows are expected to match the short-term ones, which is why the
// table has no column for them.
TEST_F(LoadCombinations, DefaultRowsFollowTheFamilyAndTheLiveCases) {
    struct Case {
        const char* what;
        int designCode;
        std::vector<short> cases;
        std::vector<short> ultimate, shortTerm, permanent;
    };
    const short LL = InLoadsDataSet::kLiveLoad, WL = InLoadsDataSet::kWindLoad, EQ = InLoadsDataSet::kEarthquakeLoad,
                SL = InLoadsDataSet::kSnowLoad;
    // Worked entry, live and wind under AS3600: the ultimate rows start 0, 1, 40; the two cases
    // together bring 2 and 3; wind adds 10 to 13. Under ACI-318 the same cases bring no 2 or 3,
    // yet the short-term rows still get code 1. Earthquake never brings 2 and 3, as the Eurocode
    // entry with that case alone shows. The groups come out as wind, earthquake, snow whatever the
    // insertion order.
    const Case cases[] = {
        {"one live case, AS3600", 0, {LL}, {0, 1, 40}, {0}, {0}},
        {"two live cases, AS3600", 0, {LL, LL}, {0, 1, 40, 2, 3}, {0, 1}, {0, 1}},
        {"two live cases, BS 8110", 3, {LL, LL}, {0, 1, 40, 2}, {0, 1}, {0, 1}},
        {"live and wind, ACI-318: the wind case does not count", 1, {LL, WL}, {0, 1, 40, 10, 11, 12}, {0, 1, 10, 11},
         {0, 1, 10}},
        {"live and wind, AS3600", 0, {LL, WL}, {0, 1, 40, 2, 3, 10, 11, 12, 13}, {0, 1, 10, 11}, {0, 1, 10}},
        {"earthquake, CSA", 10, {LL, EQ}, {0, 1, 40, 20, 21}, {0}, {0}},
        {"earthquake, Eurocode 2", 2, {EQ}, {0, 1, 40, 20, 21, 22, 23}, {0}, {0}},
        {"snow, CSA takes the AS3600 rows", 10, {LL, SL}, {0, 1, 40, 2, 3, 30, 31, 32, 33}, {0, 1, 30, 31}, {0, 1, 30}},
        {"snow, BS 8110", 3, {SL}, {0, 1, 40, 30, 31, 32}, {0, 30}, {0, 30}},
        {"wind, earthquake and snow in their order", 0, {SL, EQ, WL},
         {0, 1, 40, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33}, {0, 1, 10, 11, 30, 31}, {0, 1, 10, 30}},
        {"wind, earthquake and snow, AS1480/81", 4, {SL, EQ, WL},
         {0, 1, 40, 2, 3, 10, 11, 12, 20, 21, 22, 30, 31, 32}, {0, 1, 10, 11, 30, 31}, {0, 1, 10, 30}},
        {"earthquake and snow, ACI-318", 1, {EQ, SL}, {0, 1, 40, 20, 21, 22, 30, 31, 32, 33}, {0, 30}, {0, 30}},
        {"wind, earthquake and snow, CSA", 10, {SL, EQ, WL},
         {0, 1, 40, 2, 3, 10, 11, 12, 13, 20, 21, 30, 31, 32, 33}, {0, 1, 10, 11, 30, 31}, {0, 1, 10, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Load cases pile up on a frame, so a new one is made for each entry. The cases go in
        // first and the code is set last, which makes the rows for the full set of cases.
        MakeFrame({6000, 6000});
        for (short t : c.cases) Loads().InsertLoadCase(-1, t);
        SetCode(c.designCode);
        EXPECT_EQ(Codes(InLoadsDataSet::kUltimate), c.ultimate);
        EXPECT_EQ(Codes(InLoadsDataSet::kShortTerm), c.shortTerm);
        EXPECT_EQ(Codes(InLoadsDataSet::kCharacteristic), c.shortTerm);
        EXPECT_EQ(Codes(InLoadsDataSet::kPermanent), c.permanent);
        // Deflection rows and the three stage kinds are the same for all entries: neither the code
        // nor the load cases change them.
        EXPECT_EQ(Codes(InLoadsDataSet::kDeflection), (std::vector<short>{0, 1, 2}));
        for (int kind : {InLoadsDataSet::kTransfer, InLoadsDataSet::kPreExisting, InLoadsDataSet::kConstruction})
            EXPECT_EQ(Codes(kind), (std::vector<short>{0}));
        // Row 3 can be fixed here because the ultimate list starts with 0, 1, 40 in each entry, so
        // the third row is the dead-load row.
        EXPECT_STREQ(Loads().ultimateComboName.Get(3).c_str(), LoadStr(21668).c_str());
        ExpectRowsDescribedByTheirGroup();
        EXPECT_STREQ(Loads().deflectionComboName.Get(3).c_str(), LoadStr(10052).c_str());
        EXPECT_STREQ(Loads().preExistingComboName.Get(1).c_str(), LoadStr(13399).c_str());
    }
}

// Adds a row by hand, then walks through four design codes whose default tables differ in length.
// The user row has to stay last with its name, type and factor intact.
TEST_F(LoadCombinations, UserRowsSurviveAChangeOfDesignCode) {
    MakeFrame({6000, 6000});
    AddCases({InLoadsDataSet::kLiveLoad, InLoadsDataSet::kWindLoad});
    InLoadsDataSet& loads = Loads();
    // A row the user added at the end of the ultimate table.
    const int count = loads.combinationCount.Get(1);
    // Name, type and factor are parallel arrays indexed by the same row. All three get a slice at
    // count + 1, and they must grow together or a later row would pair one combination's name with
    // another's factors.
    loads.ultimateComboName.InsertSlices(0, count + 1, 1);
    loads.ultimateComboType.InsertSlices(0, count + 1, 1);
    loads.ultimateComboFactor.InsertSlices(0, count + 1, 1);
    loads.ultimateComboName.At(count + 1) = CStr("mine");
    // This type code is what marks the row as the user's; the test relies on it to find the row
    // again after the defaults are remade.
    loads.ultimateComboType.At(count + 1) = InLoadsDataSet::kUserComboType;
    loads.ultimateComboFactor.At(count + 1, 4) = 2.5f;
    // The count is raised after the row is filled, and only then does the row belong to the table.
    loads.combinationCount.At(1) = static_cast<short>(count + 1);
    // With live and wind cases ACI-318 has six default rows and AS3600 nine, so the user row moves
    // from row 7 to row 10 between codes 1 and 0. This is why its position is read again in each
    // pass.
    for (int code : {1, 3, 2, 0}) {
        SetCode(code);
        const std::vector<short> codes = Codes(1);
        // The assertion stops the test here, because calling back() on an empty vector is
        // undefined.
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.back(), InLoadsDataSet::kUserComboType) << code;
        const int row = loads.combinationCount.Get(1);
        EXPECT_STREQ(loads.ultimateComboName.Get(row).c_str(), "mine");
        // Its factors are the user's: the default rows are remade around it.
        EXPECT_FLOAT_EQ(loads.ultimateComboFactor.Get(row, 4), 2.5f);
    }
}

// Runs the ultimate rule for pairs of load type and row code in six families. The expected values
// are written in terms of the factors that Rule sets.
TEST_F(LoadCombinations, UltimateRules) {
    MakeFrame({6000});
    AddCases({InLoadsDataSet::kInitialDead});
    const short SW = 0, ID = 1, ED = 2, LL = 3, WL = 5, EQ = 6, SL = 7;
    const int U = InLoadsDataSet::kUltimate;
    struct Case {
        short type, code;
        // One expected factor per family, in the order of the families array below; the two orders
        // must stay in step.
        float as, aci, ec, bs, as1480, csa;
    };
    const float G = 1.2f, Gm = 0.9f, Q = 1.5f, W = 1.1f, E = 1.05f, Tc = 0.4f, Tm = 0.6f, Tl = 0.35f, Wc = 0.51f,
                Wl = 0.53f, Sc = 0.61f, Sl = 0.63f, K = -99.0f;  // K: left as it was
    // A 0 means the rule wrote zero, K that it wrote nothing. Live load in a code-12 row shows how
    // families part: AS3600 gives Tc, 0.4; Eurocode 2 multiplies it by the live factor, 0.4 times
    // 1.5 = 0.6; ACI-318 gives 1; AS1480/81 gives 0. Code 4 stays K in all six, as those rows take
    // a factor only under the 6.10a/b basis.
    const Case cases[] = {
        {SW, 0, G, G, G, G, G, G},           {SW, 2, G, G, G, Tm, G, G},       {SW, 3, Gm, Gm, Gm, 0, Gm, Gm},
        {SW, 4, K, K, K, K, K, K},           {SW, 12, G, G, G, Tm, 0, G},      {SW, 13, Gm, 0, Gm, 0, 0, Gm},
        {SW, 20, 1, G, 1, G, G, 1},          {SW, 22, 1, G, 1, Tm, 0, 1},      {SW, 33, Gm, G, Gm, 0, 0, Gm},
        {SW, 40, 1.35f, 1.35f, 1.35f, 1.35f, 1.35f, 1.4f},                     {SW, 50, 0, 0, 0, 0, 0, 0},
        {SW, 51, K, K, K, K, K, K},          {ID, 12, G, G, G, Tm, G, G},      {ID, 30, G, G, G, G, Tm, G},
        {ID, 50, K, K, K, K, K, K},          {ED, 22, 1, G, 1, Tm, G, 1},      {ED, 32, G, G, G, Tm, Tm, G},
        {LL, 0, Q, Q, Q, Q, Q, Q},           {LL, 3, Q, Q, Q, 0, 0, Q},        {LL, 12, Tc, 1, Tc * Q, Tm, 0, Tc},
        {LL, 21, Tl, 0, Tl * Q, 0, 0, Tc},   {LL, 32, Tc, 0.8f, Tc * Q, Tm, 0, Tc},
        {LL, 40, 0, 0, 0, 0, 0, 0},          {WL, 2, Wc, 0, Q * Wc, Tm, 0, Wc}, {WL, 10, W, W, W, W, W, W},
        {WL, 22, Wl, 0, W * Wl, 0, 0, 0},    {WL, 33, Wc, 1, W * Wc, 0, 0, Tc}, {WL, 42, K, K, K, K, K, K},
        {EQ, 20, E, E, E, E, E, E},          {EQ, 22, E, E, E, Tm, E, 0},      {EQ, 0, 0, 0, 0, 0, 0, 0},
        {SL, 2, Sc, 0.5f, Q * Sc, Tm, 0, Sc}, {SL, 12, Sc, 0.5f, Q * Sc, 0, 0, Sc},
        {SL, 22, 0, 0.2f, 0, 0, 0, Sl},      {SL, 23, Sl, 0, Q * Sl, 0, 0, 0}, {SL, 31, Q, Q, Q, Q, Q, Q},
    };
    const int families[6] = {0, 1, 2, 3, 4, 10};
    for (const Case& c : cases) {
        // Lines the named fields up with families, so index f picks both the family to run and its
        // expected factor.
        const float want[6] = {c.as, c.aci, c.ec, c.bs, c.as1480, c.csa};
        for (int f = 0; f < 6; ++f)
            EXPECT_FLOAT_EQ(Rule(U, c.type, c.code, families[f]), want[f])
                << "type " << c.type << " code " << c.code << " family " << families[f];
    }
    // A family the rules do not know leaves the cell.
    EXPECT_FLOAT_EQ(Rule(U, SW, 0, 7), K);
}

// The same check for the service, permanent, deflection and stage kinds. Most families agree here,
// so one column stands for four of them and the others have their own.
TEST_F(LoadCombinations, ServiceDeflectionAndStageRules) {
    MakeFrame({6000});
    AddCases({InLoadsDataSet::kInitialDead});
    const short SW = 0, ID = 1, ED = 2, LL = 3, WL = 5, EQ = 6, SL = 7;
    const int S = InLoadsDataSet::kShortTerm, C = InLoadsDataSet::kCharacteristic, P = InLoadsDataSet::kPermanent,
              D = InLoadsDataSet::kDeflection, T = InLoadsDataSet::kTransfer, X = InLoadsDataSet::kPreExisting;
    const float Q = 1.5f, Tm = 0.6f, Ts = 0.7f, Tl = 0.35f, Wc = 0.51f, Ws = 0.52f, Wl = 0.53f, Ss = 0.62f,
                Sl = 0.63f, K = -99.0f;
    struct Case {
        int kind;
        short type, code;
        float other, ec, csa, is456;  // AS3600 (and the others), Eurocode 2, CSA, IS 456
    };
    // IS 456 differs where Tm / Q appears: live load in a code-11 row gives 0.6 / 1.5 = 0.4. The
    // short-term and characteristic kinds part on the same code: wind in a code-10 row is Ws,
    // 0.52, in the first and 1 in the second.
    const Case cases[] = {
        {S, SW, 11, 1, 1, 1, 1},        {S, ED, 12, 0, 1, 0, 0},       {S, LL, 0, Ts, Ts, Ts, Ts},
        {C, LL, 0, 1, 1, 1, 1},         {S, LL, 11, Tl, Tl, Wc, Tm / Q}, {C, LL, 11, Tl, Tl, Wc, Tm / Q},
        {S, LL, 31, Tl, Tl, 0, Tl},     {S, WL, 10, Ws, Ws, Ws, Ws},   {C, WL, 10, 1, 1, 1, 1},
        {S, WL, 11, Ws, Ws, Ws, Tm / Q}, {C, WL, 11, 1, 1, 1, Tm / Q}, {S, WL, 31, Wl, Wl, 0, Wl},
        {S, EQ, 10, 0, 0, 0, 0},        {S, SL, 11, Sl, Sl, 1, Tm / Q}, {C, SL, 11, Sl, Sl, Ss, Tm / Q},
        {S, SL, 30, 1, 1, 0, 1},        {S, LL, 51, K, K, K, K},
        {S, WL, 1, Wl, Wl, Wl, Wl},     {C, WL, 1, Wl, Wl, Wl, Wl},    {S, SL, 1, Sl, Sl, Sl, Sl},
        {C, SL, 1, Sl, Sl, Sl, Sl},     {C, SL, 31, 1, 1, 0, 1},       {C, LL, 31, Tl, Tl, 0, Tl},
        {C, WL, 31, Wl, Wl, 0, Wl},     {C, EQ, 0, 0, 0, 0, 0},        {P, SW, 10, 1, 1, 1, 1},
        {P, ID, 30, 1, 1, 1, 1},        {P, ID, 2, 0, 0, 0, 0},        {P, LL, 1, Tl, Tl, Tl, Tl},
        {P, WL, 10, Wl, Wl, Wl, Wl},    {P, SL, 30, Sl, Sl, 0, Sl},
        {D, SW, 2, 1, 1, 1, 1},         {D, ED, 2, 0, 0, 0, 0},        {D, LL, 0, Ts, Ts, Ts, Ts},
        {D, LL, 1, Tl, Tl, Tl, Tl},     {D, LL, 3, K, K, K, K},
        {T, SW, 7, 1, 1, 1, 1},         {T, LL, 0, 0, 0, 0, 0},        {X, ED, 40, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " type " + std::to_string(c.type) + " code " +
                     std::to_string(c.code));
        // The design code index is left at 0 in these calls, so the family alone decides the
        // result.
        EXPECT_FLOAT_EQ(Rule(c.kind, c.type, c.code, 0), c.other);
        EXPECT_FLOAT_EQ(Rule(c.kind, c.type, c.code, 1), c.other) << "ACI-318";
        EXPECT_FLOAT_EQ(Rule(c.kind, c.type, c.code, 4), c.other) << "AS1480/81";
        EXPECT_FLOAT_EQ(Rule(c.kind, c.type, c.code, 3), c.other) << "BS 8110 itself is not IS 456";
        EXPECT_FLOAT_EQ(Rule(c.kind, c.type, c.code, 2), c.ec);
        EXPECT_FLOAT_EQ(Rule(c.kind, c.type, c.code, 10), c.csa);
        // IS 456 shares family 3 with BS 8110 and is told apart by design code index 8, so both
        // values have to be passed.
        EXPECT_FLOAT_EQ(Rule(c.kind, c.type, c.code, 3, 8), c.is456);
    }
    // A characteristic row beyond the short-term rows keeps its factor.
    Rule(C, LL, 0, 0);
    // The preceding Rule call left one short-term row, so a second characteristic row has no type
    // code to look up. The rule must then leave the factor as it is.
    Loads().combinationCount.At(C) = 2;
    // Three slices are needed for rows 1 and 2, since slice 0 exists but is not a row. The column
    // count is kept.
    Loads().ComboFactors(C).Resize(3, Loads().ComboFactors(C).GetExtent(1));
    Loads().ComboFactors(C).At(2, 3) = -5.0f;
    Loads().ApplyFactorRule(C, LL, 2, 3);
    EXPECT_FLOAT_EQ(Loads().ComboFactors(C).Get(2, 3), -5.0f);
}

// Follows one frame through a series of insertions. Case numbers in later checks depend on the
// earlier calls, so the steps cannot be reordered.
TEST_F(LoadCombinations, LoadCaseInsertionChoosesTypesAndFactorColumns) {
    MakeFrame({6000, 6000});
    InLoadsDataSet& loads = Loads();
    // Only a Self Weight case: then Initial Dead Load, Live Load with the
    // deflection flag, then "Other Load- Normal".
    for (int k = 0; k < 4; ++k) loads.InsertLoadCase(-1, -1);
    // Passing -1 as the position appends, and -1 as the type lets the loads choose it from the
    // cases already present.
    std::vector<short> types;
    std::string flags;
    for (int c = 1; c <= loads.numOfLoadCases; ++c) {
        types.push_back(loads.loadCaseInfo.Get(c).loadType);
        flags += loads.loadCaseInfo.Get(c).liveLoadDeflectionCase;
    }
    // Types by case: self weight 0, initial dead 1, live 3, then 10 twice. Once a live case
    // exists, further automatic choices fall to the other-load type.
    EXPECT_EQ(types, (std::vector<short>{0, 1, 3, 10, 10}));
    // One letter per case; the Y in third place is the live case, the one that carries the
    // deflection flag.
    EXPECT_EQ(flags, "NNYNN");
    // Another live case does not take the flag.
    loads.InsertLoadCase(-1, InLoadsDataSet::kLiveLoad);
    EXPECT_EQ(loads.loadCaseInfo.Get(6).liveLoadDeflectionCase, 'N');
    // Factor columns follow the cases: an Other Load case keeps 0.
    EXPECT_FLOAT_EQ(Factor(1, 1, 4), 0.0f);
    // Checked to be above 0 so that the comparison after the shift means something; two zeros
    // would match even if the columns had not moved.
    EXPECT_GT(Factor(1, 1, 3), 0.0f);
    const float liveFactor = Factor(1, 1, 3);
    // A case inserted at row 2 (current row index 1) moves the others on.
    loads.InsertLoadCase(1, InLoadsDataSet::kExtraDead);
    EXPECT_EQ(loads.loadCaseInfo.Get(2).loadType, InLoadsDataSet::kExtraDead);
    EXPECT_EQ(loads.loadCaseInfo.Get(4).loadType, InLoadsDataSet::kLiveLoad);
    // The live case went from 3 to 4, and its factor column has to go with it. Had the columns
    // stayed, case 4 would show the 0 of the other-load case.
    EXPECT_FLOAT_EQ(Factor(1, 1, 4), liveFactor);
    // There are seven cases by now: five, the second live case and the extra dead load. That gives
    // ten columns.
    EXPECT_EQ(loads.ComboFactors(1).GetExtent(1), loads.numOfLoadCases + 3);
    EXPECT_EQ(loads.ComboFactors(2).GetExtent(1), loads.numOfLoadCases + 3);
    // The spare last column of the other kinds stays 0.
    for (int kind = 2; kind <= 8; ++kind)
        for (int r = 0; r < loads.ComboFactors(kind).GetExtent(0); ++r)
            EXPECT_FLOAT_EQ(loads.ComboFactors(kind).Get(r, loads.numOfLoadCases + 2), 0.0f) << kind;
    // The combination grids' column counts follow.
    EXPECT_EQ(CUnitFormat::GetColumnCount(105), loads.numOfLoadCases + 3);
    // This grid has one column fewer than grid 105: nine against ten with seven cases.
    EXPECT_EQ(CUnitFormat::GetColumnCount(206), loads.numOfLoadCases + 2);
    // Inserting at the first row never goes before case 1.
    loads.InsertLoadCase(0, InLoadsDataSet::kSnowLoad);
    // Position 0 would put snow ahead of self weight; instead it lands at case 2 and self weight
    // stays case 1.
    EXPECT_EQ(loads.loadCaseInfo.Get(1).loadType, InLoadsDataSet::kSelfWeight);
    EXPECT_EQ(loads.loadCaseInfo.Get(2).loadType, InLoadsDataSet::kSnowLoad);
}

// An alternate case takes its factors from the first-class case of its type. Cases here are self
// weight 1, live 2, wind 3, alternate live 4 and alternate earthquake 5.
TEST_F(LoadCombinations, AlternateCasesCopyTheirBaseCase) {
    MakeFrame({6000, 6000});
    AddCases({InLoadsDataSet::kLiveLoad, InLoadsDataSet::kWindLoad});
    // The code is set before the alternates are added, so it is their insertion that has to copy
    // the factors.
    SetCode(0);
    InLoadsDataSet& loads = Loads();
    loads.InsertLoadCase(-1, InLoadsDataSet::kAlternateLive);
    loads.InsertLoadCase(-1, InLoadsDataSet::kAlternateEarthquake);
    // Column 4 must equal the live column in each ultimate row, while case 5 has no earthquake
    // case as its base and stays 0.
    for (int r = 1; r <= loads.combinationCount.Get(1); ++r) {
        EXPECT_FLOAT_EQ(Factor(1, r, 4), Factor(1, r, 2)) << r;
        EXPECT_FLOAT_EQ(Factor(1, r, 5), 0.0f) << "no earthquake case to copy";
    }
    for (int r = 1; r <= loads.combinationCount.Get(2); ++r) EXPECT_FLOAT_EQ(Factor(2, r, 4), Factor(2, r, 2));
    // Deflection factors of an alternate case are left alone.
    EXPECT_FLOAT_EQ(Factor(4, 1, 4), 0.0f);
}

// Checks which cell of the design code's tables feeds each load factor when the general data
// change with a predefined building type.
TEST_F(LoadCombinations, BuildingTypeTakesItsFactorsFromTheDesignCode) {
    struct Case {
        short buildingType;
        int field;  // the design code's column of the type
    };
    // The column is the type's distance from 2051: 2053 gives 2 and 2058 gives 7.
    const Case cases[] = {{2051, 0}, {2053, 2}, {2058, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buildingType);
        MakeFrame({6000});
        InLoadsDataSet& loads = Loads();
        loads.buildingTypeIdx = c.buildingType;
        loads.OnGeneralDataChanged(0);
        // Rows of the ultimate table are prestress, dead, live, wind and earthquake; column 0 is
        // the adverse factor and column 1 the beneficial one.
        EXPECT_FLOAT_EQ(loads.prestressFactorAdverse, factors->ultimate[0][0]);
        EXPECT_FLOAT_EQ(loads.prestressFactorBeneficial, factors->ultimate[0][1]);
        EXPECT_FLOAT_EQ(loads.deadFactorAdverse, factors->ultimate[1][0]);
        EXPECT_FLOAT_EQ(loads.deadFactorBeneficial, factors->ultimate[1][1]);
        EXPECT_FLOAT_EQ(loads.liveFactor, factors->ultimate[2][0]);
        EXPECT_FLOAT_EQ(loads.windFactor, factors->ultimate[3][0]);
        EXPECT_FLOAT_EQ(loads.earthquakeFactor, factors->ultimate[4][0]);
        // Rows 0 to 3 of the partial table are Tc, Tm, Ts and Tl, read in the building type's
        // column.
        EXPECT_FLOAT_EQ(loads.factorTc, factors->partial[0][c.field]);
        EXPECT_FLOAT_EQ(loads.factorTm, factors->partial[1][c.field]);
        EXPECT_FLOAT_EQ(loads.factorTs, factors->partial[2][c.field]);
        EXPECT_FLOAT_EQ(loads.factorTl, factors->partial[3][c.field]);
        // Wind and snow have fixed columns, 8 and 9, whatever the building type. Neither has a Tm
        // factor, so row 1 is skipped.
        EXPECT_FLOAT_EQ(loads.windFactorTc, factors->partial[0][8]);
        EXPECT_FLOAT_EQ(loads.windFactorTs, factors->partial[2][8]);
        EXPECT_FLOAT_EQ(loads.windFactorTl, factors->partial[3][8]);
        EXPECT_FLOAT_EQ(loads.snowFactorTc, factors->partial[0][9]);
        EXPECT_FLOAT_EQ(loads.snowFactorTs, factors->partial[2][9]);
        EXPECT_FLOAT_EQ(loads.snowFactorTl, factors->partial[3][9]);
        // On this path the second live factor mirrors the first and the second Tm is 0; the dialog
        // path stores the chosen Tm there instead.
        EXPECT_FLOAT_EQ(loads.liveFactor2, loads.liveFactor);
        EXPECT_FLOAT_EQ(loads.servicePrestressFactor, 1.0f);
        EXPECT_FLOAT_EQ(loads.factorTm2, 0.0f);
        EXPECT_FLOAT_EQ(loads.spareFactor, 0.0f);
    }
}

TEST_F(LoadCombinations, UnsetAndUserDefinedBuildingTypes) {
    MakeFrame({6000});
    InLoadsDataSet& loads = Loads();
    // A new frame's unset building type becomes Office.
    EXPECT_EQ(loads.buildingTypeIdx, 2053);
    // The building-type dialog: its factors, Tm kept as the second Tm.
    BuildingTypeChoice choice;
    // Counted from 2051 this type would fall on column 9, which holds the snow factors, so a
    // user-defined type has to be kept out of the column lookup.
    choice.buildingType = 2060;
    choice.deadAdverse = 1.4f;
    choice.live = 1.7f;
    choice.tc = 0.5f;
    choice.tm = 0.55f;
    choice.ts = 0.8f;
    choice.tl = 0.45f;
    loads.SetBuildingType(choice);
    EXPECT_FLOAT_EQ(loads.factorTm2, 0.55f);
    EXPECT_FLOAT_EQ(loads.liveFactor2, 1.7f);
    // A change of the general data keeps a user-defined type's own factors
    // (the design code has no column for it).
    loads.OnGeneralDataChanged(0);
    EXPECT_EQ(loads.buildingTypeIdx, 2060);
    EXPECT_FLOAT_EQ(loads.deadFactorAdverse, 1.4f);
    EXPECT_FLOAT_EQ(loads.liveFactor, 1.7f);
    EXPECT_FLOAT_EQ(loads.factorTc, 0.5f);
    EXPECT_FLOAT_EQ(loads.factorTm, 0.55f);
    EXPECT_FLOAT_EQ(loads.factorTs, 0.8f);
    EXPECT_FLOAT_EQ(loads.factorTl, 0.45f);
    // Only the type's own factors are kept; the snow factor still comes from the design code after
    // the update.
    EXPECT_FLOAT_EQ(loads.snowFactorTl, factors->partial[3][9]);
    // A predefined type chosen in the dialog lasts until the general data
    // change.
    choice.buildingType = 2054;
    loads.SetBuildingType(choice);
    // Still the dialog's 0.5: SetBuildingType applies the given factors even for a type that has a
    // column.
    EXPECT_FLOAT_EQ(loads.factorTc, 0.5f);
    loads.OnGeneralDataChanged(0);
    // Type 2054 reads column 3, and the dialog's live factor of 1.7 gives way to the code's as
    // well.
    EXPECT_FLOAT_EQ(loads.factorTc, factors->partial[0][3]);
    EXPECT_FLOAT_EQ(loads.liveFactor, factors->ultimate[2][0]);
}

TEST_F(LoadCombinations, DesignCodeFamilies) {
    MakeFrame({6000});
    struct Case {
        int designCode, family;
    };
    // NZS 3101 (14) keeps the family it had.
    const Case cases[] = {{0, 0}, {9, 0}, {11, 0}, {13, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 3},
                          {8, 3}, {4, 4},  {10, 10}, {14, 10}, {12, 0}, {14, 0}};
    // The entries share one frame and must run in this order. Code 14 comes once after code 10 and
    // once after code 12, so it is expected to give 10 the first time and 0 the second.
    for (const Case& c : cases) {
        General().designCodeIdx = c.designCode;
        Loads().SetDesignCodeFamily();
        EXPECT_EQ(Loads().designCodeFamily, c.family) << c.designCode;
    }
}

// Covers the combination basis that adds the 6.10a/b rows: first which rows appear, then the
// factors they get.
TEST_F(LoadCombinations, EurocodeEquations610aAnd610b) {
    MakeFrame({6000, 6000});
    AddCases({InLoadsDataSet::kLiveLoad, InLoadsDataSet::kLiveLoad, InLoadsDataSet::kWindLoad,
              InLoadsDataSet::kSnowLoad});
    // The basis has to be set before SetCode, since the rows are made during that call.
    General().eurocodeCombinationBasis = 1;
    SetCode(2);
    // The basis adds 4 to 7 after the live rows, 14 and 15 after the wind rows, and 34 and 35
    // after the snow rows.
    EXPECT_EQ(Codes(1), (std::vector<short>{0, 1, 40, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 30, 31, 32, 33, 34,
                                             35}));
    ExpectRowsDescribedByTheirGroup();
    // Under "Eqn 6.10" the same frame has no 6.10a/b rows.
    General().eurocodeCombinationBasis = 0;
    SetCode(2);
    EXPECT_EQ(Codes(1), (std::vector<short>{0, 1, 40, 2, 3, 10, 11, 12, 13, 30, 31, 32, 33}));
    // Elsewhere the basis plays no part.
    General().eurocodeCombinationBasis = 1;
    SetCode(0);
    // Thirteen rows: 0, 1, 40, 2, 3, then four for wind and four for snow.
    EXPECT_EQ(Codes(1).size(), 13u);

    // The rules: a Self Weight case in a code-0 row takes G+ Tm under 6.10a/b,
    // and codes 4 to 7 change only under it.
    General().eurocodeCombinationBasis = 1;
    // Kind 1 is ultimate and type 0 self weight. The result is 1.2 times 0.6 = 0.72, against plain
    // 1.2 under the other basis. Rule does not touch the basis, so the value set just before holds
    // for these calls.
    EXPECT_FLOAT_EQ(Rule(1, 0, 0, 2), 1.2f * 0.6f);
    EXPECT_FLOAT_EQ(Rule(1, 0, 5, 2), 0.9f);
    EXPECT_FLOAT_EQ(Rule(1, 1, 3, 2), 0.9f * 0.6f);
    EXPECT_FLOAT_EQ(Rule(1, 3, 6, 2), 0.4f * 1.5f);
    EXPECT_FLOAT_EQ(Rule(1, 5, 14, 2), 1.5f * 0.51f);
    EXPECT_FLOAT_EQ(Rule(1, 7, 34, 2), 1.5f * 0.61f);
    // Family 0 ignores the basis, so a code-5 row keeps the marker.
    EXPECT_FLOAT_EQ(Rule(1, 0, 5, 0), -99.0f);
    General().eurocodeCombinationBasis = 0;
    EXPECT_FLOAT_EQ(Rule(1, 0, 0, 2), 1.2f);
    EXPECT_FLOAT_EQ(Rule(1, 0, 5, 2), -99.0f);

    // One live case: the 6.10a/b dead-load rows 4 and 5 alone.
    MakeFrame({6000, 6000});
    // Rule has cut the ultimate row count to 1 and replaced the load factors, so this part starts
    // from a newly made frame.
    AddCases({InLoadsDataSet::kLiveLoad});
    General().eurocodeCombinationBasis = 1;
    SetCode(2);
    EXPECT_EQ(Codes(1), (std::vector<short>{0, 1, 40, 4, 5}));
    ExpectRowsDescribedByTheirGroup();
}

// Choosing type 2055 in the dialog switches pattern live loading on, while 2054 leaves the setting
// alone.
TEST_F(LoadCombinations, StorageCallsForPatternLiveLoads) {
    MakeFrame({6000, 6000});
    General().patternLiveLoad = 'N';
    BuildingTypeChoice choice;
    choice.buildingType = 2054;
    Loads().SetBuildingType(choice);
    EXPECT_EQ(General().patternLiveLoad, 'N');
    choice.buildingType = 2055;
    Loads().SetBuildingType(choice);
    EXPECT_EQ(General().patternLiveLoad, 'Y');
    // A change of the general data never switches it.
    General().patternLiveLoad = 'N';
    // The type is written straight to the field, past SetBuildingType, so that the general-data
    // update is the one step that could change the setting.
    Loads().buildingTypeIdx = 2055;
    Loads().OnGeneralDataChanged(0);
    EXPECT_EQ(General().patternLiveLoad, 'N');
}

namespace load_combinations_test {

// A frame made by File > New > Frame with the shipped AS3600-2018 design
// code: the default combinations carry the factors that code gives
// (AS/NZS 1170.0 cl. 4.2.2 and Table 4.1, assembly areas).
class ShippedCombinations : public loadstest::NewFrameFixture {
protected:
    // Same lookup as in the other fixture, repeated because this class derives from a different
    // base.
    float Factor(int kind, int row, int loadCase) {
        return Loads().ComboFactors(kind).Get(row, InLoadsDataSet::CaseColumn(kind, loadCase));
    }
};

}  // namespace load_combinations_test

using load_combinations_test::ShippedCombinations;

TEST_F(ShippedCombinations, ANewFrameCombinesItsCasesWithTheDesignCodesFactors) {
    Make(loadstest::LoadedPlate());
    InLoadsDataSet& l = Loads();
    // The table below names factors by case number, so with another set of cases its columns would
    // be read against the wrong loads; the test stops here instead.
    ASSERT_EQ(l.numOfLoadCases, 3);  // self weight, extra dead load, live load
    const int U = InLoadsDataSet::kUltimate, S = InLoadsDataSet::kShortTerm, P = InLoadsDataSet::kPermanent,
              C = InLoadsDataSet::kCharacteristic, D = InLoadsDataSet::kDeflection;
    EXPECT_EQ(l.designCodeFamily, 0);
    struct Case {
        int kind;
        short code;                    // the row's type code
        float selfWeight, dead, live;  // the factors of cases 1, 2 and 3
    };
    // The dead-load row, code 40, carries 1.35 and no live load. The live factor 0.7 appears in
    // the short-term row and deflection row 0, and 0.4 in the permanent row and deflection row 1.
    // Deflection row 2 has self weight alone.
    const Case cases[] = {
        {U, 0, 1.2f, 1.2f, 1.5f}, {U, 40, 1.35f, 1.35f, 0.0f}, {S, 0, 1.0f, 1.0f, 0.7f},
        {C, 0, 1.0f, 1.0f, 1.0f}, {P, 0, 1.0f, 1.0f, 0.4f},    {D, 0, 1.0f, 1.0f, 0.7f},
        {D, 1, 1.0f, 1.0f, 0.4f}, {D, 2, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " code " + std::to_string(c.code));
        // Rows count from 1, so 0 stands for not found. The row is looked up by its code, which
        // keeps the test independent of where the row sits in the table.
        int row = 0;
        for (int r = 1; r <= l.combinationCount.Get(c.kind); ++r)
            if (l.ComboTypes(c.kind).Get(r) == c.code) row = r;
        ASSERT_GT(row, 0);
        EXPECT_FLOAT_EQ(Factor(c.kind, row, 1), c.selfWeight);
        EXPECT_FLOAT_EQ(Factor(c.kind, row, 2), c.dead);
        EXPECT_FLOAT_EQ(Factor(c.kind, row, 3), c.live);
    }
}
