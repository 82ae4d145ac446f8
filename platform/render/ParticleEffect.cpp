#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"

void ParticleEffect::Play() {
    emitting_ = true;
    emittedFor_ = 0;
    emitCarry_ = 0;
    burstTimer_ = 0;
    Emit(burst_);
}

void ParticleEffect::Stop() {
    emitting_ = false;
}

void ParticleEffect::OnShown() {
    if (playOnShown_) {
        Play();
    }
}

void ParticleEffect::Emit(int count) {
    Random& random = GetEngine().Rng();
    const Vec2 origin = Object().Position().XY();
    const float scale = std::fabs(Object().WorldScale().x);
    for (int i = 0; i < count; ++i) {
        Particle particle;
        const float angle = random.Range(0.0f, 6.2831853f);
        const float speed = random.Range(speedMin_, speedMax_) * scale;
        const float reach = random.Range(0.0f, spread_) * scale;
        particle.position = origin + Vec2{std::cos(angle) * reach, std::sin(angle) * reach};
        particle.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        particle.lifetime = random.Range(lifetimeMin_, lifetimeMax_);
        particle.size = random.Range(sizeMin_, sizeMax_) * scale;
        particle.spin = random.Range(-180.0f, 180.0f);
        particle.color =
            colors_[static_cast<std::size_t>(random.Range(0, static_cast<int>(colors_.size())))];
        particles_.push_back(particle);
    }
}

void ParticleEffect::OnFrame() {
    const float dt = GetEngine().Time().deltaTime;
    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.velocity.y += gravity_ * dt;
        particle.position = particle.position + particle.velocity * dt;
        particle.rotation += particle.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_) {
        return;
    }
    emittedFor_ += dt;
    if (burstInterval_ > 0) {
        burstTimer_ += dt;
        while (burstTimer_ >= burstInterval_) {
            burstTimer_ -= burstInterval_;
            Emit(burst_);
        }
    }
    emitCarry_ += rate_ * dt;
    const int due = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(due);
    Emit(due);
    if (!loop_ && emittedFor_ >= duration_) {
        emitting_ = false;
    }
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
    if (fields.Has("colors")) {
        std::vector<Color> colors;
        fields.Read("colors", colors);
        if (colors.empty()) {
            fields.Fail("colors", "needs at least one colour");
        }
        colors_ = std::move(colors);
    }
}
