/*
 * On Android, gets the Java VM from the JNI environment SDL gives the calling thread; elsewhere
 * returns null.
 */
#include "platform/backend/sdl/AndroidJava.h"

#include <SDL.h>

namespace platform {

JavaVM* AndroidJavaVm() {
#ifdef __ANDROID__
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK) {
        return nullptr;
    }
    return vm;
#else
    return nullptr;
#endif
}

}  // namespace platform
