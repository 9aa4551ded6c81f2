/*
 * Saves and loads the milestone flags as one JSON record and writes to the local store only on a
 * change from unset to set.
 */
#include "models/AFData.h"

#include <concepts>
#include <type_traits>

#include "models/Player.h"
#include "models/RecordJson.h"
#include "store/ManagerLocalData.h"

namespace slidefall {

// Self may be const or mutable, so one list can serve both writing and reading. The strings are
// the stored field names: renaming one loses touch with records already saved.
template <class Self, class Visit>
requires std::same_as<std::remove_const_t<Self>, AFData>
void VisitFields(Self& data, Visit&& visit) {
    visit("guide_end", data.guide_end);
    visit("level_2", data.level_2);
    visit("level_3", data.level_3);
    visit("level_4", data.level_4);
    visit("level_5", data.level_5);
    visit("level_6", data.level_6);
    visit("level_8", data.level_8);
    visit("video_reward", data.video_reward);
    visit("setting_click", data.setting_click);
    visit("setting_sound", data.setting_sound);
    visit("setting_replay_click", data.setting_replay_click);
}

void to_json(nlohmann::json& json, const AFData& data) {
    WriteRecord(json, data);
}

void from_json(const nlohmann::json& json, AFData& data) {
    ReadRecord(json, data, "AFData");
}

bool RaiseAFFlag(AFData& data, bool AFData::*flag, ManagerLocalData& localData) {
    if (data.*flag) return false;
    // Set before storing, because the whole record is written.
    data.*flag = true;
    localData.SetTableData(kAFKey, data);
    return true;
}

void StoreAFPlayDayIfDue(ManagerLocalData& localData, Player& player, std::int32_t afPlayDay) {
    if (localData.HaveData(kAFPlayDayKey)) return;
    // With afPlayDay 3, a login day of 2 stores nothing, while 3 or 5 does.
    if (player.GetLoginDay() >= afPlayDay) localData.SetStringData(kAFPlayDayKey, "true");
}

}  // namespace slidefall
