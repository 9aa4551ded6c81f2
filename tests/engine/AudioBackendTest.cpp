/*
 * Runs the game's sound interface against two backends: one that makes no sound and keeps time
 * only through Update, and one that plays through SDL_mixer on SDL's dummy driver. In both, a test
 * loads a clip by name, gives it to a player and watches IsPlaying as the player is started,
 * paused and stopped. The silent backend's tests can name exact times, while the mixer's check
 * only states. Between them stand the tests for opening the mixer when the device or the library
 * fails, where the answer is a null backend and one warning.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TempAssets.h"
#include "engine/AssetFolder.h"
#include "engine/Log.h"
#include "engine/MissingAssetLog.h"
#include "engine/MixerAudioBackend.h"
#include "engine/NullAudioBackend.h"

namespace slidefall {
namespace {

// A mono 16-bit WAV of silence lasting the given seconds.
std::string SilentWav(double seconds) {
    const std::uint32_t rate = 22050;
    // Fractions of a sample are cut off. One second gives 22050 samples and 44100 bytes of sound,
    // after a header of 44 bytes.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::string wav;
    // WAV numbers are stored low byte first whatever the machine's own order, so they are written
    // byte by byte: 22050 (0x5622) becomes 22 56 00 00.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&](std::uint16_t v) {
        wav += static_cast<char>(v & 0xff);
        wav += static_cast<char>(v >> 8);
    };
    wav += "RIFF";
    // The size leaves out the 8 bytes up to and including itself, so 36 of the 44 header bytes
    // count.
    put32(36 + dataBytes);
    wav += "WAVEfmt ";
    // The length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(rate);
    // Bytes per second, then bytes per sample, then bits per sample. They must agree with each
    // other: one channel of 16 bits is 2 bytes.
    put32(rate * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(dataBytes);
    wav.append(dataBytes, '\0');
    return wav;
}

// Every clip of this backend lasts the 0.5 s given here. The sound is over once 0.4 + 0.1 s have
// passed, at its length and not one update later.
TEST(NullAudioBackendTest, AOneShotSoundEndsAfterItsLength) {
    NullAudioBackend audio(0.5);
    auto player = audio.CreatePlayer();
    player->SetClip(audio.LoadClip("clear_1"));
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    audio.Update(0.4);
    EXPECT_TRUE(player->IsPlaying());
    audio.Update(0.1);
    EXPECT_FALSE(player->IsPlaying());
}

// One update of 100 s is far longer than a clip, yet a loop must survive it.
TEST(NullAudioBackendTest, LoopsPlayUntilStopped) {
    NullAudioBackend audio;
    auto player = audio.CreatePlayer();
    player->SetClip(audio.LoadClip("bg"));
    player->SetLoop(true);
    player->Play();
    audio.Update(100.0);
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
}

// The 5 s spent paused don't count: 0.5 s before the pause and twice 0.25 s after it make up the
// clip's 1 s. A Play that started over would still be playing at the end.
TEST(NullAudioBackendTest, PauseHoldsThePlaceAndPlayGoesOn) {
    NullAudioBackend audio(1.0);
    auto player = audio.CreatePlayer();
    player->SetClip(audio.LoadClip("countDown"));
    player->Play();
    audio.Update(0.5);
    player->Pause();
    EXPECT_FALSE(player->IsPlaying());
    audio.Update(5.0);
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    audio.Update(0.25);
    EXPECT_TRUE(player->IsPlaying());
    audio.Update(0.25);
    EXPECT_FALSE(player->IsPlaying());
}

// Volumes are held between 0 and 1. Muting is separate from playing, so a muted loop still counts
// as playing.
TEST(NullAudioBackendTest, VolumeIsClampedAndMuteKeepsPlaying) {
    NullAudioBackend audio;
    auto player = audio.CreatePlayer();
    player->SetVolume(1.7f);
    EXPECT_EQ(player->Volume(), 1.0f);
    player->SetVolume(-1.0f);
    EXPECT_EQ(player->Volume(), 0.0f);
    player->SetClip(audio.LoadClip("bg"));
    player->SetLoop(true);
    player->Play();
    player->SetMute(true);
    EXPECT_TRUE(player->Mute());
    EXPECT_TRUE(player->IsPlaying());
}

// Unlike Pause, the application's pause leaves IsPlaying true while time stands still: 3 s pass
// and the 0.5 s clip has not moved. Afterwards it still needs its full 0.5 s.
TEST(NullAudioBackendTest, TheBackgroundHoldsEverySound) {
    NullAudioBackend audio(0.5);
    auto player = audio.CreatePlayer();
    player->SetClip(audio.LoadClip("wind"));
    player->Play();
    audio.SetApplicationPaused(true);
    audio.Update(3.0);
    EXPECT_TRUE(player->IsPlaying());
    audio.SetApplicationPaused(false);
    audio.Update(0.5);
    EXPECT_FALSE(player->IsPlaying());
}

// Given a folder, the silent backend looks for the files, while without one it accepts any name,
// as the tests above rely on. A missing clip is an empty object and not null, so it can be handed
// to a player like any other. Loading it twice is reported once.
TEST(NullAudioBackendTest, AMissingClipPlaysNothingAndIsLoggedOnce) {
    TempAssets assets;
    assets.Write("Audio/ok.wav", SilentWav(0.1));
    const AssetFolder folder(assets.Root());
    MissingAssetLog log;
    NullAudioBackend audio(1.0, &folder, &log);
    auto player = audio.CreatePlayer();
    const auto missing = audio.LoadClip("nothing");
    audio.LoadClip("nothing");
    EXPECT_TRUE(missing->IsEmpty());
    EXPECT_FALSE(audio.LoadClip("ok")->IsEmpty());
    player->SetClip(missing);
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(log.ReportedCount(), 1u);
}

// The backend is destroyed at the end of the block, so a player must not reach back into it
// without knowing that it is gone.
TEST(NullAudioBackendTest, PlayersOutliveTheBackend) {
    std::unique_ptr<AudioPlayer> player;
    {
        NullAudioBackend audio;
        player = audio.CreatePlayer();
        player->SetClip(audio.LoadClip("bg"));
    }
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
}

// SDL_mixer on SDL's dummy audio driver: real channels, no sound card.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    // The driver has to be chosen before Open starts SDL's audio. Skipping here also keeps the
    // test bodies from running with a null backend.
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        assets.Write("Audio/long.wav", SilentWav(5.0));
        audio = MixerAudioBackend::Open(&folder, log, logged);
        if (audio == nullptr) GTEST_SKIP() << "no dummy audio driver";
    }

    std::unique_ptr<AudioPlayer> PlayerOf(const std::string& clip) {
        auto player = audio->CreatePlayer();
        player->SetClip(audio->LoadClip(clip));
        return player;
    }

    // The backend is declared last so that it is destroyed first, while the folder and logs it was
    // given still exist. The players are locals of the tests and are gone before it.
    TempAssets assets;
    AssetFolder folder{assets.Root()};
    MissingAssetLog log;
    MemoryLogger logged;
    std::unique_ptr<MixerAudioBackend> audio;
};

// With no device the game said nothing: it is told in one line of the game's log, naming SDL's
// reason, and the caller plays on without sound.
TEST(MixerAudioBackendOpenTest, NoAudioDeviceIsToldInOneLineOfTheGamesLog) {
    SDL_setenv("SDL_AUDIODRIVER", "bogus", 1);
    TempAssets assets;
    AssetFolder folder{assets.Root()};
    MissingAssetLog missing;
    MemoryLogger logged;
    EXPECT_EQ(MixerAudioBackend::Open(&folder, missing, logged), nullptr);
    ASSERT_EQ(logged.lines.size(), 1u);
    const std::string& line = logged.lines[0].message;
    EXPECT_EQ(logged.lines[0].level, LogLevel::Warning);
    // Finding the text at position 0 means that the line starts with it.
    EXPECT_EQ(line.rfind("audio: no device (", 0), 0u) << line;
    // The fixed text with empty brackets is the shortest line possible, so anything longer carries
    // a reason.
    EXPECT_GT(line.size(), std::string("audio: no device (); playing without sound").size())
        << "no reason: " << line;
    EXPECT_TRUE(line.ends_with("); playing without sound")) << line;
    // The variable belongs to the whole process, so the bogus driver must not be left for later
    // tests.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// SDL_mixer is opened when sound starts; a library that is missing, or lacks a function the game
// calls, leaves the game silent with one line naming what failed, and no audio subsystem held.
TEST(MixerAudioBackendOpenTest, AMixerThatCannotBeLoadedIsToldInOneLine) {
    struct Case {
        const char* library;
        const char* named;  // what the logged reason must mention
    };
    const Case cases[] = {
        {"libslidefall-no-such-mixer.so", "libslidefall-no-such-mixer.so"},
        {"libSDL2-2.0.so.0", "Mix_Init"},  // loads, yet holds no mixer
    };
    // With a driver that works, the library is the one thing left to fail.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempAssets assets;
    AssetFolder folder{assets.Root()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        MissingAssetLog missing;
        MemoryLogger logged;
        EXPECT_EQ(MixerAudioBackend::Open(&folder, missing, logged, true, c.library), nullptr);
        ASSERT_EQ(logged.lines.size(), 1u);
        const std::string& line = logged.lines[0].message;
        EXPECT_EQ(line.rfind("audio: cannot load SDL_mixer (", 0), 0u) << line;
        EXPECT_NE(line.find(c.named), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with("); playing without sound")) << line;
        // SDL's audio state is shared by the process, so a subsystem left running by an earlier
        // test would fail this check too.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
}

// The cut file keeps its 44-byte header, which promises 44100 bytes of sound, but only 56 of them
// follow. The other file has no WAV header at all. Both exist on disk, so it is loading them that
// must fail, with one report for each.
TEST_F(MixerAudioBackendTest, WavCutShortIsMissingAndLoggedNamingTheFile) {
    assets.Write("Audio/cut.wav", SilentWav(1.0).substr(0, 100));
    assets.Write("Audio/noise.wav", std::string(100, '\x5a'));
    for (const char* name : {"cut", "noise"}) {
        auto player = PlayerOf(name);
        player->Play();
        EXPECT_FALSE(player->IsPlaying()) << name;
    }
    EXPECT_EQ(log.ReportedCount(), 2u);
}

TEST_F(MixerAudioBackendTest, PlayPauseResumeStop) {
    auto player = PlayerOf("long");
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    player->Pause();
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
}

// SDL_mixer starts with 8 channels, so 40 sounds at once need more to be allocated. Stopping one
// player must leave its neighbour alone, even though they all share a clip.
TEST_F(MixerAudioBackendTest, MoreVoicesThanChannelsAllPlay) {
    std::vector<std::unique_ptr<AudioPlayer>> players;
    const auto clip = audio->LoadClip("long");
    for (int i = 0; i < 40; ++i) {
        players.push_back(audio->CreatePlayer());
        players.back()->SetClip(clip);
        players.back()->SetVolume(0.1f);
        players.back()->Play();
    }
    for (const auto& player : players) EXPECT_TRUE(player->IsPlaying());
    players[3]->Stop();
    EXPECT_FALSE(players[3]->IsPlaying());
    EXPECT_TRUE(players[4]->IsPlaying());
}

// Two kinds of pause overlap here. Coming back from the background must resume the music but not
// the sound that was paused through its own player, so the two have to be remembered apart.
TEST_F(MixerAudioBackendTest, TheBackgroundSilencesButKeepsThemPlaying) {
    auto music = PlayerOf("long");
    auto paused = PlayerOf("long");
    music->SetLoop(true);
    music->Play();
    paused->Play();
    paused->Pause();
    audio->SetApplicationPaused(true);
    EXPECT_TRUE(music->IsPlaying());
    audio->SetApplicationPaused(false);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(paused->IsPlaying());  // paused by the game, stays paused
}

// The same rule as for the silent backend: the player holds an empty clip, not null, and Play does
// nothing with it.
TEST_F(MixerAudioBackendTest, AMissingClipPlaysNothing) {
    auto player = PlayerOf("none");
    ASSERT_NE(player->Clip(), nullptr);
    EXPECT_TRUE(player->Clip()->IsEmpty());
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(log.ReportedCount(), 1u);
}

}  // namespace
}  // namespace slidefall
