#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"

// An engine for one test: its own asset root, a fresh persistent data folder under the temp
// directory, a fixed seed and a quiet console (the recorder still gets every line).
struct TestEngineOptions {
    std::string assets = "tests/data/core";  // relative to the project root
    std::uint64_t seed = 1;
    bool registerGame = true;
    bool drawHeadless = false;
    platform::RuntimePlatform platform = platform::RuntimePlatform::Desktop;
    int screenWidth = 1280;
    int screenHeight = 720;
    std::string dataDir;          // empty: a new temporary folder
    std::string streamingAssets;  // empty: the asset package's streaming folder
    std::string language = "zh";  // of the on-screen texts
    std::string cacheDir;         // empty: no rasters kept between engines
};

class TestEngine {
public:
    explicit TestEngine(const TestEngineOptions& options = {});
    ~TestEngine();

    platform::Engine& operator*() { return *engine_; }
    platform::Engine* operator->() { return engine_.get(); }
    platform::Engine& Get() { return *engine_; }
    const std::string& DataDir() const { return dataDir_; }

    // The project root, where tests find assets and the shared fixtures.
    static std::string SourceDir();

private:
    std::string dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<platform::Engine> engine_;
};

// A new empty folder under the system's temp directory.
std::string MakeTempDir(const std::string& prefix);
