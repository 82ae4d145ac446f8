#include "platform/java/JavaBridge.h"

#include "platform/core/Engine.h"
#include "platform/java/NoJavaBridge.h"

namespace platform {

JavaBridge& JavaBridge::Of(Engine& engine) {
    if (JavaBridge* added = engine.System<JavaBridge>()) {
        return *added;
    }
    // Holds nothing, so one serves every engine.
    static NoJavaBridge none;
    return none;
}

}  // namespace platform
