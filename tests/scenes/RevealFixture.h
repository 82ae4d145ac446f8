#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "collection/Gallery.h"
#include "collection/ToyBag.h"
#include "egg/ResourceBank.h"
#include "platform/audio/SoundPlayer.h"
#include "tests/scenes/GameSceneFixture.h"

// The game scene played up to and through the opening of eggs: taps on the front egg, the
// toy that comes out, and what the child sees and hears on the way.
class RevealTest : public GameSceneTest {
protected:
    // A clip heard, as "clip@player", with its time since a moment of the test.
    struct Heard {
        std::string sound;
        double after;
    };

    // Switches to a family and waits until the eggs are in with its pictures and the
    // controller is idle; the record starts afresh.
    void ShowFamily(const std::string& folder) {
        if (StaticValues::eggsFolder != folder) {
            const double start = Now();
            Ctl().ChangeEggs(folder);
            RunTo(start + 0.45);
        }
        ASSERT_EQ(StaticValues::eggsFolder, folder);
        ASSERT_TRUE(Ctl().enableRotation);
        game.ClearRecord();
    }

    // Taps the front egg a number of times, as a finger does; returns the time of the last
    // tap since the scene's creation.
    double TapFront(int taps) {
        double last = Now();
        platform::SceneObject& front = Role(1);
        for (int i = 0; i < taps; ++i) {
            last = TapEgg(front);
        }
        return last;
    }

    // Opens the front egg: three taps, a fresh record, and the fourth tap; returns its time.
    double OpenFrontEgg() {
        TapFront(3);
        game.ClearRecord();
        return TapFront(1);
    }

    // Makes the shared source's next whole-number draw over [min, max) give `value`, by
    // drawing ahead of the game.
    void ArrangeNextDraw(int min, int max, int value) {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            platform::Random next = game->Rng();
            if (next.Range(min, max) == value) {
                return;
            }
            game->Rng().Range(0, 2);
        }
        FAIL() << "no draw of " << value << " in [" << min << ", " << max << ")";
    }
    // What the next whole-number draws of the shared source over the ranges will give.
    std::vector<int> NextDraws(const std::vector<std::pair<int, int>>& ranges) {
        platform::Random next = game->Rng();
        std::vector<int> draws;
        for (const auto& [min, max] : ranges) {
            draws.push_back(next.Range(min, max));
        }
        return draws;
    }

    // The bag index whose picture the egg shows, or -1 when it shows no toy.
    static int ShownToy(platform::SceneObject& egg) {
        for (int index = 0; index < ToyBag::GetToyMaxCount(); ++index) {
            if (Drawer(egg).GetSprite() == ToyBag::GetToySprite(index)) {
                return index;
            }
        }
        return -1;
    }
    // The collection's count of a toy number, 0 when it has no entry.
    static std::int32_t InCollection(std::int32_t toyNumber) {
        return Gallery::Collection().Find(toyNumber).value_or(0);
    }
    // The bag's counts, by bag index.
    static std::vector<std::int32_t> BagCounts() {
        std::vector<std::int32_t> counts;
        for (int index = 0; index < ToyBag::GetToyMaxCount(); ++index) {
            counts.push_back(ToyBag::GetToygetCount(index));
        }
        return counts;
    }

    // The clips heard since a time (since creation), each with the seconds after it.
    std::vector<Heard> HeardSince(double since) {
        std::vector<Heard> heard;
        for (const platform::RecordedEvent& event : game->GetRecorder().OfKind("sound")) {
            const double after = event.t - created - since;
            if (after > -1e-9) {
                heard.push_back({event.Text("clip") + "@" + event.Text("player"), after});
            }
        }
        return heard;
    }
    // The clips heard match the expected ones, in order, each within half a frame of its time.
    static void ExpectHeard(const std::vector<Heard>& heard, const std::vector<Heard>& expected) {
        ASSERT_EQ(heard.size(), expected.size()) << Listed(heard);
        for (std::size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].sound, expected[i].sound) << i << ": " << Listed(heard);
            EXPECT_NEAR(heard[i].after, expected[i].after, kFrame / 2) << heard[i].sound;
        }
    }
    static std::string Listed(const std::vector<Heard>& heard) {
        std::string text;
        for (const Heard& h : heard) {
            text += h.sound + " at " + std::to_string(h.after) + "; ";
        }
        return text;
    }

    // The tap sound of the current family on the egg's own player.
    static std::string TapSound(platform::SceneObject& egg) {
        const bool wrapped = StaticValues::eggsFolder == StaticValues::WRAPPERS;
        return std::string(wrapped ? "wrapper_crush" : "egg_crack") + "@" + egg.Path();
    }
    // The number of tweens running on the object.
    static int Tweening(platform::SceneObject& object) {
        return platform::Tweens(object).CountOn(object);
    }
};
