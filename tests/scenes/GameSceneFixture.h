#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ads/module/ChestPanel.h"
#include "collection/Gallery.h"
#include "egg/ClickMe.h"
#include "egg/Controller.h"
#include "egg/StaticValues.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/InterfaceSystem.h"
#include "tests/ads/HostedGame.h"
#include "tests/support/RecordedLines.h"

// The real game scene on the headless engine, entered as the app enters it: the launch scene
// first (it brings the ad facade and the toy bag), then "gamescene", created at the end of the
// first frame. Times are counted from the game scene's creation.
class GameSceneTest : public ::testing::Test {
protected:
    static constexpr double kFrame = HostedGame::kFrame;
    // The eggs' places in the scene file, in the order of the roles they start in.
    static constexpr std::array<platform::Vec3, 4> kSlots{Controller::pos_1, Controller::pos_2,
                                                          Controller::pos_3, Controller::pos_4};

    GameSceneTest() {
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
        game.Host().SetBoolField("EnableAD", false);
        game->LoadScene("gamescene");
        game.Frame();
        created = game->Time().time;
    }
    ~GameSceneTest() override {
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
    }

    Controller& Ctl() { return *game->Find<Controller>(); }
    // The egg that the scene file calls EggN (1 to 4).
    platform::SceneObject& Egg(int n) { return game.Find("Eggs/Egg" + std::to_string(n)); }
    // The egg in a role: 1 front, 2 left, 3 back, 4 right.
    platform::SceneObject& Role(int role) {
        Controller& c = Ctl();
        const std::array<platform::ObjectRef*, 4> roles{&c.GO_1, &c.GO_2, &c.GO_3, &c.GO_4};
        return **roles.at(role - 1);
    }
    static ClickMe& Flags(platform::SceneObject& egg) { return *egg.Get<ClickMe>(); }
    static platform::SpriteDrawer& Drawer(platform::SceneObject& egg) {
        return *egg.Get<platform::SpriteDrawer>();
    }
    static platform::SpriteDrawer& ChildDrawer(platform::SceneObject& egg) {
        return *egg.FirstChild()->Get<platform::SpriteDrawer>();
    }

    // Runs frames up to the last one that comes no later than the given seconds after the
    // game scene's creation.
    void RunTo(double sinceCreation) {
        while (game->Time().time + kFrame <= created + sinceCreation + 1e-9) {
            game.Frame();
        }
    }
    double Now() { return game->Time().time - created; }

    // Plays the start of the visit: the eggs have come in, the front egg's shake is over, the
    // chest panel came at 1 s and is closed again, and the controller is idle. The record
    // starts afresh.
    void StartPlaying() {
        RunTo(1.5);
        for (auto* panel : game->FindAll<Brek::AdModule::ChestPanel>()) {
            panel->Object().Hide();
        }
        ASSERT_TRUE(Ctl().enableRotation);
        game.ClearRecord();
    }

    // A finger down and up on a point of the world, one frame each; returns the time of the
    // tap (the frame of the release) since creation.
    double TapWorld(platform::Vec3 world) {
        const platform::Vec2 screen = platform::Camera::Main(*game)->WorldToScreen(world);
        return TapScreen(screen);
    }
    double TapEgg(platform::SceneObject& egg) { return TapWorld(egg.Position()); }
    // A tap on an interface element, at its centre on screen.
    double TapElement(const std::string& path) {
        const auto point =
            game->System<platform::InterfaceSystem>()->ScreenPointOfElement(game.Find(path));
        EXPECT_TRUE(point.has_value()) << path;
        return TapScreen(point.value_or(platform::Vec2{}));
    }
    double TapScreen(platform::Vec2 screen) {
        platform::Input& input = *game->System<platform::Input>();
        input.QueuePointer(true, screen);
        game.Frame();
        input.QueuePointer(false, screen);
        game.Frame();
        return Now();
    }

    // The clips played so far, in order, each with the path of its player.
    std::vector<std::string> Sounds() {
        std::vector<std::string> sounds;
        for (const platform::RecordedEvent& event : game->GetRecorder().OfKind("sound")) {
            sounds.push_back(event.Text("clip") + "@" + event.Text("player"));
        }
        return sounds;
    }
    // The times since creation at which the clip was played.
    std::vector<double> TimesOf(const std::string& clip) {
        std::vector<double> times;
        for (const platform::RecordedEvent& event : game->GetRecorder().OfKind("sound")) {
            if (event.Text("clip") == clip) {
                times.push_back(event.t - created);
            }
        }
        return times;
    }
    std::vector<std::string> Errors() { return ErrorLines(game->GetRecorder()); }
    // The kinds of the recorded events, with the scene's name for scene loads.
    std::vector<std::string> SavesAndScenes() { return ::SavesAndScenes(game->GetRecorder()); }

    // Each egg's drawing layer and order, and its first child's, are those of its role now.
    void ExpectSortingByRole() {
        struct Expected {
            int role;
            const char* layer;
            int order;
            int childOrder;
        };
        const Expected roles[] = {{1, "default", 0, -1},
                                  {2, "middle", 0, -1},
                                  {3, "bottom", -1, -2},
                                  {4, "middle", 0, -1}};
        for (const Expected& expected : roles) {
            platform::SceneObject& egg = Role(expected.role);
            SCOPED_TRACE(egg.Name());
            EXPECT_EQ(Drawer(egg).Layer(), expected.layer);
            EXPECT_EQ(Drawer(egg).Order(), expected.order);
            EXPECT_EQ(ChildDrawer(egg).Layer(), expected.layer);
            EXPECT_EQ(ChildDrawer(egg).Order(), expected.childOrder);
        }
    }

    HostedGame game;
    double created = 0;
};

// Vectors compare within a hundredth of a world unit.
inline void ExpectNear(platform::Vec3 actual, platform::Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
    EXPECT_NEAR(actual.z, expected.z, 0.01) << what;
}
