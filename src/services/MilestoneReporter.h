#pragma once

namespace slidefall {

class AnalyticsSender;
class Clock;
class ManagerLocalData;

// Hands each milestone raised in the store ("AF") and the "AF_PLAY_DAY" marker to a sender, once
// per installation: what was taken is listed under "AF_SENT", so a milestone raised during a game
// goes out at the next report and never twice. While the player has declined consent nothing is
// sent or listed; milestones raised meanwhile go out once consent is given.
class MilestoneReporter {
public:
    MilestoneReporter(ManagerLocalData& localData, const Clock& clock, AnalyticsSender& sender)
        : localData_(localData), clock_(clock), sender_(sender) {}

    void SendEvent();

private:
    ManagerLocalData& localData_;
    const Clock& clock_;
    AnalyticsSender& sender_;
};

inline constexpr const char* kAnalyticsSentKey = "AF_SENT";

}  // namespace slidefall
