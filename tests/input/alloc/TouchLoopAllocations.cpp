// Runs the touch loop through taps, drags, swipes, several fingers and the mouse, then again with
// every operator new counted: the second round must allocate nothing. Its own program, because it
// replaces the global allocation functions.

#include <cstdio>
#include <cstdlib>

#include "TouchTestWorld.h"
#include "input/Touchable.h"

#include "AllocationCounter.h"

namespace slidefall {
namespace {

void PlayRound(TouchWorld& world) {
    // Two fingers: one taps, one drags far (a swipe), overlapping.
    for (int repeat = 0; repeat < 3; ++repeat) {
        world.source.SetTouch(3, {500, 900});
        world.source.SetTouch(4, {500, 500});
        world.Frame();
        for (int step = 1; step <= 3; ++step) {
            world.source.SetTouch(4, {500.0f + 40.0f * step, 500});
            world.Frame();
        }
        world.source.LiftTouch(3);
        world.Frame();
        world.source.LiftTouch(4);
        world.Frames(2);
    }
    // The mouse: a long press with a drag.
    world.source.SetMouseButton(0, true);
    for (int step = 0; step < 8; ++step) {
        world.source.SetMousePosition({200.0f + step, 300});
        world.Frame();
    }
    world.source.SetMouseButton(0, false);
    // Long enough without contact for an idle event.
    world.Frames(45);
}

int Run() {
    TouchWorld world;
    // Both fingers land on it; the mouse presses beside it.
    world.Target("block", {0, 0}, {400, 400}).AddComponent<Touchable>(world.manager);
    int events = 0;
    auto count = [&events](TouchFinger&) { ++events; };
    world.manager.OnTouchDown.Add(count);
    world.manager.OnTouchMove.Add(count);
    world.manager.OnTouchUp.Add(count);
    world.manager.OnTouchTap.Add(count);
    world.manager.OnTouchSwipe.Add(count);
    int idles = 0;
    world.manager.OnIdle.Add([&idles] { ++idles; });

    PlayRound(world);
    const int warmEvents = events;
    const long before = alloc::Allocations();
    PlayRound(world);
    const long allocations = alloc::Allocations() - before;

    const int roundEvents = events - warmEvents;
    if (roundEvents != warmEvents || idles != 2) {
        std::printf("rounds differ: %d then %d events, %d idle events\n", warmEvents, roundEvents,
                    idles);
        return 1;
    }
    std::printf("%d events per round, %ld allocations in the counted round\n", roundEvents,
                allocations);
    return allocations == 0 ? 0 : 1;
}

}  // namespace
}  // namespace slidefall

int main() {
    return slidefall::Run();
}
