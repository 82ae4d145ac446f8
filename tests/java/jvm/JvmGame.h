#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/DesktopJavaHost.h"
#include "platform/java/JniBridge.h"
#include "tests/java/jvm/TestJvm.h"
#include "tests/support/TestEngine.h"

// A headless engine (the real game's assets unless told) with the desktop Java host running in
// the test's JVM behind the real JNI bridge, as `--host java` runs it.
class JvmGame {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit JvmGame(std::vector<std::string> settings,
                     platform::RuntimePlatform platform = platform::RuntimePlatform::Android,
                     std::string assets = "assets")
        : messagesBefore_((test_jvm::Vm(), test_jvm::VmMessages().size())),
          engine_(TestEngineOptions{.assets = std::move(assets), .platform = platform}),
          bridge_(StartDesktopJavaHost(*engine_, Options(std::move(settings)))) {}

    platform::Engine& operator*() { return *engine_; }
    platform::Engine* operator->() { return &*engine_; }
    platform::JniBridge& Bridge() { return bridge_; }

    void Frame() { engine_->Frame(kFrame); }
    // Runs frames until the condition holds; false when it still does not after the real time
    // given (the host answers from its own threads, in real time).
    bool FramesUntil(const std::function<bool()>& done, double realSeconds = 30) {
        const auto giveUp =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            Frame();
        }
        return true;
    }
    std::vector<std::string> LogLines() { return engine_->GetRecorder().Texts("log", "text"); }
    bool Logged(const std::string& line) {
        for (const std::string& text : LogLines()) {
            if (text == line) {
                return true;
            }
        }
        return false;
    }
    bool LoggedContaining(const std::string& part) {
        for (const std::string& text : LogLines()) {
            if (text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // What the VM reported while this game ran: empty when every JNI call was clean.
    std::string NewVmMessages() const { return test_jvm::VmMessages().substr(messagesBefore_); }

private:
    static DesktopJavaHostOptions Options(std::vector<std::string> settings) {
        DesktopJavaHostOptions options;
        options.settings = std::move(settings);
        options.checkJni = true;
        return options;
    }

    std::size_t messagesBefore_;
    TestEngine engine_;
    platform::JniBridge& bridge_;
};
