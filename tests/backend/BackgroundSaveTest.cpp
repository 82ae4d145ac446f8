/*
 * Checks that an SDL leave or terminate event makes the engine suspend once, on the main thread.
 * Each test builds a BackgroundSave on the fixture's engine, pushes events and reads the atomics
 * that the suspend handler fills. Pushed on the main thread, the event suspends before the push
 * returns; from another thread, the push blocks until the main thread calls ServeRequests or the
 * wait limit runs out.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/backend/sdl/BackgroundSave.h"
#include "platform/core/Engine.h"
#include "tests/support/TestEngine.h"

using platform::BackgroundSave;
using platform::Engine;
using platform::EngineOptions;

namespace {

using namespace std::chrono_literals;

// An engine whose suspension is observed: how often it ran, and on which thread.
class BackgroundSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        EngineOptions options;
        options.assetsDir = TestEngine::SourceDir() + "/tests/data/core";
        engine_ = std::make_unique<Engine>(options);
        engine_->AddSuspendHandler([this] {
            ++suspended_;
            suspendedOnMain_ = std::this_thread::get_id() == main_;
        });
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so without this reset the engine would outlive
        // the counters its handler writes to.
        engine_.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // SDL runs event watches on the pushing thread, inside SDL_PushEvent, so the thread that calls
    // this is the one that reports.
    static void Push(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }

    const std::thread::id main_ = std::this_thread::get_id();
    std::unique_ptr<Engine> engine_;
    std::atomic<int> suspended_{0};
    std::atomic<bool> suspendedOnMain_{false};
};

class LeavingEvents : public BackgroundSaveTest, public ::testing::WithParamInterface<Uint32> {};

TEST_P(LeavingEvents, OnTheMainThreadTheEngineSuspendsAtOnceWithoutAPoll) {
    BackgroundSave save(*engine_);
    Push(GetParam());
    EXPECT_EQ(suspended_, 1);
    EXPECT_TRUE(suspendedOnMain_);
    save.ServeRequests();  // nothing was handed over
    EXPECT_EQ(suspended_, 1);
}

// The activity's thread reports; it waits until the main thread has saved.
TEST_P(LeavingEvents, FromAnotherThreadTheMainThreadSuspendsWhileTheReporterWaits) {
    BackgroundSave save(*engine_, 10s);
    std::atomic<bool> reported{false};
    // Stays -1 unless the reporter gets past its push, so 0 would mean it came back before the
    // save.
    std::atomic<int> suspendedWhenReturned{-1};
    std::thread activity([&] {
        Push(GetParam());
        suspendedWhenReturned = suspended_.load();
        reported = true;
    });
    // Joining straight away would leave the reporter waiting out its 10 s, since only this thread
    // can serve it.
    while (!reported) {
        save.ServeRequests();  // the main loop, frame by frame
        std::this_thread::sleep_for(1ms);
    }
    activity.join();
    EXPECT_EQ(suspendedWhenReturned, 1);
    EXPECT_EQ(suspended_, 1);
    EXPECT_TRUE(suspendedOnMain_);
}

INSTANTIATE_TEST_SUITE_P(BackgroundSave, LeavingEvents,
                         ::testing::Values(SDL_APP_WILLENTERBACKGROUND, SDL_APP_TERMINATING));

TEST_F(BackgroundSaveTest, AReporterWaitsABoundedTimeAndTheSaveStillComesAtTheNextFrame) {
    BackgroundSave save(*engine_, 50ms);
    std::thread activity([] { Push(SDL_APP_WILLENTERBACKGROUND); });
    activity.join();  // returns although the main thread did not serve it
    EXPECT_EQ(suspended_, 0);
    // The timed-out request is still pending; this call uses it up, so the next one suspends
    // nothing.
    save.ServeRequests();
    EXPECT_EQ(suspended_, 1);
    EXPECT_TRUE(suspendedOnMain_);
    save.ServeRequests();
    EXPECT_EQ(suspended_, 1);
}

TEST_F(BackgroundSaveTest, OtherEventsAndAGoneWatchSuspendNothing) {
    {
        BackgroundSave save(*engine_);
        Push(SDL_APP_DIDENTERFOREGROUND);
        Push(SDL_KEYDOWN);
        EXPECT_EQ(suspended_, 0);
    }
    Push(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(suspended_, 0);
}

}  // namespace
