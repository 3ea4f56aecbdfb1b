// The cost of a frame document before any calculation: made the way a
// frame file is read into it (every data set, every default item, the
// models and the tendon profiles, as each input of the frame-file fuzz
// target makes it; the output items wait until they are asked for), the
// container alone made and copied and taken apart, made
// the way File > New > Frame makes it, the fuzz target's seed frame opened
// from memory, whole and cut short, its smallest whole seed frame opened,
// the record pictures of the seed frame built, and its calculated seed
// frames opened with their results, each output item's stored results of
// such a frame read again, and a report comment list of many lines read,
// whole and damaged at its end. The "target" counters are the
// times each should stay under on one core of the release build.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "defaults/DefaultItemFrame.h"
#include "document/CommentList.h"
#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/FrameItemDataSet.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "ui/tree/TreeDoc.h"

namespace framedocbench {

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterProgramViews({});
    defitem::InstallItemFactories();
}

// A seed of the frame-file fuzz target beside this source; a relative
// source name (a compiler cache may make it one) is relative to the build
// folder the program is in.
std::vector<uint8_t> SeedFrame(const std::string& name = "new_frame.kpf") {
    std::string source = __FILE__;
    source = source.substr(0, source.find_last_of('/') + 1);
    if (source.empty() || source[0] != '/') {
        const std::string program = plat::ProgramFile();
        source = program.substr(0, program.find_last_of('/') + 1) + source;
    }
    std::vector<uint8_t> bytes;
    plat::ReadFileBytes(source + "../fuzz/seeds/fuzz_frame_file/" + name, bytes);
    return bytes;
}

// Reads the bytes into a document made for reading, as each input of the
// fuzz target is read; false when the read refuses them.
bool ReadIntoDocument(CFrameDoc& doc, const std::vector<uint8_t>& bytes) {
    plat::DefaultHeadlessUi().Reset();
    doc.EnsureDataSets(false);
    doc.CreateOutputItems();
    try {
        Archive ar(std::vector<uint8_t>(bytes), "seed.kpf", &doc);
        doc.Serialize(ar);
        return true;
    } catch (const std::exception&) {
        return false;
    }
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

// The container alone, without a document: made with every data set's
// tables (kind 0), or copied from one made once, as undo keeps it (1), and
// taken apart.
void FrameContainerMadeAndTakenApart(benchmark::State& state) {
    SetUpOnce();
    const bool copied = state.range(0) == 1;
    FrameDataSets source(nullptr);
    for (auto _ : state) {
        if (copied) {
            std::unique_ptr<CGridDataItemList> copy(source.Clone());
            benchmark::DoNotOptimize(copy.get());
        } else {
            FrameDataSets sets(nullptr);
            benchmark::DoNotOptimize(sets.GetPrestressDataSet());
        }
    }
    state.SetLabel(copied ? "copied" : "made");
}
BENCHMARK(FrameContainerMadeAndTakenApart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame document made and emptied, as File > Open and each input of the
// fuzz target begin (its trees given their first nodes, the output tree its
// Warnings tick, the materials tree its greyed defaults), and destroyed:
// what a file refused in its head costs.
void EmptiedFrameDocument(benchmark::State& state) {
    SetUpOnce();
    for (auto _ : state) {
        CFrameDoc doc;
        doc.DeleteContents();
        benchmark::DoNotOptimize(doc.GetOutputTreeDoc());
    }
}
BENCHMARK(EmptiedFrameDocument)->Unit(benchmark::kMicrosecond);

// The calculated seed frame's output tree read from its record, as a frame
// file's read takes each of its trees before the container is made.
void ReadSeedOutputTree(benchmark::State& state) {
    SetUpOnce();
    CFrameDoc seed;
    if (!ReadIntoDocument(seed, SeedFrame("calculated_frame.kpf"))) {
        state.SkipWithError("the seed frame was refused");
        return;
    }
    Archive stored(Archive::store);
    seed.GetOutputTreeDoc()->Serialize(stored);
    const std::vector<uint8_t> bytes = stored.TakeBytes();
    int nodes = 0;
    for (auto _ : state) {
        CTreeDoc tree;
        Archive ar{std::vector<uint8_t>(bytes)};
        tree.Serialize(ar);
        nodes = tree.GetCount();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = nodes;
}
BENCHMARK(ReadSeedOutputTree)->Unit(benchmark::kMicrosecond);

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

// Times reading the seed frame of the name, whole, into a document made for
// reading.
void TimeOpeningWholeSeed(benchmark::State& state, const std::string& name) {
    SetUpOnce();
    const std::vector<uint8_t> bytes = SeedFrame(name);
    if (bytes.empty()) {
        state.SkipWithError("the seed frame is missing");
        return;
    }
    for (auto _ : state) {
        CFrameDoc doc;
        if (!ReadIntoDocument(doc, bytes)) {
            state.SkipWithError("the seed frame was refused");
            return;
        }
        benchmark::DoNotOptimize(doc.GetDataSets());
    }
}

void OpenSeedFrameFromMemory(benchmark::State& state) {
    TimeOpeningWholeSeed(state, "new_frame.kpf");
    state.counters["target us"] = 1000;
}
BENCHMARK(OpenSeedFrameFromMemory)->Unit(benchmark::kMicrosecond);

// The smallest whole frame among the fuzz target's seeds (a valid head and
// the data sets of a frame made for reading): what every input with a valid
// head pays at least, the container made, read and taken apart, its record
// pictures left to be built when a pane asks for them.
void OpenHeadOnlySeedFromMemory(benchmark::State& state) {
    TimeOpeningWholeSeed(state, "2ce05048af65924cda007754f7c8173e7c290d0e");
}
BENCHMARK(OpenHeadOnlySeedFromMemory)->Unit(benchmark::kMicrosecond);

// The record pictures of the frame read from the seed, built when the panes
// first ask for them: every record of the spans, columns, beams, drop
// panels and transverse beams.
void FirstRecordPicturesOfSeedFrame(benchmark::State& state) {
    SetUpOnce();
    const std::vector<uint8_t> bytes = SeedFrame();
    CFrameDoc doc;
    if (bytes.empty() || !ReadIntoDocument(doc, bytes)) {
        state.SkipWithError("the seed frame was refused");
        return;
    }
    FrameDataSets* sets = doc.GetDataSets();
    size_t shapes = 0;
    for (auto _ : state) {
        sets->ClearAllRecordGraphics();
        shapes = 0;
        for (int id : {1, 2, 3, 4, 5})
            if (auto* set = dynamic_cast<FrameItemDataSet*>(sets->GetItem(id, 0)))
                for (const auto& sub : set->GetRecordShapeCache())
                    for (const auto& record : sub)
                        for (const auto& pane : record) shapes += pane.size();
        benchmark::DoNotOptimize(shapes);
    }
    state.counters["shapes"] = static_cast<double>(shapes);
}
BENCHMARK(FirstRecordPicturesOfSeedFrame)->Unit(benchmark::kMicrosecond);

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
        CFrameDoc doc;
        if (ReadIntoDocument(doc, bytes)) {
            state.SkipWithError("the cut seed frame was read");
            return;
        }
        benchmark::DoNotOptimize(doc.GetDataSets());
    }
}
BENCHMARK(OpenCutSeedFrameFromMemory)->Unit(benchmark::kMicrosecond);

// A calculated seed frame opened from memory: the read ends with the results
// block (the tendon profiles, the output items made to take their results,
// every item's results) and the result models built again.
void OpenCalculatedSeedFrameFromMemory(benchmark::State& state) {
    SetUpOnce();
    const char* names[] = {"calculated_frame.kpf", "calculated_tendons.kpf"};
    const std::vector<uint8_t> bytes = SeedFrame(names[state.range(0)]);
    if (bytes.empty()) {
        state.SkipWithError("the calculated seed frame is missing");
        return;
    }
    for (auto _ : state) {
        plat::DefaultHeadlessUi().Reset();
        CFrameDoc doc;
        Archive ar(std::vector<uint8_t>(bytes), "seed.kpf", &doc);
        doc.Serialize(ar);
        if (!doc.IsResultsValid()) {
            state.SkipWithError("the calculated seed frame opened without its results");
            return;
        }
        benchmark::DoNotOptimize(doc.GetDataSets());
    }
    state.SetLabel(names[state.range(0)]);
    state.counters["target us"] = 2000;
}
BENCHMARK(OpenCalculatedSeedFrameFromMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One output item's stored results read again into the item of the opened
// calculated seed frame (by the item's place in the document's list: 3 is
// the tendon actions, whose load tables are the largest records of the
// results block), from the bytes the item writes.
void ReadOutputItemRecordOfCalculatedSeed(benchmark::State& state) {
    SetUpOnce();
    const std::vector<uint8_t> bytes = SeedFrame("calculated_tendons.kpf");
    CFrameDoc doc;
    if (bytes.empty() || !ReadIntoDocument(doc, bytes) || !doc.IsResultsValid()) {
        state.SkipWithError("the calculated seed frame did not open with its results");
        return;
    }
    OutputDataItem* item = doc.GetOutputItemList()->GetAt(static_cast<int>(state.range(0)));
    Archive out(Archive::store, "seed.kpf", &doc);
    item->Serialize(out);
    const std::vector<uint8_t> record = out.Bytes();
    for (auto _ : state) {
        Archive ar(record.data(), record.size(), "seed.kpf", &doc);
        item->Serialize(ar);
        benchmark::DoNotOptimize(item);
    }
    state.SetLabel(item->GetCaption() + ", " + std::to_string(record.size()) + " bytes");
}
BENCHMARK(ReadOutputItemRecordOfCalculatedSeed)->DenseRange(0, 10)->Unit(benchmark::kMicrosecond);

// The data sets of a frame made for reading told of the general data and
// the materials, as the container tells them when it has made them (kind 0)
// and after an edit of the general data (1) or of the materials (2): every
// item's handlers and its Update.
void DataSetsToldOfChanges(benchmark::State& state) {
    SetUpOnce();
    const int kind = static_cast<int>(state.range(0));
    CFrameDoc doc;
    doc.EnsureDataSets(false);
    FrameDataSets* sets = doc.GetDataSets();
    if (!sets) {
        state.SkipWithError("the frame has no data sets");
        return;
    }
    for (auto _ : state) {
        sets->NotifyAllItems(kind, 0);
        benchmark::ClobberMemory();
    }
    state.SetLabel(kind == 0 ? "general data and materials" : (kind == 1 ? "general data" : "materials"));
}
BENCHMARK(DataSetsToldOfChanges)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A comment list of 20,000 short lines in one entry and 1,500 empty
// entries after it (damaged files of that shape turn up when frame files
// are fuzzed), read whole (0) and with its last entry cut short (1): the
// damaged list is refused before any of its lines is copied. (2): the same
// damaged list of empty lines (a run of zero bytes read as lines).
void ReadCommentListOfManyLines(benchmark::State& state) {
    const bool damaged = state.range(0) >= 1;
    const bool emptyLines = state.range(0) == 2;
    CommentList list;
    list.Insert(3, 0, {0, 2, 1}, std::vector<std::string>(20000, emptyLines ? "" : "ab"));
    for (int i = 0; i < 1500; ++i) list.Insert(8, -1, {}, {});
    Archive stored(Archive::store);
    list.Serialize(stored);
    std::vector<uint8_t> bytes = stored.TakeBytes();
    if (damaged) bytes.pop_back();
    for (auto _ : state) {
        CommentList read;
        Archive ar(bytes.data(), bytes.size());
        try {
            read.Serialize(ar);
        } catch (const ArchiveException&) {
        }
        benchmark::DoNotOptimize(read.GetCount());
    }
    state.SetLabel(emptyLines ? "empty lines, damaged at its end" : damaged ? "damaged at its end" : "whole");
}
BENCHMARK(ReadCommentListOfManyLines)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The update pass that ends a read (the defaults files' lists and every
// item's Update), over the data sets and the material items of the seed
// frame read: each item's drop-down lists made from the tables as they are.
void UpdatePassAfterReadingSeed(benchmark::State& state) {
    SetUpOnce();
    const std::vector<uint8_t> bytes = SeedFrame("new_frame.kpf");
    CFrameDoc doc;
    if (bytes.empty() || !ReadIntoDocument(doc, bytes) || !doc.GetDataSets()) {
        state.SkipWithError("the seed frame is missing or was refused");
        return;
    }
    FrameDataSets* sets = doc.GetDataSets();
    for (auto _ : state) {
        sets->RefreshDefaultsFileChoices();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(UpdatePassAfterReadingSeed)->Unit(benchmark::kMicrosecond);

}  // namespace framedocbench
