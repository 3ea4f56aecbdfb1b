// The prestress section of the legacy text frame file, read in the
// container's two passes into a prestressed flat plate made by File > New >
// Frame with the shipped materials: the span rows turned into profile
// types, the header's strands, stressed ends, reverse curves and the design
// data of old files, and damaged sections refused with nothing changed.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "defaults/items/DefDeflection.h"
#include "document/DocStrings.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Archive.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/input/prestress/TendonTableReactionsSupport.h"

namespace tendon_legacy_test {

using D = CNewFrameDialog;

// A span row: tokens 1 to 21 (index = token).
using Row = std::array<float, 22>;

// A row of a span of length L: the drape from a to b with heights hA, hB
// and hLow at low, the tendon from start to end at heights hStart, hEnd.
Row MakeRow(float L, float hA, float hB, float hLow, float a, float b, float low, float hStart, float hEnd,
            float start = 0.0f, float end = -1.0f) {
    // Tokens that no later line sets (4 to 6, 12, 20) stay zero, and index 0 stays unused so that
    // the index is the token number.
    Row r{};
    r[1] = hA;
    r[2] = hB;
    r[3] = hLow;
    // The three drape heights go in twice, as tokens 1 to 3 and 7 to 9, and the end heights
    // likewise as 13, 14 and 15, 16; a test that changes one copy by hand must change the other
    // too.
    r[7] = hA;
    r[8] = hB;
    r[9] = hLow;
    r[10] = a;
    r[11] = b;
    r[13] = hStart;
    r[14] = hEnd;
    r[15] = hStart;
    r[16] = hEnd;
    r[17] = start;
    // A negative end stands for the span's full length, so a row made without an end runs from 0
    // to L.
    r[18] = end < 0.0f ? L : end;
    r[19] = low;
    r[21] = 0.0f;
    return r;
}

// A curved drape over the span: ends at 200, low point 50 in the middle.
Row Curved(float L) { return MakeRow(L, 200, 200, 50, 0.0625f * L, 0.9375f * L, 0.5f * L, 200, 200); }

// What Text writes for one tendon. The texts are held apart from the numbers, so f[31] and f[34]
// to f[38] are never written: those tokens are the stressed end, three dashes and the two reverse
// curves. The default "B" is neither "L" nor "R" and so stresses both ends.
struct Tendon {
    std::array<float, 41> f{};  // numbers 1 to 40 (index = token)
    std::string stressed = "B", reverseLeft = "Y", reverseRight = "N", leftCode = "A", rightCode = "A";
    std::vector<Row> rows;      // strip by strip, span by span
};

// to_string gives six decimals, which are trimmed: 200 becomes "200.000000", then "200.", then
// "200". The damaged-section test searches the text for "200" and relies on this form.
std::string Num(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    // The trimming loop stops at the decimal point, so a whole number still has it here; 0 ends as
    // "0", not as an empty token.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The shapes are compared before the flat data, since equal counts alone could hide a different
// layout: 2 by 6 and 3 by 4 both hold 12 records.
bool SameRecords(const MultiDimArray<TendonSpanRecord>& a, const MultiDimArray<TendonSpanRecord>& b) {
    if (a.GetNumDims() != b.GetNumDims() || a.count != b.count) return false;
    for (int k = 0; k < a.GetNumDims(); ++k)
        if (a.GetExtent(k) != b.GetExtent(k)) return false;
    for (int i = 0; i < a.count; ++i)
        if (!(a.data[i] == b.data[i])) return false;
    return true;
}

// The section's text, then a marker the reader must leave unread.
std::string Text(const std::vector<Tendon>& tendons, int spans) {
    // The tendon count comes first, then the header block of every tendon, and only after all of
    // them the span rows, again tendon by tendon. A tendon's rows therefore do not follow its own
    // header.
    std::string t = std::to_string(tendons.size()) + "\n";
    for (const Tendon& td : tendons) {
        for (int i = 1; i <= 30; ++i) t += Num(td.f[i]) + ",";
        // Tokens 31 to 42 mix quoted texts and numbers, and their order is fixed: stressed end,
        // 32, 33, three dashes, the two reverse curves, 39, 40 and the two end codes.
        t += Quoted(td.stressed) + "," + Num(td.f[32]) + "," + Num(td.f[33]) + ",";
        t += Quoted("-") + "," + Quoted("-") + "," + Quoted("-") + "," + Quoted(td.reverseLeft) + "," +
             Quoted(td.reverseRight) + ",";
        t += Num(td.f[39]) + "," + Num(td.f[40]) + "," + Quoted(td.leftCode) + "," + Quoted(td.rightCode) + "\n";
        // The same line for every tendon. The header test finds its first number, 100, at index 4
        // of the jacking sequence and its third, 22, at index 6.
        t += "100,3,22,0,0,0,0,0,0,0,0,0\n";
        for (int k = 0; k < spans; ++k) t += "\"span\",0,0,0,0\n";
    }
    for (const Tendon& td : tendons)
        for (const Row& r : td.rows) {
            // The comma goes before each token but the first, so a row ends without one.
            for (int i = 1; i <= 21; ++i) t += (i > 1 ? "," : "") + Num(r[i]);
            t += "\n";
        }
    t += "\"end of section\"\n";
    return t;
}

// Holds one open frame at a time. MakeFrame sets doc and sets together, and the helpers below read
// spans and strips through sets, so a Tendon must be built after the frame it is meant for.
class TendonLegacy : public newframecommand::NewFrameCommandTest {
protected:
    void SetUp() override {
        NewFrameCommandTest::SetUp();
        MakeFrame(false);
    }
    // A new three-span prestressed flat plate, the frame before closed
    // unsaved.
    void MakeFrame(bool leftCantilever) {
        if (doc) {
            // With the modified flag cleared the old frame counts as having nothing to save when
            // it is closed. On the call from SetUp there is no frame yet and this block is
            // skipped.
            doc->SetModifiedFlag(false);
            GetMainFrame()->CloseCurrentDoc();
        }
        doc = NewFrameBy([leftCantilever](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            d.CheckItem(D::kPrestressed, true);
            d.OnCommand(D::kPrestressed);
            if (leftCantilever) {
                // The cantilever box is ticked and its handler run before the length is typed.
                d.CheckItem(D::kLeft, true);
                d.OnCommand(D::kLeft);
                Type(d, D::kCantileverLength, "2000");
            }
            TypeFrameDimensions(d);
        });
        ASSERT_NE(doc, nullptr);
        // The data sets belong to the document, so the pointer is fetched again for each new
        // frame; one kept from a closed frame must not be used.
        sets = doc->GetDataSets();
    }
    InPrestressDataSet& P() { return *sets->GetPrestressDataSet(); }
    const InSpansDataSet& Spans() { return *sets->GetSpansDataSet(); }
    int First() { return Spans().GetFirstMember(); }
    int Last() { return Spans().GetLastMember(); }
    // A tendon of 12.7 mm strand from the frame's left end to its right
    // end, curved drapes in every span, 5 strands of 8 tendons in each
    // strip.
    Tendon Typical() {
        // Starts from zeros and fills the tokens the tests rely on; each test then changes only
        // what it is about.
        Tendon t;
        // Area and breaking load together pick the strand: 98.6 with 184 is found in diameter row
        // 0, while the header test's 143 with 250 is found in row 1.
        t.f[2] = 98.6f;
        t.f[3] = 184.0f;
        // Humidity code and temperature. They reach the design data only from files before 5.09,
        // so ReadBoth with its default version 5.10 leaves that data alone.
        t.f[18] = 3;
        t.f[19] = 20;
        t.f[23] = 0;
        t.f[24] = Spans().totalLength;
        t.f[25] = t.f[27] = 25;
        t.f[26] = t.f[28] = 30;
        t.f[29] = t.f[30] = 5;
        t.f[33] = 80;
        t.f[39] = t.f[40] = 8;
        // Strips outside, spans inside: the order that RowOf computes and Text writes out.
        for (int s = 1; s <= P().GetStripCount(); ++s)
            for (int k = First(); k <= Last(); ++k) t.rows.push_back(Curved(Spans().spanLength.Get(k)));
        return t;
    }
    // The index in Tendon::rows of a strip's span.
    size_t RowOf(int strip, int span) {
        // Strips count from 1 and spans from First(). With spans 1 to 3, strip 1 span 2 is row 1
        // and strip 2 span 3 is row 3 + 2 = 5.
        return static_cast<size_t>((strip - 1) * (Last() - First() + 1) + span - First());
    }
    // Runs one pass over its own archive. The token buffer is emptied first so that nothing left
    // from an earlier read comes before this text, and finding the marker next proves that the
    // pass took exactly the section, no token more or less.
    void Read(const std::string& text, short pass, short pretensioned, float version) {
        sets->GetTokenBuffer().clear();
        Archive ar(std::vector<uint8_t>(text.begin(), text.end()), "frame.dat");
        P().ReadLegacyText(ar, pass, pretensioned, version);
        EXPECT_EQ(sets->ReadLegacyString(ar), "end of section") << "pass " << pass;
    }
    // Pass 1 comes before pass 0, and each starts again at the beginning of the same text. Reading
    // twice into one frame replaces the tendons: the tests loop over cases and still find one.
    void ReadBoth(const std::vector<Tendon>& tendons, short pretensioned = 0, float version = 5.10f) {
        const std::string text = Text(tendons, Last() - First() + 1);
        Read(text, 1, pretensioned, version);
        Read(text, 0, pretensioned, version);
    }
    CFrameDoc* doc = nullptr;
    FrameDataSets* sets = nullptr;
};

}  // namespace tendon_legacy_test

using tendon_legacy_test::MakeRow;
using tendon_legacy_test::Row;
using tendon_legacy_test::Tendon;
using tendon_legacy_test::TendonLegacy;

// Each case changes a single row, strip 1 span 2, and leaves the others curved. Types seen here: 0
// for a drape with its low point midway, 1 for one off the middle, 4 straight, 5 one point, 6 two
// points.
TEST_F(TendonLegacy, SpanRowsBecomeTheirProfileTypes) {
    const float L = 8000.0f;
    struct Case {
        const char* what;
        Row row;
        short type;
        float lowPoint;  // the stored low point location; -1 not checked
    };
    // The middle of the span is 4000. The pair 4000.04 and 4000.06 places the tolerance for
    // "midway" between 0.04 and 0.06, and the pair of drapes, 100 - 98.5 = 1.5 and 100 - 97 = 3.0,
    // places the limit for "straight".
    const Case cases[] = {
        {"curved, low point midway", MakeRow(L, 200, 200, 50, 500, 7500, 4000, 200, 200), 0, 4000},
        {"low point token 0: midway", MakeRow(L, 200, 200, 50, 500, 7500, 0, 200, 200), 0, 4000},
        {"low point 0.04 off the middle", MakeRow(L, 200, 200, 50, 500, 7500, 4000.04f, 200, 200), 0, -1},
        {"low point 0.06 off the middle", MakeRow(L, 200, 200, 50, 500, 7500, 4000.06f, 200, 200), 1, -1},
        {"low point off the middle", MakeRow(L, 200, 200, 50, 500, 7500, 5000, 200, 200), 1, 5000},
        // A drape of 1.5 is straight; one of exactly 3.0 is curved.
        {"drape 1.5: straight", MakeRow(L, 100, 100, 98.5f, 500, 7500, 4000, 100, 100), 4, -1},
        {"drape 3.0: curved", MakeRow(L, 100, 100, 97, 500, 7500, 4000, 100, 100), 0, -1},
        {"one point at the left drape end", MakeRow(L, 50, 200, 125, 3000, 8000, 0, 200, 200), 5, -1},
        {"one point at the right drape end", MakeRow(L, 200, 50, 125, 0, 5000, 0, 200, 200), 5, -1},
        {"two points", MakeRow(L, 50, 50, 50, 2500, 5500, 0, 200, 200), 6, -1},
        {"a harp of no length", MakeRow(L, 50, 50, 50, 4000, 4000, 0, 200, 200), 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tendon t = Typical();
        t.rows[RowOf(1, 2)] = c.row;
        ReadBoth({t});
        ASSERT_EQ(P().tendonCount, 1);
        const TendonSpanRecord& r = P().spanRecords.Get(1, 1, 2);
        EXPECT_EQ(r.profileType, c.type);
        if (c.lowPoint >= 0.0f) EXPECT_FLOAT_EQ(r.lowPointLocation, c.lowPoint);
        switch (c.type) {
            case 5:
                // The point load sits at the drape end with height 50: token 10 when the left
                // height is 50, else token 11. The three cases give 3000, 5000 and 4000.
                EXPECT_FLOAT_EQ(r.leftPointLoadLocation, c.row[1] == 50 ? c.row[10] : c.row[11]);
                EXPECT_FLOAT_EQ(r.leftStraightLength, 0.0f);
                break;
            case 6:
                EXPECT_FLOAT_EQ(r.leftPointLoadLocation, 2500.0f);
                EXPECT_FLOAT_EQ(r.rightPointLoadLocation, 5500.0f);
                // With two points the left straight length holds the whole span, 8000, and not the
                // distance to the first point.
                EXPECT_FLOAT_EQ(r.leftStraightLength, L);
                break;
            case 0:
            case 1:
                EXPECT_FLOAT_EQ(r.leftStraightLength, c.row[10]);
                EXPECT_FLOAT_EQ(r.drapeEnd, c.row[11]);
                // The right part is measured from the drape's end to the span's end: 8000 - 7500 =
                // 500, and the drape itself is 7500 - 500 = 7000 long.
                EXPECT_FLOAT_EQ(r.rightStraightLength, L - c.row[11]);
                EXPECT_FLOAT_EQ(r.drapeLength, c.row[11] - c.row[10]);
                break;
            default: break;
        }
    }
}

TEST_F(TendonLegacy, PlainEndsMakeTheEndSpansOneSidedParabolas) {
    struct Case {
        const char* left;
        const char* right;
        short firstType, lastType;
    };
    // "P" and "C" both turn an end span into a one-sided parabola, type 2 at the left end and 3 at
    // the right, while "A" leaves it at type 0. Each end follows its own code.
    const Case cases[] = {
        {"A", "A", 0, 0},
        {"P", "A", 2, 0},
        {"C", "P", 2, 3},
        {"Anchor", "Coupler", 0, 3},  // the first character counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.right);
        Tendon t = Typical();
        t.leftCode = c.left;
        t.rightCode = c.right;
        ReadBoth({t});
        EXPECT_EQ(P().spanRecords.Get(1, 1, First()).profileType, c.firstType);
        EXPECT_EQ(P().spanRecords.Get(1, 1, Last()).profileType, c.lastType);
        // The end codes must not reach an inner span.
        EXPECT_EQ(P().spanRecords.Get(1, 1, 2).profileType, 0);
    }
}

TEST_F(TendonLegacy, TheHeaderGivesSteelStrandsEndsAndReverseCurves) {
    struct Case {
        const char* what;
        float area, breaking, strands;
        short pretensioned;
        std::string stressed, reverse;
        short steelRow, prestressType, leftType, rightType;
        char reverseCurve;
    };
    // Anchorage types: 0 live (stressed), 1 dead.
    const Case cases[] = {
        {"6.9 strands: mono-strand", 98.6f, 184, 6.9f, 0, "L", "Y", 0, 0, 0, 1, 'Y'},
        {"7.0 strands: multi-strand", 98.6f, 184, 7.0f, 0, "R", "y", 0, 1, 1, 0, 'N'},
        {"pre-tensioned", 143, 250, 7.0f, 1, "l", "YES", 1, 2, 0, 0, 'N'},
        {"both ends for any other text", 143, 250, 5, 0, "LR", "N", 1, 0, 0, 0, 'N'},
        {"an empty text", 98.6f, 184, 5, 0, "", "Y", 0, 0, 0, 0, 'Y'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tendon t = Typical();
        t.f[2] = c.area;
        t.f[3] = c.breaking;
        // Only the first of the two strand counts changes; token 30 stays at 5. The limit between
        // mono-strand and multi-strand lies above 6.9 and at most at 7.0, and the pre-tensioned
        // flag wins over it: 7.0 strands then give type 2, not 1.
        t.f[29] = c.strands;
        t.stressed = c.stressed;
        // Only an exact "Y" turns the reverse curve on; "y" and "YES" both give 'N'. The stressed
        // end is just as strict, so "l" counts as both ends.
        t.reverseLeft = c.reverse;
        ReadBoth({t}, c.pretensioned);
        ASSERT_EQ(P().tendonCount, 1);
        EXPECT_EQ(P().steelType.Get(1), 0);
        EXPECT_EQ(P().steelDiameter.Get(1), c.steelRow);
        EXPECT_EQ(P().prestressType.Get(1), c.prestressType);
        EXPECT_EQ(P().leftAnchorageType.Get(1, 1), c.leftType);
        EXPECT_EQ(P().rightAnchorageType.Get(1, 1), c.rightType);
        EXPECT_EQ(P().reverseCurve.Get(1, 1, 1), c.reverseCurve);
        // The right side keeps Typical's "N" in every case, so a 'Y' on the left must not spill
        // over to it.
        EXPECT_EQ(P().reverseCurve.Get(1, 1, 2), 'N');
        EXPECT_FLOAT_EQ(P().tendonNumber.Get(1, 1), 8.0f);
        EXPECT_FLOAT_EQ(P().topCover.Get(1, 1), 25.0f);
        EXPECT_FLOAT_EQ(P().bottomCover.Get(1, 1), 30.0f);
        EXPECT_FLOAT_EQ(P().tendonSpacing.Get(1, 1), 0.0f);
        EXPECT_FLOAT_EQ(P().jackingForcePercent.Get(1, 1), 80.0f);
        EXPECT_FLOAT_EQ(P().jackingSequence.Get(1, 4), 100.0f);
        EXPECT_FLOAT_EQ(P().jackingSequence.Get(1, 6), 22.0f);
        EXPECT_EQ(P().highlightChanges, 1);
    }
}

TEST_F(TendonLegacy, OldFilesCarryTheDesignDatasHumidityAndTemperature) {
    // Files before 5.09 carry the humidity as a code and the temperature;
    // the time of loading and its concrete strength then come from the
    // design code's deflection defaults, the strength at that age of the
    // spanning concrete (the shipped N32: 32 MPa at 28 days) when the code
    // gives none.
    struct Case {
        float version, code;
        bool written;
        float humidity;
        float codeStrength;  // the deflection defaults' strength at loading
        float strength;      // expected when written
    };
    InDesignDataSet& design = *sets->GetDesignDataSet();
    auto* deflection = dynamic_cast<DefDeflection*>(sets->GetItem(22, 0));
    ASSERT_NE(deflection, nullptr);
    const float fc = 32.0f;
    // The expected strengths below use fc, so the test stops here if the frame's concrete is not
    // the one they assume.
    ASSERT_FLOAT_EQ(sets->GetGeneralDataSet()->GetSpanConcreteStrength(false), fc);
    // A value that none of the humidity codes used here gives (1 is 40, 3 is 55, 4 is 65), so
    // finding it afterwards proves that the humidity was not written.
    const float own = 77.0f;
    // Code 5 changes no humidity, yet the temperature and the loading data are still written.
    // Version 5.09 writes nothing at all. A code strength of 25 is taken as it is, and 0 falls
    // back to the concrete's own 32.
    const Case cases[] = {
        {5.08f, 3, true, 55, 0, fc}, {5.08f, 1, true, 40, 25, 25}, {5.08f, 5, true, own, 0, fc},
        {5.09f, 3, false, own, 25, 0}, {4.50f, 4, true, 65, 0, fc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " code " << c.code);
        // The design data outlives each read, so every case starts again from values that differ
        // from the ones a read would write.
        design.relativeHumidity = own;
        design.averageTemperature = 11.0f;
        design.strengthAtLoading = 3.0f;
        // At 28 days the concrete has its full 32 MPa, so the fallback strength equals fc exactly;
        // another age would need another expected value.
        deflection->loadingAge = 28.0f;
        deflection->loadingConcreteStrength = c.codeStrength;
        Tendon t = Typical();
        t.f[18] = c.code;
        t.f[19] = 27.0f;
        ReadBoth({t}, 0, c.version);
        EXPECT_FLOAT_EQ(design.relativeHumidity, c.humidity);
        EXPECT_FLOAT_EQ(design.averageTemperature, c.written ? 27.0f : 11.0f);
        if (c.written) EXPECT_FLOAT_EQ(design.loadingAge, 28.0f);
        EXPECT_NEAR(design.strengthAtLoading, c.written ? c.strength : 3.0f, 1e-4f);
    }
}

TEST_F(TendonLegacy, AnchorageAtTheFrameStartReachesIntoTheEndLength) {
    for (bool cantilever : {false, true}) {
        SCOPED_TRACE(cantilever ? "left cantilever" : "no cantilever");
        MakeFrame(cantilever);
        // Read after MakeFrame, since the length at index 0 differs between the two frames: the
        // cantilever in one, the short end length before span 1 in the other.
        const float c0 = Spans().spanLength.Get(0);
        Tendon t = Typical();
        ReadBoth({t});
        const TendonSpanRecord& r = P().spanRecords.Get(1, 1, First());
        if (cantilever) {
            EXPECT_FLOAT_EQ(r.leftAnchorageInSpan, 0.0f);
            EXPECT_EQ(P().firstSpan.Get(1, 1), 0);
        } else {
            ASSERT_GT(c0, 0.0f);
            // The tendon starts at 0 on the frame, but span 1 begins c0 further on, so within that
            // span the anchorage lies at 0 - c0. With a cantilever the first member begins at the
            // frame start and the value is 0.
            EXPECT_FLOAT_EQ(r.leftAnchorageInSpan, -c0);
            EXPECT_EQ(P().firstSpan.Get(1, 1), 1);
        }
        EXPECT_EQ(P().lastSpan.Get(1, 1), Last());
    }
}

TEST_F(TendonLegacy, ReadTendonsAreThoseAFreshRecalculationGives) {
    ReadBoth({Typical(), Typical()});
    ASSERT_EQ(P().tendonCount, 2);
    EXPECT_EQ(P().profileOrientation.Get(1), 0);
    for (short t = 1; t <= 2; ++t) {
        // Spans run from the tendon's own first to its last, not over the whole frame. A force
        // above zero shows that the read also calculated the tendon.
        for (short s = 1; s <= P().GetStripCount(); ++s)
            for (short k = P().firstSpan.Get(t, s); k <= P().lastSpan.Get(t, s); ++k)
                EXPECT_GT(P().spanRecords.Get(t, s, k).prestressForce, 0.0f) << t << " " << s << " " << k;
        tendonreactionstest::ExpectNothingStale(P(), t, "tendon " + std::to_string(t));
    }
    // Tendons count from 1, so two of them need an extent of 3.
    EXPECT_EQ(P().profileCalcState.GetExtent(0), 3);
    // Spans are indexed from 0 to numOfSpans + 1, which leaves a place for a cantilever at each
    // end.
    EXPECT_EQ(P().endSlopes.GetExtent(2), Spans().numOfSpans + 2);
}

TEST_F(TendonLegacy, AnUpsideDownDrapeTurnsTheTendon) {
    Tendon t = Typical();
    // The low point lies at 200, above the ends at 50, so the drape is upside down and the
    // orientation becomes 1, where Typical gives 0. With every height at 100, further down, there
    // is no drape and it becomes 3.
    for (Row& r : t.rows) r = MakeRow(8000, 50, 50, 200, 500, 7500, 4000, 50, 50);
    ReadBoth({t});
    EXPECT_EQ(P().profileOrientation.Get(1), 1);
    Tendon flat = Typical();
    for (Row& r : flat.rows) r = MakeRow(8000, 100, 100, 100, 500, 7500, 4000, 100, 100);
    ReadBoth({flat});
    EXPECT_EQ(P().profileOrientation.Get(1), 3);
}

TEST_F(TendonLegacy, DamagedSectionsAreRefusedAndChangeNothing) {
    // Gives the frame one sound tendon first, so that there is something a refused section could
    // spoil.
    ReadBoth({Typical()});
    const std::string damaged = FillPlaceholders(LoadStr(kStrNotValidFile), {"frame.dat", "DRUX Frame"});
    // Two tendons against the one already read: a section taken by mistake would show in the
    // tendon count.
    const std::string good = tendon_legacy_test::Text({Typical(), Typical()}, Last() - First() + 1);
    std::string letters = good;
    // The last "200" lies in the very last span row, so the fault turns up only after everything
    // before it has been read. This catches a reader that stores values as it goes.
    letters.replace(letters.rfind("200"), 3, "abc");
    std::string unquoted = good;
    // The first "A" in quotes is the left end code of the first tendon, since the texts before it
    // are "B", "-", "Y" and "N".
    unquoted.replace(unquoted.find("\"A\""), 3, "A");
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"letters in the last span row", letters},
        {"an end code without its quotes", unquoted},
        {"the file ends inside the span rows", good.substr(0, good.size() - 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken afresh before each case, so one case's result is not measured against another's.
        const auto records = P().spanRecords;
        const short count = P().tendonCount;
        const float humidity = sets->GetDesignDataSet()->relativeHumidity;
        sets->GetTokenBuffer().clear();
        Archive ar(std::vector<uint8_t>(c.text.begin(), c.text.end()), "frame.dat");
        // Stays "read" when no exception comes, and the comparison with the expected message then
        // fails.
        std::string message = "read";
        try {
            // Version 5.08 makes the humidity part of the section: code 3 would set it to 55, so
            // the check on it below has something to catch.
            P().ReadLegacyText(ar, 0, 0, 5.08f);
        } catch (const std::exception& e) {
            // Clears earlier messages so that the one fetched below comes from this report.
            plat::DefaultHeadlessUi().Reset();
            doc->ReportSaveLoadException("frame.dat", &e, false, kStrFailedToOpenDoc);
            message = plat::DefaultHeadlessUi().LastMessage();
        }
        EXPECT_EQ(message, damaged);
        EXPECT_EQ(P().tendonCount, count);
        EXPECT_TRUE(tendon_legacy_test::SameRecords(P().spanRecords, records));
        EXPECT_FLOAT_EQ(sets->GetDesignDataSet()->relativeHumidity, humidity);
    }
}
