#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawingLayers.h"
#include "platform/render/PackagedRasters.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PixmanCompositor.h"
#include "platform/render/SdlCompositor.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontBook.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Color kPressedTint{0.72f, 0.72f, 0.72f, 1};
constexpr float kPressedScale = 0.95f;
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
// Frames walked before an expected capture: what the picture cache holds depends on the
// frames drawn, and anything not drawn for ten seconds (600 frames, swept every 60) is gone,
// so after this many frames it holds what drawing every frame would have made.
constexpr double kWalkedFrames = 720;

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

int LayerIndex(const std::string& layer) {
    const int index = DrawingLayers::IndexOf(layer);
    // A layer name that is no layer draws with the default layer.
    return index >= 0 ? index : DrawingLayers::IndexOf("default");
}

// A source rectangle of a decoded picture for a rectangle of the original picture.
SDL_Rect SourceRect(const Sprite::Rect& rect, float scale) {
    return {static_cast<int>(std::lround(rect.x * scale)),
            static_cast<int>(std::lround(rect.y * scale)),
            std::max(1, static_cast<int>(std::lround(rect.width * scale))),
            std::max(1, static_cast<int>(std::lround(rect.height * scale)))};
}

// An upright rectangle on whole pixels, so a picture lands on the same pixels whether it is
// copied at its own size or stretched (SDL's software renderer drops fractions anyway).
SDL_FRect Snapped(SDL_FRect rect) {
    const float left = std::round(rect.x);
    const float top = std::round(rect.y);
    return {left, top, std::round(rect.x + rect.w) - left, std::round(rect.y + rect.h) - top};
}

// Whether a sprite shows its whole picture, so a raster of the picture is the sprite.
bool IsWhole(const Sprite& sprite) {
    const Sprite::Rect& rect = sprite.GetRect();
    const auto& texture = sprite.GetTexture();
    return texture && rect.x == 0 && rect.y == 0 &&
           rect.width == static_cast<float>(texture->Width()) &&
           rect.height == static_cast<float>(texture->Height());
}

SDL_FRect ToFloat(const SDL_Rect& rect) {
    return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
            static_cast<float>(rect.h)};
}

// Mirrors a picture on each axis whose size is negative.
SDL_RendererFlip FlipOf(float width, float height) {
    int flip = SDL_FLIP_NONE;
    if (width < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (height < 0) {
        flip |= SDL_FLIP_VERTICAL;
    }
    return static_cast<SDL_RendererFlip>(flip);
}

// What a texture drawn into an interface box is.
enum class Paint {
    Picture,
    Plain,  // a plain colour, drawn as a filled rectangle
};

// Draws part of an interface box: a rectangle given in pixels from the box's top-left corner
// as if it were upright, then turned with the box about the box's centre.
void BlitInBox(Compositor& compositor, int screenHeight, SDL_Texture* texture,
               const SDL_Rect* source, const InterfaceSystem::Box& box, float left, float top,
               float width, float height, Color color, Paint paint = Paint::Picture) {
    if (!texture || width <= 0 || height <= 0 || color.a <= 0) {
        return;
    }
    const float boxWidth = std::fabs(box.size.x);
    const float boxHeight = std::fabs(box.size.y);
    const float cx = box.centre.x;
    const float cy = static_cast<float>(screenHeight) - box.centre.y;
    SDL_FRect target{cx - boxWidth / 2 + left, cy - boxHeight / 2 + top, width, height};
    if (box.rotation == 0) {
        target = Snapped(target);
        if (paint == Paint::Plain) {
            // A plain colour (a dimmer, a panel without a picture) is a filled rectangle:
            // stretching a one-pixel texture over it costs a software renderer many times more.
            compositor.Fill(target, color);
            return;
        }
    }
    const SDL_FPoint pivot{cx - target.x, cy - target.y};
    compositor.Copy(texture, source, target, -box.rotation, &pivot, FlipOf(box.size.x, box.size.y),
                    color, Blend::Over);
}

}  // namespace

void Renderer::SurfaceFree::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

Renderer::Renderer(Engine& engine, SdlWindow* window) : engine_(engine), window_(window) {
    if (window_) {
        renderer_ = window_->SdlRenderer();
    }
}

Renderer::~Renderer() {
    FreeDrawingState();
    if (target_) {
        SDL_DestroyTexture(target_);
    }
    if (!window_) {
        if (renderer_) {
            SDL_DestroyRenderer(renderer_);
        }
        if (offscreen_) {
            SDL_FreeSurface(offscreen_);
        }
    }
}

void Renderer::MakeDrawingState(bool withPixman) {
    // SDL's software renderer draws into the frame's own pixels: pixman draws there instead,
    // several times faster, from textures kept for it. A GPU renderer draws for itself.
    if (withPixman) {
        pixman_ = std::make_unique<PixmanCompositor>();
        compositor_ = pixman_.get();
        // A window shows a frame by sending the display only the parts that changed.
        if (window_ || noteChanges_) {
            pixman_->NoteChangesIn(&frameChanges_);
        }
        frameChanges_.Forget();
    } else {
        sdlCompositor_ = std::make_unique<SdlCompositor>(renderer_);
        compositor_ = sdlCompositor_.get();
    }
    textures_ = std::make_unique<TextureCache>(
        renderer_, engine_.GetLog(), engine_.Options().cacheDir,
        engine_.GetAssets().PathOf(PackagedRasters::kFolder), withPixman);
    if (softInFull_) {
        textures_->RasteriseSoftPicturesInFull();
    }
    if (turnAsDrawn_) {
        textures_->TurnPicturesAsDrawn();
    }
    texts_ = std::make_unique<TextCache>(renderer_, withPixman);
}

void Renderer::FreeDrawingState() {
    texts_.reset();
    textures_.reset();
    compositor_ = nullptr;
    pixman_.reset();
    sdlCompositor_.reset();
    if (walkTarget_) {
        SDL_DestroyTexture(walkTarget_);
        walkTarget_ = nullptr;
    }
}

bool Renderer::PrepareTarget() {
    return window_ ? PrepareWindow() : PrepareOffscreen();
}

bool Renderer::PrepareWindow() {
    if (!renderer_) {
        return false;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (!textures_) {
        SDL_RendererInfo info;
        windowKeepsFrame_ =
            SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        MakeDrawingState(windowKeepsFrame_ && !sdlOnly_ && window &&
                         PixmanCompositor::Supports(SDL_GetWindowPixelFormat(window)));
    }
    if (target_ && (width != width_ || height != height_)) {
        SDL_DestroyTexture(target_);
        target_ = nullptr;
    }
    if (!windowKeepsFrame_ && !target_ && SDL_RenderTargetSupported(renderer_)) {
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    width, height);
        if (target_) {
            // The frame replaces the window's pixels; blending it would only cost.
            SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
        }
    }
    if (!windowKeepsFrame_ && !target_ && !warnedNoTarget_) {
        warnedNoTarget_ = true;
        engine_.GetLog().Warning("drawing: no render target; screen captures are off");
    }
    width_ = width;
    height_ = height;
    return true;
}

bool Renderer::PrepareOffscreen() {
    const int width = std::max(1, engine_.Device().screenWidth);
    const int height = std::max(1, engine_.Device().screenHeight);
    if (offscreen_ && textures_ && width == width_ && height == height_) {
        return true;
    }
    // The software renderer belongs to its surface: a new size needs both anew, and the
    // pictures decoded for the old one.
    FreeDrawingState();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (offscreen_) {
        SDL_FreeSurface(offscreen_);
    }
    offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = offscreen_ ? SDL_CreateSoftwareRenderer(offscreen_) : nullptr;
    if (!renderer_) {
        engine_.GetLog().Error(std::string("drawing: no offscreen renderer: ") + SDL_GetError());
        return false;
    }
    MakeDrawingState(!sdlOnly_ && PixmanCompositor::Supports(offscreen_->format->format));
    width_ = width;
    height_ = height;
    return true;
}

void Renderer::DrawWithSdlRenderer() {
    sdlOnly_ = true;
    FreeDrawingState();  // made anew for SDL's renderer by the next frame
}

void Renderer::RasteriseSoftPicturesInFull() {
    softInFull_ = true;
    FreeDrawingState();
}

void Renderer::TurnPicturesAsDrawn() {
    turnAsDrawn_ = true;
    FreeDrawingState();
}

void Renderer::NoteFrameChanges() {
    noteChanges_ = true;
    FreeDrawingState();
}

void Renderer::ExpectCapturesAt(std::vector<double> times) {
    if (!window_) {
        expectedCaptures_ = std::move(times);
    }
}

Renderer::Pass Renderer::PassOfThisFrame() const {
    if (!expectedCaptures_) {
        return Pass::Paint;
    }
    // A capture at T reads the frame that ends at T (a run's --at) or the one before it (a
    // script step, taken as the next frame begins): paint a frame either side to be sure.
    const double now = engine_.Time().realTime;
    const double step = engine_.Time().realFrameTime;
    constexpr double kSlack = 1e-6;
    Pass pass = Pass::Skip;
    for (const double at : *expectedCaptures_) {
        if (now >= at - 2 * step - kSlack && now <= at + step + kSlack) {
            return Pass::Paint;
        }
        if (now >= at - kWalkedFrames * step - kSlack && now < at) {
            pass = Pass::Walk;
        }
    }
    return pass;
}

void Renderer::Draw() {
    if (!PrepareTarget()) {
        return;
    }
    const Pass pass = PassOfThisFrame();
    if (pass == Pass::Skip) {
        AskOverlays();
        textures_->EndFrame();
        texts_->EndFrame();
        ++framesDrawn_;
        lastPainted_ = false;
        return;
    }
    if (pass == Pass::Walk && !walkTarget_ && !pixman_) {
        walkTarget_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
    }
    // Without its one-pixel target a walked frame is painted.
    const bool paint = pass == Pass::Paint || (!walkTarget_ && !pixman_);
    textures_->SetPainting(paint);
    textures_->SetFrameHeight(height_);
    if (pixman_) {
        // A walked frame draws into nothing: only the pictures are chosen.
        SDL_Surface* frame = !paint    ? nullptr
                             : window_ ? SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_))
                                       : offscreen_;
        if (!pixman_->Begin(frame)) {
            engine_.GetLog().Error(std::string("drawing: the frame cannot be drawn into: ") +
                                   SDL_GetError());
        }
    } else if (!paint) {
        // Everything outside one pixel is clipped away before any pixel is touched.
        SDL_SetRenderTarget(renderer_, walkTarget_);
    } else if (target_) {
        SDL_SetRenderTarget(renderer_, target_);
    }
    // Whatever the scene's pictures leave uncovered shows the camera's band colour.
    const Camera* camera = Camera::Main(engine_);
    compositor_->Clear(camera ? camera->BandColor() : Color::Black());
    DrawWorld();
    DrawInterface();
    DrawOverlays();
    lastPainted_ = paint;
    if (pixman_) {
        pixman_->End();
        frameChanges_.End();
    } else if (!paint) {
        SDL_SetRenderTarget(renderer_, nullptr);
    } else if (target_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    }
    Present();
    textures_->EndFrame();
    texts_->EndFrame();
    ++framesDrawn_;
}

void Renderer::Present() {
    if (!window_ || !pixman_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // The window's surface holds the frame; the display still shows the last one, which
    // differs only in the changed parts. Sent whole, every frame is copied by the display
    // server, whose reading of each line makes the next frame's drawing into it slower.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (!window || (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) {
        return;  // shown whole once it is shown again
    }
    const std::vector<SDL_Rect>& parts = frameChanges_.Parts();
    int failed = 0;
    if (window_->TakeShownAnew()) {
        failed = SDL_UpdateWindowSurface(window);
    } else if (!parts.empty()) {
        failed = SDL_UpdateWindowSurfaceRects(window, parts.data(), static_cast<int>(parts.size()));
    }
    if (failed != 0) {
        frameChanges_.Forget();  // what the display shows is not known: send all next time
    }
}

void Renderer::SceneLoaded() {
    if (textures_) {
        textures_->SceneChanged();
    }
}

bool Renderer::CopyExact(const std::shared_ptr<const Texture>& texture, float left, float top,
                         float width, float height, Color color) {
    const int w = static_cast<int>(std::lround(width));
    const int h = static_cast<int>(std::lround(height));
    if (w <= 0 || h <= 0) {
        return false;
    }
    const TextureCache::Drawable picture = textures_->GetExact(texture, w, h);
    if (!picture.texture || !picture.exact) {
        return false;
    }
    // Whole pixels and the picture's own size: SDL copies it without scaling, and a solid
    // picture at full strength even without blending.
    const SDL_Rect target{static_cast<int>(std::round(left)), static_cast<int>(std::round(top)),
                          picture.width, picture.height};
    const bool solid = picture.opaque && color.a >= 1;
    compositor_->Copy(picture.texture, nullptr, ToFloat(target), 0, nullptr, SDL_FLIP_NONE, color,
                      solid ? Blend::None : Blend::Over);
    return true;
}

bool Renderer::CopyTurned(const std::shared_ptr<const Texture>& texture, float centreX,
                          float centreY, float width, float height, float degrees, Color color) {
    const int w = static_cast<int>(std::lround(width));
    const int h = static_cast<int>(std::lround(height));
    const TextureCache::Drawable picture = textures_->GetTurned(texture, w, h, degrees);
    if (!picture.texture) {
        return false;
    }
    if (!picture.exact) {
        // Turned smaller than drawn (a soft picture): the box stretched about the centre.
        const float across = width / static_cast<float>(std::max(1, picture.madeWidth));
        const float down = height / static_cast<float>(std::max(1, picture.madeHeight));
        const SDL_FRect target{
            centreX + (static_cast<float>(picture.left) - picture.boxWidth / 2.0f) * across,
            centreY + (static_cast<float>(picture.top) - picture.boxHeight / 2.0f) * down,
            static_cast<float>(picture.width) * across, static_cast<float>(picture.height) * down};
        CopySoftStretched(picture.texture, Snapped(target), color);
        return true;
    }
    // The copy's box is centred on the picture's centre; the copy is the painted part of it.
    const SDL_Rect target{
        static_cast<int>(std::lround(centreX - picture.boxWidth / 2.0f)) + picture.left,
        static_cast<int>(std::lround(centreY - picture.boxHeight / 2.0f)) + picture.top,
        picture.width, picture.height};
    compositor_->Copy(picture.texture, nullptr, ToFloat(target), 0, nullptr, SDL_FLIP_NONE, color,
                      Blend::Over);
    return true;
}

// ---- the world ----------------------------------------------------------------------------

void Renderer::DrawWorld() {
    const Camera* camera = Camera::Main(engine_);
    if (!camera || camera->OrthographicSize() <= 0) {
        return;
    }
    const WorldView view{camera, static_cast<float>(height_) / (2 * camera->OrthographicSize())};
    // The world is the frame's backdrop: pixman keeps what leads it (the bottom layer, and a
    // large picture lying still after it) while it stays the same.
    const int bottom = DrawingLayers::IndexOf("bottom");
    PixmanCompositor* keeper = keepNothing_ ? nullptr : pixman_.get();
    if (keeper) {
        keeper->BeginBackdrop();
    }
    for (const WorldItem& item : WorldItems()) {
        if (keeper && item.layer != bottom) {
            keeper->BackdropBottomEnds();
        }
        if (item.drawer) {
            DrawSprite(*item.drawer, view);
        } else {
            DrawParticles(*item.effect, view);
        }
    }
    if (keeper) {
        keeper->EndBackdrop();
    }
}

std::vector<Renderer::WorldItem> Renderer::WorldItems() const {
    std::vector<WorldItem> items;
    for (SceneObject* root : engine_.Roots()) {
        root->ForEach([&](SceneObject& object) {
            if (!object.IsShown()) {
                return;
            }
            for (SpriteDrawer* drawer : object.GetAll<SpriteDrawer>()) {
                if (drawer->Enabled() && drawer->GetSprite()) {
                    items.push_back(
                        {LayerIndex(drawer->Layer()), drawer->Order(), drawer, nullptr});
                }
            }
            for (ParticleEffect* effect : object.GetAll<ParticleEffect>()) {
                if (effect->Enabled() && !effect->Particles().empty()) {
                    items.push_back(
                        {LayerIndex(effect->Layer()), effect->Order(), nullptr, effect});
                }
            }
        });
    }
    // Stable, so equal layer and order keep the scene's order (later ones in front).
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    return items;
}

bool Renderer::OnScreen(Vec2 centre, float width, float height) const {
    const float reach = 0.5f * std::hypot(width, height);
    return centre.x + reach >= 0 && centre.x - reach <= static_cast<float>(width_) &&
           centre.y + reach >= 0 && centre.y - reach <= static_cast<float>(height_);
}

void Renderer::CopySoftStretched(SDL_Texture* texture, const SDL_FRect& target, Color color) {
    // A soft picture changes by a level or two of 255 over each of its raster's pixels, so
    // stretched up its nearest pixel looks as smooth as a blend of four (at most 3 levels off)
    // and costs pixman a third as much.
    compositor_->SampleWith(Filter::Nearest);
    compositor_->Copy(texture, nullptr, target, 0, nullptr, SDL_FLIP_NONE, color, Blend::Over);
    compositor_->SampleWith(Filter::Smooth);
}

void Renderer::DrawSprite(const SpriteDrawer& drawer, const WorldView& view) {
    const Sprite& sprite = *drawer.GetSprite();
    const Color color = drawer.GetColor();
    const Vec3 scale = drawer.Object().WorldScale();
    const float width = sprite.Size().x * std::fabs(scale.x) * view.pixelsPerUnit;
    const float height = sprite.Size().y * std::fabs(scale.y) * view.pixelsPerUnit;
    const Vec2 centre =
        view.camera->WorldToScreen({drawer.BoundsCentre().x, drawer.BoundsCentre().y, 0});
    if (color.a <= 0 || (width < 0.5f && height < 0.5f) || !OnScreen(centre, width, height)) {
        return;
    }
    const float screenHeight = static_cast<float>(height_);
    const float left = centre.x - width / 2;
    const float top = screenHeight - centre.y - height / 2;
    const float turn = std::fmod(drawer.Object().Rotation(), 360.0f);
    const bool unmirrored = scale.x > 0 && scale.y > 0;
    if (IsWhole(sprite) && unmirrored) {
        if (turn == 0 && CopyExact(sprite.GetTexture(), left, top, width, height, color)) {
            return;
        }
        if (turn != 0 && CopyTurned(sprite.GetTexture(), centre.x, screenHeight - centre.y, width,
                                    height, turn, color)) {
            return;
        }
    }
    const float texels = std::max(std::fabs(scale.x), std::fabs(scale.y)) * view.pixelsPerUnit /
                         sprite.PixelsPerUnit();
    const TextureCache::Drawable picture = textures_->Get(sprite.GetTexture(), texels);
    if (!picture.texture) {
        return;
    }
    // Sprite rectangles count from the picture's top-left corner, as its file does.
    const SDL_Rect source = SourceRect(sprite.GetRect(), picture.scale);
    SDL_FRect target{left, top, width, height};
    if (turn == 0) {
        target = Snapped(target);
        // A soft picture zooming past its small raster.
        if (pixman_ && sprite.GetTexture()->IsSoft() && !softInFull_ && IsWhole(sprite) &&
            unmirrored && target.w > static_cast<float>(picture.width) &&
            target.h > static_cast<float>(picture.height)) {
            CopySoftStretched(picture.texture, target, color);
            return;
        }
    }
    compositor_->Copy(picture.texture, &source, target, -drawer.Object().Rotation(), nullptr,
                      FlipOf(scale.x, scale.y), color, Blend::Over);
}

void Renderer::DrawParticles(const ParticleEffect& effect, const WorldView& view) {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    const SDL_Rect* sourcePart = nullptr;
    float aspect = 1;  // height over width of the particle picture
    if (const SpriteRef& sprite = effect.ParticleSprite()) {
        float largest = 0;
        for (const auto& particle : effect.Particles()) {
            largest = std::max(largest, effect.SizeOf(particle));
        }
        const float texels = largest * view.pixelsPerUnit / std::max(1.0f, sprite->GetRect().width);
        const TextureCache::Drawable picture = textures_->Get(sprite->GetTexture(), texels);
        texture = picture.texture;
        source = SourceRect(sprite->GetRect(), picture.scale);
        sourcePart = &source;
        aspect = sprite->GetRect().height / std::max(1.0f, sprite->GetRect().width);
    } else {
        texture = textures_->SoftDot();
    }
    if (!texture) {
        return;
    }
    if (effect.Glow() > 0) {
        DrawHalos(effect, view);
    }
    const float screenHeight = static_cast<float>(height_);
    const Blend blend = effect.Additive() ? Blend::Add : Blend::Over;
    // Streaks are a few pixels wide, soft and fast: sampling the dot's nearest pixel looks the
    // same and costs about half as much as sampling between pixels.
    const bool streaks = effect.Stretch() > 0 && !effect.ParticleSprite();
    if (streaks) {
        compositor_->SampleWith(Filter::Nearest);
    }
    for (const auto& particle : effect.Particles()) {
        const Color color = effect.ColorOf(particle);
        const float size = effect.SizeOf(particle) * view.pixelsPerUnit;
        if (color.a <= 0.004f || size < 0.5f) {
            continue;
        }
        float width = size;
        float height = size * aspect;
        float angle = particle.rotation;
        if (effect.Stretch() > 0) {
            // A streak along the motion, as long as the way it goes in `stretch` seconds.
            const float speed = particle.velocity.Length();
            width = size + speed * effect.Stretch() * view.pixelsPerUnit;
            height = size;
            angle = std::atan2(particle.velocity.y, particle.velocity.x) * 180.0f / kPi;
        }
        const Vec2 centre =
            view.camera->WorldToScreen({particle.position.x, particle.position.y, 0});
        if (!OnScreen(centre, width, height)) {
            continue;
        }
        const SDL_FRect target{centre.x - width / 2, screenHeight - centre.y - height / 2, width,
                               height};
        compositor_->Copy(texture, sourcePart, target, -angle, nullptr, SDL_FLIP_NONE, color,
                          blend);
    }
    if (streaks) {
        compositor_->SampleWith(Filter::Smooth);
    }
}

void Renderer::DrawHalos(const ParticleEffect& effect, const WorldView& view) {
    // Halos go first, added to what is behind, so the particles glow on any background.
    SDL_Texture* halo = textures_->SoftDot();
    if (!halo) {
        return;
    }
    const float screenHeight = static_cast<float>(height_);
    for (const auto& particle : effect.Particles()) {
        Color color = effect.ColorOf(particle);
        color.a *= std::min(1.0f, effect.Glow());
        const float size = effect.SizeOf(particle) * view.pixelsPerUnit * 3;
        const Vec2 centre =
            view.camera->WorldToScreen({particle.position.x, particle.position.y, 0});
        if (color.a <= 0.004f || size < 1 || !OnScreen(centre, size, size)) {
            continue;
        }
        // On whole pixels at a whole size, a dot made at that size is copied as it is; half a
        // pixel either way is nothing on a glow.
        const int side = static_cast<int>(std::lround(size));
        if (SDL_Texture* dot = textures_->SoftDotOfSide(side)) {
            const SDL_FRect target{std::round(centre.x - side / 2.0f),
                                   std::round(screenHeight - centre.y - side / 2.0f),
                                   static_cast<float>(side), static_cast<float>(side)};
            compositor_->Copy(dot, nullptr, target, 0, nullptr, SDL_FLIP_NONE, color, Blend::Add);
            continue;
        }
        const SDL_FRect target{centre.x - size / 2, screenHeight - centre.y - size / 2, size, size};
        compositor_->Copy(halo, nullptr, target, 0, nullptr, SDL_FLIP_NONE, color, Blend::Add);
    }
}

// ---- the interface ------------------------------------------------------------------------

void Renderer::DrawInterface() {
    InterfaceSystem* ui = engine_.System<InterfaceSystem>();
    if (!ui) {
        return;
    }
    ui->Layout();  // behaviours and tweens may have changed the interface since the frame began
    for (const InterfaceSystem::Element& element : ui->Elements()) {
        if (!ClipTo(element)) {
            continue;
        }
        const SceneObject& object = *element.object;
        InterfaceSystem::Box box = InterfaceSystem::BoxOf(object, element.frame);
        const Look look = LookOf(element, *ui, box);
        if (const Image* image = object.Get<Image>(); image && image->Enabled()) {
            DrawImage(*image, box, look.tint);
        }
        if (const PictureView* raw = object.Get<PictureView>(); raw && raw->Enabled()) {
            DrawPictureView(*raw, box, look.tint);
        }
        if (const Text* text = object.Get<Text>();
            text && text->Enabled() && !text->Shown().empty()) {
            DrawText(*text, element, box, look, *ui);
        }
        if (const Scrollbar* bar = object.Get<Scrollbar>(); bar && bar->Enabled()) {
            DrawScrollbar(*bar, box, look.tint);
        }
    }
    compositor_->ClipTo(nullptr);
}

bool Renderer::ClipTo(const InterfaceSystem::Element& element) {
    if (!element.clip) {
        compositor_->ClipTo(nullptr);
        return true;
    }
    // Inside a scroll view: only what its viewport leaves visible.
    const auto& clip = *element.clip;
    if (clip.width <= 0 || clip.height <= 0) {
        return false;
    }
    const int left = static_cast<int>(std::floor(clip.x));
    const int top =
        static_cast<int>(std::floor(static_cast<float>(height_) - clip.y - clip.height));
    const SDL_Rect rect{left, top, static_cast<int>(std::ceil(clip.width)),
                        static_cast<int>(std::ceil(clip.height))};
    compositor_->ClipTo(&rect);
    return true;
}

Renderer::Look Renderer::LookOf(const InterfaceSystem::Element& element, InterfaceSystem& ui,
                                InterfaceSystem::Box& box) const {
    Look look;
    const Button* button = element.button;
    if (!button) {
        return look;
    }
    if (!button->Interactable()) {
        look.tint = kDisabledTint;
    } else if (button->IsPressed()) {
        // The pressed look: darker and a little smaller, about the button's centre.
        look.tint = kPressedTint;
        look.shrink = kPressedScale;
        if (auto frame = ui.FrameOf(button->Object())) {
            const Vec2 middle = InterfaceSystem::BoxOf(button->Object(), *frame).centre;
            box.centre = middle + (box.centre - middle) * look.shrink;
        }
        box.size = box.size * look.shrink;
    }
    return look;
}

void Renderer::DrawImage(const Image& image, const InterfaceSystem::Box& box, Color tint) {
    const float width = std::fabs(box.size.x);
    const float height = std::fabs(box.size.y);
    const Color color = Times(image.GetColor(), tint);
    const SpriteRef& sprite = image.GetSprite();
    SDL_Texture* texture = textures_->White();
    SDL_Rect source{0, 0, 1, 1};
    float aspect = width / std::max(height, 1e-3f);
    if (sprite) {
        const Sprite::Rect& rect = sprite->GetRect();
        const float texels =
            std::max(width / std::max(rect.width, 1.0f), height / std::max(rect.height, 1.0f));
        const TextureCache::Drawable picture = textures_->Get(sprite->GetTexture(), texels);
        texture = picture.texture;
        source = SourceRect(rect, picture.scale);
        aspect = rect.width / std::max(rect.height, 1.0f);
    }
    float left = 0;
    float top = 0;
    float drawnWidth = width;
    float drawnHeight = height;
    if (image.PreserveAspect() && sprite) {
        if (width / std::max(height, 1e-3f) > aspect) {
            drawnWidth = height * aspect;
            left = (width - drawnWidth) / 2;
        } else {
            drawnHeight = width / aspect;
            top = (height - drawnHeight) / 2;
        }
    }
    if (image.Filled()) {
        // A horizontal fill from the left: the picture's left part over the left part.
        const float fill = image.FillAmount();
        drawnWidth *= fill;
        source.w = std::max(0, static_cast<int>(std::lround(source.w * fill)));
    }
    const bool upright = box.rotation == 0 && box.size.x > 0 && box.size.y > 0;
    if (sprite && IsWhole(*sprite) && upright && !image.Filled() &&
        CopyExact(sprite->GetTexture(), box.centre.x - width / 2 + left,
                  static_cast<float>(height_) - box.centre.y - height / 2 + top, drawnWidth,
                  drawnHeight, color)) {
        return;  // drawn pixel for pixel
    }
    if (source.w > 0) {
        BlitInBox(*compositor_, height_, texture, &source, box, left, top, drawnWidth, drawnHeight,
                  color, sprite ? Paint::Picture : Paint::Plain);
    }
}

void Renderer::DrawPictureView(const PictureView& raw, const InterfaceSystem::Box& box,
                               Color tint) {
    const float width = std::fabs(box.size.x);
    const float height = std::fabs(box.size.y);
    SDL_Texture* texture = textures_->White();
    if (const auto& picture = raw.GetTexture()) {
        const float texels = std::max(width / static_cast<float>(picture->Width()),
                                      height / static_cast<float>(picture->Height()));
        texture = textures_->Get(picture, texels).texture;
    }
    BlitInBox(*compositor_, height_, texture, nullptr, box, 0, 0, width, height,
              Times(raw.GetColor(), tint), raw.GetTexture() ? Paint::Picture : Paint::Plain);
}

void Renderer::DrawText(const Text& text, const InterfaceSystem::Element& element,
                        const InterfaceSystem::Box& box, const Look& look, InterfaceSystem& ui) {
    const InterfaceSystem::TextPixels pixels =
        InterfaceSystem::TextPixelsOf(text, *element.object, element.frame);
    const TextCache::Drawn* drawn = texts_->Get(ui.Fonts(), text.Shown(), pixels.pixelSize,
                                                pixels.wrapWidth, text.Bold(), text.Alignment());
    if (!drawn) {
        return;
    }
    const float width = std::fabs(box.size.x);
    const float height = std::fabs(box.size.y);
    const float textWidth = static_cast<float>(drawn->width) * look.shrink;
    const float textHeight = static_cast<float>(drawn->height) * look.shrink;
    float left = (width - textWidth) / 2;
    if (text.Alignment() == Text::Align::Left) {
        left = 0;
    } else if (text.Alignment() == Text::Align::Right) {
        left = width - textWidth;
    }
    // Centred when it fits; shown from the top when it is taller than its box.
    const float top = textHeight <= height ? (height - textHeight) / 2 : 0;
    BlitInBox(*compositor_, height_, drawn->texture, nullptr, box, left, top, textWidth, textHeight,
              Times(text.GetColor(), look.tint));
}

void Renderer::DrawScrollbar(const Scrollbar& bar, const InterfaceSystem::Box& box, Color tint) {
    const float width = std::fabs(box.size.x);
    const float height = std::fabs(box.size.y);
    const float handle = std::min(height, std::max(height * bar.HandleSize(), 16.0f));
    const float top = (1 - bar.Value()) * (height - handle);
    const float inset = width * 0.15f;
    SDL_Texture* texture = textures_->White();
    SDL_Rect source{0, 0, 1, 1};
    if (const SpriteRef& sprite = bar.HandleSprite()) {
        const TextureCache::Drawable picture =
            textures_->Get(sprite->GetTexture(), width / std::max(1.0f, sprite->GetRect().width));
        texture = picture.texture;
        source = SourceRect(sprite->GetRect(), picture.scale);
    }
    BlitInBox(*compositor_, height_, texture, &source, box, inset, top, width - 2 * inset, handle,
              Times(bar.HandleColor(), tint), bar.HandleSprite() ? Paint::Picture : Paint::Plain);
}

// ---- overlays -----------------------------------------------------------------------------

std::vector<OverlayPainter::Command> Renderer::AskOverlays() {
    painter_.Clear();
    painter_.SetColor(Color::White());
    painter_.SetDepth(0);
    engine_.ForEachRunningBehaviour([&](Behaviour& behaviour) {
        engine_.RunHook(behaviour, "OnOverlay", [&] { behaviour.OnOverlay(painter_); });
    });
    std::vector<OverlayPainter::Command> commands = painter_.Commands();
    // Deeper first, so lower depths land in front; equal depths keep their drawing order.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const OverlayPainter::Command& a, const OverlayPainter::Command& b) {
                         return a.depth > b.depth;
                     });
    return commands;
}

void Renderer::DrawOverlays() {
    for (const OverlayPainter::Command& command : AskOverlays()) {
        if (command.color.a <= 0) {
            continue;
        }
        const SDL_FRect target{command.x, static_cast<float>(height_) - command.y - command.height,
                               command.width, command.height};
        if (!command.texture) {
            compositor_->Fill(Snapped(target), command.color);  // a plain colour
            continue;
        }
        const float texels =
            std::max(command.width / static_cast<float>(std::max(1, command.texture->Width())),
                     command.height / static_cast<float>(std::max(1, command.texture->Height())));
        SDL_Texture* texture = textures_->Get(command.texture, texels).texture;
        if (!texture) {
            continue;
        }
        compositor_->Copy(texture, nullptr, target, 0, nullptr, SDL_FLIP_NONE, command.color,
                          Blend::Over);
    }
}

// ---- reading the frame back ---------------------------------------------------------------

Renderer::Surface Renderer::ReadFrame() {
    if (framesDrawn_ == 0 || !renderer_ || !lastPainted_) {
        return nullptr;
    }
    if (!window_) {
        return Surface(SDL_ConvertSurfaceFormat(offscreen_, SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!target_ && !windowKeepsFrame_) {
        return nullptr;
    }
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return nullptr;
    }
    // From the frame's texture, or from the window's own pixels, which still hold the frame.
    if (target_) {
        SDL_SetRenderTarget(renderer_, target_);
    }
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                          surface->pixels, surface->pitch);
    if (target_) {
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    return read == 0 ? std::move(surface) : nullptr;
}

}  // namespace platform
