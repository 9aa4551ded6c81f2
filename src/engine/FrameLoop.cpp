/*
 * Runs one frame by interleaving hook stages with the scene's own updates, on a clock advanced
 * first so that the stages see the new time.
 */
#include "engine/FrameLoop.h"

#include <algorithm>

#include "engine/Scene.h"

namespace slidefall {

FrameLoop::FrameLoop(Scene& scene) : scene_(scene) {
    for (auto& list : hooks_) list.reserve(4);
}

void FrameLoop::AddHook(FrameStage stage, FrameHook& hook) {
    hooks_[static_cast<std::size_t>(stage)].push_back(&hook);
}

void FrameLoop::RemoveHook(FrameHook& hook) {
    for (auto& list : hooks_) list.erase(std::remove(list.begin(), list.end(), &hook), list.end());
}

void FrameLoop::RunHooks(FrameStage stage) {
    const auto& list = hooks_[static_cast<std::size_t>(stage)];
    // Indexing with a fresh size check keeps the loop valid when a hook adds another to this
    // stage; the newcomer runs in the same frame.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->RunFrameStage(stage);
}

void FrameLoop::Step(double dt) {
    scene_.Clock().Advance(dt);
    RunHooks(FrameStage::PlatformEvents);
    RunHooks(FrameStage::Touch);
    scene_.UpdateComponents();
    RunHooks(FrameStage::Tasks);
    scene_.AdvanceTimed();
    RunHooks(FrameStage::LateTasks);
    scene_.FlushDestroyed();
}

}  // namespace slidefall
