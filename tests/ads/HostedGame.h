#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdEmpty.h"
#include "platform/ui/Button.h"
#include "tests/support/FakeJavaHost.h"
#include "tests/support/TestEngine.h"

// The real game on the headless engine with a fake Java host, started in the launch scene
// (its facade created, no frame run yet).
class HostedGame {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit HostedGame(std::optional<std::string> channel = std::nullopt,
                        platform::RuntimePlatform platform = platform::RuntimePlatform::Desktop)
        : engine_(TestEngineOptions{.assets = "assets", .platform = platform}),
          host_(engine_->AddSystem<FakeJavaHost>(*engine_)) {
        host_.SetPlatformName(std::move(channel));
        engine_->LoadSceneNow("PreInitializingScene");
    }

    platform::Engine& operator*() { return *engine_; }
    platform::Engine* operator->() { return &*engine_; }
    FakeJavaHost& Host() { return host_; }
    AdEmpty& Facade() { return *AdEmpty::Instance(); }

    void Frame() { engine_->Frame(kFrame); }
    // Clicks the button of the object at the path.
    void Click(const std::string& path) {
        platform::SceneObject* object = engine_->FindPath(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_NE(object->Get<platform::Button>(), nullptr) << path;
        object->Get<platform::Button>()->Click();
    }
    platform::SceneObject& Find(const std::string& path) {
        platform::SceneObject* object = engine_->FindPath(path);
        if (!object) {
            throw std::runtime_error("no object at " + path);
        }
        return *object;
    }
    // The host methods the game called (recorded also without a host), in order.
    std::vector<std::string> HostMethods() {
        return engine_->GetRecorder().Texts("host", "method");
    }
    std::vector<std::string> LogLines() { return engine_->GetRecorder().Texts("log", "text"); }
    bool Logged(const std::string& line) {
        const auto lines = LogLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    void ClearRecord() { engine_->GetRecorder().Clear(); }
    float TimeScale() { return engine_->Time().gameTimeScale; }

private:
    TestEngine engine_;
    FakeJavaHost& host_;
};
