#include "engine/SvgSize.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace slidefall {
namespace {

// One attribute of the tag as a positive length in pixels: a plain number, "px" allowed. A
// number too large for a float reads as infinite, to be refused with the other absurd sizes.
std::optional<float> PixelAttribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        const std::size_t afterName = at + name.size();
        // A whole attribute, not the end of another's name ("stroke-width").
        if (at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1])) == 0) continue;
        if (afterName + 1 >= tag.size() || tag[afterName] != '=') continue;
        const char mark = tag[afterName + 1];
        if (mark != '"' && mark != '\'') continue;
        const std::size_t end = tag.find(mark, afterName + 2);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view value = tag.substr(afterName + 2, end - afterName - 2);
        float number = 0.0f;
        auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (error == std::errc::result_out_of_range && !value.starts_with('-')) {
            number = std::numeric_limits<float>::infinity();
            error = std::errc();
        }
        const std::string_view unit(rest,
                                    static_cast<std::size_t>(value.data() + value.size() - rest));
        if (error != std::errc() || !(number > 0.0f) || (!unit.empty() && unit != "px")) {
            return std::nullopt;
        }
        return number;
    }
    return std::nullopt;
}

}  // namespace

SvgSize ReadSvgSize(std::string_view text) {
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return {};
    const std::size_t close = text.find('>', open);
    // A file cut short draws nothing, or only part of the picture.
    if (close == std::string_view::npos || text.find("</svg>", close) == std::string_view::npos) {
        return {SvgSize::Status::CutShort};
    }
    const std::string_view tag = text.substr(open, close - open);
    const std::optional<float> width = PixelAttribute(tag, "width");
    const std::optional<float> height = PixelAttribute(tag, "height");
    if (!width || !height) return {};
    constexpr auto kLargest = static_cast<float>(kLargestPictureSide);
    if (!(*width <= kLargest) || !(*height <= kLargest)) return {SvgSize::Status::OutOfRange};
    // As the rasteriser sizes its surface.
    return {SvgSize::Status::Declared, static_cast<int>(std::ceil(*width)),
            static_cast<int>(std::ceil(*height))};
}

}  // namespace slidefall
