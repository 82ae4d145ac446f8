/*
 * Brings up Java in a desktop process and connects the engine to it. StartDesktopJavaHost starts
 * the VM, adds the JNI bridge as an engine system and calls InstallDesktopHost, which fetches the
 * running VM again and passes the settings to a static Java method as one string. Failures on
 * either side reach the caller as C++ exceptions.
 */
#include "app/DesktopJavaHost.h"

#include <jni.h>

#include "platform/core/Engine.h"
#include "platform/java/JavaVirtualMachine.h"
#include "platform/java/JniBridge.h"
#include "platform/java/JniException.h"
#include "platform/java/JniLocalFrame.h"
#include "platform/java/JniText.h"

using platform::Engine;
using platform::JavaError;
using platform::JavaVirtualMachine;
using platform::JniBridge;
using platform::JniLocalFrame;
using platform::ThrowIfJavaException;
namespace jni_text = platform::jni_text;

namespace {

constexpr const char* kDesktopHostClass = "com/surpriseeggs/desktop/DesktopHost";

// GetEnv only looks up the JNIEnv of a thread already attached to the VM and attaches nothing, so
// a call from another native thread ends in this error.
JNIEnv& EnvOf(JavaVM& vm) {
    JNIEnv* env = nullptr;
    if (vm.GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        throw JavaError("the desktop host is set up from the thread that started Java");
    }
    return *env;
}

}  // namespace

void InstallDesktopHost(const std::vector<std::string>& settings) {
    JavaVM* vm = JavaVirtualMachine::Running();
    if (!vm) {
        throw JavaError("no Java VM is running");
    }
    std::string joined;
    for (const std::string& setting : settings) {
        // The comma goes in front of later settings only: "a=1" and "b=2" become "a=1,b=2", and an
        // empty list gives an empty string.
        joined += (joined.empty() ? "" : ",") + setting;
    }
    JNIEnv& env = EnvOf(*vm);
    JniLocalFrame frame(env, 4);
    jclass host = env.FindClass(kDesktopHostClass);
    // Checked before host is used, because JNI forbids most calls while an exception is pending.
    ThrowIfJavaException(env, "the desktop host");
    jmethodID install = env.GetStaticMethodID(host, "install", "(Ljava/lang/String;)V");
    ThrowIfJavaException(env, "the desktop host's install");
    jstring text = jni_text::NewJavaString(env, joined);
    ThrowIfJavaException(env, "the desktop host's settings");
    env.CallStaticVoidMethod(host, install, text);
    ThrowIfJavaException(env, "installing the desktop host");
}

JniBridge& StartDesktopJavaHost(Engine& engine, const DesktopJavaHostOptions& options) {
    JavaVirtualMachine::Options vm;
    vm.classPath = options.classPath.empty() ? SURPRISE_JAVA_CLASSPATH : options.classPath;
    vm.checkJni = options.checkJni;
    JavaVM& running = JavaVirtualMachine::Start(vm);
    // The bridge first: it binds the way in that the host's first call (ads ready) takes.
    JniBridge& bridge = engine.AddSystem<JniBridge>(engine, running);
    InstallDesktopHost(options.settings);
    return bridge;
}
