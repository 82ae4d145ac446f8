#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace platform {

// Calls named operations of the behaviours on its own object before its first frame and
// whenever the screen changes its size, so a scene can fit an object to every screen shape
// (a background's "Resize", say) by naming the operation in the scene file.
class ScreenSizeCalls : public BehaviourOf<ScreenSizeCalls> {
public:
    static constexpr const char* kTypeName = "ScreenSizeCalls";

    // The operations to call, in order.
    std::vector<std::string> operations;

    void ReadFields(FieldReader& fields) override;
    void OnFirstFrame() override { CallAll(); }
    void OnScreenSizeChanged() override { CallAll(); }

private:
    void CallAll();
};

}  // namespace platform
