/*
 * Plays one clip at a time on a node. Starting finds the clip by name and poses the node at time
 * 0; AdvanceTime then adds game time, poses the node again and, at the end of a pass, wraps or
 * finishes the clip before the listeners are told. current_ points to a clip that clips_ keeps
 * alive, and null means nothing plays.
 */
#include "engine/AnimationPlayer.h"

#include <cmath>
#include <string>

#include "engine/GameClock.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace slidefall {

namespace {
// Sums of 1/60 s steps land a hair short of round durations.
constexpr double kSlack = 1e-7;
}  // namespace

const AnimationClip* AnimationPlayer::FindClip(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip->name == name) return clip.get();
    }
    return nullptr;
}

bool AnimationPlayer::SetAnimation(int track, std::string_view name, bool loop) {
    if (track != 0) {
        GetScene().Log().Warning("animation track " + std::to_string(track) + " on \"" +
                                 GetNode().Name() + "\": only track 0 plays");
        return false;
    }
    return Start(name, loop, false);
}

bool AnimationPlayer::Play(std::string_view state) {
    return Start(state, false, true);
}

bool AnimationPlayer::Start(std::string_view name, bool loop, bool useClipLoop) {
    const AnimationClip* clip = FindClip(name);
    // An unknown name leaves whatever is playing untouched.
    if (clip == nullptr) {
        GetScene().Log().Warning("\"" + GetNode().Name() + "\" has no animation \"" +
                                 std::string(name) + "\"");
        return false;
    }
    current_ = clip;
    loop_ = useClipLoop ? clip->loop : loop;
    time_ = 0.0;
    clip->Apply(GetNode(), 0.0f);
    return true;
}

void AnimationPlayer::Stop() {
    current_ = nullptr;
}

std::string_view AnimationPlayer::CurrentName() const {
    return current_ != nullptr ? std::string_view(current_->name) : std::string_view();
}

void AnimationPlayer::AdvanceTime(const GameClock& clock) {
    if (current_ == nullptr) return;
    const AnimationClip& clip = *current_;
    const double duration = clip.duration;
    time_ += clock.DeltaTime();
    if (time_ + kSlack < duration) {
        clip.Apply(GetNode(), static_cast<float>(time_));
        return;
    }
    // A looping clip of zero length cannot wrap, so it ends like a single play.
    if (loop_ && duration > 0.0) {
        time_ -= duration;
        // A 0.5 s clip at 1.3 s leaves 0.8, which fmod brings to 0.3. The slack can end a pass
        // slightly early and make the difference negative; that counts as 0.
        time_ = time_ < kSlack ? 0.0 : std::fmod(time_, duration);
        clip.Apply(GetNode(), static_cast<float>(time_));
    } else {
        time_ = duration;
        clip.Apply(GetNode(), clip.duration);
        // Cleared before the listeners run, so that a clip started by one of them is not wiped
        // afterwards.
        current_ = nullptr;
    }
    Complete(clip);
}

void AnimationPlayer::Complete(const AnimationClip& clip) {
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) listeners_[i](clip.name);
}

}  // namespace slidefall
