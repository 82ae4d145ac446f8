#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"

namespace platform {

// A particle effect: while it emits, it sends out particles that move, fade and die; Stop
// ends the emission and the live particles run their course. With `playOnShown` it starts
// over each time its object is shown. Looping effects emit until stopped; others emit for
// `duration` seconds of game time. Shape "scatter" sprays particles over the emission area;
// "firework" sends each burst out as a ring from one random point of the area, in one colour,
// with a flash at its heart. Particles draw from the effect's own random source (seeded from
// the run's seed), so an effect never changes the game's random draws.
class ParticleEffect : public BehaviourOf<ParticleEffect> {
public:
    static constexpr const char* kTypeName = "ParticleEffect";

    struct Particle {
        Vec2 position;  // world units
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.2f;  // world units
        float spin = 0;
        float rotation = 0;
        Color color;
    };

    // Starts emitting (from the beginning).
    void Play();
    // Stops emitting; live particles finish.
    void Stop();
    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    bool Loops() const { return loop_; }
    float Duration() const { return duration_; }
    const std::vector<Particle>& Particles() const { return particles_; }
    const SpriteRef& ParticleSprite() const { return sprite_; }
    const std::string& Layer() const { return layer_; }
    int Order() const { return order_; }
    // Whether particles add their light to what is behind them (glow) rather than cover it.
    bool Additive() const { return additive_; }
    // How far a particle is drawn stretched along its motion, seconds of travel (0: round).
    float Stretch() const { return stretch_; }
    // The strength of the soft halo drawn around each particle (0: none).
    float Glow() const { return glow_; }
    // The colour a particle shows now: its own, fading out towards the end of its life.
    Color ColorOf(const Particle& particle) const;
    // The size a particle shows now, world units: from its size to `endSize` times it.
    float SizeOf(const Particle& particle) const;

    void OnShown() override;
    void OnFrame() override;
    void ReadFields(FieldReader& fields) override;

    enum class Shape { Scatter, Firework };

private:
    void Emit(int count);
    void EmitFirework(int count);
    // A point of the emission area at `reach` (0 to 1 of the area's size) in direction `angle`.
    Vec2 AreaPoint(float angle, float reach) const;

    // Authored values.
    bool loop_ = false;
    float duration_ = 1;
    bool playOnShown_ = true;
    SpriteRef sprite_;
    std::string layer_ = "default";
    int order_ = 10;
    float rate_ = 30;          // particles per second while emitting
    int burst_ = 0;            // particles sent at once when playing starts
    float burstInterval_ = 0;  // > 0: a new burst every so many seconds while emitting
    float speedMin_ = 1;
    float speedMax_ = 3;
    float lifetimeMin_ = 0.8f;
    float lifetimeMax_ = 1.5f;
    float sizeMin_ = 0.1f;
    float sizeMax_ = 0.3f;
    float gravity_ = -2;   // world units per second squared
    float spread_ = 1.5f;  // half the emission area's width (a disc's radius), world units
    // Half the emission area's height when it is flatter than a disc (fireworks kept below the
    // top of the screen); negative: a disc of radius `spread`.
    float spreadY_ = -1;
    std::vector<Color> colors_{Color::White()};
    Shape shape_ = Shape::Scatter;
    bool additive_ = false;  // "blend": "alpha" or "additive"
    float drag_ = 0;         // share of speed lost per second
    float stretch_ = 0;
    float endSize_ = 1;
    float glow_ = 0;

    // State.
    bool emitting_ = false;
    float emittedFor_ = 0;
    float emitCarry_ = 0;
    float burstTimer_ = 0;
    std::vector<Particle> particles_;
    Random random_;
};

}  // namespace platform
