/*
 * Drives the audio manager against a null backend and an in-memory store, and checks which
 * settings are saved, how players move between the used and idle lists, and how the music player's
 * mute, play state and volume follow the switches. Every case calls InitData before it plays or
 * switches anything, because that call reads the stored settings or creates them on a first run.
 * Sounds end when the backend is updated, but their players are collected only by a later check,
 * either called directly or run by the frame loop.
 */
#include "manager/BackendManagerAudio.h"

#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/NullAudioBackend.h"
#include "engine/Scene.h"
#include "models/AFData.h"
#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"

namespace slidefall {
namespace {

class BackendManagerAudioTest : public ::testing::Test {
protected:
    // Ends every one-shot sound at the next backend update.
    void EndSounds() {
        // The order matters: the update lets the sounds finish, and the check can only collect
        // players that have finished.
        backend.Update(0.01);
        audio.CheckPlayEnd();
    }

    // Members are built from top to bottom and destroyed in reverse. The audio manager is handed
    // the three objects it works on, so it has to stay last.
    NullAudioBackend backend;
    MemoryKeyValueStore store;
    ManagerLocalData localData{store};
    AFData afData;
    BackendManagerAudio audio{backend, localData, afData};
};

TEST_F(BackendManagerAudioTest, FirstRunStoresBothSwitchesOnAndFullVolumesDurably) {
    audio.InitData();
    // Read from the store as a new launch would find it, so a default that was set but not flushed
    // would fail here.
    const MemoryKeyValueStore relaunched = store.Relaunched();
    EXPECT_EQ(relaunched.GetString(kMusicOnOffKey), "on");
    EXPECT_EQ(relaunched.GetString(kSoundOnOffKey), "on");
    EXPECT_EQ(relaunched.GetFloat(kMusicVolumeKey), 1.0f);
    EXPECT_EQ(relaunched.GetFloat(kSoundVolumeKey), 1.0f);
    // Writing the defaults does not count as a change of the switch: the flag stays down and no AF
    // record is saved.
    EXPECT_FALSE(afData.setting_sound);
    EXPECT_FALSE(localData.HaveData(kAFKey));
}

TEST_F(BackendManagerAudioTest, StoredSettingsAreReadBackWithoutBeingRewritten) {
    // The sound volume is left out on purpose: with the other settings present this is no first
    // run, so the missing key reads as 0 and not as the full volume of 1.
    store.SetString(kMusicOnOffKey, "off");
    store.SetString(kSoundOnOffKey, "on");
    store.SetFloat(kMusicVolumeKey, 0.2f);
    store.Flush();
    audio.InitData();
    EXPECT_FALSE(audio.GetMusicEnabled());
    EXPECT_TRUE(audio.GetSoundEnabled());
    EXPECT_EQ(audio.MusicVolume(), 0.2f);
    EXPECT_EQ(audio.SoundVolume(), 0.0f);  // absent key
    // The single flush is the test's own, made before InitData.
    EXPECT_EQ(store.FlushCount(), 1);
}

TEST_F(BackendManagerAudioTest, EightSoundsEndingTogetherLeaveSevenIdlePlayers) {
    audio.InitData();
    for (int i = 0; i < 8; ++i) audio.PlaySound("clear_1", 0);
    EXPECT_EQ(audio.UsedPlayerCount(), 8u);
    EXPECT_EQ(backend.PlayerCount(), 8u);
    EndSounds();
    // The idle list keeps at most seven here: the eighth finished player is removed from the
    // backend too, which takes its count from 8 to 7.
    EXPECT_EQ(audio.IdlePlayerCount(), 7u);
    EXPECT_EQ(audio.UsedPlayerCount(), 0u);
    EXPECT_EQ(backend.PlayerCount(), 7u);
    // Idle players are reused before any new one is made; the clip was loaded once.
    audio.PlaySound("clear_1", 0);
    EXPECT_EQ(backend.PlayerCount(), 7u);
    EXPECT_EQ(audio.IdlePlayerCount(), 6u);
    EXPECT_EQ(audio.CachedClipCount(), 1u);
}

TEST_F(BackendManagerAudioTest, OkPlaysAtItsOwnVolumeAndOtherSoundsAtTheSoundVolume) {
    audio.InitData();
    audio.SetSoundVolume(0.6f);
    struct Case {
        const char* name;
        float argument;
        float expected;
    };
    // Arguments of zero and below must not reach the player for the other names: both end at the
    // 0.6 set above, while "ok" keeps its 0.3.
    for (const Case c :
         {Case{"ok", 0.3f, 0.3f}, Case{"userMove", 0.0f, 0.6f}, Case{"blockUp", -1.0f, 0.6f}}) {
        audio.PlaySound(c.name, c.argument);
        ASSERT_NE(audio.LastSoundPlayer(), nullptr);
        EXPECT_FLOAT_EQ(audio.LastSoundPlayer()->Volume(), c.expected) << c.name;
    }
}

TEST_F(BackendManagerAudioTest, MusicStartedWhileOffIsMutedAndPausedUntilTurnedOn) {
    // All four keys are stored, so that InitData does not take this for a first run and turn the
    // music on.
    store.SetString(kMusicOnOffKey, "off");
    store.SetString(kSoundOnOffKey, "on");
    store.SetFloat(kMusicVolumeKey, 1.0f);
    store.SetFloat(kSoundVolumeKey, 1.0f);
    audio.InitData();
    // Set before any music player exists; the player made by PlayMusic has to pick the value up.
    audio.SetMusicVolume(0.2f);
    audio.PlayMusic("bg", 0);
    const AudioPlayer* music = audio.MusicPlayer();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->Mute());
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(music->Volume(), 0.2f);
    audio.ResumeBgm();  // resuming while off plays silently
    EXPECT_TRUE(music->Mute());
    // The switch moves mute and play state together on the same player, so the pointer taken above
    // stays valid for all the checks.
    audio.SetMusicOn(false);
    EXPECT_FALSE(music->Mute());
    EXPECT_TRUE(music->IsPlaying());
    audio.SetMusicOff();
    EXPECT_TRUE(music->Mute());
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(BackendManagerAudioTest, SwitchChangesRaiseTheSoundFlagOnceAndEverySwitchIsFlushed) {
    audio.InitData();
    // InitData flushes the first-run defaults itself, so the checks below compare differences and
    // not totals.
    const int flushesAfterInit = store.FlushCount();
    audio.SetSoundOff();
    EXPECT_TRUE(afData.setting_sound);
    EXPECT_EQ(store.Relaunched().GetString(kSoundOnOffKey), "off");
    const std::string afAfterFirst = store.Relaunched().GetString(kAFKey);
    EXPECT_FALSE(afAfterFirst.empty());
    const int flushesAfterFirst = store.FlushCount();
    EXPECT_EQ(flushesAfterFirst - flushesAfterInit, 2);  // the switch, then the flag
    audio.SetSoundOn(false);
    EXPECT_EQ(store.FlushCount() - flushesAfterFirst, 1);  // the flag is not saved again
    EXPECT_EQ(store.Relaunched().GetString(kSoundOnOffKey), "on");
}

TEST_F(BackendManagerAudioTest, TheFrameCheckOnTheCarrierRecyclesFinishedSounds) {
    Scene scene;
    FrameLoop loop{scene};
    audio.InitData();
    audio.WatchOn(scene.CreateNode("GamePlayDialog"));
    audio.PlaySound("userMove", 0);
    audio.PlaySound("blockUp", 0);
    // The sounds are ended by hand, but CheckPlayEnd is not called: the frame step alone has to
    // move both players to the idle list.
    backend.Update(0.01);
    loop.Step(1.0 / 60.0);
    EXPECT_EQ(audio.UsedPlayerCount(), 0u);
    EXPECT_EQ(audio.IdlePlayerCount(), 2u);
}

TEST_F(BackendManagerAudioTest, SoundsAreDroppedWhileSoundIsOff) {
    audio.InitData();
    audio.SetSoundOff();
    audio.PlaySound("userMove", 0);
    // The sound is refused before a player is made, so nothing is left to collect or to play
    // later.
    EXPECT_EQ(audio.UsedPlayerCount(), 0u);
    EXPECT_EQ(backend.PlayerCount(), 0u);
}

TEST_F(BackendManagerAudioTest, MusicStartedTwiceKeepsOneTrackPlaying) {
    audio.InitData();
    audio.PlayMusic("bg", 0);
    audio.PlayMusic("bg", 0);
    // The music player counts as a used one, so a count of 1 shows that the second start left no
    // other track behind.
    EXPECT_EQ(audio.UsedPlayerCount(), 1u);
    EXPECT_EQ(backend.PlayerCount(), 1u);  // the old music player was stopped and reused
    EXPECT_TRUE(audio.MusicPlayer()->IsPlaying());
    // The music player is never handed back by the end-of-sound check.
    EndSounds();
    EXPECT_EQ(audio.UsedPlayerCount(), 1u);
}

}  // namespace
}  // namespace slidefall
