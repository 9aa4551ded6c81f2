/*
 * Converts tutorial progress to and from JSON through one field list used in both directions; a
 * finished tutorial is stored as step 4 and end true.
 */
#include "models/GuideData.h"

#include <concepts>
#include <type_traits>

#include "models/RecordJson.h"

namespace slidefall {

template <class Self, class Visit>
requires std::same_as<std::remove_const_t<Self>, GuideData>
void VisitFields(Self& data, Visit&& visit) {
    visit("step", data.step);
    visit("end", data.end);
}

void to_json(nlohmann::json& json, const GuideData& data) {
    WriteRecord(json, data);
}

void from_json(const nlohmann::json& json, GuideData& data) {
    ReadRecord(json, data, "GuideData");
}

}  // namespace slidefall
