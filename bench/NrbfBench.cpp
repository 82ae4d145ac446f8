#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "collection/nrbf/NrbfDictionary.h"

namespace {

// The reference serialiser's time for the same eight-entry message. It does not run on this
// machine; these are its medians from the measurement this codec was first compared in.
constexpr double kReferenceWriteSeconds = 44e-6;
constexpr double kReferenceReadSeconds = 45e-6;

// How many times faster than the reference one pass of the loop ran, on CPU time.
benchmark::Counter TimesFaster(double referenceSeconds, benchmark::State& state) {
    return benchmark::Counter(referenceSeconds * static_cast<double>(state.iterations()),
                              benchmark::Counter::kIsRate);
}

// The usual save: toys 1 to 8 in entry order, some counts nonzero.
const nrbf::Int32Pairs eightToys = {{1, 3}, {2, 0}, {3, 5}, {4, 0},
                                    {5, 1}, {6, 0}, {7, 0}, {8, 12}};

void WriteEightEntryCollection(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = nrbf::WriteInt32Dictionary(eightToys);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["x_reference"] = TimesFaster(kReferenceWriteSeconds, state);
}
BENCHMARK(WriteEightEntryCollection);

void ReadEightEntryCollection(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = nrbf::WriteInt32Dictionary(eightToys);
    for (auto _ : state) {
        auto pairs = nrbf::ReadInt32Dictionary(bytes);
        benchmark::DoNotOptimize(pairs);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["x_reference"] = TimesFaster(kReferenceReadSeconds, state);
}
BENCHMARK(ReadEightEntryCollection);

}  // namespace
