// The cost of the document's unit format where a frame file's tail meets
// it: the format taken afresh from SI (what a damaged unit record falls back
// to), a whole stored format read back (every saved frame holds one), the
// same format stored, and the load-combination grids' column counts set the
// way every read of a frame with its load cases sets them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "foundation/UnitFormat.h"
#include "platform/Archive.h"

namespace unitformatbench {

// The record of a copy of the imperial format with one column changed, as
// a frame saved with the user's own units holds it.
std::vector<uint8_t> StoredRecord() {
    CUserDefinedFormat format("Bench");
    format.SetBaseFormat(CImperialFormat::GetInstance());
    format.SetColumnUnit(1, 1, 693);
    Archive out(Archive::store);
    format.Serialize(out);
    return out.TakeBytes();
}

void CopyOfSI(benchmark::State& state) {
    CUserDefinedFormat* format = CUserDefinedFormat::GetDocumentFormat();
    const CUnitFormat* si = CSIFormat::GetInstance();
    for (auto _ : state) {
        format->SetBaseFormat(si);
        benchmark::DoNotOptimize(format->GetColumnUnit(1, 1));
    }
}
BENCHMARK(CopyOfSI)->Unit(benchmark::kMicrosecond);

void ReadStoredFormat(benchmark::State& state) {
    const std::vector<uint8_t> record = StoredRecord();
    CUserDefinedFormat* format = CUserDefinedFormat::GetDocumentFormat();
    for (auto _ : state) {
        Archive in(record, "Frame1.kpf");
        format->Serialize(in);
        benchmark::DoNotOptimize(format->GetColumnUnit(1, 1));
    }
    state.counters["bytes"] = static_cast<double>(record.size());
}
BENCHMARK(ReadStoredFormat)->Unit(benchmark::kMicrosecond);

void StoreCopyOfSI(benchmark::State& state) {
    CUserDefinedFormat* format = CUserDefinedFormat::GetDocumentFormat();
    const CUnitFormat* si = CSIFormat::GetInstance();
    for (auto _ : state) {
        format->SetBaseFormat(si);
        Archive out(Archive::store);
        format->Serialize(out);
        benchmark::DoNotOptimize(out.Bytes().size());
    }
}
BENCHMARK(StoreCopyOfSI)->Unit(benchmark::kMicrosecond);

void CombinationGridColumns(benchmark::State& state) {
    CUserDefinedFormat* format = CUserDefinedFormat::GetTempFormat();
    int cases = 4;
    for (auto _ : state) {
        cases = cases == 4 ? 7 : 4;
        format->SetGridColumnCount(105, cases + 3);
        for (int grid : {106, 267, 107, 108, 109, 205, 206}) format->SetGridColumnCount(grid, cases + 2);
        benchmark::DoNotOptimize(format->GetColumnUnit(105, 2));
    }
    CUnitFormat::SetGridColumnTable(CUnitFormat::GetDefaultGridColumnTable());
}
BENCHMARK(CombinationGridColumns)->Unit(benchmark::kMicrosecond);

}  // namespace unitformatbench
