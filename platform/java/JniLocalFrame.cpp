#include "platform/java/JniLocalFrame.h"

#include "platform/java/JavaBridge.h"
#include "platform/java/JniException.h"

namespace platform {

JniLocalFrame::JniLocalFrame(JNIEnv& env, jint capacity) : env_(env) {
    if (env.PushLocalFrame(capacity) != 0) {
        // No frame was pushed, so the destructor must not pop one: throw before construction ends.
        throw TakeJavaException(env, "opening a frame of local references");
    }
}

}  // namespace platform
