#pragma once

#include <jni.h>

namespace platform {

// A frame of JNI local references: every local reference made while it is open is released
// when it closes, also when the code in between throws. Each bridge operation runs in one, so
// none leaks into the calling thread however the operation ends.
class JniLocalFrame {
public:
    // Opens a frame with room for the given number of local references; throws JavaError when
    // the VM has no room.
    JniLocalFrame(JNIEnv& env, jint capacity);
    ~JniLocalFrame() { env_.PopLocalFrame(nullptr); }
    JniLocalFrame(const JniLocalFrame&) = delete;
    JniLocalFrame& operator=(const JniLocalFrame&) = delete;

private:
    JNIEnv& env_;
};

}  // namespace platform
