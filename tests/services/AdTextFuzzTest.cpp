// Seeded mutation of the texts the advertising code reads from outside: callback texts from the
// SDK and the channel's record files. Every input must be handled without a crash, and no
// callback may run twice.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "AdFixture.h"
#include "services/ZuvoBridge.h"

namespace slidefall {
namespace {

using ZuvoType::InitAdType;

// A multiple of 20, so each pairing of the five seeds with the four callback names comes up
// equally often, 6000 times.
constexpr int kInputs = 120000;

// Byte-level mutations plus splices of tokens the readers care about.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : random_(seed) {}

    std::string Mutate(std::string text) {
        const int edits = 1 + Below(4);
        for (int i = 0; i < edits; ++i) Edit(text);
        return text;
    }

private:
    // The numbers probe the limits: the lowest 32-bit int and a value too large for 64 bits. The
    // last token is the six-character JSON escape, not a zero byte.
    static constexpr std::array<const char*, 14> kTokens{
        "\"type\"", "\"param\"", "\"40\"", "\"30\"", "{",           "}",
        "[",        "\"",        ":",      ",",      "-2147483648", "99999999999999999999",
        "null",     "\\u0000"};

    // Gives 0 to n - 1, and n must be above 0. The engine's sequence is fixed by the C++ standard
    // and the remainder adds nothing library-specific, so a seed replays the same numbers
    // everywhere; the standard distributions don't promise that.
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

    void Edit(std::string& text) {
        // The position may equal the length, which lets the insertions append. Overwriting needs a
        // real character and checks for it below.
        const int at = text.empty() ? 0 : Below(static_cast<int>(text.size()) + 1);
        switch (Below(5)) {
            case 0:
                if (!text.empty() && at < static_cast<int>(text.size())) {
                    text[at] = static_cast<char>(random_() & 0xFF);
                }
                break;
            case 1:
                text.insert(at, 1, static_cast<char>(random_() & 0xFF));
                break;
            case 2:
                // At the end of the text this removes nothing, and a count that reaches past the
                // end is cut short, so no bounds check is needed.
                text.erase(at, 1 + Below(4));
                break;
            case 3:
                text.insert(at, kTokens[Below(kTokens.size())]);
                break;
            default:
                // Cuts the text off at the position; at 0 it becomes empty, and later edits then
                // work from position 0.
                text.resize(at);
                break;
        }
    }

    std::mt19937 random_;
};

TEST(AdTextFuzzTest, MutatedCallbackTextsAndRecordFilesAreHandledAndNoCallbackRunsTwice) {
    AdFixture ads({MakeRecord("video", InitAdType::initRewardVideo, "video"),
                   MakeRecord("ins", InitAdType::initInterstitialAd, "ins")});
    int rewarded = 0;
    int closed = 0;
    // Both advertisements are requested before the loop, so their callbacks are waiting while the
    // mutated texts arrive.
    ads.manager->ShowAD("video", [&] { ++rewarded; });
    ads.manager->ShowAD("ins", [&] { ++closed; });
    // The callback texts name a record by its number, so the seeds need the same hash that
    // MakeRecord used.
    const std::string video = std::to_string(StableRecordParam("video"));
    const std::string ins = std::to_string(StableRecordParam("ins"));
    // Three callback texts and two record texts. Each mutation goes to both readers, so each also
    // meets texts shaped for the other.
    const std::vector<std::string> seeds{
        R"({"type":"40","param":")" + video + "\"}",
        R"({"type":"30","param":")" + ins + "\"}",
        R"({"type":"61","param":"1"})",
        R"({"adType":"initInterstitialAd","showKey":"ins","adId":"i","isCD":true,"CDTime":30})",
        R"({"adType":"initFallsBanner","showKey":"b","closeKey":"c","isRefresh":true,"refreshTime":5,"alignAdType":"TOP_LEFT"})",
    };
    const std::array<const char*, 4> callbacks{"onAdReady", "onAdClose", "onAdFailed",
                                               "onAdComplete"};
    Mutator mutator(20261225u);
    for (int i = 0; i < kInputs; ++i) {
        const std::string text = mutator.Mutate(seeds[i % seeds.size()]);
        ads.activity.Send(callbacks[i % callbacks.size()], text);
        const AdDataResult read = ReadAdData(text, "fuzz", ZuvoType::Channel::OPPO);
        // Exactly one of the two holds: a record without a message, or a message without a record.
        ASSERT_NE(read.record.has_value(), !read.error.empty()) << text;
        if (read.record) {
            ASSERT_NE(read.record->param, 0) << text;
            ASSERT_EQ(read.record->channel, ZuvoType::Channel::OPPO);
            ASSERT_LE(static_cast<int>(read.record->adType), 15);
        }
    }
    // A mutation can leave a text intact, for example by erasing at its end, so a callback may
    // properly have run once already.
    EXPECT_LE(rewarded, 1);
    EXPECT_LE(closed, 1);
    // The untouched texts settle it: a callback still waiting runs now and one that has run must
    // not run again, so either way the total is exactly one. This also shows that the manager
    // still works after all the bad input.
    ads.activity.Send("onAdComplete", seeds[0]);
    ads.activity.Send("onAdClose", seeds[1]);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace slidefall
