// The stored records ("GAME_STATUS", "LOGIN", "GUIDE", "AF", "PROP_DATA", one text each, cut at
// NUL bytes) and the start-up code that reads them: the tunables' records, the profile, the login
// days and the tutorial steps. Every record read must come back the same through its writer.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzInput.h"
#include "models/AFData.h"
#include "models/Clock.h"
#include "models/Constant.h"
#include "models/GameStatus.h"
#include "models/GuideData.h"
#include "models/LoginData.h"
#include "models/Player.h"
#include "models/RecordJson.h"
#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"

using namespace slidefall;

namespace {

constexpr const char* kKeys[] = {kGameStatusKey, "LOGIN", "GUIDE", "AF", "PROP_DATA"};

template <class Record>
void ExpectRoundTrip(ManagerLocalData& localData, std::string_view key) {
    const std::optional<Record> read = localData.GetTableData<Record>(key);
    if (!read) return;
    MemoryKeyValueStore copyStore;
    ManagerLocalData copy(copyStore, [](std::string_view) {});
    copy.SetTableData(key, *read);
    const std::optional<Record> again = copy.GetTableData<Record>(key);
    if (!again || nlohmann::json(*again) != nlohmann::json(*read)) {
        fuzz::Fail("a record changed through its writer");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto texts = fuzz::SplitAtNul(fuzz::AsText(data, size));
    MemoryKeyValueStore store;
    ManagerLocalData localData(store, [](std::string_view) {});
    store.SetInt("SCORE_CUR", 10);
    for (std::size_t i = 0; i < texts.size() && i < std::size(kKeys); ++i) {
        localData.SetStringData(kKeys[i], texts[i]);
    }

    ExpectRoundTrip<GameStatus>(localData, kGameStatusKey);
    ExpectRoundTrip<LoginData>(localData, "LOGIN");
    ExpectRoundTrip<GuideData>(localData, "GUIDE");
    ExpectRoundTrip<AFData>(localData, "AF");
    ExpectRoundTrip<CountTable>(localData, "PROP_DATA");

    // Start-up as the game runs it, on a clock a day after a fixed midnight.
    Constant constant;
    constant.PropSwitch = size % 2 == 1;
    constant.InitData(localData);
    FixedClock clock(1'797'897'600'000 + 86'400'000, 3600);
    Player player(localData, constant, clock);
    player.InitData();
    player.AddLoginDay();
    if (player.GetLoginDay() < 0) fuzz::Fail("a login day below zero after a new day");
    for (std::int32_t step = -1; step < 6; ++step) player.GetGuideStepData(step);
    player.CompleteGuide();
    player.GuideEnd();
    player.ScoreToStar(constant.GameStatusData.SlideNumber);
    StoreAFPlayDayIfDue(localData, player, 2);
    return 0;
}
