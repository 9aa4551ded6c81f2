#include "models/LoginData.h"

#include <concepts>
#include <type_traits>

#include "models/RecordJson.h"

namespace slidefall {

template <class Self, class Visit>
requires std::same_as<std::remove_const_t<Self>, LoginData>
void VisitFields(Self& data, Visit&& visit) {
    visit("_firstDateTime", data._firstDateTime);
    visit("dayNum", data.dayNum);
    visit("dayTimeStamp", data.dayTimeStamp);
    visit("dayBestScore", data.dayBestScore);
    visit("dayRound", data.dayRound);
    visit("dayStepArr", data.dayStepArr);
}

void to_json(nlohmann::json& json, const LoginData& data) {
    WriteRecord(json, data);
}

void from_json(const nlohmann::json& json, LoginData& data) {
    ReadRecord(json, data, "LoginData");
}

}  // namespace slidefall
