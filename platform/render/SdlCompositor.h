/*
 * Compositor that passes each drawing call straight to an SDL renderer and holds no picture of its
 * own.
 */
#pragma once

#include "platform/render/Compositor.h"

namespace platform {

// Draws with an SDL renderer: what a GPU renderer does best.
class SdlCompositor final : public Compositor {
public:
    explicit SdlCompositor(SDL_Renderer* renderer) : renderer_(renderer) {}

    void Clear(Color color) override;
    void ClipTo(const SDL_Rect* rect) override;
    // Holds for every later copy until the next call; fills do not use it.
    void SampleWith(Filter filter) override { filter_ = filter; }
    void Fill(const SDL_FRect& rect, Color color) override;
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, double degrees,
              const SDL_FPoint* pivot, SDL_RendererFlip flip, Color tint, Blend blend) override;

private:
    // Not freed here, so it must outlive the compositor's drawing calls.
    SDL_Renderer* renderer_;
    Filter filter_ = Filter::Smooth;
};

}  // namespace platform
