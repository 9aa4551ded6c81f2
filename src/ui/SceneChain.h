#pragma once

#include <functional>

namespace slidefall {

class Scene;
class TouchManager;
class ZuvoGlobal;

// Start-up: the splash scene, then the loading scene, then the game scene that buildGameScene
// builds. Each scene is a node tree under the root, removed when the next one is loaded; the
// advertising tools node ("ZuvoTools") stays for the whole run. loadStep, when given, is the
// loading work in slices: it runs once a frame from the splash's second frame on (the first frame
// reads only the splash's own pictures), during the splash's wait, and the loading scene runs it
// on, its ring turning, until it returns true.
// The splash carries the buttons of the privacy notice and the age rating, pressed through
// touchManager (none: only by code).
void StartSceneChain(Scene& scene, ZuvoGlobal& ads, std::function<void(Scene&)> buildGameScene,
                     std::function<bool()> loadStep = {}, TouchManager* touchManager = nullptr);

// The bare test scene: the night sky and one label, set by its component when it starts.
void BuildTestScene(Scene& scene);

}  // namespace slidefall
