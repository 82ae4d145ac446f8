/*
 * Builds a headless engine on a data folder of its own or one the test names, and tears both down
 * again. The platform is installed before the game is registered, and only a folder created here
 * is deleted at the end.
 */
#include "tests/support/TestEngine.h"

#include <unistd.h>
#include <atomic>
#include <random>

#include "app/GameRegistry.h"
#include "platform/Platform.h"

using platform::Engine;
using platform::EngineOptions;
using platform::InstallPlatform;
using platform::PlatformOptions;

std::string MakeTempDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        // The process id keeps parallel test processes apart and the atomic counter keeps threads
        // apart. If the folder already exists, create_directory returns false and the loop tries
        // the next number.
        const auto path =
            base / (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        if (std::filesystem::create_directory(path)) {
            return path.string();
        }
    }
}

std::string TestEngine::SourceDir() {
    return SURPRISE_SOURCE_DIR;
}

TestEngine::TestEngine(const TestEngineOptions& options) {
    // A folder passed in stays on disk afterwards, so a second engine can start from what the
    // first one saved.
    if (options.dataDir.empty()) {
        dataDir_ = MakeTempDir("surprise-test");
        ownsDataDir_ = true;
    } else {
        dataDir_ = options.dataDir;
    }
    EngineOptions engineOptions;
    engineOptions.assetsDir = SourceDir() + "/" + options.assets;
    engineOptions.dataDir = dataDir_;
    engineOptions.streamingAssetsDir = options.streamingAssets;
    engineOptions.cacheDir = options.cacheDir;
    engineOptions.seed = options.seed;
    engineOptions.headless = true;
    engineOptions.device.platform = options.platform;
    engineOptions.device.screenWidth = options.screenWidth;
    engineOptions.device.screenHeight = options.screenHeight;
    engineOptions.device.language = options.language;
    engine_ = std::make_unique<Engine>(engineOptions);
    engine_->GetLog().SetQuiet(true);
    PlatformOptions platform;
    platform.drawHeadless = options.drawHeadless;
    InstallPlatform(*engine_, platform);
    if (options.registerGame) {
        RegisterGame(*engine_);
    }
}

TestEngine::~TestEngine() {
    // Members are destroyed only after this body, so without the reset the engine would still be
    // alive while its data folder is removed.
    engine_.reset();
    if (ownsDataDir_) {
        // With an error code remove_all reports a file system failure here instead of throwing out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}
