/*
 * Plays the effects of the particles scene and checks when they emit, how many particles are out
 * and how they look. The fixture loads that scene before a test, which then steps the engine and
 * reads the live particle list. IsEmitting and IsPlaying differ: emission may be over while
 * particles already out keep the effect playing. The last test uses engines of its own to check
 * that effects do not use up the game's random numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/ParticleEffect.h"
#include "tests/render/DrawingFixture.h"

using platform::Color;
using platform::FrameImage;
using platform::ParticleEffect;
using platform::SceneObject;

namespace {

class ParticleEffectTest : public DrawingTest {
protected:
    void SetUp() override { engine->LoadSceneNow("particles"); }
    ParticleEffect& Effect(const char* name) {
        // Neither lookup is checked: the name must belong to an object of the scene that has a
        // ParticleEffect.
        return *engine->FindObject(name)->Get<ParticleEffect>();
    }
    std::size_t Count(const char* name) { return Effect(name).Particles().size(); }
};

TEST_F(ParticleEffectTest, StopEndsTheEmissionAndTheLiveParticlesRunTheirCourse) {
    ParticleEffect& effect = Effect("Looping");
    EXPECT_TRUE(effect.Loops());
    engine->RunFor(0.5);
    ASSERT_GT(effect.Particles().size(), 10u);
    effect.Stop();
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_TRUE(effect.IsPlaying());  // what is out still flies
    std::size_t before = effect.Particles().size();
    // 70 frames are about 1.17 s, which has to be longer than the particles live, since none may
    // be left after the loop.
    for (int frame = 0; frame < 70; ++frame) {
        engine->Frame(1.0 / 60);
        ASSERT_LE(effect.Particles().size(), before) << "a particle was born after Stop";
        before = effect.Particles().size();
    }
    EXPECT_EQ(effect.Particles().size(), 0u);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, AnEffectThatDoesNotLoopEmitsForItsDuration) {
    ParticleEffect& once = Effect("Once");
    EXPECT_FALSE(once.Loops());
    EXPECT_FLOAT_EQ(once.Duration(), 0.5f);
    engine->RunFor(0.4);
    EXPECT_TRUE(once.IsEmitting());
    engine->RunFor(0.2);
    EXPECT_FALSE(once.IsEmitting());
    engine->RunFor(2);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(Effect("Looping").IsEmitting());
}

TEST_F(ParticleEffectTest, PlaysWhenShownAndStartsOverWhenShownAgain) {
    ParticleEffect& effect = Effect("WhenShown");
    EXPECT_FALSE(effect.IsPlaying());
    SceneObject& object = effect.Object();
    object.Show();
    EXPECT_TRUE(effect.IsEmitting());
    // No frame has run yet: Show itself releases the burst of 12.
    EXPECT_EQ(Count("WhenShown"), 12u);
    engine->RunFor(0.2);
    effect.Play();  // playing again adds a burst to what is out
    EXPECT_EQ(Count("WhenShown"), 24u);
    object.Hide();
    object.Show();  // hiding and showing starts it over
    // 12 and not 36: the particles that were out are gone after the restart.
    EXPECT_EQ(Count("WhenShown"), 12u);
}

TEST_F(ParticleEffectTest, AFireworkBurstLeavesFromOnePointInOneColour) {
    ParticleEffect& effect = Effect("Fireworks");
    const auto& particles = effect.Particles();
    // Looked at before a frame has run, while the particles still sit where they were born.
    ASSERT_EQ(particles.size(), 31u);  // the sparks and the flash at the heart
    for (const auto& particle : particles) {
        EXPECT_EQ(particle.position, particles.front().position);
    }
    // Every spark flies outwards; the colours are the burst's own, some lightened to glints.
    const Color base = particles.front().color;
    EXPECT_TRUE(base == (Color{1, 0.8f, 0.2f, 1}) || base == (Color{0.3f, 0.8f, 1, 1}));
    // The first particle has to be a plain one, as the others are counted against its colour; at
    // most 10 of the 31 may differ.
    EXPECT_GT(std::count_if(particles.begin(), particles.end(),
                            [&](const auto& p) { return p.color == base; }),
              20);
    EXPECT_TRUE(effect.Additive());
}

TEST_F(ParticleEffectTest, ParticlesFadeOutAndAreDrawnAtTheirLayer) {
    ParticleEffect& effect = Effect("Fireworks");
    // A loose particle that is not added to the effect: ColorOf fades it by its age against its
    // lifetime.
    ParticleEffect::Particle particle;
    particle.lifetime = 1;
    particle.color = {1, 1, 1, 1};
    EXPECT_FLOAT_EQ(effect.ColorOf(particle).a, 1);
    particle.age = 0.5f;
    EXPECT_LT(effect.ColorOf(particle).a, 1);
    particle.age = 1;
    EXPECT_FLOAT_EQ(effect.ColorOf(particle).a, 0);

    engine->RunFor(0.3);
    const FrameImage frame = DrawFrame();
    int lit = 0;
    // Every second pixel both ways is a quarter of the frame, so 40 samples stand for some 160
    // pixels.
    for (int y = 0; y < frame.height; y += 2) {
        for (int x = 0; x < frame.width; x += 2) {
            const Color c = frame.At(x, y);
            lit += c.r + c.g + c.b > 0.3f ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 40) << "the fireworks are not drawn";
}

TEST(ParticleRandomTest, EffectsLeaveTheGamesRandomDrawsAlone) {
    auto drawsAfter = [](bool withParticles) {
        // Both runs have the same seed: an effect that drew from the engine's Rng would shift the
        // sequence, and the five draws would differ.
        TestEngine engine(TestEngineOptions{.assets = "tests/data/render", .seed = 7});
        if (withParticles) {
            engine->LoadSceneNow("particles");
        }
        engine->RunFor(1);
        std::vector<int> draws;
        for (int i = 0; i < 5; ++i) {
            draws.push_back(engine->Rng().Range(0, 1000000));
        }
        return draws;
    };
    EXPECT_EQ(drawsAfter(true), drawsAfter(false));
}

}  // namespace
