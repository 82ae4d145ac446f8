#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/java/FakeJavaHost.h"
#include "platform/java/HostInbox.h"
#include "platform/java/HostNames.h"
#include "platform/java/LocalRef.h"
#include "platform/java/NoJavaBridge.h"
#include "tests/support/TestEngine.h"

namespace {

// A receiver of host calls: two inbound operations and one that the host must not reach.
class HostTarget : public BehaviourOf<HostTarget> {
public:
    static constexpr const char* kTypeName = "HostTarget";
    std::vector<std::string> journal;

    void SetAdTagToTrue() { journal.push_back("tag"); }
    void ReceiveRewardFromAndroid(std::string answer) { journal.push_back("answer " + answer); }
    void Btn_Yes() { journal.push_back("yes"); }

    const OperationTable& Operations() const override {
        static const OperationTable table =
            OperationTable::For<HostTarget>()
                .Add("SetAdTagToTrue", &HostTarget::SetAdTagToTrue)
                .Add("ReceiveRewardFromAndroid", &HostTarget::ReceiveRewardFromAndroid)
                .Add("Btn_Yes", &HostTarget::Btn_Yes);
        return table;
    }
};

class HostInboxTest : public ::testing::Test {
protected:
    HostInboxTest() : host(engine->AddSystem<FakeJavaHost>(*engine)) {
        target = &engine->CreateObject("Receiver").Add<HostTarget>();
    }
    bool Logged(const std::string& line) {
        for (const std::string& text : engine->GetRecorder().Texts("log", "text")) {
            if (text == line) {
                return true;
            }
        }
        return false;
    }

    TestEngine engine;
    FakeJavaHost& host;
    HostTarget* target = nullptr;
};

TEST_F(HostInboxTest, CallsFromAnyThreadWaitForTheNextFrameAndKeepTheirOrder) {
    std::thread hostThread([this] {
        host.Deliver("Receiver", "SetAdTagToTrue");
        host.Deliver("Receiver", "ReceiveRewardFromAndroid", "Reward");
    });
    hostThread.join();
    EXPECT_TRUE(target->journal.empty());
    EXPECT_EQ(HostInbox::Of(*engine).Pending(), 2);

    engine->Frame(1.0 / 60);
    EXPECT_EQ(target->journal, (std::vector<std::string>{"tag", "answer Reward"}));
    EXPECT_EQ(HostInbox::Of(*engine).Pending(), 0);
}

TEST_F(HostInboxTest, RefusesOperationsOutsideTheInboundListAndDropsUnknownObjects) {
    host.Deliver("Receiver", "Btn_Yes");
    host.Deliver("Nobody", "SetAdTagToTrue");
    host.Deliver("Receiver", "SetEnableAD", "true");  // allowed, but nothing here has it
    engine->Frame(1.0 / 60);
    EXPECT_TRUE(target->journal.empty());
    EXPECT_TRUE(Logged("host call Receiver.Btn_Yes refused: not an operation the host may call"));
    EXPECT_TRUE(Logged("host call Nobody.SetAdTagToTrue dropped: no scene object of that name"));
    EXPECT_TRUE(Logged(
        "host call Receiver.SetEnableAD dropped: no behaviour of the object has that operation"));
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
    ASSERT_EQ(&java, &host);
    EXPECT_THROW(java.OpenClass("com.example.Other"), JavaError);
    {
        const LocalRef player(java, java.OpenClass(host_names::kPlayerClass));
        EXPECT_THROW(java.GetStaticStringField(player.Get(), "platformName"), JavaError);
        host.SetPlatformName("OPPO");
        EXPECT_EQ(java.GetStaticStringField(player.Get(), "platformName"), "OPPO");

        const LocalRef activity(java, java.GetStaticObjectField(player.Get(), "currentActivity"));
        EXPECT_THROW(java.GetBoolField(activity.Get(), "EnableAD"), JavaError);
        host.SetBoolField("EnableAD", true);
        EXPECT_TRUE(java.GetBoolField(activity.Get(), "EnableAD"));

        const LocalRef metrics(java, java.CallObjectMethod(activity.Get(), "getMetrics", {}));
        host.SetFloatField("density", 2.5f);
        EXPECT_EQ(java.GetFloatField(metrics.Get(), "density"), 2.5f);
        EXPECT_EQ(host.HeldReferences(), 3);
    }
    EXPECT_EQ(host.HeldReferences(), 0);
    EXPECT_EQ(host.BadReleases(), 0);
    EXPECT_EQ(host.Methods(), std::vector<std::string>{"getMetrics"});
}

TEST(JavaBridgeTest, ReferencesAreReleasedAlsoWhenACallFails) {
    TestEngine engine;
    FakeJavaHost& host = engine->AddSystem<FakeJavaHost>(*engine);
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
