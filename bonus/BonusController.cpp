/*
 * Runs the bonus round from its backdrop and opening sound to the handover to the shelf scene.
 * OnFirstFrame derives the spawn area from the camera and the screen, then starts
 * BonusDisplayManagement, the timetable that launches the overlay fade and the egg spawning as
 * routines of their own. The bounds must be set before that start, because SpawnOneEgg reads them.
 * The timetable and the spawning loop share the flag spawnEggs, which ends the loop once cleared.
 */
#include "bonus/BonusController.h"

#include "ads/AdEmpty.h"
#include "collection/Gallery.h"
#include "egg/ResourceBank.h"
#include "egg/StaticValues.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/tween/Tweener.h"

using platform::Camera;
using platform::Clip;
using platform::ClipRef;
using platform::Color;
using platform::Engine;
using platform::FieldReader;
using platform::MissingObjectError;
using platform::OperationTable;
using platform::Random;
using platform::Routine;
using platform::SceneObject;
using platform::SoundPlayer;
using platform::Sprite;
using platform::SpriteDrawer;
using platform::Tweens;
using platform::Vec3;
using platform::Wait;

namespace {

SpriteDrawer& DrawerOf(const SceneObject& object) {
    SpriteDrawer* drawer = object.Get<SpriteDrawer>();
    if (!drawer) {
        throw MissingObjectError("'" + object.Path() + "' carries no SpriteDrawer");
    }
    return *drawer;
}

}  // namespace

void BonusController::ReadFields(FieldReader& fields) {
    bg = fields.Object("bg");
    resourcesObj = fields.Asset<ResourceBank>("resourcesObj");
    bonusBg = fields.Object("bonusBg");
    audioSource = fields.Component<SoundPlayer>("audioSource");
    surpriseSound = fields.OptionalAsset<Clip>("surpriseSound");
    clapsSound = fields.Asset<Clip>("clapsSound");
    BonusDisplay = fields.Object("BonusDisplay");
    fallingEggTemplate = &fields.Template("fallingEggTemplate");
    // Without an eggSprites entry the member keeps what it already held.
    if (fields.Has("eggSprites")) {
        eggSprites = fields.AssetList<Sprite>("eggSprites");
    }
    fields.Optional("timeNo", timeNo);
}

const OperationTable& BonusController::Operations() const {
    // Built on the first call and shared by all instances. The text "PlaySound" reaches
    // PlayClipNamed, which takes a clip's name, not the PlaySound method that takes a clip.
    static const OperationTable table =
        OperationTable::For<BonusController>().Add("PlaySound", &BonusController::PlayClipNamed);
    return table;
}

void BonusController::OnCreate() {
    const auto& backdrops = resourcesObj->backGrounds;
    const int pick = GetEngine().Rng().Range(0, static_cast<int>(backdrops.size()));
    DrawerOf(*bg).SetSprite(backdrops.at(pick));
    audioSource->PlayOneShot(clapsSound);
    // The interstitial is a courtesy: without a facade the scene plays on all the same.
    GetEngine().Guard("BonusController interstitial", [] { AdEmpty::Instance()->ADShowChaPing(); });
}

void BonusController::OnFirstFrame() {
    Engine& engine = GetEngine();
    const Camera* camera = Camera::Main(engine);
    if (!camera) {
        throw MissingObjectError("the bonus scene has no main camera");
    }
    const float h = camera->OrthographicSize();
    // The orthographic size is half the view's height: with h = 5 and the camera at height 0, the
    // view ends at 5 and the lowest eggs start at 11, out of sight.
    lowerY = h + h + 1;
    const auto width = static_cast<float>(engine.Device().screenWidth);
    const auto height = static_cast<float>(engine.Device().screenHeight);
    // Half the view's width in world units, less a margin of one: h = 5 on a 1280x720 screen gives
    // 5 / 720 * 1280 - 1, about 7.9, so x runs from -7.9 to 7.9.
    rightX = h / height * width - 1;
    leftX = 0 - rightX;
    bonusTime = StaticValues::bonusTime;
    StartRoutine(BonusDisplayManagement());
}

// The routines use this object's members after their waits, so none may resume once it is gone.
void BonusController::OnDestroyed() {
    try {
        StopAllRoutines();
    } catch (...) {
        // The scene is being replaced whatever the routines left behind.
    }
}

void BonusController::PlaySound(const ClipRef& audioClip) {
    audioSource->PlayOneShot(audioClip);
}

void BonusController::PlayClipNamed(const std::string& clipName) {
    PlaySound(GetEngine().GetAssets().Get<Clip>(clipName));
}

Routine BonusController::BonusDisplayManagement() {
    co_await Wait(kBannerSeconds);

    SceneObject& banner = *BonusDisplay;
    Tweens(banner).ScaleTo(banner, Vec3{0, 0, 0}, kBannerShrinkSeconds);
    StartRoutine(BonusBgFadeOutRoutine());
    co_await Wait(kBannerHideSeconds);

    BonusDisplay->Hide();
    StartRoutine(SpawnEggsRoutine());
    co_await Wait(kSpawnSeconds);

    // SpawnEggsRoutine sees this at its next check, after finishing the wait it is in.
    spawnEggs = false;
    co_await Wait(kWindDownSeconds);

    // The shelf reads the collection back from the save file: the toys caught here must be
    // in it first.
    Gallery::SaveGallery();
    GetEngine().LoadScene("shelfscene");
}

Routine BonusController::BonusBgFadeOutRoutine() {
    SpriteDrawer& overlay = DrawerOf(*bonusBg);
    // The overlay is hidden one wait after the last step, so the fade lasts kFadeSteps + 1 waits.
    for (int step = 0; step < kFadeSteps; ++step) {
        Color colour = overlay.GetColor();
        colour.a -= kFadeStep;
        overlay.SetColor(colour);
        co_await Wait(kFadeStepSeconds);
    }
    co_await Wait(kFadeStepSeconds);
    bonusBg->Hide();
}

Routine BonusController::SpawnEggsRoutine() {
    while (spawnEggs) {
        SpawnOneEgg();
        co_await Wait(kSpawnInterval);
    }
}

void BonusController::SpawnOneEgg() {
    Random& random = GetEngine().Rng();
    const float x = random.Range(leftX, rightX);
    float y = lowerY;
    // The count of earlier eggs picks the height: the first kLowestEggs all start at lowerY, later
    // ones anywhere up to kMiddleBandTop, and from kMiddleBandEggs on up to upperY. The larger
    // threshold has to be tested first.
    if (spawned_ >= kMiddleBandEggs) {
        y = random.Range(lowerY, upperY);
    } else if (spawned_ >= kLowestEggs) {
        y = random.Range(lowerY, kMiddleBandTop);
    }
    if (!fallingEggTemplate) {
        throw MissingObjectError("the bonus scene has no falling egg template");
    }
    GetEngine().Spawn(*fallingEggTemplate, Vec3{x, y, kEggDepth}, 0);
    // Counted only after the spawn, so an egg that failed to appear does not move the bands on.
    ++spawned_;
}
