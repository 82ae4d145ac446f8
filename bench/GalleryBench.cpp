/*
 * Times saving and loading the toy collection through a real engine with a temporary data folder.
 * Each benchmark builds a BenchEngine, fills the gallery with the same finds, loops over the calls
 * to be timed and resets the gallery. That reset matters because the gallery is static state
 * shared by the benchmarks in the process.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "collection/Gallery.h"
#include "platform/Platform.h"
#include "platform/core/Engine.h"

using platform::Engine;
using platform::EngineOptions;
using platform::InstallPlatform;
using platform::PlatformOptions;

namespace {

// An engine with its folders on a fresh temporary data folder, gone with the run.
class BenchEngine {
public:
    BenchEngine() {
        dataDir_ = (std::filesystem::temp_directory_path() /
                    ("surprise-bench-" + std::to_string(::getpid())))
                       .string();
        std::filesystem::create_directories(dataDir_);
        EngineOptions options;
        options.assetsDir = SURPRISE_BENCH_ASSETS;
        options.dataDir = dataDir_;
        engine_ = std::make_unique<Engine>(options);
        engine_->GetLog().SetQuiet(true);
        InstallPlatform(*engine_, PlatformOptions{});
    }
    ~BenchEngine() {
        // The engine goes first, so nothing it does while closing can meet a folder that has
        // already been removed.
        engine_.reset();
        // The error_code overload reports a failed removal here and does not throw out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

private:
    std::string dataDir_;
    std::unique_ptr<Engine> engine_;
};

// The usual collection: toys 1 to 8, some found several times.
void FillEightEntries() {
    Gallery::ResetForTests();
    // Fifteen finds of eight different toys; toy 3 alone comes five times.
    for (const std::int32_t toy : {1, 1, 1, 2, 3, 3, 3, 3, 3, 4, 5, 6, 7, 8, 8}) {
        Gallery::AddtoGallery(toy);
    }
}

void GallerySaveEightEntries(benchmark::State& state) {
    BenchEngine engine;
    FillEightEntries();
    for (auto _ : state) {
        Gallery::SaveGallery();
    }
    Gallery::ResetForTests();
}
// Wall-clock time is measured because CPU time leaves out time spent waiting for the disk.
BENCHMARK(GallerySaveEightEntries)->Unit(benchmark::kMicrosecond)->UseRealTime();

void GalleryLoadEightEntries(benchmark::State& state) {
    BenchEngine engine;
    FillEightEntries();
    // Saved once outside the timed loop, so that each load has a stored collection to read.
    Gallery::SaveGallery();
    for (auto _ : state) {
        Gallery::LoadGallery();
        benchmark::DoNotOptimize(Gallery::Collection().Size());
    }
    Gallery::ResetForTests();
}
BENCHMARK(GalleryLoadEightEntries)->Unit(benchmark::kMicrosecond);

void GallerySaveThenLoadEightEntries(benchmark::State& state) {
    BenchEngine engine;
    FillEightEntries();
    for (auto _ : state) {
        // Toy 3 is already in the collection, so repeated finds add no ninth kind of toy as the
        // loop runs.
        Gallery::AddtoGallery(3);  // a find since the last save, as in a visit
        Gallery::SaveGallery();
        Gallery::LoadGallery();
    }
    Gallery::ResetForTests();
}
BENCHMARK(GallerySaveThenLoadEightEntries)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
