#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "bonus/AutoDestroyParticles.h"
#include "bonus/Force.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/render/ParticleEffect.h"
#include "tests/ads/HostedGame.h"

using platform::Body;
using platform::ParticleEffect;
using platform::SceneObject;
using platform::Vec2;

namespace {

constexpr double kFrame = HostedGame::kFrame;

// Force pushes once, before its first frame, with a drawn push times 40 that it logs.
TEST(ForceTest, PushesOnceWithADrawnPushItLogs) {
    HostedGame game;
    game->GetLog().SetQuiet(true);
    SceneObject& star = game->CreateObject("Star");
    Body& body = star.Add<Body>();
    body.SetGravityScale(0);
    game->CreateAdded(star.Add<Force>());
    game.ClearRecord();
    // The push is added before the first frame and acts in the next physics step.
    game.Frame();
    EXPECT_NE(body.PendingForce().x, 0);
    game.Frame();

    const Vec2 pushed = body.Velocity();
    // One physics step of 0.02 s on a mass of 1: the change of speed is the force times 0.02.
    const float step = game->Time().physicsStep;
    EXPECT_GE(pushed.x, -Force::kMaxSideways * Force::kStrength * step - 1e-3f);
    EXPECT_LE(pushed.x, Force::kMaxSideways * Force::kStrength * step + 1e-3f);
    EXPECT_GE(pushed.y, Force::kMinUp * Force::kStrength * step - 1e-3f);
    EXPECT_LE(pushed.y, Force::kMaxUp * Force::kStrength * step + 1e-3f);
    const auto lines = game.LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind('(', 0), 0u) << lines.back();

    game->RunFor(0.5);
    EXPECT_NEAR(body.Velocity().x, pushed.x, 1e-4);
    EXPECT_NEAR(body.Velocity().y, pushed.y, 1e-4);
}

// The catch burst goes a second after its effect's duration, with its stars.
TEST(AutoDestroyParticlesTest, RemovesTheFinishedCatchBurst) {
    HostedGame game;
    SceneObject& burst = game->Spawn(game->Template("EggBurst"), {0, 0, 0}, 0);
    const std::weak_ptr<void> life = burst.LifeToken();
    ParticleEffect& effect = *burst.Get<ParticleEffect>();
    ASSERT_FALSE(effect.Loops());
    game.Frame();
    EXPECT_EQ(burst.Get<AutoDestroyParticles>()->thisParticleSystem.Get(), &effect);
    const double due = effect.Duration() + AutoDestroyParticles::kLinger;
    game->RunFor(due - 2 * kFrame);
    EXPECT_FALSE(life.expired());
    game->RunFor(3 * kFrame);
    EXPECT_TRUE(life.expired());
}

// A looping effect stays: the game scene's fireworks run for as long as the scene.
TEST(AutoDestroyParticlesTest, LeavesALoopingEffectAlone) {
    HostedGame game;
    game->LoadScene("gamescene");
    game.Frame();
    SceneObject& fireworks = game.Find("Fireworks");
    ASSERT_TRUE(fireworks.Get<ParticleEffect>()->Loops());
    game->CreateAdded(fireworks.Add<AutoDestroyParticles>());
    const std::weak_ptr<void> life = fireworks.LifeToken();
    game->RunFor(fireworks.Get<ParticleEffect>()->Duration() + 3);
    EXPECT_FALSE(life.expired());
}

}  // namespace
