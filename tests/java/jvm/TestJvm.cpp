/*
 * Gives the tests plain C++ functions over the process's one Java VM and the static members of the
 * desktop host class. The functions that reach the host fetch the environment, open a local frame
 * that frees their references on return, look the member up by name and signature and call it. A
 * Java exception is turned into a C++ one between these steps, because most JNI calls must not be
 * made while one is pending. They belong on the thread that started the VM, as Env does not attach
 * others.
 */
#include "tests/java/jvm/TestJvm.h"

#include <gtest/gtest.h>

#include "platform/java/JavaVirtualMachine.h"
#include "platform/java/JniException.h"
#include "platform/java/JniLocalFrame.h"
#include "platform/java/JniText.h"

using platform::JavaError;
using platform::JavaVirtualMachine;
using platform::JniLocalFrame;
using platform::ThrowIfJavaException;
namespace jni_text = platform::jni_text;

namespace test_jvm {
namespace {

// Written with slashes, the form FindClass expects; it also serves as the context of the error.
constexpr const char* kDesktopHost = "com/surpriseeggs/desktop/DesktopHost";

// The desktop host class, in a frame the caller holds.
jclass DesktopHost(JNIEnv& env) {
    jclass host = env.FindClass(kDesktopHost);
    // FindClass returns null together with a pending exception, so after this check callers can
    // use the class without testing it.
    ThrowIfJavaException(env, kDesktopHost);
    return host;
}

}  // namespace

// Env comes through here every time, so the options are rebuilt on each call, while the VM itself
// is started only once.
JavaVM& Vm() {
    JavaVirtualMachine::Options options;
    options.classPath = SURPRISE_JAVA_CLASSPATH;
    options.checkJni = true;
    // The JNI checker also checks the VM's signal handlers now and then, and AddressSanitizer's
    // sigaction interceptor makes their masks read as changed: the tests are about JNI, so the
    // signal check is off (the VM still installs its handlers, no other library has one).
    options.extra = {"-XX:+AllowUserSignalHandlers"};
    return JavaVirtualMachine::Start(options);
}

JNIEnv& Env() {
    JNIEnv* env = nullptr;
    // GetEnv reports an unattached thread instead of attaching it, and that becomes an exception
    // here, not a null reference.
    if (Vm().GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        throw JavaError("the test thread is not attached to the VM");
    }
    return *env;
}

std::string Journal() {
    JNIEnv& env = Env();
    JniLocalFrame frame(env, 4);
    jclass host = DesktopHost(env);
    jmethodID journal = env.GetStaticMethodID(host, "journal", "()Ljava/lang/String;");
    ThrowIfJavaException(env, "journal");
    auto text = static_cast<jstring>(env.CallStaticObjectMethod(host, journal));
    ThrowIfJavaException(env, "journal");
    // The text is copied into a std::string before the frame releases the Java string.
    return jni_text::FromJavaString(env, text);
}

bool SendFromAnotherThread(const std::string& object, const std::string& operation,
                           const std::string& arg) {
    JNIEnv& env = Env();
    // Room for the class and the three strings.
    JniLocalFrame frame(env, 8);
    jclass host = DesktopHost(env);
    jmethodID send = env.GetStaticMethodID(
        host, "sendFromAnotherThread", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z");
    ThrowIfJavaException(env, "sendFromAnotherThread");
    jstring objectText = jni_text::NewJavaString(env, object);
    jstring operationText = jni_text::NewJavaString(env, operation);
    jstring argText = jni_text::NewJavaString(env, arg);
    ThrowIfJavaException(env, "sendFromAnotherThread");
    const jboolean taken =
        env.CallStaticBooleanMethod(host, send, objectText, operationText, argText);
    ThrowIfJavaException(env, "sendFromAnotherThread");
    return taken == JNI_TRUE;
}

// Returns no result; a caller follows the progress through FloodSent or the answers that arrive,
// and has to run frames for them.
void Flood(int threads, int callsEach) {
    JNIEnv& env = Env();
    JniLocalFrame frame(env, 4);
    jclass host = DesktopHost(env);
    jmethodID flood = env.GetStaticMethodID(host, "flood", "(II)V");
    ThrowIfJavaException(env, "flood");
    env.CallStaticVoidMethod(host, flood, threads, callsEach);
    ThrowIfJavaException(env, "flood");
}

int FloodSent() {
    JNIEnv& env = Env();
    JniLocalFrame frame(env, 4);
    jclass host = DesktopHost(env);
    jfieldID sentField =
        env.GetStaticFieldID(host, "floodSent", "Ljava/util/concurrent/atomic/AtomicInteger;");
    ThrowIfJavaException(env, "floodSent");
    jobject sent = env.GetStaticObjectField(host, sentField);
    // The class is taken from the object itself, so get() needs no lookup of AtomicInteger by
    // name.
    jclass counter = env.GetObjectClass(sent);
    jmethodID get = env.GetMethodID(counter, "get", "()I");
    ThrowIfJavaException(env, "floodSent");
    const jint value = env.CallIntMethod(sent, get);
    ThrowIfJavaException(env, "floodSent");
    return value;
}

bool AwaitHostNetwork(double realSeconds) {
    JNIEnv& env = Env();
    JniLocalFrame frame(env, 4);
    jclass host = DesktopHost(env);
    jmethodID await = env.GetStaticMethodID(host, "awaitNetwork", "(J)Z");
    ThrowIfJavaException(env, "awaitNetwork");
    // Must be a jlong: the value goes through a variadic call, where nothing converts it to the J
    // of the signature. 30 s become 30000, and fractions of a millisecond are cut off.
    const auto timeoutMs = static_cast<jlong>(realSeconds * 1000);
    const jboolean idle = env.CallStaticBooleanMethod(host, await, timeoutMs);
    ThrowIfJavaException(env, "awaitNetwork");
    return idle == JNI_TRUE;
}

std::string VmMessages() {
    return JavaVirtualMachine::Messages();
}

}  // namespace test_jvm
