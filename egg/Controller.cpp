/*
 * Runs the egg scene: it draws a background, a family and a play time, and keeps four eggs in the
 * roles front, left, back and right. GO_1 to GO_4 stand in that role order, and side flags, tap
 * flags, layers and sizes are handed out by it. Changes to the eggs are guarded by enableRotation
 * together with a period number: BeginBusy clears the flag, and EndBusy sets it again if no later
 * period has begun. StaticValues::eggsFolder is shared with the eggs and decides the highlighted
 * button, the place a fresh egg starts from and the tap sound.
 */
#include "egg/Controller.h"

#include <stdexcept>

#include "ads/ADButton.h"
#include "ads/AdEmpty.h"
#include "ads/module/AdModuleManager.h"
#include "collection/Gallery.h"
#include "egg/ClickMe.h"
#include "egg/ResourceBank.h"
#include "egg/StaticValues.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/InterfaceSystem.h"

using platform::BoxCollider;
using platform::Camera;
using platform::Clip;
using platform::ClipRef;
using platform::Engine;
using platform::FieldReader;
using platform::Input;
using platform::InterfaceSystem;
using platform::Key;
using platform::MissingObjectError;
using platform::NextFrame;
using platform::ObjectRef;
using platform::OperationTable;
using platform::ParticleEffect;
using platform::Random;
using platform::Routine;
using platform::SceneObject;
using platform::SoundPlayer;
using platform::SpriteDrawer;
using platform::Tweens;
using platform::Vec3;
using platform::Wait;

namespace {

constexpr Vec3 kChosenButtonSize{1.3f, 1.3f, 1};
constexpr Vec3 kOtherButtonSize{0.9f, 0.9f, 1};
constexpr float kButtonScaleSeconds = 1;
// Serves as both the tween length and the wait in SetEggsRoutine, so the two stay in step when it
// is changed.
constexpr float kEggScaleSeconds = 0.2f;
constexpr Vec3 kShakeStrength{0.2f, 0.1f, 0};
constexpr float kShakeSeconds = 1;
constexpr float kEggPopSeconds = 0.2f;
constexpr float kButtonPopSeconds = 0.3f;
constexpr const char* kChestRewardText = "恭喜你解锁新卡包";

// Hands out the StaticValues string itself, not a copy. A value outside the three families throws
// instead of falling back to one of them.
const std::string& FolderOf(Controller::EggType type) {
    switch (type) {
        case Controller::WRAPPERS:
            return StaticValues::WRAPPERS;
        case Controller::PLAIN:
            return StaticValues::PLAIN;
        case Controller::CHARACTERS:
            return StaticValues::CHARACTERS;
    }
    throw std::out_of_range("no egg family of type " + std::to_string(type));
}

}  // namespace

void Controller::ReadFields(FieldReader& fields) {
    bg = fields.Object("bg");
    resourcesObj = fields.Asset<ResourceBank>("resourcesObj");
    GO_1 = fields.Object("GO_1");
    GO_2 = fields.Object("GO_2");
    GO_3 = fields.Object("GO_3");
    GO_4 = fields.Object("GO_4");
    fields.Optional("bonusQualified", bonusQualified);
    audioSource = fields.Component<SoundPlayer>("audioSource");
    eggShakeSound = fields.Asset<Clip>("eggShakeSound");
    trinkelsClip = fields.Asset<Clip>("trinkelsClip");
    surpriseVoiceClip = fields.Asset<Clip>("surpriseVoiceClip");
    dragClip = fields.Asset<Clip>("dragClip");
    plainButton = fields.Object("plainButton");
    wrappersButton = fields.Object("wrappersButton");
    charactersButton = fields.Object("charactersButton");
    particleSystem = fields.Object("particleSystem");
    fireWorksObject = fields.Object("fireWorksObject");
    // Checked while the fields are read, so FireWorksRoutine can use the effect without a null
    // test.
    if (!fireWorksObject->Get<ParticleEffect>()) {
        fields.Fail("fireWorksObject", "the fireworks object carries no ParticleEffect");
    }
    fields.Optional("enableRotation", enableRotation);
    backPanel = fields.Object("backPanel");
    adbuttons = fields.Components<ADButton>("adbuttons");
}

const OperationTable& Controller::Operations() const {
    // The strings are what callers by name use and need not match the methods: "PlaySound" leads
    // to PlaySoundNamed, which takes the name of a clip, while the method PlaySound takes a clip
    // reference.
    static const OperationTable table =
        OperationTable::For<Controller>()
            .Add("ChangeEggs", &Controller::ChangeEggs)
            .Add("SetEggPositions", &Controller::SetEggPositions)
            .Add("ResetEggPositions", &Controller::ResetEggPositions)
            .Add("ResetSortingOrders", &Controller::ResetSortingOrders)
            .Add("EggShake", &Controller::EggShake)
            .Add("SetCurrentBtnPos", &Controller::SetCurrentBtnPos)
            .Add("ShowAll", &Controller::ShowAll)
            .Add("SetTimeChange", &Controller::SetTimeChange)
            .Add("gamePause", &Controller::gamePause)
            .Add("gameResume", &Controller::gameResume)
            .Add("backToMenu", &Controller::backToMenu)
            .Add("LoadShelfScene", &Controller::LoadShelfScene)
            .Add("LoadScene", &Controller::LoadScene)
            .Add("LeftClicked", &Controller::LeftClicked)
            .Add("RightClicked", &Controller::RightClicked)
            .Add("LeftClicked_WithoutToy", &Controller::LeftClicked_WithoutToy)
            .Add("DisplayBonus", &Controller::DisplayBonus)
            .Add("EnableSparkles", &Controller::EnableSparkles)
            .Add("EnableParticleSystem", &Controller::EnableParticleSystem)
            .Add("PlayTriklesClip", &Controller::PlayTriklesClip)
            .Add("PlaySurpriseVoiceClip", &Controller::PlaySurpriseVoiceClip)
            .Add("PlayDragClip", &Controller::PlayDragClip)
            .Add("PlayInstaClip", &Controller::PlayInstaClip)
            .Add("PlaySound", &Controller::PlaySoundNamed);
    return table;
}

// ---- life -----------------------------------------------------------------------------------

void Controller::OnCreate() {
    Random& random = GetEngine().Rng();
    const int background = random.Range(0, static_cast<int>(resourcesObj->backGrounds.size()));
    DrawerOf(*bg).SetSprite(resourcesObj->backGrounds.at(background));

    // The upper bound is left out, so without the + 1 the CHARACTERS family would not be drawn.
    // The draw also relies on the family values following one another without a gap.
    const auto type = static_cast<EggType>(random.Range(WRAPPERS, CHARACTERS + 1));
    StaticValues::eggsFolder = FolderOf(type);
    // The string passed is the very one ChangeEggs stores into, a self-assignment that std::string
    // allows. If the scene is authored with enableRotation off, the call returns at once and just
    // the folder set above remains.
    ChangeEggs(StaticValues::eggsFolder);

    // Gives 10 to 19, which SetTimeChange compares with its count of seconds.
    StaticValues::playTime = random.Range(10, 20);
    playTime = StaticValues::playTime;
}

void Controller::OnFirstFrame() {
    StartRoutine(UpdateTime());
    Gallery::LoadGallery();
    // Normally shares its period with the family change begun in OnCreate, so whichever of the two
    // ends first gives the carousel back.
    StartRoutine(ResetSortingOrdersRoutine(0.1f));
    auto& chest = Brek::AdModule::AdModuleManager::Instance();
    chest.AddChestPanelReward(adbuttons, kChestRewardText);
    chest.ShowChestPanel(1.0f);
}

void Controller::OnFrame() {
    const Input* input = GetEngine().System<Input>();
    if (!input || !input->KeyWentDown(Key::Escape)) {
        return;
    }
    // The panel's own state decides, so the key stays in step with a pause or resume that came
    // from elsewhere.
    if (backPanel->IsShownSelf()) {
        gameResume();
    } else {
        gamePause();
    }
}

void Controller::OnDestroyed() {
    // Leaving from the pause panel (to the menu or the shelf) must not leave the next scene
    // standing still.
    GetEngine().Time().Release(kPauseHold);
    try {
        StopAllRoutines();
    } catch (...) {
        // Leaving the scene goes on whatever the routines left behind.
    }
}

// ---- family and roles -----------------------------------------------------------------------

void Controller::ChangeEggs(const std::string& eggsFolder) {
    // Refused while a turn, a change or a reveal is under way. The return comes before the folder
    // is stored, so the old family stays in force.
    if (!enableRotation) {
        return;
    }
    BeginBusy();
    StaticValues::eggsFolder = eggsFolder;

    const ObjectRef* chosen = nullptr;
    if (eggsFolder == StaticValues::PLAIN) {
        chosen = &plainButton;
    } else if (eggsFolder == StaticValues::WRAPPERS) {
        chosen = &wrappersButton;
    } else if (eggsFolder == StaticValues::CHARACTERS) {
        chosen = &charactersButton;
    }
    // A name that matches no family leaves the button sizes alone, yet the eggs still go through
    // the change.
    if (chosen) {
        for (const ObjectRef* button : {&plainButton, &wrappersButton, &charactersButton}) {
            SceneObject& object = **button;
            Tweens(object).ScaleTo(object, button == chosen ? kChosenButtonSize : kOtherButtonSize,
                                   kButtonScaleSeconds);
        }
    }
    // Must follow the storing of the folder, from which it picks the button.
    SetCurrentBtnPos();
    StartRoutine(SetEggsRoutine());
}

Routine Controller::SetEggsRoutine() {
    // Noted before the first wait, so that EndBusy can tell at the end whether another turn,
    // change or reveal has begun meanwhile.
    const std::uint64_t period = busyPeriod_;
    for (SceneObject* egg : Eggs()) {
        Tweens(*egg).ScaleTo(*egg, Vec3::Zero(), kEggScaleSeconds);
    }
    // The pictures are swapped once the eggs have shrunk to nothing, so the swap is not seen.
    co_await Wait(kEggScaleSeconds);

    for (SceneObject* egg : Eggs()) {
        // A toy that came out while the eggs shrank is the child's find: it keeps its picture
        // and its own grow-and-fly motion.
        if (EggOf(*egg).unwrapped) {
            continue;
        }
        DrawerOf(*egg).SetSprite(resourcesObj->LoadNextEggSprite(0, 0));
        Tweens(*egg).ScaleTo(*egg, egg == GO_1.Get() ? bigEggSize : smallEggSize, kEggScaleSeconds);
    }
    co_await Wait(kEggScaleSeconds);

    // Reached about 0.4 s after the start, with the eggs back at full size. The carousel is given
    // back last of the three steps, when the roles are already set.
    SetEggPositions();
    EggShake();
    EndBusy(period);

    Engine& engine = GetEngine();
    for (SceneObject* egg : Eggs()) {
        // A new collider is fitted to the picture the egg shows now.
        if (BoxCollider* old = egg->Get<BoxCollider>()) {
            engine.RemoveComponent(*old);
            egg->Add<BoxCollider>();
        }
        // Goes through all the colliders because the lines above replace just the first one found.
        for (BoxCollider* collider : egg->GetAll<BoxCollider>()) {
            collider->SetEnabled(true);
        }
    }
}

// The index is the role: 0 front, 1 left, 2 back, 3 right. Front and back end up with both flags
// false, so ClickMe::TurnToFront does nothing for them.
void Controller::SetEggPositions() {
    const auto eggs = Eggs();
    for (std::size_t role = 0; role < eggs.size(); ++role) {
        ClickMe& egg = EggOf(*eggs[role]);
        egg.leftEgg = role == 1;
        egg.rightEgg = role == 3;
    }
}

// Until SetEggPositions runs again, a tap on an egg cannot ask for a turn.
void Controller::ResetEggPositions() {
    for (SceneObject* egg : Eggs()) {
        ClickMe& flags = EggOf(*egg);
        flags.leftEgg = false;
        flags.rightEgg = false;
    }
}

// Brings layers, side flags and the tap flag in line with the present order of GO_1 to GO_4, so it
// belongs after that order has changed. An egg without a first child that carries a SpriteDrawer
// makes it throw.
void Controller::ResetSortingOrders() {
    struct Sorting {
        const char* layer;
        int order;
        int childOrder;
    };
    // Front, left, back, right; the first child is drawn just behind its egg.
    static constexpr std::array<Sorting, 4> kByRole{{
        {defaultLayer, 0, -1},
        {middleLayer, 0, -1},
        {bottomLayer, -1, -2},
        {middleLayer, 0, -1},
    }};
    const auto eggs = Eggs();
    for (std::size_t role = 0; role < eggs.size(); ++role) {
        SpriteDrawer& egg = DrawerOf(*eggs[role]);
        SpriteDrawer& child = ChildDrawerOf(*eggs[role]);
        egg.SetLayer(kByRole[role].layer);
        egg.SetOrder(kByRole[role].order);
        child.SetLayer(kByRole[role].layer);
        child.SetOrder(kByRole[role].childOrder);
    }
    SetEggPositions();
    SetFrontClickable();
}

// The front egg takes taps at once, the layers change after `waitTime`, and the carousel is given
// back half a second later. With the 0.1 s passed at the first frame that makes 0.6 s, provided
// the period noted here is still the current one.
Routine Controller::ResetSortingOrdersRoutine(float waitTime) {
    const std::uint64_t period = busyPeriod_;
    SetFrontClickable();
    co_await Wait(waitTime);
    ResetSortingOrders();
    co_await Wait(0.5);
    EndBusy(period);
}

void Controller::EggShake() {
    SceneObject& front = *GO_1;
    const ClickMe& egg = EggOf(front);
    if (egg.unwrappingStarted) {
        return;
    }
    audioSource->PlayOneShot(eggShakeSound);
    // A shake comes to rest where it started, and a turn asks for it while the move to the
    // front slot is still finishing; a whole front egg shakes about the slot, so it settles
    // there and not a little short of it.
    std::optional<Vec3> around;
    // A shown toy stands at kToyPosition, not in the slot, so centring its shake on pos_1 would
    // pull it away.
    if (!egg.unwrapped) {
        around = pos_1;
    }
    Tweens(front).Shake(front, kShakeStrength, kShakeSeconds, around);
}

// Turns the screen position of the current family's button into the world point where
// ClickMe::DisplayEgg places a fresh egg. An empty or unknown family leaves the last point as it
// was.
void Controller::SetCurrentBtnPos() {
    const std::string& folder = StaticValues::eggsFolder;
    if (folder.empty()) {
        return;
    }
    const ObjectRef* button = nullptr;
    if (folder == StaticValues::PLAIN) {
        button = &plainButton;
    } else if (folder == StaticValues::WRAPPERS) {
        button = &wrappersButton;
    } else if (folder == StaticValues::CHARACTERS) {
        button = &charactersButton;
    } else {
        return;
    }
    Engine& engine = GetEngine();
    // At creation the interface has not been laid out yet; its elements are placed on screen
    // only by the layout.
    if (auto* ui = engine.System<InterfaceSystem>()) {
        ui->Layout();
    }
    Camera* camera = Camera::Main(engine);
    if (!camera) {
        throw MissingObjectError("the game scene has no main camera");
    }
    currentButtonPos = camera->ScreenToWorld((*button)->Position());
}

void Controller::HideAll(const SceneObject& thisEgg) {
    try {
        for (SceneObject* egg : Eggs()) {
            // Eggs are compared by name, so the four need different names: one that shared the
            // opened egg's name would stay in view behind the toy.
            if (egg->Name() != thisEgg.Name()) {
                egg->Hide();
            }
        }
        plainButton->Hide();
        charactersButton->Hide();
        wrappersButton->Hide();
    } catch (...) {
        // The toy is shown all the same; what could not be hidden stays.
    }
}

void Controller::ShowAll() {
    try {
        for (SceneObject* egg : Eggs()) {
            // The opened egg is still flying off with its toy, shown all along: popping it in
            // from nothing would make the toy blink and jump in mid-flight.
            const ClickMe* flags = egg->Get<ClickMe>();
            if (!flags || !flags->unwrapped) {
                Tweens(*egg).ScaleFrom(*egg, Vec3::Zero(), kEggPopSeconds);
            }
            egg->Show();
        }
        for (const ObjectRef* button : {&plainButton, &charactersButton, &wrappersButton}) {
            SceneObject& object = **button;
            Tweens(object).ScaleFrom(object, Vec3::Zero(), kButtonPopSeconds);
            object.Show();
        }
    } catch (...) {
        // The game goes on with what could be shown.
    }
}

// ---- play time ------------------------------------------------------------------------------

Routine Controller::UpdateTime() {
    // Counts in steps of one second until SetTimeChange clears the flag. With playTime 12 and
    // timeNo starting at 0, the twelfth wait earns the bonus and ends the loop.
    timerRunning_ = true;
    while (timerRunning_) {
        co_await Wait(1);
        SetTimeChange();
    }
}

void Controller::SetTimeChange() {
    ++timeNo;
    // Equality makes this fire at a single step, so a bonusQualified cleared later is not set
    // again by further counting. Calls by operation name advance the same count.
    if (timeNo == playTime) {
        bonusQualified = true;
        timerRunning_ = false;
    }
}

// ---- the scene's controls -------------------------------------------------------------------

void Controller::gamePause() {
    backPanel->Show();
    // A hold of its own rather than the time scale, which the rewarded-video flow sets back
    // to 1 when its answer comes: that must not resume a paused game.
    GetEngine().Time().Hold(kPauseHold);
    AdEmpty::Instance()->ADShowNative(true);
}

void Controller::gameResume() {
    backPanel->Hide();
    // Gives up just the pause's own hold; a time scale set by others is left as it is.
    GetEngine().Time().Release(kPauseHold);
}

void Controller::backToMenu() {
    // The launch scene leads back here, and the game scene reads the collection from its file
    // at its first frame: what was found since the last save would be lost.
    Gallery::SaveGallery();
    AdEmpty& facade = *AdEmpty::Instance();
    // Runs on the facade, so the StopAllRoutines in this scene's OnDestroyed does not cut it off
    // when the scene is left.
    facade.StartRoutine(facade.DelayShow(facade.Loading1));
    facade.ADShowNative(true);
    GetEngine().LoadScene("PreInitializingScene");
}

void Controller::LoadShelfScene() {
    // As in backToMenu, the collection must reach its file before the scene goes.
    Gallery::SaveGallery();
    GetEngine().LoadScene("shelfscene");
    AdEmpty::Instance()->ADShowNative(true);
}

// Does not save the collection, unlike the two methods above, so a caller with new finds has to
// save them first.
void Controller::LoadScene(std::string sceneName) {
    GetEngine().LoadScene(std::move(sceneName));
}

// ---- feedback -------------------------------------------------------------------------------

Routine Controller::FireWorksRoutine() {
    // The wait of one frame lets the rest of DisplayToy finish before the effect starts.
    co_await NextFrame();
    fireWorksObject->Get<ParticleEffect>()->Play();
    // The effect stops about half a second before the toy stops taking taps, which
    // StartStorageProcess does at 3 s.
    co_await Wait(2.5);
    fireWorksObject->Get<ParticleEffect>()->Stop();
}

void Controller::EnableSparkles() {
    StartRoutine(FireWorksRoutine());
}

void Controller::EnableParticleSystem() {
    // Hidden first so that Show is a real change even when the object is already in view.
    particleSystem->Hide();
    particleSystem->Show();
}

void Controller::PlayTriklesClip() {
    PlaySound(trinkelsClip);
}

void Controller::PlaySurpriseVoiceClip() {
    PlaySound(surpriseVoiceClip);
}

void Controller::PlayDragClip() {
    PlaySound(dragClip);
}

void Controller::PlayInstaClip() {
    const auto& clips = resourcesObj->instaClips;
    // With 3 clips the index is 0, 1 or 2, as the upper bound is left out.
    const int index = GetEngine().Rng().Range(0, static_cast<int>(clips.size()));
    PlaySound(clips.at(index));
}

void Controller::PlaySound(const ClipRef& clip) {
    audioSource->PlayOneShot(clip);
}

void Controller::PlaySoundNamed(const std::string& clipName) {
    // Finds the clip among the engine's assets by name, for callers that have no clip reference to
    // pass.
    PlaySound(GetEngine().GetAssets().Get<Clip>(clipName));
}

// ---- helpers --------------------------------------------------------------------------------

std::array<SceneObject*, 4> Controller::Eggs() const {
    // Read afresh from GO_1 to GO_4 at each call, so the result shows the roles of that moment.
    // SetEggsRoutine asks again after each wait for this reason, and a list kept across a turn
    // could be out of date.
    return {&*GO_1, &*GO_2, &*GO_3, &*GO_4};
}

ClickMe& Controller::EggOf(const SceneObject& egg) {
    ClickMe* behaviour = egg.Get<ClickMe>();
    if (!behaviour) {
        throw MissingObjectError("the egg '" + egg.Path() + "' carries no ClickMe");
    }
    return *behaviour;
}

SpriteDrawer& Controller::DrawerOf(const SceneObject& egg) {
    SpriteDrawer* drawer = egg.Get<SpriteDrawer>();
    if (!drawer) {
        throw MissingObjectError("'" + egg.Path() + "' carries no SpriteDrawer");
    }
    return *drawer;
}

// The child's drawer is the one ResetSortingOrders places just behind the egg.
SpriteDrawer& Controller::ChildDrawerOf(const SceneObject& egg) {
    SceneObject* child = egg.FirstChild();
    if (!child) {
        throw MissingObjectError("the egg '" + egg.Path() + "' has no first child");
    }
    return DrawerOf(*child);
}

// Written to all four eggs, not just the front one, so that an egg which has left the front loses
// the flag.
void Controller::SetFrontClickable() {
    const auto eggs = Eggs();
    for (std::size_t role = 0; role < eggs.size(); ++role) {
        EggOf(*eggs[role]).enableClick = role == 0;
    }
}

// A new period makes the older numbers stale. If a family change holds period 5 and a reveal then
// opens 6, EndBusy(5) does nothing and the carousel stays still.
std::uint64_t Controller::BeginBusy() {
    enableRotation = false;
    return ++busyPeriod_;
}

void Controller::EndBusy(std::uint64_t period) {
    // A routine of an earlier turn or change must not let a second turn start while a later
    // one is still moving the eggs.
    if (period == busyPeriod_) {
        enableRotation = true;
    }
}
