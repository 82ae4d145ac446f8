/*
 * Points XCOMPOSEFILE at /dev/null on desktop Linux, and removes it again only if the constructor
 * was what set it.
 */
#include "platform/backend/sdl/ComposeTable.h"

#include <cstdlib>

namespace platform {

EmptyComposeTable::EmptyComposeTable() {
#if defined(__linux__) && !defined(__ANDROID__)
    set_ = !std::getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "/dev/null", 1) == 0;
#endif
}

EmptyComposeTable::~EmptyComposeTable() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (set_) {
        unsetenv("XCOMPOSEFILE");
    }
#endif
}

}  // namespace platform
