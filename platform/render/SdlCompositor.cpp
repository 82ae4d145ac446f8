/*
 * Turns the compositor's calls into SDL render calls on one renderer. Clip and draw colour live in
 * the SDL renderer between calls, while the sampling filter is applied to the texture for the
 * length of a copy.
 */
#include "platform/render/SdlCompositor.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void SdlCompositor::Clear(Color color) {
    // Drops the clip left by earlier drawing, so what follows the clear is not cut to it.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlCompositor::ClipTo(const SDL_Rect* rect) {
    SDL_RenderSetClipRect(renderer_, rect);
}

void SdlCompositor::Fill(const SDL_FRect& rect, Color color) {
    // An opaque fill simply replaces the pixels, so it needs no blending.
    SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b),
                           Channel(color.a));
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlCompositor::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                         double degrees, const SDL_FPoint* pivot, SDL_RendererFlip flip, Color tint,
                         Blend blend) {
    // The tint stays on the texture after the copy, so each copy sets all four channels, even for
    // plain white.
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
    const SDL_BlendMode mode = blend == Blend::None  ? SDL_BLENDMODE_NONE
                               : blend == Blend::Add ? SDL_BLENDMODE_ADD
                                                     : SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(texture, mode);
    // The texture keeps the scale mode it was made with for every other copy.
    SDL_ScaleMode kept = SDL_ScaleModeLinear;
    // When the scale mode cannot be read there would be nothing to restore, so the texture is then
    // drawn with the mode it has.
    const bool nearest = filter_ == Filter::Nearest && SDL_GetTextureScaleMode(texture, &kept) == 0;
    if (nearest) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    SDL_RenderCopyExF(renderer_, texture, source, &target, degrees, pivot, flip);
    if (nearest) {
        SDL_SetTextureScaleMode(texture, kept);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

}  // namespace platform
