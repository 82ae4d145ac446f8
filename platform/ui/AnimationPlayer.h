#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"

namespace platform {

// Plays a sequence of pictures on its object's interface image or sprite drawer, at a number
// of frames per second times a playback speed that code can change.
class AnimationPlayer : public BehaviourOf<AnimationPlayer> {
public:
    static constexpr const char* kTypeName = "AnimationPlayer";

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    int CurrentFrame() const { return current_; }

    void OnFrame() override;
    void ReadFields(FieldReader& fields) override;

private:
    void ShowFrame(int index);

    std::vector<SpriteRef> frames_;
    float framesPerSecond_ = 8;
    float speed_ = 1;
    bool loop_ = true;
    float clock_ = 0;
    int current_ = -1;
};

}  // namespace platform
