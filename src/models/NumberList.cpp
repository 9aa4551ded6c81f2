/*
 * Cuts a text at a separator and converts each part with std::from_chars, giving up at the first
 * part that does not convert whole.
 */
#include "models/NumberList.h"

#include <algorithm>
#include <charconv>

namespace slidefall {

std::optional<std::vector<std::int32_t>> ParseNumberList(std::string_view text, char separator) {
    // Room for every number up front: one allocation instead of one per doubling.
    std::vector<std::int32_t> numbers;
    numbers.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1);
    while (true) {
        const std::size_t end = text.find(separator);
        const std::string_view part = text.substr(0, end);
        std::int32_t value = 0;
        const auto [next, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The pointer check refuses a tail: "50,1x" stops at the x.
        if (part.empty() || error != std::errc() || next != part.data() + part.size()) {
            return std::nullopt;
        }
        numbers.push_back(value);
        // "2:" leaves an empty text for one more pass, which refuses it.
        if (end == std::string_view::npos) return numbers;
        text.remove_prefix(end + 1);
    }
}

}  // namespace slidefall
