#pragma once

#include <functional>

#include "engine/Component.h"

namespace slidefall {

class ZuvoGlobal;

// The splash screen: fades in at Speed opacity per second, waits DelayTime once fully shown, asks
// for the splash advertisements and moves on to the next scene.
class SplashManager final : public ComponentOf<SplashManager> {
public:
    SplashManager(ZuvoGlobal& ads, std::function<void()> loadNextScene)
        : ads_(&ads), loadNextScene_(std::move(loadNextScene)) {}

    float DelayTime = 1.0f;
    float Speed = 1.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void LoadNext();

    ZuvoGlobal* ads_;
    std::function<void()> loadNextScene_;
    bool isCan = false;
};

// The loading scene: as soon as it runs it loads the game scene.
class LoadingScene final : public ComponentOf<LoadingScene> {
public:
    explicit LoadingScene(std::function<void()> loadGameScene)
        : loadGameScene_(std::move(loadGameScene)) {}

protected:
    void Start() override;

private:
    std::function<void()> loadGameScene_;
};

}  // namespace slidefall
