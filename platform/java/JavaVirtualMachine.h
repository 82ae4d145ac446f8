#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace platform {

// The Java VM of this process on the desktop, started from the JDK's libjvm (loaded when first
// needed, so the game runs without Java until asked for a Java host). An Android app runs in
// its own VM and does not use this. A process has at most one VM; it stays until the process
// ends. The thread that starts it is attached to it.
class JavaVirtualMachine {
public:
    struct Options {
        std::string classPath;
        // -Xcheck:jni: the VM checks every JNI call and reports each misuse.
        bool checkJni = false;
        // Further VM options ("-Dname=value", ...).
        std::vector<std::string> extra;
    };

    // Starts the VM, or returns the one already started (whose options stay). Throws JavaError
    // when libjvm cannot be loaded or the VM does not start.
    static JavaVM& Start(const Options& options);
    // The running VM, or null.
    static JavaVM* Running();
    // What the VM wrote of its own (warnings, the JNI checker's reports) since it started or
    // since the last ClearMessages. The VM's output goes to standard error as well.
    static std::string Messages();
    static void ClearMessages();
    // The libjvm to load: $SURPRISE_JVM_LIBRARY, else the one of the JDK the game was built
    // with.
    static std::string LibraryPath();
};

}  // namespace platform
