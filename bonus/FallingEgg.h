#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/Clip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"

namespace platform {
class SceneObject;
}  // namespace platform

// An egg of the bonus game. It falls on its own body; a press stops it where it is and breaks
// it into a toy from the toy bag, counted in the bag and in the collection, which grows, fades
// and is gone 2.05 s after the press. An egg nobody catches is removed once it has fallen
// below the screen.
class FallingEgg : public platform::BehaviourOf<FallingEgg> {
public:
    static constexpr const char* kTypeName = "FallingEgg";

    // The speed an egg starts falling with, world units per second.
    static constexpr float kStartSpeed = 4;
    // Below this height an egg is out of sight for good.
    static constexpr float kLowestY = -9;
    // How often the egg checks its height.
    static constexpr double kWatchSeconds = 1;
    // The shown toy grows to this scale over kGrowSeconds.
    static constexpr float kToyScale = 2;
    static constexpr float kGrowSeconds = 1;
    // The toy's fade: alpha steps of kFadeStep, one every kFadeStepSeconds.
    static constexpr int kFadeSteps = 20;
    static constexpr float kFadeStep = 0.05f;
    static constexpr double kFadeStepSeconds = 0.05;

    // The breaking sound.
    platform::ClipRef crushedClip;
    // "toy" and the toy number, once the egg is caught.
    std::string toy;
    // The toy number counted in the collection.
    std::int32_t toyNo = 0;
    static constexpr const char* bottomLayer = "bottom";
    static constexpr const char* middleLayer = "middle";
    static constexpr const char* defaultLayer = "default";

    // Egg pictures of the game's families; a spawned egg shows one of them (none: the
    // template's own picture).
    std::vector<platform::SpriteRef> eggPictures;
    // The fastest an egg tumbles, degrees per second either way.
    float tumbleSpeed = 0;
    // An effect spawned where the egg breaks, if any.
    const platform::SceneObject* burstTemplate = nullptr;

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPress() override;
    void OnDestroyed() override;

    // A routine: destroys the egg once it is below the screen, checking every second.
    platform::Routine CheckMyPosition();
    // Shows a toy from the bag in the egg's place and counts it.
    void DisplayToy();
    // A routine: the toy grows, goes behind the falling eggs, fades and is gone.
    platform::Routine StartStorageProcess();
    // Destroys the egg's object now.
    void DestroyMe();

    // Whether the egg was caught.
    bool Opened() const { return opened_; }

private:
    bool opened_ = false;
    // Degrees per second this egg turns while it falls.
    float tumble_ = 0;
};
