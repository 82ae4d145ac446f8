#pragma once

#include <jni.h>

#include <string_view>

#include "platform/java/JavaBridge.h"

namespace platform {

// Takes the pending Java exception (clearing it) and returns it as a JavaError that reads
// "<what>: <the exception's toString()>"; "<what>: failed" when none is pending.
JavaError TakeJavaException(JNIEnv& env, std::string_view what);

// Throws the pending Java exception as a JavaError (see TakeJavaException), if there is one.
void ThrowIfJavaException(JNIEnv& env, std::string_view what);

}  // namespace platform
