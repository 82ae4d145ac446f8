/*
 * Builds one tall PNG out of many SVG pictures. The pictures are first gathered into titled
 * sections with a drawn size for each cell; then one pass places the cells in rows and a second
 * pass draws them, because the surface needs its height before anything is drawn. A picture that
 * fails to load becomes a red box and is counted, while a sheet that cannot be made or saved gives
 * -1. A font that cannot be opened only costs its texts. SDL_ttf must be started by the caller
 * before rendering.
 */
#include "ContactSheet.h"

#include "SvgRaster.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr int kSheetWidth = 2400;
constexpr int kMargin = 24;
constexpr int kGap = 18;
constexpr int kLabelHeight = 24;
constexpr int kTitleHeight = 44;

// Orders "toy_2" before "toy_10" so numbered pictures read in sequence.
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // Runs of digits are compared as whole numbers, but only where both names have a digit at
        // the current position. The casts matter because isdigit is undefined for negative char
        // values.
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ei = i;
            size_t ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) {
                ++ei;
            }
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) {
                ++ej;
            }
            // In "toy_2" and "toy_10" the runs give 2 and 10, so "toy_2" comes first, where plain
            // text order would put '1' before '2'.
            const long na = std::stol(a.substr(i, ei - i));
            const long nb = std::stol(b.substr(j, ej - j));
            if (na != nb) {
                return na < nb;
            }
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) {
                return a[i] < b[j];
            }
            ++i;
            ++j;
        }
    }
    // One name has run out here, and the one with less left goes first: "toy" before "toy_1". Two
    // used-up names give 0 < 0, which is false, as std::sort requires for equals.
    return a.size() - i < b.size() - j;
}

}  // namespace

ContactSheet::ContactSheet(std::string picturesRoot_, std::string fontPath_)
    : picturesRoot(std::move(picturesRoot_)), fontPath(std::move(fontPath_)) {}

std::vector<std::string> ContactSheet::NamesIn(const std::string& folder,
                                               const std::string& prefix) const {
    std::vector<std::string> names;
    const fs::path dir = fs::path(picturesRoot) / folder;
    // A folder that does not exist gives an empty list, and CollectSections later drops the
    // section made from it.
    if (!fs::is_directory(dir)) {
        return names;
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string stem = entry.path().stem().string();
        // Searching backwards from position 0 can match only at the start, so this is a "begins
        // with" test; an empty prefix accepts every stem.
        if (entry.path().extension() == ".svg" && stem.rfind(prefix, 0) == 0) {
            // The name keeps its folder and loses its extension, as in "ui/btn_x". MakeSection
            // adds ".svg" again, and CollectSections tests for the folder part.
            names.push_back((fs::path(folder) / stem).string());
        }
    }
    // The directory iterator gives entries in no specified order, so the sort is what keeps the
    // sheet's layout repeatable.
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

ContactSheet::Section ContactSheet::MakeSection(const std::string& title,
                                                const std::vector<std::string>& names, double scale,
                                                int maxWidth, int maxHeight) const {
    Section section;
    section.title = title;
    for (const auto& name : names) {
        Cell cell;
        cell.name = name;
        cell.path = (fs::path(picturesRoot) / (name + ".svg")).string();
        const auto size = SvgRaster::ReadSize(cell.path);
        // A picture whose size cannot be read still gets a cell, as if it were 100 x 100, so it
        // keeps its place on the sheet and DrawCell decides whether it loads.
        const int w = size ? size->width : 100;
        const int h = size ? size->height : 100;
        // The tightest of the three limits wins and both sides shrink alike. An 800 x 300 picture
        // at scale 1 within 400 x 400 gets min(1, 0.5, 1.33) = 0.5 and is drawn at 400 x 150.
        const double fit = std::min(
            {scale, static_cast<double>(maxWidth) / w, static_cast<double>(maxHeight) / h});
        // A very thin picture could round to nothing: 1000 x 1 at 0.4 has a height of 0.4, which
        // becomes 0. The rasteriser is asked for at least one pixel each way.
        cell.width = std::max(1, static_cast<int>(std::lround(w * fit)));
        cell.height = std::max(1, static_cast<int>(std::lround(h * fit)));
        section.cells.push_back(cell);
    }
    return section;
}

std::vector<ContactSheet::Section> ContactSheet::CollectSections() const {
    std::vector<Section> sections;
    for (const std::string family : {"wrappers", "characters", "plain"}) {
        Section eggs = MakeSection("eggs: " + family + " (stages 0-3, drawn size)",
                                   NamesIn("eggs", family + "_"), 1.0, 400, 400);
        // Show the front egg once more on its glow, the way the game scene draws it.
        Section glow = MakeSection("", {"eggs/egg_glow"}, 1.0, 400, 400);
        if (!glow.cells.empty() && !eggs.cells.empty()) {
            glow.cells[0].name = "egg_glow + " + family + "_0";
            // The underlay must take the glow's path before the next line overwrites that path
            // with the first egg in natural order.
            glow.cells[0].underlay = glow.cells[0].path;
            glow.cells[0].path = eggs.cells[0].path;
            eggs.cells.push_back(glow.cells[0]);
        }
        sections.push_back(eggs);
    }
    // The name is given outright and not listed from the folder, so this section has a cell even
    // when the file is missing, and the sheet then shows it as a failure.
    sections.push_back(MakeSection("eggs: glow", {"eggs/egg_glow"}, 1.0, 400, 400));
    sections.push_back(MakeSection("toys (x1.5)", NamesIn("toys", ""), 1.5, 200, 200));
    Section shadows =
        MakeSection("toys as shelf silhouettes (x1.5)", NamesIn("toys", ""), 1.5, 200, 200);
    // MakeSection leaves both flags off, and push_back stores a copy, so a flag has to be set
    // before the section is added.
    shadows.silhouette = true;
    sections.push_back(shadows);
    sections.push_back(MakeSection("toys at drawn size", NamesIn("toys", ""), 1.0, 200, 200));
    sections.push_back(MakeSection("bonus", NamesIn("bonus", ""), 1.0, 560, 330));
    sections.push_back(MakeSection("shelf", NamesIn("shelf", ""), 1.0, 560, 340));
    sections.push_back(MakeSection("interface buttons", NamesIn("ui", "btn_"), 1.0, 200, 200));
    std::vector<std::string> panels;
    for (const auto& name : NamesIn("ui", "")) {
        if (name.rfind("ui/btn_", 0) != 0) {
            panels.push_back(name);
        }
    }
    sections.push_back(MakeSection("interface panels and pieces", panels, 1.0, 420, 320));
    sections.push_back(MakeSection("chest", NamesIn("chest", ""), 1.0, 420, 320));
    Section particles =
        MakeSection("particles (x3, on dark)", NamesIn("particles", ""), 3.0, 200, 200);
    particles.dark = true;
    sections.push_back(particles);
    sections.push_back(MakeSection("backgrounds", NamesIn("backgrounds", ""), 1.0, 560, 320));
    sections.push_back(MakeSection("streaming sources", NamesIn("streaming", ""), 1.0, 560, 320));
    // A section without cells would leave a bare title on the sheet. The remaining ones keep their
    // order.
    sections.erase(std::remove_if(sections.begin(), sections.end(),
                                  [](const Section& s) { return s.cells.empty(); }),
                   sections.end());
    return sections;
}

void ContactSheet::DrawText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int x,
                            int y, SDL_Color colour) const {
    // Render passes a null font on when opening it failed, so the text is skipped here and callers
    // need no check.
    if (font == nullptr || text.empty()) {
        return;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (surface == nullptr) {
        return;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The target takes the size of the rendered text, so letters are not stretched; a long label
    // is not wrapped or cut to its cell.
    const SDL_Rect dst{x, y, surface->w, surface->h};
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
}

bool ContactSheet::DrawCell(SDL_Renderer* renderer, const Section& section, const Cell& cell,
                            const SDL_Rect& box) const {
    // A checkerboard shows which parts of a picture are transparent.
    constexpr int kCheck = 10;
    for (int y = 0; y < box.h; y += kCheck) {
        for (int x = 0; x < box.w; x += kCheck) {
            const bool odd = ((x / kCheck) + (y / kCheck)) % 2 == 1;
            if (section.dark) {
                SDL_SetRenderDrawColor(renderer, odd ? 40 : 52, odd ? 40 : 52, odd ? 60 : 72, 255);
            } else {
                SDL_SetRenderDrawColor(renderer, odd ? 214 : 236, odd ? 214 : 236, odd ? 222 : 244,
                                       255);
            }
            // Tiles at the right and top-most or bottom-most edge are cut to the box: a width of
            // 155 ends in a column 5 pixels wide.
            const SDL_Rect r{box.x + x, box.y + y, std::min(kCheck, box.w - x),
                             std::min(kCheck, box.h - y)};
            SDL_RenderFillRect(renderer, &r);
        }
    }
    // Rasterises a picture at exactly the given size and centres it in the box; false means it
    // could not be loaded and nothing was drawn.
    auto blit = [&](const std::string& path, int w, int h, bool black) {
        SDL_Surface* surface = SvgRaster::Load(path, w, h);
        if (surface == nullptr) {
            return false;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        if (black) {
            // Multiplying the colour by 0 turns each pixel black but leaves its alpha alone, which
            // gives the silhouette.
            SDL_SetTextureColorMod(texture, 0, 0, 0);
        }
        const SDL_Rect dst{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(surface);
        return true;
    };
    // The underlay goes first so that the picture covers it. Only the picture's own load decides
    // the result of this method.
    if (!cell.underlay.empty()) {
        const auto size = SvgRaster::ReadSize(cell.underlay);
        if (size) {
            blit(cell.underlay, size->width, size->height, false);
        }
    }
    const bool ok = blit(cell.path, cell.width, cell.height, section.silhouette);
    if (!ok) {
        SDL_SetRenderDrawColor(renderer, 220, 40, 40, 255);
        SDL_RenderFillRect(renderer, &box);
    }
    return ok;
}

int ContactSheet::Render(const std::string& outPath) {
    // The placed cells point into this list and its cell vectors, so it must stay alive and
    // unchanged until drawing is done.
    const std::vector<Section> sections = CollectSections();

    // First pass: place every cell so the sheet's height is known before drawing.
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> titles;
    int y = kMargin;
    for (const auto& section : sections) {
        titles.emplace_back(section.title, y);
        y += kTitleHeight;
        int x = kMargin;
        int rowHeight = 0;
        for (const auto& cell : section.cells) {
            // Narrow pictures get a 150 pixel box to leave room for the label below.
            int boxW = std::max(cell.width, 150);
            int boxH = cell.height;
            // The underlay is drawn at its own size, so the box has to grow to hold it.
            if (!cell.underlay.empty()) {
                const auto size = SvgRaster::ReadSize(cell.underlay);
                if (size) {
                    boxW = std::max(boxW, size->width);
                    boxH = std::max(boxH, size->height);
                }
            }
            // Boxes 400 wide start at 24, 442, 860, 1278 and 1696; a sixth would end at 2514, past
            // the limit of 2376, and starts a new row. The second condition keeps a box wider than
            // the sheet from leaving an empty row before it.
            if (x + boxW > kSheetWidth - kMargin && x > kMargin) {
                x = kMargin;
                y += rowHeight + kLabelHeight + kGap;
                rowHeight = 0;
            }
            placed.push_back({&section, &cell, SDL_Rect{x, y, boxW, boxH}});
            x += boxW + kGap;
            rowHeight = std::max(rowHeight, boxH);
        }
        // Adds the section's last row, which the wrapping above has not counted, and a double gap
        // before the next title.
        y += rowHeight + kLabelHeight + kGap * 2;
    }
    const int sheetHeight = y + kMargin;

    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, sheetHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (sheet == nullptr) {
        std::fprintf(stderr, "cannot make the sheet: %s\n", SDL_GetError());
        return -1;
    }
    // The software renderer draws straight into the sheet's pixels, so no window is needed and the
    // surface can be saved afterwards.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sheet);
    if (renderer == nullptr) {
        std::fprintf(stderr, "cannot make a renderer: %s\n", SDL_GetError());
        SDL_FreeSurface(sheet);
        return -1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 250, 250, 252, 255);
    SDL_RenderClear(renderer);

    TTF_Font* titleFont = TTF_OpenFont(fontPath.c_str(), 26);
    TTF_Font* labelFont = TTF_OpenFont(fontPath.c_str(), 15);
    if (titleFont == nullptr || labelFont == nullptr) {
        std::fprintf(stderr, "cannot open font %s: %s (labels left out)\n", fontPath.c_str(),
                     TTF_GetError());
    }
    for (const auto& [title, ty] : titles) {
        DrawText(renderer, titleFont, title, kMargin, ty + 6, SDL_Color{40, 40, 70, 255});
    }
    int failures = 0;
    for (const auto& p : placed) {
        if (!DrawCell(renderer, *p.section, *p.cell, p.box)) {
            std::fprintf(stderr, "failed to load %s\n", p.cell->path.c_str());
            ++failures;
        }
        // The label is drawn for failed pictures too, so a red box can be matched to its name.
        DrawText(renderer, labelFont, p.cell->name, p.box.x, p.box.y + p.box.h + 3,
                 SDL_Color{70, 70, 90, 255});
    }
    // SDL may hold draw calls back in a batch; presenting carries them out before the pixels are
    // saved.
    SDL_RenderPresent(renderer);
    const bool saved = IMG_SavePNG(sheet, outPath.c_str()) == 0;
    if (!saved) {
        std::fprintf(stderr, "cannot write %s: %s\n", outPath.c_str(), IMG_GetError());
    }
    if (titleFont != nullptr) {
        TTF_CloseFont(titleFont);
    }
    if (labelFont != nullptr) {
        TTF_CloseFont(labelFont);
    }
    // The renderer draws into the sheet, so it has to go before the surface does.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sheet);
    // A sheet that was not saved gives -1 however many pictures loaded.
    return saved ? failures : -1;
}
