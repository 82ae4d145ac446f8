/*
 * Takes an egg from its opening taps to a toy and back to a fresh egg. A tap is answered by state:
 * a shown toy dances, a side egg asks for a turn, the front egg opens one stage. The fourth stage
 * draws a toy and calls DisplayToy, which locks the carousel and starts StartStorageProcess to
 * time the show, the flight and the return. The unwrapped flag holds this together, as the
 * controller reads it too and leaves a shown toy alone.
 */
#include "egg/ClickMe.h"

#include <optional>

#include "collection/Gallery.h"
#include "collection/ToyBag.h"
#include "egg/Controller.h"
#include "egg/ResourceBank.h"
#include "egg/StaticValues.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/tween/Tweener.h"

using platform::BehaviourOf;
using platform::BoxCollider;
using platform::Clip;
using platform::FieldReader;
using platform::MissingObjectError;
using platform::OperationTable;
using platform::Routine;
using platform::SceneObject;
using platform::SoundPlayer;
using platform::SpriteDrawer;
using platform::SpriteRef;
using platform::Tweener;
using platform::Tweens;
using platform::Wait;

namespace {

// The tap that brings the toy out.
constexpr std::int32_t kToyTap = 4;
constexpr float kToyGrowSeconds = 0.5f;
constexpr double kToyShownSeconds = 3;
constexpr double kStoredSeconds = 1;
constexpr float kFlightSeconds = 1;
constexpr float kFlightTurnDegrees = -360;
constexpr double kFlightLeadSeconds = 0.3;
constexpr double kTurnLeadSeconds = 0.5;
constexpr float kFreshEggSeconds = 0.5f;

SpriteDrawer& DrawerOf(const SceneObject& egg) {
    SpriteDrawer* drawer = egg.Get<SpriteDrawer>();
    if (!drawer) {
        throw MissingObjectError("the egg '" + egg.Path() + "' carries no SpriteDrawer");
    }
    return *drawer;
}

BoxCollider& ColliderOf(const SceneObject& egg) {
    BoxCollider* collider = egg.Get<BoxCollider>();
    if (!collider) {
        throw MissingObjectError("the egg '" + egg.Path() + "' carries no BoxCollider");
    }
    return *collider;
}

}  // namespace

// The authored values and state come over through ClickMeFields, while the showcase is built anew
// around this egg.
ClickMe::ClickMe(const ClickMe& other)
    : BehaviourOf<ClickMe>(other), ClickMeFields(other), showcase_(*this, other.showcase_) {}

void ClickMe::ReadFields(FieldReader& fields) {
    resourcesObj = fields.Asset<ResourceBank>("resourcesObj");
    audioSource = fields.Component<SoundPlayer>("audioSource");
    crushedClip = fields.Asset<Clip>("crushedClip");
    eggOpenClip = fields.Asset<Clip>("eggOpenClip");
    controller = fields.Component<Controller>("controller");
    fields.Optional("enableClick", enableClick);
    fields.Optional("unwrappingStarted", unwrappingStarted);
    fields.Optional("rightEgg", rightEgg);
    fields.Optional("leftEgg", leftEgg);
    fields.Optional("initialRotation", initialRotation);
}

void ClickMe::OnCreate() {
    showcase_.SetSounds(resourcesObj->sound1, resourcesObj->sound2, resourcesObj->sound3);
    showcase_.SetZoomScales(ToyShowcase::kEggZoomOutScale, ToyShowcase::kEggZoomInScale);
    // A hop comes back to where the toy stood when it began.
    showcase_.SetRestPosition(std::nullopt);
    AimShowcase();
}

const OperationTable& ClickMe::Operations() const {
    // Built at the first call and shared by the eggs. Scheduled calls such as PlayTouchSound go by
    // these strings, so they must stay the same if a method is renamed.
    static const OperationTable table = OperationTable::For<ClickMe>()
                                            .Add("ToyDance", &ClickMe::ToyDance)
                                            .Add("Rotate", &ClickMe::Rotate)
                                            .Add("ZoomOut", &ClickMe::ZoomOut)
                                            .Add("ZoomIn", &ClickMe::ZoomIn)
                                            .Add("ToyShake", &ClickMe::ToyShake)
                                            .Add("PlayTouchSound", &ClickMe::PlayTouchSound);
    return table;
}

// ---- taps -----------------------------------------------------------------------------------

void ClickMe::OnTap() {
    // Tested first because the opened egg still has enableClick set; the other way round, a tap on
    // the toy would count as an opening tap.
    if (unwrapped) {
        ToyDance();
        return;
    }
    if (!enableClick) {
        TurnToFront();
        return;
    }
    OpenOneStage();
}

void ClickMe::TurnToFront() {
    // The names look crossed because the left egg reaches the front when the carousel turns right.
    // An egg with neither flag, such as the back one, ignores the tap.
    if (leftEgg) {
        controller->RightClicked();
    } else if (rightEgg) {
        controller->LeftClicked();
    }
}

void ClickMe::OpenOneStage() {
    ++clickCounter;
    audioSource->PlayOneShot(StaticValues::eggsFolder == StaticValues::WRAPPERS ? crushedClip
                                                                                : eggOpenClip);
    // The tap count is also the picture's stage. The picture set at tap 4 is replaced by the toy's
    // in TakeToyFromBag, within the same call.
    DrawerOf(Object()).SetSprite(resourcesObj->LoadNextEggSprite(0, clickCounter));
    if (clickCounter != kToyTap) {
        return;
    }
    // Set before anything else can run: the front egg's shake leaves a shown toy where it is.
    unwrapped = true;
    audioSource->PlayOneShot(eggOpenClip);
    TakeToyFromBag();
    controller->PlayTriklesClip();
    DisplayToy();
    clickCounter = 0;
}

void ClickMe::TakeToyFromBag() {
    // The upper bound is left out: with 10 toys the index runs from 0 to 9 and the toy number from
    // 1 to 10.
    const std::int32_t bagIndex = GetEngine().Rng().Range(0, ToyBag::GetToyMaxCount());
    SpriteRef toy = ToyBag::GetToySprite(bagIndex);
    ToyBag::SetToygetCount(bagIndex);
    DrawerOf(Object()).SetSprite(std::move(toy));
    // The collection counts toys by number, from 1, and the bag by index, from 0: the toy the
    // child got is recorded under its own number.
    toyNumber = bagIndex + 1;
}

// ---- the reveal -----------------------------------------------------------------------------

void ClickMe::DisplayToy() {
    Controller& scene = *controller;
    scene.HideAll(Object());
    // Started on the controller, so the fireworks do not end with this egg's own routines.
    scene.StartRoutine(scene.FireWorksRoutine());
    scene.PlaySurpriseVoiceClip();
    // No turn and no family change while the toy is shown; a turn still settling must not
    // give the idle flag back either.
    scene.BeginBusy();
    scene.ResetEggPositions();
    // Relies on TakeToyFromBag having set toyNumber for this reveal.
    Gallery::AddtoGallery(toyNumber);
    unwrapped = true;
    StartRoutine(StartStorageProcess());
}

// Counted from the reveal, the toy is full size at 0.5 s, taps stop at 3 s, the flight starts at 4
// s, the bonus or the turn follows at 4.3 s, and without a bonus the fresh egg appears at 4.8 s.
Routine ClickMe::StartStorageProcess() {
    SceneObject& egg = Object();
    Tweener& tweens = Tweens(egg);
    // A shake or a turn still running would take the toy back to the front slot as it ends.
    tweens.StopAll(egg);
    tweens.ScaleTo(egg, kToyScale, kToyGrowSeconds);
    tweens.MoveTo(egg, kToyPosition, kToyGrowSeconds);
    co_await Wait(kToyShownSeconds);

    ColliderOf(egg).SetEnabled(false);
    co_await Wait(kStoredSeconds);

    MoveToShelf();
    co_await Wait(kFlightLeadSeconds);

    Controller& scene = *controller;
    // The bonus path ends without ShowAll, a turn or DisplayEgg, and this routine does not set
    // enableRotation on it.
    if (scene.bonusQualified) {
        scene.DisplayBonus();
        unwrapped = false;
        co_return;
    }
    // Must run while unwrapped is still set, which is how ShowAll recognises the flying toy.
    scene.ShowAll();
    // DisplayToy kept no period number to hand to EndBusy, so the flag is set directly.
    scene.enableRotation = true;
    scene.LeftClicked_WithoutToy();
    co_await Wait(kTurnLeadSeconds);

    DisplayEgg();
    unwrapped = false;
}

void ClickMe::MoveToShelf() {
    controller->PlayDragClip();
    SceneObject& egg = Object();
    Tweener& tweens = Tweens(egg);
    tweens.ScaleTo(egg, kStoredScale, kFlightSeconds);
    tweens.RotateBy(egg, kFlightTurnDegrees, kFlightSeconds);
    tweens.MoveTo(egg, kShelfPosition, kFlightSeconds);
}

void ClickMe::DisplayEgg() {
    SceneObject& egg = Object();
    Tweener& tweens = Tweens(egg);
    // The flight lasts 1 s but only 0.8 s have passed since it began. Left running, it would go on
    // pulling the fresh egg to the shelf.
    tweens.StopAll(egg);
    controller->PlayInstaClip();
    // The scale is not reset here: the egg grows from the small size the flight left it with,
    // starting at the family button.
    egg.SetPosition(controller->currentButtonPos);
    egg.SetLocalRotation(initialRotation);
    DrawerOf(egg).SetSprite(resourcesObj->LoadNextEggSprite(0, 0));
    tweens.MoveTo(egg, Controller::pos_2, kFreshEggSeconds);
    tweens.ScaleTo(egg, Controller::smallEggSize, kFreshEggSeconds);
    ColliderOf(egg).SetEnabled(true);
    unwrapped = false;
    unwrappingStarted = false;
}

void ClickMe::OnDestroyed() {
    try {
        // StartStorageProcess holds a reference to the egg across its waits, so it must not resume
        // once the egg is gone.
        StopAllRoutines();
    } catch (...) {
        // The scene goes on being left whatever the routines left behind.
    }
}

// ---- the toy's motions ----------------------------------------------------------------------

void ClickMe::ToyDance() {
    // Aimed again at each dance so that it uses the current audioSource; the single motions below
    // rely on the last aim.
    AimShowcase();
    showcase_.ToyDance();
}

void ClickMe::Rotate(float rotateDir) {
    showcase_.Rotate(rotateDir);
}

void ClickMe::ZoomOut() {
    showcase_.ZoomOut();
}

void ClickMe::ZoomIn() {
    showcase_.ZoomIn();
}

Routine ClickMe::ToyZoom() const {
    return showcase_.ToyZoom();
}

void ClickMe::ToyShake() {
    showcase_.ToyShake();
}

Routine ClickMe::ToyMove() const {
    return showcase_.ToyMove();
}

void ClickMe::PlayTouchSound() {
    showcase_.PlayTouchSound();
}

void ClickMe::AimShowcase() {
    showcase_.SetTarget(Object());
    showcase_.SetSoundPlayer(audioSource);
}
