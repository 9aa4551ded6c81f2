#include "RulesWorld.h"

#include "models/GuideData.h"

namespace slidefall {

RulesWorld::RulesWorld(RandomSource& rules, bool inTutorial)
    : tools(rules, cosmetic, clock),
      player(localData, constant, clock),
      blocks(constant, tools, player) {
    // The bands scene set-up makes from its weights 6, 3 and 2.
    constant.EmptyBlockRate = {{{0, 55}, {55, 82}, {82, 100}}};
    if (!inTutorial) localData.SetTableData("GUIDE", GuideData{4, true});
    player.InitData();
    blocks.InitData();
}

}  // namespace slidefall
