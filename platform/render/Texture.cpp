#include "platform/render/Texture.h"

#include <regex>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/storage/AssetFile.h"

namespace platform {

namespace {

bool ReadPngSize(const std::vector<std::uint8_t>& bytes, int& width, int& height) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        return false;
    }
    auto read32 = [&](std::size_t at) {
        return static_cast<int>((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) |
                                bytes[at + 3]);
    };
    width = read32(16);
    height = read32(20);
    return width > 0 && height > 0;
}

bool ReadSvgSize(const std::vector<std::uint8_t>& bytes, int& width, int& height) {
    const std::string text(bytes.begin(),
                           bytes.begin() + std::min<std::size_t>(bytes.size(), 4096));
    // Made once: compiling a pattern costs more than reading a picture's header.
    static const std::regex tagPattern("<svg[^>]*>");
    static const std::regex widthPattern("\\swidth\\s*=\\s*\"([0-9.]+)(px)?\"");
    static const std::regex heightPattern("\\sheight\\s*=\\s*\"([0-9.]+)(px)?\"");
    std::smatch tag;
    if (!std::regex_search(text, tag, tagPattern)) {
        return false;
    }
    const std::string svg = tag.str();
    std::smatch w;
    std::smatch h;
    if (!std::regex_search(svg, w, widthPattern) || !std::regex_search(svg, h, heightPattern)) {
        return false;
    }
    width = static_cast<int>(std::stod(w[1].str()) + 0.5);
    height = static_cast<int>(std::stod(h[1].str()) + 0.5);
    return width > 0 && height > 0;
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadAsset(Engine& engine, const std::string& name) {
    for (const char* extension : {".svg", ".png"}) {
        const std::string path = engine.GetAssets().PathOf("pictures/" + name + extension);
        if (asset_file::Exists(path)) {
            auto texture = FromFile(path);
            texture->label_ = name;
            return texture;
        }
    }
    throw AssetError("no picture '" + name + "' in assets/pictures");
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
    std::string error;
    auto bytes = asset_file::Read(path, &error);
    if (!bytes) {
        throw AssetError("cannot read picture: " + error);
    }
    auto texture = std::make_shared<Texture>();
    texture->file_ = path;
    texture->label_ = path;
    if (path.ends_with(".svg")) {
        texture->kind_ = Kind::Svg;
        if (!ReadSvgSize(*bytes, texture->width_, texture->height_)) {
            throw AssetError("SVG without width and height: " + path);
        }
    } else if (!ReadPngSize(*bytes, texture->width_, texture->height_)) {
        throw AssetError("not a PNG picture: " + path);
    }
    texture->bytes_ = std::move(*bytes);
    return texture;
}

std::shared_ptr<Texture> Texture::FromPngBytes(std::vector<std::uint8_t> bytes, std::string label) {
    auto texture = std::make_shared<Texture>();
    if (!ReadPngSize(bytes, texture->width_, texture->height_)) {
        return nullptr;
    }
    texture->kind_ = Kind::Png;
    texture->bytes_ = std::move(bytes);
    texture->label_ = std::move(label);
    return texture;
}

}  // namespace platform
