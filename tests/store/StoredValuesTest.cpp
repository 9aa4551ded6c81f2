#include "store/StoredValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace slidefall {
namespace {

StoredValues Make(const StoredValues::Map& entries) {
    StoredValues values;
    for (const auto& [key, value] : entries) values.Set(key, value);
    return values;
}

// Flushing assigns the live values over the last flushed ones entry by entry; whatever the two
// held before, the flushed side must end up equal to the live side, with nothing left over.
TEST(StoredValuesTest, AssignFromLeavesExactlyTheOtherValues) {
    struct Case {
        const char* name;
        StoredValues::Map before;
        StoredValues::Map other;
    };
    const std::string longText(40, 'x');
    const std::vector<Case> cases = {
        {"into empty", {}, {{"a", 1}, {"b", std::string("text")}}},
        {"from empty", {{"a", 1}, {"b", longText}}, {}},
        {"keys dropped before, between and after",
         {{"a", 1}, {"c", 2}, {"e", 3}, {"g", 4}},
         {{"b", 5}, {"d", 6}, {"f", 7}}},
        {"same keys, new values",
         {{"k", longText}, {"n", 1}},
         {{"k", std::string("short")}, {"n", 9}}},
        {"a key changes type",
         {{"k", 1}, {"t", std::string("was text")}},
         {{"k", longText}, {"t", 2.5f}}},
    };
    for (const Case& c : cases) {
        StoredValues values = Make(c.before);
        values.AssignFrom(Make(c.other));
        EXPECT_EQ(values.All(), c.other) << c.name;
    }
}

TEST(StoredValuesTest, SetStringReplacesAnyValueUnderTheKey) {
    StoredValues values;
    values.SetString("text", std::string(40, 'a'));
    values.SetString("text", "b");
    values.Set("number", 3);
    values.SetString("number", "now text");
    EXPECT_EQ(values.Get("text", std::string()), "b");
    EXPECT_EQ(values.Get("number", std::string()), "now text");
    EXPECT_EQ(values.Get("number", 0), 0);
}

}  // namespace
}  // namespace slidefall
