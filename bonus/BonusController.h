#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Clip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"

class ResourceBank;
namespace platform {
class SoundPlayer;
}  // namespace platform

// The bonus game's controller, on the main camera's object. At creation it picks a backdrop,
// claps and asks for an interstitial. Then a fixed timetable runs on game time: the banner
// shows for 3 s and shrinks away, the overlay fades, an egg falls in every 0.5 s for 28 s, the
// eggs still on screen get 5 s more, and the collection is saved before the shelf opens.
class BonusController : public platform::BehaviourOf<BonusController> {
public:
    static constexpr const char* kTypeName = "BonusController";

    // How long the banner stays before it shrinks away.
    static constexpr double kBannerSeconds = 3;
    // The banner's shrinking tween; the banner is hidden before it ends.
    static constexpr float kBannerShrinkSeconds = 0.5f;
    static constexpr double kBannerHideSeconds = 0.4;
    // How long eggs are spawned, one every kSpawnInterval.
    static constexpr double kSpawnSeconds = 28;
    static constexpr double kSpawnInterval = 0.5;
    // How long the eggs on screen can still be caught before the shelf opens.
    static constexpr double kWindDownSeconds = 5;
    // The overlay's fade: alpha steps of kFadeStep, one every kFadeStepSeconds.
    static constexpr int kFadeSteps = 20;
    static constexpr float kFadeStep = 0.05f;
    static constexpr double kFadeStepSeconds = 0.05;
    // The eggs spawned at exactly lowerY, and the ones after them up to the middle band.
    static constexpr std::int32_t kLowestEggs = 4;
    static constexpr std::int32_t kMiddleBandEggs = 12;
    // The top of the middle height band.
    static constexpr float kMiddleBandTop = 10;
    // The depth eggs are spawned at.
    static constexpr float kEggDepth = -2;

    // The backdrop; its picture is drawn from the bank's backgrounds at creation.
    platform::ObjectRef bg;
    // The bank of backdrops.
    std::shared_ptr<const ResourceBank> resourcesObj;
    // The overlay that fades away as the banner leaves.
    platform::ObjectRef bonusBg;
    // Plays the clapping, and the eggs' breaking sounds.
    platform::Ref<platform::SoundPlayer> audioSource;
    platform::ClipRef surpriseSound;
    platform::ClipRef clapsSound;
    // The banner of the first seconds.
    platform::ObjectRef BonusDisplay;
    // The falling egg copied for every spawn.
    const platform::SceneObject* fallingEggTemplate = nullptr;
    std::vector<platform::SpriteRef> eggSprites;
    std::int32_t timeNo = 0;
    // A copy of StaticValues::bonusTime; the timetable keeps its own times.
    std::int32_t bonusTime = 0;
    // Spawn heights: the first eggs' height and the lower bound of the later ones.
    float lowerY = 7;
    // The upper bound of the late eggs' heights.
    float upperY = 20;
    // Spawn positions run from leftX to rightX.
    float rightX = 6;
    float leftX = -6;
    // Spawning goes on while set.
    bool spawnEggs = true;

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    const platform::OperationTable& Operations() const override;

    // Plays the clip once on the scene's player, over whatever it plays.
    void PlaySound(const platform::ClipRef& audioClip);

    // A routine: the banner, the fade, the spawning, the wind-down, then the shelf.
    platform::Routine BonusDisplayManagement();
    // A routine: fades the overlay out in twenty steps and hides it.
    platform::Routine BonusBgFadeOutRoutine();
    // A routine: one egg every 0.5 s while spawnEggs is set.
    platform::Routine SpawnEggsRoutine();

    // How many eggs were spawned so far.
    std::int32_t Spawned() const { return spawned_; }

private:
    // PlaySound for scene buttons and scheduled calls, which name the clip.
    void PlayClipNamed(const std::string& clipName);
    // Spawns one egg at a drawn place above the screen; its height depends on how many came
    // before it.
    void SpawnOneEgg();

    std::int32_t spawned_ = 0;
};
