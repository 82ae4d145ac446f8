#include <gtest/gtest.h>

#include <string>

#include "collection/Gallery.h"
#include "egg/StaticValues.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "tests/support/FakeJavaHost.h"
#include "tests/support/TestEngine.h"

using platform::Camera;
using platform::ParticleEffect;
using platform::Vec3;

namespace {

// The reveal's fireworks burst inside the view, not above it: on the narrowest landscape screen
// (4:3, where the view is just the play area) every spark of a whole show, from the first
// burst until the last spark dies, stays on the screen.
TEST(RevealFireworksTest, EverySparkStaysOnTheNarrowestLandscapeScreen) {
    StaticValues::ResetForTests();
    Gallery::ResetForTests();
    TestEngine engine(
        TestEngineOptions{.assets = "assets", .screenWidth = 1024, .screenHeight = 768});
    engine->AddSystem<FakeJavaHost>(*engine).SetBoolField("EnableAD", false);
    engine->LoadSceneNow("gamescene");
    engine->Frame(1.0 / 60);
    const Camera& camera = *Camera::Main(*engine);
    const Vec3 view = camera.Object().Position();
    ParticleEffect& fireworks = *engine->FindPath("Fireworks")->Get<ParticleEffect>();

    fireworks.Play();
    int sparks = 0;
    for (int frame = 0; frame < 5 * 60 && fireworks.IsPlaying(); ++frame) {
        if (frame == 150) {
            fireworks.Stop();  // as the reveal does after 2.5 s
        }
        engine->Frame(1.0 / 60);
        for (const ParticleEffect::Particle& spark : fireworks.Particles()) {
            const float half = fireworks.SizeOf(spark) / 2;
            ++sparks;
            ASSERT_TRUE(std::abs(spark.position.x - view.x) + half <= camera.HalfWidth() &&
                        spark.position.y - view.y + half <= camera.OrthographicSize())
                << "a spark at " << spark.position.x << "," << spark.position.y << " in frame "
                << frame;
        }
    }
    EXPECT_FALSE(fireworks.IsPlaying());
    EXPECT_GT(sparks, 1000);
    StaticValues::ResetForTests();
    Gallery::ResetForTests();
}

}  // namespace
