#pragma once

// One frame of the game, in order: platform events, touch loop, component updates, task list,
// timed work (delayed actions, tweens, animation clips, particles), late task list, end-of-frame
// destruction. Rendering follows, called by the platform runner after Step. Stages owned by other
// parts of the game plug in as hooks.

#include <array>
#include <cstddef>
#include <vector>

namespace slidefall {

class Scene;

// The hook points, in frame order.
enum class FrameStage { PlatformEvents, Touch, Tasks, LateTasks };

class FrameHook {
public:
    virtual ~FrameHook() = default;
    virtual void RunFrameStage(FrameStage stage) = 0;
};

class FrameLoop {
public:
    explicit FrameLoop(Scene& scene);

    Scene& GetScene() { return scene_; }

    // Hooks of one stage run in the order they were added. A hook must outlive the loop or be
    // removed first.
    void AddHook(FrameStage stage, FrameHook& hook);
    void RemoveHook(FrameHook& hook);

    // Advances the clock by dt seconds of real time and runs one frame.
    void Step(double dt);

private:
    void RunHooks(FrameStage stage);

    static constexpr std::size_t kStageCount = 4;
    Scene& scene_;
    std::array<std::vector<FrameHook*>, kStageCount> hooks_;
};

}  // namespace slidefall
