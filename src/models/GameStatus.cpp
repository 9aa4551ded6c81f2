/*
 * Converts the running game's statistics to and from JSON. A single list of key and field pairs
 * serves writing, rewriting in place and reading, so the three cannot drift apart in the keys they
 * use.
 */
#include "models/GameStatus.h"

#include <concepts>
#include <type_traits>

#include "models/RecordJson.h"

namespace slidefall {

// Self is deduced as const GameStatus when writing and as plain GameStatus when reading, so one
// body hands out read-only or writable references. The constraint keeps this template from
// accepting other record types. A new field needs a line here as well as in the struct, or it
// takes part in operator== but is not saved.
template <class Self, class Visit>
requires std::same_as<std::remove_const_t<Self>, GameStatus>
void VisitFields(Self& status, Visit&& visit) {
    // The keys are the names in stored saves and are case-sensitive, so renaming one loses touch
    // with the value saved under the old name. A Count of 12 is written as plain 12, just like an
    // int32 field.
    visit("SlideNumber", status.SlideNumber);
    visit("RemoveNumber", status.RemoveNumber);
    visit("ComboNumber", status.ComboNumber);
    visit("HighComboNumber", status.HighComboNumber);
    visit("GuideTime", status.GuideTime);
    visit("ContinueSlide", status.ContinueSlide);
    visit("ContinueRemove", status.ContinueRemove);
    visit("IsRestart", status.IsRestart);
    visit("videoReady", status.videoReady);
    visit("videoShow", status.videoShow);
    // The text field among numbers and flags: a fresh record holds the four letters null, a JSON
    // string and not a JSON null.
    visit("videoReward", status.videoReward);
    visit("continueShow", status.continueShow);
    visit("continueClk", status.continueClk);
    visit("continueShould", status.continueShould);
    visit("CurrentLevel", status.CurrentLevel);
    visit("RemoveFrozen", status.RemoveFrozen);
    visit("InningTime", status.InningTime);
    visit("clearTypeA", status.clearTypeA);
    visit("clearTypeA2", status.clearTypeA2);
    visit("clearTypeB", status.clearTypeB);
    visit("clearTypeB2", status.clearTypeB2);
    visit("clearTypeC", status.clearTypeC);
    visit("DWAD_CLICK", status.DWAD_CLICK);
    visit("DWAD_USE", status.DWAD_USE);
    visit("DWAD_CLICK_SLIDENUMBER", status.DWAD_CLICK_SLIDENUMBER);
    visit("DWAD_USE_SLIDENUMBER", status.DWAD_USE_SLIDENUMBER);
    visit("DWAD_REMAINING_STEP", status.DWAD_REMAINING_STEP);
    visit("b421_Clk", status.b421_Clk);
    visit("b421_Use", status.b421_Use);
    visit("b421_Count", status.b421_Count);
    visit("b421_SlideNumber", status.b421_SlideNumber);
    visit("DieToLifeCount", status.DieToLifeCount);
    visit("Combo2Tip", status.Combo2Tip);
    visit("Combo4Tip", status.Combo4Tip);
    visit("Combo7Tip", status.Combo7Tip);
    visit("StepScore", status.StepScore);
    visit("AllClearCount", status.AllClearCount);
    visit("TotalBlockCount", status.TotalBlockCount);
    visit("LastBronze", status.LastBronze);
    visit("LastGold", status.LastGold);
    visit("SpecialBronze", status.SpecialBronze);
    visit("SpecialGold", status.SpecialGold);
    visit("SpecialGoldDialog", status.SpecialGoldDialog);
    visit("SpecialGoldVideo", status.SpecialGoldVideo);
    visit("SpecialGoldVideoShow", status.SpecialGoldVideoShow);
    visit("SpecialGoldInsShow", status.SpecialGoldInsShow);
    visit("ScoreWhenSpecialGoldClear", status.ScoreWhenSpecialGoldClear);
    visit("StoneCountGenerate", status.StoneCountGenerate);
    visit("StoneCountClear", status.StoneCountClear);
    visit("RemoveShake", status.RemoveShake);
    visit("ComboShake", status.ComboShake);
    visit("SpecialGoldShake", status.SpecialGoldShake);
    visit("SpecialBlueSelectShake", status.SpecialBlueSelectShake);
    visit("SpecialBlueSplitShake", status.SpecialBlueSplitShake);
    // Starts out true, unlike the other flags, so a fresh record is not the same as one with every
    // member cleared.
    visit("IsFirstGetBestScorePreGame", status.IsFirstGetBestScorePreGame);
}

void to_json(nlohmann::json& json, const GameStatus& status) {
    WriteRecord(json, status);
}

// Visits the same fields as to_json, so a json filled by either function carries the same keys.
void RewriteJson(nlohmann::json& json, const GameStatus& status) {
    RewriteRecord(json, status);
}

void from_json(const nlohmann::json& json, GameStatus& status) {
    ReadRecord(json, status, "GameStatus");
}

}  // namespace slidefall
