#include "models/LoginData.h"

#include <concepts>
#include <type_traits>

#include "models/RecordJson.h"

namespace slidefall {
namespace {

// Milliseconds from the year 1 to the end of the year 9999: every date the day arithmetic and a
// "yyyy/MM/dd" form can hold.
constexpr std::int64_t kEarliestStampMs = -62'135'596'800'000;
constexpr std::int64_t kLatestStampMs = 253'402'300'799'999;

// A stamp out of the clock's range reads as absent.
void DropImpossibleStamp(std::int64_t& stamp) {
    if (stamp < kEarliestStampMs || stamp > kLatestStampMs) stamp = 0;
}

}  // namespace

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
    DropImpossibleStamp(data._firstDateTime);
    DropImpossibleStamp(data.dayTimeStamp);
}

}  // namespace slidefall
