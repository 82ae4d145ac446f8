#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "collection/Gallery.h"
#include "collection/ShelfController.h"
#include "collection/ToyBag.h"
#include "egg/StaticValues.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Text.h"
#include "tests/ads/HostedGame.h"
#include "tests/support/RecordedLines.h"

// What the child sees and hears on the shelf, read from the real scene on the headless engine,
// and the ways a child acts on it: clicks, touches, the back key and the scene's buttons.
class ShelfView {
public:
    explicit ShelfView(HostedGame& game) : game_(game) {}

    ShelfController& Ctl() { return *game_->Find<ShelfController>(); }
    platform::SceneObject& Slot(int i) { return game_.Find("Shelf/Slot" + std::to_string(i)); }
    platform::SpriteDrawer& Drawer(int i) { return *Slot(i).Get<platform::SpriteDrawer>(); }
    std::string Count(int i) {
        return game_.Find("Shelf/CountLabels/Count" + std::to_string(i))
            .Get<platform::Text>()
            ->Value();
    }
    std::string PageLabel() {
        return game_.Find("Canvas/NavButtons/PageLabel/Text").Get<platform::Text>()->Value();
    }
    // The slot shows the bag index's picture, is shown and tinted as a found (white, tappable)
    // or a never-found toy (black, not tappable).
    void ExpectSlot(int i, int bagIndex, bool found) {
        SCOPED_TRACE("slot " + std::to_string(i) + ", bag index " + std::to_string(bagIndex));
        EXPECT_TRUE(Slot(i).IsShown());
        EXPECT_TRUE(Drawer(i).Enabled());
        EXPECT_EQ(Drawer(i).GetSprite(), ToyBag::GetToySprite(bagIndex));
        EXPECT_EQ(Drawer(i).GetColor(),
                  found ? platform::Color::White() : platform::Color::Black());
        EXPECT_EQ(Slot(i).Get<platform::BoxCollider>()->Enabled(), found);
        EXPECT_EQ(Count(i), std::to_string(ToyBag::GetToygetCount(bagIndex)));
    }

    // The spawned copies of shelf toys and sparkle bursts in the scene.
    std::vector<platform::SceneObject*> Copies() { return Named("Slot"); }
    std::vector<platform::SceneObject*> Bursts() { return Named("SparklesBlast"); }

    // A click (down one frame, up the next) on a world point; returns nothing.
    void ClickWorld(platform::Vec3 world) {
        const platform::Vec2 screen = platform::Camera::Main(*game_)->WorldToScreen(world);
        platform::Input& input = *game_->System<platform::Input>();
        input.QueuePointer(true, screen);
        game_.Frame();
        input.QueuePointer(false, screen);
        game_.Frame();
    }
    void ClickSlot(int i) { ClickWorld(Slot(i).Position()); }
    // A click on an interface element, at its centre on screen.
    void ClickElement(const std::string& path) {
        const auto point =
            game_->System<platform::InterfaceSystem>()->ScreenPointOfElement(game_.Find(path));
        ASSERT_TRUE(point.has_value()) << path;
        platform::Input& input = *game_->System<platform::Input>();
        input.QueuePointer(true, *point);
        game_.Frame();
        input.QueuePointer(false, *point);
        game_.Frame();
    }
    void PressEscape() {
        game_->System<platform::Input>()->QueueKey(platform::Key::Escape);
        game_.Frame();
    }
    void RunFor(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / HostedGame::kFrame));
        for (int i = 0; i < frames; ++i) {
            game_.Frame();
        }
    }

    // The clips played since the record was last cleared, as "clip@player".
    std::vector<std::string> Sounds() {
        std::vector<std::string> sounds;
        for (const platform::RecordedEvent& event : game_->GetRecorder().OfKind("sound")) {
            sounds.push_back(event.Text("clip") + "@" + event.Text("player"));
        }
        return sounds;
    }
    int NativeAds() {
        const auto methods = game_.HostMethods();
        return static_cast<int>(std::count(methods.begin(), methods.end(), "ADShowNative"));
    }
    std::vector<std::string> Errors() { return ErrorLines(game_->GetRecorder()); }

private:
    std::vector<platform::SceneObject*> Named(const std::string& prefix) {
        std::vector<platform::SceneObject*> found;
        for (platform::SceneObject* root : game_->Roots()) {
            if (root->Name().rfind(prefix, 0) == 0 && !root->IsDestroyed()) {
                found.push_back(root);
            }
        }
        return found;
    }

    HostedGame& game_;
};

// The shelf scene entered from the launch scene, which brings the toy bag and the ad facade,
// with some toys counted in the bag first; the record starts when the shelf has had its first
// frame.
class ShelfSceneTest : public ::testing::Test {
protected:
    explicit ShelfSceneTest(platform::RuntimePlatform platform = platform::RuntimePlatform::Desktop)
        : game(std::nullopt, platform), shelf(game) {
        game.Host().SetBoolField("EnableAD", false);
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
    }
    ~ShelfSceneTest() override {
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
    }

    // Counts finds in the bag, one per listed bag index, then opens the shelf.
    void OpenShelf(const std::vector<int>& finds) {
        game.Frame();
        for (int index : finds) {
            ToyBag::SetToygetCount(index);
        }
        game->LoadScene("shelfscene");
        game.Frame();
        game.ClearRecord();
        game.Frame();
    }
    // Clicks a found toy and waits until its copy is fully in; returns the copy.
    platform::SceneObject& OpenToy(int slot) {
        shelf.ClickSlot(slot);
        shelf.RunFor(1.6);
        EXPECT_EQ(shelf.Copies().size(), 1u);
        return *shelf.Copies().at(0);
    }

    HostedGame game;
    ShelfView shelf;
};
