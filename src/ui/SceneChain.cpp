#include "ui/SceneChain.h"

#include <memory>
#include <utility>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "services/ZuvoGlobal.h"
#include "services/ZuvoTools.h"
#include "ui/Adaptation.h"
#include "ui/PolicyButtons.h"
#include "ui/SplashManager.h"
#include "ui/UiBuild.h"

namespace slidefall {

namespace {

using GameBuilder = std::shared_ptr<const std::function<void(Scene&)>>;

// The splash's policy buttons, near the bottom of the reference screen.
constexpr float kPolicyButtonsY = -800.0f;
constexpr float kPolicyButtonSpacing = 340.0f;

// One turn of the loading ring.
constexpr float kRingTurnSeconds = 1.2f;

// A scene's own tree, over the night backdrop (drawn to cover a window of any shape).
Node& SceneRoot(Scene& scene, const char* name) {
    Node& root = scene.CreateNode(name);
    MakeImageNode(scene, "bg", &root, "Images3/Bg/backdrop", {1080, 1920})
        .GetComponent<Image>()
        ->SetCoversScreen(true);
    return root;
}

void LoadGameScene(Scene& scene, ZuvoGlobal& ads, Node& loadingRoot, const GameBuilder& buildGame) {
    scene.Destroy(loadingRoot);
    (*buildGame)(scene);
    ads.OnSceneLoaded("GameScene");
}

void LoadLoadingScene(Scene& scene, ZuvoGlobal& ads, Node& splashRoot, const GameBuilder& buildGame,
                      const std::function<bool()>& loadStep) {
    scene.Destroy(splashRoot);
    Node& root = SceneRoot(scene, "LoadingScene");
    Node& ring = MakeImageNode(scene, "loading", &root, "Images3/Splash/loading_ring", {160, 160});
    ring.SetY(-300.0f);
    scene.Tweens().RotateBy(ring, -360.0f, kRingTurnSeconds).SetEase(Ease::Linear).SetLoops(-1);
    Node* rootPtr = &root;
    root.AddComponent<LoadingScene>(
        [&scene, &ads, rootPtr, buildGame] { LoadGameScene(scene, ads, *rootPtr, buildGame); },
        loadStep);
    ads.OnSceneLoaded("LoadingScene");
}

}  // namespace

void StartSceneChain(Scene& scene, ZuvoGlobal& ads, std::function<void(Scene&)> buildGameScene,
                     std::function<bool()> loadStep, TouchManager* touchManager) {
    Node* toolsNode = scene.Root().FindChild("ZuvoTools");
    if (toolsNode == nullptr) toolsNode = &scene.CreateNode("ZuvoTools");
    ZuvoTools* tools = toolsNode->GetComponent<ZuvoTools>();
    if (tools == nullptr) tools = &toolsNode->AddComponent<ZuvoTools>();
    ads.SetTools(tools);

    const auto buildGame =
        std::make_shared<const std::function<void(Scene&)>>(std::move(buildGameScene));
    // The loading work runs a slice a frame during the splash's wait already; the loading scene
    // runs what is left, if anything.
    std::function<bool()> sharedStep;
    if (loadStep) {
        auto remaining = std::make_shared<std::function<bool()>>(std::move(loadStep));
        sharedStep = [remaining] {
            if (*remaining && (*remaining)()) *remaining = nullptr;
            return !*remaining;
        };
    }
    Node& root = SceneRoot(scene, "SplashScene");
    // The splash fades in from nothing, its first frame included, which is drawn before any
    // component starts: that frame is the bare clear colour, on the screen before a picture is
    // rasterised or the font opened.
    root.SetOpacity(0.0f);
    MakeImageNode(scene, "logo", &root, "Images3/Splash/logo", {860, 560}).SetY(160.0f);
    MakeLabelNode(scene, "title", &root, "Slidefall", 150, Color::FromBytes(255, 236, 170),
                  {1000, 200})
        .SetY(-260.0f);
    Node& policy = scene.CreateNode("policyLine", &root);
    policy.SetY(kPolicyButtonsY);
    AddPolicyButton(scene, policy, "btnPrivacy", ZuvoBtn::BtnType::PRIVACY, "Privacy notice", {},
                    &ads, touchManager);
    AddPolicyButton(scene, policy, "btnAge", ZuvoBtn::BtnType::AGE, "Age 8+", {}, &ads,
                    touchManager);
    policy.AddComponent<ButtonRow>(kPolicyButtonSpacing);
    Node* rootPtr = &root;
    root.AddComponent<SplashManager>(
        ads,
        [&scene, &ads, rootPtr, buildGame, sharedStep] {
            LoadLoadingScene(scene, ads, *rootPtr, buildGame, sharedStep);
        },
        sharedStep);
    ads.OnSceneLoaded("SplashScene");
}

void BuildTestScene(Scene& scene) {
    Node& root = SceneRoot(scene, "TestScene");
    MakeLabelNode(scene, "text", &root, "", 80, Color::FromBytes(255, 236, 170), {1000, 200});
    root.AddComponent<TestScene>();
}

}  // namespace slidefall
