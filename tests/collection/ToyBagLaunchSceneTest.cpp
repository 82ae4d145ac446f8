#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "collection/ToyBag.h"
#include "tests/support/TestEngine.h"

namespace {

// The game's own launch scene carries the bag of the eight toy pictures for the whole run.
TEST(ToyBagLaunchSceneTest, LaunchSceneHoldsTheEightToysAndKeepsThemAcrossVisits) {
    TestEngine engine(TestEngineOptions{.assets = "assets"});
    engine->LoadSceneNow("PreInitializingScene");
    ToyBag* bag = ToyBag::Instance();
    ASSERT_NE(bag, nullptr);
    ASSERT_EQ(ToyBag::GetToyMaxCount(), 8);
    for (std::int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(ToyBag::GetToySprite(i)->Name(), "toys/toy_" + std::to_string(i + 1));
    }
    const std::vector<std::string> lines = engine->GetRecorder().Texts("log", "text");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "toy数量不匹配"), 0);

    // Back at the menu later: the same bag, with its counts.
    ToyBag::SetToygetCount(4);
    engine->LoadSceneNow("PreInitializingScene");
    EXPECT_EQ(ToyBag::Instance(), bag);
    EXPECT_EQ(ToyBag::GetToygetCount(4), 1);
    EXPECT_EQ(engine->FindAll<ToyBag>().size(), 1u);
}

}  // namespace
