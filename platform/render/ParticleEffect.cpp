/*
 * Spawns particles into one list and moves them frame by frame; nothing here draws them. Play
 * reseeds the random source, resets the timers and sends the first burst; from then on OnFrame
 * ages and moves what is alive, drops what has expired, and adds new particles while emission
 * lasts. Particles get world positions when they are born, so they don't follow the object
 * afterwards. ColorOf and SizeOf work out the current look from a particle's age and leave the
 * stored values alone.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"

namespace platform {

namespace {

constexpr float kTurn = 6.2831853f;

// FNV-1a: a portable hash, so an object's particles look the same on every machine.
std::uint64_t HashOf(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ULL;
    // Unsigned, so that bytes above 127 mix in the same way whether or not plain char is signed.
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    return hash;
}

Color Lighter(Color color, float towardsWhite) {
    return {color.r + (1 - color.r) * towardsWhite, color.g + (1 - color.g) * towardsWhite,
            color.b + (1 - color.b) * towardsWhite, color.a};
}

}  // namespace

// Live particles are kept, so calling this again adds to them; only OnShown clears them first.
void ParticleEffect::Play() {
    Engine& engine = GetEngine();
    // The path sets objects apart and the frame count sets plays apart, yet the same run seed,
    // path and frame give the same particles.
    random_.Seed(engine.Options().seed ^ HashOf(Object().Path()) ^
                 (static_cast<std::uint64_t>(engine.Time().frameCount) << 20));
    emitting_ = true;
    emittedFor_ = 0;
    emitCarry_ = 0;
    burstTimer_ = 0;
    if (shape_ == Shape::Firework) {
        EmitFirework(burst_);
    } else {
        Emit(burst_);
    }
}

void ParticleEffect::Stop() {
    emitting_ = false;
}

void ParticleEffect::OnShown() {
    if (playOnShown_) {
        // Shown again means starting over, without what was left from before.
        particles_.clear();
        Play();
    }
}

// The same angle places a particle and launches it, so with positive speeds it heads away from the
// origin. A count of zero or less sends nothing.
void ParticleEffect::Emit(int count) {
    const Vec2 origin = Object().Position().XY();
    const float scale = std::fabs(Object().WorldScale().x);
    for (int i = 0; i < count; ++i) {
        Particle particle;
        const float angle = random_.Range(0.0f, kTurn);
        const float speed = random_.Range(speedMin_, speedMax_) * scale;
        particle.position = origin + AreaPoint(angle, random_.Range(0.0f, 1.0f));
        particle.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        particle.lifetime = random_.Range(lifetimeMin_, lifetimeMax_);
        particle.size = random_.Range(sizeMin_, sizeMax_) * scale;
        particle.spin = random_.Range(-180.0f, 180.0f);
        // The index relies on Range leaving out its upper bound and on the list not being empty:
        // it starts with white, and ReadFields reports an empty list as a failure.
        particle.color =
            colors_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(colors_.size())))];
        particles_.push_back(particle);
    }
}

Vec2 ParticleEffect::AreaPoint(float angle, float reach) const {
    // The magnitude only, so a mirrored object (negative x scale) doesn't turn offsets inside out.
    const float scale = std::fabs(Object().WorldScale().x);
    const float height = spreadY_ < 0 ? spread_ : spreadY_;
    return Vec2{std::cos(angle) * spread_, std::sin(angle) * height} * (reach * scale);
}

void ParticleEffect::EmitFirework(int count) {
    if (count <= 0) {
        return;
    }
    const float scale = std::fabs(Object().WorldScale().x);
    // The burst's heart: anywhere in the emission area, evenly over it.
    const float where = random_.Range(0.0f, kTurn);
    // The area within a reach grows with its square, hence the root: a draw of 0.25 gives reach
    // 0.5, and the inner half of the radius holds just a quarter of the area.
    const Vec2 centre = Object().Position().XY() + AreaPoint(where, std::sqrt(random_.Value()));
    const Color color =
        colors_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(colors_.size())))];
    const float turn = random_.Range(0.0f, kTurn);
    for (int i = 0; i < count; ++i) {
        Particle particle;
        // Most sparks fly out on a ring at nearly the full speed; a few fill the inside.
        const bool ring = i % 4 != 3;
        // Even steps round the circle, 30 degrees apart for 12 sparks, with a jitter of about 4.6
        // degrees either way so the ring doesn't look mechanical.
        const float angle = turn + kTurn * static_cast<float>(i) / static_cast<float>(count) +
                            random_.Range(-0.08f, 0.08f);
        const float speed =
            (ring ? speedMax_ * random_.Range(0.82f, 1.0f) : random_.Range(speedMin_, speedMax_)) *
            scale;
        particle.position = centre;
        particle.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        particle.lifetime = random_.Range(lifetimeMin_, lifetimeMax_);
        particle.size = random_.Range(sizeMin_, sizeMax_) * scale;
        particle.spin = random_.Range(-180.0f, 180.0f);
        // Every sixth spark glints white, which reads as glitter.
        particle.color = i % 6 == 5 ? Lighter(color, 0.8f) : color;
        particles_.push_back(particle);
    }
    // The flash comes on top of the count and is an ordinary particle, so OnFrame ages it and
    // applies gravity to it too.
    Particle flash;
    flash.position = centre;
    flash.lifetime = 0.25f;
    flash.size = sizeMax_ * 4 * scale;
    flash.color = Lighter(color, 0.7f);
    flash.color.a *= 0.8f;
    particles_.push_back(flash);
}

void ParticleEffect::OnFrame() {
    const float dt = GetEngine().Time().frameTime;
    // Exponential decay makes the slowdown independent of the frame rate: two half steps multiply
    // to one whole step. A drag of 1 leaves about 37% of the velocity after a second.
    const float keep = drag_ > 0 ? std::exp(-drag_ * dt) : 1.0f;
    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.velocity = particle.velocity * keep;
        particle.velocity.y += gravity_ * dt;
        particle.position = particle.position + particle.velocity * dt;
        particle.rotation += particle.spin * dt;
    }
    // Expired particles go before new ones are added, so a newborn is first aged on the next
    // frame.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Checked only after the update above, so live particles still run out once emission has
    // stopped.
    if (!emitting_) {
        return;
    }
    emittedFor_ += dt;
    if (burstInterval_ > 0) {
        burstTimer_ += dt;
        // A long frame can owe several bursts: with an interval of 0.5 and 1.2 seconds on the
        // timer, two go out and 0.2 stays. The check for a positive interval keeps this loop
        // finite.
        while (burstTimer_ >= burstInterval_) {
            burstTimer_ -= burstInterval_;
            if (shape_ == Shape::Firework) {
                EmitFirework(burst_);
            } else {
                Emit(burst_);
            }
        }
    }
    // The fraction is carried over, or low rates would never emit: 30 per second at 60 frames per
    // second adds 0.5 a frame, so one particle every second frame. This steady stream scatters
    // even when the shape is Firework.
    emitCarry_ += rate_ * dt;
    const int due = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(due);
    Emit(due);
    // Tested after emitting, so the frame that reaches the duration still sends its particles.
    if (!loop_ && emittedFor_ >= duration_) {
        emitting_ = false;
    }
}

Color ParticleEffect::ColorOf(const Particle& particle) const {
    // A lifetime of zero counts as fully aged, which avoids the division and makes the particle
    // transparent.
    const float t =
        particle.lifetime > 0 ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
    Color color = particle.color;
    // Full strength for most of the life, then a quick fade.
    color.a *= 1 - t * t;
    return color;
}

float ParticleEffect::SizeOf(const Particle& particle) const {
    const float t =
        particle.lifetime > 0 ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
    // Linear over the life: with an endSize of 0.5, a particle at half its life shows at 0.75 of
    // its size.
    return particle.size * (1 + (endSize_ - 1) * t);
}

void ParticleEffect::ReadFields(FieldReader& fields) {
    fields.Optional("loop", loop_);
    fields.Optional("duration", duration_);
    fields.Optional("playOnShown", playOnShown_);
    sprite_ = fields.OptionalAsset<Sprite>("sprite");
    fields.Optional("layer", layer_);
    fields.Optional("order", order_);
    fields.Optional("rate", rate_);
    fields.Optional("burst", burst_);
    fields.Optional("burstInterval", burstInterval_);
    fields.Optional("speedMin", speedMin_);
    fields.Optional("speedMax", speedMax_);
    fields.Optional("lifetimeMin", lifetimeMin_);
    fields.Optional("lifetimeMax", lifetimeMax_);
    fields.Optional("sizeMin", sizeMin_);
    fields.Optional("sizeMax", sizeMax_);
    fields.Optional("gravity", gravity_);
    fields.Optional("spread", spread_);
    fields.Optional("spreadY", spreadY_);
    fields.Optional("drag", drag_);
    fields.Optional("stretch", stretch_);
    fields.Optional("endSize", endSize_);
    fields.Optional("glow", glow_);
    if (fields.Has("colors")) {
        std::vector<Color> colors;
        fields.Read("colors", colors);
        if (colors.empty()) {
            fields.Fail("colors", "needs at least one colour");
        }
        colors_ = std::move(colors);
    }
    fields.OptionalChoice("shape", shape_,
                          {{"scatter", Shape::Scatter}, {"firework", Shape::Firework}});
    std::string blend = "alpha";
    fields.Optional("blend", blend);
    if (blend != "alpha" && blend != "additive") {
        fields.Fail("blend", "expected alpha or additive");
    }
    additive_ = blend == "additive";
}

}  // namespace platform
