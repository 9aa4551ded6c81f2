/*
 * Looks up the scene's templates, either by field name or, for the freeze burst, by block length.
 * Both lookups read the fields at the time of the call, so a template supplied later is found from
 * then on, and neither makes a copy: the caller gets the template node itself.
 */
#include "ui/effects/MaterPool.h"

namespace slidefall {

// Compares the name with each entry in turn, exactly and with regard to case. A new template field
// has to be added to this table as well, or its name gives nullptr just as an unknown name does.
Node* MaterPool::Template(std::string_view name) const {
    const struct {
        std::string_view name;
        Node* const MaterPool::*field;
    } kFields[] = {
        {"ComboEff", &MaterPool::ComboEff},
        {"ScoreEff", &MaterPool::ScoreEff},
        {"BlockScoreEff", &MaterPool::BlockScoreEff},
        {"BlockScoreEff1", &MaterPool::BlockScoreEff1},
        {"BoardEffItem", &MaterPool::BoardEffItem},
        {"ClearSpecialEffBronze", &MaterPool::ClearSpecialEffBronze},
        {"ClearSpecialEffBronzeLine", &MaterPool::ClearSpecialEffBronzeLine},
        {"SpecialEffBronze", &MaterPool::SpecialEffBronze},
        {"ClearSpecialEffGold", &MaterPool::ClearSpecialEffGold},
        {"ClearSpecialEffGoldLine", &MaterPool::ClearSpecialEffGoldLine},
        {"SpecialEffGold", &MaterPool::SpecialEffGold},
        {"IceEff", &MaterPool::IceEff},
        {"ToIceEff_0", &MaterPool::ToIceEff_0},
        {"ToIceEff_1", &MaterPool::ToIceEff_1},
        {"ToIceEff_2", &MaterPool::ToIceEff_2},
        {"ToIceEff_3", &MaterPool::ToIceEff_3},
        {"LevelUpEff", &MaterPool::LevelUpEff},
        {"WindEff", &MaterPool::WindEff},
        {"DeadWarning", &MaterPool::DeadWarning},
        {"IceTip", &MaterPool::IceTip},
        {"BlockItem", &MaterPool::BlockItem},
        {"SecondChanceDialog", &MaterPool::SecondChanceDialog},
        {"GameOverDialog", &MaterPool::GameOverDialog},
        {"SettingsDialog", &MaterPool::SettingsDialog},
        {"B43221Dialog", &MaterPool::B43221Dialog},
    };
    for (const auto& entry : kFields) {
        if (entry.name == name) return this->*entry.field;
    }
    return nullptr;
}

// Lengths count from 1 and the field names from 0, so a block of length 3 gets ToIceEff_2. Any
// length outside 1 to 4 gives nullptr.
Node* MaterPool::ToIceEff(int length) const {
    switch (length) {
        case 1:
            return ToIceEff_0;
        case 2:
            return ToIceEff_1;
        case 3:
            return ToIceEff_2;
        case 4:
            return ToIceEff_3;
        default:
            return nullptr;
    }
}

}  // namespace slidefall
