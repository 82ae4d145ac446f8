#include "platform/render/RasterDiskCache.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "shell/LoadImage.h"
#include "tests/support/SurfacePixels.h"
#include "tests/support/TestEngine.h"

using platform::Log;
using platform::RasterDiskCache;
using platform::ScreenCapture;
using platform::Texture;
using platform::TextureCache;

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kFormat = SDL_PIXELFORMAT_ARGB8888;

// A surface of the given size whose pixels all differ from one another (a pattern).
SDL_Surface* Pattern(int width, int height, std::uint32_t seed = 1) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < width; ++x) {
            row[x] = (seed * 2654435761u) ^ static_cast<std::uint32_t>(y * width + x) * 40503u;
        }
    }
    return surface;
}

class RasterDiskCacheTest : public ::testing::Test {
protected:
    RasterDiskCacheTest() : folder_(MakeTempDir("surprise-rasters")) {}
    ~RasterDiskCacheTest() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    const std::string& Folder() const { return folder_; }
    RasterDiskCache::Request RequestFor(const std::vector<std::uint8_t>& bytes, int width = 16,
                                        int height = 8) const {
        return {&bytes, width, height, kFormat};
    }
    // Stores the pattern for the request and waits until it is on disk; returns its pixels.
    std::vector<std::uint8_t> StorePattern(RasterDiskCache& cache,
                                           const RasterDiskCache::Request& request,
                                           bool opaque = false) {
        SDL_Surface* surface = Pattern(request.askedWidth, request.askedHeight);
        std::vector<std::uint8_t> pixels = PixelsOf(surface);
        cache.Store(request, surface, opaque);
        cache.Flush();
        return pixels;
    }

    const std::vector<std::uint8_t> picture_{'<', 's', 'v', 'g', '/', '>'};

private:
    std::string folder_;
};

TEST_F(RasterDiskCacheTest, AStoredRasterComesBackPixelForPixel) {
    RasterDiskCache cache(Folder());
    const auto request = RequestFor(picture_);
    bool opaque = false;
    EXPECT_EQ(cache.Load(request, opaque), nullptr) << "nothing stored yet";
    for (const bool stored : {true, false}) {
        const auto other = RequestFor(picture_, 16, stored ? 9 : 10);
        const std::vector<std::uint8_t> pixels = StorePattern(cache, other, stored);
        SDL_Surface* loaded = cache.Load(other, opaque);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->format->format, kFormat);
        EXPECT_EQ(PixelsOf(loaded), pixels);
        EXPECT_EQ(opaque, stored);
        SDL_FreeSurface(loaded);
    }
}

// A raster is found only for the very bytes it was made from, the size the rasteriser was
// asked for (or the box it was stretched to) and the pixel format: a picture edited since,
// another size or another renderer's format finds nothing.
TEST_F(RasterDiskCacheTest, ARasterIsFoundOnlyForItsPictureSizeAndFormat) {
    RasterDiskCache cache(Folder());
    StorePattern(cache, RequestFor(picture_));
    const std::vector<std::uint8_t> edited{'<', 's', 'v', 'g', ' ', '/', '>'};
    const std::vector<RasterDiskCache::Request> others = {
        RequestFor(edited),
        RequestFor(picture_, 17, 8),
        RequestFor(picture_, 16, 0),
        {&picture_, 16, 8, SDL_PIXELFORMAT_ABGR8888},
        {&picture_, 16, 8, kFormat, true},
    };
    for (const auto& other : others) {
        bool opaque = false;
        EXPECT_EQ(cache.Load(other, opaque), nullptr)
            << other.askedWidth << "x" << other.askedHeight << " format " << other.format;
        EXPECT_NE(cache.PathFor(other), cache.PathFor(RequestFor(picture_)));
    }
}

// Whatever happened to a file (a crash mid-write, a full disk, a bit gone bad, a file copied
// under another's name), it is refused and removed, and the next store is used again.
TEST_F(RasterDiskCacheTest, ADamagedFileIsRefusedRemovedAndMadeAgain) {
    const auto request = RequestFor(picture_);
    const auto otherPicture = std::vector<std::uint8_t>{'x'};
    struct Damage {
        const char* what;
        std::function<void(const std::string& path, RasterDiskCache& cache)> apply;
    };
    auto rewrite = [](const std::string& path, const std::function<void(std::string&)>& change) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        change(bytes);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
    const std::vector<Damage> damages = {
        {"a pixel changed",
         [&](const std::string& path, RasterDiskCache&) {
             rewrite(path, [](std::string& b) { b[b.size() - 5] ^= 0x10; });
         }},
        {"cut short",
         [&](const std::string& path, RasterDiskCache&) {
             rewrite(path, [](std::string& b) { b.resize(b.size() - 7); });
         }},
        {"a byte more", [&](const std::string& path,
                            RasterDiskCache&) { rewrite(path, [](std::string& b) { b += 'x'; }); }},
        {"no header",
         [&](const std::string& path, RasterDiskCache&) {
             rewrite(path, [](std::string& b) { b.resize(20); });
         }},
        {"empty", [&](const std::string& path,
                      RasterDiskCache&) { rewrite(path, [](std::string& b) { b.clear(); }); }},
        {"the width changed",
         [&](const std::string& path, RasterDiskCache&) {
             rewrite(path, [](std::string& b) { b[12] = 8; });
         }},
        {"another picture's file under its name",
         [&](const std::string& path, RasterDiskCache& cache) {
             const auto other = RequestFor(otherPicture);
             SDL_Surface* surface = Pattern(16, 8, 7);
             cache.Store(other, surface, false);
             cache.Flush();
             fs::rename(cache.PathFor(other), path);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        RasterDiskCache cache(Folder());
        const std::vector<std::uint8_t> pixels = StorePattern(cache, request);
        const std::string path = cache.PathFor(request);
        ASSERT_TRUE(fs::exists(path));
        damage.apply(path, cache);
        bool opaque = false;
        EXPECT_EQ(cache.Load(request, opaque), nullptr);
        EXPECT_FALSE(fs::exists(path));
        StorePattern(cache, request);
        SDL_Surface* again = cache.Load(request, opaque);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(PixelsOf(again), pixels);
        SDL_FreeSurface(again);
    }
}

// Over its limit, the folder loses the files used least lately, down to three quarters of
// the limit; a temporary file left by a stopped writer goes once it is old.
TEST_F(RasterDiskCacheTest, TheFolderKeepsToItsLimitByLeastRecentUse) {
    std::vector<std::vector<std::uint8_t>> pictures;
    for (char c = 'a'; c <= 'e'; ++c) {
        pictures.push_back({static_cast<std::uint8_t>(c)});
    }
    std::vector<std::string> paths;
    std::uint64_t fileBytes = 0;
    {
        RasterDiskCache cache(Folder());
        for (const auto& picture : pictures) {
            StorePattern(cache, RequestFor(picture, 64, 64));
            paths.push_back(cache.PathFor(RequestFor(picture, 64, 64)));
        }
        fileBytes = fs::file_size(paths[0]);
    }
    // Used in the order c, a, e, b, d (oldest first).
    const auto now = fs::file_time_type::clock::now();
    const int order[] = {1, 3, 0, 4, 2};
    for (int i = 0; i < 5; ++i) {
        fs::last_write_time(paths[i], now - std::chrono::minutes(10 * (5 - order[i])));
    }
    const std::string stale = Folder() + "/0123.raster.tmp-1-1";
    const std::string fresh = Folder() + "/4567.raster.tmp-1-2";
    std::ofstream(stale) << "half";
    std::ofstream(fresh) << "half";
    fs::last_write_time(stale, now - std::chrono::hours(2));
    {
        // Room for four files: trimmed to three (three quarters), the two used least go.
        RasterDiskCache cache(Folder(), fileBytes * 4);
        cache.Flush();
    }
    EXPECT_FALSE(fs::exists(paths[2])) << "c";
    EXPECT_FALSE(fs::exists(paths[0])) << "a";
    EXPECT_TRUE(fs::exists(paths[4])) << "e";
    EXPECT_TRUE(fs::exists(paths[1])) << "b";
    EXPECT_TRUE(fs::exists(paths[3])) << "d";
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh)) << "another game may be writing it";
}

// The texture cache draws a picture from a good file as it stands, so the picture on the
// screen is the file's; a damaged one is rasterised again and redone.
TEST_F(RasterDiskCacheTest, TheTextureCacheDrawsFromTheFileAndRasterisesWhenItIsBad) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, kFormat);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr);
    const auto square =
        Texture::FromFile(TestEngine::SourceDir() + "/tests/data/render/pictures/square.svg");
    auto drawnCentre = [&](const std::string& cacheRoot) {
        Log log;
        log.SetQuiet(true);
        TextureCache textures(renderer, log, cacheRoot);
        const TextureCache::Drawable drawable = textures.Get(square, 1);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, drawable.texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        return static_cast<const std::uint32_t*>(screen->pixels)[50 * 100 + 50] & 0xffffff;
    };
    const std::uint32_t white = 0xffffff;
    EXPECT_EQ(drawnCentre(""), white);
    EXPECT_EQ(drawnCentre(Folder()), white);  // rasterised, and stored on the way out
    const std::string rasters = Folder() + "/rasters";
    std::vector<fs::path> files;
    for (const auto& file : fs::directory_iterator(rasters)) {
        files.push_back(file.path());
    }
    ASSERT_EQ(files.size(), 1u);

    // A good file with other pixels than the picture's: drawn as it stands.
    {
        RasterDiskCache cache(rasters);
        // The file is in the texture cache's own format, whichever 32-bit one it chose.
        RasterDiskCache::Request request{&square->EncodedBytes(), square->Width(), square->Height(),
                                         0};
        for (const std::uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                                           SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_BGRA8888}) {
            request.format = format;
            if (cache.PathFor(request) == files[0].string()) {
                break;
            }
        }
        ASSERT_EQ(cache.PathFor(request), files[0].string());
        // The software renderer's own format (its first), which blits without converting.
        EXPECT_EQ(request.format, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, square->Width(), square->Height(),
                                                            32, request.format);
        SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
        cache.Store(request, green, true);
    }
    EXPECT_EQ(drawnCentre(Folder()), 0x00ff00u);

    // The same file damaged: the real picture, rasterised, and the file made anew.
    std::fstream file(files[0], std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(-3, std::ios::end);
    file.put('\x7f');
    file.close();
    EXPECT_EQ(drawnCentre(Folder()), white);
    EXPECT_EQ(drawnCentre(Folder()), white);
    EXPECT_TRUE(fs::exists(files[0]));
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

// The launch scene frame by frame, through its fade-in and until its still pictures have
// rasters of their exact size, drawn without a cache, with an empty one and with the one the
// earlier run filled: the same pixels every frame.
TEST(RasterCacheSceneTest, TheLaunchSceneLooksTheSameWithoutWithAnEmptyAndWithAFilledCache) {
    const std::string cache = MakeTempDir("surprise-raster-scene");
    auto frames = [](const std::string& cacheDir) {
        LoadImage::ResetForTests();  // each run streams its background anew, as a new process
        TestEngine engine(TestEngineOptions{.assets = "assets",
                                            .drawHeadless = true,
                                            .screenWidth = 640,
                                            .screenHeight = 360,
                                            .cacheDir = cacheDir});
        engine->LoadSceneNow(engine->SceneList().front());
        std::vector<std::vector<std::uint8_t>> shown;
        for (int frame = 1; frame <= 40; ++frame) {
            engine->Frame(1.0 / 60.0);
            if (frame <= 3 || frame % 10 == 0) {
                auto image = engine->System<ScreenCapture>()->LastFrame();
                shown.push_back(image ? image->rgba : std::vector<std::uint8_t>{});
            }
        }
        return shown;
    };
    const auto uncached = frames("");
    const auto cold = frames(cache);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& file : fs::directory_iterator(cache + "/rasters")) {
        ++files;
    }
    EXPECT_GT(files, 5u) << "the run keeps its rasters";
    const auto warm = frames(cache);
    ASSERT_EQ(uncached.size(), 7u);
    for (std::size_t i = 0; i < uncached.size(); ++i) {
        EXPECT_FALSE(uncached[i].empty());
        EXPECT_TRUE(cold[i] == uncached[i]) << "frame sample " << i << ", empty cache";
        EXPECT_TRUE(warm[i] == uncached[i]) << "frame sample " << i << ", filled cache";
    }
    std::error_code ignored;
    fs::remove_all(cache, ignored);
}

}  // namespace
