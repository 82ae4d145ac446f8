#include <algorithm>
#include <string>
#include <vector>

#include "bonus/BonusBgScript.h"
#include "egg/ResourceBank.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/render/Camera.h"
#include "tests/scenes/BonusSceneFixture.h"

using platform::Camera;
using platform::Clip;
using platform::Input;
using platform::Key;
using platform::SceneObject;
using platform::SoundPlayer;
using platform::SpriteDrawer;
using platform::SpriteRef;

namespace {

using Strings = std::vector<std::string>;

}  // namespace

// Creation: a backdrop from the bank, the clapping on the camera's player, an interstitial.
TEST_F(BonusSceneTest, CreationPicksABackdropClapsAndAsksForAnInterstitial) {
    game.ClearRecord();
    Enter();
    const auto& backdrops = Bonus().resourcesObj->backGrounds;
    const SpriteRef shown = game.Find("Background").Get<SpriteDrawer>()->GetSprite();
    EXPECT_NE(std::find(backdrops.begin(), backdrops.end(), shown), backdrops.end());
    EXPECT_EQ(Sounds(), Strings{"claps@WorldCamera"});
    EXPECT_EQ(game.HostMethods(), Strings{"ADShowChaPing"});
    EXPECT_TRUE(Errors().empty());
}

// Without the ad facade the interstitial request fails inside creation; the rest plays.
TEST_F(BonusSceneTest, WithoutTheAdFacadeTheSceneStillPlays) {
    game->Destroy(game.Facade().Object());
    game.ClearRecord();
    Enter();
    EXPECT_EQ(Sounds(), Strings{"claps@WorldCamera"});
    EXPECT_TRUE(game.HostMethods().empty());
    // The other error is the launch scene's picture loader, whose first frame came first: it
    // re-applies the facade's loading pictures.
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[0].find("LoadImage.OnFirstFrame"), std::string::npos) << Errors()[0];
    RunTo(3.5);
    EXPECT_EQ(Bonus().Spawned(), 1);
}

struct BoundsCase {
    const char* name;
    int width;
    int height;
    float rightX;
};

class SpawnBoundsTest : public BonusSceneTest, public ::testing::WithParamInterface<BoundsCase> {};

// The spawn bounds come from the camera (size 5) and the screen: lowerY = 2h + 1, and x keeps a
// unit away from both edges. Every egg of the round starts within them.
TEST_P(SpawnBoundsTest, FollowTheCameraAndTheScreen) {
    Enter(GetParam().width, GetParam().height);
    BonusController& bonus = Bonus();
    // A portrait screen shows more height, so the whole play width stays in view.
    const float size = Camera::Main(*game)->OrthographicSize();
    EXPECT_FLOAT_EQ(bonus.lowerY, 2 * size + 1);
    EXPECT_NEAR(bonus.rightX, GetParam().rightX, 1e-4);
    EXPECT_NEAR(bonus.leftX, -GetParam().rightX, 1e-4);
    EXPECT_EQ(bonus.bonusTime, StaticValues::bonusTime);
    RunTo(31.5);
    ASSERT_FALSE(spawns.empty());
    for (const Spawn& spawn : spawns) {
        EXPECT_GE(spawn.position.x, bonus.leftX);
        EXPECT_LE(spawn.position.x, bonus.rightX);
        EXPECT_FLOAT_EQ(spawn.position.z, BonusController::kEggDepth);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SpawnBoundsTest,
                         ::testing::Values(BoundsCase{"Landscape1920x1080", 1920, 1080, 7.88889f},
                                           BoundsCase{"Portrait1080x1920", 1080, 1920, 5.66667f},
                                           BoundsCase{"Wide2400x1080", 2400, 1080, 10.11111f},
                                           BoundsCase{"Tablet1024x768", 1024, 768, 5.66667f}),
                         [](const auto& test) { return std::string(test.param.name); });

// The timetable on game time: the banner for 3 s, shrinking and hidden at 3.4 s, the overlay
// faded in twenty steps and hidden at 4.05 s, an egg every 0.5 s from 3.4 s to 31.4 s, and
// the shelf at 36.4 s with the collection saved first.
TEST_F(BonusSceneTest, TheTimetableRunsFromBannerToShelf) {
    Enter();
    SceneObject& banner = game.Find("Banner");
    SceneObject& overlay = game.Find("Overlay");
    SpriteDrawer& overlayDrawer = *overlay.Get<SpriteDrawer>();
    const float bannerScale = banner.LocalScale().x;

    RunTo(3.0 - kFrame / 2);
    EXPECT_TRUE(banner.IsShown());
    EXPECT_FLOAT_EQ(banner.LocalScale().x, bannerScale);
    EXPECT_FLOAT_EQ(overlayDrawer.GetColor().a, 1);
    EXPECT_TRUE(spawns.empty());

    RunTo(3.4 - kFrame / 2);
    EXPECT_TRUE(banner.IsShown());
    EXPECT_LT(banner.LocalScale().x, 0.1f);
    EXPECT_GT(banner.LocalScale().x, 0);
    EXPECT_LT(overlayDrawer.GetColor().a, 0.7f);
    EXPECT_TRUE(spawns.empty());
    RunTo(3.4 + kFrame / 2);
    EXPECT_FALSE(banner.IsShown());
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_NEAR(spawns[0].at, 3.4, kFrame / 2);

    RunTo(4.05 - kFrame / 2);
    EXPECT_TRUE(overlay.IsShown());
    EXPECT_NEAR(overlayDrawer.GetColor().a, 0, 1e-5);
    EXPECT_EQ(overlayDrawer.GetColor().r, 1);
    RunTo(4.05 + kFrame / 2);
    EXPECT_FALSE(overlay.IsShown());

    RunTo(31.4 + kFrame / 2);
    EXPECT_FALSE(Bonus().spawnEggs);
    ASSERT_EQ(spawns.size(), 56u);
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        EXPECT_NEAR(spawns[i].at, 3.4 + 0.5 * static_cast<double>(i), kFrame / 2) << i;
    }

    game.ClearRecord();
    RunTo(36.4 - kFrame / 2);
    EXPECT_EQ(game->ActiveSceneName(), "bonusscene");
    EXPECT_EQ(spawns.size(), 56u);
    EXPECT_TRUE(SavesAndScenes().empty());
    game.Frame();
    EXPECT_EQ(SavesAndScenes(), (Strings{"save", "scene shelfscene"}));
    EXPECT_NEAR(game->GetRecorder().OfKind("scene").back().t - firstFrame, 36.4, kFrame / 2);
    EXPECT_EQ(game->ActiveSceneName(), "shelfscene");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The first four eggs start at lowerY, eggs 5 to 12 between 10 and lowerY (lowerY is 11 here,
// so the draw takes its bounds the other way round), and later ones between lowerY and 20.
TEST_F(BonusSceneTest, SpawnHeightsFollowTheEggCount) {
    Enter(1920, 1080);
    RunTo(31.5);
    ASSERT_EQ(spawns.size(), 56u);
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        const float y = spawns[i].position.y;
        SCOPED_TRACE(i);
        if (i < 4) {
            EXPECT_EQ(y, 11.0f);
        } else if (i < 12) {
            EXPECT_GE(y, 10.0f);
            EXPECT_LE(y, 11.0f);
        } else {
            EXPECT_GE(y, 11.0f);
            EXPECT_LE(y, 20.0f);
        }
    }
    // The late band is used, not only its lower end.
    const bool high = std::any_of(spawns.begin() + 12, spawns.end(),
                                  [](const Spawn& s) { return s.position.y > 15; });
    EXPECT_TRUE(high);
}

// While game time stands still (a rewarded video), the timetable, the fade and the spawning
// stand still with it.
TEST_F(BonusSceneTest, StoppedGameTimeStopsTheTimetable) {
    Enter();
    RunTo(3.6);
    const std::size_t spawned = spawns.size();
    const float alpha = game.Find("Overlay").Get<SpriteDrawer>()->GetColor().a;
    game->Time().gameTimeScale = 0;
    for (int frame = 0; frame < 300; ++frame) {
        game.Frame();
    }
    EXPECT_EQ(Bonus().Spawned(), static_cast<std::int32_t>(spawned));
    EXPECT_EQ(game.Find("Overlay").Get<SpriteDrawer>()->GetColor().a, alpha);
    game->Time().gameTimeScale = 1;
    RunTo(36.4 - kFrame / 2);
    EXPECT_EQ(game->ActiveSceneName(), "bonusscene");
    RunTo(36.4 + kFrame / 2);
    EXPECT_EQ(game->ActiveSceneName(), "shelfscene");
}

// The back key does nothing here: the round plays on to the shelf.
TEST_F(BonusSceneTest, TheBackKeyIsIgnored) {
    Enter();
    for (double at : {1.0, 5.0, 20.0}) {
        RunTo(at);
        game->System<Input>()->QueueKey(Key::Escape);
        game.Frame();
        EXPECT_EQ(game->ActiveSceneName(), "bonusscene");
        EXPECT_FALSE(game->HasPendingSceneLoad());
        EXPECT_FALSE(game->QuitRequested());
    }
    RunTo(36.4 + kFrame / 2);
    EXPECT_EQ(game->ActiveSceneName(), "shelfscene");
}

// PlaySound plays on the clapping's player, over what it plays already.
TEST_F(BonusSceneTest, PlaySoundOverlapsOnTheScenePlayer) {
    Enter();
    SoundPlayer& player = *Bonus().audioSource;
    ASSERT_TRUE(player.IsPlaying());
    game.ClearRecord();
    Bonus().Call("PlaySound", std::string("surprise_wow"));
    Bonus().PlaySound(game->GetAssets().Get<Clip>("trinkets"));
    EXPECT_EQ(Sounds(), (Strings{"surprise_wow@WorldCamera", "trinkets@WorldCamera"}));
    EXPECT_EQ(&player.Object(), &game.Find("WorldCamera"));
    EXPECT_TRUE(player.IsPlaying());
}

// The decoration turns at its speed in degrees per second of game time.
TEST_F(BonusSceneTest, TheDecorationTurns) {
    Enter();
    SceneObject& decoration = game.Find("Sunburst");
    const float speed = decoration.Get<BonusBgScript>()->speed;
    const float before = decoration.LocalRotation();
    RunTo(2.0);
    EXPECT_NEAR(decoration.LocalRotation() - before, speed * 2.0, speed * kFrame * 1.5);
}
