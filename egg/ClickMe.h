#pragma once

#include <cstdint>
#include <memory>

#include "egg/ToyShowcase.h"
#include "platform/audio/Clip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

class Controller;
class ResourceBank;
namespace platform {
class SoundPlayer;
}  // namespace platform

// The egg's authored values and opening state: everything a copy of the egg takes over as it
// is. Kept apart from the behaviour so that the compiler copies each of them, a new one too.
struct ClickMeFields {
    // The shared bank of egg pictures and showcase sounds.
    std::shared_ptr<const ResourceBank> resourcesObj;
    // Plays the tap, opening and showcase sounds.
    platform::Ref<platform::SoundPlayer> audioSource;
    // The tap sound of the wrapped eggs.
    platform::ClipRef crushedClip;
    // The tap sound of the other families, and the opening sound of every egg.
    platform::ClipRef eggOpenClip;
    // The game scene's controller, which turns the carousel.
    platform::Ref<Controller> controller;

    // The egg accepts opening taps; only the front egg has it set.
    bool enableClick = false;
    // While the front egg has it set, the front egg's attention shake is left out.
    bool unwrappingStarted = false;
    // The egg stands in the right role: a tap turns the carousel leftwards.
    bool rightEgg = false;
    // The egg stands in the left role: a tap turns the carousel rightwards.
    bool leftEgg = false;
    // The egg shows its toy instead of an egg picture; taps make the toy dance.
    bool unwrapped = false;
    // The rotation in degrees a fresh egg is given.
    float initialRotation = 0;
    // The toy number the last reveal counted in the collection: the bag index + 1.
    std::int32_t toyNumber = 0;
    // Opening taps so far: 0 to 3 between taps, back to 0 when the toy comes out.
    std::int32_t clickCounter = 0;
};

// The behaviour on each of the game scene's four eggs. A tap on the left or right egg asks the
// controller to turn that egg to the front. The front egg opens in four taps: three show the
// family's stage pictures, the fourth brings out a toy from the toy bag, which is counted,
// shown big with fireworks and sounds, dances when tapped, and flies off to the shelf; the same
// object then comes back as a fresh egg from the family button, or the bonus game starts.
//
// The tap count belongs to the egg object, not to the front role, so it survives turns and
// family changes.
class ClickMe : public platform::BehaviourOf<ClickMe>, public ClickMeFields {
public:
    static constexpr const char* kTypeName = "ClickMe";

    // The scale the toy grows to when it comes out.
    static constexpr platform::Vec3 kToyScale{6, 6, 6};
    // Where the toy is shown, a little above the front slot.
    static constexpr platform::Vec3 kToyPosition{0, 0.5f, -5};
    // Where the toy flies off to, the shelf in the top right corner.
    static constexpr platform::Vec3 kShelfPosition{7, 5, -5};
    // The scale the toy shrinks to on its way to the shelf.
    static constexpr platform::Vec3 kStoredScale{0.01f, 0.01f, 0.01f};

    ClickMe() = default;
    // A copy for a spawned egg, with a showcase that runs on the copy.
    ClickMe(const ClickMe& other);

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    void OnTap() override;
    void OnDestroyed() override;
    const platform::OperationTable& Operations() const override;

    // Asks the controller to bring this egg to the front, if it stands on a side.
    void TurnToFront();
    // Shows the toy: hides the rest of the scene, starts the fireworks and the surprise voice,
    // keeps the carousel still, counts the toy in the collection and starts its storage.
    void DisplayToy();
    // A routine: the toy grows in, is shown for 3 s, stops taking taps, flies to the shelf a
    // second later, and then either the bonus game starts or the carousel turns on and the egg
    // comes back fresh.
    platform::Routine StartStorageProcess();
    // Sends the toy off to the shelf with the drag sound: it shrinks, turns once and flies to
    // the top right corner over a second.
    void MoveToShelf();
    // Brings the egg back whole: it pops in from the current family's button into the left
    // slot with a new-egg sound and takes taps again.
    void DisplayEgg();

    // The showcase motions of the shown toy.
    // Plays one motion picked at random with its sound, unless one is still running.
    void ToyDance();
    // Turns the toy once about the z axis, in the direction of the sign of `rotateDir`.
    void Rotate(float rotateDir);
    // Scales the toy to the zoom-out scale.
    void ZoomOut();
    // Scales the toy to the zoom-in scale.
    void ZoomIn();
    // A routine: zoom out, then in.
    platform::Routine ToyZoom() const;
    // Shakes the toy in place.
    void ToyShake();
    // A routine: a shake, a hop to one side and back.
    platform::Routine ToyMove() const;
    // Plays the motion's delayed sound; scheduled by name after a zoom or a hop.
    void PlayTouchSound();

private:
    // Counts the opening tap with its sound and stage picture; the fourth brings out the toy.
    void OpenOneStage();
    // Draws a toy from the bag, counts it there and shows its picture.
    void TakeToyFromBag();
    // Points the showcase at this egg and its player, which a dance moves and sounds with.
    void AimShowcase();

    ToyShowcase showcase_{*this};
};
