/*
 * Advances a clock counted in frames and hands the picture it lands on to the object's Image, or
 * to its SpriteDrawer when it has no Image.
 */
#include "platform/ui/AnimationPlayer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/ui/Image.h"

namespace platform {

void AnimationPlayer::ShowFrame(int index) {
    // The index starts at -1, so the first picture passes this test; later calls touch the sprite
    // when the index changes.
    if (index == current_ || frames_.empty()) {
        return;
    }
    current_ = index;
    if (auto* image = Object().Get<Image>()) {
        image->SetSprite(frames_[static_cast<std::size_t>(index)]);
    } else if (auto* drawer = Object().Get<SpriteDrawer>()) {
        drawer->SetSprite(frames_[static_cast<std::size_t>(index)]);
    }
}

void AnimationPlayer::OnFrame() {
    if (frames_.empty()) {
        return;
    }
    clock_ += GetEngine().Time().frameTime * speed_ * framesPerSecond_;
    const int count = static_cast<int>(frames_.size());
    int index = static_cast<int>(std::floor(clock_));
    // When looping over 4 frames, an index of -1 wraps to (-1 + 4) % 4 = 3.
    index = loop_ ? ((index % count) + count) % count : std::min(index, count - 1);
    ShowFrame(index);
}

void AnimationPlayer::ReadFields(FieldReader& fields) {
    frames_ = fields.AssetList<Sprite>("frames");
    fields.Optional("framesPerSecond", framesPerSecond_);
    fields.Optional("speed", speed_);
    fields.Optional("loop", loop_);
}

}  // namespace platform
