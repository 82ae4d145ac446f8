#pragma once

#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

namespace platform {

// Immediate-mode drawing over the whole screen, in behaviours' OnOverlay: a current colour and
// depth, and textures drawn at screen rectangles. Lower depths are drawn in front.
class OverlayPainter {
public:
    struct Command {
        std::shared_ptr<const Texture> texture;
        float x, y, width, height;  // screen pixels, origin bottom-left
        Color color;
        int depth;
        std::size_t sequence;  // keeps the drawing order of equal depths
    };

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    // Draws the texture stretched over a screen rectangle with the current colour and depth.
    void DrawTexture(float x, float y, float width, float height,
                     std::shared_ptr<const Texture> texture) {
        commands_.push_back(
            {std::move(texture), x, y, width, height, color_, depth_, commands_.size()});
    }

    const std::vector<Command>& Commands() const { return commands_; }
    void Clear() { commands_.clear(); }

private:
    Color color_ = Color::White();
    int depth_ = 0;
    std::vector<Command> commands_;
};

}  // namespace platform
