#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "egg/ToyShowcase.h"
#include "platform/audio/Clip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class ResourceBank;
namespace platform {
class SoundPlayer;
class Text;
}  // namespace platform

// The shelf controller's authored values and state: everything a copy takes over as it is.
// Kept apart from the behaviour so that the compiler copies each of them, a new one too.
struct ShelfControllerFields {
    // The number of sparkle bursts around the shown copy.
    static constexpr std::size_t kSparkleBursts = 9;

    // Scene values.
    // The background; it gets one of the bank's backgrounds at random.
    platform::ObjectRef bg;
    // The shared bank that holds the backgrounds.
    std::shared_ptr<const ResourceBank> resourcesObj;
    // The shelf slots in page order, each with a sprite drawer, a box collider and, as its first
    // child, the part of the slot the shown copy leaves out.
    std::vector<platform::ObjectRef> toys;
    // The count label of each slot, in the order of `toys`.
    std::vector<platform::Ref<platform::Text>> scores_text;
    // The page buttons, hidden while a copy is shown.
    platform::ObjectRef navButtonsGO;
    // The shelf with its slots, hidden while a copy is shown.
    platform::ObjectRef shelfGO;
    // Plays every sound of the scene.
    platform::Ref<platform::SoundPlayer> audio;
    // Played when a shelf toy is tapped.
    platform::ClipRef trinkleSound;
    // The showcase sounds 1, 2 and 3.
    platform::ClipRef sound1;
    platform::ClipRef sound2;
    platform::ClipRef sound3;
    // One sparkle burst (a template).
    const platform::SceneObject* sparklesBlastTemplate = nullptr;
    // The page label.
    platform::Ref<platform::Text> indexText;
    // Where the shown copy stands, and where its hop comes back to.
    platform::Vec3 toyPos{0, 0.5f, 0};

    // State.
    // The bursts spawned for the shown copy.
    std::array<platform::ObjectRef, kSparkleBursts> sparklesBlastObjects;
    // A copy is shown.
    bool showingToy = false;
    // Input comes from touches rather than the mouse.
    bool isTouchDevice = false;
    // The page shown: 0 or 1.
    std::int32_t currentIndex = 0;
    // The bag's toy count when the scene was made; bag indices at or above it are not shown.
    std::int32_t toysCount = 0;
    // The shown copy of a tapped toy, the showcase's target; none while browsing.
    platform::ObjectRef instance;
};

// The shelf scene's controller. It shows the toys of the toy bag on two pages, half the bag
// each, every toy with how often it came out of an egg in this run: found toys in colour and
// tappable, the others as black silhouettes that ignore taps. A tap on a found toy brings a
// big copy of it to the middle with sparkles, and taps on the copy play the toy showcase
// motions. `Resume` (the back button) or the escape key close the copy; from the shelf itself
// they lead back to the game scene, the button with a native ad on the way, the key without.
class ShelfController : public platform::BehaviourOf<ShelfController>,
                        public ShelfControllerFields {
public:
    static constexpr const char* kTypeName = "ShelfController";

    // The scale the shown copy grows to.
    static constexpr platform::Vec3 kShownScale{8, 8, 8};
    // The angles in degrees the shown copy turns in from, one drawn at each tap.
    static constexpr std::array<float, 14> kStartAngles{315, 270, 225,  180,  135,  90,   45,
                                                        -45, -90, -135, -180, -225, -270, -315};
    // The showcase zoom scales of the shown copy.
    static constexpr float kZoomOutScale = 3;
    static constexpr float kZoomInScale = 4;

    ShelfController() = default;
    // A copy with a showcase that runs on the copy.
    ShelfController(const ShelfController& other);

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;
    const platform::OperationTable& Operations() const override;

    // Goes to the first page, with a native ad when the page changes.
    void ScrollUp();
    // Goes to the second page, with a native ad when the page changes.
    void ScrollDown();
    // Closes the shown copy with its sound and sparkles, or, while browsing, leaves for the game
    // scene with a native ad.
    void Resume();
    // Plays the clip of that name once on the scene's player.
    void PlaySound(const std::string& clipName);

    // The showcase motions of the shown copy.
    // Plays one motion picked at random with its sound, unless one is still running.
    void ToyDance();
    // Turns the copy once about the z axis, in the direction of the sign of `rotateDir`.
    void Rotate(float rotateDir);
    // Scales the copy to the zoom-out scale.
    void ZoomOut();
    // Scales the copy to the zoom-in scale.
    void ZoomIn();
    // A routine: zoom out, then in.
    platform::Routine ToyZoom() const;
    // Shakes the copy in place.
    void ToyShake();
    // A routine: a shake, a hop to one side and back to `toyPos`.
    platform::Routine ToyMove() const;
    // Plays the motion's delayed sound; scheduled by name after a zoom or a hop.
    void PlayTouchSound();
    // The clip the next PlayTouchSound plays.
    const platform::ClipRef& currentClip() const { return showcase_.CurrentClip(); }

private:
    // Fills the slots of the current page from the toy bag.
    void PopulateShelf();
    // Writes the page number into the page label.
    void SetPageLabel();
    // Changes to the page, refills the shelf and asks for a native ad; nothing when it is shown.
    void GoToPage(std::int32_t page);
    // The screen point of this frame's new press, touch or click, if any.
    std::optional<platform::Vec2> NewPress() const;
    // Brings a big copy of the tapped slot to the middle, with its sound and sparkles.
    void ShowToy(const platform::SceneObject& slot);
    // Takes the shown copy away and shows the shelf and its buttons again.
    void CloseCopy();
    // A routine: spawns the nine sparkle bursts around the copy, one a frame.
    platform::Routine EnableSparkles();

    ToyShowcase showcase_{*this};
};
