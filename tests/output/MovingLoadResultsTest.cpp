// The stored results of a plate with a moving-load case, as File > New >
// Frame makes it (a column and a middle strip, columns above and below),
// its live case turned into a moving-load case of two point loads: every
// value the frame analysis keeps (the case actions, the moving-load and
// live-load envelopes, the governing positions, the combinations'
// envelopes and the extremes) against the values the analysis gave when it
// still solved and walked every position of the load by itself, kept in
// tests/data/moving_load_plate_results.txt.
//
// The file holds each value as a hexadecimal float: a value is the same
// bit for bit, or, where the sum of a position's actions is taken in
// another order, within 1e-6 of its size (the stored actions are float,
// whose unit of the last place is 6e-8 of the value); a value that is
// nearly zero as the difference of larger ones is held to 1e-6 of the
// largest value of its array and field, the size its terms have.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/analysis/AnalysisMessages.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/output/OldFrameSection.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/VectorLanesLimit.h"

namespace moving_load_results_test {

using oldframesection::Walk;

// One stored array's values, field by field: fields[f][k] is field f of
// element k.
struct Stored {
    std::string name;
    std::vector<std::vector<double>> fields;
};

template <class T, class F>
Stored Take(const std::string& name, MultiDimArray<T>& a, int fieldCount, F&& fields) {
    Stored s{name, std::vector<std::vector<double>>(static_cast<size_t>(fieldCount))};
    if (a.GetNumDims() == 0) return s;
    Walk(a, [&](T& r) {
        const std::vector<double> v = fields(r);
        for (int f = 0; f < fieldCount; ++f) s.fields[static_cast<size_t>(f)].push_back(v[static_cast<size_t>(f)]);
    });
    return s;
}

// Every result the frame analysis stores, in the order of its file.
std::vector<Stored> StoredResults(OutFrame& f) {
    auto point = [](PointActions& r) -> std::vector<double> { return {r.moment, r.shear, r.value2, r.value3}; };
    auto support = [](SupportActions& r) -> std::vector<double> {
        return {r.momentAbove, r.momentBelow, r.reaction, r.value3, r.rotation, r.shortening};
    };
    struct Set {
        const char* name;
        MultiDimArray<PointActions>* points;
        MultiDimArray<SupportActions>* supports;
    };
    const Set sets[] = {{"load cases", &f.loadCasePointActions, &f.loadCaseSupportActions},
                        {"unit spans", &f.unitSpanPointActions, &f.unitSpanSupportActions},
                        {"alternate spans", &f.alternateSpanPointActions, &f.alternateSpanSupportActions},
                        {"moving loads", &f.movingLoadPointEnvelope, &f.movingLoadSupportEnvelope},
                        {"prestress", &f.prestressPointActions, &f.prestressSupportActions},
                        {"live cases", &f.liveCasePointActions, &f.liveCaseSupportActions},
                        {"patterns", &f.patternPointActions, &f.patternSupportActions},
                        {"ultimate", &f.ultimatePointEnvelope, &f.ultimateSupportEnvelope},
                        {"service", &f.servicePointEnvelope, &f.serviceSupportEnvelope},
                        {"permanent", &f.permanentPointEnvelope, &f.permanentSupportEnvelope},
                        {"characteristic", &f.characteristicPointEnvelope, &f.characteristicSupportEnvelope},
                        {"transfer", &f.transferPointEnvelope, &f.transferSupportEnvelope},
                        {"pre-existing", &f.preExistingPointEnvelope, &f.preExistingSupportEnvelope},
                        {"construction", &f.constructionPointEnvelope, &f.constructionSupportEnvelope},
                        {"deflection", &f.deflectionPointEnvelope, &f.deflectionSupportEnvelope},
                        {"two-slot", &f.twoSlotPointEnvelope, &f.twoSlotSupportEnvelope},
                        {"live", &f.livePointEnvelope, &f.liveSupportEnvelope},
                        {"live case", &f.liveCasePointEnvelope, &f.liveCaseSupportEnvelope},
                        {"wind", &f.windPointEnvelope, &f.windSupportEnvelope},
                        {"quake", &f.quakePointEnvelope, &f.quakeSupportEnvelope},
                        {"live segments", &f.liveSegmentPointEnvelope, &f.liveSegmentSupportEnvelope}};
    std::vector<Stored> all;
    for (const Set& s : sets) {
        all.push_back(Take(std::string(s.name) + " points", *s.points, 4, point));
        all.push_back(Take(std::string(s.name) + " supports", *s.supports, 6, support));
    }
    auto value = [](float& x) -> std::vector<double> { return {x}; };
    all.push_back(Take("tendon secondary actions", f.tendonSecondaryActions, 1, value));
    all.push_back(Take("moving-load locations", f.movingLoadLocation, 1, value));
    Stored extremes{"extremes", {{}}};
    for (float e : f.extremes) extremes.fields[0].push_back(e);
    all.push_back(extremes);
    return all;
}

// The file: per array a line "name|fields|count", then each field's
// values, one a line, as hexadecimal floats.
std::string FixturePath() { return testenv::SourceDir() + "/tests/data/moving_load_plate_results.txt"; }

std::vector<Stored> ReadFixture(const std::string& path) {
    std::vector<Stored> all;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t a = line.find('|'), b = line.rfind('|');
        if (a == std::string::npos || a == b) break;
        Stored s{line.substr(0, a), {}};
        const int fields = std::stoi(line.substr(a + 1, b - a - 1));
        const size_t count = std::stoul(line.substr(b + 1));
        s.fields.resize(static_cast<size_t>(fields));
        for (auto& field : s.fields)
            for (size_t k = 0; k < count && std::getline(in, line); ++k) field.push_back(std::strtod(line.c_str(), nullptr));
        all.push_back(std::move(s));
    }
    return all;
}

// Every stored result of the plate's calculated frame against the file:
// the same bit for bit, or within 1e-6 where a sum is taken in another
// order.
void ExpectTheStoredResults(OutFrame& frame) {
    const std::vector<Stored> now = StoredResults(frame);
    const std::vector<Stored> before = ReadFixture(FixturePath());
    ASSERT_EQ(before.size(), now.size()) << FixturePath();
    size_t compared = 0, movingValues = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        const Stored &a = before[i], &b = now[i];
        ASSERT_EQ(a.name, b.name);
        ASSERT_EQ(a.fields.size(), b.fields.size()) << a.name;
        for (size_t f = 0; f < a.fields.size(); ++f) {
            const std::vector<double> &x = a.fields[f], &y = b.fields[f];
            ASSERT_EQ(x.size(), y.size()) << a.name << " field " << f;
            double scale = 0.0;
            for (double v : x)
                if (std::fabs(v) < 1e30) scale = std::max(scale, std::fabs(v));
            int reported = 0;
            for (size_t k = 0; k < x.size(); ++k) {
                ++compared;
                if (a.name.rfind("moving", 0) == 0 && x[k] != 0.0) ++movingValues;
                if (x[k] == y[k]) continue;
                const double allowed = 1e-6 * std::max({std::fabs(x[k]), std::fabs(y[k]), scale});
                if (std::fabs(x[k] - y[k]) <= allowed) continue;
                if (reported++ < 5)
                    ADD_FAILURE() << a.name << " field " << f << " value " << k << ": " << y[k] << ", was " << x[k];
            }
        }
    }
    EXPECT_GT(compared, 10000u);
    // The moving-load envelopes and locations carry values.
    EXPECT_GT(movingValues, 1000u);
}

class MovingLoadResults : public newframecommand::NewFrameCommandTest {
protected:
    static constexpr int kRowPatternLiveLoad = 21;  // the general data grid's "Pattern Live Load"
    // File > New > Frame: three 8000 spans of a 250 flat plate, 8000
    // panels, 400 columns 3000 high above, 3 kPa live load; the frame's
    // two strips as New Frame makes them. Its live case then a moving-load
    // case as the loads page makes one, 20 positions a span, moves of at
    // most 1000, left to right: an axle pair of 10 and 20 kN 1500 apart.
    CFrameDoc* MovingLoadPlate() {
        CFrameDoc* doc = filenewframe::NewFrame(filenewframe::FillThreeSpanFlatPlate);
        if (!doc) return doc;
        // A moving load is not patterned: "Pattern Live Load" 'N', as the
        // general data grid sets it.
        InGeneralDataSet* general = doc->GetDataSets()->GetGeneralDataSet();
        general->patternLiveLoad = 'N';
        EXPECT_TRUE(general->OnCellValueChanged(0, kRowPatternLiveLoad, 0, 0, 0, nullptr));
        InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
        int live = 0;
        for (int c = 1; c <= loads->numOfLoadCases && live == 0; ++c)
            if (loads->loadCaseInfo.Get(c).loadType == InLoadsDataSet::kLiveLoad) live = c;
        EXPECT_GT(live, 0);
        if (live == 0) return nullptr;
        const int cases = loads->numOfLoadCases + 1;
        loads->loadCaseInfo.At(live).loadDefinition = 3;
        loads->movingLoadCount.Resize(cases, 10);
        loads->movingPointLoads.Resize(cases, 2);
        loads->movingLoadPointCount.Resize(cases);
        loads->movingLoadMaxIncrement.Resize(cases);
        loads->movingLoadDirection.Resize(cases);
        loads->movingLoadLimitExtent.Resize(cases, 2);
        loads->movingLoadExtentColumn.Resize(cases, 2);
        loads->movingLoadExtentDistance.Resize(cases, 2);
        loads->movingLoadPointCount.At(live) = 20;
        loads->movingLoadMaxIncrement.At(live) = 1000.0f;
        loads->movingLoadLimitExtent.At(live, 0) = 'N';
        loads->movingLoadLimitExtent.At(live, 1) = 'N';
        for (float gap : {0.0f, 1500.0f}) {
            short row = -1;
            loads->InsertMovingPointLoad(static_cast<short>(live), row, gap, gap == 0.0f ? 10.0f : 20.0f, 0.0f);
        }
        return doc;
    }
};

TEST_F(MovingLoadResults, EveryStoredResultIsThatOfEachPositionSolvedByItself) {
    CFrameDoc* doc = MovingLoadPlate();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
    const bool done = doc->Calculate(true);
    CErrorList* messages = doc->GetOutputErrorList();
    for (int i = 0; messages && i < messages->GetCount(); ++i)
        if (messages->GetAt(i)->isWarning == 0) ADD_FAILURE() << messages->GetAt(i)->GetText();
    FrameDataSets* sets = doc->GetDataSets();
    for (int i = 0; i < sets->GetErrorCount(); ++i)
        if (sets->GetError(i)->isWarning == 0) ADD_FAILURE() << sets->GetError(i)->GetText();
    ASSERT_TRUE(done);
    OutFrame* frame = doc->GetOutFrame();
    InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
    // The plate has the moving-load case's positions, in both strips.
    ASSERT_EQ(loads->numOfMovingCases, 1);
    ASSERT_GE(loads->numOfMovingGeneratedCases, 40);
    ASSERT_EQ(frame->StripCount(), 2);

    ExpectTheStoredResults(*frame);
}

// A run stopped once the panel's model is being solved (after both strips'
// models), as a cancel in the progress window stops it: the strips' own
// models have walked the moving load through their points, and the panel's
// has not stood in for them. Each strip's envelope at every point of the
// spans is then its own walk's: every slot reached (the least below the
// greatest) at one of the load's positions. The next run gives the stored
// results.
TEST_F(MovingLoadResults, ARunStoppedInThePanelsModelLeavesEachStripsOwnEnvelopes) {
    CFrameDoc* doc = MovingLoadPlate();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
    struct StopInPanel : AnalysisProgress {
        CFrameDoc* doc = nullptr;
        bool stripsDone = false, stopped = false;
        void Step(int textId, int strip) override {
            if (textId == analysis_msg::kLoadCaseStep && strip == 2) stripsDone = true;
        }
        // The panel's model is the one solved without a strip's share.
        bool Cancelled() override {
            return stopped = stopped || (stripsDone && doc->GetOutFrame()->loadShareStrip == 0);
        }
    } stop;
    stop.doc = doc;
    AnalysisProgress* before = SetAnalysisProgress(&stop);
    const bool done = doc->Calculate(true);
    SetAnalysisProgress(before);
    ASSERT_TRUE(stop.stopped);
    EXPECT_FALSE(done);
    OutFrame* frame = doc->GetOutFrame();

    InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
    InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
    OutXLocation* xloc = doc->GetOutXLocation();
    std::vector<float> positions;
    for (int i = 1; i <= loads->numOfMovingGeneratedCases; ++i)
        positions.push_back(
            loads->movingPositionX.Get(loads->movingGeneratedCases.Get(i, 0), loads->movingGeneratedCases.Get(i, 1)));
    size_t points = 0;
    for (int strip = 0; strip < 2; ++strip)
        for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s)
            for (int p = xloc->spanPoints.Get(s, 1); p >= 1 && p <= xloc->spanPoints.Get(s, 2); ++p) {
                ++points;
                auto slot = [&](int k) { return frame->movingLoadPointEnvelope.Get(0, strip, p, k); };
                for (int k = 0; k < 4; ++k) {
                    ASSERT_FALSE(OutFrame::IsNoValue(slot(k).moment) || OutFrame::IsNoValue(slot(k).shear))
                        << "strip " << strip << " point " << p << " slot " << k;
                    const float at = frame->movingLoadLocation.Get(0, strip, p, k);
                    EXPECT_NE(std::find(positions.begin(), positions.end(), at), positions.end())
                        << "strip " << strip << " point " << p << " slot " << k << " at " << at;
                }
                EXPECT_LE(slot(0).moment, slot(1).moment) << "strip " << strip << " point " << p;
                EXPECT_LE(slot(2).shear, slot(3).shear) << "strip " << strip << " point " << p;
            }
    EXPECT_GT(points, 80u);

    ASSERT_TRUE(doc->Calculate(true));
    ExpectTheStoredResults(*doc->GetOutFrame());
}

// A run stopped within a strip's list of cases, part of a run of lanes
// loaded (the 45th case of the middle strip's load cases, twelve lanes into
// a run of 32): the next run solves every case from loads of its own, as
// each position solved by itself gives it.
TEST_F(MovingLoadResults, ARunStoppedWithinALaneOfCasesLeavesTheNextRunItsOwnLoads) {
    CFrameDoc* doc = MovingLoadPlate();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
    struct StopWithinLanes : AnalysisProgress {
        bool inLoadCases = false, stopped = false;
        int asked = 0;
        void Step(int textId, int strip) override {
            if (textId == analysis_msg::kLoadCaseStep && strip == 1) inLoadCases = true;
        }
        bool Cancelled() override { return stopped = stopped || (inLoadCases && ++asked == 45); }
    } stop;
    AnalysisProgress* before = SetAnalysisProgress(&stop);
    const bool done = doc->Calculate(true);
    SetAnalysisProgress(before);
    ASSERT_TRUE(stop.stopped);
    EXPECT_FALSE(done);

    ASSERT_TRUE(doc->Calculate(true));
    ExpectTheStoredResults(*doc->GetOutFrame());
}

// A strip's walk of the moving load that the panel's model stands in for
// gives the run only the extremes of the values its slots would take: the
// greatest and least of its candidates. Those are the extremes the strip's
// whole walk gives (each walk from no extremes before it), bit for bit:
// with the strip's own segment envelope, and with one of values of no
// pattern, under which every candidate of a position can give an extreme.
TEST_F(MovingLoadResults, AStripsWalkForTheExtremesGivesThoseOfItsWholeWalk) {
    CFrameDoc* doc = MovingLoadPlate();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
    ASSERT_TRUE(doc->Calculate(true));
    OutFrame* frame = doc->GetOutFrame();
    MultiDimArray<PointActions>& segments = frame->liveSegmentPointEnvelope;
    for (bool ownSegments : {true, false})
        for (int strip = 1; strip <= 2; ++strip) {
            // The strip's model and its cases solved again, as its pass of
            // the run solves them.
            frame->loadShareStrip = strip;
            frame->analysisCaseCount = frame->caseGroupTable.Get(8, 1);
            ASSERT_EQ(frame->BuildStripModel(strip), 1);
            frame->SizeMemberEndResults(frame->analysisCaseCount + 1);
            ASSERT_EQ(frame->SolveStripLoadCases(strip), 1);
            frame->CalcPointResults(strip);
            ASSERT_EQ(frame->SolveStripAnalysisCases(strip), 1);
            if (!ownSegments)
                for (int p = 0; p < segments.GetExtent(2); ++p)
                    for (int k = 0; k < 4; ++k) {
                        PointActions& e = segments.At(0, strip - 1, p, k);
                        e.moment = 60.0f * std::sin(0.7f * static_cast<float>(p) + 1.3f * static_cast<float>(k));
                        e.shear = 40.0f * std::cos(1.1f * static_cast<float>(p) - 0.9f * static_cast<float>(k));
                    }
            float walked[4], folded[4];
            for (bool forExtremes : {false, true}) {
                std::fill(std::begin(frame->extremes), std::end(frame->extremes), 0.0f);
                frame->panelStandsIn = forExtremes;
                frame->AnalyseMovingLoads();
                std::copy(std::begin(frame->extremes), std::end(frame->extremes), forExtremes ? folded : walked);
            }
            EXPECT_EQ(frame->pendingMovingWalks.size(), 1u);
            frame->pendingMovingWalks.clear();
            frame->panelStandsIn = false;
            for (int k = 0; k < 4; ++k) {
                EXPECT_NE(walked[k], 0.0f) << "strip " << strip << " extreme " << k;
                EXPECT_EQ(std::bit_cast<uint32_t>(folded[k]), std::bit_cast<uint32_t>(walked[k]))
                    << (ownSegments ? "" : "no pattern: ") << "strip " << strip << " extreme " << k << ": " << folded[k]
                    << ", walked " << walked[k];
            }
        }
    frame->loadShareStrip = 0;
}

// The positions of a moving-load case are laid out again by every
// Calculate, in the tables of the run before where they are of the size:
// a frame whose moving load is edited between two Calculates (a third point
// load, which leaves the tables' size; fewer points a span, which changes
// it) has every record of those tables, and every stored result of its
// analysis, as a frame given the edit before its first Calculate.
TEST_F(MovingLoadResults, AMovingLoadEditedBetweenTwoCalculatesGivesTheResultsOfAFreshFrame) {
    struct Edit {
        const char* name;
        void (*apply)(InLoadsDataSet&, short live);
    };
    const Edit edits[] = {
        {"a wider gap",
         [](InLoadsDataSet& loads, short live) {
             for (int row = 1; row <= 2; ++row)
                 if (PointLoadRecord& r = loads.movingPointLoads.At(live, row); r.distance == 1500.0f) {
                     r.distance = 4500.0f;
                     r.load = 30.0f;
                 }
         }},
        {"12 points a span",
         [](InLoadsDataSet& loads, short live) { loads.movingLoadPointCount.At(live) = 12; }},
    };
    auto liveOf = [](InLoadsDataSet& loads) {
        short live = 0;
        for (short c = 1; c <= loads.numOfLoadCases && live == 0; ++c)
            if (loads.loadCaseInfo.Get(c).loadDefinition == 3) live = c;
        return live;
    };
    int run = 0;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        // The frame calculated, edited and calculated again, in a run of the
        // program of its own.
        CFrameDoc* edited = MovingLoadPlate();
        ASSERT_NE(edited, nullptr);
        ASSERT_TRUE(edited->GetOutXLocation()->CalculatePoints());
        ASSERT_TRUE(edited->Calculate(true));
        InLoadsDataSet& before = *edited->GetDataSets()->GetLoadsDataSet();
        const int positionsBefore = before.movingPositionPieces.GetExtent(1);
        ASSERT_GT(liveOf(before), 0);
        edit.apply(before, liveOf(before));
        ASSERT_TRUE(edited->GetOutXLocation()->CalculatePoints());
        ASSERT_TRUE(edited->Calculate(true));
        const InLoadsDataSet& after = *edited->GetDataSets()->GetLoadsDataSet();
        const MultiDimArray<LoadSegmentRecord> pieces = after.movingPositionPieces;
        const MultiDimArray<PointLoadRecord> pointLoads = after.movingPositionPointLoads;
        const MultiDimArray<PointLoadRecord> moments = after.movingPositionMoments;
        const MultiDimArray<int> counts = after.movingPositionLoadCount;
        const int generated = after.numOfMovingGeneratedCases;
        const std::vector<Stored> results = StoredResults(*edited->GetOutFrame());
        if (edit.name[0] == 'a') EXPECT_EQ(pieces.GetExtent(1), positionsBefore);
        else EXPECT_NE(pieces.GetExtent(1), positionsBefore);
        edited->SetModifiedFlag(false);
        filenewframe::EndRun();
        TheNewFrameSettings() = saved_;

        // The frame given the edit before its first Calculate, in a fresh run.
        folder_ = testenv::MakeTempFolder("MovingLoadEdited" + std::to_string(++run));
        filenewframe::StartRun(folder_, &window_);
        CFrameDoc* fresh = MovingLoadPlate();
        ASSERT_NE(fresh, nullptr);
        InLoadsDataSet& loads = *fresh->GetDataSets()->GetLoadsDataSet();
        edit.apply(loads, liveOf(loads));
        ASSERT_TRUE(fresh->GetOutXLocation()->CalculatePoints());
        ASSERT_TRUE(fresh->Calculate(true));
        EXPECT_EQ(generated, loads.numOfMovingGeneratedCases);
        auto expectSameTable = [](const char* name, const auto& a, const auto& b) {
            ASSERT_EQ(a.GetNumDims(), b.GetNumDims()) << name;
            for (int d = 0; d < a.GetNumDims(); ++d) ASSERT_EQ(a.GetExtent(d), b.GetExtent(d)) << name;
            int differing = 0;
            for (int i = 0; i < a.GetExtent(0); ++i)
                for (int j = 0; j < a.GetExtent(1); ++j)
                    for (int k = 0; k < a.GetExtent(2); ++k)
                        if (!(a.Get(i, j, k) == b.Get(i, j, k))) ++differing;
            EXPECT_EQ(differing, 0) << name;
        };
        expectSameTable("pieces", pieces, loads.movingPositionPieces);
        expectSameTable("point loads", pointLoads, loads.movingPositionPointLoads);
        expectSameTable("moments", moments, loads.movingPositionMoments);
        expectSameTable("counts", counts, loads.movingPositionLoadCount);
        const std::vector<Stored> now = StoredResults(*fresh->GetOutFrame());
        ASSERT_EQ(results.size(), now.size());
        size_t moving = 0;
        for (size_t i = 0; i < now.size(); ++i) {
            ASSERT_EQ(results[i].fields.size(), now[i].fields.size()) << now[i].name;
            for (size_t f = 0; f < now[i].fields.size(); ++f) {
                ASSERT_EQ(results[i].fields[f].size(), now[i].fields[f].size()) << now[i].name;
                int reported = 0;
                for (size_t k = 0; k < now[i].fields[f].size(); ++k) {
                    const double x = results[i].fields[f][k], y = now[i].fields[f][k];
                    if (now[i].name.rfind("moving", 0) == 0 && y != 0.0) ++moving;
                    if (std::bit_cast<uint64_t>(x) != std::bit_cast<uint64_t>(y) && reported++ < 3)
                        ADD_FAILURE() << now[i].name << " field " << f << " value " << k << ": " << x << ", fresh " << y;
                }
            }
        }
        EXPECT_GT(moving, 1000u);
        fresh->SetModifiedFlag(false);
        filenewframe::EndRun();
        TheNewFrameSettings() = saved_;
        folder_ = testenv::MakeTempFolder("MovingLoadEdited" + std::to_string(++run));
        filenewframe::StartRun(folder_, &window_);
    }
}
// The moving-load frame calculated on each vector path this processor has:
// every stored result and every output item the widest path's, bit for bit
// (the lanes of the solve, the walks and the extremes' folds each have a
// plain path, which a processor without the wider lanes takes).
TEST_F(MovingLoadResults, EveryVectorPathGivesTheWidestPathsResults) {
    std::vector<Stored> widest;
    std::vector<std::vector<uint8_t>> widestBlocks;
    for (vectorlanes::Width w : vectorlaneslimit::WidthsWidestFirst()) {
        SCOPED_TRACE(vectorlanes::NameOf(w));
        const vectorlaneslimit::Hold hold(w);
        CFrameDoc* doc = MovingLoadPlate();
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
        ASSERT_TRUE(doc->Calculate(true));
        const std::vector<Stored> results = StoredResults(*doc->GetOutFrame());
        const std::vector<std::vector<uint8_t>> blocks = filenewframe::OutputItemBlocks(doc);
        doc->SetModifiedFlag(false);
        if (widest.empty()) {
            widest = results;
            widestBlocks = blocks;
            continue;
        }
        ASSERT_EQ(results.size(), widest.size());
        for (size_t i = 0; i < results.size(); ++i) {
            ASSERT_EQ(results[i].fields.size(), widest[i].fields.size()) << results[i].name;
            for (size_t f = 0; f < results[i].fields.size(); ++f) {
                const std::vector<double>& a = results[i].fields[f];
                const std::vector<double>& b = widest[i].fields[f];
                ASSERT_EQ(a.size(), b.size()) << results[i].name;
                EXPECT_TRUE(a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0)
                    << results[i].name << " field " << f;
            }
        }
        ASSERT_EQ(blocks.size(), widestBlocks.size());
        for (size_t i = 0; i < blocks.size(); ++i) EXPECT_TRUE(blocks[i] == widestBlocks[i]) << "output item " << i;
    }
}

}  // namespace moving_load_results_test
