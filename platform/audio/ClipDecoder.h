#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/MixBus.h"

namespace platform {

// Decodes a clip's Ogg Vorbis bytes and converts them to the mix bus's rate with SDL's
// converter: a mono clip stays one channel, anything else becomes stereo. Returns none and
// sets `error` when they cannot be read.
PcmSamples DecodeClip(const std::vector<std::uint8_t>& ogg, std::string& error);

}  // namespace platform
