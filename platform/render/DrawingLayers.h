#pragma once

#include <array>
#include <string_view>

namespace platform {

// The project's drawing layers, back to front. A project setting, not game logic.
struct DrawingLayers {
    static constexpr std::array<std::string_view, 3> kBackToFront = {"bottom", "middle", "default"};

    // The layer's place from the back (0), or -1 for a name that is no layer.
    static int IndexOf(std::string_view layer) {
        for (std::size_t i = 0; i < kBackToFront.size(); ++i) {
            if (kBackToFront[i] == layer) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

}  // namespace platform
