#pragma once

// Tweens: a property of a node (position, scale, rotation, opacity, width, size) or a plain number
// runs to a target value over a duration, with a delay, an ease, loops (restart or yoyo, a count or
// endless), an id, and update and completion callbacks, on game or unscaled time. Sequences chain
// tweens (Append), run them side by side (Join), wait (AppendInterval) and call back
// (AppendCallback). A tween captures its start value when it starts (after its delay). A tween
// whose target is destroyed dies without touching it; one whose target is inactive waits. Tweens
// made during a frame start counting in the next frame.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ease.h"
#include "engine/GameClock.h"
#include "engine/Geometry.h"

namespace slidefall {

class Logger;
class Node;
class TweenManager;

enum class LoopType { Restart, Yoyo };

// A handle on a tween or a sequence. Copies refer to the same tween; once it has completed or been
// killed the handle is inactive and every call on it does nothing.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // count: how many times it plays; -1 plays forever. Yoyo plays every second loop backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetId(std::string_view id);
    // For sequences and number tweens: the node they belong to; they wait while it is inactive
    // and die with it.
    Tween& SetTarget(Node& node);
    // Runs on unscaled time (a time scale of 0 does not stop it). Taken from the outer sequence
    // for nested tweens.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Sequences only. A tween added to a sequence is played by it and no longer on its own; build
    // an inner sequence completely before adding it to an outer one.
    Tween& Append(Tween tween);
    Tween& Join(Tween tween);  // starts with the last appended tween
    Tween& Insert(float at, Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(std::function<void()> callback);
    Tween& InsertCallback(float at, std::function<void()> callback);

    // Stops it; with complete, first jumps to the end and runs the completion callback.
    void Kill(bool complete = false);

    friend bool operator==(const Tween& a, const Tween& b) = default;

private:
    friend class TweenManager;
    Tween(TweenManager* owner, std::uint32_t index, std::uint32_t generation)
        : owner_(owner), index_(index), generation_(generation) {}
    // Runs change on the tween's state while it is alive.
    template <class Change>
    Tween& Edit(Change&& change);

    TweenManager* owner_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

class TweenManager {
public:
    TweenManager(const GameClock& clock, Logger*& log);

    Tween MoveX(Node& node, float x, float duration);
    Tween MoveY(Node& node, float y, float duration);
    Tween Move(Node& node, Vec2 position, float duration);
    Tween Scale(Node& node, Vec2 scale, float duration);
    Tween Scale(Node& node, float scale, float duration) {
        return Scale(node, {scale, scale}, duration);
    }
    // Local rotation to an angle, or by an angle from where it stands when the tween starts.
    Tween RotateTo(Node& node, float degrees, float duration);
    Tween RotateBy(Node& node, float degrees, float duration);
    // Opacity of the node and so of its whole subtree (images, labels, groups); clamped to 0..1.
    Tween Fade(Node& node, float opacity, float duration);
    Tween Width(Node& node, float width, float duration);
    Tween Size(Node& node, Vec2 size, float duration);
    // A value from `from` to `to`, handed to onValue at every step.
    Tween Number(double from, double to, float duration, std::function<void(double)> onValue);
    Tween Sequence();

    // Stops every tween with this id (or on this node, including sequences that move it); returns
    // how many. With complete, each first jumps to its end and runs its completion callback.
    int Kill(std::string_view id, bool complete = false);
    int KillTarget(const Node& node, bool complete = false);
    bool IsTweening(std::string_view id) const;
    bool IsTweening(const Node& node) const;
    std::size_t ActiveCount() const;

    // The timed stage of the frame.
    void Advance();
    // Kills the tweens touching a node marked destroyed; the scene calls it before freeing nodes.
    void PurgeDestroyedTargets();

private:
    friend class Tween;

    enum class Property {
        None,
        X,
        Y,
        Position,
        Scale,
        RotateTo,
        RotateBy,
        Opacity,
        Width,
        Size,
        Number
    };

    struct Item {
        double start;
        std::uint32_t tween;  // slot of the nested tween, unless it is a callback
        bool isCallback;
        std::function<void()> callback;
    };

    struct Slot {
        std::uint32_t generation = 0;
        bool inUse = false;
        bool alive = false;
        bool nested = false;
        bool isSequence = false;
        Property property = Property::None;
        Node* target = nullptr;
        double from[2] = {0, 0};
        double to[2] = {0, 0};
        bool fromGiven = false;
        double duration = 0;
        double delay = 0;
        Ease ease = kDefaultEase;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        TimeKind timeKind = TimeKind::Game;
        std::string id;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        std::function<void(double)> onValue;
        std::vector<Item> items;
        double lastAppendStart = 0;
        // Playing state.
        std::uint64_t createdFrame = 0;
        double elapsed = 0;
        bool started = false;
        bool completeFired = false;
        long long lastLoop = 0;
        double lastPlay = -1;  // position in the loop last shown; -1 before the first
    };

    Tween Create(Property property, Node* target, float duration);
    Slot* Live(const Tween& handle);
    const Slot* Live(const Tween& handle) const;
    void Nest(Slot& sequence, const Tween& child, double start);

    double LoopLength(const Slot& slot) const;
    double Span(const Slot& slot) const;
    // Shows the tween at time t after its delay; true when that is its end.
    bool Goto(std::uint32_t index, double t, bool fire);
    void Show(std::uint32_t index, double play, bool fire);
    void ShowSequence(std::uint32_t index, double from, double to, bool fire);
    void ShowChild(const Item& item, double local, bool fire);
    void CaptureStart(Slot& slot);
    void Apply(Slot& slot, double eased);
    void Complete(std::uint32_t index);
    void KillSlot(std::uint32_t index);
    void FreeSlot(std::uint32_t index);
    bool Touches(const Slot& slot, const Node& node) const;
    bool TouchesDestroyed(const Slot& slot) const;
    void Call(const std::function<void()>& callback);
    void Report(const char* what);

    const GameClock& clock_;
    Logger*& log_;
    std::deque<Slot> slots_;  // stable addresses: callbacks may add tweens while one plays
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;  // top-level tweens in creation order
};

}  // namespace slidefall
