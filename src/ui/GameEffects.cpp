/*
 * Connects the effect controller to a finished game screen. It builds the effect templates under
 * an inactive holder, makes one of them pressable, attaches templates and anchors to the
 * controller, and then gives it a link of callbacks and pointers through which it asks the screen
 * for its current state. The screen must outlive that link.
 */
#include "ui/GameEffects.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "ui/B421Eff.h"
#include "ui/BlockItem.h"
#include "ui/DialogButton.h"
#include "ui/GamePlayDialog.h"
#include "ui/GameScene.h"
#include "ui/ReadyGroup.h"
#include "ui/effects/MaterPool.h"
#include "ui/effects/SceneEffectController.h"

namespace slidefall {

void AttachGameEffects(SceneEffectController& effects, Scene& scene, const Constant& constant,
                       const GameScene& built, BgGroupEff* backdrop,
                       std::function<void(CharacterCue)> character) {
    Node& gamePlay = *built.gamePlayNode;
    // The pool is shared: one already on the game-play node is reused, and one is added only when
    // there is none.
    auto* materPool = gamePlay.GetComponent<MaterPool>();
    if (materPool == nullptr) materPool = &gamePlay.AddComponent<MaterPool>();
    Node& holder = scene.CreateNode("EffectTemplates");
    holder.SetActive(false);
    EffectTemplates templates = BuildEffectTemplates(scene, constant, *materPool, holder);
    GamePlayDialog& screen = *built.screen;
    // Done on the template before the templates are moved into the controller below. A missing
    // template is skipped.
    if (Node* offer = templates.b421Eff) {
        // The one effect a finger may press: it lies over its block and takes the tap.
        if (auto* picture = offer->GetComponent<Image>()) picture->SetRaycastTarget(true);
        offer->AddComponent<DialogButton>(screen.TouchInput());
        offer->AddComponent<B421Eff>(screen);
    }
    // The ready group is optional; without it the anchors are built with a null node.
    Node* readyNode = built.readyGroup != nullptr ? &built.readyGroup->GetNode() : nullptr;
    const EffectAnchors anchors = BuildEffectAnchors(scene, constant, *built.blockGroup,
                                                     gamePlay.FindChild("blockGroupBg"), readyNode);
    effects.Attach(anchors, std::move(templates), *materPool);

    EffectScreenLink link;
    // The block is looked up at each call, so the view follows the board as it changes. A position
    // without a block gives nullopt. The lambda refers to the screen itself, not to the built
    // record, which need not outlive this call.
    link.viewAt = [&screen](std::int32_t posIndex) -> std::optional<BlockView> {
        BlockItem* item = screen.GetBlockItemByPosIndex(posIndex);
        if (item == nullptr) return std::nullopt;
        return BlockViewOf(*item);
    };
    link.isSpecialGoldEffNoNewBlocks = [&screen] { return screen.IsSpecialGoldEffNoNewBlocks(); };
    link.specialGoldEffCountDownEnd = [&screen](bool countDownEnd) {
        screen.SpecialGoldEffCountDownEnd(countDownEnd);
    };
    link.backdrop = backdrop;
    link.touchManager = screen.TouchInput();
    link.shakeTarget = &gamePlay;
    link.character = std::move(character);
    effects.SetScreenLink(std::move(link));
}

}  // namespace slidefall
