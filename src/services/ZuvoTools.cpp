/*
 * Keeps an overlay node that shows toasts, answers named messages and runs keyed events.
 * SetScreenSize scales the node and works out the canvas size that results. Execute puts an event
 * into eventPool_, at once or after a delay, and Update advances the pool by unscaled frame time.
 * ShowToast copies a template built on first use, and newestToast_ lets each new toast push the
 * previous one up.
 */
#include "services/ZuvoTools.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/CanvasScaler.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"

namespace slidefall {

namespace {

constexpr float kToastY = -690.0f;
constexpr float kToastWidth = 1040.0f;
constexpr float kToastPadding = 35.0f;
constexpr float kFadeSeconds = 0.25f;
// An older toast moves up out of the newer one's way.
constexpr float kToastRise = 170.0f;

}  // namespace

float ZuvoTools::MatchValue(float largerSide) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes.
    if (!(largerSide > 0.0f)) return 0.0f;
    // A larger side of 2400 gives 1 - 1920 / 2400 = 0.2; at 1920 or less the result is clamped to
    // 0.
    return std::clamp(1.0f - CanvasScaler::kReferenceHeight / largerSide, 0.0f, 1.0f);
}

float ZuvoTools::CanvasScale(float pixelWidth, float pixelHeight) {
    if (!(pixelWidth > 0.0f) || !(pixelHeight > 0.0f)) return 1.0f;
    const float match = MatchValue(std::max(pixelWidth, pixelHeight));
    // Matching between width and height blends the two scales in log space.
    const float byWidth = pixelWidth / CanvasScaler::kReferenceWidth;
    const float byHeight = pixelHeight / CanvasScaler::kReferenceHeight;
    // The logarithms need positive scales, which the size check above ensures. For 1080 by 2400
    // the scales are 1 and 1.25 and match is 0.2, so the blend is 1.25 to the power 0.2, about
    // 1.046.
    const float tools = std::exp(std::lerp(std::log(byWidth), std::log(byHeight), match));
    // Divides out the game canvas's own scale, so the result can be set directly as the scale of
    // this node.
    return tools / CanvasScaler(pixelWidth, pixelHeight).PixelsPerUnit();
}

void ZuvoTools::SetScreenSize(float pixelWidth, float pixelHeight) {
    const float scale = CanvasScale(pixelWidth, pixelHeight);
    GetNode().SetScale(scale);
    const CanvasScaler screen(pixelWidth, pixelHeight);
    if (screen.PixelsPerUnit() > 0.0f && scale > 0.0f) {
        // Dividing by the node's scale gives the size in its own units: a canvas 1080 wide at
        // scale 1.2 measures 900. When either scale is not positive, the last size stays in place.
        canvasSize_ = {screen.CanvasWidth() / scale, screen.CanvasHeight() / scale};
    }
}

void ZuvoTools::SetMessageHandler(const std::string& name, std::function<void()> handler) {
    messageHandlers_[name] = std::move(handler);
}

bool ZuvoTools::HasMessageHandler(std::string_view name) const {
    const auto found = messageHandlers_.find(name);
    // A name registered with an empty function counts as unanswered, as it does in SendMessage.
    return found != messageHandlers_.end() && found->second;
}

bool ZuvoTools::SendMessage(std::string_view name) {
    const auto found = messageHandlers_.find(name);
    if (found == messageHandlers_.end() || !found->second) {
        GetScene().Log().Warning("ZuvoTools: nothing answers the message " + std::string(name));
        return false;
    }
    // The handler may register others: run a copy.
    const std::function<void()> handler = found->second;
    handler();
    return true;
}

// The template stays inactive and is only copied. ShowToast finds the children of each copy by the
// names "bg" and "lines", so the names must agree in both places.
Node& ZuvoTools::ToastTemplate() {
    if (toastTemplate_ != nullptr) return *toastTemplate_;
    Scene& scene = GetScene();
    Node& toast = scene.CreateNode("Toast", &GetNode());
    toast.SetActive(false);
    Node& bg = scene.CreateNode("bg", &toast);
    bg.AddComponent<Image>("Images3/Ad/toast_bg").SetRaycastTarget(false);
    scene.CreateNode("lines", &toast);
    toastTemplate_ = &toast;
    return toast;
}

void ZuvoTools::ShowToast(const std::string& msg, int fontSize) {
    Scene& scene = GetScene();
    Node& toast = scene.Instantiate(ToastTemplate(), &GetNode());
    Node& lines = *toast.FindChild("lines");
    // One label a line, fontSize apart: the line spacing is the font size.
    const float spacing = static_cast<float>(fontSize);
    const auto lineCount = static_cast<float>(std::count(msg.begin(), msg.end(), '\n') + 1);
    // Centres the block of lines on the toast: three lines at size 40 sit at 40, 0 and -40.
    float y = (lineCount - 1.0f) * spacing * 0.5f;
    // The bound includes msg.size() so that an empty message or a trailing newline still gets its
    // empty last line, in step with lineCount. After the last line, start becomes msg.size() + 1
    // and the loop ends.
    for (std::size_t start = 0; start <= msg.size();) {
        const std::size_t end = std::min(msg.find('\n', start), msg.size());
        Node& line = scene.CreateNode("line", &lines);
        line.SetSize(kToastWidth - 2 * kToastPadding, spacing);
        line.SetY(y);
        Label& label = line.AddComponent<Label>(std::string_view(msg).substr(start, end - start));
        label.SetFontSize(fontSize);
        label.SetColor(Color::FromBytes(255, 255, 255));
        y -= spacing;
        start = end + 1;
    }
    toast.FindChild("bg")->SetSize(kToastWidth, lineCount * spacing + 2 * kToastPadding);
    // The previous toast, still resting at -690, moves to -520. This has to happen before
    // newestToast_ is pointed at the new toast.
    if (newestToast_ != nullptr && !newestToast_->IsDestroyed()) {
        scene.Tweens()
            .MoveY(*newestToast_, newestToast_->Position().y + kToastRise, kFadeSeconds)
            .SetUnscaled();
    }
    newestToast_ = &toast;
    toast.SetY(kToastY);
    toast.SetOpacity(0.0f);
    toast.SetActive(true);
    GetNode().SetAsLastSibling();
    Node* shown = &toast;
    TweenManager& tweens = scene.Tweens();
    // The fades and the pause add up to kToastSeconds: 0.25 + 1.9 + 0.25 = 2.4.
    tweens.Sequence()
        .Append(tweens.Fade(toast, 1.0f, kFadeSeconds))
        .AppendInterval(kToastSeconds - 2 * kFadeSeconds)
        .Append(tweens.Fade(toast, 0.0f, kFadeSeconds))
        .AppendCallback([this, shown, &scene] {
            // A newer toast may have taken the pointer by now, so it is cleared only if it still
            // names this one, and before the node is destroyed.
            if (newestToast_ == shown) newestToast_ = nullptr;
            scene.Destroy(*shown);
        })
        .SetTarget(toast)
        .SetUnscaled();
}

void ZuvoTools::Execute(std::function<void()> action, float intervalTime, const std::string& key,
                        bool isOnce, float dealyTime) {
    // Time starts at zero, so the first run comes after a full interval. With an interval of zero
    // or less the event is due at every update.
    Event event{0.0, intervalTime, isOnce, std::move(action)};
    if (dealyTime <= 0.0f) {
        Register(key, std::move(event));
        return;
    }
    // The key enters the pool when the delay ends: HasKey does not report it before then, and the
    // check for an existing key is made at that moment. The lambda is mutable so that the event
    // can be moved out of it.
    GetScene().Delays().After(*this, dealyTime, [this, key, event = std::move(event)]() mutable {
        Register(key, std::move(event));
    });
}

void ZuvoTools::Register(const std::string& key, Event event) {
    eventPool_.emplace(key, std::move(event));  // a registered key keeps its event
}

void ZuvoTools::Update() {
    RunEvents();
}

void ZuvoTools::RunEvents() {
    const double delta = GetScene().Clock().UnscaledDeltaTime();
    for (auto it = eventPool_.begin(); it != eventPool_.end();) {
        Event& event = it->second;
        event.time += delta;
        if (event.time < event.intervalTime) {
            ++it;
            continue;
        }
        // Starts again from zero instead of subtracting the interval, so an event runs at most
        // once per pass. With an interval of 1.0 and frames of 0.3 it runs at 1.2 and next at 2.4.
        event.time = 0.0;
        // The action may add or remove keys; run a copy and look the entry up again.
        const bool once = event.isOnce;
        const std::string key = it->first;
        std::function<void()> action = event.action;
        if (action) action();
        it = eventPool_.find(key);
        if (it == eventPool_.end()) {
            // The action removed its own key, which made the old iterator invalid; the pass
            // resumes at the next key in map order.
            it = eventPool_.upper_bound(key);
            continue;
        }
        if (once) {
            // The entry leaves the pool after its action has run, so HasKey still finds it during
            // the action.
            it = eventPool_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace slidefall
