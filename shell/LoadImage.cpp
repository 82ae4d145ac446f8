/*
 * Fills images with pictures read from disk and shares them through a static cache keyed by image
 * name. OnCreate serves the loader's own object and OnFirstFrame serves the facade's two loading
 * panels. Both take the same path: a cached texture goes straight to HandleTexure, otherwise the
 * LoadTexture routine reads and decodes the file and then calls HandleTexure, which also fills the
 * cache.
 */
#include "shell/LoadImage.h"

#include <array>
#include <typeinfo>

#include "ads/AdEmpty.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/storage/Folders.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureView.h"

using platform::Color;
using platform::Component;
using platform::FieldReader;
using platform::FileRead;
using platform::Folders;
using platform::Image;
using platform::Log;
using platform::MissingObjectError;
using platform::ObjectRef;
using platform::PictureView;
using platform::Ref;
using platform::Routine;
using platform::SceneObject;
using platform::Sprite;
using platform::SpriteDrawer;
using platform::Texture;
using platform::Until;

namespace {
// Indexed by the numeric value of ImageType, so the order here must match the enum. The names are
// also the file names, without ".png", and the cache keys.
constexpr std::array<const char*, 3> kImageNames = {"MainBG", "Loading1", "Loading2"};
constexpr float kPixelsPerUnit = 100;

// Sets the colour of an image of any of the three kinds.
void Tint(Component& image, Color color) {
    // The three kinds are tried in turn because the colour setter is called on each concrete type;
    // a component of another kind is left untouched.
    if (auto* picture = dynamic_cast<Image*>(&image)) {
        picture->SetColor(color);
    } else if (auto* drawer = dynamic_cast<SpriteDrawer*>(&image)) {
        drawer->SetColor(color);
    } else if (auto* raw = dynamic_cast<PictureView*>(&image)) {
        raw->SetColor(color);
    }
}
}  // namespace

// Shared by all loaders and holding its textures by shared pointer, so they outlive the scene that
// read them.
std::map<std::string, std::shared_ptr<const Texture>> LoadImage::textureCache;

std::string LoadImage::ImageName(ImageType type) {
    const auto index = static_cast<std::size_t>(type);
    // A value outside the table becomes its number as text, so 5 gives "5". A negative value turns
    // into a huge index in the cast and fails the same bound check.
    return index < kImageNames.size() ? kImageNames[index] : std::to_string(index);
}

void LoadImage::ResetForTests() {
    textureCache.clear();
}

void LoadImage::ReadFields(FieldReader& fields) {
    fields.OptionalChoice("imageType", imageType,
                          {{"MainBG", ImageType::MainBG},
                           {"Loading1", ImageType::Loading1},
                           {"Loading2", ImageType::Loading2}});
}

void LoadImage::OnCreate() {
    SceneObject& object = Object();
    // The order sets the precedence: an interface picture wins over a sprite drawer, and that over
    // a picture view. Kinds the object lacks are null and skipped below.
    Component* const images[] = {object.Get<Image>(), object.Get<SpriteDrawer>(),
                                 object.Get<PictureView>()};
    const std::string name = ImageName(imageType);
    const auto cached = textureCache.find(name);
    for (Component* image : images) {
        if (!image) {
            continue;
        }
        if (cached != textureCache.end()) {
            HandleTexure(image, name, cached->second);
        } else {
            Tint(*image, Color::Black());  // until the picture has been read
            StartRoutine(LoadTexture(Ref<Component>(image), name));
        }
        return;  // only the first image is served
    }
    // Reached only when all three lookups gave null, since the loop returns after the first image
    // it finds.
    GetEngine().GetLog().Error("加载插图脚本未正确挂载到游戏对象上");
}

// Runs whatever this loader's own imageType is. A panel without a picture throws, which also ends
// the work for the panels after it.
void LoadImage::OnFirstFrame() {
    AdEmpty& facade = *AdEmpty::Instance();
    const std::pair<ObjectRef, ImageType> panels[] = {{facade.Loading1, ImageType::Loading1},
                                                      {facade.Loading2, ImageType::Loading2}};
    for (const auto& [panel, type] : panels) {
        Image* target = panel->Get<Image>();
        if (!target) {
            throw MissingObjectError("the loading panel '" + panel->Path() +
                                     "' carries no interface picture");
        }
        const std::string name = ImageName(type);
        if (const auto cached = textureCache.find(name); cached != textureCache.end()) {
            HandleTexure(target, name, cached->second);
        } else {
            StartRoutine(LoadTexture(Ref<Component>(target), name));
        }
    }
}

// The parameters are taken by value because the routine outlives the call that started it;
// references to the caller's name or pointer could dangle after the first suspension.
Routine LoadImage::LoadTexture(Ref<Component> image, std::string imageName) {
    // The engine's file read reaches the streaming assets wherever the platform keeps them.
    const std::shared_ptr<FileRead> read =
        Folders::ReadLocalFile(Folders::Combine(Folders::StreamingAssets(), imageName + ".png"));
    // The lambda holds its own share of the read, and the routine resumes only once the read is
    // done, so its result is not touched earlier.
    const std::function<bool()> done = [read] { return read->Done(); };
    co_await Until(done);
    Log& log = GetEngine().GetLog();
    if (!read->Ok()) {
        log.Error(read->Error());
        co_return;
    }
    // Decoding can fail even after a good read. Both failures leave before HandleTexure, so
    // nothing is cached and a later loader tries the file again.
    std::shared_ptr<const Texture> texture = Texture::FromPngBytes(read->Bytes(), imageName);
    if (!texture) {
        log.Error(read->Path() + " is not a PNG picture");
        co_return;
    }
    HandleTexure(image.Get(), imageName, std::move(texture));
}

void LoadImage::HandleTexure(Component* obj, const std::string& imageName,
                             std::shared_ptr<const Texture> tex) {
    // Only these exact kinds are served; the texture is kept either way.
    const auto& kind = obj ? typeid(*obj) : typeid(nullptr);
    if (kind == typeid(PictureView)) {
        static_cast<PictureView*>(obj)->SetTexture(tex);
        Tint(*obj, Color::White());
    } else if (kind == typeid(Image) || kind == typeid(SpriteDrawer)) {
        // The rectangle covers the whole texture, for example {0, 0, 512, 256} for one of 512 by
        // 256, with the pivot in its middle.
        const auto sprite = Sprite::Create(
            tex, {0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())},
            {0.5f, 0.5f}, kPixelsPerUnit);
        if (auto* picture = dynamic_cast<Image*>(obj)) {
            picture->SetSprite(sprite);
        } else {
            static_cast<SpriteDrawer*>(obj)->SetSprite(sprite);
        }
        Tint(*obj, Color::White());
    }
    // Two reads of one name can overlap when both start before either is cached. Each image then
    // shows the texture of its own read, while the cache keeps the first. Calls that came from a
    // cache hit also end in this branch.
    if (textureCache.contains(imageName)) {
        GetEngine().GetLog().Info(imageName + "图片已经存在, 从缓存中取");
    } else {
        // The move must stay last, since the branches above still use tex.
        textureCache.emplace(imageName, std::move(tex));
    }
}
