#pragma once

#include <string>

#include "platform/audio/MixBus.h"

// Reads a WAV file and converts it to the mix bus's format (stereo float at its rate) with
// SDL's converter. Returns none and sets `error` when the file cannot be read.
PcmSamples DecodeWav(const std::string& path, std::string& error);
