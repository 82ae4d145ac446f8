#pragma once

#include <optional>
#include <set>
#include <string>

// A light reading of an SVG file's text: its size, the elements it uses and whether its
// tags nest properly. Enough to hold pictures to what the game's rasteriser supports.
class SvgFile final {
public:
    // Reads and checks the file; returns none and sets error when it is not well formed.
    static std::optional<SvgFile> Read(const std::string& path, std::string& error);

    // Checks SVG text already in memory, with the same rules as Read.
    static std::optional<SvgFile> Parse(const std::string& text, std::string& error);

    int width = 0;
    int height = 0;
    std::string viewBox;
    std::set<std::string> elements;    // names of every element used
    std::set<std::string> ids;         // every id="..." defined
    std::set<std::string> references;  // every url(#...) used
    bool boundingBoxGradient = false;  // a gradient without gradientUnits="userSpaceOnUse"
};
