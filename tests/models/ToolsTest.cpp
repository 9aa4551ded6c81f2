/*
 * Checks the seeded random stream and the helpers in Tools: ranged draws, rounding, digit
 * grouping, same-day stamps and shuffling. The random tests compare SeededRandom word by word with
 * a standard engine, or count many draws against the expected shares. Tools keeps a rules stream
 * and a cosmetic stream apart, and a shuffle takes its randomness from the rules stream, so the
 * number and order of draws are part of what is checked. Time comes from clocks with a fixed now,
 * so no result depends on the day the tests run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "models/Tools.h"

namespace slidefall {
namespace {

// Times here are in milliseconds, while clock offsets are in seconds. The 64-bit type matters: 60
// * kDay, used further down, is 5,184,000,000 and would not fit in 32 bits.
constexpr std::int64_t kHour = 60LL * 60 * 1000;
constexpr std::int64_t kDay = 24 * kHour;
// 2026-07-01 00:00:00 UTC.
constexpr std::int64_t kJuly1 = 1782864000000LL;

TEST(SeededRandomTest, SameSeedSameSequenceOnEveryLibrary) {
    // Pinned values: the engine and our bounded draw are fully specified, so these never change.
    SeededRandom rules(42, 0);
    SeededRandom cosmetic(42, 1);
    std::vector<std::int32_t> rulesDraws, cosmeticDraws;
    for (int i = 0; i < 8; ++i) {
        rulesDraws.push_back(rules.NumFromRange(0, 100));
        cosmeticDraws.push_back(cosmetic.NumFromRange(0, 100));
    }
    EXPECT_EQ(rulesDraws, (std::vector<std::int32_t>{50, 67, 85, 62, 84, 28, 38, 40}));
    EXPECT_EQ(cosmeticDraws, (std::vector<std::int32_t>{60, 9, 74, 72, 10, 54, 23, 99}));
}

// The engine is our own Mersenne Twister, seeded without std::seed_seq and twisted a word at a
// time, for speed: its words must be those of std::mt19937 seeded by std::seed_seq of the same
// three words, across several rounds of the state, or every seed would play another game.
TEST(SeededRandomTest, EngineStartsAsStdSeedSeqOfTheSeedsWordsWouldStartIt) {
    // The seeds cover an empty upper half, one with bits in both halves (0x12 above 0x34567890)
    // and all bits set, so a lost or swapped half would show.
    for (const std::uint64_t seed : {0ull, 1ull, 43ull, 0x1234567890ull, ~0ull}) {
        for (const std::uint32_t stream : {0u, 1u, 0xFFFFFFFFu}) {
            SCOPED_TRACE(std::to_string(seed) + " stream " + std::to_string(stream));
            std::seed_seq words{static_cast<std::uint32_t>(seed),
                                static_cast<std::uint32_t>(seed >> 32), stream};
            std::mt19937 reference(words);
            SeededRandom random(seed, stream);
            // The widest range hands back whole engine words.
            for (int i = 0; i < 1300; ++i) {
                // Undoes the shift into the signed range: INT32_MIN maps back to word 0 and
                // INT32_MAX to 4,294,967,295. The subtraction is done in 64 bits because the
                // result can exceed an int32. 1300 draws pass the engine's 624-word state twice,
                // at 624 and 1248.
                const auto word = static_cast<std::uint32_t>(
                    random.NumFromRange(INT32_MIN, INT32_MAX) - std::int64_t{INT32_MIN});
                ASSERT_EQ(word, reference()) << "draw " << i;
            }
        }
    }
}

TEST(SeededRandomTest, DrawsStayInRangeAndReachBothBounds) {
    struct Case {
        std::int32_t min, max, lowest, highest;
    } const cases[] = {{5, 5, 5, 5},
                       {1, 4, 1, 4},
                       {0, 100, 0, 100},
                       {-3, 2, -3, 2},
                       {INT32_MIN, INT32_MIN + 2, INT32_MIN, INT32_MIN + 2},
                       {INT32_MAX - 1, INT32_MAX, INT32_MAX - 1, INT32_MAX},
                       {9, 3, 9, 9}};  // a reversed range gives its min
    SeededRandom random(3);
    for (const auto& c : cases) {
        std::map<std::int32_t, int> seen;
        // The widest case has 101 values, so each is expected about 40 times in 4000 draws. The
        // map is sorted, so its first and last keys are the extremes, and its size shows that no
        // value between them was missed.
        for (int i = 0; i < 4000; ++i) ++seen[random.NumFromRange(c.min, c.max)];
        EXPECT_EQ(seen.begin()->first, c.lowest) << c.min << ".." << c.max;
        EXPECT_EQ(seen.rbegin()->first, c.highest) << c.min << ".." << c.max;
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.highest - c.lowest + 1));
    }
}

TEST(SeededRandomTest, DrawsAreEvenOverARangeThatDoesNotDivideTheEngine) {
    // Over a span of about two thirds of 2^32, a plain modulo of the engine's output would make
    // the lower half of the range twice as likely, putting 4/9 of the draws in the low third.
    SeededRandom random(11);
    const std::int32_t max = 0x7FFFFFFF;
    const std::int32_t min = -0x2AAAAAAA;  // span about 2^32 * 2/3
    int lowThird = 0;
    const int draws = 60000;
    // Widened first, because max - min does not fit in an int32. The range holds 2,863,311,530
    // values, so a third is 954,437,176.
    const std::int64_t third = (static_cast<std::int64_t>(max) - min + 1) / 3;
    for (int i = 0; i < draws; ++i) {
        if (random.NumFromRange(min, max) < min + third) ++lowThird;
    }
    // Expects 20,000 with a margin of 1,000. The standard deviation is about 115, while the biased
    // 4/9 share would give about 26,667, so the margin separates the two clearly.
    EXPECT_NEAR(lowThird, draws / 3, draws / 60);
}

// Which engine words are thrown away is part of a seed's game: exactly those below 2^32 mod the
// range's size, the rest taken modulo the size. Spans with many rejected words and with few.
TEST(SeededRandomTest, DrawsThrowAwayExactlyTheWordsBelowTheBiasedRemainder) {
    for (const std::uint32_t span : {0x80000001u, 0xC0000000u, 101u, 3u}) {
        SCOPED_TRACE(span);
        // Seed 7 split into its low and high halves, then stream 0. The test therefore also holds
        // SeededRandom to stream 0 when none is given.
        std::seed_seq words{7u, 0u, 0u};
        std::mt19937 reference(words);
        SeededRandom random(7);
        // Unsigned wraparound makes 0 - span equal 2^32 - span, so this is 2^32 mod span without
        // 64-bit arithmetic. For 101 it is 68, so words 0 to 67 are dropped; for 0x80000001 it is
        // 0x7FFFFFFF, nearly half of all words. The words that remain are a multiple of span,
        // which makes the modulo even.
        const std::uint32_t rejectBelow = (0u - span) % span;
        for (int i = 0; i < 2000; ++i) {
            std::uint32_t word = reference();
            while (word < rejectBelow) word = reference();
            // The range starts at INT32_MIN so that even a span of 0xC0000000, larger than
            // INT32_MAX, fits between two int32 bounds.
            const std::int64_t drawn = random.NumFromRange(
                INT32_MIN, static_cast<std::int32_t>(std::int64_t{INT32_MIN} + span - 1));
            ASSERT_EQ(drawn - std::int64_t{INT32_MIN}, word % span) << "draw " << i;
        }
    }
}

class ToolsTest : public testing::Test {
protected:
    // Noon UTC on 1 July. It is declared before tools because the constructor of tools takes it.
    FixedClock clock{kJuly1 + 12 * kHour};
    Tools tools{42, clock};
};

TEST_F(ToolsTest, StreamsComeFromTheOneSeedAndDoNotDisturbEachOther) {
    Tools again(42, clock);
    // Only this object uses its cosmetic stream first. If the two streams shared state, its rules
    // draws below would no longer match those of tools.
    for (int i = 0; i < 50; ++i) again.GetCosmeticNumFromRange(0, 9);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(tools.GetNumFromRange(0, 1000), again.GetNumFromRange(0, 1000))
            << "cosmetic draws must not shift the rules stream";
    }
    Tools other(43, clock);
    std::vector<std::int32_t> a, b;
    for (int i = 0; i < 20; ++i) {
        a.push_back(tools.GetNumFromRange(0, 1000));
        b.push_back(other.GetNumFromRange(0, 1000));
    }
    EXPECT_NE(a, b);
}

TEST_F(ToolsTest, InjectedStreamsAreTheOnesDrawnFrom) {
    // Returns whatever next holds and records the bounds it was asked for, so the test sees both
    // which stream was used and that the range was passed on unchanged.
    struct Scripted final : RandomSource {
        std::int32_t NumFromRange(std::int32_t min, std::int32_t max) override {
            lastMin = min;
            lastMax = max;
            return next;
        }
        std::int32_t next = 0, lastMin = 0, lastMax = 0;
    } rules, cosmetic;
    Tools scripted(rules, cosmetic, clock);
    rules.next = 17;
    cosmetic.next = 3;
    EXPECT_EQ(scripted.GetNumFromRange(0, 100), 17);
    EXPECT_EQ(rules.lastMax, 100);
    EXPECT_EQ(scripted.GetCosmeticNumFromRange(1, 4), 3);
    EXPECT_EQ(cosmetic.lastMin, 1);
    // Comparing addresses shows that Tools hands back the injected objects themselves and not
    // copies.
    EXPECT_EQ(&scripted.Ran(), &rules);
    EXPECT_EQ(&scripted.CosmeticRan(), &cosmetic);
}

// Ties move away from zero, so -2.5 gives -3 and 0.5 gives 1, unlike rounding to even. 6 / 11 *
// 100 is about 54.55 and gives 55. Values beyond int32 stop at its limits and NaN gives 0, cases
// where a plain cast would be undefined.
TEST(ToolsRoundingTest, HalvesRoundAwayFromZeroAfterWidening) {
    struct Case {
        float value;
        std::int32_t expected;
    } const cases[] = {
        {6.0f / 11.0f * 100.0f, 55},
        {9.0f / 11.0f * 100.0f, 82},
        {2.5f, 3},
        {-2.5f, -3},
        {0.49f, 0},
        {0.5f, 1},
        {-0.5f, -1},
        {0.0f, 0},
        {1.4999999f, 1},
        {100.0f / 420.0f * 100.0f, 24},  // LengthRate's first cumulative step
        {1e20f, INT32_MAX},
        {-1e20f, INT32_MIN},
        {std::nanf(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Tools::ChinaRound(c.value), c.expected) << c.value;
}

// The sign must not count as a digit, or -999 would gain a comma. INT64_MIN is the hard case,
// since its magnitude is one more than INT64_MAX and cannot be negated in 64 bits.
TEST(ToolsFormatTest, DigitsAreGroupedByThreeWithCommas) {
    struct Case {
        std::int64_t num;
        const char* expected;
    } const cases[] = {
        {1600000, "1,600,000"},
        {999, "999"},
        {0, "0"},
        {-1200, "-1,200"},
        {1000, "1,000"},
        {-999, "-999"},
        {100000, "100,000"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(Tools::NumToStandard(c.num), c.expected) << c.num;
}

// A clock for a zone one hour ahead of UTC in winter and two in the summer around 1 July.
class SummerTimeClock final : public Clock {
public:
    explicit SummerTimeClock(std::int64_t nowMs) : _nowMs(nowMs) {}
    std::int64_t NowMs() const override { return _nowMs; }
    // The offset depends on the moment asked about and not on now, so a caller must ask separately
    // for each stamp it converts.
    std::int32_t LocalOffsetSeconds(std::int64_t utcMs) const override {
        const bool summer = utcMs > kJuly1 - 60 * kDay && utcMs < kJuly1 + 60 * kDay;
        return summer ? 7200 : 3600;
    }

private:
    std::int64_t _nowMs;
};

// A stamp and now each get the local offset before their dates are compared. In the eastern case
// the stamp is 22:00 UTC on 30 June, which is 01:00 on 1 July at +3 hours, the same date as now.
// In the western case now is 20:00 on 30 June at -5 hours, but the stamp is 01:00 on 1 July.
TEST(ToolsSameDayTest, StampsCompareByLocalCalendarDate) {
    struct Case {
        const char* what;
        std::int64_t now;
        std::int32_t offsetSeconds;
        std::int64_t stamp;
        bool expected;
    } const cases[] = {
        {"now itself", kJuly1 + 12 * kHour, 0, kJuly1 + 12 * kHour, true},
        {"a day earlier", kJuly1 + 12 * kHour, 0, kJuly1 - 12 * kHour, false},
        {"same UTC day, first millisecond", kJuly1 + 23 * kHour, 0, kJuly1, true},
        {"the millisecond before midnight", kJuly1 + 1, 0, kJuly1 - 1, false},
        {"east of UTC the local day starts earlier", kJuly1 + 1 * kHour, 3 * 3600,
         kJuly1 - 2 * kHour, true},
        {"west of UTC the local day starts later", kJuly1 + 1 * kHour, -5 * 3600,
         kJuly1 + 6 * kHour, false},
        {"before 1970", -kDay / 2, 0, -kDay / 3, true},
        {"corrupt far-future stamp", kJuly1, 0, INT64_MAX, false},
        {"corrupt far-past stamp", kJuly1, 0, INT64_MIN, false},
    };
    for (const auto& c : cases) {
        FixedClock clock(c.now, c.offsetSeconds);
        Tools tools(1, clock);
        EXPECT_EQ(tools.IsToday(c.stamp), c.expected) << c.what;
    }
}

TEST(ToolsSameDayTest, SummerTimeStampJustAfterLocalMidnightIsToday) {
    // 00:30 local summer time on 1 July is 22:30 UTC on 30 June. Judged with the winter offset
    // of January 1970 it would fall on 30 June.
    const std::int64_t justAfterMidnight = kJuly1 - 90 * 60 * 1000;
    SummerTimeClock clock(kJuly1 + 8 * kHour);
    Tools tools(1, clock);
    EXPECT_TRUE(tools.IsToday(justAfterMidnight));
    // An hour earlier is 23:30 local time on 30 June, so the day must change between the two
    // stamps.
    EXPECT_FALSE(tools.IsToday(justAfterMidnight - kHour));
}

TEST_F(ToolsTest, ShuffleKeepsTheElementsAndLeavesTheInputAlone) {
    EXPECT_TRUE(tools.RandomSortList(std::vector<int>{}).empty());
    EXPECT_EQ(tools.RandomSortList(std::vector<int>{7}), std::vector<int>{7});

    const std::vector<std::string> input = {"a", "b", "c", "d", "e", "f"};
    const std::vector<std::string> copy = input;
    std::vector<std::string> shuffled = tools.RandomSortList(input);
    EXPECT_EQ(input, copy);
    // The input is already in order, so sorting the result and comparing shows that nothing was
    // lost, added or repeated.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, input);

    const auto shared = std::make_shared<int>(5);
    const auto objects = tools.RandomSortList(std::vector<std::shared_ptr<int>>{shared, nullptr});
    EXPECT_TRUE(std::find(objects.begin(), objects.end(), shared) != objects.end());
}

TEST_F(ToolsTest, ShuffleGivesEveryOrderAlikeAndFollowsTheSeed) {
    std::map<std::vector<int>, int> orders;
    const int calls = 24000;
    for (int i = 0; i < calls; ++i) ++orders[tools.RandomSortList(std::vector<int>{1, 2, 3, 4})];
    ASSERT_EQ(orders.size(), 24u);
    // Four elements have 24 orders, so each is expected 1,000 times. The standard deviation is
    // about 31, which puts the margin of 150 at nearly five of them.
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, calls / 24, 150);

    Tools first(5, clock), second(5, clock);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(first.RandomSortList(std::vector<int>{1, 2, 3, 4, 5, 6}),
                  second.RandomSortList(std::vector<int>{1, 2, 3, 4, 5, 6}));
    }
}

TEST_F(ToolsTest, ShuffleIntoAKeptListGivesTheSameOrderAndNothingOfItsOldContents) {
    Tools reference(9, clock), kept(9, clock);
    // Longer than any input below, so old entries that were not cleared would remain as extra
    // nines. The two Tools share a seed and shuffle the same inputs in step, so their orders must
    // agree, also after the empty one.
    std::vector<int> list = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    for (const std::vector<int>& input : {std::vector<int>{1, 2, 3, 4, 5, 6}, {}, {7, 8}}) {
        kept.RandomSortList(input, list);
        EXPECT_EQ(list, reference.RandomSortList(input));
    }
}

// A shuffle uses one full-range draw whatever the length, even for an empty list. If that number
// depended on the length, every later rules draw of a seed would shift. Two plain draws on
// reference stand in for the two shuffles, and the next draw must then match.
TEST_F(ToolsTest, ShuffleDrawsOneSeedFromTheRulesStreamPerCall) {
    Tools reference(42, clock);
    tools.RandomSortList(std::vector<int>{});
    tools.RandomSortList(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8});
    reference.GetNumFromRange(INT32_MIN, INT32_MAX);
    reference.GetNumFromRange(INT32_MIN, INT32_MAX);
    EXPECT_EQ(tools.GetNumFromRange(0, 1 << 30), reference.GetNumFromRange(0, 1 << 30));
}

}  // namespace
}  // namespace slidefall
