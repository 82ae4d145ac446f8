#include "platform/java/JavaVirtualMachine.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/java/JavaBridge.h"

namespace platform {

namespace {

// The VM's threads run until the process is gone, past the destruction of static objects, so
// what they may touch is never destroyed.
struct VmState {
    std::mutex vmMutex;
    JavaVM* vm = nullptr;
    std::mutex messagesMutex;
    std::string messages;
};
VmState& State() {
    static VmState* state = new VmState;
    return *state;
}

// The VM's printing hook: keeps what it writes and passes it on to standard error.
jint JNICALL KeepVmMessage(FILE* stream, const char* format, va_list args) {
    va_list again;
    va_copy(again, args);
    char small[512];
    const int length = std::vsnprintf(small, sizeof small, format, args);
    std::string text;
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof small) {
        text.assign(small, static_cast<std::size_t>(length));
    } else if (length >= 0) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    {
        VmState& state = State();
        const std::lock_guard lock(state.messagesMutex);
        state.messages += text;
    }
    std::fputs(text.c_str(), stream == stdout ? stderr : stream);
    return length;
}

using CreateJavaVm = jint(JNICALL*)(JavaVM**, void**, void*);

}  // namespace

std::string JavaVirtualMachine::LibraryPath() {
    if (const char* chosen = std::getenv("SURPRISE_JVM_LIBRARY"); chosen && *chosen) {
        return chosen;
    }
    return SURPRISE_JVM_LIBRARY;
}

JavaVM& JavaVirtualMachine::Start(const Options& options) {
    VmState& state = State();
    const std::lock_guard lock(state.vmMutex);
    if (state.vm) {
        return *state.vm;
    }
    const std::string library = LibraryPath();
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        throw JavaError("cannot load the Java VM " + library + ": " + dlerror());
    }
    auto create = reinterpret_cast<CreateJavaVm>(dlsym(handle, "JNI_CreateJavaVM"));
    if (!create) {
        throw JavaError(library + " has no JNI_CreateJavaVM");
    }

    std::vector<std::string> texts = {
        "-Djava.class.path=" + options.classPath,
        // Signals stay the game's (Ctrl-C, termination); the VM keeps only what it needs.
        "-Xrs",
        "-Djava.awt.headless=true",
        // A host needs little: a small heap, one collector thread, a quick start.
        "-Xmx64m",
        "-XX:+UseSerialGC",
        "-XX:TieredStopAtLevel=1",
        "-XX:-UsePerfData",
    };
    if (options.checkJni) {
        texts.push_back("-Xcheck:jni");
    }
    texts.insert(texts.end(), options.extra.begin(), options.extra.end());
    std::vector<JavaVMOption> vmOptions;
    for (std::string& text : texts) {
        vmOptions.push_back({text.data(), nullptr});
    }
    vmOptions.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&KeepVmMessage)});

    JavaVMInitArgs args{};
    // 1.6 is all the game calls, and the newest version Android's jni.h names (this file is
    // compiled there too).
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint started = create(&vm, reinterpret_cast<void**>(&env), &args);
    if (started != JNI_OK || !vm) {
        throw JavaError("the Java VM did not start (JNI error " + std::to_string(started) + ")");
    }
    state.vm = vm;
    return *vm;
}

JavaVM* JavaVirtualMachine::Running() {
    VmState& state = State();
    const std::lock_guard lock(state.vmMutex);
    return state.vm;
}

std::string JavaVirtualMachine::Messages() {
    VmState& state = State();
    const std::lock_guard lock(state.messagesMutex);
    return state.messages;
}

void JavaVirtualMachine::ClearMessages() {
    VmState& state = State();
    const std::lock_guard lock(state.messagesMutex);
    state.messages.clear();
}

}  // namespace platform
