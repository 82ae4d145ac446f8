/*
 * Gives gate tests a running game and short ways to read the question, tap a right or wrong option
 * and count the sounds. The helpers ask the gate for its current state on each call, so they stay
 * correct after a new question or a scene reload.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gate/ParentalControlScript.h"
#include "platform/ui/Text.h"
#include "tests/ads/HostedGame.h"

// The launch scene with its parents' corner, the gate's generator seeded for repeatable
// questions and the process-wide answered flag cleared.
class GateFixture : public ::testing::Test {
protected:
    static constexpr const char* kCorner = "ParentsCorner";
    static constexpr const char* kDialog = "ParentsCorner/GateDialog";

    GateFixture() {
        ParentalControlScript::answered = false;
        SeedGate(Gate());
        game.Frame();
    }
    // The flag is static and outlives the game, so a test that ends after a right answer must not
    // pass it on to the next one.
    ~GateFixture() override { ParentalControlScript::answered = false; }

    // Call this again after a scene reload: the new gate object has a generator of its own.
    static void SeedGate(ParentalControlScript& gate, std::uint64_t seed = 16) {
        gate.random = platform::ClockSeededRandom(seed);
    }

    ParentalControlScript& Gate() { return *game.Find(kCorner).Get<ParentalControlScript>(); }
    platform::SceneObject& Dialog() { return game.Find(kDialog); }
    std::string Label(std::size_t option) {
        return Gate().optionObjects.at(option)->GetInChildren<platform::Text>()->Value();
    }
    std::vector<std::string> Labels() { return {Label(0), Label(1), Label(2)}; }
    // Taps an option's button, which hands its label to the gate.
    void TapOption(std::size_t option) {
        Gate().optionObjects.at(option)->Get<platform::Button>()->Click();
    }
    // Steps to the next of the three options and wraps round: with the answer at 2, (2 + 1) % 3
    // gives 0, which cannot be the right one.
    std::size_t WrongOption() { return (static_cast<std::size_t>(Gate().answerObjIndex) + 1) % 3; }
    std::size_t RightOption() { return static_cast<std::size_t>(Gate().answerObjIndex); }
    std::vector<std::string> Clips() { return game->GetRecorder().Texts("sound", "clip"); }
    long Count(const std::string& clip) {
        const auto clips = Clips();
        return std::count(clips.begin(), clips.end(), clip);
    }

    HostedGame game;
};
