#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "services/AdActivity.h"

namespace slidefall {

// An activity for tests: it records every call and sends whatever callback text a test gives it,
// whenever the test says.
class ScriptedAdActivity final : public AdActivity {
public:
    std::string Call(const AdCall& call) override;
    void SetMessageTarget(MessageTarget target) override { target_ = std::move(target); }

    // Sends a callback ("onAdComplete", ...) with any text.
    void Send(std::string_view callback, std::string text);
    // The same with the text the SDK writes: {"type": type, "param": param}.
    void Answer(std::string_view callback, std::string_view type, std::int32_t param);

    const std::vector<AdCall>& Calls() const { return calls_; }
    // The calls of one method, in order.
    std::vector<AdCall> CallsOf(std::string_view method) const;
    // The methods called, in order, for comparing whole sequences.
    std::vector<std::string> Methods() const;
    void Clear() { calls_.clear(); }
    // The answer getWaterFallSetting and any other returning call gives.
    std::string reply;

private:
    std::vector<AdCall> calls_;
    MessageTarget target_;
};

// The request number of a show call, or -1 for a call without one.
std::int32_t ParamOf(const AdCall& call);

}  // namespace slidefall
