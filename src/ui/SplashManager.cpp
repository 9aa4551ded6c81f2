#include "ui/SplashManager.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "services/ZuvoGlobal.h"

namespace slidefall {

void SplashManager::Start() {
    GetNode().SetOpacity(0.0f);
    isCan = true;
}

void SplashManager::Update() {
    if (!firstFrame_ && prepareStep_ && prepareStep_()) prepareStep_ = nullptr;
    firstFrame_ = false;
    Node& canvasGroup = GetNode();
    const double step = GetScene().Clock().DeltaTime() * Speed;
    canvasGroup.SetOpacity(canvasGroup.Opacity() + static_cast<float>(step));
    if (canvasGroup.Opacity() < 1.0f || !isCan) return;
    isCan = false;
    GetScene().Delays().After(*this, DelayTime, [this] { LoadNext(); });
}

void SplashManager::LoadNext() {
    ZuvoGlobal& ads = *ads_;
    ads.StartAds().CallRefreshBanner("b", true);
    ads.StartAds().CallAds("sf");
    ads.Schedule(
        "sf", [&ads] { ads.StartAds().CallAds("sf"); }, 15.0f, 0.0f);
    // The next scene replaces this one; keep the action alive while it runs.
    const std::function<void()> load = loadNextScene_;
    if (load) load();
}

void LoadingScene::Start() {
    if (!loadStep_) LoadGameScene();
}

void LoadingScene::Update() {
    if (!loaded_ && loadStep_ && loadStep_()) LoadGameScene();
}

void LoadingScene::LoadGameScene() {
    loaded_ = true;
    // The game scene replaces this one; keep the action alive while it runs.
    const std::function<void()> load = loadGameScene_;
    if (load) load();
}

}  // namespace slidefall
