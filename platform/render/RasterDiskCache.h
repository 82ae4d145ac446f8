#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace platform {

// Rasters of pictures kept on disk between runs, so a start draws its first frame without
// rasterising again what an earlier run rasterised. A file is named by a key over the
// picture's bytes, what it was rasterised at, the pixel format, the rasteriser's version and
// this file format's version, and repeats that key in its header; its pixels carry a checksum.
// A file is used only when all of it agrees, so a damaged, half-written, renamed or stale file
// is never shown: it is removed and the picture rasterised as if there were none. Files are
// written on a thread of their own (a write never holds up a frame), each under a temporary
// name renamed into place, so a reader never sees half a file. The folder is kept under a
// size limit: the files used least lately go first.
class RasterDiskCache {
public:
    // What a raster was made from: the picture's encoded bytes and the width and height the
    // rasteriser was asked for (0 where it chose by itself), or `toBox`: stretched to exactly
    // that box; kept in `format`.
    struct Request {
        const std::vector<std::uint8_t>* bytes = nullptr;
        int askedWidth = 0;
        int askedHeight = 0;
        std::uint32_t format = 0;
        bool toBox = false;
    };

    // The cache in `folder` (made when missing) holding at most `limitBytes` of files.
    explicit RasterDiskCache(std::string folder, std::uint64_t limitBytes = kDefaultLimitBytes);
    ~RasterDiskCache();
    RasterDiskCache(const RasterDiskCache&) = delete;
    RasterDiskCache& operator=(const RasterDiskCache&) = delete;

    static constexpr std::uint64_t kDefaultLimitBytes = 256ull << 20;

    // The raster stored for the request, as a new surface of its format, and whether it has
    // no transparent pixel; none when there is no good file for it.
    SDL_Surface* Load(const Request& request, bool& opaque);
    // Stores a raster for the request; the cache takes the surface and frees it once written.
    void Store(const Request& request, SDL_Surface* surface, bool opaque);
    // Waits until every raster handed to Store is on disk (or given up).
    void Flush();

    // The file a request is stored in (for tests that damage it).
    std::string PathFor(const Request& request) const;
    // The name of the file a request is stored in, without its folder.
    static std::string FileNameFor(const Request& request);

    // Where the bytes of a raster file come from: Read fills `bytes` bytes whole or fails;
    // AtEnd says whether nothing follows what was read.
    class Source {
    public:
        virtual ~Source() = default;
        virtual bool Read(void* into, std::size_t bytes) = 0;
        virtual bool AtEnd() = 0;
    };
    // The raster a file in this cache's format holds for the request, as a new surface, and
    // whether it has no transparent pixel; none unless all of it agrees (header, key, format,
    // size, pixel checksum, nothing after the pixels).
    static SDL_Surface* ReadRaster(Source& source, const Request& request, bool& opaque);

private:
    struct Key {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
    };
    struct Job {
        std::string path;
        Key key;
        SDL_Surface* surface = nullptr;
        bool opaque = false;
    };

    static Key KeyFor(const Request& request);
    void WriteLoop();
    void Write(const Job& job);
    void TrimToLimit();

    std::string folder_;
    std::uint64_t limitBytes_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::uint64_t queuedBytes_ = 0;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace platform
