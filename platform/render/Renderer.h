#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/OverlayPainter.h"
#include "platform/render/ScreenCapture.h"

class Engine;
class SdlWindow;
class Texture;
class TextureCache;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// Draws each frame: the world through the main camera (sprite drawers and particle effects by
// drawing layer, then order, then scene order), then the interface (canvases by sort order),
// then the overlays that behaviours paint in OnOverlay (lower depths in front). In a window it
// draws into the window; without one it draws with SDL's software renderer into an offscreen
// surface, so a run without a display can still save what the window would show.
class Renderer : public ScreenCapture {
public:
    // A drawn frame read back: RGBA bytes, rows from the top.
    struct FrameImage {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;

        // The colour at a screen pixel, origin bottom-left like every screen point.
        Color At(int x, int y) const;
    };

    // Draws into the window, or offscreen when there is none.
    Renderer(Engine& engine, SdlWindow* window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Draw() override;
    bool Capture(const std::string& path) override;

    // The last drawn frame, or none before the first.
    std::optional<FrameImage> LastFrame();
    // The number of frames drawn so far.
    std::int64_t FramesDrawn() const { return framesDrawn_; }

private:
    struct TextRequest;
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };

    bool PrepareTarget();
    void DrawWorld();
    void DrawInterface();
    void DrawOverlays();
    bool CopyExact(const std::shared_ptr<const Texture>& texture, float left, float top,
                   float width, float height, Color color);
    // Draws a whole picture turned, from a turned copy; false when there is no copy to draw.
    bool CopyTurned(const std::shared_ptr<const Texture>& texture, float centreX, float centreY,
                    float width, float height, float degrees, Color color);
    SDL_Surface* ReadFrame();
    TextTexture* TextTextureFor(const TextRequest& request);
    void DropIdleTexts();

    Engine& engine_;
    SdlWindow* window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;  // headless: the surface the software renderer draws into
    SDL_Texture* target_ = nullptr;     // window: the frame, kept for screen captures
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<TextureCache> textures_;
    std::unordered_map<std::string, TextTexture> texts_;
    OverlayPainter painter_;
    std::int64_t framesDrawn_ = 0;
    bool warnedNoTarget_ = false;
};
