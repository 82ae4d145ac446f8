#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Easing.h"

namespace platform {

class Engine;

// The tween facility: motions of position, scale and rotation over seconds of scaled game
// time. Tweens advance after routines each frame; a tween whose object is gone ends silently.
class Tweener : public EngineSystem {
public:
    explicit Tweener(Engine& engine);

    // Moves the object to a world position.
    void MoveTo(SceneObject& object, Vec3 target, float seconds, Ease ease = Ease::OutExpo);
    // Scales the object (its local scale) to the target.
    void ScaleTo(SceneObject& object, Vec3 target, float seconds, Ease ease = Ease::OutExpo);
    // Sets the scale to `from` now and tweens it back to the scale it had.
    void ScaleFrom(SceneObject& object, Vec3 from, float seconds, Ease ease = Ease::OutExpo);
    // Turns the object by the given degrees relative to its current rotation (full turns too).
    void RotateBy(SceneObject& object, float degrees, float seconds, Ease ease = Ease::OutExpo);
    // Sets the rotation to `fromDegrees` now and tweens it back to the rotation it had.
    void RotateFrom(SceneObject& object, float fromDegrees, float seconds,
                    Ease ease = Ease::OutExpo);
    // Shakes the position by a random offset up to `strength` that dies away; the object ends
    // where it started, or at `around` when that is given (a shake asked for while a move to
    // that point is still finishing).
    void Shake(SceneObject& object, Vec3 strength, float seconds,
               std::optional<Vec3> around = std::nullopt);

    // Stops every tween of the object where it is.
    void StopAll(const SceneObject& object);
    // The number of tweens running on the object.
    int CountOn(const SceneObject& object) const;

    void AfterRoutines() override;
    void ObjectDestroyed(SceneObject& object) override;

private:
    enum class Property { Position, Scale, Rotation, Shake };
    // Where a tween starts: from values given when it was made, or from the object as it is
    // when the tween first advances, so a tween made while another on the same property ends
    // in this frame starts where that one ends.
    enum class Start { Given, Current, CurrentPlusDelta };
    struct Tween {
        ObjectRef object;
        const SceneObject* key;
        Property property;
        Ease ease;
        double start;
        float seconds;
        Start begin;
        Vec3 from;
        Vec3 to;                        // for CurrentPlusDelta: the delta until the tween starts
        std::vector<Vec3> shakePoints;  // offsets the shake passes through
    };

    void Add(SceneObject& object, Property property, Start begin, Vec3 from, Vec3 to, float seconds,
             Ease ease);
    static Vec3 CurrentValue(const SceneObject& object, Property property);
    static void Apply(Tween& tween, float t);

    Engine& engine_;
    Random random_;
    std::vector<Tween> tweens_;
};

// The tween facility of the object's engine.
Tweener& Tweens(const SceneObject& object);

}  // namespace platform
