/*
 * Checks how ResourceBank picks an egg picture from the family in StaticValues::eggsFolder and a
 * stage index, and how a bank is loaded from its JSON file. The lookup tests use a bank built in
 * memory from distinct sprites; the asset tests load the game's own bank and small test banks,
 * among them broken ones whose error text must name the cause. The chosen family is global state,
 * so the fixtures that set it reset StaticValues before and after each test.
 */
#include "egg/ResourceBank.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "egg/StaticValues.h"
#include "tests/support/TestEngine.h"

using platform::AssetError;
using platform::Sprite;
using platform::SpriteRef;

namespace {

using SpriteList = std::vector<SpriteRef>;
using BankList = SpriteList ResourceBank::*;

// Lists of distinct sprites, so a lookup that reads the wrong list or the wrong element of the
// right list returns a sprite other than the expected one.
SpriteList DistinctSprites(int count) {
    SpriteList list;
    for (int i = 0; i < count; ++i) {
        list.push_back(Sprite::Create(nullptr, {0, 0, 1, 1}));
    }
    return list;
}

ResourceBank FullBank() {
    // Each family is a row of member pointers in stage order, so position k - 1 in the row must
    // stay the list whose name ends in k.
    ResourceBank bank;
    for (const auto& family :
         {std::vector<BankList>{
              &ResourceBank::wrapperEggSprites_1, &ResourceBank::wrapperEggSprites_2,
              &ResourceBank::wrapperEggSprites_3, &ResourceBank::wrapperEggSprites_4},
          std::vector<BankList>{
              &ResourceBank::designEggSprites_1, &ResourceBank::designEggSprites_2,
              &ResourceBank::designEggSprites_3, &ResourceBank::designEggSprites_4},
          std::vector<BankList>{&ResourceBank::plainEggSprites_1, &ResourceBank::plainEggSprites_2,
                                &ResourceBank::plainEggSprites_3,
                                &ResourceBank::plainEggSprites_4}}) {
        for (int k = 1; k <= 4; ++k) {
            // List k gets k + 1 sprites, one more than the lookup needs: stage 2 reads element 2
            // of list 3, which holds 4. Thanks to the spare, a read one element too far returns a
            // real but different sprite instead of throwing.
            bank.*family[static_cast<std::size_t>(k - 1)] = DistinctSprites(k + 1);
        }
    }
    return bank;
}

// GoogleTest builds a new fixture for each test, so a test may shorten or clear the lists of its
// bank without affecting the others.
class ResourceBankLookup : public ::testing::Test {
protected:
    void SetUp() override { StaticValues::ResetForTests(); }
    void TearDown() override { StaticValues::ResetForTests(); }

    TestEngine engine;
    ResourceBank bank = FullBank();
};

struct StageCase {
    std::string eggsFolder;
    std::int32_t index;
    BankList list;  // null: the lookup gives none
};

// GoogleTest finds this overload by its name and uses it to describe a failing case, leaving out
// the member pointer, which would print as nothing readable.
void PrintTo(const StageCase& c, std::ostream* out) {
    *out << "\"" << c.eggsFolder << "\" stage " << c.index;
}

class StageLookup : public ResourceBankLookup, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageLookup, ReadsElementIndexOfListIndexPlusOneWhateverTheEndLetter) {
    const StageCase& c = GetParam();
    StaticValues::eggsFolder = c.eggsFolder;
    // For "characters" and index 2 this is designEggSprites_3[2]. The null check comes first, so
    // an index such as -1 is never cast and used as a subscript.
    const SpriteRef expected =
        c.list == nullptr ? nullptr : (bank.*c.list)[static_cast<std::size_t>(c.index)];
    for (const std::int32_t endLetter : {0, 7, -3}) {
        EXPECT_EQ(bank.LoadNextEggSprite(endLetter, c.index), expected)
            << "endLetter " << endLetter;
    }
}

// The cases with a null list pin what counts as no picture: stages just outside 0 to 3, both ends
// of the 32-bit range (adding one to 2147483647 before checking it would overflow), and folder
// names that differ in case, name no family or are empty. The lowest value is written as a
// subtraction because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    FamiliesAndStages, StageLookup,
    ::testing::Values(StageCase{"wrappers", 0, &ResourceBank::wrapperEggSprites_1},
                      StageCase{"wrappers", 1, &ResourceBank::wrapperEggSprites_2},
                      StageCase{"wrappers", 2, &ResourceBank::wrapperEggSprites_3},
                      StageCase{"wrappers", 3, &ResourceBank::wrapperEggSprites_4},
                      StageCase{"characters", 0, &ResourceBank::designEggSprites_1},
                      StageCase{"characters", 1, &ResourceBank::designEggSprites_2},
                      StageCase{"characters", 2, &ResourceBank::designEggSprites_3},
                      StageCase{"characters", 3, &ResourceBank::designEggSprites_4},
                      StageCase{"plain", 0, &ResourceBank::plainEggSprites_1},
                      StageCase{"plain", 1, &ResourceBank::plainEggSprites_2},
                      StageCase{"plain", 2, &ResourceBank::plainEggSprites_3},
                      StageCase{"plain", 3, &ResourceBank::plainEggSprites_4},
                      StageCase{"wrappers", 4, nullptr}, StageCase{"wrappers", -1, nullptr},
                      StageCase{"plain", 2147483647, nullptr},
                      StageCase{"characters", -2147483647 - 1, nullptr},
                      StageCase{"Plain", 0, nullptr}, StageCase{"WRAPPERS", 1, nullptr},
                      StageCase{"eggsfolder", 0, nullptr}, StageCase{"", 0, nullptr}));

// The bank stays the same and only the global folder changes between the calls, so a lookup that
// remembered its family would fail here.
TEST_F(ResourceBankLookup, FollowsTheEggFolderOnEveryCall) {
    StaticValues::eggsFolder = StaticValues::WRAPPERS;
    EXPECT_EQ(bank.LoadNextEggSprite(0, 1), bank.wrapperEggSprites_2[1]);
    StaticValues::eggsFolder = StaticValues::PLAIN;
    EXPECT_EQ(bank.LoadNextEggSprite(0, 1), bank.plainEggSprites_2[1]);
}

TEST_F(ResourceBankLookup, ShortListIsAnIndexErrorThatTheGuardLogs) {
    StaticValues::eggsFolder = StaticValues::CHARACTERS;
    // Two sprites give elements 0 and 1, while stage 2 reads element 2, so the list is one short.
    // List 4 is emptied for the guarded call with stage 3.
    bank.designEggSprites_3 = DistinctSprites(2);
    bank.designEggSprites_4.clear();

    EXPECT_THROW(bank.LoadNextEggSprite(0, 2), std::out_of_range);
    // Guard turns the exception into a false result and a single log line, which carries both the
    // operation's name and the text of the error.
    EXPECT_FALSE(engine->Guard("egg tap", [&] { bank.LoadNextEggSprite(0, 3); }));
    const auto lines = engine->GetRecorder().Texts("log", "text");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("egg tap"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("designEggSprites_4 holds 0 pictures"), std::string::npos) << lines[0];

    // The stages whose lists are long enough, and the other families, still read.
    EXPECT_EQ(bank.LoadNextEggSprite(0, 1), bank.designEggSprites_2[1]);
    StaticValues::eggsFolder = StaticValues::WRAPPERS;
    EXPECT_EQ(bank.LoadNextEggSprite(0, 3), bank.wrapperEggSprites_4[3]);
}

// Only element k - 1 of list k is read, so a list exactly k long is enough.
TEST_F(ResourceBankLookup, ListOfExactlyStagePlusOnePicturesIsEnough) {
    StaticValues::eggsFolder = StaticValues::PLAIN;
    // FullBank gives this list five sprites; cutting it to four makes index 3 the last valid
    // element.
    bank.plainEggSprites_4 = DistinctSprites(4);
    EXPECT_EQ(bank.LoadNextEggSprite(0, 3), bank.plainEggSprites_4[3]);
}

class ResourceBankAsset : public ::testing::Test {
protected:
    void SetUp() override { StaticValues::ResetForTests(); }
    void TearDown() override { StaticValues::ResetForTests(); }
};

TEST_F(ResourceBankAsset, GameBankGivesFourDistinctStagesForEveryFamily) {
    TestEngine engine({.assets = "assets"});
    const auto bank = engine->GetAssets().Get<ResourceBank>("ResourceBank");
    EXPECT_FALSE(bank->backGrounds.empty());
    EXPECT_FALSE(bank->instaClips.empty());
    EXPECT_TRUE(bank->sound1 && bank->sound2 && bank->sound3);
    for (const std::string& folder :
         {StaticValues::WRAPPERS, StaticValues::CHARACTERS, StaticValues::PLAIN}) {
        StaticValues::eggsFolder = folder;
        std::set<std::string> pictures;
        for (std::int32_t stage = 0; stage < 4; ++stage) {
            const SpriteRef sprite = bank->LoadNextEggSprite(0, stage);
            // The assertion ends the test on a null sprite, which the next line would otherwise
            // dereference.
            ASSERT_NE(sprite, nullptr) << folder << " stage " << stage;
            pictures.insert(sprite->Name());
        }
        // Pictures are told apart by name, so two stages sharing one would leave fewer than four
        // entries in the set.
        EXPECT_EQ(pictures.size(), 4u) << folder;
    }
    StaticValues::ResetForTests();
    // After the reset the folder names no family, which gives null and not an error.
    EXPECT_EQ(bank->LoadNextEggSprite(0, 0), nullptr);
}

TEST_F(ResourceBankAsset, ListsAndSoundsTheFileLeavesOutStayEmpty) {
    TestEngine engine({.assets = "tests/data/egg"});
    const auto bank = engine->GetAssets().Get<ResourceBank>("Empty");
    EXPECT_TRUE(bank->backGrounds.empty());
    EXPECT_TRUE(bank->wrapperEggSprites_1.empty());
    EXPECT_EQ(bank->sound3, nullptr);
    StaticValues::eggsFolder = StaticValues::WRAPPERS;
    // The family is known but its list is empty, so the lookup throws; null is kept for an unknown
    // family or stage.
    EXPECT_THROW(bank->LoadNextEggSprite(0, 0), std::out_of_range);
}

// A bank that must not load, with the pieces of text that its error message must all contain.
struct BrokenBank {
    std::string name;
    std::vector<std::string> mentions;
};

void PrintTo(const BrokenBank& c, std::ostream* out) {
    *out << c.name;
}

class BrokenBankTest : public ::testing::TestWithParam<BrokenBank> {};

TEST_P(BrokenBankTest, FailsToLoadNamingFileAndKey) {
    TestEngine engine({.assets = "tests/data/egg"});
    try {
        // Only AssetError is caught below; an exception of another type escapes the test body, and
        // GoogleTest reports that as a failure.
        engine->GetAssets().Get<ResourceBank>(GetParam().name);
        FAIL() << "loading should fail";
    } catch (const AssetError& error) {
        const std::string message = error.what();
        for (const std::string& part : GetParam().mentions) {
            EXPECT_NE(message.find(part), std::string::npos) << message << " lacks " << part;
        }
    }
}

// The first three cases expect just the path, as there is no key to blame. The others also expect
// the key, and a missing picture or clip must be named too. "Misspelt" shows that an unknown key
// is refused, not skipped.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenBankTest,
    ::testing::Values(
        BrokenBank{"NoSuchBank", {"bank/NoSuchBank.json"}},
        BrokenBank{"Unreadable", {"bank/Unreadable.json"}},
        BrokenBank{"NotAnObject", {"bank/NotAnObject.json"}},
        BrokenBank{"Misspelt", {"bank/Misspelt.json", "plainEggSprite_1", "unknown key"}},
        BrokenBank{"ListAsName", {"bank/ListAsName.json", "backGrounds", "list of names"}},
        BrokenBank{"NumberAsName", {"bank/NumberAsName.json", "instaClips", "expected a name"}},
        BrokenBank{"ListAsClip", {"bank/ListAsClip.json", "sound1", "expected a clip name"}},
        BrokenBank{"MissingPicture",
                   {"bank/MissingPicture.json", "designEggSprites_2", "eggs/no_such_egg"}},
        BrokenBank{"MissingClip", {"bank/MissingClip.json", "sound2", "no_such_clip"}}));

}  // namespace
