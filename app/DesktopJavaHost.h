#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
class JniBridge;
}  // namespace platform

// The Java host of `--host java`: the process's JVM with the host's jars, a desktop host that
// answers like an ad network, and the JNI bridge on the engine, so the game talks to Java as
// it does inside the Android app.
struct DesktopJavaHostOptions {
    // The desktop host's settings, each "key=value" (see docs/host-bridge.md).
    std::vector<std::string> settings;
    // Start the VM with -Xcheck:jni.
    bool checkJni = false;
    // Where the host's jars are; empty: the ones built with the game.
    std::string classPath;
};

// Starts the VM (once per process), adds the bridge to the engine (its platform installed)
// and installs a fresh desktop host. Throws JavaError when Java cannot be started.
platform::JniBridge& StartDesktopJavaHost(platform::Engine& engine,
                                          const DesktopJavaHostOptions& options);

// Installs a fresh desktop host in the running VM, with the settings joined by commas.
void InstallDesktopHost(const std::vector<std::string>& settings);
