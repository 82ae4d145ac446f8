/*
 * Runs the two-page toy shelf and the enlarged copy that a tap on a found toy brings up. OnCreate
 * prepares the background, gallery, hidden slots and showcase; OnFirstFrame then fills the page
 * from ToyBag. OnFrame turns a press into a ray and either opens the slot it hits through ShowToy
 * or makes the copy dance. ShowToy and CloseCopy are a pair: they set and clear `instance`, the
 * showcase target and `showingToy`, and hide and show the shelf with its buttons. `currentIndex`
 * selects the page and has to change before the slots and label are rewritten.
 */
#include "collection/ShelfController.h"

#include "ads/AdEmpty.h"
#include "ads/DisplayAds_IAP.h"
#include "collection/Gallery.h"
#include "collection/ToyBag.h"
#include "egg/ResourceBank.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Text.h"

using platform::BehaviourOf;
using platform::BoxCollider;
using platform::Camera;
using platform::Clip;
using platform::Color;
using platform::Engine;
using platform::FieldReader;
using platform::Input;
using platform::InterfaceSystem;
using platform::Key;
using platform::MissingObjectError;
using platform::NextFrame;
using platform::ObjectRef;
using platform::OperationTable;
using platform::PhysicsWorld;
using platform::PointerEvent;
using platform::Ray;
using platform::RaycastHit;
using platform::Routine;
using platform::SceneObject;
using platform::SoundPlayer;
using platform::SpriteDrawer;
using platform::Text;
using platform::TouchPhase;
using platform::Tweener;
using platform::Tweens;
using platform::Vec2;
using platform::Vec3;
using platform::Wait;

namespace {

constexpr const char* kGameScene = "gamescene";
// Spawned copies carry this in their names; the shelf's slots never do.
constexpr const char* kCopyMark = "Clone";
constexpr float kCopyMoveSeconds = 1;
constexpr float kCopyScaleSeconds = 1.3f;
constexpr float kCopyTurnSeconds = 1.5f;
constexpr double kSparklesDelay = 0.05;
constexpr float kSparkleRadiusMin = 2;
constexpr float kSparkleRadiusMax = 4;

// Turns a missing component into an error that names the object's path, so callers can use the
// reference without a null check.
template <class T>
T& Required(const SceneObject& object, const char* what) {
    T* component = object.Get<T>();
    if (!component) {
        throw MissingObjectError("the object '" + object.Path() + "' carries no " + what);
    }
    return *component;
}

}  // namespace

// The showcase is built around `*this`, not around the controller copied from; a new member that
// refers to its owner needs the same care here.
ShelfController::ShelfController(const ShelfController& other)
    : BehaviourOf<ShelfController>(other),
      ShelfControllerFields(other),
      showcase_(*this, other.showcase_) {}

void ShelfController::ReadFields(FieldReader& fields) {
    bg = fields.Object("bg");
    resourcesObj = fields.Asset<ResourceBank>("resourcesObj");
    toys = fields.Objects("toys");
    scores_text = fields.Components<Text>("scores_text");
    navButtonsGO = fields.Object("navButtonsGO");
    shelfGO = fields.Object("shelfGO");
    audio = fields.Component<SoundPlayer>("audio");
    trinkleSound = fields.Asset<Clip>("trinkleSound");
    sound1 = fields.Asset<Clip>("sound1");
    sound2 = fields.Asset<Clip>("sound2");
    sound3 = fields.Asset<Clip>("sound3");
    sparklesBlastTemplate = &fields.Template("sparklesBlastTemplate");
    indexText = fields.Component<Text>("indexText");
    fields.Optional("toyPos", toyPos);
    // Checked while the fields are read, because OnCreate and PopulateShelf later demand both
    // components of a slot and would throw in the middle of their work.
    for (const ObjectRef& slot : toys) {
        if (!slot->Get<SpriteDrawer>() || !slot->Get<BoxCollider>()) {
            fields.Fail("toys",
                        "the slot '" + slot->Path() + "' needs a SpriteDrawer and a BoxCollider");
        }
    }
}

const OperationTable& ShelfController::Operations() const {
    // Built once, at the first call, and shared by all controllers. The strings are the names
    // callers use, so renaming a method must leave its string alone.
    static const OperationTable table =
        OperationTable::For<ShelfController>()
            .Add("ScrollUp", &ShelfController::ScrollUp)
            .Add("ScrollDown", &ShelfController::ScrollDown)
            .Add("Resume", &ShelfController::Resume)
            .Add("PlaySound", &ShelfController::PlaySound)
            .Add("ToyDance", &ShelfController::ToyDance)
            .Add("Rotate", &ShelfController::Rotate)
            .Add("ZoomOut", &ShelfController::ZoomOut)
            .Add("ZoomIn", &ShelfController::ZoomIn)
            .Add("ToyShake", &ShelfController::ToyShake)
            .Add("PlayTouchSound", &ShelfController::PlayTouchSound);
    return table;
}

// ---- life -----------------------------------------------------------------------------------

void ShelfController::OnCreate() {
    Engine& engine = GetEngine();
    const int background =
        engine.Rng().Range(0, static_cast<int>(resourcesObj->backGrounds.size()));
    Required<SpriteDrawer>(*bg, "SpriteDrawer").SetSprite(resourcesObj->backGrounds.at(background));
    isTouchDevice = engine.Device().IsTouchDevice();

    // Completes the collection with the toys not found yet, so every toy has its entry.
    Gallery::LoadGallery();
    Gallery::GetGallerySortedByScore();
    toysCount = ToyBag::GetToyMaxCount();

    // Nothing shows until OnFirstFrame fills the page. PopulateShelf visits only the first
    // half-bag of slots, so spare slots in the scene stay hidden from here on.
    for (const ObjectRef& slot : toys) {
        Required<SpriteDrawer>(*slot, "SpriteDrawer").SetEnabled(false);
        slot->Hide();
    }
    SetPageLabel();

    showcase_.SetSoundPlayer(audio);
    showcase_.SetSounds(sound1, sound2, sound3);
    showcase_.SetZoomScales(kZoomOutScale, kZoomInScale);
    // The same point that ShowToy moves the copy to, so a motion that returns to rest ends where
    // the copy arrived.
    showcase_.SetRestPosition(toyPos);
}

void ShelfController::OnFirstFrame() {
    try {
        DisplayAds_IAP::DisplayInterstitial();
    } catch (...) {
        // Whatever the ad hook does, the shelf opens.
    }
    // Outside the try block on purpose: only errors of the ad call are swallowed, not those of
    // filling the shelf.
    PopulateShelf();
}

void ShelfController::OnDestroyed() {
    try {
        // Also ends an EnableSparkles routine that is still spawning bursts.
        StopAllRoutines();
    } catch (...) {
        // Leaving the scene goes on whatever the routines left behind.
    }
}

// ---- pages ----------------------------------------------------------------------------------

void ShelfController::PopulateShelf() {
    // Half the bag makes a page: with 8 toys, perPage is 4. `toys` and `scores_text` must each
    // hold at least that many items, or the `at` calls below throw.
    const std::int32_t perPage = ToyBag::GetToyMaxCount() / 2;
    for (std::int32_t i = 0; i < perPage; ++i) {
        SceneObject& slot = *toys.at(static_cast<std::size_t>(i));
        SpriteDrawer& drawer = Required<SpriteDrawer>(slot, "SpriteDrawer");
        // Each slot is blanked first, so one that is skipped below stays hidden instead of keeping
        // the toy of the previous page.
        drawer.SetEnabled(false);
        slot.Hide();
        // Maps the slot to a bag index, counted from 0: with perPage 4, slot 2 shows toy 2 on page
        // 0 and toy 6 on page 1.
        const std::int32_t index = currentIndex == 0 ? i : i + perPage;
        if (index >= toysCount) {
            continue;
        }
        drawer.SetSprite(ToyBag::GetToySprite(index));
        drawer.SetEnabled(true);
        // This is the bag's count, not the one in the Gallery save file, so a toy found only in an
        // earlier run is still a silhouette.
        const std::int32_t count = ToyBag::GetToygetCount(index);
        scores_text.at(static_cast<std::size_t>(i))->SetValue(std::to_string(count));
        const bool found = count != 0;
        // A toy never found is a black silhouette that cannot be tapped.
        drawer.SetColor(found ? Color::White() : Color::Black());
        Required<BoxCollider>(slot, "BoxCollider").SetEnabled(found);
        slot.Show();
    }
}

void ShelfController::SetPageLabel() {
    // The page is written as counted from 0: the first page reads "0/1" and the second "1/1".
    indexText->SetValue(std::to_string(currentIndex) + "/1");
}

void ShelfController::GoToPage(std::int32_t page) {
    // Asking for the page already shown neither refills the slots nor asks for another ad.
    if (currentIndex == page) {
        return;
    }
    // Set first, since both PopulateShelf and SetPageLabel read it.
    currentIndex = page;
    PopulateShelf();
    SetPageLabel();
    AdEmpty::Instance()->ADShowNative(true);
}

void ShelfController::ScrollUp() {
    GoToPage(0);
}

void ShelfController::ScrollDown() {
    GoToPage(1);
}

// ---- leaving and closing --------------------------------------------------------------------

void ShelfController::Resume() {
    if (!showingToy) {
        GetEngine().LoadScene(kGameScene);
        AdEmpty::Instance()->ADShowNative(true);
        return;
    }
    if (audio->IsPlaying()) {
        audio->Stop();
    }
    CloseCopy();
    // A reference that was never filled, or whose burst is already gone, gives null and is simply
    // cleared.
    for (ObjectRef& burst : sparklesBlastObjects) {
        if (SceneObject* object = burst.Get()) {
            GetEngine().Destroy(*object);
        }
        burst = {};
    }
}

void ShelfController::CloseCopy() {
    // The copy may already be gone; the state below is reset either way, so the shelf always comes
    // back.
    if (SceneObject* copy = instance.Get()) {
        GetEngine().Destroy(*copy);
    }
    instance = {};
    showcase_.SetTarget({});
    navButtonsGO->Show();
    shelfGO->Show();
    showingToy = false;
}

void ShelfController::PlaySound(const std::string& clipName) {
    audio->PlayOneShot(GetEngine().GetAssets().Get<Clip>(clipName));
}

// ---- taps -----------------------------------------------------------------------------------

void ShelfController::OnFrame() {
    Engine& engine = GetEngine();
    const Input* input = engine.System<Input>();
    // NewPress dereferences the input system without a check of its own and relies on this return.
    if (!input) {
        return;
    }
    if (input->KeyWentDown(Key::Escape)) {
        if (showingToy) {
            // Unlike Resume, the key leaves the sound and the sparkles to run out.
            CloseCopy();
        } else {
            engine.LoadScene(kGameScene);
        }
    }

    const std::optional<Vec2> screen = NewPress();
    const Camera* camera = Camera::Main(engine);
    if (!screen || !camera) {
        return;
    }
    const Ray ray = camera->ScreenPointToRay(*screen);
    // Only x and y are passed on; the ray's depth plays no part in which collider is hit.
    const std::optional<RaycastHit> hit = PhysicsWorld::Of(engine).Raycast(
        {ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y});
    if (!hit) {
        return;
    }
    // The name alone separates the two cases: a slot whose name contained the mark would dance
    // instead of opening.
    if (hit->object->Name().find(kCopyMark) != std::string::npos) {
        ToyDance();
        return;
    }
    ShowToy(*hit->object);
}

std::optional<Vec2> ShelfController::NewPress() const {
    const Engine& engine = GetEngine();
    const Input& input = *engine.System<Input>();
    std::optional<Vec2> press;
    if (isTouchDevice) {
        // Only the first touch counts, and only in the frame it begins, so holding a finger down
        // does not open a toy again. The count is tested before `front`, which needs a non-empty
        // list.
        if (input.TouchCount() > 0 && input.Touches().front().phase == TouchPhase::Began) {
            press = input.Touches().front().position;
        }
    } else {
        // The frame's first press: a quick click may go down and up within one frame.
        for (const PointerEvent& event : input.PointerEvents()) {
            if (event.down) {
                press = event.position;
                break;
            }
        }
    }
    // A press on a button belongs to the interface, not to the toys behind it.
    const InterfaceSystem* ui = engine.System<InterfaceSystem>();
    if (press && ui && ui->HitTest(*press)) {
        return std::nullopt;
    }
    return press;
}

void ShelfController::ShowToy(const SceneObject& slot) {
    Engine& engine = GetEngine();
    audio->PlayOneShot(trinkleSound);

    // Spawned at the slot's own position and rotation, so the movement to the middle starts from
    // where the toy was tapped.
    SceneObject& copy = engine.Spawn(slot, slot.Position(), slot.Rotation());
    instance = ObjectRef(&copy);
    showcase_.SetTarget(instance);
    if (SceneObject* first = copy.FirstChild()) {
        first->Hide();
    }
    navButtonsGO->Hide();
    shelfGO->Hide();

    const float startAngle = kStartAngles.at(
        static_cast<std::size_t>(engine.Rng().Range(0, static_cast<int>(kStartAngles.size()))));
    Tweener& tweens = Tweens(copy);
    // The three tweens start together but end apart: the copy arrives after 1 s, is fully grown
    // after 1.3 s and stops turning after 1.5 s.
    tweens.MoveTo(copy, toyPos, kCopyMoveSeconds);
    tweens.ScaleTo(copy, kShownScale, kCopyScaleSeconds);
    tweens.RotateFrom(copy, startAngle, kCopyTurnSeconds);

    // From here on Resume and the escape key close the copy instead of leaving the scene.
    showingToy = true;
    StartRoutine(EnableSparkles());
}

Routine ShelfController::EnableSparkles() {
    co_await Wait(kSparklesDelay);
    // One radius is drawn for all nine places, which keeps the pattern symmetric. With r = 3 the
    // corners lie at x and y of plus or minus 3, the side bursts at x = -5 and 5, and the lower
    // and upper ones at y = -4 and 4. The places are centred on the origin; `toyPos` is not added.
    const float r = GetEngine().Rng().Range(kSparkleRadiusMin, kSparkleRadiusMax);
    const std::array<Vec3, kSparkleBursts> places{{{0, 0, 0},
                                                   {-r, -r, 0},
                                                   {-r, r, 0},
                                                   {r, r, 0},
                                                   {r, -r, 0},
                                                   {-r - 2, 0, 0},
                                                   {r + 2, 0, 0},
                                                   {0, -r - 1, 0},
                                                   {0, r + 1, 0}}};
    for (std::size_t i = 0; i < kSparkleBursts; ++i) {
        // Each burst is remembered as soon as it is spawned, so that Resume can destroy it before
        // it has run out.
        sparklesBlastObjects[i] =
            ObjectRef(&GetEngine().Spawn(*sparklesBlastTemplate, places[i], 0));
        // The next frame, not this frame's end: a wait for the end of the frame that began in
        // this frame's routine pass ends in the same frame and would bring two bursts at once.
        co_await NextFrame();
    }
}

// ---- showcase -------------------------------------------------------------------------------

void ShelfController::ToyDance() {
    // The showcase acts on the target that ShowToy sets and CloseCopy clears; this and the methods
    // below only pass the call on.
    showcase_.ToyDance();
}

void ShelfController::Rotate(float rotateDir) {
    showcase_.Rotate(rotateDir);
}

void ShelfController::ZoomOut() {
    showcase_.ZoomOut();
}

void ShelfController::ZoomIn() {
    showcase_.ZoomIn();
}

Routine ShelfController::ToyZoom() const {
    // Hands the showcase's routine back to the caller and does not pass it to StartRoutine here.
    return showcase_.ToyZoom();
}

void ShelfController::ToyShake() {
    showcase_.ToyShake();
}

Routine ShelfController::ToyMove() const {
    return showcase_.ToyMove();
}

void ShelfController::PlayTouchSound() {
    // Has to stay listed in Operations, because it is scheduled by its name.
    showcase_.PlayTouchSound();
}
