#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <vector>

// Lays every picture of the asset folder out on one labelled sheet and saves it as a PNG.
class ContactSheet final {
public:
    // Prepares a sheet of the SVG pictures under picturesRoot, labelled with the given font.
    ContactSheet(std::string picturesRoot, std::string fontPath);

    // Renders the sheet into a PNG file; returns the number of pictures that failed to load,
    // or -1 when the sheet itself could not be made.
    int Render(const std::string& outPath);

private:
    struct Cell {
        std::string name;      // asset name, shown as the label
        std::string path;      // SVG file
        std::string underlay;  // optional SVG drawn centred behind the picture
        int width = 0;         // drawn size on the sheet
        int height = 0;
    };

    struct Section {
        std::string title;
        std::vector<Cell> cells;
        bool silhouette = false;  // draw tinted black, as the shelf shows unfound toys
        bool dark = false;        // dark cell background for white pictures
    };

    struct Placed {
        const Section* section = nullptr;
        const Cell* cell = nullptr;
        SDL_Rect box{};
    };

    std::vector<Section> CollectSections() const;
    Section MakeSection(const std::string& title, const std::vector<std::string>& names,
                        double scale, int maxWidth, int maxHeight) const;
    std::vector<std::string> NamesIn(const std::string& folder, const std::string& prefix) const;
    void DrawText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int x, int y,
                  SDL_Color colour) const;
    bool DrawCell(SDL_Renderer* renderer, const Section& section, const Cell& cell,
                  const SDL_Rect& box) const;

    std::string picturesRoot;
    std::string fontPath;
};
