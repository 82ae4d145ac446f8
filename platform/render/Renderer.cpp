#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawingLayers.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontBook.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Color kPressedTint{0.72f, 0.72f, 0.72f, 1};
constexpr float kPressedScale = 0.95f;
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
constexpr std::int64_t kTextIdleFrames = 120;

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void Tint(SDL_Texture* texture, Color color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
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

// Draws part of an interface box: a rectangle given in pixels from the box's top-left corner
// as if it were upright, then turned with the box about the box's centre.
void BlitInBox(SDL_Renderer* renderer, int screenHeight, SDL_Texture* texture,
               const SDL_Rect* source, const InterfaceSystem::Box& box, float left, float top,
               float width, float height, Color color, bool plain = false) {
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
        if (plain) {
            // A plain colour (a dimmer, a panel without a picture) is a filled rectangle:
            // stretching a one-pixel texture over it costs a software renderer many times more.
            SDL_SetRenderDrawBlendMode(renderer,
                                       color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, Channel(color.r), Channel(color.g), Channel(color.b),
                                   Channel(color.a));
            SDL_RenderFillRectF(renderer, &target);
            return;
        }
    }
    const SDL_FPoint pivot{cx - target.x, cy - target.y};
    int flip = SDL_FLIP_NONE;
    if (box.size.x < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (box.size.y < 0) {
        flip |= SDL_FLIP_VERTICAL;
    }
    Tint(texture, color);
    SDL_RenderCopyExF(renderer, texture, source, &target, -box.rotation, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

}  // namespace

struct Renderer::TextRequest {
    std::string key;
    FontBook::Block block;
    int pixelSize = 1;
    bool bold = false;
    Text::Align align = Text::Align::Centre;
};

Color Renderer::FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    const std::size_t at =
        (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x)) *
        4;
    return {rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f};
}

Renderer::Renderer(Engine& engine, SdlWindow* window) : engine_(engine), window_(window) {
    if (window_) {
        renderer_ = window_->SdlRenderer();
    }
}

Renderer::~Renderer() {
    for (auto& [key, text] : texts_) {
        SDL_DestroyTexture(text.texture);
    }
    textures_.reset();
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

bool Renderer::PrepareTarget() {
    int width = std::max(1, engine_.Device().screenWidth);
    int height = std::max(1, engine_.Device().screenHeight);
    if (window_) {
        if (!renderer_) {
            return false;
        }
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        if (!textures_) {
            textures_ = std::make_unique<TextureCache>(renderer_, engine_.GetLog());
        }
        if (target_ && (width != width_ || height != height_)) {
            SDL_DestroyTexture(target_);
            target_ = nullptr;
        }
        if (!target_ && SDL_RenderTargetSupported(renderer_)) {
            target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height);
        }
        if (!target_ && !warnedNoTarget_) {
            warnedNoTarget_ = true;
            engine_.GetLog().Warning("drawing: no render target; screen captures are off");
        }
        width_ = width;
        height_ = height;
        return true;
    }
    if (offscreen_ && width == width_ && height == height_) {
        return true;
    }
    // The software renderer belongs to its surface: a new size needs both anew, and the
    // pictures decoded for the old one.
    for (auto& [key, text] : texts_) {
        SDL_DestroyTexture(text.texture);
    }
    texts_.clear();
    textures_.reset();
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
    textures_ = std::make_unique<TextureCache>(renderer_, engine_.GetLog());
    width_ = width;
    height_ = height;
    return true;
}

void Renderer::Draw() {
    if (!PrepareTarget()) {
        return;
    }
    if (target_) {
        SDL_SetRenderTarget(renderer_, target_);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Whatever the scene's pictures leave uncovered shows the camera's band colour.
    const Camera* camera = Camera::Main(engine_);
    const Color band = camera ? camera->BandColor() : Color::Black();
    SDL_SetRenderDrawColor(renderer_, Channel(band.r), Channel(band.g), Channel(band.b), 255);
    SDL_RenderClear(renderer_);
    DrawWorld();
    DrawInterface();
    DrawOverlays();
    if (target_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
    textures_->EndFrame();
    DropIdleTexts();
    ++framesDrawn_;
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
    Tint(picture.texture, color);
    const bool solid = picture.opaque && color.a >= 1;
    SDL_SetTextureBlendMode(picture.texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, picture.texture, nullptr, &target);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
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
    const SDL_Rect target{static_cast<int>(std::lround(centreX - picture.width / 2.0f)),
                          static_cast<int>(std::lround(centreY - picture.height / 2.0f)),
                          picture.width, picture.height};
    Tint(picture.texture, color);
    SDL_RenderCopy(renderer_, picture.texture, nullptr, &target);
    return true;
}

// ---- the world ----------------------------------------------------------------------------

void Renderer::DrawWorld() {
    const Camera* camera = Camera::Main(engine_);
    if (!camera || camera->OrthographicSize() <= 0) {
        return;
    }
    const float pixelsPerUnit = static_cast<float>(height_) / (2 * camera->OrthographicSize());
    struct Item {
        int layer;
        int order;
        SpriteDrawer* drawer;
        ParticleEffect* effect;
    };
    std::vector<Item> items;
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
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });

    const float screenWidth = static_cast<float>(width_);
    const float screenHeight = static_cast<float>(height_);
    auto visible = [&](Vec2 centre, float width, float height) {
        const float reach = 0.5f * std::hypot(width, height);
        return centre.x + reach >= 0 && centre.x - reach <= screenWidth && centre.y + reach >= 0 &&
               centre.y - reach <= screenHeight;
    };

    for (const Item& item : items) {
        if (item.drawer) {
            const SpriteDrawer& drawer = *item.drawer;
            const Sprite& sprite = *drawer.GetSprite();
            const Color color = drawer.GetColor();
            const Vec3 scale = drawer.Object().WorldScale();
            const float width = sprite.Size().x * std::fabs(scale.x) * pixelsPerUnit;
            const float height = sprite.Size().y * std::fabs(scale.y) * pixelsPerUnit;
            const Vec2 centre =
                camera->WorldToScreen({drawer.BoundsCentre().x, drawer.BoundsCentre().y, 0});
            if (color.a <= 0 || (width < 0.5f && height < 0.5f) ||
                !visible(centre, width, height)) {
                continue;
            }
            const float turn = std::fmod(drawer.Object().Rotation(), 360.0f);
            const Sprite::Rect& rect = sprite.GetRect();
            const auto& texture = sprite.GetTexture();
            const bool whole = rect.x == 0 && rect.y == 0 && texture &&
                               rect.width == static_cast<float>(texture->Width()) &&
                               rect.height == static_cast<float>(texture->Height());
            if (whole && turn == 0 && scale.x > 0 && scale.y > 0 &&
                CopyExact(texture, centre.x - width / 2, screenHeight - centre.y - height / 2,
                          width, height, color)) {
                continue;
            }
            if (whole && turn != 0 && scale.x > 0 && scale.y > 0 &&
                CopyTurned(texture, centre.x, screenHeight - centre.y, width, height, turn,
                           color)) {
                continue;
            }
            const float texels = std::max(std::fabs(scale.x), std::fabs(scale.y)) * pixelsPerUnit /
                                 sprite.PixelsPerUnit();
            const TextureCache::Drawable picture = textures_->Get(sprite.GetTexture(), texels);
            if (!picture.texture) {
                continue;
            }
            // Sprite rectangles count from the picture's top-left corner, as its file does.
            const SDL_Rect source = SourceRect(sprite.GetRect(), picture.scale);
            SDL_FRect target{centre.x - width / 2, screenHeight - centre.y - height / 2, width,
                             height};
            if (turn == 0) {
                target = Snapped(target);
            }
            int flip = SDL_FLIP_NONE;
            if (scale.x < 0) {
                flip |= SDL_FLIP_HORIZONTAL;
            }
            if (scale.y < 0) {
                flip |= SDL_FLIP_VERTICAL;
            }
            Tint(picture.texture, color);
            SDL_RenderCopyExF(renderer_, picture.texture, &source, &target,
                              -drawer.Object().Rotation(), nullptr,
                              static_cast<SDL_RendererFlip>(flip));
            continue;
        }

        const ParticleEffect& effect = *item.effect;
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        const SDL_Rect* sourcePart = nullptr;
        float aspect = 1;  // height over width of the particle picture
        if (const SpriteRef& sprite = effect.ParticleSprite()) {
            float largest = 0;
            for (const auto& particle : effect.Particles()) {
                largest = std::max(largest, effect.SizeOf(particle));
            }
            const float texels = largest * pixelsPerUnit / std::max(1.0f, sprite->GetRect().width);
            const TextureCache::Drawable picture = textures_->Get(sprite->GetTexture(), texels);
            texture = picture.texture;
            source = SourceRect(sprite->GetRect(), picture.scale);
            sourcePart = &source;
            aspect = sprite->GetRect().height / std::max(1.0f, sprite->GetRect().width);
        } else {
            texture = textures_->SoftDot();
        }
        if (!texture) {
            continue;
        }
        if (effect.Glow() > 0) {
            // Halos first, added to what is behind, so the particles glow on any background.
            SDL_Texture* halo = textures_->SoftDot();
            SDL_SetTextureBlendMode(halo, SDL_BLENDMODE_ADD);
            for (const auto& particle : effect.Particles()) {
                Color color = effect.ColorOf(particle);
                color.a *= std::min(1.0f, effect.Glow());
                const float size = effect.SizeOf(particle) * pixelsPerUnit * 3;
                const Vec2 centre =
                    camera->WorldToScreen({particle.position.x, particle.position.y, 0});
                if (color.a <= 0.004f || size < 1 || !visible(centre, size, size)) {
                    continue;
                }
                const SDL_FRect target{centre.x - size / 2, screenHeight - centre.y - size / 2,
                                       size, size};
                Tint(halo, color);
                SDL_RenderCopyF(renderer_, halo, nullptr, &target);
            }
            SDL_SetTextureBlendMode(halo, SDL_BLENDMODE_BLEND);
        }
        SDL_SetTextureBlendMode(texture,
                                effect.Additive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        for (const auto& particle : effect.Particles()) {
            const Color color = effect.ColorOf(particle);
            const float size = effect.SizeOf(particle) * pixelsPerUnit;
            if (color.a <= 0.004f || size < 0.5f) {
                continue;
            }
            float width = size;
            float height = size * aspect;
            float angle = particle.rotation;
            if (effect.Stretch() > 0) {
                // A streak along the motion, as long as the way it goes in `stretch` seconds.
                const float speed = particle.velocity.Length();
                width = size + speed * effect.Stretch() * pixelsPerUnit;
                height = size;
                angle = std::atan2(particle.velocity.y, particle.velocity.x) * 180.0f / kPi;
            }
            const Vec2 centre =
                camera->WorldToScreen({particle.position.x, particle.position.y, 0});
            if (!visible(centre, width, height)) {
                continue;
            }
            const SDL_FRect target{centre.x - width / 2, screenHeight - centre.y - height / 2,
                                   width, height};
            Tint(texture, color);
            SDL_RenderCopyExF(renderer_, texture, sourcePart, &target, -angle, nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
}

// ---- the interface ------------------------------------------------------------------------

Renderer::TextTexture* Renderer::TextTextureFor(const TextRequest& request) {
    auto it = texts_.find(request.key);
    if (it == texts_.end()) {
        InterfaceSystem* ui = engine_.System<InterfaceSystem>();
        SDL_Surface* surface =
            ui ? ui->Fonts().Render(request.block, request.pixelSize, request.bold, request.align)
               : nullptr;
        if (!surface) {
            return nullptr;
        }
        TextTexture text;
        text.width = surface->w;
        text.height = surface->h;
        text.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (!text.texture) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(text.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(text.texture, SDL_ScaleModeLinear);
        it = texts_.emplace(request.key, text).first;
    }
    it->second.lastUsed = framesDrawn_;
    return &it->second;
}

void Renderer::DropIdleTexts() {
    if (framesDrawn_ % 60 != 0) {
        return;
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (framesDrawn_ - it->second.lastUsed > kTextIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::DrawInterface() {
    InterfaceSystem* ui = engine_.System<InterfaceSystem>();
    if (!ui) {
        return;
    }
    ui->Layout();  // behaviours and tweens may have changed the interface since the frame began
    const int screenHeight = height_;
    for (const InterfaceSystem::Element& element : ui->Elements()) {
        SceneObject& object = *element.object;
        if (element.clip) {
            const auto& clip = *element.clip;
            if (clip.width <= 0 || clip.height <= 0) {
                continue;
            }
            const int left = static_cast<int>(std::floor(clip.x));
            const int top = static_cast<int>(
                std::floor(static_cast<float>(screenHeight) - clip.y - clip.height));
            const SDL_Rect rect{left, top, static_cast<int>(std::ceil(clip.width)),
                                static_cast<int>(std::ceil(clip.height))};
            SDL_RenderSetClipRect(renderer_, &rect);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }

        InterfaceSystem::Box box = InterfaceSystem::BoxOf(object, element.frame);
        Color look = Color::White();
        float shrink = 1;
        if (const Button* button = element.button) {
            if (!button->Interactable()) {
                look = kDisabledTint;
            } else if (button->IsPressed()) {
                // The pressed look: darker and a little smaller, about the button's centre.
                look = kPressedTint;
                shrink = kPressedScale;
                if (auto frame = ui->FrameOf(button->Object())) {
                    const Vec2 middle = InterfaceSystem::BoxOf(button->Object(), *frame).centre;
                    box.centre = middle + (box.centre - middle) * shrink;
                }
                box.size = box.size * shrink;
            }
        }
        const float width = std::fabs(box.size.x);
        const float height = std::fabs(box.size.y);

        if (const Image* image = object.Get<Image>(); image && image->Enabled()) {
            const Color color = Times(image->GetColor(), look);
            SDL_Texture* texture = textures_->White();
            SDL_Rect source{0, 0, 1, 1};
            float aspect = width / std::max(height, 1e-3f);
            if (const SpriteRef& sprite = image->GetSprite()) {
                const Sprite::Rect& rect = sprite->GetRect();
                const float texels = std::max(width / std::max(rect.width, 1.0f),
                                              height / std::max(rect.height, 1.0f));
                const TextureCache::Drawable picture = textures_->Get(sprite->GetTexture(), texels);
                texture = picture.texture;
                source = SourceRect(rect, picture.scale);
                aspect = rect.width / std::max(rect.height, 1.0f);
            }
            float left = 0;
            float top = 0;
            float drawnWidth = width;
            float drawnHeight = height;
            if (image->PreserveAspect() && image->GetSprite()) {
                if (width / std::max(height, 1e-3f) > aspect) {
                    drawnWidth = height * aspect;
                    left = (width - drawnWidth) / 2;
                } else {
                    drawnHeight = width / aspect;
                    top = (height - drawnHeight) / 2;
                }
            }
            if (image->Filled()) {
                // A horizontal fill from the left: the picture's left part over the left part.
                const float fill = image->FillAmount();
                drawnWidth *= fill;
                source.w = std::max(0, static_cast<int>(std::lround(source.w * fill)));
            }
            const SpriteRef& sprite = image->GetSprite();
            const bool whole =
                sprite && sprite->GetTexture() && sprite->GetRect().x == 0 &&
                sprite->GetRect().y == 0 &&
                sprite->GetRect().width == static_cast<float>(sprite->GetTexture()->Width()) &&
                sprite->GetRect().height == static_cast<float>(sprite->GetTexture()->Height());
            const bool upright = box.rotation == 0 && box.size.x > 0 && box.size.y > 0;
            if (whole && upright && !image->Filled() &&
                CopyExact(sprite->GetTexture(), box.centre.x - width / 2 + left,
                          static_cast<float>(screenHeight) - box.centre.y - height / 2 + top,
                          drawnWidth, drawnHeight, color)) {
                // drawn pixel for pixel
            } else if (source.w > 0) {
                BlitInBox(renderer_, screenHeight, texture, &source, box, left, top, drawnWidth,
                          drawnHeight, color, !sprite);
            }
        }

        if (const RawImage* raw = object.Get<RawImage>(); raw && raw->Enabled()) {
            SDL_Texture* texture = textures_->White();
            if (const auto& picture = raw->GetTexture()) {
                const float texels = std::max(width / static_cast<float>(picture->Width()),
                                              height / static_cast<float>(picture->Height()));
                texture = textures_->Get(picture, texels).texture;
            }
            BlitInBox(renderer_, screenHeight, texture, nullptr, box, 0, 0, width, height,
                      Times(raw->GetColor(), look), !raw->GetTexture());
        }

        if (const Text* text = object.Get<Text>();
            text && text->Enabled() && !text->Shown().empty()) {
            const InterfaceSystem::TextPixels pixels =
                InterfaceSystem::TextPixelsOf(*text, object, element.frame);
            TextRequest request;
            request.block =
                ui->Fonts().Layout(text->Shown(), pixels.pixelSize, text->Bold(), pixels.wrapWidth);
            request.pixelSize = pixels.pixelSize;
            request.bold = text->Bold();
            request.align = text->Alignment();
            request.key = text->Shown() + '\x1f' + std::to_string(pixels.pixelSize) + '\x1f' +
                          std::to_string(pixels.wrapWidth) + (text->Bold() ? "b" : "r") +
                          std::to_string(static_cast<int>(text->Alignment()));
            if (TextTexture* drawn = TextTextureFor(request)) {
                const float textWidth = static_cast<float>(drawn->width) * shrink;
                const float textHeight = static_cast<float>(drawn->height) * shrink;
                float left = (width - textWidth) / 2;
                if (text->Alignment() == Text::Align::Left) {
                    left = 0;
                } else if (text->Alignment() == Text::Align::Right) {
                    left = width - textWidth;
                }
                // Centred when it fits; shown from the top when it is taller than its box.
                const float top = textHeight <= height ? (height - textHeight) / 2 : 0;
                BlitInBox(renderer_, screenHeight, drawn->texture, nullptr, box, left, top,
                          textWidth, textHeight, Times(text->GetColor(), look));
            }
        }

        if (const Scrollbar* bar = object.Get<Scrollbar>(); bar && bar->Enabled()) {
            const float handle = std::min(height, std::max(height * bar->HandleSize(), 16.0f));
            const float top = (1 - bar->Value()) * (height - handle);
            const float inset = width * 0.15f;
            SDL_Texture* texture = textures_->White();
            SDL_Rect source{0, 0, 1, 1};
            if (const SpriteRef& sprite = bar->HandleSprite()) {
                const TextureCache::Drawable picture = textures_->Get(
                    sprite->GetTexture(), width / std::max(1.0f, sprite->GetRect().width));
                texture = picture.texture;
                source = SourceRect(sprite->GetRect(), picture.scale);
            }
            BlitInBox(renderer_, screenHeight, texture, &source, box, inset, top, width - 2 * inset,
                      handle, Times(bar->HandleColor(), look), !bar->HandleSprite());
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// ---- overlays -----------------------------------------------------------------------------

void Renderer::DrawOverlays() {
    painter_.Clear();
    painter_.SetColor(Color::White());
    painter_.SetDepth(0);
    engine_.ForEachRunningBehaviour([&](Behaviour& behaviour) {
        engine_.Guard(behaviour.TypeName() + ".OnOverlay on '" + behaviour.Object().Path() + "'",
                      [&] { behaviour.OnOverlay(painter_); });
    });
    std::vector<OverlayPainter::Command> commands = painter_.Commands();
    // Deeper first, so lower depths land in front; equal depths keep their drawing order.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const OverlayPainter::Command& a, const OverlayPainter::Command& b) {
                         return a.depth > b.depth;
                     });
    for (const OverlayPainter::Command& command : commands) {
        SDL_Texture* texture = textures_->White();
        if (command.texture) {
            const float texels = std::max(
                command.width / static_cast<float>(std::max(1, command.texture->Width())),
                command.height / static_cast<float>(std::max(1, command.texture->Height())));
            texture = textures_->Get(command.texture, texels).texture;
        }
        if (!texture || command.color.a <= 0) {
            continue;
        }
        const SDL_FRect target{command.x, static_cast<float>(height_) - command.y - command.height,
                               command.width, command.height};
        Tint(texture, command.color);
        SDL_RenderCopyF(renderer_, texture, nullptr, &target);
    }
}

// ---- captures -----------------------------------------------------------------------------

SDL_Surface* Renderer::ReadFrame() {
    if (framesDrawn_ == 0 || !renderer_) {
        return nullptr;
    }
    if (!window_) {
        return SDL_ConvertSurfaceFormat(offscreen_, SDL_PIXELFORMAT_RGBA32, 0);
    }
    if (!target_) {
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    SDL_SetRenderTarget(renderer_, target_);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                          surface->pixels, surface->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (read != 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool Renderer::Capture(const std::string& path) {
    SDL_Surface* frame = ReadFrame();
    if (!frame) {
        engine_.GetLog().Error("screenshot: no frame to capture for " + path);
        return false;
    }
    const bool written = IMG_SavePNG(frame, path.c_str()) == 0;
    SDL_FreeSurface(frame);
    if (!written) {
        engine_.GetLog().Error("screenshot: cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    engine_.GetRecorder().Record("screenshot", {{"path", path}});
    return true;
}

std::optional<Renderer::FrameImage> Renderer::LastFrame() {
    SDL_Surface* frame = ReadFrame();
    if (!frame) {
        return std::nullopt;
    }
    FrameImage image;
    image.width = frame->w;
    image.height = frame->h;
    image.rgba.resize(static_cast<std::size_t>(frame->w) * static_cast<std::size_t>(frame->h) * 4);
    SDL_LockSurface(frame);
    for (int y = 0; y < frame->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch;
        std::copy(row, row + frame->w * 4,
                  image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * frame->w * 4);
    }
    SDL_UnlockSurface(frame);
    SDL_FreeSurface(frame);
    return image;
}
