#pragma once

// Plays animation clips on its node, standing in for skeletal animations (a named clip on track 0,
// once or looping) and animator states (a clip played from the start with its own loop flag). A
// completion event carrying the clip's name goes to every listener when a clip played once ends and
// at the end of each pass of a looping clip; a listener may start another clip. Advances on game
// time while live; an inactive node holds its clip where it is.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"

namespace slidefall {

class AnimationPlayer final : public ComponentOf<AnimationPlayer> {
public:
    using CompleteListener = std::function<void(const std::string& clipName)>;

    AnimationPlayer() = default;
    explicit AnimationPlayer(std::vector<std::shared_ptr<const AnimationClip>> clips)
        : clips_(std::move(clips)) {}
    // A copy for an instance of a template shares the clips, keeps nothing that is playing and has
    // no listeners.
    AnimationPlayer(const AnimationPlayer& other) : ComponentOf(other), clips_(other.clips_) {}

    void AddClip(std::shared_ptr<const AnimationClip> clip) { clips_.push_back(std::move(clip)); }
    bool HasClip(std::string_view name) const { return FindClip(name) != nullptr; }

    // Plays the named clip on track 0 (the only track), replacing what plays there, and shows its
    // first frame at once. False, logged, for another track or a clip that does not exist.
    bool SetAnimation(int track, std::string_view name, bool loop);
    // Plays the named state from its start, looping as the clip says.
    bool Play(std::string_view state);
    void Stop();

    bool IsPlaying() const { return current_ != nullptr; }
    // The name of the clip playing, or empty.
    std::string_view CurrentName() const;
    double Time() const { return time_; }

    void AddCompleteListener(CompleteListener listener) {
        listeners_.push_back(std::move(listener));
    }
    void ClearCompleteListeners() { listeners_.clear(); }

protected:
    bool IsTimed() const override { return true; }
    void AdvanceTime(const GameClock& clock) override;

private:
    const AnimationClip* FindClip(std::string_view name) const;
    bool Start(std::string_view name, bool loop, bool useClipLoop);
    void Complete(const AnimationClip& clip);

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::vector<CompleteListener> listeners_;
    const AnimationClip* current_ = nullptr;
    bool loop_ = false;
    double time_ = 0.0;
};

}  // namespace slidefall
