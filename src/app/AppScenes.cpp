#include "AppScenes.h"

#include "DemoScene.h"
#include "EffectsPreview.h"
#include "GameApp.h"
#include "engine/EngineHost.h"
#include "engine/SceneRenderer.h"
#include "input/TouchInput.h"
#include "ui/DialogPreview.h"
#include "ui/PlayPictureSizes.h"
#include "ui/SceneChain.h"

namespace slidefall {

namespace {

// About a frame's worth of rasterising on a phone for the larger pictures.
constexpr int kPicturesPerLoadingFrame = 4;

}  // namespace

AppScenes::AppScenes(EngineHost& host, TouchInput& touch, ZuvoGlobal& ads, AppStore& store,
                     std::filesystem::path dataFolder)
    : host_(host), touch_(touch), ads_(ads), store_(store), dataFolder_(std::move(dataFolder)) {}

AppScenes::~AppScenes() = default;

std::string AppScenes::Start(const AppOptions& options, std::uint64_t seed) {
    LeaveOccasionalPicturesToFirstDrawing(host_.Renderer().Images());
    if (options.testScene) {
        BuildTestScene(host_.GetScene());
        return {};
    }
    if (!options.effectsPreview.empty()) {
        // The debug views draw their pictures as the game does, prepared beforehand.
        host_.Renderer().PrepareImages();
        effectsPreview_ = EffectsPreview::Build(host_.GetScene(), options.effectsPreview, seed,
                                                options.sceneVersion);
        return {};
    }
    if (!options.showDialog.empty()) {
        host_.Renderer().PrepareImages();
        BuildDemoScene(host_.GetScene(), seed);
        preview_ = DialogPreview::Show(host_.GetScene(), host_.Audio(), &touch_.Manager(),
                                       options.showDialog);
        if (!preview_) {
            return "no dialog '" + options.showDialog +
                   "' to show (one of: " + DialogPreview::kNames + ")";
        }
        return {};
    }
    // The loading scene prepares every picture, a few a frame, so that no game frame reads or
    // rasterises one and the loading screen keeps turning meanwhile.
    StartSceneChain(
        host_.GetScene(), ads_,
        [this, seed, options](Scene& scene) {
            game_ = GameApp::Build(scene, host_, touch_.Manager(), store_, dataFolder_, seed, ads_,
                                   options, options.autoplay ? touch_.Synthetic() : nullptr);
        },
        [this] { return host_.Renderer().PrepareSomeImages(kPicturesPerLoadingFrame); },
        &touch_.Manager());
    return {};
}

}  // namespace slidefall
