#pragma once

#include <functional>

namespace slidefall {

class Scene;
class ZuvoGlobal;

// Start-up: the splash scene, then the loading scene, then the game scene that buildGameScene
// builds. Each scene is a node tree under the root, removed when the next one is loaded; the
// advertising tools node ("ZuvoTools") stays for the whole run. loadStep, when given, is the
// loading scene's work in slices: it runs once a frame, its ring turning, until it returns true.
void StartSceneChain(Scene& scene, ZuvoGlobal& ads, std::function<void(Scene&)> buildGameScene,
                     std::function<bool()> loadStep = {});

// The bare test scene: the night sky and one label, set by its component when it starts.
void BuildTestScene(Scene& scene);

}  // namespace slidefall
