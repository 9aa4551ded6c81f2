// What the advertising side hands the game: the callbacks' JSON texts ("onAdReady", "onAdClose",
// "onAdFailed", "onAdComplete") and the channel records and settings under assets/Ad. The input's
// first byte picks the reader.

#include "FuzzInput.h"
#include "services/AdData.h"
#include "services/ZuvoBridge.h"
#include "services/ZuvoType.h"

using namespace slidefall;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = fuzz::AsText(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            ParseCallBackInfo(text);
            break;
        case 1: {
            const AdDataResult read = ReadAdData(text, "fuzz_record", ZuvoType::Channel::OPPO);
            if (read.record.has_value() == !read.error.empty()) {
                fuzz::Fail("an ad record read both with and without an error");
            }
            break;
        }
        default:
            ReadAdSettings(text);
            break;
    }
    return 0;
}
