#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "collection/nrbf/NrbfDictionary.h"

namespace {

// The usual save: toys 1 to 8 in entry order, some counts nonzero.
const nrbf::Int32Pairs eightToys = {{1, 3}, {2, 0}, {3, 5}, {4, 0},
                                    {5, 1}, {6, 0}, {7, 0}, {8, 12}};

void WriteEightEntryCollection(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = nrbf::WriteInt32Dictionary(eightToys);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(WriteEightEntryCollection);

void ReadEightEntryCollection(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = nrbf::WriteInt32Dictionary(eightToys);
    for (auto _ : state) {
        auto pairs = nrbf::ReadInt32Dictionary(bytes);
        benchmark::DoNotOptimize(pairs);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ReadEightEntryCollection);

}  // namespace
