#include "platform/backend/sdl/BackgroundSave.h"

#include <SDL.h>

#include "platform/core/Engine.h"

namespace platform {

BackgroundSave::BackgroundSave(Engine& engine, std::chrono::milliseconds longestWait)
    : engine_(engine), longestWait_(longestWait), mainThread_(std::this_thread::get_id()) {
    SDL_AddEventWatch(&BackgroundSave::Watch, this);
}

BackgroundSave::~BackgroundSave() {
    SDL_DelEventWatch(&BackgroundSave::Watch, this);
    std::lock_guard lock(mutex_);
    closing_ = true;
    served_.notify_all();
}

int BackgroundSave::Watch(void* self, SDL_Event* event) {
    if (event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_TERMINATING) {
        static_cast<BackgroundSave*>(self)->OnLeaving();
    }
    return 0;
}

void BackgroundSave::OnLeaving() {
    if (std::this_thread::get_id() == mainThread_) {
        engine_.Suspend();
        return;
    }
    // The engine belongs to the main thread: hand the suspension over and wait for it.
    std::unique_lock lock(mutex_);
    const unsigned ticket = ++requests_;
    served_.wait_for(lock, longestWait_, [&] { return done_ >= ticket || closing_; });
}

void BackgroundSave::ServeRequests() {
    unsigned asked = 0;
    {
        std::lock_guard lock(mutex_);
        asked = requests_;
        if (asked == done_) {
            return;
        }
    }
    // Outside the lock: the suspension may take a while (it writes the save file).
    engine_.Suspend();
    std::lock_guard lock(mutex_);
    done_ = asked;
    served_.notify_all();
}

}  // namespace platform
