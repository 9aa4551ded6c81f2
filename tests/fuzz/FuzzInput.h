#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace slidefall::fuzz {

// The fuzzer's bytes as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The text cut at every NUL byte, for targets that take several texts at once.
inline std::vector<std::string> SplitAtNul(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == '\0') {
            parts.emplace_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    return parts;
}

// A folder of the process's own for files an input is written to, in memory where the system has a
// RAM disk; removed when the run ends.
const std::filesystem::path& ScratchFolder();
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// Stops the run with a message: a broken invariant is a finding, like a crash.
[[noreturn]] void Fail(const char* what);

}  // namespace slidefall::fuzz
