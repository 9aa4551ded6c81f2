/*
 * Compares the raised milestones with the stored list of names already sent, sends the rest and
 * stores the list again if it grew.
 */
#include "services/MilestoneReporter.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "models/AFData.h"
#include "models/Clock.h"
#include "models/Consent.h"
#include "services/AnalyticsSender.h"
#include "store/ManagerLocalData.h"

namespace slidefall {

void MilestoneReporter::SendEvent() {
    if (ReadConsent(localData_) == ConsentAnswer::Declined) return;
    std::vector<std::string> sent =
        localData_.GetTableData<std::vector<std::string>>(kAnalyticsSentKey)
            .value_or(std::vector<std::string>{});
    const std::size_t sentBefore = sent.size();
    // One timestamp is shared by every event of this report.
    const std::int64_t now = clock_.NowMs();
    const auto sendOnce = [&](const std::string& name, const nlohmann::json& record) {
        if (std::find(sent.begin(), sent.end(), name) != sent.end()) return;
        // A name is listed only once the sender has taken it, so a refused event is tried again at
        // the next report.
        if (sender_.Send(name, now, record)) sent.push_back(name);
    };

    const nlohmann::json record =
        nlohmann::json(localData_.GetTableData<AFData>(kAFKey).value_or(AFData{}));
    for (const auto& [name, raised] : record.items()) {
        // Each flag that is true becomes an event of its own, carrying the complete record; fields
        // that are not booleans are passed over.
        if (raised.is_boolean() && raised.get<bool>()) sendOnce(name, record);
    }
    if (localData_.HaveData(kAFPlayDayKey)) {
        sendOnce(kAFPlayDayKey, localData_.GetStringData(kAFPlayDayKey));
    }
    if (sent.size() != sentBefore) localData_.SetTableData(kAnalyticsSentKey, sent);
}

}  // namespace slidefall
