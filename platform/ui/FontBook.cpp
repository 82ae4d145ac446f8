/*
 * Finds a font, opens it by pixel size and weight, breaks text into measured lines and draws them
 * in white on a transparent surface. Layout and both rendering methods get their font from
 * FontFor, which keeps opened fonts in a capped cache and calls OpenFont on a miss; SDL_ttf starts
 * there on first need. The bundled bytes are tried before the system's face. A block should be
 * rendered with the size and weight it was laid out with, since its widths and line height were
 * measured in that font.
 */
#include "platform/ui/FontBook.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifdef SURPRISE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr std::size_t kMaxCachedLayouts = 512;

#ifdef SURPRISE_HAVE_FONTCONFIG
constexpr const char* kPreferredFamily = "WenQuanYi Micro Hei";
constexpr FcChar32 kChineseProbe = 0x4E2D;  // 中

bool CoversChinese(FcPattern* pattern) {
    // The character set still belongs to the pattern, so it is not freed here. A font that reports
    // none counts as not covering Chinese.
    FcCharSet* charset = nullptr;
    return FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) == FcResultMatch &&
           FcCharSetHasChar(charset, kChineseProbe);
}

// The best match of a fontconfig pattern, with its file and face index; empty when none.
FontBook::Face Match(FcConfig* config, const char* query) {
    FontBook::Face face;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query));
    if (!pattern) {
        return face;
    }
    // FcFontMatch expects both substitutions to have been applied to the pattern first.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            // Copied into the face's own string, because the file name belongs to the match and
            // goes when that is destroyed.
            face.file = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
            face.coversChinese = CoversChinese(match);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return face;
}

FontBook::Face FindInterfaceFace() {
    FontBook::Face found;
    if (!FcInit()) {
        return found;
    }
    FcConfig* config = FcConfigGetCurrent();
    // fontconfig always answers with some font; only one that has Chinese glyphs will do.
    for (const char* query : {kPreferredFamily, ":lang=zh-cn", ":lang=zh"}) {
        FontBook::Face face = Match(config, query);
        if (!face.file.empty() && face.coversChinese) {
            found = face;
            break;
        }
        if (found.file.empty()) {
            found = face;  // Latin at least, if nothing better turns up
        }
    }
    // The faces hold copies of their file names, so nothing returned depends on fontconfig after
    // this.
    FcFini();
    return found;
}
#else
// Without fontconfig (Android) the system offers no font: the bundled one is the font.
FontBook::Face FindInterfaceFace() {
    return {};
}
#endif

// Decodes UTF-8 into code points with the byte offset where each starts (and one past the end).
void Decode(const std::string& text, std::vector<char32_t>& points,
            std::vector<std::size_t>& starts) {
    points.clear();
    starts.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = 1;
        char32_t point = byte;
        // The lead byte gives the length and the top bits. For E4 B8 AD the length is 3 and the
        // value starts at 4; the next bytes add six bits apiece, giving 0x138 and then 0x4E2D.
        if (byte >= 0xF0) {
            length = 4;
            point = byte & 0x07;
        } else if (byte >= 0xE0) {
            length = 3;
            point = byte & 0x0F;
        } else if (byte >= 0xC0) {
            length = 2;
            point = byte & 0x1F;
        }
        // A sequence cut off by the end of the text becomes the replacement character and consumes
        // one byte, so the loop neither reads past the end nor stalls.
        if (i + length > text.size()) {
            length = 1;
            point = 0xFFFD;
        }
        for (int k = 1; k < length; ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        starts.push_back(i);
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    // The extra entry lets a slice run up to the end of the text without a special case.
    starts.push_back(text.size());
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Chinese, Japanese and Korean characters and their punctuation: a line may break beside them.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

// Punctuation that must not start a line.
bool IsClosing(char32_t c) {
    static const std::u32string kClosing = U"，。、；：！？）》」』】〕〉”’…—·%,.;:!?)]}";
    return kClosing.find(c) != std::u32string::npos;
}

// Punctuation that must not end a line.
bool IsOpening(char32_t c) {
    static const std::u32string kOpening = U"（《「『【〔〈“‘([{";
    return kOpening.find(c) != std::u32string::npos;
}

// Whether a line may break between code points i - 1 and i.
bool CanBreakBefore(const std::vector<char32_t>& points, std::size_t i) {
    if (i == 0 || i >= points.size()) {
        // The end of the text counts as a place to break, the start of a non-empty text does not.
        return i >= points.size();
    }
    const char32_t before = points[i - 1];
    const char32_t after = points[i];
    // The prohibitions come before the permissions: a full-width comma is itself wide, yet must
    // stay with the character before it. Breaking after a space rather than before it leaves the
    // space on the earlier line, where it is trimmed.
    if (IsSpace(after) || IsClosing(after) || IsOpening(before)) {
        return false;
    }
    return IsSpace(before) || IsWide(before) || IsWide(after);
}

std::string TrimEnd(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

}  // namespace

FontBook::FontBook(Log* log, std::shared_ptr<const std::vector<std::uint8_t>> bundled)
    : log_(log), bundled_(std::move(bundled)) {}

FontBook::~FontBook() {
    // The fonts must be closed before TTF_Quit shuts down the library they belong to.
    for (auto& [key, opened] : fonts_) {
        TTF_CloseFont(opened.font);
    }
    if (ttfStarted_) {
        TTF_Quit();
    }
}

const FontBook::Face& FontBook::InterfaceFace() {
    // The search runs once per process, and its result is shared by every FontBook.
    static const Face face = FindInterfaceFace();
    return face;
}

bool FontBook::HasFont() {
    // Opens a real font or finds it in the cache, so asking can start SDL_ttf and log a warning.
    return FontFor(16, false) != nullptr;
}

_TTF_Font* FontBook::FontFor(int pixelSize, bool bold) {
    // Clamped before the key is made, so sizes 0 and 1 share one entry. The returned font stays
    // owned by the book; callers must not close it.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = ++uses_;
        return it->second.font;
    }
    TTF_Font* font = OpenFont(pixelSize);
    if (!font) {
        // A failure is not remembered here, so the next request tries to open the font again.
        return nullptr;
    }
    if (bold) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // Room is made before the new font goes in, so it cannot be the one chosen for closing.
    if (fonts_.size() >= kMaxOpenFonts) {
        // No caller holds a font across a call for another size, so the least used may go.
        const auto least = std::min_element(
            fonts_.begin(), fonts_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        TTF_CloseFont(least->second.font);
        fonts_.erase(least);
    }
    fonts_.emplace(key, Opened{font, ++uses_});
    return font;
}

_TTF_Font* FontBook::OpenFont(int pixelSize) {
    // One flag covers all the messages below: after the first warning this book logs no other,
    // whatever its cause.
    auto warn = [this](const std::string& text) {
        if (log_ && !warned_) {
            log_->Warning(text);
        }
        warned_ = true;
    };
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            warn(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
            return nullptr;
        }
        ttfStarted_ = true;
    }
    if (bundled_ && !bundled_->empty()) {
        // The bytes stay with the book for as long as any font opened from them.
        SDL_RWops* stream =
            SDL_RWFromConstMem(bundled_->data(), static_cast<int>(bundled_->size()));
        // The 1 hands the stream to SDL_ttf, which closes it with the font, or at once if opening
        // fails.
        if (TTF_Font* font = stream ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr) {
            usesBundled_ = true;
            return font;
        }
        warn(std::string("text: cannot open the bundled font: ") + TTF_GetError());
        bundled_.reset();  // not worth trying at every size
    }
    const Face& face = InterfaceFace();
    if (face.file.empty()) {
        warn("text: no font found; interface texts are not drawn");
        return nullptr;
    }
    if (!face.coversChinese) {
        warn("text: no font covers Chinese; using " + face.file);
    }
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font) {
        warn("text: cannot open " + face.file + ": " + TTF_GetError());
    }
    return font;
}

int FontBook::WidthOf(_TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

void FontBook::BreakParagraph(_TTF_Font* font, const std::string& paragraph, int wrapWidth,
                              Block& block) {
    auto emit = [&](std::string line) {
        // Trimmed before measuring, so trailing blanks do not push centred or right-aligned lines
        // out of place.
        line = TrimEnd(std::move(line));
        block.lineWidths.push_back(WidthOf(font, line));
        block.lines.push_back(std::move(line));
    };
    // A wrap width of zero or less means no wrapping. An empty paragraph also ends here and yields
    // an empty line, which keeps blank lines in the text.
    if (wrapWidth <= 0 || WidthOf(font, paragraph) <= wrapWidth) {
        emit(paragraph);
        return;
    }
    std::vector<char32_t> points;
    std::vector<std::size_t> starts;
    Decode(paragraph, points, starts);
    const std::size_t count = points.size();
    auto slice = [&](std::size_t from, std::size_t to) {
        return paragraph.substr(starts[from], starts[to] - starts[from]);
    };
    std::size_t lineStart = 0;
    bool continuation = false;
    while (lineStart < count) {
        // Blanks at a break are dropped from the next line; the paragraph's first line keeps its
        // indent.
        if (continuation) {
            while (lineStart < count && IsSpace(points[lineStart])) {
                ++lineStart;
            }
            if (lineStart >= count) {
                break;
            }
        }
        continuation = true;
        if (WidthOf(font, slice(lineStart, count)) <= wrapWidth) {
            emit(slice(lineStart, count));
            break;
        }
        // The longest prefix that fits (at least one character, so a line always advances).
        std::size_t low = lineStart + 1;
        std::size_t high = count;
        while (low < high) {
            // Rounding up matters: with low 3 and high 4, rounding down would pick 3 again and the
            // search would not end.
            const std::size_t mid = (low + high + 1) / 2;
            if (WidthOf(font, TrimEnd(slice(lineStart, mid))) <= wrapWidth) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        std::size_t end = low;
        // If 8 characters of "hello world" fit, this steps back from 8 to 6, just after the space.
        // The line becomes "hello" and the next starts at "world".
        while (end > lineStart && !CanBreakBefore(points, end)) {
            --end;
        }
        if (end == lineStart) {
            end = low;  // one long word: break it where it overflows
        }
        emit(slice(lineStart, end));
        lineStart = end;
    }
}

FontBook::Block FontBook::Layout(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
    // Negative wrap widths share the key of zero, as they lay out alike.
    const auto key = std::make_tuple(text, pixelSize, bold, std::max(0, wrapWidth));
    if (auto it = layouts_.find(key); it != layouts_.end()) {
        return it->second;
    }
    Block block;
    TTF_Font* font = FontFor(pixelSize, bold);
    if (!font || text.empty()) {
        // Returned without caching, so a text asked for while no font opens is laid out afresh
        // next time.
        return block;
    }
    block.lineHeight = TTF_FontLineSkip(font);
    std::size_t from = 0;
    // The comparison includes the end, so "a\n" gives two lines, the second empty.
    while (from <= text.size()) {
        const std::size_t newline = text.find('\n', from);
        const std::size_t to = newline == std::string::npos ? text.size() : newline;
        BreakParagraph(font, text.substr(from, to - from), wrapWidth, block);
        if (newline == std::string::npos) {
            break;
        }
        from = newline + 1;
    }
    for (int width : block.lineWidths) {
        block.width = std::max(block.width, width);
    }
    block.height = block.lineHeight * static_cast<int>(block.lines.size());
    if (layouts_.size() >= kMaxCachedLayouts) {
        // The whole cache is dropped at the cap. Blocks already handed out are copies and stay
        // valid.
        layouts_.clear();
    }
    layouts_.emplace(key, block);
    return block;
}

SDL_Surface* FontBook::Render(const Block& block, int pixelSize, bool bold, Text::Align align) {
    if (!FontFor(pixelSize, bold) || block.width <= 0 || block.height <= 0) {
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface && !RenderInto(block, pixelSize, bold, align, surface)) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The caller owns the surface and has to free it; a failed allocation comes through here as
    // null.
    return surface;
}

bool FontBook::RenderInto(const Block& block, int pixelSize, bool bold, Text::Align align,
                          SDL_Surface* target) {
    TTF_Font* font = FontFor(pixelSize, bold);
    if (!font || !target || block.width <= 0 || block.height <= 0) {
        return false;
    }
    // Clears the whole target, including what lies outside the block.
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        if (block.lines[i].empty()) {
            // SDL_ttf makes no surface for empty text. The row stays blank, as the height of later
            // lines follows from their index.
            continue;
        }
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, block.lines[i].c_str(), white);
        if (!line) {
            continue;
        }
        int x = 0;
        if (align == Text::Align::Centre) {
            // In a block 100 wide, a line of 60 starts at 20 when centred and at 40 when
            // right-aligned.
            x = (block.width - line->w) / 2;
        } else if (align == Text::Align::Right) {
            x = block.width - line->w;
        }
        SDL_Rect where{x, static_cast<int>(i) * block.lineHeight, line->w, line->h};
        // The block is transparent white, so blending white glyphs onto it keeps their edges
        // white and lines that touch do not cut each other.
        SDL_BlitSurface(line, nullptr, target, &where);
        SDL_FreeSurface(line);
    }
    return true;
}

}  // namespace platform
