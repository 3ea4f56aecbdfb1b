// The stiffness solution of one design strip of a 20-span frame: 10 beam
// members per span and columns above and below every support (about 240
// members, 600 free equations, half bandwidth 12), with 40 load cases.
//  - BM_StripSolution/N: the whole strip: assembly, one factorisation, N
//    solutions and the member end results of each (N = 1 and 40: a further
//    case costs one solution).
//  - BM_BandedProgram / BM_BandedLapack: the program's banded factorisation
//    and 40 solutions against LAPACK's dpbtrf/dpbtrs on the same matrix and
//    loads, in the same binary (LAPACK's C interface is loaded at run time;
//    without it the LAPACK benchmark reports that it was skipped). The
//    displacements of the two agree within 1e-9 relative, or the benchmark
//    fails with the difference.
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFrames.h"
#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"

namespace {

constexpr int kSpans = 20;
constexpr int kMembersPerSpan = 10;
constexpr int kCases = 40;

// The frame document with its stand-ins filled, its strip model built and
// the loads of the 40 cases placed on the members.
struct Strip {
    std::unique_ptr<CFrameDoc> doc;
    OutFrame* frame = nullptr;
};

Strip& TheStrip() {
    static Strip strip = [] {
        Strip s;
        s.doc = benchframes::MakeFlatPlate(kSpans, true);
        FrameDataSets* sets = s.doc->GetDataSets();
        s.frame = benchframes::StandInStripModel(*s.doc, kSpans, kMembersPerSpan, 1);

        // 40 load cases: a uniform load on a different choice of spans each,
        // and a point load.
        benchframes::AddVariedLoadCases(*sets, kSpans, kCases,
                                        [](int) { return LoadCaseInfo{InLoadsDataSet::kExtraDead, 0, 'N'}; });

        OutFrame* f = s.frame;
        f->BuildStripModel(1);
        f->analysisCaseCount = kCases;
        f->memberEndResults.Resize(kCases + 1, f->memberCount + 1);
        for (int c = 1; c <= kCases; ++c) {
            f->CollectLoadCaseLoads(c);
            f->PlaceCaseLoads(c);
        }
        return s;
    }();
    return strip;
}

// The whole strip: assembly, one factorisation, N solutions with their
// member end results.
void BM_StripSolution(benchmark::State& state) {
    OutFrame* f = TheStrip().frame;
    const int cases = static_cast<int>(state.range(0));
    for (auto _ : state) {
        f->stiffnessMatrix.FillDefault();
        if (!f->AssembleAndFactorise()) {
            state.SkipWithError("the strip's matrix was refused");
            return;
        }
        for (int c = 1; c <= cases; ++c) {
            f->AssembleMemberLoads(c);
            f->SolveLoadVector();
            f->StoreMemberEndResults(c);
        }
        benchmark::DoNotOptimize(f->memberEndResults.data);
    }
    state.counters["members"] = f->memberCount;
    state.counters["equations"] = f->numOfEquations;
    state.counters["halfBandwidth"] = f->bandWidth;
    state.counters["cases"] = cases;
}
BENCHMARK(BM_StripSolution)->Arg(1)->Arg(kCases)->Unit(benchmark::kMicrosecond);

// The assembled matrix and the 40 load vectors of the strip.
struct Banded {
    std::vector<double> matrix;                // the program's band storage
    std::vector<std::vector<double>> loads;    // [case][equation], the program's vector
    int n = 0, band = 0, width = 0;
};

const Banded& TheBanded() {
    static Banded b = [] {
        Banded out;
        OutFrame* f = TheStrip().frame;
        f->stiffnessMatrix.FillDefault();
        f->memberTransform.Resize(f->memberCount + 1, 7, 4);
        f->memberStiffness.Resize(f->memberCount + 1, 4, 7);
        for (int m = 1; m <= f->memberCount; ++m) {
            f->SetUpMemberStiffness(m);
            f->AssembleMemberStiffness(m);
        }
        out.n = f->numOfEquations;
        out.band = f->bandWidth;
        out.width = f->stiffnessMatrix.GetExtent(1);
        out.matrix.assign(f->stiffnessMatrix.data, f->stiffnessMatrix.data + f->stiffnessMatrix.count);
        for (int c = 1; c <= kCases; ++c) {
            f->AssembleMemberLoads(c);
            out.loads.emplace_back(f->loadVector.data, f->loadVector.data + f->loadVector.count);
        }
        return out;
    }();
    return b;
}

// The program's factorisation and 40 solutions; the displacements of the
// last run in `solved` (free equations, 0-based).
void ProgramSolve(std::vector<std::vector<double>>* solved) {
    OutFrame* f = TheStrip().frame;
    const Banded& b = TheBanded();
    std::copy(b.matrix.begin(), b.matrix.end(), f->stiffnessMatrix.data);
    f->FactorStiffnessMatrix();
    for (int c = 0; c < kCases; ++c) {
        std::copy(b.loads[static_cast<size_t>(c)].begin(), b.loads[static_cast<size_t>(c)].end(), f->loadVector.data);
        f->SolveLoadVector();
        if (solved) (*solved)[static_cast<size_t>(c)].assign(f->loadVector.data + 1, f->loadVector.data + 1 + b.n);
    }
}

// LAPACK's banded Cholesky through its C interface, loaded at run time.
struct Lapacke {
    using Factor = int (*)(int, char, int, int, double*, int);
    using Solve = int (*)(int, char, int, int, int, const double*, int, double*, int);
    Factor dpbtrf = nullptr;
    Solve dpbtrs = nullptr;
    bool Loaded() const { return dpbtrf && dpbtrs; }
};

const Lapacke& TheLapacke() {
    static Lapacke l = [] {
        Lapacke out;
        for (const char* name : {"liblapacke.so.3", "liblapacke.so"}) {
            if (void* lib = dlopen(name, RTLD_NOW)) {
                out.dpbtrf = reinterpret_cast<Lapacke::Factor>(dlsym(lib, "LAPACKE_dpbtrf"));
                out.dpbtrs = reinterpret_cast<Lapacke::Solve>(dlsym(lib, "LAPACKE_dpbtrs"));
                break;
            }
        }
        return out;
    }();
    return l;
}

constexpr int kColumnMajor = 102;

// The matrix in LAPACK's upper band storage (kd = band - 1, column major).
std::vector<double> LapackBand(const Banded& b) {
    const int kd = b.band - 1, ld = kd + 1;
    std::vector<double> ab(static_cast<size_t>(ld) * b.n, 0.0);
    for (int r = 1; r <= b.n; ++r)
        for (int c = r; c <= std::min(b.n, r + kd); ++c)
            ab[static_cast<size_t>((kd + (r - 1) - (c - 1)) + (c - 1) * ld)] =
                b.matrix[static_cast<size_t>(r * b.width + (c - r + 1))];
    return ab;
}

void LapackSolve(const Lapacke& l, const std::vector<double>& band, std::vector<double>& ab,
                 std::vector<std::vector<double>>& x) {
    const Banded& b = TheBanded();
    const int kd = b.band - 1;
    std::copy(band.begin(), band.end(), ab.begin());
    l.dpbtrf(kColumnMajor, 'U', b.n, kd, ab.data(), kd + 1);
    for (int c = 0; c < kCases; ++c) {
        std::vector<double>& rhs = x[static_cast<size_t>(c)];
        std::copy(b.loads[static_cast<size_t>(c)].begin() + 1, b.loads[static_cast<size_t>(c)].begin() + 1 + b.n,
                  rhs.begin());
        l.dpbtrs(kColumnMajor, 'U', b.n, kd, 1, ab.data(), kd + 1, rhs.data(), b.n);
    }
}

// The largest difference of the two solvers' displacements, relative to
// the largest displacement.
double Disagreement() {
    const Lapacke& l = TheLapacke();
    if (!l.Loaded()) return -1.0;
    const Banded& b = TheBanded();
    std::vector<std::vector<double>> program(kCases), lapack(kCases, std::vector<double>(static_cast<size_t>(b.n)));
    ProgramSolve(&program);
    std::vector<double> band = LapackBand(b), ab(band.size());
    LapackSolve(l, band, ab, lapack);
    double largest = 0.0, difference = 0.0;
    for (int c = 0; c < kCases; ++c)
        for (int i = 0; i < b.n; ++i) {
            largest = std::max(largest, std::fabs(lapack[static_cast<size_t>(c)][static_cast<size_t>(i)]));
            difference = std::max(difference, std::fabs(program[static_cast<size_t>(c)][static_cast<size_t>(i)] -
                                                        lapack[static_cast<size_t>(c)][static_cast<size_t>(i)]));
        }
    return largest > 0.0 ? difference / largest : difference;
}

void BM_BandedProgram(benchmark::State& state) {
    const double disagreement = Disagreement();
    if (disagreement > 1e-9) {
        state.SkipWithError(("the solvers disagree by " + std::to_string(disagreement)).c_str());
        return;
    }
    for (auto _ : state) {
        ProgramSolve(nullptr);
        benchmark::DoNotOptimize(TheStrip().frame->loadVector.data);
    }
    state.counters["equations"] = TheBanded().n;
    state.counters["disagreement"] = disagreement;
}
BENCHMARK(BM_BandedProgram)->Unit(benchmark::kMicrosecond);

void BM_BandedLapack(benchmark::State& state) {
    const Lapacke& l = TheLapacke();
    if (!l.Loaded()) {
        state.SkipWithError("LAPACK's C interface (liblapacke) is not installed");
        return;
    }
    const Banded& b = TheBanded();
    std::vector<double> band = LapackBand(b), ab(band.size());
    std::vector<std::vector<double>> x(kCases, std::vector<double>(static_cast<size_t>(b.n)));
    for (auto _ : state) {
        LapackSolve(l, band, ab, x);
        benchmark::DoNotOptimize(x.data());
    }
    state.counters["equations"] = b.n;
}
BENCHMARK(BM_BandedLapack)->Unit(benchmark::kMicrosecond);

}  // namespace
