#pragma once

#include <functional>

#include "engine/Component.h"

namespace slidefall {

class ZuvoGlobal;

// The splash screen: fades in at Speed opacity per second, waits DelayTime once fully shown, asks
// for the splash advertisements and moves on to the next scene. Given a preparation step, it runs
// it once a frame from its second frame on until the step says it is done, so the wait does the
// loading work without changing its timing.
class SplashManager final : public ComponentOf<SplashManager> {
public:
    SplashManager(ZuvoGlobal& ads, std::function<void()> loadNextScene,
                  std::function<bool()> prepareStep = {})
        : ads_(&ads),
          loadNextScene_(std::move(loadNextScene)),
          prepareStep_(std::move(prepareStep)) {}

    float DelayTime = 1.0f;
    float Speed = 1.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void LoadNext();

    ZuvoGlobal* ads_;
    std::function<void()> loadNextScene_;
    std::function<bool()> prepareStep_;
    bool firstFrame_ = true;
    bool isCan = false;
};

// The loading scene: as soon as it runs it loads the game scene. Given a loading step, it first
// runs one step a frame until the step says everything is loaded, so the screen keeps moving
// while the game's resources are prepared.
class LoadingScene final : public ComponentOf<LoadingScene> {
public:
    explicit LoadingScene(std::function<void()> loadGameScene, std::function<bool()> loadStep = {})
        : loadGameScene_(std::move(loadGameScene)), loadStep_(std::move(loadStep)) {}

protected:
    void Start() override;
    void Update() override;

private:
    void LoadGameScene();

    std::function<void()> loadGameScene_;
    std::function<bool()> loadStep_;
    bool loaded_ = false;
};

}  // namespace slidefall
