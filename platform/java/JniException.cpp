/*
 * Turns a pending Java exception into a C++ JavaError, falling back to fixed text wherever the
 * exception's own description cannot be had.
 */
#include "platform/java/JniException.h"

#include <string>

#include "platform/java/JniText.h"

namespace platform {

JavaError TakeJavaException(JNIEnv& env, std::string_view what) {
    const std::string prefix = std::string(what) + ": ";
    jthrowable thrown = env.ExceptionOccurred();
    if (!thrown) {
        return JavaError(prefix + "failed");
    }
    // Cleared before the calls below, because JNI permits only a few functions while an exception
    // is pending.
    env.ExceptionClear();
    std::string text = "a Java exception";
    if (env.PushLocalFrame(4) == 0) {
        jclass type = env.GetObjectClass(thrown);
        jmethodID toString = env.GetMethodID(type, "toString", "()Ljava/lang/String;");
        if (toString) {
            auto described = static_cast<jstring>(env.CallObjectMethod(thrown, toString));
            if (env.ExceptionCheck()) {
                env.ExceptionClear();  // its toString threw too: keep the plain text
            } else if (described) {
                text = jni_text::FromJavaString(env, described);
            }
        } else {
            env.ExceptionClear();
        }
        env.PopLocalFrame(nullptr);
    } else {
        env.ExceptionClear();
    }
    // This reference was made before the frame was pushed, so popping the frame does not release
    // it.
    env.DeleteLocalRef(thrown);
    return JavaError(prefix + text);
}

void ThrowIfJavaException(JNIEnv& env, std::string_view what) {
    if (env.ExceptionCheck()) {
        throw TakeJavaException(env, what);
    }
}

}  // namespace platform
