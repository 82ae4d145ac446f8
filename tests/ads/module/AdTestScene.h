#pragma once

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdEmpty.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "tests/support/FakeJavaHost.h"
#include "tests/support/TestEngine.h"

// The small scenes of tests/data/ads on the headless engine: an ad facade with its dialogs,
// reward-unlock buttons and a chest module, with a fake Java host (unless told otherwise).
struct AdTestOptions {
    platform::RuntimePlatform platform = platform::RuntimePlatform::Desktop;
    int screenWidth = 1280;
    int screenHeight = 720;
    bool javaHost = true;
    std::string dataDir;  // empty: a new temporary folder
};

class AdTestScene {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit AdTestScene(const AdTestOptions& options = {})
        : engine_(TestEngineOptions{.assets = "tests/data/ads",
                                    .platform = options.platform,
                                    .screenWidth = options.screenWidth,
                                    .screenHeight = options.screenHeight,
                                    .dataDir = options.dataDir}),
          host_(options.javaHost ? &engine_->AddSystem<FakeJavaHost>(*engine_) : nullptr) {}

    platform::Engine& operator*() { return *engine_; }
    platform::Engine* operator->() { return &*engine_; }
    FakeJavaHost& Host() {
        if (!host_) {
            throw std::logic_error("this test runs without a Java host");
        }
        return *host_;
    }
    AdEmpty& Facade() { return *AdEmpty::Instance(); }
    platform::Preferences& Prefs() { return platform::Preferences::Current(); }

    // Loads a scene of tests/data/ads now; its behaviours are created, no frame has run.
    void Load(const std::string& scene) { engine_->LoadSceneNow(scene); }
    void Frame() { engine_->Frame(kFrame); }
    void Frames(int count) { engine_->RunFrames(count, kFrame); }
    void RunFor(double seconds) { engine_->RunFor(seconds, kFrame); }

    platform::SceneObject& Find(const std::string& path) {
        platform::SceneObject* object = engine_->FindPath(path);
        if (!object) {
            throw std::runtime_error("no object at " + path);
        }
        return *object;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* component = Find(path).Get<T>();
        if (!component) {
            throw std::runtime_error("no such component on " + path);
        }
        return *component;
    }
    // Clicks the button of the object at the path, as a tap on it would.
    void Click(const std::string& path) { Get<platform::Button>(path).Click(); }

    std::vector<std::string> LogLines() { return engine_->GetRecorder().Texts("log", "text"); }
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        for (const platform::RecordedEvent& event : engine_->GetRecorder().OfKind("log")) {
            if (event.Text("level") == platform::Log::LevelName(platform::LogLevel::Error)) {
                errors.push_back(event.Text("text"));
            }
        }
        return errors;
    }
    int CountLogged(const std::string& line) {
        const auto lines = LogLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool Logged(const std::string& line) { return CountLogged(line) > 0; }
    // The host methods the game called (recorded also without a host), in order.
    std::vector<std::string> HostMethods() {
        return engine_->GetRecorder().Texts("host", "method");
    }
    void ClearRecord() { engine_->GetRecorder().Clear(); }

private:
    TestEngine engine_;
    FakeJavaHost* host_;
};

// A persistent data folder that outlives one run, for tests of what survives a restart.
class SharedDataDir {
public:
    SharedDataDir() : path_(MakeTempDir("surprise-ads")) {}
    ~SharedDataDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    SharedDataDir(const SharedDataDir&) = delete;
    SharedDataDir& operator=(const SharedDataDir&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
