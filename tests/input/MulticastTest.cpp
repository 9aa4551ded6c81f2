/*
 * Checks that an event calls its handlers in the order they were added, and what becomes of
 * handlers removed or added while it is being raised.
 */
#include "input/Multicast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace slidefall {
namespace {

TEST(MulticastTest, RaisesHandlersInOrderUntilRemoved) {
    Multicast<int> event;
    std::vector<std::string> calls;
    const auto first = event.Add([&calls](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Add([&calls](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    event.Remove(first);
    // Removing an id a second time must do nothing: "b" still runs at the next raise.
    event.Remove(first);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_FALSE(event.Empty());
}

TEST(MulticastTest, HandlersMayChangeTheEventWhileItIsRaised) {
    Multicast<> event;
    std::vector<std::string> calls;
    Multicast<>::Id second = 0;
    Multicast<>::Id self = 0;
    // The ids are captured by reference because Add returns them only after the handler exists.
    self = event.Add([&] {
        calls.push_back("first");
        // Removing itself and the next handler, and adding a new one, mid-raise.
        event.Remove(self);
        event.Remove(second);
        event.Add([&calls] { calls.push_back("added"); });
    });
    second = event.Add([&calls] { calls.push_back("second"); });
    event.Raise();
    // A removal counts at once, an addition only from the next raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
}  // namespace slidefall
