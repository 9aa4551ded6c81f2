#pragma once

#include <array>

namespace slidefall {

// The pictures the advertisement stand-in shows a sample with, one picked each time it shows: the
// game rasterises them when shown rather than keeping them from the start for an advertisement
// that may never come.
inline constexpr std::array<const char*, 2> kAdSamplePictures{"Images3/Ad/banner_",
                                                              "Images3/Ad/sample_"};

}  // namespace slidefall
