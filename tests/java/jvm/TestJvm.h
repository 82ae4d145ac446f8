#pragma once

#include <jni.h>

#include <string>

// The JVM of the test process, started once with -Xcheck:jni and the host's jars, and the
// desktop host's test controls, reached through plain JNI.
namespace test_jvm {

// The VM, started on first use by the calling thread (which stays attached).
JavaVM& Vm();
// The JNI environment of the thread that started the VM.
JNIEnv& Env();

// The requests the desktop host received since it was installed, one a line.
std::string Journal();
// Sends a call to the game from a new Java thread; whether the game took it.
bool SendFromAnotherThread(const std::string& object, const std::string& operation,
                           const std::string& arg);
// Starts Java threads that send callsEach reward answers each ("thread-call"), as fast as the
// game takes them.
void Flood(int threads, int callsEach);
// The flood's calls the game took so far.
int FloodSent();
// Waits until the desktop host's network has made every call to the game it was asked to
// (the ads-ready news, the rewarded videos' answers); false when it still had not after the
// real time given.
bool AwaitHostNetwork(double realSeconds = 30);

// What the VM reported of its own (the JNI checker's warnings and the like) since it started.
std::string VmMessages();

}  // namespace test_jvm
