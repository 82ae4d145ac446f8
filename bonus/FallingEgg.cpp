/*
 * Takes an egg from its fall to a caught toy or to removal off screen. From the first frame the
 * body carries it down, while OnFrame turns it and CheckMyPosition watches its height. A press
 * freezes the body and sets opened_, which ends the turning, then plays the sound through the
 * controller on the main camera. DisplayToy swaps in the toy's picture and counts it before
 * StartStorageProcess animates it away. Both endings go through DestroyMe.
 */
#include "bonus/FallingEgg.h"

#include <cmath>

#include "bonus/BonusController.h"
#include "collection/Gallery.h"
#include "collection/ToyBag.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/tween/Tweener.h"

using platform::Body;
using platform::BodyType;
using platform::BoxCollider;
using platform::Camera;
using platform::Clip;
using platform::Color;
using platform::FieldReader;
using platform::MissingObjectError;
using platform::Random;
using platform::Routine;
using platform::SceneObject;
using platform::Sprite;
using platform::SpriteDrawer;
using platform::Tweener;
using platform::Tweens;
using platform::Vec2;
using platform::Vec3;
using platform::Wait;

namespace {

// Turns a missing component into an exception naming the egg's path, so callers can use the
// reference without a null check.
template <class T>
T& Required(const SceneObject& egg, const char* what) {
    T* component = egg.Get<T>();
    if (!component) {
        throw MissingObjectError("the falling egg '" + egg.Path() + "' carries no " + what);
    }
    return *component;
}

// How long the caught egg turns back upright.
constexpr float kUprightSeconds = 0.3f;

}  // namespace

void FallingEgg::ReadFields(FieldReader& fields) {
    crushedClip = fields.Asset<Clip>("crushedClip");
    if (fields.Has("eggPictures")) {
        eggPictures = fields.AssetList<Sprite>("eggPictures");
    }
    fields.Optional("tumbleSpeed", tumbleSpeed);
    if (fields.Has("burstTemplate")) {
        burstTemplate = &fields.Template("burstTemplate");
    }
}

void FallingEgg::OnCreate() {
    // Picked at creation, so the egg never shows the template's picture for a frame.
    Random& random = GetEngine().Rng();
    if (!eggPictures.empty()) {
        // The pick relies on Range leaving out its upper bound: with 3 pictures it has to be 0, 1
        // or 2, or at() throws.
        const int pick = random.Range(0, static_cast<int>(eggPictures.size()));
        Required<SpriteDrawer>(Object(), "SpriteDrawer").SetSprite(eggPictures.at(pick));
    }
    // With a speed of 0 tumble_ stays 0, which OnFrame takes as an egg that does not turn.
    if (tumbleSpeed != 0) {
        tumble_ = random.Range(-tumbleSpeed, tumbleSpeed);
    }
}

void FallingEgg::OnFirstFrame() {
    // With kStartSpeed at 4 this is (0, -2) * 2 = (0, -4), straight down.
    Required<Body>(Object(), "Body").SetVelocity(Vec2{0, -2} * (kStartSpeed / 2));
    StartRoutine(CheckMyPosition());
}

void FallingEgg::OnFrame() {
    if (opened_ || tumble_ == 0) {
        return;
    }
    SceneObject& egg = Object();
    // Scaling by the frame time keeps the turn independent of the frame rate: 90 degrees per
    // second over a 0.02 s frame adds 1.8 degrees.
    egg.SetLocalRotation(egg.LocalRotation() + tumble_ * GetEngine().Time().frameTime);
}

Routine FallingEgg::CheckMyPosition() {
    for (;;) {
        if (Object().Position().y < kLowestY) {
            DestroyMe();
            co_return;
        }
        co_await Wait(kWatchSeconds);
    }
}

void FallingEgg::OnPress() {
    SceneObject& egg = Object();
    // Off first: a second press on this egg finds nothing to press.
    Required<BoxCollider>(egg, "BoxCollider").SetEnabled(false);
    Body& body = Required<Body>(egg, "Body");
    body.SetType(BodyType::Kinematic);
    body.SetType(BodyType::Static);
    opened_ = true;

    const Camera* camera = Camera::Main(GetEngine());
    BonusController* controller = camera ? camera->Object().Get<BonusController>() : nullptr;
    // Covers both a scene without a main camera and a camera without the controller.
    if (!controller) {
        throw MissingObjectError("the main camera carries no BonusController");
    }
    controller->audioSource->PlayOneShot(crushedClip);
    if (burstTemplate) {
        GetEngine().Spawn(*burstTemplate, egg.Position(), 0);
    }
    DisplayToy();
}

void FallingEgg::DisplayToy() {
    SpriteDrawer& drawer = Required<SpriteDrawer>(Object(), "SpriteDrawer");
    drawer.SetLayer(middleLayer);
    // One draw serves the picture, the bag's count and the collection: index 4 gives toyNo 5 and
    // "toy5".
    const std::int32_t bagIndex = GetEngine().Rng().Range(0, ToyBag::GetToyMaxCount());
    drawer.SetSprite(ToyBag::GetToySprite(bagIndex));
    ToyBag::SetToygetCount(bagIndex);
    // The collection counts by toy number, from 1, the bag by index, from 0: the toy the child
    // sees is the toy recorded.
    toyNo = bagIndex + 1;
    toy = "toy" + std::to_string(toyNo);
    Gallery::AddtoGallery(toyNo);
    StartRoutine(StartStorageProcess());
}

// The growth tween runs alongside the waits: the layer changes at 0.5 s, and the fade starts at 1
// s, when the growth is due to end.
Routine FallingEgg::StartStorageProcess() {
    SceneObject& egg = Object();
    SpriteDrawer& drawer = Required<SpriteDrawer>(egg, "SpriteDrawer");
    Tweener& tweens = Tweens(egg);
    tweens.ScaleTo(egg, Vec3{kToyScale, kToyScale, kToyScale}, kGrowSeconds);
    // A tumbling egg's toy stands up as it comes out.
    const float tilt = std::remainder(egg.Rotation(), 360.0f);
    if (tilt != 0) {
        tweens.RotateBy(egg, -tilt, kUprightSeconds);
    }
    co_await Wait(0.5);

    drawer.SetLayer(bottomLayer);
    co_await Wait(0.5);

    // Twenty steps of 0.05 take a fully opaque toy down to about zero alpha.
    for (int step = 0; step < kFadeSteps; ++step) {
        Color colour = drawer.GetColor();
        colour.a -= kFadeStep;
        drawer.SetColor(colour);
        co_await Wait(kFadeStepSeconds);
    }
    co_await Wait(kFadeStepSeconds);
    DestroyMe();
}

void FallingEgg::DestroyMe() {
    GetEngine().Destroy(Object());
}

void FallingEgg::OnDestroyed() {
    try {
        StopAllRoutines();
    } catch (...) {
        // The egg goes whatever its routines left behind.
    }
}
