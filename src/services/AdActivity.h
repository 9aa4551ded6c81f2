#pragma once

// The platform's side of advertising: the activity that holds the SDK. The game calls its methods
// by name with the documented arguments; the SDK answers by sending one of four callbacks
// ("onAdReady", "onAdClose", "onAdFailed", "onAdComplete") with a JSON text. On a phone that is
// the native activity; on the desktop a substitute that shows sample advertisements, and in tests
// a scripted one.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace slidefall {

using AdArgument = std::variant<std::string, std::int32_t>;

struct AdCall {
    std::string method;
    std::vector<AdArgument> args;
};

class AdActivity {
public:
    // Receives a callback's name and text. An activity may send from any thread.
    using MessageTarget = std::function<void(std::string_view callback, std::string text)>;

    virtual ~AdActivity() = default;
    // Calls a method of the SDK; the answer is text for the methods that return one, else empty.
    virtual std::string Call(const AdCall& call) = 0;
    virtual void SetMessageTarget(MessageTarget target) = 0;
};

}  // namespace slidefall
