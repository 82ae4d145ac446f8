#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/render/FrameChanges.h"

using platform::DrawStep;
using platform::FrameChanges;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

DrawStep Copy(std::uintptr_t serial, SDL_Rect area) {
    DrawStep step;
    step.serial = serial;
    step.target = {static_cast<float>(area.x), static_cast<float>(area.y),
                   static_cast<float>(area.w), static_cast<float>(area.h)};
    step.tint = platform::Color::White();
    step.clip = {0, 0, kWidth, kHeight};
    step.area = area;
    return step;
}

// A frame as the bonus game draws it: the kept backdrop, sixty eggs of a few pictures in ten
// columns and six rows, `moving` of them (every tenth first) a pixel lower each frame, and the
// interface over them.
std::vector<DrawStep> EggFrame(int frame, int moving) {
    std::vector<DrawStep> steps;
    DrawStep backdrop;
    backdrop.kind = DrawStep::Kind::Kept;
    backdrop.serial = 1;
    backdrop.area = {0, 0, kWidth, kHeight};
    steps.push_back(backdrop);
    for (int egg = 0; egg < 60; ++egg) {
        const int order = (egg % 10) * 6 + egg / 10;  // every tenth egg moves first
        const int down = order < moving ? frame % 100 : 0;
        steps.push_back(
            Copy(10 + egg % 4, {20 + (egg % 10) * 125, 20 + (egg / 10) * 115 + down, 90, 100}));
    }
    for (int i = 0; i < 8; ++i) {
        steps.push_back(Copy(20 + i, {1000 + i * 30, 10, 24, 24}));
    }
    return steps;
}

// The changed parts of the frame against the one before it, with `moving` of sixty eggs moving.
void BM_FrameChangesOfSixtyEggs(benchmark::State& state) {
    const int moving = static_cast<int>(state.range(0));
    std::vector<std::vector<DrawStep>> frames;
    for (int frame = 0; frame < 100; ++frame) {
        frames.push_back(EggFrame(frame, moving));
    }
    char pixels = 0;
    FrameChanges changes;
    std::size_t frame = 0;
    double sent = 0;
    for (auto _ : state) {
        changes.Begin(&pixels, kWidth, kHeight, kWidth * 4);
        for (const DrawStep& step : frames[frame]) {
            changes.Note(step);
        }
        for (const SDL_Rect& part : changes.End()) {
            sent += static_cast<double>(part.w) * part.h;
        }
        frame = (frame + 1) % frames.size();
    }
    state.counters["sent"] = sent / (static_cast<double>(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_FrameChangesOfSixtyEggs)->Arg(1)->Arg(6)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
