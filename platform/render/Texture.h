#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;

// A picture's source: an SVG or PNG file of the asset package, or PNG bytes read at run time.
// It knows its size in pixels without decoding; the renderer decodes (and for SVG rasterises
// at the drawn size) when it first draws it.
class Texture {
public:
    enum class Kind { Svg, Png };

    // The picture "name" of assets/pictures (name.svg, else name.png).
    static std::shared_ptr<Texture> LoadAsset(Engine& engine, const std::string& name);
    // A texture from a picture file; throws AssetError when it is missing or not a picture.
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    // A texture from encoded PNG bytes; none when the bytes are not a PNG.
    static std::shared_ptr<Texture> FromPngBytes(std::vector<std::uint8_t> bytes,
                                                 std::string label = {});

    Kind GetKind() const { return kind_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The file the picture comes from, or "" for bytes read at run time.
    const std::string& File() const { return file_; }
    const std::vector<std::uint8_t>& EncodedBytes() const { return bytes_; }
    const std::string& Label() const { return label_; }
    // Whether the picture is soft by nature (a glow, a blurred shadow: an SVG whose root says
    // data-soft="true"): nothing in it is sharp, so a small raster stretched smoothly looks as
    // one made at the drawn size.
    bool IsSoft() const { return soft_; }

private:
    Kind kind_ = Kind::Png;
    int width_ = 0;
    int height_ = 0;
    std::string file_;
    std::vector<std::uint8_t> bytes_;
    std::string label_;
    bool soft_ = false;
};

}  // namespace platform
