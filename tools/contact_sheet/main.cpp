// Renders a labelled contact sheet of every SVG picture, or rasterises one SVG to a PNG.
//
//   contact_sheet sheet PICTURES_DIR OUT.png [FONT_FILE]
//   contact_sheet raster IN.svg OUT.png WIDTH HEIGHT

#include "ContactSheet.h"
#include "SvgRaster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Asks fontconfig for the Chinese-capable font the game also uses.
std::string FindFont() {
    // With pclose as the deleter, the command's pipe is closed on every way out of the function.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        popen("fc-match -f '%{file}' 'WenQuanYi Micro Hei'", "r"), pclose);
    if (!pipe) {
        // With an empty path the font cannot be opened, and the sheet is made without texts.
        return {};
    }
    std::array<char, 512> buffer{};
    std::string path;
    // fgets takes at most 511 characters at a time, so a longer path is joined from pieces.
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()) != nullptr) {
        path += buffer.data();
    }
    return path;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: contact_sheet sheet PICTURES_DIR OUT.png [FONT_FILE]\n"
                 "       contact_sheet raster IN.svg OUT.png WIDTH HEIGHT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    const std::string mode = argv[1];
    // SDL_Init(0) starts no subsystem, which is enough for drawing in memory. IMG_Init returns the
    // formats that are ready, so its bit is tested, while the other two return 0 on success.
    if (SDL_Init(0) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    int result = 0;
    if (mode == "raster" && argc == 6) {
        const int width = std::atoi(argv[4]);
        const int height = std::atoi(argv[5]);
        // atoi gives 0 for text such as "abc", so the range check rejects words as well as zero
        // and negative sizes.
        if (width <= 0 || height <= 0 || !SvgRaster::SavePng(argv[2], argv[3], width, height)) {
            std::fprintf(stderr, "cannot rasterise %s: %s\n", argv[2], SDL_GetError());
            result = 1;
        }
    } else if (mode == "sheet" && (argc == 4 || argc == 5)) {
        const std::string font = argc == 5 ? argv[4] : FindFont();
        ContactSheet sheet(argv[2], font);
        const int failures = sheet.Render(argv[3]);
        // Both a count of failed pictures and Render's -1 end in exit code 1; wrong usage gives 2.
        if (failures != 0) {
            std::fprintf(stderr, "%d picture(s) failed\n", failures);
            result = 1;
        }
    } else {
        result = Usage();
    }
    // Render has closed its fonts by now, as it must before SDL_ttf shuts down.
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return result;
}
