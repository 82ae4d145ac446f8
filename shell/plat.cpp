/*
 * Compares the build's channel once, at the first frame, and logs only when it has hidden the
 * object.
 */
#include "shell/plat.h"

#include "ads/AdEmpty.h"
#include "platform/core/Engine.h"

void plat::OnFirstFrame() {
    obj = Object();
    [[maybe_unused]] AdEmpty& facade = *AdEmpty::Instance();  // a build without one is broken
    if (AdEmpty::CurrentPlatform() == AdEmpty::platformName::OPPO) {
        return;
    }
    obj->Hide();
    GetEngine().GetLog().Info("成功设置");
}
