/*
 * Keeps running motions as records in one list and advances them in AfterRoutines, which writes
 * the new position, scale or rotation straight to the object. The calls that start a motion go
 * through Add and differ in the property they name and in when the start value is settled: at the
 * call, or from the object on the first advance. Tweens on one property of one object run side by
 * side, and the later one in the list writes last.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Engine.h"

namespace platform {

namespace {
// Durations are floats, and 0.3f is about 0.300000012, so an elapsed time of 0.3 would fall just
// short; the margin lets the tween finish in that frame instead of one later.
constexpr double kTimeEpsilon = 1e-7;
constexpr float kShakesPerSecond = 10.0f;  // how often a shake changes direction
}  // namespace

// The shakes draw from a generator of their own, so that shaking never shifts the game's
// shared random draws; it is seeded from the run's seed, so runs repeat.
Tweener::Tweener(Engine& engine) : engine_(engine), random_(engine.Options().seed ^ 0x5eedULL) {}

void Tweener::Add(SceneObject& object, Property property, Start begin, Vec3 from, Vec3 to,
                  float seconds, Ease ease) {
    tweens_.push_back(Tween{ObjectRef(object),
                            &object,
                            property,
                            ease,
                            engine_.Time().time,
                            seconds,
                            begin,
                            from,
                            to,
                            {}});
}

Vec3 Tweener::CurrentValue(const SceneObject& object, Property property) {
    switch (property) {
        case Property::Scale:
            return object.LocalScale();
        case Property::Rotation:
            // A rotation is a single angle and travels in x, with y and z at zero.
            return {object.LocalRotation(), 0, 0};
        case Property::Position:
        case Property::Shake:
            return object.Position();
    }
    return {};
}

void Tweener::MoveTo(SceneObject& object, Vec3 target, float seconds, Ease ease) {
    Add(object, Property::Position, Start::Current, {}, target, seconds, ease);
}

void Tweener::ScaleTo(SceneObject& object, Vec3 target, float seconds, Ease ease) {
    Add(object, Property::Scale, Start::Current, {}, target, seconds, ease);
}

void Tweener::ScaleFrom(SceneObject& object, Vec3 from, float seconds, Ease ease) {
    // Read before `from` overwrites it; during another scale tween this is the scale reached so
    // far.
    const Vec3 target = object.LocalScale();
    object.SetLocalScale(from);
    Add(object, Property::Scale, Start::Given, from, target, seconds, ease);
}

void Tweener::RotateBy(SceneObject& object, float degrees, float seconds, Ease ease) {
    // The delta waits in `to` until the first advance. From 10 degrees, 360 more runs from 10 to
    // 370, so a full turn is seen.
    Add(object, Property::Rotation, Start::CurrentPlusDelta, {}, {degrees, 0, 0}, seconds, ease);
}

void Tweener::RotateFrom(SceneObject& object, float fromDegrees, float seconds, Ease ease) {
    const float target = object.LocalRotation();
    object.SetLocalRotation(fromDegrees);
    Add(object, Property::Rotation, Start::Given, {fromDegrees, 0, 0}, {target, 0, 0}, seconds,
        ease);
}

void Tweener::Shake(SceneObject& object, Vec3 strength, float seconds, std::optional<Vec3> around) {
    Add(object, Property::Shake, around ? Start::Given : Start::Current, around.value_or(Vec3{}),
        strength, seconds, Ease::Linear);
    Tween& tween = tweens_.back();
    // For 0.5 seconds this is 5: a zero offset, four swings with reach 0.8, 0.6, 0.4 and 0.2, then
    // zero again, making five stretches of 0.1 seconds. The minimum of 2 leaves room for one swing
    // in the shortest shake.
    const int points = std::max(2, static_cast<int>(std::ceil(seconds * kShakesPerSecond)));
    tween.shakePoints.push_back(Vec3::Zero());
    for (int i = 1; i < points; ++i) {
        // Each swing goes the other way, and the reach dies away towards the end.
        const float reach = 1.0f - static_cast<float>(i) / static_cast<float>(points);
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;
        tween.shakePoints.push_back(Vec3{side * strength.x * random_.Range(0.5f, 1.0f),
                                         random_.Range(-1.0f, 1.0f) * strength.y,
                                         random_.Range(-1.0f, 1.0f) * strength.z} *
                                    reach);
    }
    tween.shakePoints.push_back(Vec3::Zero());
}

void Tweener::StopAll(const SceneObject& object) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.key == &object; });
}

int Tweener::CountOn(const SceneObject& object) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
        return t.key == &object && t.object.Get() != nullptr;
    }));
}

void Tweener::Apply(Tween& tween, float t) {
    SceneObject& object = *tween.object.Get();
    switch (tween.property) {
        case Property::Position:
            object.SetPosition(Lerp(tween.from, tween.to, EaseProgress(tween.ease, t)));
            break;
        case Property::Scale:
            object.SetLocalScale(Lerp(tween.from, tween.to, EaseProgress(tween.ease, t)));
            break;
        case Property::Rotation:
            object.SetLocalRotation(Lerp(tween.from.x, tween.to.x, EaseProgress(tween.ease, t)));
            break;
        case Property::Shake: {
            const auto& points = tween.shakePoints;
            const float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
            // With six points, t = 0.5 gives 2.5 along: index 2, halfway to point 3. At t = 1 the
            // cap holds the index at 4 with a local part of 1, so the last point is reached
            // without reading past it.
            const auto index = std::min(static_cast<std::size_t>(along), points.size() - 2);
            const float local = along - static_cast<float>(index);
            object.SetPosition(tween.from + Lerp(points[index], points[index + 1], local));
            break;
        }
    }
}

void Tweener::AfterRoutines() {
    const double now = engine_.Time().time;
    // Work on the list as it is now; tweens added while applying wait for the next frame.
    std::vector<Tween> running = std::move(tweens_);
    // A moved-from vector may hold anything valid; clearing makes it surely empty before new
    // tweens arrive.
    tweens_.clear();
    std::vector<Tween> kept;
    for (auto& tween : running) {
        if (!tween.object.Get()) {
            continue;
        }
        if (tween.begin != Start::Given) {
            // Tweens run in list order, so an earlier one that ended in this pass has already
            // written the value read here.
            tween.from = CurrentValue(*tween.object.Get(), tween.property);
            if (tween.begin == Start::CurrentPlusDelta) {
                tween.to = tween.from + tween.to;
            }
            // Marks the start as settled; otherwise the delta would be added again next frame.
            tween.begin = Start::Given;
        }
        const double elapsed = now - tween.start;
        const bool done = tween.seconds <= 0 || elapsed + kTimeEpsilon >= tween.seconds;
        Apply(tween, done ? 1.0f : static_cast<float>(elapsed / tween.seconds));
        if (!done) {
            kept.push_back(std::move(tween));
        }
    }
    kept.insert(kept.end(), std::make_move_iterator(tweens_.begin()),
                std::make_move_iterator(tweens_.end()));
    tweens_ = std::move(kept);
}

void Tweener::ObjectDestroyed(SceneObject& object) {
    StopAll(object);
}

Tweener& Tweens(const SceneObject& object) {
    Tweener* tweener = object.GetEngine().System<Tweener>();
    if (!tweener) {
        throw std::logic_error("the tween facility is not installed");
    }
    return *tweener;
}

}  // namespace platform
