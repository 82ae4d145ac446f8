/*
 * Checks ad-locked buttons through a loaded test scene: where their keys come from, how an unlock
 * is stored in the preferences, and when the button disappears. Most tests load the "buttons"
 * scene, run a frame, click, and then compare the stored integer with the button's visibility. The
 * two are checked separately because the value is written first and the button is hidden only at a
 * following frame.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "ads/ADButton.h"
#include "ads/AdEmpty.h"
#include "platform/ui/Text.h"
#include "tests/ads/module/AdTestScene.h"

using platform::RuntimePlatform;
using platform::SceneObject;
using platform::Text;

namespace {

// The two shelves differ, but both locks sit directly under an object called Pack, which is why
// they share a key.
const char* const kRewardDialog = "AdEmpty/CustomCanvas/Panel/RewardDialog";
const char* const kLock1 = "Locks/Shelf1/Pack/Lock";
const char* const kLock2 = "Locks/Shelf2/Pack/Lock";
const char* const kGuidLock = "Locks/GuidLock";
const char* const kInputLock = "Locks/InputLock";

ADButton& Lock(AdTestScene& scene, const char* path) {
    return scene.Get<ADButton>(path);
}

TEST(ADButtonTest, KeysComeFromTheParentTheSceneOrANewVersionFourGuid) {
    AdTestScene scene;
    scene.Load("buttons");
    // No frame has been run yet: the keys must be in place as soon as the scene is loaded.
    EXPECT_EQ(Lock(scene, kLock1).key, "Pack");
    EXPECT_EQ(Lock(scene, kLock2).key, "Pack");
    EXPECT_EQ(Lock(scene, kInputLock).key, "unlock_family_wrappers");
    const std::string guid = Lock(scene, kGuidLock).key;
    // The 4 opening the third group is the version, and 8, 9, a or b opening the fourth marks the
    // standard variant.
    EXPECT_TRUE(std::regex_match(
        guid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << guid;
}

TEST(ADButtonTest, ButtonsUnderParentsOfOneNameShareTheirUnlockNowAndAfterARestart) {
    // One data folder serves both scenes, so preferences written by the first can be read by the
    // second.
    SharedDataDir data;
    {
        AdTestScene scene({.dataDir = data.Path()});
        scene.Load("buttons");
        scene.Frame();
        scene.Click(kLock1);
        scene.Frame();
        EXPECT_FALSE(scene.Find(kLock1).IsShownSelf());
        EXPECT_FALSE(scene.Find(kLock2).IsShownSelf());
        // Its key is a different one, so the shared unlock must not reach it.
        EXPECT_TRUE(scene.Find(kInputLock).IsShownSelf());
    }
    AdTestScene restarted({.dataDir = data.Path()});
    restarted.Load("buttons");
    restarted.Frame();
    EXPECT_FALSE(restarted.Find(kLock1).IsShownSelf());
    EXPECT_FALSE(restarted.Find(kLock2).IsShownSelf());
    EXPECT_TRUE(restarted.Find(kGuidLock).IsShownSelf());
}

TEST(ADButtonTest, AGuidButtonUnlockedInOneVisitIsLockedAgainInTheNext) {
    AdTestScene scene;
    scene.Load("buttons");
    scene.Frame();
    // Copied before the reload, because the button of the next visit carries another key.
    const std::string firstKey = Lock(scene, kGuidLock).key;
    scene.Click(kGuidLock);
    scene.Frame();
    EXPECT_FALSE(scene.Find(kGuidLock).IsShownSelf());
    // The unlock was really stored; it is lost to the next visit only because nothing looks up
    // that key again.
    EXPECT_EQ(scene.Prefs().GetInt(firstKey), 1);

    scene.Load("buttons");
    // Several frames leave time for a wrong hide to show up.
    scene.Frames(3);
    EXPECT_TRUE(scene.Find(kGuidLock).IsShownSelf());
    EXPECT_NE(Lock(scene, kGuidLock).key, firstKey);
    EXPECT_FALSE(Lock(scene, kGuidLock).IsUnlocked());
}

// Off the editor, without ads (the facade's AdTag false) the unlock comes in the click itself.
class UnlockWithoutAdsTest : public ::testing::TestWithParam<RuntimePlatform> {};

TEST_P(UnlockWithoutAdsTest, IsGrantedAtOnceWithoutDialogOrVideo) {
    AdTestScene scene({.platform = GetParam()});
    scene.Load("buttons");
    scene.Frame();
    // Empties the record after loading, so the host calls compared below can only come from the
    // click.
    scene.ClearRecord();
    scene.Click(kInputLock);

    EXPECT_EQ(scene.Prefs().GetInt("unlock_family_wrappers"), 1);
    EXPECT_TRUE(scene.Logged("解锁"));
    EXPECT_FALSE(scene.Find(kRewardDialog).IsShownSelf());
    EXPECT_EQ(scene.HostMethods(), std::vector<std::string>{});
    // Game time must still run at normal speed, as no dialog or video came up to pause it.
    EXPECT_EQ(scene->Time().gameTimeScale, 1.0f);
    // Hidden at the next frame, before it is drawn again.
    EXPECT_TRUE(scene.Find(kInputLock).IsShownSelf());
    scene.Frame();
    EXPECT_FALSE(scene.Find(kInputLock).IsShownSelf());
}

// Runs the same expectations once for the desktop and once for Android.
INSTANTIATE_TEST_SUITE_P(Devices, UnlockWithoutAdsTest,
                         ::testing::Values(RuntimePlatform::Desktop, RuntimePlatform::Android));

TEST(ADButtonTest, InTheEditorTheRewardDialogComesFirst) {
    AdTestScene scene({.platform = RuntimePlatform::WindowsEditor});
    scene.Load("buttons");
    scene.Frame();
    scene.Click(kInputLock);
    ASSERT_TRUE(scene.Find(kRewardDialog).IsShownSelf());
    EXPECT_EQ(scene.Get<Text>(std::string(kRewardDialog) + "/Text_Dialog").Value(), "观看视频解锁");
    // The click alone must store nothing; 0 is what the unset key reads as.
    EXPECT_EQ(scene.Prefs().GetInt("unlock_family_wrappers"), 0);
    // The button must stay visible while the dialog is open, even as frames pass.
    scene.Frames(2);
    EXPECT_TRUE(scene.Find(kInputLock).IsShownSelf());

    scene.Click(std::string(kRewardDialog) + "/Button_Yes");
    // Accepting closes the dialog and stores the unlock within the click, so both are checked
    // before the next frame.
    EXPECT_FALSE(scene.Find(kRewardDialog).IsShownSelf());
    EXPECT_EQ(scene.Prefs().GetInt("unlock_family_wrappers"), 1);
    EXPECT_EQ(scene->Time().gameTimeScale, 1.0f);
    scene.Frame();
    EXPECT_FALSE(scene.Find(kInputLock).IsShownSelf());
}

TEST(ADButtonTest, ADeclinedDialogLeavesTheButtonAndItsUnlockPending) {
    AdTestScene scene({.platform = RuntimePlatform::WindowsEditor});
    scene.Load("buttons");
    scene.Frame();
    scene.Click(kInputLock);
    scene.Click(std::string(kRewardDialog) + "/Button_No");
    // Five frames show that declining does not lead to a delayed unlock.
    scene.Frames(5);
    EXPECT_FALSE(scene.Find(kRewardDialog).IsShownSelf());
    EXPECT_TRUE(scene.Find(kInputLock).IsShownSelf());
    EXPECT_EQ(scene.Prefs().GetInt("unlock_family_wrappers"), 0);
    EXPECT_FALSE(scene.Logged("解锁"));

    // The next watched video, asked for by anyone, grants the pending unlock.
    ASSERT_TRUE(static_cast<bool>(scene.Facade().onReward));
    // Calls the facade's reward entry directly, with no new click on the button, to show that the
    // callback left from the declined dialog is still the one that runs.
    scene.Facade().ReceiveRewardFromAndroid("Reward");
    EXPECT_EQ(scene.Prefs().GetInt("unlock_family_wrappers"), 1);
    scene.Frame();
    EXPECT_FALSE(scene.Find(kInputLock).IsShownSelf());
}

TEST(ADButtonTest, AKeyStoredBeforeTheSceneStartsHidesTheButtonAtTheFirstFrame) {
    AdTestScene scene;
    // Must come before the load, so the button finds its key already stored when it starts.
    scene.Prefs().SetInt("unlock_family_wrappers", 1);
    scene.Load("buttons");
    // Loading alone does not hide it; the stored key takes effect with the first frame.
    EXPECT_TRUE(scene.Find(kInputLock).IsShownSelf());
    scene.Frame();
    EXPECT_FALSE(scene.Find(kInputLock).IsShownSelf());
    // Guards against a hide that ignores the key: a lock with another key stays visible.
    EXPECT_TRUE(scene.Find(kLock1).IsShownSelf());
}

TEST(ADButtonTest, AButtonWithoutAButtonComponentIsAnEngineError) {
    AdTestScene scene;
    scene.Load("empty");
    SceneObject& object = scene->CreateObject("Bare");
    // Added to an object made in code, which carries none of the parts a scene file would give it.
    // The failure is expected in the scene's error list, exactly once, and not as an exception
    // from Add.
    object.Add<ADButton>();
    const auto errors = scene.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("has no Button"), std::string::npos) << errors[0];
}

}  // namespace
