/*
 * Checks that a list is parsed whole or refused whole: an empty item, a space, a wrong separator,
 * trailing letters or a number past the 32-bit range yields nullopt, with no partial list.
 */
#include "models/NumberList.h"

#include <gtest/gtest.h>

namespace slidefall {
namespace {

TEST(NumberListTest, ReadsWholeListsOrNothing) {
    using List = std::optional<std::vector<std::int32_t>>;
    // 2147483648 is one more than the largest 32-bit integer.
    const struct {
        const char* text;
        char separator;
        List expected;
    } cases[] = {
        {"50,100,50", ',', List{{50, 100, 50}}},
        {"2:1", ':', List{{2, 1}}},
        {"-3", ',', List{{-3}}},
        {"", ',', std::nullopt},
        {"1,,2", ',', std::nullopt},
        {"1,2,", ',', std::nullopt},
        {"1, 2", ',', std::nullopt},
        {"1:2", ',', std::nullopt},
        {"2147483648", ',', std::nullopt},
        {"12abc", ',', std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumberList(c.text, c.separator), c.expected) << c.text;
}

}  // namespace
}  // namespace slidefall
