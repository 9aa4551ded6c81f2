#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace slidefall {

class ManagerLocalData;
class Player;

inline constexpr const char* kAFKey = "AF";
inline constexpr const char* kAFPlayDayKey = "AF_PLAY_DAY";

// First-time player milestones, each reported at most once per installation. Stored under "AF".
struct AFData {
    bool guide_end = false;
    bool level_2 = false;
    bool level_3 = false;
    bool level_4 = false;
    bool level_5 = false;
    bool level_6 = false;
    bool level_8 = false;
    bool video_reward = false;
    bool setting_click = false;
    bool setting_sound = false;
    bool setting_replay_click = false;

    bool operator==(const AFData&) const = default;
};

void to_json(nlohmann::json& json, const AFData& data);
void from_json(const nlohmann::json& json, AFData& data);

// Raises one milestone: a flag already raised changes nothing; otherwise it is set and the whole
// record is stored under "AF" at once (not flushed). Returns whether the flag was newly raised.
bool RaiseAFFlag(AFData& data, bool AFData::*flag, ManagerLocalData& localData);

// Stores the text "true" under "AF_PLAY_DAY" once the player's login day count has reached
// afPlayDay. Once the key exists the login days are not looked at again.
void StoreAFPlayDayIfDue(ManagerLocalData& localData, Player& player, std::int32_t afPlayDay);

}  // namespace slidefall
