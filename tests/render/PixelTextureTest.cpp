/*
 * Compares two ways of making a texture without alpha from an opaque picture: converting while
 * copying, and converting the surface first. Both textures are read back and must be identical,
 * and a target format with alpha must be refused with a null texture.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/render/PixmanCompositor.h"
#include "tests/support/SurfacePixels.h"

namespace {

// A solid picture put into a texture of the window's format as it is copied has the pixels of
// one converted first and then copied.
TEST(PixelTextureTest, ASolidPictureConvertedAsItIsCopiedEqualsOneConvertedFirst) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    ASSERT_TRUE(renderer);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(picture);
    SDL_LockSurface(picture);
    for (int y = 0; y < picture->h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * picture->pitch);
        for (int x = 0; x < picture->w; ++x) {
            // Alpha is 255 throughout, as a solid picture needs. Red reaches 36 * 7 = 252 and
            // green 22 * 11 = 242, while x * y wraps at 256: 36 * 22 = 792 is stored as 24.
            row[x] = SDL_MapRGBA(picture->format, static_cast<Uint8>(x * 7),
                                 static_cast<Uint8>(y * 11), static_cast<Uint8>(x * y), 255);
        }
    }
    SDL_UnlockSurface(picture);

    SDL_Texture* direct =
        platform::MakeSolidPixelTexture(renderer, picture, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB888, 0);
    SDL_Texture* copied = platform::MakePixelTexture(renderer, converted);
    ASSERT_TRUE(direct);
    ASSERT_TRUE(copied);
    Uint32 format = 0;
    SDL_QueryTexture(direct, &format, nullptr, nullptr, nullptr);
    EXPECT_EQ(format, SDL_PIXELFORMAT_RGB888);
    EXPECT_EQ(TexturePixelsOf(direct), TexturePixelsOf(copied));
    EXPECT_FALSE(platform::MakeSolidPixelTexture(renderer, picture, SDL_PIXELFORMAT_ARGB8888))
        << "a format with alpha is no solid format";

    // The textures go before their renderer, and the renderer before the surface it draws into.
    SDL_DestroyTexture(direct);
    SDL_DestroyTexture(copied);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
}

}  // namespace
