#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/Text.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for its font
struct SDL_Surface;

namespace platform {

class Log;

// The interface's font, opened with SDL_ttf at each pixel size asked for: the font bundled with
// the asset package (a subset of WenQuanYi Micro Hei) when there is one; else, on a desktop,
// "WenQuanYi Micro Hei" found through fontconfig, or any font that covers Chinese. It breaks
// text into lines itself,
// between Chinese characters as well as at spaces, because SDL_ttf's own wrapping breaks only
// at spaces and so wraps Chinese text badly.
class FontBook {
public:
    // Text broken into lines at one pixel size.
    struct Block {
        std::vector<std::string> lines;
        std::vector<int> lineWidths;  // pixels
        int width = 0;                // the widest line, pixels
        int height = 0;               // all lines, pixels
        int lineHeight = 0;
    };
    // A font file and the face inside it (collections hold several).
    struct Face {
        std::string file;
        int index = 0;
        bool coversChinese = false;
    };

    // The bundled font of the asset package.
    static constexpr const char* kBundledFont = "fonts/wqy-microhei-subset.ttf";

    // `bundled` holds the bytes of a font file to use; none falls back to the system's fonts.
    explicit FontBook(Log* log = nullptr,
                      std::shared_ptr<const std::vector<std::uint8_t>> bundled = nullptr);
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    // The system's face for the interface, looked up through fontconfig once per process; an
    // empty file when the system has no font at all (always so without fontconfig).
    static const Face& InterfaceFace();

    // Whether text can be laid out and drawn at all.
    bool HasFont();
    // Whether the fonts opened so far came from the bundled font file.
    bool UsesBundledFont() const { return usesBundled_; }
    // Breaks the text into lines no wider than `wrapWidth` pixels (0: only at line breaks).
    Block Layout(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    // Renders a laid-out block in white on transparent, each line aligned within the block's
    // width; none for an empty block. The caller frees the surface.
    SDL_Surface* Render(const Block& block, int pixelSize, bool bold, Text::Align align);
    // Renders it into `target`, a 32-bit surface of the block's size (a texture's own pixels,
    // say); false when there is nothing to render or no font.
    bool RenderInto(const Block& block, int pixelSize, bool bold, Text::Align align,
                    SDL_Surface* target);

    // At most this many fonts (a pixel size and weight each) are open at once; opening one
    // more closes the one used least lately. Texts animated in scale are drawn at a new pixel
    // size nearly every frame, and each open font holds its face and its glyph cache.
    static constexpr std::size_t kMaxOpenFonts = 16;
    // How many fonts are open.
    std::size_t OpenFonts() const { return fonts_.size(); }

private:
    _TTF_Font* FontFor(int pixelSize, bool bold);
    int WidthOf(_TTF_Font* font, const std::string& text);
    void BreakParagraph(_TTF_Font* font, const std::string& paragraph, int wrapWidth, Block& block);

    _TTF_Font* OpenFont(int pixelSize);

    Log* log_;
    std::shared_ptr<const std::vector<std::uint8_t>> bundled_;
    bool ttfStarted_ = false;
    bool warned_ = false;
    bool usesBundled_ = false;
    struct Opened {
        _TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::map<std::pair<int, bool>, Opened> fonts_;
    std::uint64_t uses_ = 0;
    std::map<std::tuple<std::string, int, bool, int>, Block> layouts_;
};

}  // namespace platform
