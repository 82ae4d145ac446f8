#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/render/Sprite.h"

// A particle effect: while it emits, it sends out particles that move, fade and die; Stop
// ends the emission and the live particles run their course. With `playOnShown` it starts
// over each time its object is shown. Looping effects emit until stopped; others emit for
// `duration` seconds of game time.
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

    void OnShown() override;
    void OnFrame() override;
    void ReadFields(FieldReader& fields) override;

private:
    void Emit(int count);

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
    float spread_ = 1.5f;  // radius of the emission area, world units
    std::vector<Color> colors_{Color::White()};

    // State.
    bool emitting_ = false;
    float emittedFor_ = 0;
    float emitCarry_ = 0;
    float burstTimer_ = 0;
    std::vector<Particle> particles_;
};
