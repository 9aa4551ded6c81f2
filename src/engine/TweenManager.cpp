/*
 * Changes node properties and numbers over time, alone or arranged in sequences. Tweens live in
 * reused slots, and a Tween is a handle of index and generation that Live checks before use.
 * Advance adds the frame's time to the top-level tweens and passes it to Goto, which works out the
 * loop and has Show apply the position; a sequence drives its nested tweens through ShowSequence,
 * ShowChild and Goto again. Killing only marks slots dead, and the sweep at the end of Advance
 * frees them, so a callback may kill the tween that is calling it.
 */
#include "engine/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"

namespace slidefall {

namespace {
// Sums of 1/60 s steps land a hair short of round durations; this keeps "0.3 s" at 18 frames.
constexpr double kSlack = 1e-7;
// Steps a sequence holds without growing: each slot keeps this room from tween to tween, so the
// short sequences of effects (a flash, a shake, a wait and a call) never allocate once the game
// has as many slots as it uses at once.
constexpr std::size_t kSequenceRoom = 8;
}  // namespace

// ---- handle ----

bool Tween::IsActive() const {
    return owner_ != nullptr && owner_->Live(*this) != nullptr;
}

// Runs the change only on a live slot. On an empty or outdated handle a setter does nothing and
// still returns the handle, so chained calls need no check.
template <class Change>
Tween& Tween::Edit(Change&& change) {
    if (owner_ != nullptr) {
        if (TweenManager::Slot* slot = owner_->Live(*this)) change(*slot);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative delays become 0, and so does NaN, since it fails the comparison.
    return Edit([&](TweenManager::Slot& slot) { slot.delay = seconds > 0.0f ? seconds : 0.0; });
}

Tween& Tween::SetEase(Ease ease) {
    return Edit([&](TweenManager::Slot& slot) { slot.ease = ease; });
}

Tween& Tween::SetLoops(int count, LoopType type) {
    return Edit([&](TweenManager::Slot& slot) {
        // Any negative count means endless and is stored as -1; 0 is raised to 1, so a tween plays
        // at least once.
        slot.loops = count < 0 ? -1 : std::max(count, 1);
        slot.loopType = type;
    });
}

Tween& Tween::SetId(std::string_view id) {
    return Edit([&](TweenManager::Slot& slot) { slot.id.assign(id); });
}

Tween& Tween::SetTarget(Node& node) {
    return Edit([&](TweenManager::Slot& slot) {
        using Property = TweenManager::Property;
        // Only sequences and number tweens take a target here: it ties them to a node for pausing
        // and killing. For the others the target is the node they change, set at creation.
        if (slot.property == Property::None || slot.property == Property::Number)
            slot.target = &node;
    });
}

Tween& Tween::SetUnscaled(bool unscaled) {
    return Edit([&](TweenManager::Slot& slot) {
        // Counts for top-level tweens only, as a nested tween gets its time from its sequence.
        slot.timeKind = unscaled ? TimeKind::Unscaled : TimeKind::Game;
    });
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    return Edit([&](TweenManager::Slot& slot) { slot.onUpdate = std::move(callback); });
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    return Edit([&](TweenManager::Slot& slot) { slot.onComplete = std::move(callback); });
}

Tween& Tween::Append(Tween tween) {
    return Edit([&](TweenManager::Slot& slot) {
        // Remembers where this tween begins so that Join can start beside it. Append 0.3 s, Join
        // 0.5 s, Append again: the first two start at 0 and the third at 0.5.
        slot.lastAppendStart = slot.duration;
        owner_->Nest(slot, tween, slot.duration);
    });
}

Tween& Tween::Join(Tween tween) {
    return Edit([&](TweenManager::Slot& slot) { owner_->Nest(slot, tween, slot.lastAppendStart); });
}

Tween& Tween::Insert(float at, Tween tween) {
    return Edit([&](TweenManager::Slot& slot) { owner_->Nest(slot, tween, std::max(at, 0.0f)); });
}

Tween& Tween::AppendInterval(float seconds) {
    return Edit([&](TweenManager::Slot& slot) {
        // Leaves lastAppendStart alone, so a Join after the interval still starts with the tween
        // appended last.
        if (slot.isSequence && !slot.started) slot.duration += std::max(seconds, 0.0f);
    });
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
    return Edit([&](TweenManager::Slot& slot) {
        InsertCallback(static_cast<float>(slot.duration), std::move(callback));
    });
}

Tween& Tween::InsertCallback(float at, std::function<void()> callback) {
    return Edit([&](TweenManager::Slot& slot) {
        // Items are added only before the start. ShowSequence holds references into the list while
        // callbacks run, and a growing list could move them.
        if (!slot.isSequence || slot.started || !callback) return;
        const double start = std::max(at, 0.0f);
        slot.items.push_back({start, 0, true, std::move(callback)});
        // A callback past the end lengthens the sequence; play stops at the duration and would
        // otherwise not reach it.
        slot.duration = std::max(slot.duration, start);
    });
}

void Tween::Kill(bool complete) {
    TweenManager::Slot* slot = owner_ != nullptr ? owner_->Live(*this) : nullptr;
    if (slot == nullptr || slot->nested) return;  // nested tweens go with their sequence
    // Completing comes first because a dead slot no longer plays. If a callback in it kills this
    // tween, KillSlot below finds it dead and returns.
    if (complete) owner_->Complete(index_);
    owner_->KillSlot(index_);
}

// ---- manager ----

TweenManager::TweenManager(const GameClock& clock, Logger*& log) : clock_(clock), log_(log) {
    active_.reserve(256);
    free_.reserve(256);
}

// Finds the slot of a handle, or null once the tween is over. A handle of generation 2 stops
// matching when KillSlot raises the slot to 3, even after the slot is reused.
TweenManager::Slot* TweenManager::Live(const Tween& handle) {
    if (handle.owner_ != this || handle.index_ >= slots_.size()) return nullptr;
    Slot& slot = slots_[handle.index_];
    return slot.alive && slot.generation == handle.generation_ ? &slot : nullptr;
}

const TweenManager::Slot* TweenManager::Live(const Tween& handle) const {
    return const_cast<TweenManager*>(this)->Live(handle);
}

// Takes a freed slot before adding one. FreeSlot has reset it to defaults except for its
// generation and spare capacity, so only the fields that differ are set here. A callback may get
// here while Goto holds a Slot reference, so slots_ has to keep its elements in place as it grows.
Tween TweenManager::Create(Property property, Node* target, float duration) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        slots_.emplace_back().items.reserve(kSequenceRoom);
        index = static_cast<std::uint32_t>(slots_.size() - 1);
    }
    Slot& slot = slots_[index];
    slot.inUse = true;
    slot.alive = true;
    slot.property = property;
    slot.target = target;
    slot.duration = duration > 0.0f ? duration : 0.0;
    slot.createdFrame = clock_.FrameCount();
    active_.push_back(index);
    return Tween(this, index, slot.generation);
}

Tween TweenManager::MoveX(Node& node, float x, float duration) {
    Tween tween = Create(Property::X, &node, duration);
    slots_[tween.index_].to[0] = x;
    return tween;
}

Tween TweenManager::MoveY(Node& node, float y, float duration) {
    Tween tween = Create(Property::Y, &node, duration);
    slots_[tween.index_].to[0] = y;
    return tween;
}

Tween TweenManager::Move(Node& node, Vec2 position, float duration) {
    Tween tween = Create(Property::Position, &node, duration);
    slots_[tween.index_].to[0] = position.x;
    slots_[tween.index_].to[1] = position.y;
    return tween;
}

Tween TweenManager::Scale(Node& node, Vec2 scale, float duration) {
    Tween tween = Create(Property::Scale, &node, duration);
    slots_[tween.index_].to[0] = scale.x;
    slots_[tween.index_].to[1] = scale.y;
    return tween;
}

Tween TweenManager::RotateTo(Node& node, float degrees, float duration) {
    Tween tween = Create(Property::RotateTo, &node, duration);
    slots_[tween.index_].to[0] = degrees;
    return tween;
}

Tween TweenManager::RotateBy(Node& node, float degrees, float duration) {
    Tween tween = Create(Property::RotateBy, &node, duration);
    slots_[tween.index_].to[0] = degrees;  // the change; made absolute when the tween starts
    return tween;
}

Tween TweenManager::Fade(Node& node, float opacity, float duration) {
    Tween tween = Create(Property::Opacity, &node, duration);
    slots_[tween.index_].to[0] = opacity;
    return tween;
}

Tween TweenManager::Width(Node& node, float width, float duration) {
    Tween tween = Create(Property::Width, &node, duration);
    slots_[tween.index_].to[0] = width;
    return tween;
}

Tween TweenManager::Size(Node& node, Vec2 size, float duration) {
    Tween tween = Create(Property::Size, &node, duration);
    slots_[tween.index_].to[0] = size.x;
    slots_[tween.index_].to[1] = size.y;
    return tween;
}

Tween TweenManager::Number(double from, double to, float duration,
                           std::function<void(double)> onValue) {
    Tween tween = Create(Property::Number, nullptr, duration);
    Slot& slot = slots_[tween.index_];
    slot.from[0] = from;
    slot.to[0] = to;
    // The start value is known already; CaptureStart leaves number tweens alone.
    slot.fromGiven = true;
    slot.onValue = std::move(onValue);
    return tween;
}

Tween TweenManager::Sequence() {
    Tween tween = Create(Property::None, nullptr, 0.0f);
    slots_[tween.index_].isSequence = true;
    return tween;
}

// Puts a live, unstarted tween into a sequence at the given time. A refused tween is reported and
// left as it was, so it plays on its own.
void TweenManager::Nest(Slot& sequence, const Tween& child, double start) {
    Slot* nested = Live(child);
    if (!sequence.isSequence || sequence.started || nested == nullptr || nested == &sequence ||
        nested->nested || nested->started) {
        Report("a tween can join a sequence only once, before either starts");
        return;
    }
    nested->nested = true;
    sequence.items.push_back({start, child.index_, false, {}});
    // The child's span is added up here once: delay and loops have to be set on the child before
    // it joins, or the sequence's duration will not count them.
    sequence.duration = std::max(sequence.duration, start + Span(*nested));
    // The first child with a target lends it to the sequence, which then waits while that node is
    // inactive.
    if (sequence.target == nullptr) sequence.target = nested->target;
}

double TweenManager::LoopLength(const Slot& slot) const {
    return slot.duration;
}

double TweenManager::Span(const Slot& slot) const {
    return slot.delay + LoopLength(slot) * std::max(slot.loops, 1);
}

// Reads the start value when the tween first plays, not when it is made, so a delayed or later
// step goes on from where the node is by then.
void TweenManager::CaptureStart(Slot& slot) {
    Node* node = slot.target;
    if (slot.property == Property::Number || slot.property == Property::None) return;
    if (node == nullptr || node->IsDestroyed()) return;
    switch (slot.property) {
        case Property::X:
            slot.from[0] = node->Position().x;
            break;
        case Property::Y:
            slot.from[0] = node->Position().y;
            break;
        case Property::Position:
            slot.from[0] = node->Position().x;
            slot.from[1] = node->Position().y;
            break;
        case Property::Scale:
            slot.from[0] = node->Scale().x;
            slot.from[1] = node->Scale().y;
            break;
        case Property::RotateTo:
            slot.from[0] = node->Rotation();
            break;
        case Property::RotateBy:
            slot.from[0] = node->Rotation();
            // Turns the change into an end angle: a node at 30 degrees turned by 90 goes from 30
            // to 120. Goto runs this once per tween, so loops do not add the change again.
            slot.to[0] += slot.from[0];
            break;
        case Property::Opacity:
            slot.from[0] = node->Opacity();
            break;
        case Property::Width:
            slot.from[0] = node->Size().x;
            break;
        case Property::Size:
            slot.from[0] = node->Size().x;
            slot.from[1] = node->Size().y;
            break;
        case Property::None:
        case Property::Number:
            break;
    }
}

void TweenManager::Apply(Slot& slot, double eased) {
    Node* node = slot.target;
    // A number tween without a target passes this check and still reports its value; one tied to a
    // destroyed node falls silent.
    if (node != nullptr && node->IsDestroyed()) return;
    const float a = static_cast<float>(slot.from[0] + (slot.to[0] - slot.from[0]) * eased);
    const float b = static_cast<float>(slot.from[1] + (slot.to[1] - slot.from[1]) * eased);
    if (slot.property == Property::Number) {
        // Passed on as a double, because a float holds whole numbers exactly only up to 16777216.
        if (slot.onValue) slot.onValue(slot.from[0] + (slot.to[0] - slot.from[0]) * eased);
        return;
    }
    if (node == nullptr) return;
    switch (slot.property) {
        case Property::X:
            node->SetX(a);
            break;
        case Property::Y:
            node->SetY(a);
            break;
        case Property::Position:
            node->SetPosition(a, b);
            break;
        case Property::Scale:
            node->SetScale(Vec2{a, b});
            break;
        case Property::RotateTo:
        case Property::RotateBy:
            node->SetRotation(a);
            break;
        case Property::Opacity:
            node->SetOpacity(a);
            break;
        case Property::Width:
            node->SetWidth(a);
            break;
        case Property::Size:
            node->SetSize(a, b);
            break;
        case Property::None:
        case Property::Number:
            break;
    }
}

// Puts the tween at a position within one loop. A plain tween computes its value from that
// position alone, while a sequence also needs lastPlay, to know which items lie between the two.
// With no length the eased input is 1, the end value.
void TweenManager::Show(std::uint32_t index, double play, bool fire) {
    Slot& slot = slots_[index];
    if (slot.isSequence) {
        ShowSequence(index, slot.lastPlay, play, fire);
    } else {
        const double length = LoopLength(slot);
        Apply(slot, Evaluate(slot.ease, length > 0.0 ? play / length : 1.0));
    }
    slot.lastPlay = play;
}

// Plays the items between two positions, in list order going forward and in reverse going back.
// With fire false the nodes move but no callback runs. A callback may kill the sequence, so alive
// is checked before each item.
void TweenManager::ShowSequence(std::uint32_t index, double from, double to, bool fire) {
    Slot& slot = slots_[index];
    const std::size_t count = slot.items.size();
    if (to >= from) {
        for (std::size_t k = 0; k < count && slot.alive; ++k) {
            const Item& item = slot.items[k];
            if (item.isCallback) {
                // The open lower bound makes a callback fire once per pass: at 0.5 it fires on the
                // step from 0.4 to 0.5, not on the next from 0.5 to 0.6. The way back mirrors
                // this.
                if (fire && from < item.start && item.start <= to) Call(item.callback);
            } else if (to >= item.start && from < item.start + Span(slots_[item.tween])) {
                ShowChild(item, to - item.start, fire);
            }
        }
    } else {
        for (std::size_t k = count; k-- > 0 && slot.alive;) {
            const Item& item = slot.items[k];
            if (item.isCallback) {
                if (fire && to < item.start && item.start <= from) Call(item.callback);
            } else if (from > item.start && to < item.start + Span(slots_[item.tween])) {
                // The local time may be negative here; ShowChild clamps it to 0, which puts the
                // child back at its start value.
                ShowChild(item, to - item.start, fire);
            }
        }
    }
}

void TweenManager::ShowChild(const Item& item, double local, bool fire) {
    const Slot& child = slots_[item.tween];
    local = std::clamp(local, 0.0, Span(child));
    double t = local - child.delay;
    if (t < 0.0) {
        // Starting it now would capture the node's value too early.
        if (!child.started) return;  // still waiting for its delay
        t = 0.0;
    }
    Goto(item.tween, t, fire);
}

// Moves a tween to time t, counted after its delay, and returns true once it has reached its end
// and is still alive. Time may also go back when an outer sequence reverses or rewinds.
bool TweenManager::Goto(std::uint32_t index, double t, bool fire) {
    Slot& slot = slots_[index];
    if (!slot.started) {
        slot.started = true;
        slot.lastLoop = 0;
        // Below any item's start, so that callbacks and tweens at time 0 count as newly reached.
        slot.lastPlay = -1.0;
        CaptureStart(slot);
    }
    const double length = LoopLength(slot);
    const bool endless = slot.loops < 0;
    const bool yoyo = slot.loopType == LoopType::Yoyo;
    bool done = false;
    long long loop = 0;
    double pos = 0.0;
    if (length <= 0.0) {
        done = true;  // nothing to play: straight to the end, even when looping forever
    } else if (!endless && t >= length * slot.loops - kSlack) {
        loop = slot.loops - 1;
        pos = length;
        done = true;
    } else {
        // With a length of 0.4, time 0.5 is loop 1 at position 0.1; a yoyo plays that loop
        // backwards and shows 0.3.
        loop = static_cast<long long>(std::floor(t / length));
        pos = std::clamp(t - static_cast<double>(loop) * length, 0.0, length);
    }

    if (loop < slot.lastLoop) slot.lastLoop = loop;  // an outer sequence went back in time
    const long long behind = loop - slot.lastLoop;
    // After a long frame at most three loops are caught up one by one. From loop 0 to loop 9,
    // lastLoop jumps to 6, and loops 6, 7 and 8 are finished below. Yoyo direction depends on odd
    // or even, hence the even jump; callbacks in skipped loops do not fire.
    if (behind > 3) slot.lastLoop += (behind - 2) & ~1LL;  // skip whole loops, keeping the parity
    while (slot.lastLoop < loop) {
        const bool reversed = yoyo && (slot.lastLoop % 2 != 0);
        Show(index, reversed ? 0.0 : length, fire);  // finish the loop in progress
        if (!slot.alive) return false;
        ++slot.lastLoop;
        if (!yoyo) {
            // Puts the nested tweens back at their start without callbacks, so the next pass
            // begins from the same state. A yoyo needs no rewind, as it turns round where it
            // stands.
            if (slot.isSequence) ShowSequence(index, slot.lastPlay, 0.0, false);  // rewind
            slot.lastPlay = -1.0;
        }
    }
    const double play =
        (length > 0.0 && yoyo && loop % 2 != 0) ? length - pos : (length > 0.0 ? pos : 0.0);
    Show(index, play, fire);
    // Callbacks run inside Show and may have killed this tween. The slot can still be read, as it
    // is freed only in Advance's sweep.
    if (!slot.alive) return false;

    if (fire && slot.onUpdate) Call(slot.onUpdate);
    if (!slot.alive) return false;
    // A finished child can be shown at its end again, so the flag keeps onComplete to one call.
    // Going back before the end clears it, and a looping sequence gets the call again on its next
    // pass.
    if (done && !slot.completeFired) {
        slot.completeFired = true;
        if (fire && slot.onComplete) Call(slot.onComplete);
    } else if (!done) {
        slot.completeFired = false;
    }
    return done;
}

// Jumps to the end with callbacks but leaves the slot alive; the callers kill it afterwards. A
// standard exception from a callback is logged here, so that kill still happens.
void TweenManager::Complete(std::uint32_t index) {
    Slot& slot = slots_[index];
    try {
        if (slot.loops >= 0) {
            Goto(index, LoopLength(slot) * slot.loops, true);
            return;
        }
        // An endless tween completes at the end of the loop it is in.
        if (!slot.started) {
            slot.started = true;
            CaptureStart(slot);
        }
        const bool reversed = slot.loopType == LoopType::Yoyo && slot.lastLoop % 2 != 0;
        Show(index, reversed ? 0.0 : LoopLength(slot), true);
        if (slot.alive && slot.onComplete) Call(slot.onComplete);
    } catch (const std::exception& error) {
        log_->Warning(std::string("tween callback failed: ") + error.what());
    }
}

// Ends a tween and those nested in it. Raising the generation cuts off the handles at once, while
// items and callbacks stay in place for code still running in them.
void TweenManager::KillSlot(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.alive) return;
    slot.alive = false;
    ++slot.generation;
    for (const Item& item : slot.items) {
        if (!item.isCallback) KillSlot(item.tween);
    }
}

void TweenManager::FreeSlot(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.inUse) return;
    for (const Item& item : slot.items) {
        if (!item.isCallback) FreeSlot(item.tween);
    }
    // The list and the id are taken out before the reset and put back empty, which releases what
    // the callbacks hold but keeps the memory.
    std::vector<Item> items = std::move(slot.items);
    std::string id = std::move(slot.id);
    items.clear();
    id.clear();
    // KillSlot has already raised the generation of a dead slot; a slot still alive is raised
    // here, so old handles stop matching either way.
    const std::uint32_t generation = slot.generation + (slot.alive ? 1 : 0);
    slot = Slot{};
    slot.generation = generation;
    slot.items = std::move(items);  // keep the capacity for the next tween in this slot
    slot.id = std::move(id);
    free_.push_back(index);
}

bool TweenManager::Touches(const Slot& slot, const Node& node) const {
    if (slot.target == &node) return true;
    for (const Item& item : slot.items) {
        if (!item.isCallback && Touches(slots_[item.tween], node)) return true;
    }
    return false;
}

bool TweenManager::TouchesDestroyed(const Slot& slot) const {
    if (slot.target != nullptr && slot.target->IsDestroyed()) return true;
    for (const Item& item : slot.items) {
        if (!item.isCallback && TouchesDestroyed(slots_[item.tween])) return true;
    }
    return false;
}

void TweenManager::Call(const std::function<void()>& callback) {
    if (callback) callback();
}

void TweenManager::Report(const char* what) {
    log_->Warning(what);
}

int TweenManager::Kill(std::string_view id, bool complete) {
    int killed = 0;
    // Completing can run callbacks that add tweens, so the loop goes by index and reads the size
    // anew. A tween started there under the same id is ended too.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t index = active_[i];
        Slot& slot = slots_[index];
        if (!slot.alive || slot.nested || slot.id != id) continue;
        if (complete) Complete(index);
        KillSlot(index);
        ++killed;
    }
    return killed;
}

int TweenManager::KillTarget(const Node& node, bool complete) {
    int killed = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t index = active_[i];
        Slot& slot = slots_[index];
        // A match on a nested tween's node ends the whole sequence, since nested tweens are not
        // killed singly.
        if (!slot.alive || slot.nested || !Touches(slot, node)) continue;
        if (complete) Complete(index);
        KillSlot(index);
        ++killed;
    }
    return killed;
}

bool TweenManager::IsTweening(std::string_view id) const {
    for (std::uint32_t index : active_) {
        const Slot& slot = slots_[index];
        if (slot.alive && !slot.nested && slot.id == id) return true;
    }
    return false;
}

bool TweenManager::IsTweening(const Node& node) const {
    for (std::uint32_t index : active_) {
        const Slot& slot = slots_[index];
        if (slot.alive && !slot.nested && Touches(slot, node)) return true;
    }
    return false;
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t count = 0;
    for (std::uint32_t index : active_) {
        const Slot& slot = slots_[index];
        count += (slot.alive && !slot.nested) ? 1 : 0;
    }
    return count;
}

// Slots hold plain Node pointers and this asks the nodes themselves, so it has to run while
// destroyed nodes are still in memory.
void TweenManager::PurgeDestroyedTargets() {
    for (std::uint32_t index : active_) {
        Slot& slot = slots_[index];
        if (slot.alive && !slot.nested && TouchesDestroyed(slot)) KillSlot(index);
    }
}

// Plays one frame in two passes: first the tweens move and callbacks run, then dead slots are
// freed. Keeping them apart means no slot is reused while a callback is still using it.
void TweenManager::Advance() {
    const std::uint64_t frame = clock_.FrameCount();
    const std::size_t count = active_.size();  // tweens made now start next frame
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        Slot& slot = slots_[index];
        // A tween made earlier in this same frame waits as well, so its first step does not
        // include time from before it existed.
        if (!slot.alive || slot.nested || slot.createdFrame >= frame) continue;
        if (TouchesDestroyed(slot)) {
            KillSlot(index);
            continue;
        }
        // Its elapsed time stands still meanwhile, so the tween resumes where it stopped.
        if (slot.target != nullptr && !slot.target->ActiveInHierarchy()) continue;  // waits
        slot.elapsed += clock_.Delta(slot.timeKind);
        if (slot.elapsed + kSlack < slot.delay) continue;
        try {
            // Goto returns false when a callback killed the tween, so this kills only those that
            // ran to their end.
            if (Goto(index, std::max(slot.elapsed - slot.delay, 0.0), true)) KillSlot(index);
        } catch (const std::exception& error) {
            log_->Warning(std::string("tween callback failed: ") + error.what());
            // Without this a callback that throws would be called and logged again in the next
            // frame.
            KillSlot(index);
        } catch (...) {
            log_->Warning("tween callback failed");
            KillSlot(index);
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t index = active_[i];
        Slot& slot = slots_[index];
        // Nested tweens leave the list here, and their slots are freed with the sequence. Those of
        // a sequence freed earlier in this pass are already reset, which inUse shows.
        if (!slot.inUse || slot.nested) continue;  // nested tweens belong to their sequence
        if (!slot.alive) {
            FreeSlot(index);
            continue;
        }
        active_[kept++] = index;
    }
    active_.resize(kept);
}

}  // namespace slidefall
