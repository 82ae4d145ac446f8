#include "platform/render/FrameChanges.h"

#include <algorithm>
#include <span>
#include <utility>

namespace platform {

namespace {

// Past this many changed steps, merging them one by one costs more than it saves.
constexpr std::size_t kMaxMergedSteps = 64;
// How far past a changed step the same steps are looked for again: the steps skipped in both
// frames together.
constexpr std::size_t kResyncReach = 8;

bool Empty(const SDL_Rect& rect) {
    return rect.w <= 0 || rect.h <= 0;
}

SDL_Rect Around(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    SDL_UnionRect(&a, &b, &both);
    return both;
}

// Merges overlapping rectangles until none overlap.
void MergeOverlapping(std::vector<SDL_Rect>& parts) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            for (std::size_t j = i + 1; j < parts.size();) {
                if (SDL_HasIntersection(&parts[i], &parts[j]) == SDL_TRUE) {
                    parts[i] = Around(parts[i], parts[j]);
                    parts[j] = parts.back();
                    parts.pop_back();
                    merged = true;
                } else {
                    ++j;
                }
            }
        }
    }
}

// Pairs steps of `a` with the same steps of `b`, in the order both were drawn, and marks the
// steps of either that have no pair: where one frame drew a step the other did not, the frames
// go on with the same steps again once they are found within a few steps of each other. Past
// `most` unpaired steps, the rest of both are marked without a search.
void MarkUnpaired(std::span<const DrawStep> a, std::span<const DrawStep> b, std::size_t most,
                  std::vector<bool>& aUnpaired, std::vector<bool>& bUnpaired) {
    aUnpaired.assign(a.size(), false);
    bUnpaired.assign(b.size(), false);
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t unpaired = 0;
    while (i < a.size() && j < b.size() && unpaired <= most) {
        if (SameWrite(a[i], b[j])) {
            ++i;
            ++j;
            continue;
        }
        // The nearest pair again: the fewest steps skipped in both frames together.
        std::size_t skipA = 1;
        std::size_t skipB = 1;
        bool found = false;
        for (std::size_t skipped = 1; skipped <= kResyncReach && !found; ++skipped) {
            for (std::size_t inA = 0; inA <= skipped; ++inA) {
                const std::size_t inB = skipped - inA;
                if (i + inA < a.size() && j + inB < b.size() && SameWrite(a[i + inA], b[j + inB])) {
                    skipA = inA;
                    skipB = inB;
                    found = true;
                    break;
                }
            }
        }
        // Unless found near, both steps are changed and the search goes on after them.
        for (std::size_t k = 0; k < skipA; ++k) {
            aUnpaired[i + k] = true;
        }
        for (std::size_t k = 0; k < skipB; ++k) {
            bUnpaired[j + k] = true;
        }
        i += skipA;
        j += skipB;
        unpaired += skipA + skipB;
    }
    for (; i < a.size(); ++i) {
        aUnpaired[i] = true;
    }
    for (; j < b.size(); ++j) {
        bUnpaired[j] = true;
    }
}

}  // namespace

void FrameChanges::Begin(const void* pixels, int width, int height, int pitch) {
    sameTarget_ =
        known_ && pixels == pixels_ && width == width_ && height == height_ && pitch == pitch_;
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    steps_.clear();
    begun_ = true;
}

void FrameChanges::Note(const Step& step) {
    if (!Empty(step.area)) {
        steps_.push_back(step);
    }
}

const std::vector<SDL_Rect>& FrameChanges::End() {
    parts_.clear();
    if (!std::exchange(begun_, false)) {
        return parts_;
    }
    const SDL_Rect whole{0, 0, width_, height_};
    if (!sameTarget_) {
        if (!Empty(whole)) {
            parts_.push_back(whole);
        }
    } else {
        // Steps paired in the order both frames drew them write the same pixels in the same
        // order: a pixel that no unpaired step of either frame touches is drawn by the same
        // steps in both, so it is the same. One that an unpaired step touches may differ,
        // whatever was drawn over it: it is in the parts. The same steps that both frames
        // begin and end with are paired first, without a search.
        const std::size_t shorter = std::min(last_.size(), steps_.size());
        std::size_t first = 0;
        while (first < shorter && SameWrite(steps_[first], last_[first])) {
            ++first;
        }
        std::size_t tail = 0;
        while (tail < shorter - first &&
               SameWrite(steps_[steps_.size() - 1 - tail], last_[last_.size() - 1 - tail])) {
            ++tail;
        }
        const std::span<const Step> lastMiddle(last_.data() + first, last_.size() - first - tail);
        const std::span<const Step> middle(steps_.data() + first, steps_.size() - first - tail);
        // Past that many, the changed parts go as one rectangle anyway.
        MarkUnpaired(lastMiddle, middle, kMaxMergedSteps, lastUnpaired_, unpaired_);
        auto add = [&](std::span<const Step> steps, const std::vector<bool>& unpaired) {
            for (std::size_t i = 0; i < steps.size(); ++i) {
                SDL_Rect inside{};
                if (unpaired[i] && SDL_IntersectRect(&steps[i].area, &whole, &inside) == SDL_TRUE) {
                    parts_.push_back(inside);
                }
            }
        };
        add(lastMiddle, lastUnpaired_);
        add(middle, unpaired_);
        if (parts_.size() <= kMaxMergedSteps) {
            MergeOverlapping(parts_);
        }
        if (parts_.size() > kMaxParts) {
            SDL_Rect around = parts_.front();
            for (const SDL_Rect& part : parts_) {
                around = Around(around, part);
            }
            parts_.assign(1, around);
        }
    }
    last_.swap(steps_);
    known_ = true;
    return parts_;
}

}  // namespace platform
