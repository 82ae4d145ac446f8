// libFuzzer target for the scene-file reader: any document must be built into a scene or
// refused with an error, never crash, leak or reach undefined behaviour, and a refused
// document leaves no half-built scene behind.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRegistry.h"
#include "platform/Platform.h"
#include "platform/core/Engine.h"

using platform::Engine;
using platform::EngineOptions;
using platform::InstallPlatform;
using platform::PlatformOptions;
using platform::SceneObject;

namespace {

// One engine for the whole run, with the game's asset package and behaviours, as a test has.
// It is never destroyed: the process ends with it, and the target is the reader, not the exit.
Engine& FuzzEngine() {
    static Engine* engine = [] {
        EngineOptions options;
        options.assetsDir = SURPRISE_ASSETS_DIR;
        options.dataDir = (std::filesystem::temp_directory_path() / "surprise-scene-fuzz").string();
        options.headless = true;
        auto made = std::make_unique<Engine>(options);
        made->GetLog().SetQuiet(true);
        made->GetRecorder().SetKeepEvents(false);
        InstallPlatform(*made, PlatformOptions{});
        RegisterGame(*made);
        return made.release();
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine& engine = FuzzEngine();
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) {
        return 0;
    }
    const std::vector<SceneObject*> before = engine.Roots();
    try {
        engine.LoadSceneDocument("fuzz", document, "fuzz.json");
    } catch (const std::exception&) {
        // Refused: no object of the document may be left at the top level.
        for (SceneObject* root : engine.Roots()) {
            if (std::find(before.begin(), before.end(), root) == before.end()) {
                __builtin_trap();
            }
        }
    }
    // One frame runs what was built and frees what was destroyed.
    engine.Frame(1.0 / 60.0);
    return 0;
}
