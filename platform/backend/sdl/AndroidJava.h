#pragma once

#include <jni.h>

namespace platform {

// The Java VM that SDL's Android activity runs the game in, for the host bridge; none off
// Android or before the activity has set SDL up.
JavaVM* AndroidJavaVm();

}  // namespace platform
