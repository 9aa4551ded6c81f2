#pragma once

namespace slidefall {

class BgGroupEff;
class Constant;
class Scene;
class SceneEffectController;
struct GameScene;

// Hands the effect controller the game screen's objects once GameScene::Build has made them: the
// effect templates (built into the screen's template holder), the effect layer over the board and
// its anchors, and the screen's block views. The controller starts with the next frame.
void AttachGameEffects(SceneEffectController& effects, Scene& scene, const Constant& constant,
                       const GameScene& built, BgGroupEff* backdrop);

}  // namespace slidefall
