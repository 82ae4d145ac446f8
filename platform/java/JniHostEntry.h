#pragma once

#include <jni.h>

#include <memory>

namespace platform {

class HostCallQueue;

// The host's way into the game: the static native method sendToGame(objectName, operation,
// argument) of the player class, callable from any Java thread. It posts the call to the host
// inbox of the running engine and returns whether the inbox took it; with no engine running,
// or after it has gone, the call is dropped and the answer is false.
class JniHostEntry {
public:
    // Binds the player class's native method to this library (RegisterNatives); throws
    // JavaError when the class does not declare it.
    static void Bind(JNIEnv& env, jclass playerClass);
    // Makes the queue the target of the host's calls, in place of any earlier one.
    static void Connect(std::shared_ptr<HostCallQueue> queue);
    // Stops the host's calls reaching the queue, if it is the current target.
    static void Disconnect(const HostCallQueue* queue);
};

}  // namespace platform
