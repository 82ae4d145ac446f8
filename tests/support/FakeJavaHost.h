#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/java/JavaBridge.h"

namespace platform {
class Engine;
}  // namespace platform

// A Java host for tests. It serves the player class of host_names with its host activity,
// the player class's static "platformName" and the activity's fields ("EnableAD" and any
// other a test sets), records every method called with its argument, counts references so a
// test can check that each was released, and delivers the host's inbound calls through the
// engine's HostInbox. An object it creates carries the class name it was made with. Add it with
// `engine.AddSystem<FakeJavaHost>(engine)`.
class FakeJavaHost final : public platform::JavaBridge {
public:
    struct MethodCall {
        std::string method;
        std::optional<std::string> arg;
        // The class of the object passed as the argument, for calls with an object.
        std::optional<std::string> objectArgClass;
        friend bool operator==(const MethodCall&, const MethodCall&) = default;
    };

    explicit FakeJavaHost(platform::Engine& engine) : engine_(engine) {}

    // Sets the static "platformName" of the player class; none makes the field absent.
    void SetPlatformName(std::optional<std::string> name) { platformName_ = std::move(name); }
    // Sets a boolean field of the host activity; none makes the field absent.
    void SetBoolField(const std::string& field, std::optional<bool> value);
    // Sets a float field that every object of this host carries; none makes it absent.
    void SetFloatField(const std::string& field, std::optional<float> value);
    // Makes every later method call throw in Java, as a broken host would.
    void SetMethodsFail(bool fail) { methodsFail_ = fail; }

    // Every method called on the host's objects, in order.
    const std::vector<MethodCall>& Calls() const { return calls_; }
    // The names of the methods called, in order.
    std::vector<std::string> Methods() const;
    // The class names of the objects created.
    const std::vector<std::string>& CreatedObjects() const { return created_; }
    // References handed out and not yet released.
    int HeldReferences() const { return static_cast<int>(held_.size()); }
    int ReleaseCount() const { return releases_; }
    // Releases of references that were not held (released twice, or never handed out).
    int BadReleases() const { return badReleases_; }

    // Plays the host calling an operation of a named scene object with a text argument; the
    // call reaches the game at the start of the next frame. Safe from any thread.
    void Deliver(const std::string& objectName, const std::string& operation,
                 const std::string& arg = "");

    platform::JavaRef OpenClass(const std::string& name) override;
    platform::JavaRef GetStaticObjectField(platform::JavaRef javaClass,
                                           const std::string& field) override;
    std::string GetStaticStringField(platform::JavaRef javaClass,
                                     const std::string& field) override;
    void CallVoidMethod(platform::JavaRef object, const std::string& method,
                        const std::optional<std::string>& arg) override;
    void CallVoidMethodWithObject(platform::JavaRef object, const std::string& method,
                                  platform::JavaRef arg) override;
    platform::JavaRef CallObjectMethod(platform::JavaRef object, const std::string& method,
                                       const std::optional<std::string>& arg) override;
    bool GetBoolField(platform::JavaRef object, const std::string& field) override;
    float GetFloatField(platform::JavaRef object, const std::string& field) override;
    platform::JavaRef NewObject(const std::string& className) override;
    void Release(platform::JavaRef ref) noexcept override;

private:
    enum class Kind { PlayerClass, Activity, Object };

    platform::JavaRef Hand(Kind kind);
    Kind KindOf(platform::JavaRef ref, const std::string& what) const;
    void CallMethod(platform::JavaRef object, const std::string& method,
                    const std::optional<std::string>& arg,
                    std::optional<std::string> objectArgClass = std::nullopt);

    platform::Engine& engine_;
    std::optional<std::string> platformName_;
    std::map<std::string, bool> boolFields_;
    std::map<std::string, float> floatFields_;
    bool methodsFail_ = false;

    std::vector<MethodCall> calls_;
    std::vector<std::string> created_;
    std::map<std::uint32_t, Kind> held_;
    std::map<std::uint32_t, std::string> classOf_;  // objects made by NewObject
    std::uint32_t nextId_ = 1;
    int releases_ = 0;
    int badReleases_ = 0;
};
