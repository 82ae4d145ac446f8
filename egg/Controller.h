#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Clip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class ADButton;
class ClickMe;
class ResourceBank;
namespace platform {
class SoundPlayer;
class SpriteDrawer;
}  // namespace platform

// The game scene's controller. It sets the scene up, changes the egg family, keeps the four
// eggs in their roles (front, left, back, right) with their drawing order, turns the carousel
// when a side egg is tapped, counts the play time until the bonus game is due, plays the
// scene's sounds and effects, and leaves the scene for the menu, the shelf or the bonus game.
//
// `enableRotation` is its idle flag: a turn or a family change is accepted only while it is
// set, and each of them clears it until its own routine has run out.
class Controller : public platform::BehaviourOf<Controller> {
public:
    static constexpr const char* kTypeName = "Controller";

    // The egg families, one per egg folder of the same name in StaticValues.
    enum EggType : std::int32_t { WRAPPERS = 0, PLAIN = 1, CHARACTERS = 2 };

    // The front slot, in the centre.
    static constexpr platform::Vec3 pos_1{0, 0, -5};
    // The left slot.
    static constexpr platform::Vec3 pos_2{-5, 0, -5};
    // The back slot, behind the front one; only its size and drawing layer tell them apart.
    static constexpr platform::Vec3 pos_3{0, 0, 0};
    // The right slot.
    static constexpr platform::Vec3 pos_4{5, 0, -5};

    // The drawing layer of the back egg, drawn first.
    static constexpr const char* bottomLayer = "bottom";
    // The drawing layer of the side eggs.
    static constexpr const char* middleLayer = "middle";
    // The drawing layer of the front egg, drawn last.
    static constexpr const char* defaultLayer = "default";

    // Seconds a carousel turn takes.
    static constexpr float rotationTime = 0.5f;
    // The scale of the left, back and right eggs.
    static constexpr platform::Vec3 smallEggSize{0.6f, 0.6f, 0.6f};
    // The scale of the front egg.
    static constexpr platform::Vec3 bigEggSize{2, 2, 2};

    // The background; it gets one of the bank's backgrounds at random.
    platform::ObjectRef bg;
    // The shared bank of backgrounds, egg pictures and new-egg clips.
    std::shared_ptr<const ResourceBank> resourcesObj;
    // The eggs in the front, left, back and right roles; the turns reassign them.
    platform::ObjectRef GO_1;
    platform::ObjectRef GO_2;
    platform::ObjectRef GO_3;
    platform::ObjectRef GO_4;
    // The play time has run out: the next stored toy leads to the bonus game.
    bool bonusQualified = false;
    // Plays every clip of the controller.
    platform::Ref<platform::SoundPlayer> audioSource;
    platform::ClipRef eggShakeSound;
    platform::ClipRef trinkelsClip;
    platform::ClipRef surpriseVoiceClip;
    platform::ClipRef dragClip;
    // The family buttons, interface elements.
    platform::ObjectRef plainButton;
    platform::ObjectRef wrappersButton;
    platform::ObjectRef charactersButton;
    // An effect that starts over each time it is shown.
    platform::ObjectRef particleSystem;
    // The fireworks; the object carries a particle effect.
    platform::ObjectRef fireWorksObject;
    // The controller is idle: turns and family changes are accepted.
    bool enableRotation = true;
    // The pause panel.
    platform::ObjectRef backPanel;
    // Seconds counted by the play-time timer.
    std::int32_t timeNo = 0;
    // This visit's play time in seconds, drawn at creation.
    std::int32_t playTime = 0;
    // The world position of the current family's button, where a fresh egg comes from.
    platform::Vec3 currentButtonPos{0, 0, 0};
    // The reward-unlock buttons of the scene, handed to the chest panel.
    std::vector<platform::Ref<ADButton>> adbuttons;

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    // The back key opens the pause panel, and closes it again.
    void OnFrame() override;
    void OnDestroyed() override;
    const platform::OperationTable& Operations() const override;

    // Family and roles.
    // Switches to the egg family of the folder and refreshes the eggs, unless a turn or another
    // change is under way.
    void ChangeEggs(const std::string& eggsFolder);
    // Shrinks the eggs, gives them the family's whole-egg picture, grows them back, marks the
    // side eggs, shakes the front egg and fits new colliders to the pictures (0.4 s).
    platform::Routine SetEggsRoutine();
    // Marks the left and right eggs for their taps.
    void SetEggPositions();
    // Marks no egg as left or right.
    void ResetEggPositions();
    // Puts each egg and its first child on the drawing layer and order of its role, marks the
    // side eggs and lets only the front egg take opening taps.
    void ResetSortingOrders();
    // Lets the front egg take opening taps now, sets the drawing order after `waitTime`
    // seconds and the idle flag half a second later.
    platform::Routine ResetSortingOrdersRoutine(float waitTime);
    // Shakes the front egg with its sound, unless its opening has started.
    void EggShake();
    // Sets `currentButtonPos` to the world position of the current family's button.
    void SetCurrentBtnPos();
    // Hides every egg but the one named like `thisEgg`, and the family buttons.
    void HideAll(const platform::SceneObject& thisEgg);
    // Shows the eggs and the family buttons again, popping them in from scale 0; an egg that
    // still shows its toy keeps the scale of its flight.
    void ShowAll();

    // Play time.
    // The play-time timer: one tick a second of game time until the play time has run out.
    platform::Routine UpdateTime();
    // Counts one second; at the play time the bonus game becomes due and the timer stops.
    void SetTimeChange();

    // The scene's controls.
    // Shows the pause panel and stops game time until the game resumes.
    void gamePause();
    // Hides the pause panel and lets game time run again.
    void gameResume();
    // Saves the collection and goes back to the launch scene behind the loading panel.
    void backToMenu();
    // Saves the collection and opens the shelf.
    void LoadShelfScene();
    // Opens the named scene.
    void LoadScene(std::string sceneName);

    // Turns.
    // Turns the carousel leftwards: the right egg comes to the front.
    void LeftClicked();
    // Turns the carousel rightwards: the left egg comes to the front.
    void RightClicked();
    // Turns leftwards leaving the front egg where it is; it takes the left role.
    void LeftClicked_WithoutToy();
    // Hides the eggs, saves the collection and opens the bonus game.
    void DisplayBonus();

    // Feedback.
    // Starts the fireworks a frame from now and stops their emission 2.5 s later.
    platform::Routine FireWorksRoutine();
    // Starts the fireworks routine.
    void EnableSparkles();
    // Hides and shows the particle effect object, so that its effect starts over.
    void EnableParticleSystem();
    // Plays the trinkets clip.
    void PlayTriklesClip();
    // Plays the surprise voice.
    void PlaySurpriseVoiceClip();
    // Plays the sound of the toy flying off.
    void PlayDragClip();
    // Plays one of the bank's new-egg clips at random.
    void PlayInstaClip();
    // Plays the given clip once.
    void PlaySound(const platform::ClipRef& clip);

    // Clears the idle flag for a turn, a family change or a toy reveal and returns the new
    // busy period, so routines of an earlier period cannot hand the flag back under it.
    std::uint64_t BeginBusy();

private:
    // The four eggs in role order: front, left, back, right.
    std::array<platform::SceneObject*, 4> Eggs() const;
    static ClickMe& EggOf(const platform::SceneObject& egg);
    static platform::SpriteDrawer& DrawerOf(const platform::SceneObject& egg);
    static platform::SpriteDrawer& ChildDrawerOf(const platform::SceneObject& egg);
    // Lets only the front egg take opening taps.
    void SetFrontClickable();

    // Sets the idle flag again, unless a later turn or change has started its own period.
    void EndBusy(std::uint64_t period);

    // The steps every turn takes before its moves; false when the controller is busy.
    bool BeginTurn(platform::SceneObject& arriving);
    // The right egg comes to the front; the front egg moves to the left slot unless it is the
    // one just opened, which only takes the left role.
    void TurnLeftwards(bool moveFront);
    // Moves and scales an egg to a slot over a turn's time.
    static void MoveToSlot(platform::SceneObject& egg, platform::Vec3 slot, platform::Vec3 size);
    // Sets the drawing order for the new roles and shakes the new front egg when the moves
    // are nearly done.
    void FinishTurn();

    // Plays a clip of the asset package by name; the scene's buttons bind to it.
    void PlaySoundNamed(const std::string& clipName);

    // Counts the periods of turns and family changes, so that a routine re-enables turns only
    // for the period that started it.
    std::uint64_t busyPeriod_ = 0;
    bool timerRunning_ = false;
};

// The name under which the pause panel holds game time.
inline constexpr const char* kPauseHold = "pause";
