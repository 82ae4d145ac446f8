/*
 * Turns ad requests into calls on the host's current activity. The named requests all end in
 * CallHost, which records the call and then reaches the activity through the Java bridge. Nothing
 * is returned, and failures of the Java part are swallowed, so a caller cannot tell whether the
 * host took the request; the outcome of a rewarded video comes back through AdEmpty.
 */
#include "ads/AdvertisingSystem.h"

#include "platform/core/Engine.h"
#include "platform/java/HostNames.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/LocalRef.h"

using platform::Engine;
using platform::JavaBridge;
using platform::LocalRef;
namespace host_names = platform::host_names;

namespace {
void Note(const std::string& line) {
    Engine::Current().GetLog().Info(line);
}
}  // namespace

void AdvertisingSystem::CallHost(const std::string& method, const std::optional<std::string>& arg) {
    Engine& engine = Engine::Current();
    // Recorded before the bridge is tried, so the event exists even when the call fails. A missing
    // argument is recorded as JSON null, which keeps it distinct from an empty text.
    engine.GetRecorder().Record(
        "host", {{"method", method}, {"arg", arg ? nlohmann::json(*arg) : nlohmann::json()}});
    try {
        JavaBridge& java = JavaBridge::Of(engine);
        const LocalRef player(java, java.OpenClass(host_names::kPlayerClass));
        const LocalRef activity(
            java, java.GetStaticObjectField(player.Get(), host_names::kCurrentActivityField));
        java.CallVoidMethod(activity.Get(), method, arg);
    } catch (...) {
        // No host (off Android) or a failing one: callers rely on no answer, so nothing to do.
    }
}

void AdvertisingSystem::ADShowKaiPing() {
    Note("ADShowKaiPing");
    CallHost("ADShowKaiPing");
}

void AdvertisingSystem::ADShowBanner() {
    Note("ADShowBanner");
    CallHost("ADShowBanner");
}

void AdvertisingSystem::ADShowReward(const std::string& award) {
    Note("ADShowReward:" + award);
    CallHost("ADShowReward", award);
}

void AdvertisingSystem::ADShowNative() {
    Note("ADShowNative");
    CallHost("ADShowNative");
}

void AdvertisingSystem::ADShowNative_IntervalTime() {
    Note("ADShowNative_IntervalTime");
    CallHost("ADShowNative_IntervalTime");
}

void AdvertisingSystem::ADShowNative_IntervalNumber() {
    Note("ADShowNative_IntervalNumber");
    CallHost("ADShowNative_IntervalNumber");
}

void AdvertisingSystem::ADShowChaPing() {
    Note("ADShowChaPing");
    CallHost("ADShowChaPing");
}

void AdvertisingSystem::ADShowQuit() {
    // No log line is written for this request, nor for CloseAD and OpenAD; the facade notes those
    // two itself.
    CallHost("ADShowQuit");
}

void AdvertisingSystem::ADShowMoreExciting() {
    Note("ADShowMoreExciting");
    // The host's method name lacks the ADShow prefix used in the log line.
    CallHost("MoreExciting");
}

void AdvertisingSystem::ADShowMobileType() {
    Note("ADShowMobileType");
    CallHost("ADShowMobileType");
}

void AdvertisingSystem::YinSiZhengCe() {
    Note("YinSiZhengCe");
    CallHost("YinSiZhengCe");
}

void AdvertisingSystem::CloseAD() {
    CallHost("CloseAD");
}

void AdvertisingSystem::OpenAD() {
    CallHost("OpenAD");
}
