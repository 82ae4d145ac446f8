/*
 * Decodes Ogg Vorbis held in memory by giving libvorbisfile read, seek and tell callbacks over a
 * byte span. Both public functions open the bytes through OpenFile, whose destructor releases the
 * library's state on every return path. DecodeVorbis then pulls blocks of float samples until the
 * end and interleaves them, while VorbisSeconds only asks for the total time. The caller's bytes
 * are not copied, so they must stay valid during the call.
 */
#include "platform/audio/VorbisFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// The file's bytes as libvorbisfile reads them: a cursor over memory, so a clip from the asset
// package (an Android APK has no files) decodes like any other.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// Follows fread: it returns whole items, not bytes, and moves the cursor by what it copied. The
// early return for size 0 also keeps the division below from dividing by zero.
std::size_t ReadFromMemory(void* into, std::size_t size, std::size_t count, void* source) {
    auto& stream = *static_cast<MemoryStream*>(source);
    if (size == 0) {
        return 0;
    }
    const std::size_t items = std::min(count, (stream.bytes.size() - stream.at) / size);
    if (items == 0) {
        return 0;  // at the end (and an empty file has no bytes to copy from)
    }
    std::memcpy(into, stream.bytes.data() + stream.at, items * size);
    stream.at += items * size;
    return items;
}

int SeekInMemory(void* source, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<MemoryStream*>(source);
    const auto size = static_cast<ogg_int64_t>(stream.bytes.size());
    ogg_int64_t target = offset;
    if (whence == SEEK_CUR) {
        target += static_cast<ogg_int64_t>(stream.at);
    } else if (whence == SEEK_END) {
        target += size;
    } else if (whence != SEEK_SET) {
        return -1;
    }
    // The end itself is a valid target, so seeking by 0 from SEEK_END works and the next read
    // returns 0. A refused seek leaves the cursor where it was.
    if (target < 0 || target > size) {
        return -1;
    }
    stream.at = static_cast<std::size_t>(target);
    return 0;
}

long TellInMemory(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->at);
}

// The null entry is the close callback: the stream owns nothing that needs closing.
const ov_callbacks kMemoryCallbacks = {ReadFromMemory, SeekInMemory, nullptr, TellInMemory};

const char* OpenError(int code) {
    switch (code) {
        case OV_ENOTVORBIS:
            return "not an Ogg Vorbis file";
        case OV_EVERSION:
            return "an unsupported Vorbis version";
        case OV_EBADHEADER:
            return "damaged Vorbis headers";
        default:
            return "not a readable Ogg Vorbis file";
    }
}

// An opened file, cleared however the caller leaves.
class OpenFile {
public:
    // The library keeps the address of stream_ for later reads, so the stream must live as long as
    // file_ and the object must not be copied.
    explicit OpenFile(std::span<const std::uint8_t> ogg) : stream_{ogg} {
        result_ = ov_open_callbacks(&stream_, &file_, nullptr, 0, kMemoryCallbacks);
    }
    ~OpenFile() {
        // Only a successful open leaves something to clear; ov_open_callbacks cleans up after its
        // own failures.
        if (result_ == 0) {
            ov_clear(&file_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Result() const { return result_; }
    OggVorbis_File* get() { return &file_; }

private:
    MemoryStream stream_;
    OggVorbis_File file_{};
    int result_ = -1;
};

}  // namespace

std::optional<VorbisAudio> DecodeVorbis(std::span<const std::uint8_t> ogg, std::string& error) {
    OpenFile file(ogg);
    if (file.Result() != 0) {
        error = OpenError(file.Result());
        return std::nullopt;
    }
    if (ov_streams(file.get()) != 1) {
        error = "more than one stream";  // a clip is one sound
        return std::nullopt;
    }
    // With a single stream, this rate and channel count hold for the whole file, so they are read
    // once, before the loop.
    const vorbis_info* info = ov_info(file.get(), -1);
    VorbisAudio audio;
    audio.rate = static_cast<int>(info->rate);
    audio.channels = info->channels;
    const ogg_int64_t frames = ov_pcm_total(file.get(), -1);
    // The total only sizes the reservation, and may be a negative error code; the loop below
    // decides how much is really decoded.
    if (frames > 0) {
        audio.samples.reserve(static_cast<std::size_t>(frames) * audio.channels);
    }
    for (;;) {
        float** channels = nullptr;
        int section = 0;
        // Returns at most 4096 frames, often fewer, in buffers that belong to the library, so they
        // are copied out before the next call.
        const long read = ov_read_float(file.get(), &channels, 4096, &section);
        if (read == 0) {
            break;
        }
        if (read < 0) {
            error = read == OV_HOLE ? "the stream has a gap" : "damaged audio data";
            return std::nullopt;
        }
        for (long frame = 0; frame < read; ++frame) {
            for (int channel = 0; channel < audio.channels; ++channel) {
                // The library gives one array per channel; in stereo, frame 3 of the file lands at
                // indices 6 (left) and 7 (right).
                audio.samples.push_back(channels[channel][frame]);
            }
        }
    }
    if (audio.samples.empty()) {
        error = "no sound in the file";
        return std::nullopt;
    }
    return audio;
}

double VorbisSeconds(std::span<const std::uint8_t> ogg) {
    OpenFile file(ogg);
    if (file.Result() != 0) {
        return 0;
    }
    // ov_time_total reports failure as a negative number, which becomes 0 here.
    const double seconds = ov_time_total(file.get(), -1);
    return seconds > 0 ? seconds : 0;
}

}  // namespace platform
