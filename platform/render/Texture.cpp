/*
 * Turns encoded picture data into Texture objects that know their pixel size without decoding any
 * pixels. A name is resolved to a file, the file is read whole, and its size comes from the PNG
 * header or from the SVG root tag. The encoded bytes are then moved into the texture unchanged.
 * File loading reports failure by throwing AssetError, while bytes handed in directly give a null
 * pointer when they are not a PNG.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/storage/AssetFile.h"

namespace platform {

namespace {

bool ReadPngSize(const std::vector<std::uint8_t>& bytes, int& width, int& height) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes are the 8-byte signature, the first chunk's length and type (4 each), then width
    // and height (4 each), so the reads at 16 and 20 stay in bounds.
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        return false;
    }
    // PNG integers are big-endian: bytes 00 00 01 40 give 320. A top byte of 0x80 or more comes
    // out negative and fails the check for positive sizes.
    auto read32 = [&](std::size_t at) {
        return static_cast<int>((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) |
                                bytes[at + 3]);
    };
    width = read32(16);
    height = read32(20);
    return width > 0 && height > 0;
}

// The number of a length attribute (` name="12.5"` or ` name="12px"`) in an SVG tag; the name
// must follow whitespace, so "stroke-width" is not "width". Written by hand: building regular
// expressions for each picture cost a start-up a noticeable share of its time.
std::optional<double> SvgLength(std::string_view tag, std::string_view name) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    // Each failed check moves on to the next occurrence of the name, so a near match earlier in
    // the tag does not hide the real attribute.
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        if (at == 0 || !isSpace(tag[at - 1])) {
            continue;
        }
        std::size_t i = at + name.size();
        while (i < tag.size() && isSpace(tag[i])) {
            ++i;
        }
        if (i >= tag.size() || tag[i] != '=') {
            continue;
        }
        ++i;
        while (i < tag.size() && isSpace(tag[i])) {
            ++i;
        }
        if (i >= tag.size() || tag[i] != '"') {
            continue;
        }
        const std::size_t start = ++i;
        while (i < tag.size() &&
               (std::isdigit(static_cast<unsigned char>(tag[i])) || tag[i] == '.')) {
            ++i;
        }
        const std::string_view number = tag.substr(start, i - start);
        if (tag.substr(i, 2) == "px") {
            i += 2;
        }
        // The closing quote must follow the digits or "px" directly, so "100%" and "10em" are
        // refused rather than read as pixels.
        if (number.empty() || i >= tag.size() || tag[i] != '"') {
            continue;
        }
        try {
            return std::stod(std::string(number));
        } catch (const std::exception&) {
            continue;  // "1.2.3" is no number
        }
    }
    return std::nullopt;
}

// Whether an SVG tag has the attribute ` name="true"`.
bool SvgFlag(std::string_view tag, std::string_view name) {
    // Stricter than SvgLength: spaces around the equals sign or single quotes make the flag count
    // as absent.
    const std::string attribute = std::string(name) + "=\"true\"";
    for (std::size_t at = tag.find(attribute); at != std::string_view::npos;
         at = tag.find(attribute, at + 1)) {
        if (at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]))) {
            return true;
        }
    }
    return false;
}

// The root tag of an SVG file, "<svg ... >"; empty when there is none in its first bytes.
std::string_view SvgRoot(const std::vector<std::uint8_t>& bytes) {
    // The result is a view into the caller's bytes and must not outlive them. The closing bracket
    // has to lie within the first 4096 bytes too.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                                std::min<std::size_t>(bytes.size(), 4096));
    const std::size_t open = text.find("<svg");
    const std::size_t close = open == std::string_view::npos ? open : text.find('>', open);
    return close == std::string_view::npos ? std::string_view{}
                                           : text.substr(open, close + 1 - open);
}

bool ReadSvgSize(std::string_view svg, int& width, int& height) {
    const std::optional<double> w = SvgLength(svg, "width");
    const std::optional<double> h = SvgLength(svg, "height");
    if (!w || !h) {
        return false;
    }
    // Halves round away from zero, so 12.5 becomes 13, while 0.4 becomes 0 and is refused below.
    width = static_cast<int>(std::lround(*w));
    height = static_cast<int>(std::lround(*h));
    return width > 0 && height > 0;
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadAsset(Engine& engine, const std::string& name) {
    // SVG wins when both files exist. If that SVG is malformed, FromFile throws and the PNG is not
    // tried.
    for (const char* extension : {".svg", ".png"}) {
        const std::string path = engine.GetAssets().PathOf("pictures/" + name + extension);
        if (asset_file::Exists(path)) {
            auto texture = FromFile(path);
            // Replaces the path that FromFile set as the label with the short name.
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
    // The test is case-sensitive, and every other extension must hold PNG data; kind_ then keeps
    // its default, Png.
    if (path.ends_with(".svg")) {
        texture->kind_ = Kind::Svg;
        const std::string_view root = SvgRoot(*bytes);
        if (!ReadSvgSize(root, texture->width_, texture->height_)) {
            throw AssetError("SVG without width and height: " + path);
        }
        texture->soft_ = SvgFlag(root, "data-soft");
    } else if (!ReadPngSize(*bytes, texture->width_, texture->height_)) {
        throw AssetError("not a PNG picture: " + path);
    }
    // Moved last, because the size and the soft flag are read from these bytes, through the root
    // view for an SVG.
    texture->bytes_ = std::move(*bytes);
    return texture;
}

std::shared_ptr<Texture> Texture::FromPngBytes(std::vector<std::uint8_t> bytes, std::string label) {
    auto texture = std::make_shared<Texture>();
    // The size is read before the bytes are moved away. file_ stays empty, which marks a picture
    // that has no file.
    if (!ReadPngSize(bytes, texture->width_, texture->height_)) {
        return nullptr;
    }
    texture->kind_ = Kind::Png;
    texture->bytes_ = std::move(bytes);
    texture->label_ = std::move(label);
    return texture;
}

}  // namespace platform
