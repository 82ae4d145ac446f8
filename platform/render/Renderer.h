#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"
#include "platform/render/FrameChanges.h"
#include "platform/render/OverlayPainter.h"
#include "platform/ui/InterfaceSystem.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class Camera;
class Compositor;
class Engine;
class Image;
class ParticleEffect;
class PictureView;
class PixmanCompositor;
class Scrollbar;
class SdlCompositor;
class SdlWindow;
class SpriteDrawer;
class Text;
class TextCache;
class Texture;
class TextureCache;

// Draws each frame: the world through the main camera (sprite drawers and particle effects by
// drawing layer, then order, then scene order), then the interface (canvases by sort order),
// then the overlays that behaviours paint in OnOverlay (lower depths in front). In a window it
// draws into the window; without one it draws with SDL's software renderer into an offscreen
// surface, so a run without a display can still save what the window would show.
class Renderer : public EngineSystem {
public:
    // Frees an SDL surface.
    struct SurfaceFree {
        void operator()(SDL_Surface* surface) const;
    };
    using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

    // Draws into the window, or offscreen when there is none.
    Renderer(Engine& engine, SdlWindow* window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Draw() override;
    // Lets the picture cache free what the scene before showed, once the new one has drawn.
    void SceneLoaded() override;
    // Offscreen, paints only the frames around the given times (seconds since the start).
    // The frames of the last twelve seconds before each are walked whole into a one-pixel
    // target (pictures chosen and rasterised at the sizes drawn, turned copies noted, overlays
    // asked), so the painted frame has the same pictures as if every frame had been painted;
    // earlier frames only ask the overlays, whose behaviours may count on every frame.
    void ExpectCapturesAt(std::vector<double> times);

    // From the next frame, draws with SDL's own renderer even where pixman would (where a GPU
    // renderer draws, it always does): both must draw the same picture.
    void DrawWithSdlRenderer();
    // From the next frame, rasterises soft pictures at the size they are drawn, as any other:
    // their small stretched rasters must look the same.
    void RasteriseSoftPicturesInFull();
    // From the next frame, turns every turned picture at its own angle as it is drawn, without
    // a turned copy: the copies, turned in steps of a few degrees, must look the same.
    void TurnPicturesAsDrawn();
    // From the next frame, draws every picture of the world as it comes, keeping none of the
    // frame's still backdrop: the kept one must look the same.
    void KeepNoBackdrop() { keepNothing_ = true; }
    // From the next frame, notes which parts of each painted frame differ from the frame
    // before, as a window always does to show only those parts (with pixman only).
    void NoteFrameChanges();
    // The parts of the last painted frame that may differ from the frame painted before it
    // (the whole frame when it is the first); empty unless changes are noted.
    const std::vector<SDL_Rect>& ChangedParts() const { return frameChanges_.Parts(); }

    // The last drawn frame as RGBA bytes, rows from the top; none before the first frame,
    // when the last frame was not painted, or when it cannot be read back.
    Surface ReadFrame();
    // The number of frames drawn so far (painted or not).
    std::int64_t FramesDrawn() const { return framesDrawn_; }

private:
    struct WorldItem {
        int layer;
        int order;
        const SpriteDrawer* drawer;
        const ParticleEffect* effect;
    };
    // The world's scale on screen, for one frame.
    struct WorldView {
        const Camera* camera;
        float pixelsPerUnit;
    };
    // How a button's state changes what it holds: a tint and a shrink about its centre.
    struct Look {
        Color tint = Color::White();
        float shrink = 1;
    };

    // How much of this frame is drawn: all of it, unless captures are expected.
    enum class Pass { Paint, Walk, Skip };
    Pass PassOfThisFrame() const;

    bool PrepareTarget();
    bool PrepareWindow();
    bool PrepareOffscreen();
    // The compositor, picture and text caches for a new target.
    void MakeDrawingState(bool withPixman);
    void FreeDrawingState();

    void DrawWorld();
    std::vector<WorldItem> WorldItems() const;
    bool OnScreen(Vec2 centre, float width, float height) const;
    void DrawSprite(const SpriteDrawer& drawer, const WorldView& view);
    void DrawParticles(const ParticleEffect& effect, const WorldView& view);
    void DrawHalos(const ParticleEffect& effect, const WorldView& view);

    void DrawInterface();
    bool ClipTo(const InterfaceSystem::Element& element);
    Look LookOf(const InterfaceSystem::Element& element, InterfaceSystem& ui,
                InterfaceSystem::Box& box) const;
    void DrawImage(const Image& image, const InterfaceSystem::Box& box, Color tint);
    void DrawPictureView(const PictureView& raw, const InterfaceSystem::Box& box, Color tint);
    void DrawText(const Text& text, const InterfaceSystem::Element& element,
                  const InterfaceSystem::Box& box, const Look& look, InterfaceSystem& ui);
    void DrawScrollbar(const Scrollbar& bar, const InterfaceSystem::Box& box, Color tint);

    // Shows the frame in the window: only its changed parts where pixman drew it.
    void Present();

    void DrawOverlays();
    // Asks every running behaviour for its overlays; the commands, back to front.
    std::vector<OverlayPainter::Command> AskOverlays();

    bool CopyExact(const std::shared_ptr<const Texture>& texture, float left, float top,
                   float width, float height, Color color);
    // Draws a whole picture turned, from a turned copy; false when there is no copy to draw.
    bool CopyTurned(const std::shared_ptr<const Texture>& texture, float centreX, float centreY,
                    float width, float height, float degrees, Color color);
    // Copies a soft picture stretched up from its small raster (or turned copy) to `target`.
    void CopySoftStretched(SDL_Texture* texture, const SDL_FRect& target, Color color);

    Engine& engine_;
    SdlWindow* window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;  // headless: the surface the software renderer draws into
    // Window: the frame drawn into a texture, where the window's own pixels cannot be read back
    // once shown (a GPU renderer). SDL's software renderer draws into the window's surface,
    // which keeps the frame, so it needs no copy.
    SDL_Texture* target_ = nullptr;
    bool windowKeepsFrame_ = false;
    bool sdlOnly_ = false;
    bool softInFull_ = false;
    bool turnAsDrawn_ = false;
    bool keepNothing_ = false;
    bool noteChanges_ = false;
    int width_ = 0;
    int height_ = 0;
    // What the frame is drawn with: pixman into the frame's pixels with SDL's software
    // renderer, the SDL renderer otherwise.
    std::unique_ptr<PixmanCompositor> pixman_;
    std::unique_ptr<SdlCompositor> sdlCompositor_;
    Compositor* compositor_ = nullptr;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    FrameChanges frameChanges_;
    OverlayPainter painter_;
    std::int64_t framesDrawn_ = 0;
    bool warnedNoTarget_ = false;
    std::optional<std::vector<double>> expectedCaptures_;
    SDL_Texture* walkTarget_ = nullptr;  // the one pixel that walked frames draw into
    bool lastPainted_ = false;
};

}  // namespace platform
