/*
 * Carries calls from Java threads to whichever host queue is connected at the moment. Bind
 * registers the native function with the player class, while Connect and Disconnect set and clear
 * one process-wide target under its mutex. An incoming call copies the target, converts its Java
 * strings and posts them; with no target it answers false, so binding and connecting may come in
 * either order.
 */
#include "platform/java/JniHostEntry.h"

#include <mutex>
#include <string>
#include <utility>

#include "platform/java/HostCallQueue.h"
#include "platform/java/HostNames.h"
#include "platform/java/JniException.h"
#include "platform/java/JniText.h"

namespace platform {

namespace {

// Java threads may call in until the process is gone, past the destruction of static objects,
// so the target is never destroyed.
struct Target {
    std::mutex mutex;
    std::shared_ptr<HostCallQueue> queue;
};
Target& TheTarget() {
    static Target* target = new Target;
    return *target;
}

std::shared_ptr<HostCallQueue> TargetQueue() {
    Target& target = TheTarget();
    const std::lock_guard lock(target.mutex);
    return target.queue;
}

// GameActivity.sendToGame. No C++ exception may cross into the VM, so every failure is a
// dropped call.
jboolean JNICALL SendToGame(JNIEnv* env, jclass /*playerClass*/, jstring objectName,
                            jstring operation, jstring argument) {
    try {
        // The shared pointer copied under the lock keeps the queue alive through Post, even if
        // Disconnect runs meanwhile. Post itself runs outside this lock.
        std::shared_ptr<HostCallQueue> queue = TargetQueue();
        // Only the object name and the operation are required; a null argument is let through.
        if (!queue || !objectName || !operation) {
            return JNI_FALSE;
        }
        HostCallQueue::Call call{jni_text::FromJavaString(*env, objectName),
                                 jni_text::FromJavaString(*env, operation),
                                 jni_text::FromJavaString(*env, argument)};
        return queue->Post(std::move(call)) ? JNI_TRUE : JNI_FALSE;
    } catch (...) {
        return JNI_FALSE;
    }
}

}  // namespace

void JniHostEntry::Bind(JNIEnv& env, jclass playerClass) {
    const JNINativeMethod methods[] = {
        {const_cast<char*>(host_names::kSendToGameMethod),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z"),
         reinterpret_cast<void*>(&SendToGame)},
    };
    if (env.RegisterNatives(playerClass, methods, 1) != JNI_OK) {
        throw TakeJavaException(env, std::string("binding ") + host_names::kSendToGameMethod);
    }
}

void JniHostEntry::Connect(std::shared_ptr<HostCallQueue> queue) {
    Target& target = TheTarget();
    const std::lock_guard lock(target.mutex);
    target.queue = std::move(queue);
}

void JniHostEntry::Disconnect(const HostCallQueue* queue) {
    Target& target = TheTarget();
    const std::lock_guard lock(target.mutex);
    // A queue that was already replaced leaves its successor connected: after Connect(A) and
    // Connect(B), Disconnect(A) changes nothing.
    if (target.queue.get() == queue) {
        target.queue.reset();
    }
}

}  // namespace platform
