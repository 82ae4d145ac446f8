#include "platform/render/FrameChanges.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Past this many changed steps, merging them one by one costs more than it saves.
constexpr std::size_t kMaxMergedSteps = 64;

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
        // The steps both frames begin and end with write the same pixels in the same order;
        // only the pixels that a step between them touches, in either frame, may differ.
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
        auto add = [&](const std::vector<Step>& steps) {
            for (std::size_t i = first; i + tail < steps.size(); ++i) {
                SDL_Rect inside{};
                if (SDL_IntersectRect(&steps[i].area, &whole, &inside) == SDL_TRUE) {
                    parts_.push_back(inside);
                }
            }
        };
        add(last_);
        add(steps_);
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
