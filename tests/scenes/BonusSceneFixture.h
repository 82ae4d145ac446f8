#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bonus/BonusController.h"
#include "bonus/FallingEgg.h"
#include "collection/Gallery.h"
#include "collection/ToyBag.h"
#include "collection/nrbf/NrbfDictionary.h"
#include "egg/StaticValues.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteDrawer.h"
#include "tests/ads/HostedGame.h"
#include "tests/support/RecordedLines.h"

// An egg that has not been caught and stands fully on screen, away from the other eggs, so
// a press there reaches it and nothing else; none when there is no such egg.
inline FallingEgg* ReachableFallingEgg(platform::Engine& engine) {
    const platform::Camera& camera = *platform::Camera::Main(engine);
    const float top = camera.OrthographicSize() - 1.2f;
    const float side = camera.HalfWidth() - 1;
    const std::vector<FallingEgg*> eggs = engine.FindAll<FallingEgg>();
    for (FallingEgg* egg : eggs) {
        const platform::Vec3 at = egg->Object().Position();
        if (egg->Opened() || std::abs(at.y) > top || std::abs(at.x) > side) {
            continue;
        }
        const bool alone = std::none_of(eggs.begin(), eggs.end(), [&](FallingEgg* other) {
            const platform::Vec3 there = other->Object().Position();
            return other != egg && std::abs(there.x - at.x) < 2.2f &&
                   std::abs(there.y - at.y) < 2.6f;
        });
        if (alone) {
            return egg;
        }
    }
    return nullptr;
}

// The save file's (toy number, count) pairs, or none when there is no readable file.
inline std::optional<Gallery::SortedList> SavedCollection() {
    std::ifstream file(Gallery::SavePath(), std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    return nrbf::ReadInt32Dictionary(bytes);
}

// The real bonus scene on the headless engine, entered as the app enters it: the launch scene
// first (it brings the ad facade and the toy bag), then "bonusscene". Times are counted from
// the scene's first frame, where its timetable starts.
class BonusSceneTest : public ::testing::Test {
protected:
    static constexpr double kFrame = HostedGame::kFrame;

    BonusSceneTest() {
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
    }
    ~BonusSceneTest() override {
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
    }

    // Loads the bonus scene on a screen of the given size and runs its first frame.
    void Enter(int screenWidth = 1280, int screenHeight = 720) {
        game->Device().screenWidth = screenWidth;
        game->Device().screenHeight = screenHeight;
        game->LoadScene("bonusscene");
        game.Frame();
        ASSERT_EQ(game->ActiveSceneName(), "bonusscene");
        game.Frame();
        firstFrame = game->Time().time;
    }

    BonusController& Bonus() { return *game->Find<BonusController>(); }

    // Runs frames up to the last one that comes no later than the given seconds after the
    // scene's first frame; every egg spawned on the way is noted with its spawn position.
    void RunTo(double sinceFirstFrame) {
        while (game->Time().time + kFrame <= firstFrame + sinceFirstFrame + 1e-9) {
            game.Frame();
            NoteNewEggs();
        }
    }
    double Now() { return game->Time().time - firstFrame; }

    // The eggs of the scene now, in spawn order.
    std::vector<FallingEgg*> Eggs() { return game->FindAll<FallingEgg>(); }

    // A finger down and up on the egg, one frame each.
    void PressEgg(const FallingEgg& egg) {
        const platform::Vec2 screen =
            platform::Camera::Main(*game)->WorldToScreen(egg.Object().Position());
        platform::Input& input = *game->System<platform::Input>();
        input.QueuePointer(true, screen);
        game.Frame();
        input.QueuePointer(false, screen);
        game.Frame();
    }
    FallingEgg* ReachableEgg() { return ReachableFallingEgg(*game); }
    // Runs until an egg is reachable (at most a few seconds) and returns it.
    FallingEgg& WaitForReachableEgg() {
        for (int frame = 0; frame < 600; ++frame) {
            if (FallingEgg* egg = ReachableEgg()) {
                return *egg;
            }
            game.Frame();
            NoteNewEggs();
        }
        throw std::runtime_error("no egg came within reach");
    }

    // The bag index whose picture the object shows, or -1.
    static int ShownToy(const platform::SceneObject& object) {
        for (int index = 0; index < ToyBag::GetToyMaxCount(); ++index) {
            if (object.Get<platform::SpriteDrawer>()->GetSprite() == ToyBag::GetToySprite(index)) {
                return index;
            }
        }
        return -1;
    }
    static std::vector<std::int32_t> BagCounts() {
        std::vector<std::int32_t> counts;
        for (int index = 0; index < ToyBag::GetToyMaxCount(); ++index) {
            counts.push_back(ToyBag::GetToygetCount(index));
        }
        return counts;
    }
    static std::int32_t InCollection(std::int32_t toyNumber) {
        return Gallery::Collection().Find(toyNumber).value_or(0);
    }
    static std::optional<Gallery::SortedList> SavedPairs() { return SavedCollection(); }
    static std::int32_t CountIn(const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs,
                                std::int32_t toyNumber) {
        for (const auto& [number, count] : pairs) {
            if (number == toyNumber) {
                return count;
            }
        }
        return 0;
    }

    std::vector<std::string> Sounds() {
        std::vector<std::string> sounds;
        for (const platform::RecordedEvent& event : game->GetRecorder().OfKind("sound")) {
            sounds.push_back(event.Text("clip") + "@" + event.Text("player"));
        }
        return sounds;
    }
    std::vector<std::string> Errors() { return ErrorLines(game->GetRecorder()); }
    // The scene loads and saves recorded, in order.
    std::vector<std::string> SavesAndScenes() { return ::SavesAndScenes(game->GetRecorder()); }

    struct Spawn {
        double at;  // since the first frame
        platform::Vec3 position;
    };
    // Every egg spawned so far, in spawn order, where it was spawned.
    std::vector<Spawn> spawns;

    HostedGame game;
    double firstFrame = 0;

private:
    // An egg is noted in the frame it is spawned in, before physics moves it; spawned eggs
    // join the end of the scene.
    void NoteNewEggs() {
        BonusController* bonus = game->Find<BonusController>();
        if (!bonus || bonus->Spawned() == static_cast<std::int32_t>(spawns.size())) {
            return;
        }
        ASSERT_EQ(bonus->Spawned(), static_cast<std::int32_t>(spawns.size()) + 1)
            << "one egg at a time";
        spawns.push_back({Now(), Eggs().back()->Object().Position()});
    }
};
