# The code that compiles differently on Android (the sources with an `#ifdef __ANDROID__`, and
# those that use JNI, whose header is Android's own there), compiled on the desktop with
# __ANDROID__ defined against Android's jni.h and log.h (AOSP's headers, from Debian's
# android-libnativehelper-dev and android-liblog-dev; SDL's headers declare its Android calls
# under the same macro). Objects only, never linked: a desktop build fails when such code no
# longer compiles for Android, which nothing else shows on a machine without the NDK.
find_path(SURPRISE_ANDROID_JNI_DIR jni.h PATHS /usr/include/android/nativehelper NO_DEFAULT_PATH
  REQUIRED)
find_path(SURPRISE_ANDROID_LOG_DIR android/log.h PATHS /usr/include/android NO_DEFAULT_PATH
  REQUIRED)

set(android_branch_sources)
foreach(folder platform app ${GAME_FOLDERS})
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  foreach(source IN LISTS folder_sources)
    file(STRINGS ${source} android_lines REGEX "__ANDROID__|JNIEnv|JavaVM|<jni\\.h>")
    if(android_lines)
      list(APPEND android_branch_sources ${source})
    endif()
  endforeach()
endforeach()

add_library(surprise_android_branches OBJECT ${android_branch_sources})
# The Android app has no desktop host's jars.
target_compile_definitions(surprise_android_branches PRIVATE __ANDROID__ SURPRISE_JAVA_CLASSPATH="")
# Before the JDK's include folders, which the engine layer's usage brings.
target_include_directories(surprise_android_branches BEFORE PRIVATE ${SURPRISE_ANDROID_JNI_DIR}
  ${SURPRISE_ANDROID_LOG_DIR})
target_link_libraries(surprise_android_branches PRIVATE surprise_app surprise_sdl CLI11::CLI11
  surprise_warnings)
