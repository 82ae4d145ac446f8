/*
 * Runs the real JNI bridge against the desktop Java host in a JVM inside the test process. JvmGame
 * starts the VM, the engine and the host; the tests then open the player class, go from there to
 * the host activity, and read fields and call methods on it. What Java refuses or throws must come
 * back as a JavaError and in the log. Two things are watched throughout: that the bridge holds no
 * reference after a test, and what the VM's JNI checker reports.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>

#include "platform/java/HostNames.h"
#include "platform/java/JniBridge.h"
#include "platform/java/LocalRef.h"
#include "tests/java/jvm/JvmGame.h"

using platform::JavaBridge;
using platform::JavaError;
using platform::JavaRef;
using platform::LocalRef;
using platform::RuntimePlatform;
namespace host_names = platform::host_names;

namespace {

// The bridge alone, over the desktop host, on an engine without the game's scenes.
class JniBridgeTest : public ::testing::Test {
protected:
    // The settings are what the host later answers with: channel as the platform name, enableAd as
    // the boolean field, density in the display metrics. The small asset folder replaces the
    // default one of the real game.
    JniBridgeTest()
        : game({"channel=OPPO", "enableAd=true", "density=2.5"}, RuntimePlatform::Android,
               "tests/data/core") {}
    // Runs after the test body, when its LocalRefs are already destroyed, so a count above 0 means
    // a reference that nobody released. The derived mismatch tests get the same check after their
    // failing calls.
    void TearDown() override {
        EXPECT_EQ(game.Bridge().HeldReferences(), 0);
        EXPECT_EQ(game.NewVmMessages(), "");
    }
    // Hands out the bridge as the general interface, which keeps the tests to the calls the game
    // can make; counts of held references need game.Bridge().
    JavaBridge& Java() { return game.Bridge(); }

    JvmGame game;
};

TEST_F(JniBridgeTest, ReadsThePlayerClassAndItsHostActivity) {
    EXPECT_TRUE(game.Bridge().HostCanCall());
    JavaBridge& java = Java();
    const LocalRef player(java, java.OpenClass(host_names::kPlayerClass));
    EXPECT_EQ(java.GetStaticStringField(player.Get(), host_names::kPlatformNameField), "OPPO");
    const LocalRef activity(
        java, java.GetStaticObjectField(player.Get(), host_names::kCurrentActivityField));
    EXPECT_TRUE(java.GetBoolField(activity.Get(), host_names::kEnableAdField));
    // Player and activity. The strings and booleans read above are copied out as values and hold
    // nothing.
    EXPECT_EQ(game.Bridge().HeldReferences(), 2);
}

TEST_F(JniBridgeTest, PassesTextAndObjectArgumentsAndReadsTheFilledObject) {
    JavaBridge& java = Java();
    const LocalRef player(java, java.OpenClass(host_names::kPlayerClass));
    const LocalRef activity(
        java, java.GetStaticObjectField(player.Get(), host_names::kCurrentActivityField));
    java.CallVoidMethod(activity.Get(), "ADShowReward", "宝箱激励 🎁");

    const LocalRef metrics(java, java.NewObject("android.util.DisplayMetrics"));
    // A new DisplayMetrics starts at 1, so the 2.5 read further down can only have come from
    // getMetrics filling the object.
    EXPECT_EQ(java.GetFloatField(metrics.Get(), "density"), 1.0f);
    const LocalRef manager(java, java.CallObjectMethod(activity.Get(), "getWindowManager", {}));
    const LocalRef display(java, java.CallObjectMethod(manager.Get(), "getDefaultDisplay", {}));
    java.CallVoidMethodWithObject(display.Get(), "getMetrics", metrics.Get());
    EXPECT_EQ(java.GetFloatField(metrics.Get(), "density"), 2.5f);

    // The emoji lies outside the basic plane, so its way into the Java journal and back also
    // covers surrogate pairs.
    EXPECT_EQ(test_jvm::Journal(), "ADShowReward(宝箱激励 🎁)\ngetWindowManager");
}

// What a host that is not what the game expects gives: a JavaError naming what and why.
struct MismatchCase {
    const char* name;
    // Makes one failing call with the two references the test has opened. A case that needs just
    // one of them, or neither, leaves the parameter unnamed.
    std::function<void(JavaBridge&, JavaRef player, JavaRef activity)> call;
    // A part that must occur in the error's text; the rest of the message is left open.
    const char* errorPart;
};

void PrintTo(const MismatchCase& test, std::ostream* out) {
    *out << test.name;
}

class JniBridgeMismatchTest : public JniBridgeTest,
                              public ::testing::WithParamInterface<MismatchCase> {};

// The message is looked for twice, in the exception and in the log, because a caller may catch the
// error without reporting it.
TEST_P(JniBridgeMismatchTest, FailsWithAJavaErrorThatSaysWhat) {
    JavaBridge& java = Java();
    const LocalRef player(java, java.OpenClass(host_names::kPlayerClass));
    const LocalRef activity(
        java, java.GetStaticObjectField(player.Get(), host_names::kCurrentActivityField));
    try {
        GetParam().call(java, player.Get(), activity.Get());
        FAIL() << "no error";
    } catch (const JavaError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().errorPart), std::string::npos)
            << error.what();
        EXPECT_TRUE(game.LoggedContaining(GetParam().errorPart));
    }
}

// Each case differs from a working call in one point: EnableAD exists but is a boolean,
// ADShowBanner exists but takes no text and returns nothing. The message has to name the kind that
// was found, such as (boolean), and not just say that the call failed.
INSTANTIATE_TEST_SUITE_P(
    Cases, JniBridgeMismatchTest,
    ::testing::Values(
        MismatchCase{"MissingClass",
                     [](JavaBridge& java, JavaRef, JavaRef) { java.OpenClass("com.example.None"); },
                     "java.lang.ClassNotFoundException: com.example.None"},
        MismatchCase{"MissingField",
                     [](JavaBridge& java, JavaRef, JavaRef activity) {
                         java.GetBoolField(activity, "NoSuchField");
                     },
                     "java.lang.NoSuchFieldException: NoSuchField"},
        MismatchCase{"FieldOfAnotherType",
                     [](JavaBridge& java, JavaRef, JavaRef activity) {
                         java.GetFloatField(activity, host_names::kEnableAdField);
                     },
                     "is not a float field of the object (boolean)"},
        MismatchCase{"InstanceFieldReadAsStatic",
                     [](JavaBridge& java, JavaRef player, JavaRef) {
                         java.GetStaticStringField(player, host_names::kEnableAdField);
                     },
                     "is not a static text field (boolean)"},
        MismatchCase{"MissingMethod",
                     [](JavaBridge& java, JavaRef, JavaRef activity) {
                         java.CallVoidMethod(activity, "ADShowNothing", std::nullopt);
                     },
                     "method ADShowNothing() of com.surpriseeggs.app.GameActivity: no such "
                     "public method"},
        MismatchCase{"ArgumentTheMethodDoesNotTake",
                     [](JavaBridge& java, JavaRef, JavaRef activity) {
                         java.CallVoidMethod(activity, "ADShowBanner", "text");
                     },
                     "method ADShowBanner(a text)"},
        MismatchCase{"VoidMethodAskedForAnObject",
                     [](JavaBridge& java, JavaRef, JavaRef activity) {
                         java.CallObjectMethod(activity, "ADShowBanner", {});
                     },
                     "returns void, not an object"},
        MismatchCase{"ClassWithoutAPlainConstructor",
                     [](JavaBridge& java, JavaRef, JavaRef) {
                         // NewObject calls a constructor without parameters, and the activity
                         // class has none that JNI can find.
                         java.NewObject("com.surpriseeggs.app.GameActivity");
                     },
                     "java.lang.NoSuchMethodError"},
        MismatchCase{"ReleasedReference",
                     [](JavaBridge& java, JavaRef player, JavaRef) {
                         // A second reference to a class that player still holds. It is a plain
                         // JavaRef because it is released by hand on the next line, and a LocalRef
                         // would release it again. The bridge must refuse this reference although
                         // the class itself is still held through player.
                         const JavaRef again = java.OpenClass(host_names::kPlayerClass);
                         java.Release(again);
                         java.GetStaticStringField(again, host_names::kPlatformNameField);
                         (void)player;
                     },
                     "the reference is not held"}),
    [](const auto& test) { return std::string(test.param.name); });

// Sets up its own game because the host needs the failing setting, and so repeats at its end the
// checks that the fixture does in TearDown. JNI allows hardly any calls while an exception is
// pending, so the bridge has to clear it before it throws; the ADShowKaiPing call shows that it
// did.
TEST(JniBridgeThrowingHostTest, AJavaExceptionIsClearedLoggedAndThrownAsAJavaError) {
    JvmGame game({"failing=ADShowBanner"}, RuntimePlatform::Android, "tests/data/core");
    JavaBridge& java = game.Bridge();
    {
        const LocalRef player(java, java.OpenClass(host_names::kPlayerClass));
        const LocalRef activity(
            java, java.GetStaticObjectField(player.Get(), host_names::kCurrentActivityField));
        const std::string expected =
            "java.lang.IllegalStateException: the desktop ad network fails ADShowBanner as asked";
        try {
            java.CallVoidMethod(activity.Get(), "ADShowBanner", {});
            FAIL() << "no error";
        } catch (const JavaError& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
        EXPECT_TRUE(game.LoggedContaining(expected));
        // The exception is gone: the next call works.
        java.CallVoidMethod(activity.Get(), "ADShowKaiPing", {});
    }
    // The failed call is in the journal too: it reached the Java method, which then threw.
    EXPECT_EQ(test_jvm::Journal(), "ADShowBanner\nADShowKaiPing");
    EXPECT_EQ(game.Bridge().HeldReferences(), 0);
    EXPECT_EQ(game.NewVmMessages(), "");
}

// A JNIEnv belongs to one thread, and a plain std::thread has none until it is attached to the VM.
// The reference lives inside the lambda, so it is released on the thread that obtained it.
TEST_F(JniBridgeTest, AThreadThatIsNotAttachedIsAttachedForItsCalls) {
    std::string channel;
    std::thread native([&] {
        JavaBridge& java = Java();
        const LocalRef player(java, java.OpenClass(host_names::kPlayerClass));
        channel = java.GetStaticStringField(player.Get(), host_names::kPlatformNameField);
    });
    native.join();
    EXPECT_EQ(channel, "OPPO");
}

TEST_F(JniBridgeTest, ManyCallsLeaveNoLocalReferenceBehind) {
    // The VM's JNI checker warns once a thread holds more local references than its frame has
    // room for (32 on a thread outside a native method): a single leaked reference per call
    // would show within these rounds.
    JavaBridge& java = Java();
    // Going past the room for 32 takes a leak of just one reference per round, as there are 50
    // rounds. The verdict falls in TearDown, which expects no new VM messages.
    for (int round = 0; round < 50; ++round) {
        const LocalRef player(java, java.OpenClass(host_names::kPlayerClass));
        java.GetStaticStringField(player.Get(), host_names::kPlatformNameField);
        const LocalRef activity(
            java, java.GetStaticObjectField(player.Get(), host_names::kCurrentActivityField));
        java.GetBoolField(activity.Get(), host_names::kEnableAdField);
        java.CallVoidMethod(activity.Get(), "ADShowReward", "Reward");
        const LocalRef metrics(java, java.NewObject("android.util.DisplayMetrics"));
        const LocalRef manager(java, java.CallObjectMethod(activity.Get(), "getWindowManager", {}));
        const LocalRef display(java, java.CallObjectMethod(manager.Get(), "getDefaultDisplay", {}));
        java.CallVoidMethodWithObject(display.Get(), "getMetrics", metrics.Get());
        java.GetFloatField(metrics.Get(), "density");
        // Part of every round so that the failing path, with its exception object and error text,
        // is held to the same limit.
        EXPECT_THROW(java.CallVoidMethod(activity.Get(), "ADShowNothing", {}), JavaError);
    }
}

TEST(JvmCheckerTest, TheJniCheckerReportsALeakOfLocalReferences) {
    // The other tests pass when the VM reports nothing; this shows that it would report.
    JvmGame game({}, RuntimePlatform::Android, "tests/data/core");
    JNIEnv& env = test_jvm::Env();
    std::vector<jstring> leaked;
    // 64 references are twice the 32 that the thread has room for, so the checker has to speak up.
    for (int i = 0; i < 64; ++i) {
        leaked.push_back(env.NewStringUTF("leak"));
    }
    // Deleted by hand because this thread does not return to Java, which would free them, and
    // later tests on it would start with the room used up. The warning itself does no harm to
    // them, since a JvmGame looks only at messages added after its own start.
    for (jstring text : leaked) {
        env.DeleteLocalRef(text);
    }
    EXPECT_NE(game.NewVmMessages().find("WARNING: JNI local refs"), std::string::npos)
        << game.NewVmMessages();
}

}  // namespace
