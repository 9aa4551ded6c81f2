#pragma once

#include <limits>
#include <string_view>

namespace slidefall {

// The largest width or height a picture may have. Beyond it a picture is a mistake, and its size
// would not even fit the rasteriser's integers.
inline constexpr int kLargestPictureSide = 16384;

// What an SVG's text says of the size it rasterises to at scale 1, read from its root tag.
struct SvgSize {
    enum class Status {
        Undeclared,  // no width and height in pixels: the rasteriser must tell
        Declared,    // width and height below hold it
        OutOfRange,  // larger than kLargestPictureSide or not finite
        CutShort,    // the text ends before the root tag is closed
    };
    Status status = Status::Undeclared;
    int width = 0;
    int height = 0;
    // The largest scale of its own size a picture is rasterised at, from the root tag's
    // data-detail (a positive number; none is no limit): soft art (a gradient sky) looks the same
    // stretched beyond it, and a larger screen costs it no more memory.
    float detail = std::numeric_limits<float>::infinity();
};

// Reading the root tag is far cheaper than rasterising the picture whole to find out.
SvgSize ReadSvgSize(std::string_view text);

}  // namespace slidefall
