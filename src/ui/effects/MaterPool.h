#pragma once

// The holder of the scene's named templates (effects, block view, dialogs), supplied when the
// scene is built and looked up by the screens and the effect controller. A template left empty is
// nullptr: callers that need it wait or skip, as their own rules say.

#include <string_view>

#include "engine/Component.h"

namespace slidefall {

class Node;

class MaterPool final : public ComponentOf<MaterPool> {
public:
    Node* ComboEff = nullptr;
    Node* ScoreEff = nullptr;
    Node* BlockScoreEff = nullptr;
    Node* BlockScoreEff1 = nullptr;
    Node* BoardEffItem = nullptr;
    Node* ClearSpecialEffBronze = nullptr;
    Node* ClearSpecialEffBronzeLine = nullptr;
    Node* SpecialEffBronze = nullptr;
    Node* ClearSpecialEffGold = nullptr;
    Node* ClearSpecialEffGoldLine = nullptr;
    Node* SpecialEffGold = nullptr;
    Node* IceEff = nullptr;
    Node* ToIceEff_0 = nullptr;
    Node* ToIceEff_1 = nullptr;
    Node* ToIceEff_2 = nullptr;
    Node* ToIceEff_3 = nullptr;
    Node* LevelUpEff = nullptr;
    Node* WindEff = nullptr;
    Node* DeadWarning = nullptr;
    Node* IceTip = nullptr;
    Node* BlockItem = nullptr;
    Node* SecondChanceDialog = nullptr;
    Node* GameOverDialog = nullptr;
    Node* SettingsDialog = nullptr;
    Node* B43221Dialog = nullptr;

    // A template by its field name ("GameOverDialog", "ToIceEff_2"); nullptr when the name is not
    // a template of the holder or the template is not supplied.
    Node* Template(std::string_view name) const;
    // The freeze burst for a block of the given length (1 to 4), or nullptr.
    Node* ToIceEff(int length) const;
};

}  // namespace slidefall
