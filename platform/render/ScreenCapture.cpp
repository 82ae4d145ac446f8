/*
 * Reads the renderer's last frame back, either to save it as a PNG or to hand it out as plain
 * bytes. Both ways start from Renderer::ReadFrame, so both report failure when it gives no
 * surface. The surface is freed on return, which is why LastFrame copies the pixels out.
 */
#include "platform/render/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace platform {

Color FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    // Rows are stored from the top while y counts from the bottom, so the row is flipped. In a
    // frame 4 wide and 3 high, At(1, 0) reads row 2, at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t at =
        (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x)) *
        4;
    return {rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f};
}

ScreenCapture::ScreenCapture(Engine& engine, Renderer& renderer)
    : engine_(engine), renderer_(renderer) {}

bool ScreenCapture::Capture(const std::string& path) {
    const Renderer::Surface frame = renderer_.ReadFrame();
    if (!frame) {
        engine_.GetLog().Error("screenshot: no frame to capture for " + path);
        return false;
    }
    if (IMG_SavePNG(frame.get(), path.c_str()) != 0) {
        engine_.GetLog().Error("screenshot: cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    engine_.GetRecorder().Record("screenshot", {{"path", path}});
    return true;
}

void ScreenCapture::ExpectCapturesAt(std::vector<double> times) {
    renderer_.ExpectCapturesAt(std::move(times));
}

std::optional<FrameImage> ScreenCapture::LastFrame() {
    const Renderer::Surface frame = renderer_.ReadFrame();
    if (!frame) {
        return std::nullopt;
    }
    FrameImage image;
    image.width = frame->w;
    image.height = frame->h;
    image.rgba.resize(static_cast<std::size_t>(frame->w) * static_cast<std::size_t>(frame->h) * 4);
    SDL_LockSurface(frame.get());
    const std::size_t rowBytes = static_cast<std::size_t>(frame->w) * 4;
    for (int y = 0; y < frame->h; ++y) {
        // The surface's pitch may be wider than its pixels, so rows are copied one by one and any
        // padding is left out.
        const auto* row = static_cast<const std::uint8_t*>(frame->pixels) +
                          static_cast<std::ptrdiff_t>(y) * frame->pitch;
        std::copy(row, row + rowBytes,
                  image.rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
    }
    SDL_UnlockSurface(frame.get());
    return image;
}

}  // namespace platform
