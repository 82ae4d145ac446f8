#include "platform/render/PixmanCompositor.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <utility>

namespace platform {

namespace {

// Kept backdrop pixels go once no frame has copied them for this long (about two seconds).
constexpr int kKeptBackdropIdleFrames = 120;
// A backdrop is kept when what it blends covers at least this share of the frame (1 in n), and
// what lies still after its bottom layer is kept with it when one picture of it blends this
// share.
constexpr std::int64_t kKeptBackdropShare = 16;
constexpr std::int64_t kKeptStillShare = 4;
// Coverage is kept for pictures of up to this many pixels (soft dots up to 128 x 128), for at
// most this many pictures, and freed when not drawn for this many frames.
constexpr int kCoverageLargest = 128 * 128;
constexpr std::size_t kCoverageKept = 256;
constexpr std::int64_t kCoverageIdleFrames = 120;

pixman_format_code_t PixmanFormat(Uint32 format) {
    // Both describe a pixel as one native 32- or 16-bit value, so the names map one to one.
    switch (format) {
        case SDL_PIXELFORMAT_ARGB8888:
            return PIXMAN_a8r8g8b8;
        case SDL_PIXELFORMAT_XRGB8888:
            return PIXMAN_x8r8g8b8;
        case SDL_PIXELFORMAT_ABGR8888:
            return PIXMAN_a8b8g8r8;
        case SDL_PIXELFORMAT_XBGR8888:
            return PIXMAN_x8b8g8r8;
        case SDL_PIXELFORMAT_RGBA8888:
            return PIXMAN_r8g8b8a8;
        case SDL_PIXELFORMAT_RGBX8888:
            return PIXMAN_r8g8b8x8;
        case SDL_PIXELFORMAT_BGRA8888:
            return PIXMAN_b8g8r8a8;
        case SDL_PIXELFORMAT_BGRX8888:
            return PIXMAN_b8g8r8x8;
        case SDL_PIXELFORMAT_RGB565:
            return PIXMAN_r5g6b5;
        default:
            return static_cast<pixman_format_code_t>(0);
    }
}

std::uint16_t Wide(float value) {
    return static_cast<std::uint16_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 65535.0f));
}

// A colour with its alpha multiplied in, as pixman takes it.
pixman_color_t Premultiplied(Color color) {
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    return {Wide(color.r * a), Wide(color.g * a), Wide(color.b * a), Wide(a)};
}

pixman_image_t* SolidImage(pixman_color_t color, bool perChannel) {
    pixman_image_t* image = pixman_image_create_solid_fill(&color);
    if (image && perChannel) {
        pixman_image_set_component_alpha(image, 1);
    }
    return image;
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

// A rectangle on whole pixels: its edges rounded, as SDL's renderers place an upright copy.
SDL_Rect OnPixels(const SDL_FRect& rect) {
    const int left = static_cast<int>(std::lround(rect.x));
    const int top = static_cast<int>(std::lround(rect.y));
    return {left, top, static_cast<int>(std::lround(rect.x + rect.w)) - left,
            static_cast<int>(std::lround(rect.y + rect.h)) - top};
}

void Then(pixman_f_transform& forward, const pixman_f_transform& step) {
    pixman_f_transform_multiply(&forward, &step, &forward);
}

// What takes a picture of `width` x `height` pixels to the frame: mirrored, scaled to the
// target, turned clockwise about the pivot (nullptr: the target's centre) and placed.
pixman_f_transform TurnedPlacement(const SDL_FRect& target, int width, int height, double degrees,
                                   const SDL_FPoint* pivot, SDL_RendererFlip flip) {
    const double px = pivot ? pivot->x : target.w / 2.0;
    const double py = pivot ? pivot->y : target.h / 2.0;
    pixman_f_transform forward;
    pixman_f_transform_init_identity(&forward);
    pixman_f_transform step;
    if (flip != SDL_FLIP_NONE) {
        const bool across = (flip & SDL_FLIP_HORIZONTAL) != 0;
        const bool down = (flip & SDL_FLIP_VERTICAL) != 0;
        pixman_f_transform_init_scale(&step, across ? -1 : 1, down ? -1 : 1);
        Then(forward, step);
        pixman_f_transform_init_translate(&step, across ? width : 0, down ? height : 0);
        Then(forward, step);
    }
    pixman_f_transform_init_scale(&step, target.w / width, target.h / height);
    Then(forward, step);
    pixman_f_transform_init_translate(&step, -px, -py);
    Then(forward, step);
    const double radians = degrees * std::numbers::pi / 180.0;
    pixman_f_transform_init_rotate(&step, std::cos(radians), std::sin(radians));
    Then(forward, step);
    pixman_f_transform_init_translate(&step, target.x + px, target.y + py);
    Then(forward, step);
    return forward;
}

// The whole pixels around points of a picture placed by `forward`.
template <typename Points>
SDL_Rect BoundsOfPoints(const pixman_f_transform& forward, const Points& points) {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const auto& [x, y] : points) {
        pixman_f_vector point{{static_cast<double>(x), static_cast<double>(y), 1}};
        pixman_f_transform_point(&forward, &point);
        left = std::min(left, point.v[0]);
        right = std::max(right, point.v[0]);
        top = std::min(top, point.v[1]);
        bottom = std::max(bottom, point.v[1]);
    }
    if (left > right) {
        return {0, 0, 0, 0};
    }
    return {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
            static_cast<int>(std::ceil(right) - std::floor(left)),
            static_cast<int>(std::ceil(bottom) - std::floor(top))};
}

// The frame's pixels that a picture of `width` x `height` placed by `forward` may touch.
SDL_Rect BoundsOf(const pixman_f_transform& forward, int width, int height) {
    return BoundsOfPoints(forward, std::initializer_list<std::pair<int, int>>{
                                       {0, 0}, {width, 0}, {0, height}, {width, height}});
}

// Gives the picture the transform from the frame's pixels to its own (pixman samples the
// source through the inverse of the placement), sampled with `filter`; false when the
// placement cannot be inverted.
bool Transform(pixman_image_t* picture, const pixman_f_transform& forward, pixman_repeat_t repeat,
               Filter filter) {
    pixman_f_transform reverse;
    pixman_transform fixed;
    if (!pixman_f_transform_invert(&reverse, &forward) ||
        !pixman_transform_from_pixman_f_transform(&fixed, &reverse)) {
        return false;
    }
    pixman_image_set_transform(picture, &fixed);
    pixman_image_set_filter(
        picture, filter == Filter::Nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR,
        nullptr, 0);
    pixman_image_set_repeat(picture, repeat);
    return true;
}

// The alpha of a picture of 32-bit premultiplied pixels as an a8 image, when every pixel is
// white (each of its four channels the same); null for any other picture.
pixman_image_t* WhiteCoverage(pixman_image_t* picture) {
    const int width = pixman_image_get_width(picture);
    const int height = pixman_image_get_height(picture);
    const int stride = pixman_image_get_stride(picture);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixman_image_get_data(picture));
    pixman_image_t* coverage = pixman_image_create_bits(PIXMAN_a8, width, height, nullptr, 0);
    if (!coverage) {
        return nullptr;
    }
    auto* alpha = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(coverage));
    const int alphaStride = pixman_image_get_stride(coverage);
    for (int y = 0; y < height; ++y) {
        const auto* row = bytes + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
            // Premultiplied white: all four bytes equal, whatever their order.
            const std::uint32_t level = pixel & 0xff;
            if (pixel != level * 0x01010101u) {
                pixman_image_unref(coverage);
                return nullptr;
            }
            alpha[static_cast<std::ptrdiff_t>(y) * alphaStride + x] =
                static_cast<std::uint8_t>(level);
        }
    }
    return coverage;
}

}  // namespace

PixmanCompositor::~PixmanCompositor() {
    End();
    FreeKeptBackdrop();
    FreeCoverage(std::numeric_limits<std::int64_t>::max());
    if (scratch_) {
        pixman_image_unref(scratch_);
    }
}

bool PixmanCompositor::Supports(std::uint32_t format) {
    return PixmanFormat(format) != 0;
}

bool PixmanCompositor::Begin(SDL_Surface* surface) {
    End();
    if (!surface) {
        return true;
    }
    if (SDL_MUSTLOCK(surface)) {
        if (SDL_LockSurface(surface) != 0) {
            return false;
        }
        locked_ = surface;
    }
    return Begin(surface->pixels, surface->w, surface->h, surface->pitch, surface->format->format);
}

bool PixmanCompositor::Begin(void* pixels, int width, int height, int pitch, std::uint32_t format,
                             SDL_Point origin) {
    EndBackdrop();
    if (frame_) {
        pixman_image_unref(frame_);
        frame_ = nullptr;
    }
    const pixman_format_code_t code = PixmanFormat(format);
    if (!pixels || code == 0 || width <= 0 || height <= 0) {
        return false;
    }
    frame_ = pixman_image_create_bits_no_clear(code, width, height, static_cast<uint32_t*>(pixels),
                                               pitch);
    whole_ = {origin.x, origin.y, width, height};
    format_ = format;
    clip_ = whole_;
    clearPending_ = false;
    noting_ = changes_ != nullptr && frame_ != nullptr;
    if (noting_) {
        changes_->Begin(pixels, width, height, pitch);
    }
    return frame_ != nullptr;
}

void PixmanCompositor::End() {
    EndBackdrop();
    if (frame_) {
        if (++frames_ % kCoverageIdleFrames == 0) {
            FreeCoverage(frames_ - kCoverageIdleFrames);
        }
        if (kept_ && ++framesWithoutKept_ > kKeptBackdropIdleFrames) {
            FreeKeptBackdrop();
        }
        ClearBefore({0, 0, 0, 0}, false);
        pixman_image_unref(frame_);
        frame_ = nullptr;
    }
    noting_ = false;
    if (locked_) {
        SDL_UnlockSurface(locked_);
        locked_ = nullptr;
    }
}

bool PixmanCompositor::BackdropKey::operator==(const BackdropKey& other) const {
    return SDL_RectEquals(&whole, &other.whole) && format == other.format &&
           cleared == other.cleared && (!cleared || clearColor == other.clearColor) &&
           std::equal(steps.begin(), steps.end(), other.steps.begin(), other.steps.end(),
                      SameWrite);
}

void PixmanCompositor::BeginBackdrop() {
    EndBackdrop();
    if (!frame_) {
        return;
    }
    notingBackdrop_ = true;
    noted_.whole = whole_;
    noted_.format = format_;
    noted_.cleared = clearPending_;
    noted_.clearColor = clearColor_;
    noted_.steps.clear();
    bottomSteps_ = std::numeric_limits<std::size_t>::max();
}

void PixmanCompositor::BackdropBottomEnds() {
    if (notingBackdrop_) {
        bottomSteps_ = std::min(bottomSteps_, noted_.steps.size());
    }
}

void PixmanCompositor::EndBackdrop() {
    if (!notingBackdrop_) {
        return;
    }
    notingBackdrop_ = false;
    // Kept from a second frame alike on: what changes every frame is drawn as it comes.
    const std::size_t same = SameSteps(noted_, lastAsked_);
    std::size_t keep = same;
    if (same > bottomSteps_) {
        std::int64_t largest = 0;
        for (std::size_t i = bottomSteps_; i < same; ++i) {
            largest = std::max(largest, BlendedBy(noted_.steps[i]));
        }
        if (largest * kKeptStillShare < std::int64_t{whole_.w} * whole_.h) {
            keep = bottomSteps_;  // a few still pictures are not worth a frame-sized copy
        }
    }
    std::size_t drawn = 0;
    if (KeptLeads(noted_, same)) {
        pixman_image_composite32(PIXMAN_OP_SRC, kept_, nullptr, frame_, 0, 0, 0, 0, 0, 0, whole_.w,
                                 whole_.h);
        clearPending_ = false;
        framesWithoutKept_ = 0;
        drawn = keptKey_.steps.size();
        Step step;
        step.kind = Step::Kind::Kept;
        step.serial = keptSerial_;
        step.clip = whole_;
        NoteWrite(step, whole_);
    }
    const SDL_Rect clip = clip_;
    const Filter filter = filter_;
    for (std::size_t i = drawn; i < noted_.steps.size(); ++i) {
        Draw(noted_.steps[i]);
        if (i + 1 == keep) {
            KeepBackdrop(keep);
        }
    }
    clip_ = clip;
    filter_ = filter;
    std::swap(lastAsked_, noted_);
}

void PixmanCompositor::Draw(const Step& step) {
    clip_ = step.clip;
    filter_ = step.filter;
    if (step.kind == Step::Kind::Fill) {
        Fill(step.target, step.tint);
        return;
    }
    Copy(step.texture, step.hasSource ? &step.source : nullptr, step.target, step.degrees,
         step.hasPivot ? &step.pivot : nullptr, step.flip, step.tint, step.blend);
}

std::size_t PixmanCompositor::SameSteps(const BackdropKey& a, const BackdropKey& b) {
    if (!SDL_RectEquals(&a.whole, &b.whole) || a.format != b.format || a.cleared != b.cleared ||
        (a.cleared && !(a.clearColor == b.clearColor))) {
        return 0;
    }
    // (A copy of pixels not known by their serial is never the same as another.)
    std::size_t same = 0;
    while (same < a.steps.size() && same < b.steps.size() &&
           SameWrite(a.steps[same], b.steps[same])) {
        ++same;
    }
    return same;
}

std::int64_t PixmanCompositor::BlendedBy(const Step& step) {
    const bool blends = step.kind == Step::Kind::Fill ? step.tint.a < 1 : step.blend != Blend::None;
    SDL_Rect area{};
    if (blends && Intersect(OnPixels(step.target), step.clip, area)) {
        return std::int64_t{area.w} * area.h;
    }
    return 0;
}

std::int64_t PixmanCompositor::Blended(const std::vector<Step>& steps, std::size_t from,
                                       std::size_t to) {
    std::int64_t blended = 0;
    for (std::size_t i = from; i < to && i < steps.size(); ++i) {
        blended += BlendedBy(steps[i]);
    }
    return blended;
}

bool PixmanCompositor::KeptLeads(const BackdropKey& key, std::size_t count) const {
    if (!kept_ || keptKey_.steps.empty() || keptKey_.steps.size() > count) {
        return false;
    }
    BackdropKey leading = key;
    leading.steps.resize(keptKey_.steps.size());
    return keptKey_ == leading;
}

void PixmanCompositor::KeepBackdrop(std::size_t count) {
    // Worth it when copying the kept pixels saves drawing: they are the clear colour (or a
    // picture that replaces it) and what is blended over it, over a sixteenth of the frame or
    // more. A frame-sized copy (3.5 MiB at 1280x720) kept to save blending a small picture
    // costs more memory than the blending costs time, and copying a background costs what
    // copying the kept pixels does. Drawn over what the frame held before, they could not be
    // told apart from another frame's. (A backdrop of pictures whose pixels are not known is
    // never asked for twice: SameWrite tells such copies apart.)
    const bool worth =
        noted_.cleared && count > 0 &&
        Blended(noted_.steps, 0, count) * kKeptBackdropShare >= std::int64_t{whole_.w} * whole_.h;
    if (!worth) {
        return;
    }
    if (kept_ &&
        (pixman_image_get_width(kept_) != whole_.w || pixman_image_get_height(kept_) != whole_.h ||
         pixman_image_get_format(kept_) != PixmanFormat(format_))) {
        FreeKeptBackdrop();
    }
    if (!kept_) {
        kept_ = pixman_image_create_bits(PixmanFormat(format_), whole_.w, whole_.h, nullptr, 0);
        if (!kept_) {
            return;
        }
    }
    ClearBefore({0, 0, 0, 0}, false);
    pixman_image_composite32(PIXMAN_OP_SRC, frame_, nullptr, kept_, 0, 0, 0, 0, 0, 0, whole_.w,
                             whole_.h);
    keptKey_ = noted_;
    keptKey_.steps.resize(count);
    framesWithoutKept_ = 0;
    ++keptSerial_;
}

void PixmanCompositor::FreeKeptBackdrop() {
    if (kept_) {
        pixman_image_unref(kept_);
        kept_ = nullptr;
    }
    keptKey_ = {};
}

void PixmanCompositor::Clear(Color color) {
    EndBackdrop();
    // Kept until something is drawn: a solid picture over the whole frame (a background)
    // makes it needless, and filling a frame costs as much as copying one.
    clearColor_ = {color.r, color.g, color.b, 1};
    clearPending_ = frame_ != nullptr;
}

void PixmanCompositor::ClearBefore(const SDL_Rect& area, bool replaces) {
    if (!clearPending_) {
        return;
    }
    clearPending_ = false;
    if (replaces && SDL_RectEquals(&area, &whole_)) {
        return;
    }
    const pixman_color_t opaque = Premultiplied(clearColor_);
    const pixman_rectangle16_t all{0, 0, static_cast<std::uint16_t>(whole_.w),
                                   static_cast<std::uint16_t>(whole_.h)};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, frame_, &opaque, 1, &all);
    Step step;
    step.kind = Step::Kind::Fill;
    step.target = {static_cast<float>(whole_.x), static_cast<float>(whole_.y),
                   static_cast<float>(whole_.w), static_cast<float>(whole_.h)};
    step.tint = clearColor_;
    step.clip = whole_;
    NoteWrite(step, whole_);
}

void PixmanCompositor::NoteWrite(Step step, const SDL_Rect& area) {
    if (!noting_ || area.w <= 0 || area.h <= 0) {
        return;
    }
    step.area = {area.x - whole_.x, area.y - whole_.y, area.w, area.h};
    changes_->Note(step);
}

void PixmanCompositor::ClipTo(const SDL_Rect* rect) {
    if (!rect || !Intersect(*rect, whole_, clip_)) {
        clip_ = rect ? SDL_Rect{0, 0, 0, 0} : whole_;
    }
}

void PixmanCompositor::Fill(const SDL_FRect& rect, Color color) {
    Step step;
    step.kind = Step::Kind::Fill;
    step.target = rect;
    step.tint = color;
    step.clip = clip_;
    if (notingBackdrop_) {
        noted_.steps.push_back(step);
        return;
    }
    SDL_Rect area{};
    if (!frame_ || color.a <= 0 || !Intersect(OnPixels(rect), clip_, area)) {
        return;
    }
    ClearBefore(area, color.a >= 1);
    const pixman_color_t fill = Premultiplied(color);
    const pixman_rectangle16_t box{
        static_cast<std::int16_t>(area.x - whole_.x), static_cast<std::int16_t>(area.y - whole_.y),
        static_cast<std::uint16_t>(area.w), static_cast<std::uint16_t>(area.h)};
    pixman_image_fill_rectangles(color.a >= 1 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, frame_, &fill, 1,
                                 &box);
    NoteWrite(step, area);
}

void PixmanCompositor::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                            double degrees, const SDL_FPoint* pivot, SDL_RendererFlip flip,
                            Color tint, Blend blend) {
    if (notingBackdrop_) {
        noted_.steps.push_back(
            AskedCopy(texture, source, target, degrees, pivot, flip, tint, blend));
        return;
    }
    if (!frame_ || !texture || (tint.a <= 0 && blend != Blend::None) || target.w <= 0 ||
        target.h <= 0 || clip_.w <= 0 || clip_.h <= 0) {
        return;
    }
    Uint32 format = 0;
    int width = 0;
    int height = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0 ||
        PixmanFormat(format) == 0) {
        return;
    }
    const SDL_Rect whole{0, 0, width, height};
    SDL_Rect part = whole;
    if (source && !Intersect(*source, whole, part)) {
        return;
    }
    void* pixels = nullptr;
    int pitch = 0;
    // A streaming texture of the software renderer gives its own pixels, from the part's corner.
    if (SDL_LockTexture(texture, &part, &pixels, &pitch) != 0) {
        return;
    }
    pixman_image_t* picture = pixman_image_create_bits_no_clear(
        PixmanFormat(format), part.w, part.h, static_cast<uint32_t*>(pixels), pitch);
    SDL_Rect area{};
    if (picture) {
        const bool white = tint.r >= 1 && tint.g >= 1 && tint.b >= 1;
        const bool tinted =
            blend == Blend::Add ? !white || tint.a < 1 : blend == Blend::Over && !white;
        pixman_image_t* coverage = tinted && SDL_RectEquals(&part, &whole)
                                       ? CoverageOf(PixelSerial(texture), picture)
                                       : nullptr;
        area = Place(picture, coverage, part.w, part.h, target, degrees, pivot, flip, tint, blend);
        pixman_image_unref(picture);
    }
    SDL_UnlockTexture(texture);
    if (noting_) {
        NoteWrite(AskedCopy(texture, source, target, degrees, pivot, flip, tint, blend), area);
    }
}

PixmanCompositor::Step PixmanCompositor::AskedCopy(SDL_Texture* texture, const SDL_Rect* source,
                                                   const SDL_FRect& target, double degrees,
                                                   const SDL_FPoint* pivot, SDL_RendererFlip flip,
                                                   Color tint, Blend blend) const {
    Step step;
    step.texture = texture;
    step.serial = texture ? PixelSerial(texture) : 0;
    step.hasSource = source != nullptr;
    step.source = source ? *source : SDL_Rect{};
    step.target = target;
    step.degrees = degrees;
    step.hasPivot = pivot != nullptr;
    step.pivot = pivot ? *pivot : SDL_FPoint{};
    step.flip = flip;
    step.tint = tint;
    step.blend = blend;
    step.filter = filter_;
    step.clip = clip_;
    return step;
}

SDL_Rect PixmanCompositor::Place(pixman_image_t* picture, pixman_image_t* coverage, int width,
                                 int height, const SDL_FRect& target, double degrees,
                                 const SDL_FPoint* pivot, SDL_RendererFlip flip, Color tint,
                                 Blend blend) {
    const double turn = std::fmod(degrees, 360.0);
    if (turn != 0 || flip != SDL_FLIP_NONE) {
        const pixman_f_transform forward =
            TurnedPlacement(target, width, height, turn, pivot, flip);
        SDL_Rect area{};
        if (Intersect(BoundsOf(forward, width, height), clip_, area) &&
            Transform(picture, forward, PIXMAN_REPEAT_NONE, filter_) &&
            (!coverage || Transform(coverage, forward, PIXMAN_REPEAT_NONE, filter_))) {
            Composite(picture, coverage, area, area.x, area.y, tint, blend, false);
            return area;
        }
        return {};
    }
    // Upright: on whole pixels, as the frame is, the picture stretched over the rectangle.
    const SDL_Rect box = OnPixels(target);
    SDL_Rect area{};
    if (box.w <= 0 || box.h <= 0 || !Intersect(box, clip_, area)) {
        return {};
    }
    if (box.w == width && box.h == height) {
        if (coverage) {
            pixman_image_set_transform(coverage, nullptr);
            pixman_image_set_repeat(coverage, PIXMAN_REPEAT_NONE);
        }
        Composite(picture, coverage, area, area.x - box.x, area.y - box.y, tint, blend, true);
        return area;
    }
    pixman_f_transform forward;
    pixman_f_transform_init_scale(&forward, static_cast<double>(box.w) / width,
                                  static_cast<double>(box.h) / height);
    pixman_f_transform step;
    pixman_f_transform_init_translate(&step, box.x, box.y);
    Then(forward, step);
    // Edge pixels stretch outwards instead of fading into nothing.
    if (Transform(picture, forward, PIXMAN_REPEAT_PAD, filter_) &&
        (!coverage || Transform(coverage, forward, PIXMAN_REPEAT_PAD, filter_))) {
        Composite(picture, coverage, area, area.x, area.y, tint, blend, true);
        return area;
    }
    return {};
}

void PixmanCompositor::Composite(pixman_image_t* picture, pixman_image_t* coverage,
                                 const SDL_Rect& area, int sourceX, int sourceY, Color tint,
                                 Blend blend, bool solidCopy) {
    // Where the area is in the frame's own pixels.
    const int x = area.x - whole_.x;
    const int y = area.y - whole_.y;
    const bool white = tint.r >= 1 && tint.g >= 1 && tint.b >= 1;
    const bool full = tint.a >= 1;
    ClearBefore(area, blend == Blend::None && solidCopy);
    if (coverage) {
        // A white picture tinted is the tint through its coverage, in one pass.
        pixman_image_t* colour = SolidImage(Premultiplied(tint), false);
        if (colour) {
            pixman_image_composite32(blend == Blend::Add ? PIXMAN_OP_ADD : PIXMAN_OP_OVER, colour,
                                     coverage, frame_, 0, 0, sourceX, sourceY, x, y, area.w,
                                     area.h);
            pixman_image_unref(colour);
        }
        return;
    }
    pixman_image_t* mask = nullptr;
    pixman_op_t op = PIXMAN_OP_OVER;
    if (blend == Blend::Add) {
        // Added light: each channel of the picture scaled by the tint's.
        op = PIXMAN_OP_ADD;
        if (!white || !full) {
            mask = SolidImage(Premultiplied(tint), true);
        }
    } else if (blend == Blend::None && solidCopy) {
        // Replaced: the picture's channels scaled by the tint's; its alpha is the frame's.
        op = PIXMAN_OP_SRC;
        if (!white) {
            mask = SolidImage({Wide(tint.r), Wide(tint.g), Wide(tint.b), 0xffff}, true);
        }
    } else if (white) {
        if (!full) {
            mask = SolidImage({0, 0, 0, Wide(tint.a)}, false);
        }
    } else {
        // A coloured tint darkens the picture's channels but not its coverage, which one
        // pass of pixman cannot do: the tinted picture is made first, then laid over.
        pixman_image_t* scratch = Scratch(area.w, area.h);
        pixman_image_t* tinted = SolidImage(Premultiplied(tint), true);
        if (scratch && tinted) {
            pixman_image_composite32(PIXMAN_OP_SRC, picture, tinted, scratch, sourceX, sourceY, 0,
                                     0, 0, 0, area.w, area.h);
            pixman_image_composite32(PIXMAN_OP_OVER, scratch, nullptr, frame_, 0, 0, 0, 0, x, y,
                                     area.w, area.h);
        }
        if (tinted) {
            pixman_image_unref(tinted);
        }
        return;
    }
    pixman_image_composite32(op, picture, mask, frame_, sourceX, sourceY, 0, 0, x, y, area.w,
                             area.h);
    if (mask) {
        pixman_image_unref(mask);
    }
}

pixman_image_t* PixmanCompositor::CoverageOf(std::uintptr_t serial, pixman_image_t* picture) {
    const int width = pixman_image_get_width(picture);
    const int height = pixman_image_get_height(picture);
    const pixman_format_code_t code = pixman_image_get_format(picture);
    if (serial == 0 || width * height > kCoverageLargest || PIXMAN_FORMAT_BPP(code) != 32 ||
        PIXMAN_FORMAT_A(code) == 0) {
        return nullptr;
    }
    auto known = coverage_.find(serial);
    if (known == coverage_.end()) {
        if (coverage_.size() >= kCoverageKept) {
            FreeCoverage(std::numeric_limits<std::int64_t>::max());
        }
        known = coverage_.emplace(serial, Coverage{WhiteCoverage(picture), 0}).first;
    }
    known->second.lastUsed = frames_;
    return known->second.image;
}

void PixmanCompositor::FreeCoverage(std::int64_t usedSince) {
    for (auto entry = coverage_.begin(); entry != coverage_.end();) {
        if (entry->second.lastUsed < usedSince) {
            if (entry->second.image) {
                pixman_image_unref(entry->second.image);
            }
            entry = coverage_.erase(entry);
        } else {
            ++entry;
        }
    }
}

pixman_image_t* PixmanCompositor::Scratch(int width, int height) {
    if (!scratch_ || width > scratchWidth_ || height > scratchHeight_) {
        if (scratch_) {
            pixman_image_unref(scratch_);
        }
        scratchWidth_ = std::max(width, scratchWidth_);
        scratchHeight_ = std::max(height, scratchHeight_);
        scratch_ =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, scratchWidth_, scratchHeight_, nullptr, 0);
    }
    return scratch_;
}

SDL_Rect TurnedBounds(const std::vector<SDL_FPoint>& points, int width, int height,
                      const SDL_FRect& target, double degrees) {
    const pixman_f_transform forward =
        TurnedPlacement(target, width, height, std::fmod(degrees, 360.0), nullptr, SDL_FLIP_NONE);
    return BoundsOfPoints(forward, points);
}

SDL_Texture* MakeFilledPixelTexture(SDL_Renderer* renderer, std::uint32_t format, int width,
                                    int height, const std::function<bool(void*, int)>& fill) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
        return nullptr;
    }
    const bool filled = fill(pixels, pitch);
    SDL_UnlockTexture(texture);
    if (!filled) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Counted on one thread, as every texture of a renderer is made.
    static std::uintptr_t serials = 0;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): SDL keeps a texture's own data as a pointer.
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(++serials));
    return texture;
}

std::uintptr_t PixelSerial(SDL_Texture* texture) {
    return reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture));
}

namespace {

// The same, filled from the locked surface.
SDL_Texture* FilledPixelTexture(SDL_Renderer* renderer, SDL_Surface* surface, Uint32 format,
                                const std::function<bool(void*, int)>& fill) {
    SDL_LockSurface(surface);
    SDL_Texture* texture = MakeFilledPixelTexture(renderer, format, surface->w, surface->h, fill);
    SDL_UnlockSurface(surface);
    return texture;
}

}  // namespace

SDL_Texture* MakePixelTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) {
        return nullptr;
    }
    if (!PixmanCompositor::Supports(surface->format->format)) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Texture* texture = converted ? MakePixelTexture(renderer, converted) : nullptr;
        SDL_FreeSurface(converted);
        return texture;
    }
    const Uint32 format = surface->format->format;
    return FilledPixelTexture(renderer, surface, format, [&](void* pixels, int pitch) {
        if (SDL_ISPIXELFORMAT_ALPHA(format)) {
            return SDL_PremultiplyAlpha(surface->w, surface->h, format, surface->pixels,
                                        surface->pitch, format, pixels, pitch) == 0;
        }
        const auto row = static_cast<std::size_t>(surface->w) * surface->format->BytesPerPixel;
        for (int y = 0; y < surface->h; ++y) {
            std::memcpy(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                        static_cast<const Uint8*>(surface->pixels) +
                            static_cast<std::ptrdiff_t>(y) * surface->pitch,
                        row);
        }
        return true;
    });
}

SDL_Texture* MakeSolidPixelTexture(SDL_Renderer* renderer, SDL_Surface* surface,
                                   std::uint32_t solidFormat) {
    if (!surface || SDL_ISPIXELFORMAT_ALPHA(solidFormat) ||
        !PixmanCompositor::Supports(solidFormat)) {
        return nullptr;
    }
    return FilledPixelTexture(renderer, surface, solidFormat, [&](void* pixels, int pitch) {
        return SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                 surface->pitch, solidFormat, pixels, pitch) == 0;
    });
}

}  // namespace platform
