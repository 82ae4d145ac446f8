#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/MixBus.h"

// Reads a WAV file's bytes and converts it to the mix bus's format (stereo float at its rate) with
// SDL's converter. Returns none and sets `error` when they cannot be read.
PcmSamples DecodeWav(const std::vector<std::uint8_t>& wav, std::string& error);
