#include "engine/DeferredAudioBackend.h"

#include <gtest/gtest.h>

#include "engine/NullAudioBackend.h"

namespace slidefall {
namespace {

// The sound device opens after the first frame, or earlier when a sound is asked for; once.
TEST(DeferredAudioBackendTest, OpensOnceOnFirstUseOrWhenAskedAndKeepsAPauseFromBefore) {
    for (const bool openFirst : {true, false}) {
        int opened = 0;
        DeferredAudioBackend audio([&opened]() -> std::unique_ptr<AudioBackend> {
            ++opened;
            return std::make_unique<NullAudioBackend>(1.0);
        });
        audio.Update(0.5);
        audio.SetApplicationPaused(true);
        EXPECT_EQ(opened, 0);
        if (openFirst) audio.Open();
        const auto player = audio.CreatePlayer();
        player->SetClip(audio.LoadClip("bg"));
        audio.Open();
        EXPECT_EQ(opened, 1) << openFirst;
        audio.SetApplicationPaused(false);
        player->Play();
        audio.Update(0.5);
        EXPECT_TRUE(player->IsPlaying());
    }
}

}  // namespace
}  // namespace slidefall
