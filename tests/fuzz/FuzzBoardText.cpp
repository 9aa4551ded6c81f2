// The saved board ("BLOCKS_DATA"): the fast reader and the JSON reader must agree on every text,
// and a board either accepts must come back the same through Write and Read.

#include <string>

#include "FuzzInput.h"
#include "models/BlocksText.h"

using namespace slidefall;

namespace {

bool SameBoard(const BlocksData& a, const BlocksData& b) {
    for (std::size_t pos = 0; pos < a.size(); ++pos) {
        if ((a[pos] == nullptr) != (b[pos] == nullptr)) return false;
        if (a[pos] != nullptr && !(*a[pos] == *b[pos])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    BlocksData fast{}, json{};
    std::string reason;
    const bool fastRead = BlocksText::Read(text, fast, reason);
    const bool jsonRead = BlocksText::ReadJson(text, json, reason);
    if (fastRead && !jsonRead) fuzz::Fail("the fast reader took a board the JSON reader refused");
    if (fastRead && !SameBoard(fast, json)) fuzz::Fail("the two readers read different boards");
    if (!jsonRead) return 0;

    const std::string written = BlocksText::Write(json);
    BlocksData again{};
    if (!BlocksText::Read(written, again, reason)) fuzz::Fail("a written board does not read");
    if (!SameBoard(json, again)) fuzz::Fail("a board changed through Write and Read");
    if (BlocksText::Write(again) != written) fuzz::Fail("writing a board is not stable");
    return 0;
}
