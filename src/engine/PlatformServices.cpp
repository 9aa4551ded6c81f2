#include "engine/PlatformServices.h"

#include <algorithm>
#include <cctype>

namespace slidefall {

bool IsWebUrl(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t schemeLength = lower.starts_with("https://")  ? 8
                                     : lower.starts_with("http://") ? 7
                                                                    : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    // No spaces or control characters: a page address, not something a launcher could split.
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

}  // namespace slidefall
