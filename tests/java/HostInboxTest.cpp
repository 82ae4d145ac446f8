/*
 * Tests both directions of the traffic with the Java host, using a fake host in place of a JVM.
 * Inbound calls are posted to a HostInbox from whatever thread the host uses, wait there, and are
 * delivered at the start of a frame to the operation tables of behaviours on named scene objects.
 * Outbound calls go through JavaBridge, where the tests watch that references are given back, also
 * when a call throws. Refused and dropped calls are recognised by their exact log lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/java/HostInbox.h"
#include "platform/java/HostNames.h"
#include "platform/java/LocalRef.h"
#include "platform/java/NoJavaBridge.h"
#include "tests/support/FakeJavaHost.h"
#include "tests/support/TestEngine.h"

using platform::BehaviourOf;
using platform::HostCallQueue;
using platform::HostInbox;
using platform::JavaBridge;
using platform::JavaError;
using platform::LocalRef;
using platform::NoJavaBridge;
using platform::OperationTable;
namespace host_names = platform::host_names;

namespace {

// A receiver of host calls: the two inbound operations of the facade and one that the host
// must not reach.
class HostTarget : public BehaviourOf<HostTarget> {
public:
    static constexpr const char* kTypeName = "HostTarget";
    // One entry per delivered call, with its argument, so a single comparison checks what arrived
    // and in which order.
    std::vector<std::string> journal;

    void SetAdTagToTrue() { journal.push_back("tag"); }
    void ReceiveRewardFromAndroid(const std::string& answer) {
        journal.push_back("answer " + answer);
    }
    void SetEnableAD(const std::string& value) { journal.push_back("enable " + value); }
    // It is in the operation table like the others, so when the host's call does not arrive, the
    // refusal is the reason and not a missing operation.
    void Btn_Yes() { journal.push_back("yes"); }

    const OperationTable& Operations() const override {
        // Built on the first call and then shared by the instances of the class, since the table
        // holds member pointers and no object.
        static const OperationTable table =
            OperationTable::For<HostTarget>()
                .Add("SetAdTagToTrue", &HostTarget::SetAdTagToTrue)
                .Add("ReceiveRewardFromAndroid", &HostTarget::ReceiveRewardFromAndroid)
                .Add("SetEnableAD", &HostTarget::SetEnableAD)
                .Add("Btn_Yes", &HostTarget::Btn_Yes);
        return table;
    }
};

class HostInboxTest : public ::testing::Test {
protected:
    // The target sits on the object the tests address as AdEmpty. No ChestModule object is made
    // here, which lets a test choose whether the host finds one.
    HostInboxTest() : host(engine->AddSystem<FakeJavaHost>(*engine)) {
        target = &engine->CreateObject(host_names::kAdFacadeObject).Add<HostTarget>();
    }
    bool Logged(const std::string& line) {
        for (const std::string& text : engine->GetRecorder().Texts("log", "text")) {
            if (text == line) {
                return true;
            }
        }
        return false;
    }

    // Has to be declared before host, because members are initialised in declaration order and
    // host is a reference to a system that the engine creates.
    TestEngine engine;
    FakeJavaHost& host;
    HostTarget* target = nullptr;
};

TEST_F(HostInboxTest, CallsFromAnyThreadWaitForTheNextFrameAndKeepTheirOrder) {
    std::thread hostThread([this] {
        host.Deliver("AdEmpty", "SetAdTagToTrue");
        host.Deliver("AdEmpty", "ReceiveRewardFromAndroid", "Reward");
    });
    // Joining before the checks makes the result certain: both calls have been posted, and the
    // empty journal shows that posting does not run the operation on the host's thread.
    hostThread.join();
    EXPECT_TRUE(target->journal.empty());
    EXPECT_EQ(HostInbox::Of(*engine).Pending(), 2);

    engine->Frame(1.0 / 60);
    EXPECT_EQ(target->journal, (std::vector<std::string>{"tag", "answer Reward"}));
    EXPECT_EQ(HostInbox::Of(*engine).Pending(), 0);
}

// Permission goes by the pair of object and operation. Both objects carry a HostTarget that has
// the operations named here, so the refusals cannot come from a failed lookup. Receiver does not
// exist at all, yet its call is logged as refused and not as dropped, which shows that the
// permission check comes before the search for the object.
TEST_F(HostInboxTest, OnlyTheFourInboundCallsEachOnItsOwnObjectGetThrough) {
    engine->CreateObject(host_names::kChestModuleObject).Add<HostTarget>();
    host.Deliver("AdEmpty", "Btn_Yes");
    host.Deliver("AdEmpty", "SetEnableAD", "true");                     // the chest's operation
    host.Deliver("ChestModule", "ReceiveRewardFromAndroid", "Reward");  // the facade's
    host.Deliver("Receiver", "SetAdTagToTrue");
    engine->Frame(1.0 / 60);
    EXPECT_TRUE(target->journal.empty());
    for (const char* call : {"AdEmpty.Btn_Yes", "AdEmpty.SetEnableAD",
                             "ChestModule.ReceiveRewardFromAndroid", "Receiver.SetAdTagToTrue"}) {
        EXPECT_TRUE(Logged(std::string("host call ") + call +
                           " refused: not an operation the host may call"))
            << call;
    }
}

// These two calls are permitted ones, so they get as far as the lookup. The first finds no object;
// the second finds one that has no behaviour to take the call.
TEST_F(HostInboxTest, DropsCallsToAMissingObjectOrOperation) {
    host.Deliver("ChestModule", "SetEnableAD", "true");  // no such object here
    engine->Frame(1.0 / 60);
    EXPECT_TRUE(Logged("host call ChestModule.SetEnableAD dropped: no scene object of that name"));

    engine->CreateObject(host_names::kChestModuleObject);
    host.Deliver("ChestModule", "HideChestPanel", "1");
    engine->Frame(1.0 / 60);
    EXPECT_TRUE(
        Logged("host call ChestModule.HideChestPanel dropped: no behaviour of the object has that "
               "operation"));
}

TEST_F(HostInboxTest, AFullInboxDropsFurtherCallsAndSaysHowManyAtTheNextFrame) {
    // A separate inbox with room for 3 calls, which the engine does not know, so the test has to
    // call BeginFrame itself. Posts 0, 1 and 2 are accepted, 3 and 4 return false, and the log
    // line therefore counts 2.
    HostInbox inbox(*engine, 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(inbox.Post("AdEmpty", "ReceiveRewardFromAndroid", std::to_string(i)), i < 3);
    }
    inbox.BeginFrame();
    EXPECT_EQ(target->journal, (std::vector<std::string>{"answer 0", "answer 1", "answer 2"}));
    EXPECT_TRUE(Logged("host calls dropped: the inbox was full (2)"));
    // Delivering made room again.
    EXPECT_TRUE(inbox.Post("AdEmpty", "SetAdTagToTrue", ""));
}

TEST(HostInboxLifetimeTest, ACallAfterTheEngineIsGoneIsDropped) {
    // Shared ownership lets a host thread keep the queue after the inbox and the engine are
    // destroyed, so a late Post finds a closed queue instead of freed memory.
    std::shared_ptr<HostCallQueue> wayIn;
    {
        TestEngine engine;
        HostInbox& inbox = HostInbox::Of(*engine);
        wayIn = inbox.Queue();
        EXPECT_TRUE(wayIn->Post({"AdEmpty", "SetAdTagToTrue", ""}));
    }
    EXPECT_TRUE(wayIn->Closed());
    // The call posted inside the block never saw a frame; it is discarded when the queue closes
    // and does not stay pending.
    EXPECT_EQ(wayIn->Pending(), 0u);
    std::thread late([&] { EXPECT_FALSE(wayIn->Post({"AdEmpty", "SetAdTagToTrue", ""})); });
    late.join();
}

TEST(JavaBridgeTest, WithoutABackendNoClassOpens) {
    TestEngine engine;
    JavaBridge& java = JavaBridge::Of(*engine);
    EXPECT_NE(dynamic_cast<NoJavaBridge*>(&java), nullptr);
    EXPECT_THROW(java.OpenClass(host_names::kPlayerClass), JavaError);
}

TEST(JavaBridgeTest, FakeServesThePlayerClassAndItsFields) {
    TestEngine engine;
    FakeJavaHost& host = engine->AddSystem<FakeJavaHost>(*engine);
    JavaBridge& java = JavaBridge::Of(*engine);
    // Adding the fake makes it the bridge that JavaBridge::Of returns, so the calls below through
    // java can be checked on host.
    ASSERT_EQ(&java, &host);
    EXPECT_THROW(java.OpenClass("com.example.Other"), JavaError);
    {
        const LocalRef player(java, java.OpenClass(host_names::kPlayerClass));
        // The fake throws for a field that has not been set, so a test cannot pass on a silent
        // default.
        EXPECT_THROW(java.GetStaticStringField(player.Get(), "platformName"), JavaError);
        host.SetPlatformName("OPPO");
        EXPECT_EQ(java.GetStaticStringField(player.Get(), "platformName"), "OPPO");

        const LocalRef activity(java, java.GetStaticObjectField(player.Get(), "currentActivity"));
        EXPECT_THROW(java.GetBoolField(activity.Get(), "EnableAD"), JavaError);
        host.SetBoolField("EnableAD", true);
        EXPECT_TRUE(java.GetBoolField(activity.Get(), "EnableAD"));

        const LocalRef manager(java, java.CallObjectMethod(activity.Get(), "getWindowManager", {}));
        const LocalRef metrics(java, java.NewObject("android.util.DisplayMetrics"));
        java.CallVoidMethodWithObject(manager.Get(), "getMetrics", metrics.Get());
        host.SetFloatField("density", 2.5f);
        EXPECT_EQ(java.GetFloatField(metrics.Get(), "density"), 2.5f);
        // The four are player, activity, manager and metrics, still in scope here. The block ends
        // before the next count so that the LocalRef destructors have run by then.
        EXPECT_EQ(host.HeldReferences(), 4);
    }
    EXPECT_EQ(host.HeldReferences(), 0);
    EXPECT_EQ(host.BadReleases(), 0);
    EXPECT_EQ(host.Calls(), (std::vector<FakeJavaHost::MethodCall>{
                                {"getWindowManager", std::nullopt, std::nullopt},
                                {"getMetrics", std::nullopt, "android.util.DisplayMetrics"}}));
}

TEST(JavaBridgeTest, ReferencesAreReleasedAlsoWhenACallFails) {
    TestEngine engine;
    FakeJavaHost& host = engine->AddSystem<FakeJavaHost>(*engine);
    // Makes method calls fail but not the opening of the class or the reading of the field. Two
    // references are therefore held when ADShowBanner throws, and unwinding has to release both,
    // hence the count of 2 below.
    host.SetMethodsFail(true);
    JavaBridge& java = JavaBridge::Of(*engine);
    EXPECT_THROW(
        {
            const LocalRef player(java, java.OpenClass(host_names::kPlayerClass));
            const LocalRef activity(java,
                                    java.GetStaticObjectField(player.Get(), "currentActivity"));
            java.CallVoidMethod(activity.Get(), "ADShowBanner", std::nullopt);
        },
        JavaError);
    EXPECT_EQ(host.HeldReferences(), 0);
    EXPECT_EQ(host.ReleaseCount(), 2);
    EXPECT_EQ(host.BadReleases(), 0);
}

}  // namespace
