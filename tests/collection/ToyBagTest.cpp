/*
 * Loads small scenes from the test assets and checks how a ToyBag registers itself, counts toys
 * and reports errors. The static ToyBag functions act on the registered bag, so a test loads a
 * scene before calling them, except where the lack of a bag is the point. Each test owns a fresh
 * engine; results are read back through the bag's counters and the error lines in the engine's
 * recorder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "collection/ToyBag.h"
#include "tests/support/TestEngine.h"

using platform::Log;
using platform::LogLevel;
using platform::RecordedEvent;
using platform::SceneObject;

namespace {

// Compared with the whole logged line, so both texts must stay equal byte for byte.
constexpr const char* kMismatch = "toy数量不匹配";

class ToyBagTest : public ::testing::Test {
protected:
    // Returns only lines of level Error, so other logging does not disturb the tests that expect
    // none or exactly one.
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        for (const RecordedEvent& line : engine->GetRecorder().OfKind("log")) {
            if (line.Text("level") == Log::LevelName(LogLevel::Error)) {
                errors.push_back(line.Text("text"));
            }
        }
        return errors;
    }
    // The length of the result is the bag's own maximum, so comparing the vector checks that
    // number along with the counters. Needs a registered bag, since GetToyMaxCount throws without
    // one.
    std::vector<std::int32_t> Counts() {
        std::vector<std::int32_t> counts;
        for (std::int32_t i = 0; i < ToyBag::GetToyMaxCount(); ++i) {
            counts.push_back(ToyBag::GetToygetCount(i));
        }
        return counts;
    }

    TestEngine engine{TestEngineOptions{.assets = "tests/data/collection"}};
};

TEST_F(ToyBagTest, FreshBagHasEightPicturesAndZeroCountsAndStaysAlive) {
    engine->LoadSceneNow("bag");
    ToyBag* bag = ToyBag::Instance();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(ToyBag::GetToyMaxCount(), 8);
    // Parentheses matter here: they make eight zeros, while braces would make the two elements 8
    // and 0.
    EXPECT_EQ(Counts(), std::vector<std::int32_t>(8, 0));
    EXPECT_EQ(ToyBag::GetToySprite(0)->Name(), "toys/ball");
    EXPECT_EQ(ToyBag::GetToySprite(7)->Name(), "toys/kite");
    EXPECT_TRUE(bag->Object().IsKeptAlive());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ToyBagTest, CountingOneIndexLeavesTheOthers) {
    engine->LoadSceneNow("bag");
    // SetToygetCount adds one to the counter at the given index rather than storing a value, so
    // three calls with 2 leave 3 there.
    for (int i = 0; i < 3; ++i) {
        ToyBag::SetToygetCount(2);
    }
    ToyBag::SetToygetCount(7);
    EXPECT_EQ(Counts(), (std::vector<std::int32_t>{0, 0, 3, 0, 0, 0, 0, 1}));
}

TEST_F(ToyBagTest, ReloadedSceneKeepsTheFirstBagAndItsCounts) {
    engine->LoadSceneNow("bag");
    ToyBag* first = ToyBag::Instance();
    ToyBag::SetToygetCount(2);
    ToyBag::SetToygetCount(2);
    // The first bag has to outlive a scene without a bag before the original scene, with its own
    // copy, comes back.
    engine->LoadScene("elsewhere");
    engine->RunFrames(1);
    EXPECT_EQ(ToyBag::Instance(), first);
    engine->LoadScene("bag");
    engine->RunFrames(2);
    // The scene's fresh copy removed its own object: one bag, the first, with its counts.
    EXPECT_EQ(engine->FindAll<ToyBag>().size(), 1u);
    EXPECT_EQ(ToyBag::Instance(), first);
    EXPECT_EQ(ToyBag::GetToygetCount(2), 2);
    // FindAll counts components, so it would miss an object left behind without its ToyBag.
    // Counting the roots by name catches that.
    std::size_t bagObjects = 0;
    for (SceneObject* root : engine->Roots()) {
        bagObjects += root->Name() == "ToyBag" ? 1 : 0;
    }
    EXPECT_EQ(bagObjects, 1u);
}

TEST_F(ToyBagTest, SecondBagOfTheSameSceneRemovesItself) {
    engine->LoadSceneNow("two_bags");
    EXPECT_EQ(engine->FindObject("SecondBag"), nullptr);
    ASSERT_EQ(engine->FindAll<ToyBag>().size(), 1u);
    EXPECT_EQ(ToyBag::GetToyMaxCount(), 2);
    // Removing a surplus bag is normal and must not log an error.
    EXPECT_TRUE(Errors().empty());
}

// The maximum comes from the scene: with 2 authored there are two counters, not the eight of the
// other bag.
TEST_F(ToyBagTest, AuthoredCountIsUsed) {
    engine->LoadSceneNow("small_bag");
    EXPECT_EQ(ToyBag::GetToyMaxCount(), 2);
    EXPECT_EQ(Counts(), (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(ToyBag::GetToySprite(1)->Name(), "toys/ball");
}

// The number of pictures is also the first index without one: 7 for short_bag, 0 for no_list_bag.
struct MismatchCase {
    std::string scene;
    std::size_t pictures;
};

// ToyBagTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ToyBagMismatchTest : public ToyBagTest, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(ToyBagMismatchTest, LogsTheErrorAndStaysRegisteredWithItsCounters) {
    engine->LoadSceneNow(GetParam().scene);
    EXPECT_EQ(Errors(), std::vector<std::string>{kMismatch});
    ToyBag* bag = ToyBag::Instance();
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(bag->Object().IsKeptAlive());
    // The counters follow the maximum of 8, not the length of the picture list, so index 7 can be
    // counted even where its picture is missing.
    EXPECT_EQ(Counts(), std::vector<std::int32_t>(8, 0));
    ToyBag::SetToygetCount(7);
    EXPECT_EQ(ToyBag::GetToygetCount(7), 1);
    // The missing picture is an error, not a read past the list.
    EXPECT_THROW(ToyBag::GetToySprite(static_cast<std::int32_t>(GetParam().pictures)),
                 std::out_of_range);
}

INSTANTIATE_TEST_SUITE_P(Bags, ToyBagMismatchTest,
                         ::testing::Values(MismatchCase{"short_bag", 7},
                                           MismatchCase{"no_list_bag", 0}));

// The operation becomes part of the test name, so it must be unique and hold only characters
// GoogleTest accepts there.
struct BadIndex {
    std::string operation;
    std::function<void()> call;
};

class ToyBagIndexTest : public ToyBagTest, public ::testing::WithParamInterface<BadIndex> {};

TEST_P(ToyBagIndexTest, WrongIndexIsAnEngineErrorInTheLog) {
    engine->LoadSceneNow("bag");
    // Guard catches what the call throws, writes it to the log and returns false, which lets the
    // test read the message from the recorder.
    EXPECT_FALSE(engine->Guard("egg", GetParam().call));
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bag index"), std::string::npos) << errors[0];
    // A rejected index must leave all counters as they were, which matters most for the two Add
    // cases.
    EXPECT_EQ(Counts(), std::vector<std::int32_t>(8, 0));
}

// With eight toys the valid indices are 0 to 7, so -1 and 8 are the nearest wrong ones on either
// side.
INSTANTIATE_TEST_SUITE_P(
    Operations, ToyBagIndexTest,
    ::testing::Values(BadIndex{"SpriteBelow", [] { ToyBag::GetToySprite(-1); }},
                      BadIndex{"SpritePast", [] { ToyBag::GetToySprite(8); }},
                      BadIndex{"CountBelow", [] { ToyBag::GetToygetCount(-1); }},
                      BadIndex{"CountPast", [] { ToyBag::GetToygetCount(8); }},
                      BadIndex{"AddBelow", [] { ToyBag::SetToygetCount(-1); }},
                      BadIndex{"AddPast", [] { ToyBag::SetToygetCount(8); }}),
    [](const ::testing::TestParamInfo<BadIndex>& one) { return one.param.operation; });

TEST_F(ToyBagTest, WithoutABagTheOperationsFailLoudly) {
    engine->LoadSceneNow("elsewhere");
    // Asking for the instance is allowed without a bag and gives null; the operations that need
    // one throw.
    EXPECT_EQ(ToyBag::Instance(), nullptr);
    EXPECT_THROW(ToyBag::GetToyMaxCount(), std::logic_error);
    EXPECT_THROW(ToyBag::SetToygetCount(0), std::logic_error);
}

TEST_F(ToyBagTest, DestroyedBagIsForgottenAndTheNextOneRegisters) {
    engine->LoadSceneNow("bag");
    ToyBag::SetToygetCount(1);
    engine->Destroy(ToyBag::Instance()->Object());
    // The registration must be cleared with the bag. Otherwise this pointer would dangle and the
    // next bag would take itself for a duplicate.
    EXPECT_EQ(ToyBag::Instance(), nullptr);
    engine->LoadScene("bag");
    engine->RunFrames(1);
    ASSERT_NE(ToyBag::Instance(), nullptr);
    // The count of 1 went with the destroyed bag; the new one starts from zero.
    EXPECT_EQ(ToyBag::GetToygetCount(1), 0);
}

}  // namespace
