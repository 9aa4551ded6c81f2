/*
 * Simulates sound playback as a small state machine driven by Update() time, with nothing sent to
 * a device. The backend and its players hold one Shared block together: a player lists itself
 * there on construction and removes itself on destruction. Update() walks that list and advances
 * each player, which stops itself once its clip's time is used up. A clip is just a name and an
 * empty flag, and an empty one never starts playing.
 */
#include "engine/NullAudioBackend.h"

#include <algorithm>
#include <vector>

#include "engine/AssetFolder.h"
#include "engine/MissingAssetLog.h"

namespace slidefall {

namespace {

class NullClip final : public AudioClip {
public:
    NullClip(std::string name, bool empty) : name_(std::move(name)), empty_(empty) {}
    const std::string& Name() const override { return name_; }
    bool IsEmpty() const override { return empty_; }

private:
    std::string name_;
    bool empty_;
};

class NullPlayer;

}  // namespace

// Held by shared_ptr from the backend and its players, so a player destroyed after the backend can
// still take itself off the list. The raw pointers own nothing.
struct NullAudioBackend::Shared {
    double clipSeconds = 0.0;
    bool applicationPaused = false;
    std::vector<NullPlayer*> players;
};

namespace {

class NullPlayer final : public AudioPlayer {
public:
    explicit NullPlayer(std::shared_ptr<NullAudioBackend::Shared> shared)
        : shared_(std::move(shared)) {
        shared_->players.push_back(this);
    }
    ~NullPlayer() override { std::erase(shared_->players, this); }

    void SetClip(std::shared_ptr<const AudioClip> clip) override {
        Stop();
        clip_ = std::move(clip);
    }
    const AudioClip* Clip() const override { return clip_.get(); }
    void SetLoop(bool loop) override { loop_ = loop; }
    bool Loop() const override { return loop_; }
    void SetVolume(float volume) override { volume_ = std::clamp(volume, 0.0f, 1.0f); }
    float Volume() const override { return volume_; }
    void SetMute(bool mute) override { mute_ = mute; }
    bool Mute() const override { return mute_; }

    // Resuming from a pause keeps the elapsed time; a call in any other state starts again from
    // zero, even while playing. Without a clip, or with an empty one, the player ends up stopped.
    void Play() override {
        if (state_ == State::Paused) {
            state_ = State::Playing;
            return;
        }
        elapsed_ = 0.0;
        state_ = clip_ != nullptr && !clip_->IsEmpty() ? State::Playing : State::Stopped;
    }
    void Pause() override {
        if (state_ == State::Playing) state_ = State::Paused;
    }
    void Stop() override { state_ = State::Stopped; }
    bool IsPlaying() const override { return state_ == State::Playing; }

    // Time spent looping is not counted, so a looping player runs until it is stopped or its loop
    // is turned off. With clipSeconds 0.5 and steps of 0.2, elapsed_ goes 0.2, 0.4, 0.6 and the
    // third step stops it.
    void Advance(double seconds, double clipSeconds) {
        if (state_ != State::Playing || loop_) return;
        elapsed_ += seconds;
        if (elapsed_ >= clipSeconds) state_ = State::Stopped;
    }

private:
    enum class State { Stopped, Playing, Paused };

    std::shared_ptr<NullAudioBackend::Shared> shared_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    State state_ = State::Stopped;
    double elapsed_ = 0.0;
};

}  // namespace

NullAudioBackend::NullAudioBackend(double clipSeconds, const AssetFolder* folder,
                                   MissingAssetLog* log)
    : shared_(std::make_shared<Shared>()), folder_(folder), log_(log) {
    shared_->clipSeconds = std::max(clipSeconds, 0.0);
}

NullAudioBackend::~NullAudioBackend() = default;

std::shared_ptr<const AudioClip> NullAudioBackend::LoadClip(const std::string& name) {
    bool empty = false;
    if (folder_ != nullptr && folder_->AudioFile(name).empty()) {
        empty = true;
        if (log_ != nullptr) log_->Report("sound", name, "no file under Audio/");
    }
    return std::make_shared<NullClip>(name, empty);
}

std::unique_ptr<AudioPlayer> NullAudioBackend::CreatePlayer() {
    return std::make_unique<NullPlayer>(shared_);
}

void NullAudioBackend::SetApplicationPaused(bool paused) {
    shared_->applicationPaused = paused;
}

void NullAudioBackend::Update(double unscaledSeconds) {
    // The negated test also turns away NaN, which would stick in elapsed_ and keep the clip from
    // ending.
    if (shared_->applicationPaused || !(unscaledSeconds > 0.0)) return;
    for (NullPlayer* player : shared_->players)
        player->Advance(unscaledSeconds, shared_->clipSeconds);
}

std::size_t NullAudioBackend::PlayerCount() const {
    return shared_->players.size();
}

}  // namespace slidefall
