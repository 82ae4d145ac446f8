/*
 * Scans SVG text in one pass, tag by tag, ignoring the text between tags. A stack of open element
 * names checks the nesting, while the size, element names, ids and url(#...) references are
 * gathered along the way. Read loads the file and hands it to Parse; the first broken rule sets
 * error and yields no result. References are collected but not matched against ids here.
 */
#include "tests/assets/SvgFile.h"

#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace {

// The leading \s keeps "width" from matching inside stroke-width="2"; the value must stand in
// double quotes directly after the equals sign.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
    const std::regex pattern("\\s" + name + "=\"([^\"]*)\"");
    std::smatch match;
    if (std::regex_search(tag, match, pattern)) {
        return match[1].str();
    }
    return std::nullopt;
}

}  // namespace

std::optional<SvgFile> SvgFile::Read(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

std::optional<SvgFile> SvgFile::Parse(const std::string& text, std::string& error) {
    SvgFile svg;
    std::vector<std::string> open;
    bool sawRoot = false;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        const size_t end = text.find('>', at);
        if (end == std::string::npos) {
            error = "unterminated tag";
            return std::nullopt;
        }
        const std::string tag = text.substr(at, end - at + 1);
        at = end + 1;
        if (tag.rfind("<?", 0) == 0 || tag.rfind("<!--", 0) == 0) {
            continue;
        }
        if (tag.rfind("</", 0) == 0) {
            // Drops "</" and ">": "</g>" has 4 characters, so substr(2, 1) gives "g".
            const std::string name = tag.substr(2, tag.size() - 3);
            if (open.empty() || open.back() != name) {
                error = "closing </" + name + "> does not match";
                return std::nullopt;
            }
            open.pop_back();
            continue;
        }
        size_t nameEnd = 1;
        // The name ends at white space, a slash or '>', so <g/>, <g> and <g id="a"> each give "g".
        while (nameEnd < tag.size() && !std::isspace(static_cast<unsigned char>(tag[nameEnd])) &&
               tag[nameEnd] != '/' && tag[nameEnd] != '>') {
            ++nameEnd;
        }
        const std::string name = tag.substr(1, nameEnd - 1);
        if (name.empty()) {
            error = "empty tag name";
            return std::nullopt;
        }
        if (!sawRoot) {
            if (name != "svg") {
                error = "root element is <" + name + ">, not <svg>";
                return std::nullopt;
            }
            sawRoot = true;
            const auto w = Attribute(tag, "width");
            const auto h = Attribute(tag, "height");
            const auto box = Attribute(tag, "viewBox");
            if (!w || !h || !box) {
                error = "<svg> lacks width, height or viewBox";
                return std::nullopt;
            }
            // stoi reads the leading digits, so "64px" gives 64; it throws when there are none or
            // the value overflows int.
            try {
                svg.width = std::stoi(*w);
                svg.height = std::stoi(*h);
            } catch (const std::exception&) {
                error = "width or height is not a number";
                return std::nullopt;
            }
            svg.viewBox = *box;
        } else if (open.empty()) {
            // An empty stack after the root was seen means the root is already closed.
            error = "element <" + name + "> outside the root";
            return std::nullopt;
        }
        svg.elements.insert(name);
        if (const auto id = Attribute(tag, "id")) {
            svg.ids.insert(*id);
        }
        // An absent gradientUnits counts too, since SVG's default is objectBoundingBox. One such
        // gradient sets the flag for the whole file.
        if ((name == "linearGradient" || name == "radialGradient") &&
            Attribute(tag, "gradientUnits").value_or("") != "userSpaceOnUse") {
            svg.boundingBoxGradient = true;
        }
        // Searches the whole tag, whichever attribute holds the reference: fill="url(#a)" adds
        // "a".
        static const std::regex url("url\\(#([^)]+)\\)");
        for (auto it = std::sregex_iterator(tag.begin(), tag.end(), url);
             it != std::sregex_iterator(); ++it) {
            svg.references.insert((*it)[1].str());
        }
        // A tag ending in "/>" has no closing tag to pop it, so it must not be pushed. The name
        // check above ensures at least 3 characters, so the index is valid.
        if (tag[tag.size() - 2] != '/') {
            open.push_back(name);
        }
    }
    if (!sawRoot) {
        error = "no <svg> element";
        return std::nullopt;
    }
    if (!open.empty()) {
        error = "<" + open.back() + "> is never closed";
        return std::nullopt;
    }
    return svg;
}
