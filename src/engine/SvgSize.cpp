#include "engine/SvgSize.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace slidefall {
namespace {

// std::from_chars for a float, which the browser build's standard library lacks: the same grammar
// (no leading space, plus sign or hexadecimal prefix), read by strtof in the "C" locale the game
// never leaves.
std::from_chars_result ReadFloat(std::string_view text, float& number) {
    const char* begin = text.data();
    const std::string_view unsignedPart = text.substr(text.starts_with('-') ? 1 : 0);
    if (unsignedPart.empty() || std::isspace(static_cast<unsigned char>(unsignedPart[0])) != 0 ||
        unsignedPart[0] == '+' || unsignedPart.starts_with("0x") ||
        unsignedPart.starts_with("0X")) {
        return {begin, std::errc::invalid_argument};
    }
    const std::string copy(text);
    char* stop = nullptr;
    errno = 0;
    const float value = std::strtof(copy.c_str(), &stop);
    const char* rest = begin + (stop - copy.c_str());
    if (rest == begin) return {begin, std::errc::invalid_argument};
    if (errno == ERANGE) return {rest, std::errc::result_out_of_range};
    number = value;
    return {rest, std::errc()};
}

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
        auto [rest, error] = ReadFloat(value, number);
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
    SvgSize size{SvgSize::Status::Declared, static_cast<int>(std::ceil(*width)),
                 static_cast<int>(std::ceil(*height))};
    // A detail of nothing or of no number is a slip: the picture keeps its full detail.
    if (const std::optional<float> detail = PixelAttribute(tag, "data-detail");
        detail && std::isfinite(*detail)) {
        size.detail = *detail;
    }
    return size;
}

}  // namespace slidefall
