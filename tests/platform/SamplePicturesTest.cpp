// The sample advertisements draw pictures prepared while the game loads: showing one in play
// rasterises nothing.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/AssetFolder.h"
#include "engine/FrameLoop.h"
#include "engine/MissingAssetLog.h"
#include "engine/OffscreenTarget.h"
#include "engine/Scene.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlLibraries.h"
#include "platform/desktop/ZuvoTestAds.h"
#include "platform/desktop/ZuvoTestAdsView.h"
#include "services/ZuvoTools.h"

namespace slidefall {
namespace {

using Sample = ZuvoTestAdsView::Sample;

TEST(SamplePicturesTest, ShowingEverySampleAndAToastRasterisesNoPictureInPlay) {
    SdlLibraries sdl{SdlLibraries::Mode::Headless};
    OffscreenTarget target{540, 960};
    const auto assets = AssetFolder::Locate();
    ASSERT_TRUE(assets);
    MissingAssetLog missing;
    SceneRenderer renderer(target.Renderer(), &*assets, missing);
    Scene scene;
    FrameLoop loop{scene};
    ZuvoTools& tools = scene.CreateNode(ZuvoTools::kNodeName).AddComponent<ZuvoTools>();
    // The view under test belongs to the ads object, which is built before the pictures are
    // prepared.
    ZuvoTestAds ads(scene, nullptr, {});
    renderer.PrepareImages();
    // Loading may rasterise as much as it likes, so the count after preparation is the baseline,
    // not zero.
    const std::size_t prepared = renderer.Images().Rasterisations();

    // Four rounds of four samples give sixteen showings, and so more chances for the random choice
    // to reach different pictures.
    for (int round = 0; round < 4; ++round) {  // the pictures are drawn at random
        for (Sample sample :
             {Sample::Banner, Sample::Patch, Sample::Interstitial, Sample::RewardVideo}) {
            ads.View().Show(sample, 1, "30");
            // The frame has to be stepped and rendered between Show and Hide, or the sample would
            // never be drawn and the count would prove nothing.
            loop.Step(1.0 / 60.0);
            renderer.Render(scene.Root());
            ads.View().Hide(sample);
        }
    }
    tools.ShowToast("Advertisement request failed", 70);
    loop.Step(1.0 / 60.0);
    renderer.Render(scene.Root());
    EXPECT_EQ(renderer.Images().Rasterisations(), prepared);
    // A picture that was not found might leave the count unchanged too, so the log of missing
    // assets must also stay empty.
    EXPECT_EQ(missing.ReportedCount(), 0u);
}

}  // namespace
}  // namespace slidefall
