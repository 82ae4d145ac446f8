/*
 * Plays one of five short motions on a target object, with its sound. ToyDance draws a number, and
 * PlayMotion turns it into a tween started at once or a routine handed to the owner, which spaces
 * several tweens out in time. A delayed sound waits in currentClip_ until the owner calls
 * PlayTouchSound by its operation name. The target is looked up afresh for each tween, so a target
 * that has gone is skipped, but the sound player must be set before a motion plays.
 */
#include "egg/ToyShowcase.h"

#include "platform/core/Engine.h"
#include "platform/tween/Tweener.h"

using platform::Behaviour;
using platform::ClipRef;
using platform::Ease;
using platform::Engine;
using platform::ObjectRef;
using platform::Routine;
using platform::SceneObject;
using platform::Tweens;
using platform::Vec3;
using platform::Wait;

namespace {
constexpr float kZoomSeconds = 0.8f;
constexpr float kShortTurnSeconds = 1.0f;
constexpr float kLongTurnSeconds = 2.0f;
constexpr float kShakeSeconds = 0.7f;
constexpr Vec3 kShakeStrength{0.4f, 0.4f, 0.0f};
constexpr float kHopShakeSeconds = 0.5f;
constexpr float kHopStepSeconds = 0.5f;
constexpr float kHopDistance = 2.0f;
constexpr double kZoomSoundDelay = 0.5;
constexpr double kHopSoundDelay = 0.7;
// The owner's operation that plays the delayed clip.
constexpr const char* kPlayTouchSound = "PlayTouchSound";
}  // namespace

ToyShowcase::ToyShowcase(Behaviour& owner) : owner_(owner) {}

// The target comes along too, so the new showcase moves the context's object until SetTarget gives
// it another. A sound already scheduled stays with the context's owner.
ToyShowcase::ToyShowcase(Behaviour& owner, const ToyShowcase& context)
    : owner_(owner),
      target_(context.target_),
      soundPlayer_(context.soundPlayer_),
      currentClip_(context.currentClip_),
      sound1_(context.sound1_),
      sound2_(context.sound2_),
      sound3_(context.sound3_),
      zoomOutScale_(context.zoomOutScale_),
      zoomInScale_(context.zoomInScale_),
      restPosition_(context.restPosition_) {}

void ToyShowcase::SetSounds(ClipRef sound1, ClipRef sound2, ClipRef sound3) {
    sound1_ = std::move(sound1);
    sound2_ = std::move(sound2);
    sound3_ = std::move(sound3);
}

void ToyShowcase::SetZoomScales(float zoomOutScale, float zoomInScale) {
    zoomOutScale_ = zoomOutScale;
    zoomInScale_ = zoomInScale;
}

void ToyShowcase::ToyDance() {
    SceneObject* target = target_.Get();
    // This check also keeps a toy without a target silent, since PlayMotion would still play the
    // sound.
    if (!target || Tweens(*target).CountOn(*target) > 0) {
        return;
    }
    // The upper bound is left out of the draw, which gives 1 to 5, the cases of PlayMotion.
    PlayMotion(owner_.GetEngine().Rng().Range(1, 6));
}

void ToyShowcase::PlayMotion(int r) {
    switch (r) {
        case 1:
            owner_.StartRoutine(ToyZoom());
            // A delay of 0.5 s falls inside the 0.8 s zoom-out, so the sound starts before the
            // zoom-in.
            PlayLater(sound1_, kZoomSoundDelay);
            break;
        case 2:
            Rotate(1);
            soundPlayer_->PlayOneShot(sound2_);
            break;
        case 3:
            Rotate(-1);
            soundPlayer_->PlayOneShot(sound2_);
            break;
        case 4:
            ToyShake();
            soundPlayer_->PlayOneShot(sound3_);
            break;
        case 5:
            owner_.StartRoutine(ToyMove());
            soundPlayer_->PlayOneShot(sound3_);
            // At 0.7 s the 0.5 s shake is over and the move sideways is about 0.2 s under way.
            PlayLater(sound1_, kHopSoundDelay);
            break;
        default:
            break;
    }
}

void ToyShowcase::Rotate(float rotateDir) {
    SceneObject* target = target_.Get();
    if (!target) {
        return;
    }
    const float degrees = rotateDir * 360.0f;
    if (owner_.GetEngine().Rng().Range(1, 3) == 2) {
        Tweens(*target).RotateBy(*target, degrees, kLongTurnSeconds, Ease::OutElastic);
    } else {
        Tweens(*target).RotateBy(*target, degrees, kShortTurnSeconds);
    }
}

void ToyShowcase::ZoomOut() {
    ScaleTarget(target_, zoomOutScale_, Ease::InElastic);
}

void ToyShowcase::ZoomIn() {
    ScaleTarget(target_, zoomInScale_, Ease::OutElastic);
}

Routine ToyShowcase::ToyZoom() const {
    return Zoom(target_, zoomOutScale_, zoomInScale_);
}

void ToyShowcase::ToyShake() {
    ShakeTarget(target_, kShakeSeconds);
}

Routine ToyShowcase::ToyMove() const {
    return Hop(target_, restPosition_);
}

void ToyShowcase::PlayTouchSound() {
    soundPlayer_->PlayOneShot(currentClip_);
}

Routine ToyShowcase::Zoom(ObjectRef target, float zoomOutScale, float zoomInScale) {
    ScaleTarget(target, zoomOutScale, Ease::InElastic);
    // The wait equals the length of the tween in ScaleTarget; a shorter one would let both tweens
    // drive the scale at once.
    co_await Wait(kZoomSeconds);
    ScaleTarget(target, zoomInScale, Ease::OutElastic);
}

Routine ToyShowcase::Hop(ObjectRef target, std::optional<Vec3> restPosition) {
    // Without a fixed place, the position is read before the shake displaces the target, so the
    // hop returns to the true start.
    if (!restPosition) {
        const SceneObject* start = target.Get();
        restPosition = start ? start->Position() : Vec3::Zero();
    }
    const Vec3 rest = *restPosition;
    ShakeTarget(target, kHopShakeSeconds);
    co_await Wait(kHopStepSeconds);
    // The side is drawn even when the target is gone, so the shared draws stay in step. A
    // static routine has no owner, so the draw comes from the running engine.
    const float side = Engine::Current().Rng().Range(1, 3) == 1 ? -kHopDistance : kHopDistance;
    // The step is measured from the rest position: with rest at x = 1 and a side of -2 the target
    // goes to x = -1, then back to 1.
    MoveTarget(target, rest + Vec3{side, 0, 0});
    co_await Wait(kHopStepSeconds);
    MoveTarget(target, rest);
}

void ToyShowcase::ScaleTarget(const ObjectRef& target, float scale, Ease ease) {
    if (SceneObject* object = target.Get()) {
        Tweens(*object).ScaleTo(*object, Vec3::All(scale), kZoomSeconds, ease);
    }
}

void ToyShowcase::ShakeTarget(const ObjectRef& target, float seconds) {
    if (SceneObject* object = target.Get()) {
        Tweens(*object).Shake(*object, kShakeStrength, seconds);
    }
}

void ToyShowcase::MoveTarget(const ObjectRef& target, Vec3 position) {
    if (SceneObject* object = target.Get()) {
        Tweens(*object).MoveTo(*object, position, kHopStepSeconds);
    }
}

void ToyShowcase::PlayLater(const ClipRef& clip, double delaySeconds) {
    // One clip can wait at a time: a second call before the first sound plays replaces the clip
    // for both.
    currentClip_ = clip;
    owner_.Schedule(kPlayTouchSound, delaySeconds);
}
