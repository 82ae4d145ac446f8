#pragma once

#include <optional>
#include <utility>

#include "platform/audio/Clip.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"
#include "platform/tween/Easing.h"

// The short motions a shown toy plays when it is tapped: a zoom, a full turn either way, a
// shake, or a hop to one side and back, each with its sound. The egg's toy and the shelf's
// shown copy play the same motions, each with its own context: the target that moves, the
// sound player, the three motion sounds, the zoom-out and zoom-in scales and the place a hop
// comes back to.
//
// A showcase belongs to one behaviour, its owner, which runs the motions' routines and the
// delayed sound. What the owner must do:
// - have an operation "PlayTouchSound" in its operation table that calls this showcase's
//   PlayTouchSound(): the delayed sound is scheduled by that name on the owner;
// - keep the showcase for as long as it lives; the routines hold only values, so they never
//   reach back into it;
// - set the target and the sound player before each dance if they may change (the egg sets
//   its own object and player each time);
// - build the showcase of its own copy (a spawned object) with ToyShowcase(*this, other.showcase):
//   a showcase cannot be copied as is, since the copy would run its motions on the original.
class ToyShowcase final {
public:
    // The zoom scales of the egg's toy, which a new showcase starts with.
    static constexpr float kEggZoomOutScale = 1.5f;
    static constexpr float kEggZoomInScale = 2.0f;

    // A showcase whose motions run on the given owner, with the egg's zoom scales, a hop that
    // comes back to where it started, and no target, player or sounds yet.
    explicit ToyShowcase(platform::Behaviour& owner);
    // A showcase for another owner with the same context as `context`.
    ToyShowcase(platform::Behaviour& owner, const ToyShowcase& context);
    ToyShowcase(const ToyShowcase&) = delete;
    ToyShowcase& operator=(const ToyShowcase&) = delete;

    // Sets the object that moves; none makes every motion do nothing.
    void SetTarget(platform::ObjectRef target) { target_ = std::move(target); }
    // Sets the player of the motion sounds.
    void SetSoundPlayer(platform::Ref<platform::SoundPlayer> player) {
        soundPlayer_ = std::move(player);
    }
    // Sets the three motion sounds.
    void SetSounds(platform::ClipRef sound1, platform::ClipRef sound2, platform::ClipRef sound3);
    // Sets the scales that ZoomOut and ZoomIn reach on all three axes.
    void SetZoomScales(float zoomOutScale, float zoomInScale);
    // Sets where a hop comes back to: a fixed world position, or none for the target's world
    // position when the hop starts.
    void SetRestPosition(std::optional<platform::Vec3> restPosition) {
        restPosition_ = restPosition;
    }

    // The behaviour that runs this showcase's routines and delayed sound.
    platform::Behaviour& Owner() const { return owner_; }
    // The object that moves, or none.
    const platform::ObjectRef& Target() const { return target_; }
    // The player of the motion sounds.
    const platform::Ref<platform::SoundPlayer>& SoundPlayerRef() const { return soundPlayer_; }
    // The clip that PlayTouchSound plays.
    const platform::ClipRef& CurrentClip() const { return currentClip_; }
    // The fixed place a hop comes back to, or none for where it starts.
    const std::optional<platform::Vec3>& RestPosition() const { return restPosition_; }
    float ZoomOutScale() const { return zoomOutScale_; }
    float ZoomInScale() const { return zoomInScale_; }

    // Picks one motion at random (1 to 5) and plays it with its sound, unless there is no
    // target or a tween still runs on it: a motion never starts while another one runs.
    void ToyDance();
    // Plays motion r with its sound without drawing it: 1 zoom, 2 a turn anticlockwise,
    // 3 a turn clockwise, 4 a shake, 5 a hop; other numbers do nothing.
    void PlayMotion(int r);
    // Turns the target once about the z axis in the direction of the sign of `rotateDir`,
    // over 2 s springing into place or over 1 s easing out, by an even draw.
    void Rotate(float rotateDir);
    // Scales the target to the zoom-out scale over 0.8 s, winding up elastically.
    void ZoomOut();
    // Scales the target to the zoom-in scale over 0.8 s, springing into place.
    void ZoomIn();
    // A routine for the owner to run: zoom out, and 0.8 s later zoom in.
    platform::Routine ToyZoom() const;
    // Shakes the target in place for 0.7 s.
    void ToyShake();
    // A routine for the owner to run: a short shake, a hop 2 units to a random side, and back
    // to the rest position, 0.5 s each.
    platform::Routine ToyMove() const;
    // Plays the delayed clip once on the sound player; the owner's "PlayTouchSound" calls it.
    void PlayTouchSound();

private:
    // The routines take the context by value, so nothing they hold can dangle; they check the
    // target at every step, since it may be destroyed while they wait.
    static platform::Routine Zoom(platform::ObjectRef target, float zoomOutScale,
                                  float zoomInScale);
    static platform::Routine Hop(platform::ObjectRef target,
                                 std::optional<platform::Vec3> restPosition);
    static void ScaleTarget(const platform::ObjectRef& target, float scale, platform::Ease ease);
    static void ShakeTarget(const platform::ObjectRef& target, float seconds);
    static void MoveTarget(const platform::ObjectRef& target, platform::Vec3 position);
    // Sets the delayed clip and asks the owner to play it after the delay.
    void PlayLater(const platform::ClipRef& clip, double delaySeconds);

    platform::Behaviour& owner_;
    platform::ObjectRef target_;
    platform::Ref<platform::SoundPlayer> soundPlayer_;
    platform::ClipRef currentClip_;
    platform::ClipRef sound1_;
    platform::ClipRef sound2_;
    platform::ClipRef sound3_;
    float zoomOutScale_ = kEggZoomOutScale;
    float zoomInScale_ = kEggZoomInScale;
    std::optional<platform::Vec3> restPosition_;
};
