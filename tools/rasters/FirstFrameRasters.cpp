/*
 * Runs the game headless for one frame and returns the sorted paths of the raster files found in
 * the cache folder afterwards. Static game state is reset before and after the run, and the engine
 * lives in an inner block so that it is gone before the folder is listed.
 */
#include "tools/rasters/FirstFrameRasters.h"

#include <algorithm>
#include <filesystem>

#include "app/GameRegistry.h"
#include "collection/DataFeed.h"
#include "collection/Gallery.h"
#include "egg/StaticValues.h"
#include "platform/Platform.h"
#include "platform/core/Engine.h"
#include "shell/LoadImage.h"

namespace fs = std::filesystem;

std::vector<std::string> MakeFirstFrameRasters(const std::string& assetsDir, WindowSize size,
                                               const std::string& cacheDir) {
    // A run as a new process starts it: nothing kept from an earlier one.
    StaticValues::ResetForTests();
    Gallery::ResetForTests();
    DataFeed::ResetForTests();
    LoadImage::ResetForTests();
    // Sits beside the rasters folder inside cacheDir, so it can be deleted after the run without
    // touching the rasters.
    const std::string dataDir = cacheDir + "/data";
    {
        platform::EngineOptions options;
        options.assetsDir = assetsDir;
        options.dataDir = dataDir;
        options.cacheDir = cacheDir;
        options.headless = true;
        options.device.screenWidth = size.width;
        options.device.screenHeight = size.height;
        platform::Engine engine(options);
        engine.GetLog().SetQuiet(true);
        platform::PlatformOptions platform;
        platform.drawHeadless = true;
        platform::InstallPlatform(engine, platform);
        RegisterGame(engine);
        engine.LoadSceneNow(engine.SceneList().front());
        engine.Frame(1.0 / 60.0);
    }  // the engine's end waits for the rasters to be written
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
    std::vector<std::string> files;
    // The error-code overloads keep a missing folder from throwing: the loop is skipped and the
    // list stays empty. A failed step ends the loop with the files found so far.
    for (fs::directory_iterator it(cacheDir + "/rasters", ignored), end; !ignored && it != end;
         it.increment(ignored)) {
        if (it->path().extension() == ".raster") {
            files.push_back(it->path().string());
        }
    }
    // Directory iteration has no specified order, so sorting keeps the result stable between runs.
    std::sort(files.begin(), files.end());
    StaticValues::ResetForTests();
    Gallery::ResetForTests();
    DataFeed::ResetForTests();
    LoadImage::ResetForTests();
    return files;
}
