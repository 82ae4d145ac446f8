/*
 * Pins down the gate's life cycle: opening asks a sum, a wrong tap asks another, the right tap
 * sets the static answered flag and reveals the guarded button, and a close or the success message
 * clears the flag. Most tests drive the gate through the fixture's seeded generator and step game
 * time to sample the half-second growth and the delayed close. The last test builds its own games,
 * because it needs the gate's generator as the game itself sets it up.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/gate/GateFixture.h"

using platform::ObjectRef;
using platform::Random;
using platform::SceneObject;
using platform::Vec3;

namespace {

using Strings = std::vector<std::string>;

class ParentalControlScriptTest : public GateFixture {};

TEST_F(ParentalControlScriptTest, StartsClosedAndOpensAsking) {
    EXPECT_FALSE(Dialog().IsShown());
    Gate().DisplayParentalControlDialog();
    EXPECT_TRUE(Dialog().IsShown());
    EXPECT_FALSE(Gate().guardedButton->IsShown());
    EXPECT_FALSE(Gate().successMsgObject->IsShown());
    // The expected text is built from the gate's own numbers, so this holds whatever question the
    // seed brings.
    EXPECT_EQ(Gate().questionText->Value(),
              std::to_string(Gate().firstNo) + "  +  " + std::to_string(Gate().secondNo) + " =  ?");
}

TEST_F(ParentalControlScriptTest,
       EveryQuestionAddsOneToFourAndOffersThreeDifferentNumeralsButZero) {
    std::set<int> sums;
    // With sixteen possible pairs, 400 questions leave ample room for the rarest sums, 2 (1 + 1)
    // and 8 (4 + 4), to turn up. The fixed seed makes the outcome the same on each run.
    for (int question = 0; question < 400; ++question) {
        Gate().DisplayParentalControlDialog();
        ParentalControlScript& gate = Gate();
        ASSERT_GE(gate.firstNo, 1);
        ASSERT_LE(gate.firstNo, 4);
        ASSERT_GE(gate.secondNo, 1);
        ASSERT_LE(gate.secondNo, 4);
        ASSERT_EQ(gate.answer, gate.firstNo + gate.secondNo);
        sums.insert(gate.answer);
        const Strings labels = Labels();
        // A set drops duplicates, so a size of three means that no two options share a label.
        EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), 3u) << question;
        for (const std::string& label : labels) {
            // One character is enough because the largest sum is 8; the ASSERT also makes the look
            // at label[0] below meaningful.
            ASSERT_EQ(label.size(), 1u);
            EXPECT_GE(label[0], '1') << "offered " << label;
            EXPECT_LE(label[0], '9');
        }
        EXPECT_EQ(Label(RightOption()), std::to_string(gate.answer));
        // The gate renames the object that holds the right answer, so an option's path can change
        // from question to question.
        EXPECT_EQ(gate.optionObjects[RightOption()]->Name(), "answer");
        // The same size after each question shows that the list neither grows nor runs dry over
        // repeated openings.
        EXPECT_EQ(gate.optionsList.size(), 7u);
    }
    EXPECT_EQ(sums, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ParentalControlScriptTest, TheQuestionTextKeepsItsSpacing) {
    ParentalControlScript& gate = Gate();
    // Opens the gate until it asks 3 + 4. Two different numbers are used so that swapped operands
    // would show, and the limit of 1000 ends the loop if the pair never comes; the ASSERTs then
    // report it.
    for (int i = 0; i < 1000 && !(gate.firstNo == 3 && gate.secondNo == 4); ++i) {
        gate.DisplayParentalControlDialog();
    }
    ASSERT_EQ(gate.firstNo, 3);
    ASSERT_EQ(gate.secondNo, 4);
    EXPECT_EQ(gate.questionText->Value(), "3  +  4 =  ?");
}

TEST_F(ParentalControlScriptTest, QuestionAndOptionsGrowInOverHalfASecond) {
    Gate().DisplayParentalControlDialog();
    const SceneObject& question = Gate().questionText->Object();
    EXPECT_FLOAT_EQ(question.LocalScale().x, 0.1f);
    EXPECT_FLOAT_EQ(Gate().optionObjects[2]->LocalScale().x, 0.1f);
    // Samples the growth halfway, where the scale must lie strictly between its ends; the next
    // step reaches 0.55 s, just past the half second.
    game->RunFor(0.25);
    EXPECT_GT(question.LocalScale().x, 0.1f);
    EXPECT_LT(question.LocalScale().x, 1.0f);
    game->RunFor(0.3);
    EXPECT_FLOAT_EQ(question.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Gate().optionObjects[0]->LocalScale().y, 1.0f);
}

TEST_F(ParentalControlScriptTest, AWrongAnswerSoundsAndAsksANewQuestionWithTheDialogOpen) {
    Gate().DisplayParentalControlDialog();
    // The first growth must be over by now, or the scale of 0.1 checked below could be left from
    // the opening instead of proving a new question.
    game->RunFor(0.6);
    game.ClearRecord();
    TapOption(WrongOption());
    EXPECT_EQ(Count("gate_wrong"), 1);
    EXPECT_EQ(game->GetRecorder().Texts("sound", "player").front(), "ParentsCorner");
    EXPECT_FALSE(ParentalControlScript::answered);
    EXPECT_TRUE(Dialog().IsShown());
    EXPECT_FALSE(Gate().guardedButton->IsShown());
    // Asked anew: the question and the options grow in again.
    EXPECT_FLOAT_EQ(Gate().questionText->Object().LocalScale().x, 0.1f);
    EXPECT_EQ(Label(RightOption()), std::to_string(Gate().answer));
}

TEST_F(ParentalControlScriptTest, WrongAnswersAreNeitherCountedNorLimited) {
    Gate().DisplayParentalControlDialog();
    for (int i = 0; i < 30; ++i) {
        // The wrong option is worked out afresh for each tap, since each wrong answer has already
        // replaced the question.
        TapOption(WrongOption());
    }
    EXPECT_EQ(Count("gate_wrong"), 30);
    TapOption(RightOption());
    EXPECT_TRUE(ParentalControlScript::answered);
    EXPECT_TRUE(Gate().guardedButton->IsShown());
}

TEST_F(ParentalControlScriptTest, TheRightAnswerRevealsTheGuardedButtonAndLaterTapsAreIgnored) {
    Gate().DisplayParentalControlDialog();
    game->RunFor(0.6);
    // Copies taken before the right answer, to compare with once the ignored taps have been made.
    const std::string question = Gate().questionText->Value();
    const Strings labels = Labels();
    TapOption(RightOption());
    EXPECT_TRUE(ParentalControlScript::answered);
    SceneObject& guarded = *Gate().guardedButton;
    EXPECT_TRUE(guarded.IsShown());
    EXPECT_FLOAT_EQ(guarded.LocalScale().x, 0.1f);
    game->RunFor(0.55);
    EXPECT_FLOAT_EQ(guarded.LocalScale().x, 1.0f);

    game.ClearRecord();
    TapOption(WrongOption());
    TapOption(RightOption());
    // Zero is not offered as an option, so this would count as a wrong answer to any question if
    // the gate were still listening.
    Gate().OptionClicked("0");
    EXPECT_EQ(Count("gate_wrong"), 0);
    EXPECT_EQ(Gate().questionText->Value(), question);
    EXPECT_EQ(Labels(), labels);
    EXPECT_TRUE(guarded.IsShown());
    EXPECT_TRUE(ParentalControlScript::answered);
}

TEST_F(ParentalControlScriptTest,
       ClosingClearsTheFlagAndReopeningAsksANewQuestionWithTheButtonHidden) {
    Gate().DisplayParentalControlDialog();
    TapOption(RightOption());
    game.Click("ParentsCorner/GateDialog/CloseButton");
    EXPECT_FALSE(Dialog().IsShown());
    EXPECT_FALSE(ParentalControlScript::answered);

    Gate().DisplayParentalControlDialog();
    EXPECT_TRUE(Dialog().IsShown());
    EXPECT_FALSE(Gate().guardedButton->IsShown());
    EXPECT_FLOAT_EQ(Gate().questionText->Object().LocalScale().x, 0.1f);
    // A sounded wrong answer proves that taps are taken again; while the flag was set they were
    // ignored.
    TapOption(WrongOption());
    EXPECT_EQ(Count("gate_wrong"), 1);
}

TEST_F(ParentalControlScriptTest, OpeningDoesNotClearTheFlag) {
    Gate().DisplayParentalControlDialog();
    TapOption(RightOption());
    // The second opening asks again and hides the button, yet the flag stays set, so even the
    // right option does nothing.
    Gate().DisplayParentalControlDialog();
    EXPECT_TRUE(ParentalControlScript::answered);
    EXPECT_FALSE(Gate().guardedButton->IsShown());
    TapOption(RightOption());
    EXPECT_FALSE(Gate().guardedButton->IsShown()) << "taps stay ignored until a close";
}

TEST_F(ParentalControlScriptTest, TheFlagOutlivesTheSceneUntilAGateClosesOrSucceeds) {
    Gate().DisplayParentalControlDialog();
    TapOption(RightOption());
    // Leaving without closing the dialog.
    game->LoadSceneNow("gamescene");
    game->RunFor(0.2);
    game->LoadSceneNow("PreInitializingScene");
    // Loading the scene made a new gate object, which needs the repeatable seed again; the static
    // flag was untouched by the change of scene.
    SeedGate(Gate());
    game.Frame();
    EXPECT_TRUE(ParentalControlScript::answered);

    Gate().DisplayParentalControlDialog();
    game.ClearRecord();
    TapOption(WrongOption());
    // One tap of each kind, since either could react: the wrong one with a sound, the right one by
    // revealing the button.
    TapOption(RightOption());
    EXPECT_EQ(Count("gate_wrong"), 0);
    EXPECT_FALSE(Gate().guardedButton->IsShown());

    // Closing is the first way to clear the flag; the success message below is the second.
    Gate().HideParentalControlDialog();
    Gate().DisplayParentalControlDialog();
    TapOption(RightOption());
    EXPECT_TRUE(Gate().guardedButton->IsShown());
    Gate().SuccessMessage();
    EXPECT_FALSE(ParentalControlScript::answered);
}

TEST_F(ParentalControlScriptTest, SuccessShowsTheMessageAndClosesTwoAndAHalfSecondsLater) {
    Gate().DisplayParentalControlDialog();
    TapOption(RightOption());
    game->RunFor(0.6);
    // The scale before the message is the yardstick for the shrinking below.
    const Vec3 authored = Dialog().LocalScale();
    Gate().SuccessMessage();
    EXPECT_EQ(Gate().questionText->Value(), "");
    for (const ObjectRef& option : Gate().optionObjects) {
        EXPECT_FALSE(option->IsShown());
    }
    EXPECT_FALSE(ParentalControlScript::answered);
    EXPECT_FALSE(Gate().guardedButton->IsShown());
    EXPECT_TRUE(Gate().successMsgObject->IsShown());

    // The three steps land at 1.95, 2.25 and 2.55 s after the message: before the shrinking starts
    // at 2 s, in the middle of it, and just after the close at 2.5 s.
    game->RunFor(1.95);
    EXPECT_TRUE(Dialog().IsShown());
    EXPECT_FLOAT_EQ(Dialog().LocalScale().x, authored.x);
    game->RunFor(0.3);
    EXPECT_TRUE(Dialog().IsShown());
    EXPECT_LT(Dialog().LocalScale().x, authored.x) << "shrinking from 2 s on";
    game->RunFor(0.3);
    EXPECT_FALSE(Dialog().IsShown());
    EXPECT_FALSE(ParentalControlScript::answered);
}

TEST_F(ParentalControlScriptTest, OpeningAfterASuccessShowsTheWholeDialogAgain) {
    const Vec3 authored = Dialog().LocalScale();
    Gate().DisplayParentalControlDialog();
    TapOption(RightOption());
    Gate().SuccessMessage();
    game->RunFor(3);
    ASSERT_FALSE(Dialog().IsShown());
    // The close leaves the dialog at scale zero, so an opening that merely showed it again would
    // leave nothing to see.
    ASSERT_FLOAT_EQ(Dialog().LocalScale().x, 0.0f);

    Gate().DisplayParentalControlDialog();
    EXPECT_TRUE(Dialog().IsShown());
    EXPECT_FLOAT_EQ(Dialog().LocalScale().x, authored.x);
    EXPECT_FLOAT_EQ(Dialog().LocalScale().y, authored.y);
    for (const ObjectRef& option : Gate().optionObjects) {
        EXPECT_TRUE(option->IsShown());
    }
    EXPECT_FALSE(Gate().successMsgObject->IsShown());
    EXPECT_NE(Gate().questionText->Value(), "");
    TapOption(RightOption());
    EXPECT_TRUE(Gate().guardedButton->IsShown());
}

TEST_F(ParentalControlScriptTest, AnOpeningBeforeTheCloseIsNotClosedByIt) {
    const Vec3 authored = Dialog().LocalScale();
    Gate().DisplayParentalControlDialog();
    TapOption(RightOption());
    Gate().SuccessMessage();
    game->RunFor(2.2);  // shrinking
    Gate().DisplayParentalControlDialog();
    // By now 4.2 s have passed since the message, well beyond the 2.5 s at which the earlier close
    // was due; a close still pending would have hidden the reopened dialog.
    game->RunFor(2);
    EXPECT_TRUE(Dialog().IsShown());
    EXPECT_FLOAT_EQ(Dialog().LocalScale().x, authored.x);
}

TEST_F(ParentalControlScriptTest, SuccessUsesScaledGameTime) {
    Gate().DisplayParentalControlDialog();
    Gate().SuccessMessage();
    game->Time().gameTimeScale = 0;
    // At 60 frames a second this is 5 s, twice the usual delay, so a close timed by real time
    // would have happened by now.
    game->RunFrames(300);
    EXPECT_TRUE(Dialog().IsShown());
    game->Time().gameTimeScale = 1;
    game->RunFor(2.6);
    EXPECT_FALSE(Dialog().IsShown());
}

// A plain TEST is used because the fixture would seed the gate and so make both runs ask the same
// questions.
TEST(ParentalControlRandomTest, TheGateDrawsFromItsOwnGeneratorNotTheRunsSeededSource) {
    // Two runs with the same seed ask different questions, and leave the shared source as a
    // run without the gate leaves it.
    std::vector<std::pair<int, int>> questions[2];
    for (auto& asked : questions) {
        ParentalControlScript::answered = false;
        HostedGame game;
        // This is a copy of the shared source, taken before the gate draws. If the gate drew even
        // once from the shared one, the two would be out of step and the comparison below would
        // almost surely fail.
        Random untouched = game->Rng();
        auto& gate = *game.Find("ParentsCorner").Get<ParentalControlScript>();
        // One pair could easily match by chance, as there are just sixteen; a run of 24 equal
        // pairs practically cannot.
        for (int i = 0; i < 24; ++i) {
            gate.DisplayParentalControlDialog();
            asked.emplace_back(gate.firstNo, gate.secondNo);
        }
        EXPECT_EQ(game->Rng().Range(0, 1000000), untouched.Range(0, 1000000));
    }
    EXPECT_NE(questions[0], questions[1]);
}

}  // namespace
