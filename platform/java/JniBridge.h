#pragma once

#include <jni.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/java/JavaBridge.h"
#include "platform/java/JniReflection.h"

namespace platform {

class Engine;
class HostCallQueue;
class Log;

// The bridge over a real Java VM (the Android app's, or a desktop JVM). Classes open by name
// through the player class's loader; fields and methods are found by reflection, so no call
// site types a signature. Every reference handed out is a global reference, held until
// Release; every local reference an operation makes is released before it returns. A Java
// exception is cleared, written to the log and thrown as a JavaError with its text. A thread
// that is not attached to the VM is attached on its first call (and detached when it ends).
//
// Adding the bridge also opens the host's way in: the player class's native sendToGame posts
// to this engine's host inbox until the bridge goes.
class JniBridge final : public JavaBridge {
public:
    JniBridge(Engine& engine, JavaVM& vm);
    ~JniBridge() override;
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    JavaRef OpenClass(const std::string& name) override;
    JavaRef GetStaticObjectField(JavaRef javaClass, const std::string& field) override;
    std::string GetStaticStringField(JavaRef javaClass, const std::string& field) override;
    void CallVoidMethod(JavaRef object, const std::string& method,
                        const std::optional<std::string>& arg) override;
    void CallVoidMethodWithObject(JavaRef object, const std::string& method, JavaRef arg) override;
    JavaRef CallObjectMethod(JavaRef object, const std::string& method,
                             const std::optional<std::string>& arg) override;
    bool GetBoolField(JavaRef object, const std::string& field) override;
    float GetFloatField(JavaRef object, const std::string& field) override;
    JavaRef NewObject(const std::string& className) override;
    void Release(JavaRef ref) noexcept override;

    // References handed out and not yet released.
    int HeldReferences() const;
    // Whether the host's calls reach this engine (the player class was found and bound).
    bool HostCanCall() const { return hostCanCall_; }

private:
    JNIEnv& Env();
    JavaRef Keep(JNIEnv& env, jobject local);
    jobject Held(JavaRef ref, const std::string& what) const;
    jclass HeldClass(JNIEnv& env, JavaRef ref, const std::string& what) const;
    // Calls the method with the argument (a Java string or object, or none); the result, when
    // the caller wants an object, as a local reference.
    jobject Invoke(JNIEnv& env, JavaRef object, const std::string& method,
                   const JniReflection::Argument& arg, bool wantObject);
    // The instance field of the object's class, checked to be of the type.
    jfieldID InstanceField(JNIEnv& env, jobject target, const std::string& field,
                           JniReflection::Type type, const char* typeName);
    JniReflection::Argument TextArgument(JNIEnv& env, const std::optional<std::string>& text,
                                         const std::string& method);
    // Runs a bridge operation on this thread's JNI environment inside a local frame of its own:
    // a failure is written to the log and passed on.
    template <class F>
    auto Operation(const std::string& what, F&& operation)
        -> decltype(operation(std::declval<JNIEnv&>()));

    Log& log_;
    JavaVM& vm_;
    std::unique_ptr<JniReflection> reflection_;
    jobject loader_ = nullptr;  // global: the loader of the app's classes
    std::shared_ptr<HostCallQueue> inbox_;
    bool hostCanCall_ = false;

    mutable std::mutex mutex_;
    std::map<std::uint32_t, jobject> held_;
    std::uint32_t nextId_ = 1;
};

}  // namespace platform
