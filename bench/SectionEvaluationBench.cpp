// One evaluation of a trial neutral axis, the step the neutral-axis search
// repeats at every location and design case: the concrete integration in
// the stress-strain curve model and the layer loop of a T-beam of two
// elements and six layers. Each iteration runs 10^6 evaluations; perEval is
// the time of one, and allocations the allocations made after the first
// evaluation (none are expected).
#include <benchmark/benchmark.h>

#include "design/OutSectdes.h"
#include "tests/support/CountingAllocations.h"

namespace section_evaluation_bench {

constexpr int kEvaluations = 1000000;

class BenchSection : public OutSectdes {
public:
    BenchSection() : OutSectdes(nullptr) {}
    void ResetResults() override {}
};

void AddElement(BenchSection& s, float top, float bottom, float topWidth, float bottomWidth) {
    SectionElement& e = s.elements.At(++s.elementCount);
    e.multiplicity = 1;
    e.solidity = 1;
    e.topY = top;
    e.bottomY = bottom;
    e.topWidth = topWidth;
    e.bottomWidth = bottomWidth;
}

SectionLayer& AddLayer(BenchSection& s, int kind, float depth, float area, float strength, float modulus) {
    SectionLayer& l = s.layers.At(++s.layerCount);
    l.kind = kind;
    l.depth = depth;
    l.steelArea = area;
    l.yieldStrength = l.peakStress = strength;
    l.elasticModulus = modulus;
    l.tensionDevFraction2 = l.compressionDevFraction2 = 1.0f;
    return l;
}

void BuildTBeam(BenchSection& s) {
    s.designCode = 9;
    s.designCase = 0;
    s.concreteModel = 2;
    s.concreteStrength = s.characteristicStrength = 32.0f;
    s.concreteMaterialFactor = 1.0f;
    s.squashLoadFactor = 0.85f;
    s.ecInitial = 30100.0f;
    s.peakStrain = 0.002f;
    s.strainLimit = 0.0035f;
    s.creepDivisor = 1.0f;
    s.sectionDepth = 700.0f;
    AddElement(s, 0, 150, 1200, 1200);
    AddElement(s, 150, 700, 300, 250);
    AddLayer(s, kDeformedBarLayer, 650, 1800, 500, 200000);
    AddLayer(s, kDeformedBarLayer, 45, 600, 500, 200000);
    AddLayer(s, kBondedTendonLayer, 560, 700, 1640, 195000).serviceForce = 700.0f;
    AddLayer(s, kDeformedMeshLayer, 600, 300, 450, 200000);
    AddLayer(s, kFrpLayer, 690, 100, 2400, 150000).modulusFactor = 1.2f;
    AddLayer(s, kDeformedBarLayer, 100, 400, 500, 200000);
    s.PrepareWorkingSection();
}

void Evaluate(BenchSection& s, double dn) {
    s.SetNeutralAxisDepth(dn);
    s.SetStrainProfile(dn);
    s.CalcConcreteCompression();
    s.ProcessAllLayers(0, 0, 0, 1.0f);
    s.AccumulateSectionTotals();
}

void BM_TrialNeutralAxisCurveModel(benchmark::State& state) {
    BenchSection s;
    BuildTBeam(s);
    Evaluate(s, 180.0);
    long allocations = 0;
    for (auto _ : state) {
        const long before = countingallocations::Allocations();
        for (int i = 0; i < kEvaluations; ++i) {
            Evaluate(s, 150.0 + (i % 100) * 0.5);
            benchmark::DoNotOptimize(s.sectionForce);
        }
        allocations += countingallocations::Allocations() - before;
    }
    state.counters["perEval"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kEvaluations,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_TrialNeutralAxisCurveModel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace section_evaluation_bench
