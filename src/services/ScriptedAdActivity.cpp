/*
 * Stands in for the advertising activity: calls collect in calls_ until cleared, and answers reach
 * the registered target only when Send or Answer is called.
 */
#include "services/ScriptedAdActivity.h"

#include <utility>

namespace slidefall {

std::string ScriptedAdActivity::Call(const AdCall& call) {
    calls_.push_back(call);
    return reply;
}

void ScriptedAdActivity::Send(std::string_view callback, std::string text) {
    // Without a target the text is dropped.
    if (target_) target_(callback, std::move(text));
}

void ScriptedAdActivity::Answer(std::string_view callback, std::string_view type,
                                std::int32_t param) {
    // The number is written as a JSON string: type "x" and 7 give {"type":"x","param":"7"}.
    Send(callback,
         "{\"type\":\"" + std::string(type) + "\",\"param\":\"" + std::to_string(param) + "\"}");
}

std::vector<AdCall> ScriptedAdActivity::CallsOf(std::string_view method) const {
    std::vector<AdCall> found;
    for (const AdCall& call : calls_) {
        if (call.method == method) found.push_back(call);
    }
    return found;
}

std::vector<std::string> ScriptedAdActivity::Methods() const {
    std::vector<std::string> methods;
    for (const AdCall& call : calls_) methods.push_back(call.method);
    return methods;
}

// The first 32-bit integer among the arguments counts; arguments of other types are passed over.
std::int32_t ParamOf(const AdCall& call) {
    for (const AdArgument& arg : call.args) {
        if (const auto* number = std::get_if<std::int32_t>(&arg)) return *number;
    }
    return -1;
}

}  // namespace slidefall
