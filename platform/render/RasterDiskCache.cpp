#include "platform/render/RasterDiskCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

// xxHash, compiled in from its header.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Raised whenever the layout of a file or what goes into its key changes.
constexpr std::uint32_t kFormatVersion = 2;
constexpr char kMagic[8] = {'S', 'E', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr int kMaxSide = 8192;
constexpr const char* kExtension = ".raster";
// Rasters waiting to be written beyond this are not written: the frame goes on either way.
constexpr std::uint64_t kMaxQueuedBytes = 64ull << 20;
// A temporary file this old belongs to a writer that was stopped; a younger one may be
// another running game's write in progress.
constexpr auto kStaleTemporary = std::chrono::hours(1);

struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t format;
    std::uint32_t opaque;
    std::uint32_t reserved;
    std::uint64_t keyLow;
    std::uint64_t keyHigh;
    std::uint64_t pixelsHash;
};
static_assert(sizeof(Header) == 56);

std::uint64_t RowBytes(const SDL_Surface* surface) {
    return static_cast<std::uint64_t>(surface->w) * 4;
}

// The checksum of a 32-bit surface's pixels, row by row (the pitch may pad rows).
std::uint64_t PixelsHash(const SDL_Surface* surface) {
    XXH3_state_t* state = XXH3_createState();
    XXH3_64bits_reset(state);
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        XXH3_64bits_update(state, pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                           RowBytes(surface));
    }
    const std::uint64_t hash = XXH3_64bits_digest(state);
    XXH3_freeState(state);
    return hash;
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::string folder, std::uint64_t limitBytes)
    : folder_(std::move(folder)), limitBytes_(limitBytes) {
    std::error_code ignored;
    fs::create_directories(folder_, ignored);
    writer_ = std::thread([this] { WriteLoop(); });
}

RasterDiskCache::~RasterDiskCache() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

RasterDiskCache::Key RasterDiskCache::KeyFor(const Request& request) {
    XXH3_state_t* state = XXH3_createState();
    XXH3_128bits_reset(state);
    if (request.bytes && !request.bytes->empty()) {
        XXH3_128bits_update(state, request.bytes->data(), request.bytes->size());
    }
    // What else decides the pixels: the asked size, the format, the rasteriser's version.
    const SDL_version* rasteriser = IMG_Linked_Version();
    const std::uint32_t fields[] = {
        kFormatVersion,
        static_cast<std::uint32_t>(request.askedWidth),
        static_cast<std::uint32_t>(request.askedHeight),
        request.format,
        request.toBox ? 1u : 0u,
        static_cast<std::uint32_t>(rasteriser->major << 16 | rasteriser->minor << 8 |
                                   rasteriser->patch),
    };
    XXH3_128bits_update(state, fields, sizeof(fields));
    const XXH128_hash_t hash = XXH3_128bits_digest(state);
    XXH3_freeState(state);
    return {hash.low64, hash.high64};
}

std::string RasterDiskCache::PathFor(const Request& request) const {
    return folder_ + "/" + FileNameFor(request);
}

namespace {

// A raster file's bytes from an open file, read unbuffered: the pixels go from the file
// straight into the surface, not 4 KiB at a time through the stream's buffer.
class FileSource : public RasterDiskCache::Source {
public:
    explicit FileSource(std::FILE* file) : file_(file) { std::setvbuf(file_, nullptr, _IONBF, 0); }
    bool Read(void* into, std::size_t bytes) override {
        return std::fread(into, bytes, 1, file_) == 1;
    }
    bool AtEnd() override { return std::fgetc(file_) == EOF; }

private:
    std::FILE* file_;
};

}  // namespace

SDL_Surface* RasterDiskCache::ReadRaster(Source& source, const Request& request, bool& opaque) {
    const Key key = KeyFor(request);
    Header header{};
    SDL_Surface* surface = nullptr;
    bool good = source.Read(&header, sizeof(header)) &&
                std::memcmp(header.magic, kMagic, sizeof(kMagic)) == 0 &&
                header.version == kFormatVersion && header.keyLow == key.low &&
                header.keyHigh == key.high && header.format == request.format && header.width > 0 &&
                header.height > 0 && header.width <= kMaxSide && header.height <= kMaxSide;
    if (good) {
        surface = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(header.width), static_cast<int>(header.height), 32, header.format);
        good = surface != nullptr && surface->format->BytesPerPixel == 4;
    }
    if (good) {
        auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
        const std::uint64_t row = RowBytes(surface);
        if (static_cast<std::uint64_t>(surface->pitch) == row) {
            // Rows without padding: all the pixels in one read.
            good = source.Read(pixels, row * static_cast<std::uint64_t>(surface->h));
        } else {
            for (int y = 0; y < surface->h && good; ++y) {
                good = source.Read(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch, row);
            }
        }
        // Nothing may follow the pixels, and they must be the ones written.
        good = good && source.AtEnd() && PixelsHash(surface) == header.pixelsHash;
    }
    if (!good) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    opaque = header.opaque != 0;
    return surface;
}

std::string RasterDiskCache::FileNameFor(const Request& request) {
    const Key key = KeyFor(request);
    char name[40];
    std::snprintf(name, sizeof(name), "%016llx%016llx", static_cast<unsigned long long>(key.high),
                  static_cast<unsigned long long>(key.low));
    return name + std::string(kExtension);
}

SDL_Surface* RasterDiskCache::Load(const Request& request, bool& opaque) {
    const std::string path = PathFor(request);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    {
        FileSource source(file);
        surface = ReadRaster(source, request, opaque);
    }
    std::fclose(file);
    std::error_code ignored;
    if (!surface) {
        fs::remove(path, ignored);
        return nullptr;
    }
    // Used now: the size limit removes the files used least lately.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ignored);
    return surface;
}

void RasterDiskCache::Store(const Request& request, SDL_Surface* surface, bool opaque) {
    if (!surface) {
        return;
    }
    if (surface->format->BytesPerPixel != 4 || surface->format->format != request.format) {
        SDL_FreeSurface(surface);
        return;
    }
    const std::uint64_t bytes = RowBytes(surface) * static_cast<std::uint64_t>(surface->h);
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || queuedBytes_ + bytes > kMaxQueuedBytes) {
            SDL_FreeSurface(surface);
            return;
        }
        jobs_.push_back({PathFor(request), KeyFor(request), surface, opaque});
        queuedBytes_ += bytes;
    }
    changed_.notify_all();
}

void RasterDiskCache::Flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !writing_; });
}

void RasterDiskCache::WriteLoop() {
    TrimToLimit();
    std::uint64_t writtenSinceTrim = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            return;  // stopping, and every raster handed over is written
        }
        Job job = jobs_.front();
        jobs_.pop_front();
        writing_ = true;
        lock.unlock();
        const std::uint64_t bytes =
            RowBytes(job.surface) * static_cast<std::uint64_t>(job.surface->h);
        Write(job);
        SDL_FreeSurface(job.surface);
        writtenSinceTrim += bytes;
        if (writtenSinceTrim > limitBytes_ / 4) {
            TrimToLimit();
            writtenSinceTrim = 0;
        }
        lock.lock();
        queuedBytes_ -= bytes;
        writing_ = false;
        changed_.notify_all();
    }
}

void RasterDiskCache::Write(const Job& job) {
    static std::atomic<unsigned> counter{0};
    const std::string temporary =
        job.path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        return;
    }
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.version = kFormatVersion;
    header.width = static_cast<std::uint32_t>(job.surface->w);
    header.height = static_cast<std::uint32_t>(job.surface->h);
    header.format = job.surface->format->format;
    header.opaque = job.opaque ? 1 : 0;
    header.keyLow = job.key.low;
    header.keyHigh = job.key.high;
    header.pixelsHash = PixelsHash(job.surface);
    bool good = std::fwrite(&header, sizeof(header), 1, file) == 1;
    const auto* pixels = static_cast<const std::uint8_t*>(job.surface->pixels);
    for (int y = 0; y < job.surface->h && good; ++y) {
        good = std::fwrite(pixels + static_cast<std::ptrdiff_t>(y) * job.surface->pitch,
                           RowBytes(job.surface), 1, file) == 1;
    }
    good = std::fclose(file) == 0 && good;
    // A crash before the rename leaves only a temporary file; one after it a whole file. No
    // flush to the device: a file cut short by a power loss fails its checks and is redone.
    std::error_code error;
    if (good) {
        fs::rename(temporary, job.path, error);
    }
    if (!good || error) {
        fs::remove(temporary, error);
    }
}

void RasterDiskCache::TrimToLimit() {
    struct File {
        fs::path path;
        std::uint64_t size;
        fs::file_time_type used;
    };
    std::vector<File> files;
    std::uint64_t total = 0;
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored)) {
            continue;
        }
        const fs::path& path = it->path();
        const fs::file_time_type used = it->last_write_time(ignored);
        if (path.filename().string().find(".tmp-") != std::string::npos) {
            if (now - used > kStaleTemporary) {
                fs::remove(path, ignored);
            }
        } else if (path.extension() == kExtension) {
            const std::uint64_t size = it->file_size(ignored);
            files.push_back({path, size, used});
            total += size;
        }
    }
    if (total <= limitBytes_) {
        return;
    }
    // Down to three quarters of the limit, so the next trim is some way off.
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return a.used < b.used; });
    for (const File& file : files) {
        if (total <= limitBytes_ / 4 * 3) {
            break;
        }
        std::error_code ignored;
        if (fs::remove(file.path, ignored)) {
            total -= file.size;
        }
    }
}

}  // namespace platform
