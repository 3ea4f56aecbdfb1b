// The cost of a frame document before any calculation: made the way a
// frame file is read into it (every data set, every default item and the
// output items, as each input of the frame-file fuzz target makes it), made
// the way File > New > Frame makes it, and the fuzz target's seed frame
// opened from memory, whole and cut short. The "target" counters are the
// times each should stay under on one core of the release build.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "defaults/DefaultItemFrame.h"
#include "document/DruxRegistry.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"

namespace framedocbench {

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterProgramViews({});
    defitem::InstallItemFactories();
}

// The seed beside this source; a relative source name (a compiler cache
// may make it one) is relative to the build folder the program is in.
std::vector<uint8_t> SeedFrame() {
    std::string source = __FILE__;
    source = source.substr(0, source.find_last_of('/') + 1);
    if (source.empty() || source[0] != '/') {
        const std::string program = plat::ProgramFile();
        source = program.substr(0, program.find_last_of('/') + 1) + source;
    }
    std::vector<uint8_t> bytes;
    plat::ReadFileBytes(source + "../fuzz/seeds/fuzz_frame_file/new_frame.kpf", bytes);
    return bytes;
}

void FrameDocumentForReading(benchmark::State& state) {
    SetUpOnce();
    for (auto _ : state) {
        CFrameDoc doc;
        doc.EnsureDataSets(false);
        doc.CreateOutputItems();
        benchmark::DoNotOptimize(doc.GetDataSets());
    }
    state.counters["target us"] = 300;
}
BENCHMARK(FrameDocumentForReading)->Unit(benchmark::kMicrosecond);

void NewFrameDocument(benchmark::State& state) {
    SetUpOnce();
    for (auto _ : state) {
        CFrameDoc doc;
        doc.EnsureDataSets(true);
        doc.CreateOutputItems();
        benchmark::DoNotOptimize(doc.GetDataSets());
    }
    state.counters["target us"] = 300;
}
BENCHMARK(NewFrameDocument)->Unit(benchmark::kMicrosecond);

void OpenSeedFrameFromMemory(benchmark::State& state) {
    SetUpOnce();
    const std::vector<uint8_t> bytes = SeedFrame();
    if (bytes.empty()) {
        state.SkipWithError("the seed frame is missing");
        return;
    }
    for (auto _ : state) {
        plat::DefaultHeadlessUi().Reset();
        CFrameDoc doc;
        doc.EnsureDataSets(false);
        doc.CreateOutputItems();
        Archive ar(std::vector<uint8_t>(bytes), "seed.kpf", &doc);
        doc.Serialize(ar);
        benchmark::DoNotOptimize(doc.GetDataSets());
    }
    state.counters["target us"] = 1000;
}
BENCHMARK(OpenSeedFrameFromMemory)->Unit(benchmark::kMicrosecond);

// The seed frame cut short after its first quarter: the read refuses it
// part way, as it refuses most of the fuzz target's inputs (the document is
// made whole, read up to the damage and taken apart again).
void OpenCutSeedFrameFromMemory(benchmark::State& state) {
    SetUpOnce();
    std::vector<uint8_t> bytes = SeedFrame();
    if (bytes.empty()) {
        state.SkipWithError("the seed frame is missing");
        return;
    }
    bytes.resize(bytes.size() / 4);
    for (auto _ : state) {
        plat::DefaultHeadlessUi().Reset();
        CFrameDoc doc;
        doc.EnsureDataSets(false);
        doc.CreateOutputItems();
        try {
            Archive ar(std::vector<uint8_t>(bytes), "seed.kpf", &doc);
            doc.Serialize(ar);
            state.SkipWithError("the cut seed frame was read");
            return;
        } catch (const std::exception&) {
        }
        benchmark::DoNotOptimize(doc.GetDataSets());
    }
}
BENCHMARK(OpenCutSeedFrameFromMemory)->Unit(benchmark::kMicrosecond);

}  // namespace framedocbench
