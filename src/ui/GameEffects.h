#pragma once

#include <functional>

namespace slidefall {

enum class CharacterCue;
class BgGroupEff;
class Constant;
class Scene;
class SceneEffectController;
struct GameScene;

// Hands the effect controller the game screen's objects once GameScene::Build has made them: the
// effect templates (built into the screen's template holder), the effect layer over the board and
// its anchors, and the screen's block views. The controller starts with the next frame.
// character: told of the moments the character reacts to (none: no character).
void AttachGameEffects(SceneEffectController& effects, Scene& scene, const Constant& constant,
                       const GameScene& built, BgGroupEff* backdrop,
                       std::function<void(CharacterCue)> character = {});

}  // namespace slidefall
