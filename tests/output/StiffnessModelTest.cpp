// The plane-frame model of a strip: member stiffness terms, end releases,
// shared section rows, joint numbering and half bandwidths, the refusals of
// an inconsistent member, an unrestrained joint and a mechanism, the
// placement of the loads on the members and their joint loads.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>

#include "document/ErrorList.h"
#include "output/OutEframe.h"
#include "tests/output/FrameAnalysisFixture.h"

using frameanalysis::Case;
using frameanalysis::FrameAnalysisTest;
using frameanalysis::Load;
using frameanalysis::Uniform;

namespace {

// One member from (x1, y1) to (x2, y2) with E = 30e6, A = 0.2, I = 0.01.
void OneMember(OutFrame& f, double x1, double y1, double x2, double y2, short release = 0) {
    f.nodeCoords.Resize(3, 3);
    f.nodeCoords.At(1, 1) = x1;
    f.nodeCoords.At(1, 2) = y1;
    f.nodeCoords.At(2, 1) = x2;
    f.nodeCoords.At(2, 2) = y2;
    f.memberNodes.Resize(2, 3);
    f.memberNodes.At(1, 1) = 1;
    f.memberNodes.At(1, 2) = 2;
    f.memberCount = 1;
    f.curSectionArea = 0.2;
    f.curSectionInertia = 0.01;
    f.curSectionMaterial = 1;
    f.AssignMemberSection();
    f.memberEndRelease.At(1) = release;
    f.elasticModulus.At(1) = 30e6;
    f.memberLength.Resize(2);
    ASSERT_EQ(f.CheckMember(1), 1);
    f.memberTransform.Resize(2, 7, 4);
    f.memberStiffness.Resize(2, 4, 7);
    f.SetUpMemberStiffness(1);
    f.nodeEquations.Resize(3, 4);
    f.nodeDofFree.Resize(3, 4);
    f.AssembleMemberStiffness(1);
}

std::string Messages(CFrameDoc* doc) {
    std::string ids;
    for (int i = 0; i < doc->GetOutputErrorList()->GetCount(); ++i)
        ids += std::to_string(doc->GetOutputErrorList()->GetAt(i)->msgId) + " ";
    return ids;
}

// A distributed load (or a tendon's moment-diagram piece) on span row
// `span` from x1 to x2 (m), of intensity w1 to w2.
LoadSegmentRecord SpanSegment(int span, float x1, float w1, float x2, float w2) {
    LoadSegmentRecord r;
    r.refColumn = static_cast<short>(span);
    r.startDistance = x1;
    r.startLoad = w1;
    r.endDistance = x2;
    r.endLoad = w2;
    return r;
}

// A linear load as placed on a member: the member, the offsets of its
// ends from the member's start and its values there.
struct PlacedLoad {
    int member;
    double a, b;
    float wa, wb;
};

void ExpectPlaced(const MemberLinearLoad& m, const PlacedLoad& p, const std::string& what) {
    EXPECT_EQ(m.member, p.member) << what;
    EXPECT_NEAR(m.startPosition, p.a, 1e-6) << what;
    EXPECT_NEAR(m.endPosition, p.b, 1e-6) << what;
    EXPECT_NEAR(m.startValue, p.wa, 1e-5f) << what;
    EXPECT_NEAR(m.endValue, p.wb, 1e-5f) << what;
}

}  // namespace

TEST(StiffnessTerms, HorizontalAndVerticalMembers) {
    const double E = 30e6, A = 0.2, I = 0.01, L = 4.0;
    const double axial = E * A / L, k12 = 12 * E * I / (L * L * L), k6 = 6 * E * I / (L * L), k4 = 4 * E * I / L,
                 k2 = 2 * E * I / L;
    struct Term {
        int r, c;
        double value;
    };
    struct Row {
        const char* what;
        double x2, y2;
        std::vector<Term> terms;
    };
    const Row rows[] = {
        {"horizontal", L, 0.0,
         {{1, 1, axial}, {1, 4, -axial}, {2, 2, k12}, {2, 5, -k12}, {2, 3, -k6}, {2, 6, -k6}, {3, 5, k6}, {3, 3, k4},
          {3, 6, k2}, {6, 6, k4}, {1, 2, 0.0}}},
        {"vertical", 0.0, L,
         {{2, 2, axial}, {2, 5, -axial}, {1, 1, k12}, {1, 4, -k12}, {1, 3, k6}, {3, 4, -k6}, {3, 3, k4}, {3, 6, k2},
          {1, 2, 0.0}}},
    };
    for (const Row& row : rows) {
        OutFrame f(nullptr);
        OneMember(f, 0.0, 0.0, row.x2, row.y2);
        EXPECT_FLOAT_EQ(f.memberLength.Get(1), static_cast<float>(L)) << row.what;
        for (const Term& t : row.terms)
            EXPECT_NEAR(f.memberGlobalStiffness.Get(t.r, t.c), t.value, 1e-6 * k12) << row.what << " " << t.r << t.c;
    }
}

TEST(StiffnessTerms, EndReleases) {
    const double E = 30e6, I = 0.01, L = 4.0, b = E * I / L;
    struct Row {
        short release;
        double k22, k23, k33;
    };
    const Row rows[] = {{0, 4 * b, 2 * b, 4 * b}, {1, 1e-30, 1e-30, 3 * b}, {2, 3 * b, 1e-30, 1e-30}, {3, 1e-30, 1e-30, 1e-30}};
    for (const Row& r : rows) {
        OutFrame f(nullptr);
        OneMember(f, 0.0, 0.0, L, 0.0, r.release);
        EXPECT_DOUBLE_EQ(f.basicStiffness.Get(1, 1), E * 0.2 / L) << r.release;
        EXPECT_DOUBLE_EQ(f.basicStiffness.Get(2, 2), r.k22) << r.release;
        EXPECT_DOUBLE_EQ(f.basicStiffness.Get(2, 3), r.k23) << r.release;
        EXPECT_DOUBLE_EQ(f.basicStiffness.Get(3, 2), r.k23) << r.release;
        EXPECT_DOUBLE_EQ(f.basicStiffness.Get(3, 3), r.k33) << r.release;
    }
}

TEST(StiffnessTerms, MembersShareEqualSectionRows) {
    OutFrame f(nullptr);
    struct Add {
        double area, inertia, material;
        int row;
    };
    const Add adds[] = {{0.2, 0.01, 1, 1}, {0.2, 0.01, 1, 1}, {0.2, 0.01, 2, 2}, {0.3, 0.01, 1, 3}, {0.2, 0.01, 2, 2}};
    for (const Add& a : adds) {
        ++f.memberCount;
        f.curSectionArea = a.area;
        f.curSectionInertia = a.inertia;
        f.curSectionMaterial = a.material;
        f.AssignMemberSection();
        EXPECT_EQ(f.memberSection.Get(f.memberCount), a.row) << f.memberCount;
        EXPECT_EQ(f.memberEndRelease.Get(f.memberCount), 0);
    }
    EXPECT_EQ(f.sectionCount, 3);
}

// ------------------------------------------------------------ models of a frame

TEST_F(FrameAnalysisTest, HalfBandwidthFollowsTheColumnJoints) {
    struct Row {
        const char* what;
        bool below, above;
        int bandWidth, joints, members;
    };
    // Three spans of two members: 7 beam joints, a foot and a top per line.
    const Row rows[] = {{"no columns", false, false, 6, 7, 6},
                        {"columns below", true, false, 9, 11, 10},
                        {"columns above and below", true, true, 12, 15, 14}};
    for (const Row& r : rows) {
        CFrameDoc* doc = NewBeam(3);
        ASSERT_NE(doc, nullptr);
        frameanalysis::FillPoints(doc);
        OutFrame* frame = doc->GetOutFrame();
        StripMemberTable table = frameanalysis::MemberTable(doc, 2);
        OutEframe* properties = doc->GetOutEframe();
        properties->columnLength.Resize(5, 3);
        for (int k = 1; k <= 4; ++k) {
            table.below[static_cast<size_t>(k)] = {r.below, 0.16, 2.13e-3};
            table.above[static_cast<size_t>(k)] = {r.above, 0.16, 2.13e-3};
            properties->columnLength.At(k, 1) = 3000.0f;
            properties->columnLength.At(k, 2) = 3000.0f;
            Columns(doc)->columnHeightBelow.At(k) = r.below ? 3000.0f : 0.0f;
            Columns(doc)->columnHeightAbove.At(k) = r.above ? 3000.0f : 0.0f;
            Columns(doc)->pinBaseBelow.At(k) = 'N';
        }
        frame->stripMemberTables.assign(1, table);
        ASSERT_EQ(frame->BuildStripModel(1), 1) << r.what << Messages(doc);
        EXPECT_EQ(frame->bandWidth, r.bandWidth) << r.what;
        EXPECT_EQ(frame->nodeCount, r.joints) << r.what;
        EXPECT_EQ(frame->memberCount, r.members) << r.what;
        EXPECT_EQ(frame->AssembleAndFactorise(), 1) << r.what << Messages(doc);
        // The beam runs along the floor, the columns stand on their line.
        EXPECT_DOUBLE_EQ(frame->nodeCoords.Get(frame->spanNodes.Get(3, 2), 1), 18.0) << r.what;
        if (r.below) {
            const int column = frame->supportColumnMembers.Get(2, 1);
            EXPECT_DOUBLE_EQ(frame->nodeCoords.Get(frame->memberNodes.Get(column, 2), 1), 6.0) << r.what;
            EXPECT_DOUBLE_EQ(frame->nodeCoords.Get(frame->memberNodes.Get(column, 1), 2) -
                                 frame->nodeCoords.Get(frame->memberNodes.Get(column, 2), 2),
                             3.0)
                << r.what;
        }
    }
}

TEST_F(FrameAnalysisTest, ModelsTheSolutionRefuses) {
    struct Row {
        const char* what;
        int spans;
        std::function<void(OutFrame*)> damage;
        int message;
    };
    const Row rows[] = {
        {"a member running backwards", 2,
         [](OutFrame* f) {
             f->memberNodes.At(5, 1) = 5;
             f->memberNodes.At(5, 2) = 3;
         },
         14333},
        {"a joint no member touches", 2,
         [](OutFrame* f) {
             ++f->nodeCount;
             f->nodeCoords.Resize(f->nodeCount + 1, 3);
             f->nodeDofFree.Resize(f->nodeCount + 1, 4);
             f->nodeEquations.Resize(f->nodeCount + 1, 4);
             f->NumberDegreesOfFreedom();
             f->stiffnessMatrix.Resize(f->numOfEquations + 1, f->bandWidth + 1);
             f->loadVector.Resize((f->reactionNodeCount + f->nodeCount) * 3 + 1);
         },
         14334},
        // The rotation of the first joint is equation 1; only the released
        // start of member 1 holds it.
        {"a mechanism at equation 1", 1, [](OutFrame* f) { f->memberEndRelease.At(1) = 1; }, 14328},
        {"a mechanism at an interior support", 2,
         [](OutFrame* f) {
             f->memberEndRelease.At(f->spanNodes.Get(1, 4)) = 2;
             f->memberEndRelease.At(f->spanNodes.Get(2, 3)) = 1;
         },
         14328},
    };
    for (const Row& r : rows) {
        CFrameDoc* doc = NewBeam(r.spans);
        ASSERT_NE(doc, nullptr);
        OutFrame* frame = Prepare(doc, 4);
        ASSERT_EQ(frame->BuildStripModel(1), 1) << r.what;
        r.damage(frame);
        const int ok = r.message == 14333 ? frame->CheckMembers() : frame->AssembleAndFactorise();
        EXPECT_EQ(ok, 0) << r.what;
        EXPECT_EQ(Messages(doc), std::to_string(r.message) + " ") << r.what;
    }
}

TEST_F(FrameAnalysisTest, OneFactorisationPerStripWhateverTheCases) {
    for (int cases : {1, 6}) {
        for (int strips : {1, 2}) {
            CFrameDoc* doc = NewBeam(3);
            ASSERT_NE(doc, nullptr);
            General(doc)->numOfStrips = static_cast<short>(strips);
            std::vector<Case> list(static_cast<size_t>(cases),
                                   Case{InLoadsDataSet::kExtraDead, 0, {Uniform(1, 10.0f), Uniform(3, 5.0f)}});
            frameanalysis::SetLoadCases(doc, list);
            OutFrame* frame = Prepare(doc);
            ASSERT_EQ(frame->Calculate(), 1) << Messages(doc);
            // Two strips: each strip's own model and the panel's.
            EXPECT_EQ(frame->factorisations, strips == 2 ? 3 : 1) << cases << " cases, " << strips << " strips";
            EXPECT_EQ(frame->caseGroupTable.Get(8, 1), 2);  // one case per interior support
        }
    }
}

// The cases a strip solves together (sixteen side by side against its
// factors, each from its own joint loads) give each case the end results
// it has solved by itself (SolveLoadVector and StoreMemberEndResults), bit
// for bit: the cases of loads at the members the passes read, over more
// than one batch of lanes and with loads of every kind, a part of a span
// and a case without loads among them; the support cases at every member.
TEST_F(FrameAnalysisTest, CasesSolvedTogetherAreEachCaseSolvedByItself) {
    CFrameDoc* doc = NewBeam(3);
    ASSERT_NE(doc, nullptr);
    std::vector<Case> list;
    for (int c = 1; c <= 21; ++c) {
        Case k{InLoadsDataSet::kExtraDead, 0, {}};
        const int span = c % 3 + 1;
        if (c % 4 != 0) k.loads.push_back(Uniform(span, 2.0f + static_cast<float>(c)));
        if (c % 2 == 0) k.loads.push_back(Load{1, 4 - span, 250.0f * static_cast<float>(c), 0.0f, 7.5f, 0.0f});
        if (c % 5 == 0) k.loads.push_back(Load{2, span, 1200.0f, 0.0f, 3.0f, 0.0f});
        if (c % 7 == 0) k.loads.push_back(Load{0, span, 1500.0f, 4500.0f, 1.0f, 6.0f});
        if (c == 12) k.loads.clear();
        list.push_back(k);
    }
    frameanalysis::SetLoadCases(doc, list);
    OutFrame* frame = Prepare(doc);
    ASSERT_EQ(frame->Calculate(), 1) << Messages(doc);

    using Fields = std::vector<uint64_t>;
    auto fields = [](const MemberEndResults& r) {
        return Fields{std::bit_cast<uint32_t>(r.momentStart), std::bit_cast<uint32_t>(r.momentEnd),
                      std::bit_cast<uint32_t>(r.axial),       std::bit_cast<uint64_t>(r.rotationStart),
                      std::bit_cast<uint64_t>(r.rotationEnd), std::bit_cast<uint64_t>(r.deflectionStart),
                      std::bit_cast<uint64_t>(r.deflectionEnd), std::bit_cast<uint32_t>(r.shearStart),
                      std::bit_cast<uint32_t>(r.shearEnd)};
    };
    // The strip's model again, its support cases each by itself.
    ASSERT_EQ(frame->BuildStripModel(1), 1);
    const int supportCases = frame->caseGroupTable.Get(8, 1);
    ASSERT_GE(supportCases, 2);
    frame->analysisCaseCount = supportCases;
    frame->SizeMemberEndResults(supportCases + 1);
    ASSERT_EQ(frame->AssembleAndFactorise(), 1);
    std::vector<Fields> alone;
    for (int n = 1; n <= supportCases; ++n) {
        frame->CollectCaseLoads(n);
        ASSERT_EQ(frame->PlaceCaseLoads(n), 1);
        ASSERT_EQ(frame->AssembleMemberLoads(n), 1);
        frame->SolveLoadVector();
        frame->StoreMemberEndResults(n);
        for (int m = 1; m <= frame->memberCount; ++m) alone.push_back(fields(frame->CaseEndResults(n, m)));
    }
    ASSERT_EQ(frame->BuildStripModel(1), 1);
    frame->SizeMemberEndResults(supportCases + 1);
    ASSERT_EQ(frame->SolveStripLoadCases(1), 1);
    size_t k = 0;
    for (int n = 1; n <= supportCases; ++n)
        for (int m = 1; m <= frame->memberCount; ++m)
            EXPECT_EQ(fields(frame->CaseEndResults(n, m)), alone[k++]) << "support case " << n << " member " << m;

    // The cases of loads, each by itself and then together.
    const int cases = static_cast<int>(list.size());
    frame->analysisCaseCount = cases;
    frame->ClearMemberEndResults();
    frame->memberEndResults.Resize(cases + 1, frame->memberCount + 1);
    frame->caseMemberLoadCounts.Resize(cases + 1, 5);
    const std::vector<int> members = frame->SpanEndAndColumnMembers();
    ASSERT_GE(members.size(), 6u);
    alone.clear();
    for (int c = 1; c <= cases; ++c) {
        ASSERT_EQ(frame->LoadAnalysisCase(c), 1);
        ASSERT_EQ(frame->PlaceCaseLoads(c), 1);
        ASSERT_EQ(frame->AssembleMemberLoads(c), 1);
        frame->SolveLoadVector();
        frame->StoreMemberEndResults(c, &members);
        for (int m : members) alone.push_back(fields(frame->CaseEndResults(c, m)));
    }
    frame->ClearMemberEndResults();
    ASSERT_EQ(frame->SolveCasesOfLoads(1, cases, members), 1);
    k = 0;
    for (int c = 1; c <= cases; ++c)
        for (int m : members) EXPECT_EQ(fields(frame->CaseEndResults(c, m)), alone[k++]) << "case " << c << " member " << m;
}

// ------------------------------------------------------------ loads on the members

TEST_F(FrameAnalysisTest, LoadsArePlacedOnTheMembersOfTheirSpan) {
    // Two spans of 8 m in members of 4 m: span 1 [0, 4] [4, 8], span 2
    // [8, 12] [12, 16].
    CFrameDoc* doc = nullptr;
    OutFrame* frame = TwoSpanStripModel(&doc);
    ASSERT_NE(frame, nullptr);

    const auto distributed = SpanSegment;
    struct Row {
        const char* what;
        LoadSegmentRecord load;
        std::vector<PlacedLoad> placed;
    };
    const Row rows[] = {
        {"split at the member end", distributed(1, 1.0f, 10.0f, 7.0f, 10.0f), {{1, 1.0, 4.0, -10.0f, -10.0f}, {2, 0.0, 3.0, -10.0f, -10.0f}}},
        {"linear, split", distributed(1, 0.0f, 0.0f, 8.0f, 8.0f), {{1, 0.0, 4.0, 0.0f, -4.0f}, {2, 0.0, 4.0, -4.0f, -8.0f}}},
        {"touching the member end", distributed(1, 4.000005f, 3.0f, 6.0f, 3.0f), {{2, 0.000005, 2.0, -3.0f, -3.0f}}},
        {"in span 2", distributed(2, 0.0f, 2.0f, 2.0f, 2.0f), {{3, 0.0, 2.0, -2.0f, -2.0f}}},
    };
    for (const Row& r : rows) {
        frame->ClearWorkLoads();
        frame->workDistributedLoads.Resize(2);
        frame->workDistributedLoads.At(1) = r.load;
        frame->workDistributedCount = 1;
        ASSERT_EQ(frame->PlaceCaseLoads(1), 1) << r.what;
        ASSERT_EQ(frame->caseMemberLoadCounts.Get(1, 1), static_cast<int>(r.placed.size())) << r.what;
        for (size_t k = 0; k < r.placed.size(); ++k)
            ExpectPlaced(frame->caseDistributedLoads.Get(1, static_cast<int>(k) + 1), r.placed[k], r.what);
    }

    // A point load at a joint goes on the member that ends there; one at
    // the right end of the frame, recorded on the row after the last, on
    // the last member.
    struct Point {
        int span;
        float x;
        int member;
        double offset;
    };
    const Point points[] = {{1, 4.0f, 1, 4.0}, {1, 4.00005f, 1, 4.00005}, {1, 5.0f, 2, 1.0}, {2, 0.0f, 3, 0.0}, {3, 0.0f, 4, 4.0}};
    for (const Point& p : points) {
        frame->ClearWorkLoads();
        frame->workPointLoads.Resize(2);
        PointLoadRecord load;
        load.refColumn = static_cast<short>(p.span);
        load.distance = p.x;
        load.load = 7.0f;
        frame->workPointLoads.At(1) = load;
        frame->workPointCount = 1;
        ASSERT_EQ(frame->PlaceCaseLoads(1), 1) << p.span << " " << p.x;
        EXPECT_EQ(frame->casePointLoads.Get(1, 1).member, p.member) << p.span << " " << p.x;
        EXPECT_NEAR(frame->casePointLoads.Get(1, 1).position, p.offset, 1e-5) << p.span << " " << p.x;
        EXPECT_EQ(frame->casePointLoads.Get(1, 1).force, -7.0f);
    }

    // A second load outside every member of its span is refused, the first
    // stays placed.
    frame->ClearWorkLoads();
    frame->workDistributedLoads.Resize(3);
    frame->workDistributedLoads.At(1) = distributed(1, 1.0f, 1.0f, 2.0f, 1.0f);
    frame->workDistributedLoads.At(2) = distributed(1, 8.5f, 1.0f, 9.0f, 1.0f);
    frame->workDistributedCount = 2;
    EXPECT_EQ(frame->PlaceCaseLoads(1), 0);
    EXPECT_EQ(frame->caseMemberLoadCounts.Get(1, 1), 1);
    EXPECT_EQ(Messages(doc), "14333 ");
}

TEST_F(FrameAnalysisTest, MomentDiagramPiecesGoOnTheMembersTheyCover) {
    // Two spans of 8 m in members of 4 m: span 1 [0, 4] [4, 8], span 2
    // [8, 12] [12, 16]. A tendon's case places its moment-diagram pieces
    // as they stand (no sign change), in order, on every member a piece
    // covers; a piece that only touches a member (within 0.01 mm) leaves it.
    CFrameDoc* doc = nullptr;
    OutFrame* frame = TwoSpanStripModel(&doc);
    ASSERT_NE(frame, nullptr);
    const auto piece = SpanSegment;
    const LoadSegmentRecord pieces[] = {piece(1, 1.0f, 10.0f, 7.0f, 10.0f), piece(1, 0.0f, 0.0f, 8.0f, 8.0f),
                                        piece(1, 4.000005f, 3.0f, 6.0f, 3.0f), piece(2, 0.0f, 2.0f, 2.0f, 2.0f)};
    // By hand: the first splits at 4 m, the linear one takes 4 at the
    // split, the third starts 0.005 mm into member 2, the last is on
    // member 3 from its start.
    const PlacedLoad placed[] = {{1, 1.0, 4.0, 10.0f, 10.0f}, {2, 0.0, 3.0, 10.0f, 10.0f}, {1, 0.0, 4.0, 0.0f, 4.0f},
                             {2, 0.0, 4.0, 4.0f, 8.0f},   {2, 0.000005, 2.0, 3.0f, 3.0f}, {3, 0.0, 2.0, 2.0f, 2.0f}};
    frame->ClearWorkLoads();
    frame->workDistributedLoads.Resize(static_cast<int>(std::size(pieces)) + 1);
    for (size_t k = 0; k < std::size(pieces); ++k) frame->workDistributedLoads.At(static_cast<int>(k) + 1) = pieces[k];
    frame->workDistributedCount = static_cast<int>(std::size(pieces));
    ASSERT_EQ(frame->PlaceEquivalentLoads(1), 1);
    ASSERT_EQ(frame->caseMemberLoadCounts.Get(1, 4), static_cast<int>(std::size(placed)));
    for (size_t k = 0; k < std::size(placed); ++k)
        ExpectPlaced(frame->caseMomentDiagrams.Get(1, static_cast<int>(k) + 1), placed[k], std::to_string(k));

    // A tendon's many short pieces: 400 of 20 mm over span 1, those before
    // 4 m on member 1 and the rest on member 2, their lengths adding up to
    // the span's 8 m.
    frame->ClearWorkLoads();
    constexpr int kPieces = 400;
    frame->workDistributedLoads.Resize(kPieces + 1);
    for (int k = 0; k < kPieces; ++k)
        frame->workDistributedLoads.At(k + 1) = piece(1, 0.02f * k, 1.0f, 0.02f * (k + 1), 1.0f);
    frame->workDistributedCount = kPieces;
    frame->caseMemberLoadCounts.At(1, 4) = 0;
    ASSERT_EQ(frame->PlaceEquivalentLoads(1), 1);
    ASSERT_EQ(frame->caseMemberLoadCounts.Get(1, 4), kPieces);
    double length = 0.0;
    for (int k = 1; k <= kPieces; ++k) {
        const MemberLinearLoad& m = frame->caseMomentDiagrams.Get(1, k);
        EXPECT_EQ(m.member, k <= kPieces / 2 ? 1 : 2) << k;
        length += m.endPosition - m.startPosition;
    }
    EXPECT_NEAR(length, 8.0, 1e-4);
    // The case's own row holds its pieces; a case that placed none holds
    // no room for them.
    EXPECT_EQ(frame->caseMomentDiagrams.RowSlots(1), kPieces + 1);
    frame->caseMomentDiagrams.Resize(4);
    for (int n = 2; n < 4; ++n) {
        EXPECT_EQ(frame->caseMomentDiagrams.RowSlots(n), 0) << n;
        EXPECT_EQ(frame->caseMomentDiagrams.Get(n, 1).member, MemberLinearLoad{}.member) << n;
    }
}

// A tendon's case assembles its pieces as it places them, and a case whose
// pieces lie where the kept plan's do takes the plan's places with its own
// values, a member's pieces summed one after another. Either way each
// joint load, fixed-end action and simple shear is, bit for bit, the one the
// pieces placed first and assembled one by one give; and a uniform moment
// diagram q over a whole member of length L puts the end moments q and -q
// on it and no shear (the fixed-end moments of a constant curvature: with
// a = 0, b = L, A = B = q L / 2, Ms = (A - B / 2) 4 / L = q, Me = -q).
TEST_F(FrameAnalysisTest, TendonPiecesAssembleAsPlacedPieces) {
    CFrameDoc* doc = nullptr;
    OutFrame* frame = TwoSpanStripModel(&doc);  // members of 4 m
    ASSERT_NE(frame, nullptr);
    // Span 1: 400 pieces of 20 mm of the uniform q = 5, ten on each member
    // end to end; span 2: pieces of a diagram rising 2 to 6 over 8 m, one
    // across the members' joint at 4 m (its values at the joint worked
    // out from its ends), and one piece alone on member 4.
    constexpr float kQ = 5.0f;
    std::vector<LoadSegmentRecord> pieces;
    for (int k = 0; k < 400; ++k) pieces.push_back(SpanSegment(1, 0.02f * k, kQ, 0.02f * (k + 1), kQ));
    for (int k = 0; k < 3; ++k)
        pieces.push_back(SpanSegment(2, 1.0f * k, 2.0f + 0.5f * k, 1.0f * (k + 1), 2.5f + 0.5f * k));
    pieces.push_back(SpanSegment(2, 3.0f, 3.5f, 5.0f, 4.5f));
    pieces.push_back(SpanSegment(2, 6.0f, 5.0f, 8.0f, 6.0f));
    auto setPieces = [&](float scale) {
        frame->ClearWorkLoads();
        frame->workDistributedLoads.Resize(static_cast<int>(pieces.size()) + 1);
        for (size_t k = 0; k < pieces.size(); ++k) {
            LoadSegmentRecord r = pieces[k];
            r.startLoad *= scale;
            r.endLoad *= scale;
            frame->workDistributedLoads.At(static_cast<int>(k) + 1) = r;
        }
        frame->workDistributedCount = static_cast<int>(pieces.size());
    };
    frame->caseMemberLoadCounts.Resize(2, 5);
    frame->caseDistributedLoads.Resize(2);
    frame->casePointLoads.Resize(2, 2);
    frame->casePointMoments.Resize(2, 2);
    frame->caseMomentDiagrams.Resize(2);
    using Bits = std::vector<uint64_t>;
    // The joint loads, the members' fixed-end actions and simple shears.
    auto assembled = [&](bool placePieces) {
        for (int kind = 1; kind <= 4; ++kind) frame->caseMemberLoadCounts.At(1, kind) = 0;
        if (!placePieces && frame->PlaceEquivalentLoads(1) != 1) return Bits{};
        OutFrame::JointLoads into;
        into.Size(frame->loadVector.GetExtent(0));
        if (frame->AssembleMemberLoads(1, &into, placePieces) != 1) return Bits{};
        Bits bits;
        for (double v : into.values) bits.push_back(std::bit_cast<uint64_t>(v));
        for (int m = 1; m <= frame->memberCount; ++m) {
            for (int d = 1; d <= 6; ++d) bits.push_back(std::bit_cast<uint32_t>(frame->memberFixedEndActions.Get(m, d)));
            for (int d = 1; d <= 2; ++d) bits.push_back(std::bit_cast<uint32_t>(frame->memberSimpleShears.Get(m, d)));
        }
        return bits;
    };
    struct Row {
        const char* what;
        float scale;
        bool forget;  // no plan kept before it
    };
    const Row rows[] = {{"placed afresh", 1.0f, true}, {"from the plan", 1.0f, false}, {"the plan, other values", -0.37f, false}};
    for (const Row& r : rows) {
        setPieces(r.scale);
        frame->ForgetTendonPiecePlan();
        const Bits byPiece = assembled(false);
        ASSERT_FALSE(byPiece.empty()) << r.what;
        // The plan the first row's assembly leaves is the one the others take.
        if (r.forget) frame->ForgetTendonPiecePlan();
        else ASSERT_FALSE(assembled(true).empty()) << r.what;
        const Bits planned = assembled(true);
        EXPECT_EQ(planned, byPiece) << r.what;
        if (r.scale != 1.0f) continue;
        for (int m = 1; m <= 2; ++m) {
            EXPECT_NEAR(frame->memberFixedEndActions.Get(m, 3), kQ, 1e-3f) << r.what << " member " << m;
            EXPECT_NEAR(frame->memberFixedEndActions.Get(m, 6), -kQ, 1e-3f) << r.what << " member " << m;
            EXPECT_NEAR(frame->memberFixedEndActions.Get(m, 2), 0.0f, 1e-4f) << r.what << " member " << m;
        }
    }
}

TEST_F(FrameAnalysisTest, MemberLoadsBecomeJointLoads) {
    CFrameDoc* doc = NewBeam(1, 8000);
    ASSERT_NE(doc, nullptr);
    OutFrame* frame = Prepare(doc, 2);  // members of 4 m
    ASSERT_EQ(frame->BuildStripModel(1), 1);
    frame->analysisCaseCount = 3;
    frame->caseMemberLoadCounts.Resize(4, 5);
    frame->casePointLoads.Resize(4, 3);
    frame->caseDistributedLoads.Resize(4);

    // Case 1: a point load at -0.5 of member 1 acts at its middle; case 2
    // the same at 2 m.
    frame->caseMemberLoadCounts.At(1, 2) = 1;
    frame->casePointLoads.At(1, 1) = MemberPointLoad{1, -0.5, -10.0f};
    frame->caseMemberLoadCounts.At(2, 2) = 1;
    frame->casePointLoads.At(2, 1) = MemberPointLoad{1, 2.0, -10.0f};
    ASSERT_EQ(frame->AssembleMemberLoads(1), 1);
    const MultiDimArray<float> fraction = frame->memberFixedEndActions;
    ASSERT_EQ(frame->AssembleMemberLoads(2), 1);
    for (int d = 1; d <= 6; ++d) EXPECT_FLOAT_EQ(fraction.Get(1, d), frame->memberFixedEndActions.Get(1, d)) << d;
    EXPECT_NEAR(frame->memberFixedEndActions.Get(1, 3), 10.0f * 4 / 8, 1e-5f);  // PL/8

    // Case 3: two loads on member 2 add; the joint at the support is
    // restrained in y, and its term stands at its restrained equation.
    frame->caseMemberLoadCounts.At(3, 1) = 2;
    frame->caseDistributedLoads.At(3, 1) = MemberLinearLoad{2, 0.0, -5.0f, 4.0, -5.0f};
    frame->caseDistributedLoads.At(3, 2) = MemberLinearLoad{2, 0.0, -3.0f, 4.0, -3.0f};
    ASSERT_EQ(frame->AssembleMemberLoads(3), 1);
    EXPECT_NEAR(frame->memberFixedEndActions.Get(2, 3), 8.0f * 16 / 12, 1e-4f);
    EXPECT_NEAR(frame->memberFixedEndActions.Get(2, 5), -16.0f, 1e-4f);
    const int end = frame->memberNodes.Get(2, 2);
    const int restrained = frame->nodeEquations.Get(end, 2);
    EXPECT_GT(restrained, frame->numOfEquations);
    EXPECT_NEAR(frame->loadVector.Get(restrained), -16.0, 1e-4);
    EXPECT_EQ(frame->memberFixedEndActions.Get(1, 3), 0.0f) << "the other member keeps nothing";

    // An empty case: nothing anywhere, and the solution moves nothing.
    frame->caseMemberLoadCounts.At(3, 1) = 0;
    ASSERT_EQ(frame->AssembleMemberLoads(3), 1);
    ASSERT_EQ(frame->AssembleAndFactorise(), 1);
    frame->SolveLoadVector();
    for (int e = 1; e < frame->loadVector.GetExtent(0); ++e) EXPECT_EQ(frame->loadVector.Get(e), 0.0) << e;
}
