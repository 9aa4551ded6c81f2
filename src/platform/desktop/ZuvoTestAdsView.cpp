/*
 * Builds the sample advertisements as hidden nodes and runs each from showing to closing. Show
 * fills a slot with a random product and, for a full-screen sample, stops the game clock; Update
 * then counts a video down in unscaled time. Close, reached from the close buttons, hides the
 * sample and reports it, whereas Hide only takes it away. The clock gets its earlier scale back
 * once no full-screen sample is left.
 */
#include "platform/desktop/ZuvoTestAdsView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "input/TouchFinger.h"
#include "input/TouchManager.h"
#include "input/Touchable.h"
#include "services/AdSamplePictures.h"

namespace slidefall {

namespace {

// The picture is only the end of a sprite path; Show puts the strip or poster prefix before it.
struct Product {
    const char* picture;
    const char* name;
    const char* line;
};

// Made-up products, drawn for this game (tools/artgen/ads.py).
constexpr std::array<Product, 4> kProducts{{
    {"fizz", "Fizz Pop", "Sparkling, sweet, ice cold"},
    {"voyage", "Star Voyage", "Explore the galaxy tonight"},
    {"picnic", "Sunny Picnic", "A basket for every meadow"},
    {"garden", "Tiny Garden", "Flowers for your windowsill"},
}};

constexpr float kPosterWidth = 900.0f;
constexpr float kPosterHeight = 1300.0f;
constexpr float kPosterY = 60.0f;
constexpr float kStripWidth = 1080.0f;
constexpr float kStripHeight = 180.0f;
// Both values are strip centres. At a height of 180 the banner covers -960 to -780 and the patch
// -750 to -570, which leaves 30 between them.
constexpr float kBannerY = -870.0f;
constexpr float kPatchY = -660.0f;
constexpr float kCloseSize = 100.0f;

Node& Picture(Scene& scene, const char* name, Node* parent, const char* sprite, Vec2 size,
              bool catchesTouches) {
    Node& node = scene.CreateNode(name, parent);
    node.SetSize(size);
    node.AddComponent<Image>(sprite).SetRaycastTarget(catchesTouches);
    return node;
}

Label& Text(Scene& scene, const char* name, Node* parent, int fontSize, Vec2 size, Vec2 at) {
    Node& node = scene.CreateNode(name, parent);
    node.SetSize(size);
    node.SetPosition(at);
    Label& label = node.AddComponent<Label>();
    label.SetFontSize(fontSize);
    label.SetColor(Color::FromBytes(255, 255, 255));
    return label;
}

}  // namespace

// The samples are built even without a touch manager; only the button handling is left out then.
void ZuvoTestAdsView::Awake() {
    Build();
    if (touchManager_ == nullptr) return;
    upHandler_ = touchManager_->OnTouchUp.Add([this](TouchFinger& finger) { OnTouchUp(finger); });
    subscribed_ = true;
}

void ZuvoTestAdsView::OnDestroy() {
    // The flag is set only after a handler was added, so it also guards against a null touch
    // manager.
    if (subscribed_) touchManager_->OnTouchUp.Remove(upHandler_);
    subscribed_ = false;
    ResumeGame();
}

// The two videos share one screen.
ZuvoTestAdsView::Slot& ZuvoTestAdsView::SlotOf(Sample sample) {
    // Since both videos use the reward video's slot, its shown flag can't tell which one is
    // playing; rewardVideo_ does.
    if (sample == Sample::FullVideo) sample = Sample::RewardVideo;
    return slots_[static_cast<std::size_t>(sample)];
}

const ZuvoTestAdsView::Slot& ZuvoTestAdsView::SlotOf(Sample sample) const {
    // Must map the videos exactly as the other overload does, or Showing would look at a different
    // slot from the one Show filled.
    if (sample == Sample::FullVideo) sample = Sample::RewardVideo;
    return slots_[static_cast<std::size_t>(sample)];
}

void ZuvoTestAdsView::Build() {
    SlotOf(Sample::Banner) = BuildStrip("Banner", kBannerY, false);
    SlotOf(Sample::Patch) = BuildStrip("Patch", kPatchY, true);
    SlotOf(Sample::Interstitial) = BuildFullScreen("Panel");
    // The video starts as an ordinary full-screen slot. Its background is created last but moved
    // to index 1, just over the mask and under the poster, title and close button.
    Slot video = BuildFullScreen("Video");
    Scene& scene = GetScene();
    // A video fills the screen: nothing of the game shows through.
    Picture(scene, "screen", video.node, "Images3/Ad/video_bg", {1440, 2560}, false)
        .SetSiblingIndex(1);
    Picture(scene, "badge", video.node, "Images3/Ad/badge", {240, 100}, false)
        .SetPosition(-390, 860);
    // Shares the badge's place and size, and is created after it so that the digits are drawn on
    // top.
    countdown_ = &Text(scene, "countdown", video.node, 44, {240, 100}, {-390, 860});
    caption_ = &Text(scene, "caption", video.node, 40, {1000, 80}, {0, -780});
    SlotOf(Sample::RewardVideo) = video;
    if (touchManager_ == nullptr) return;
    // Runs after the video slot is stored, so its button is included. The banner has no close
    // button and is skipped.
    for (const Slot& slot : slots_) {
        if (slot.close != nullptr) Touchable::GetTouchable(*slot.close, *touchManager_);
    }
}

ZuvoTestAdsView::Slot ZuvoTestAdsView::BuildFullScreen(const char* name) {
    Scene& scene = GetScene();
    Slot slot;
    slot.node = &scene.CreateNode(name, &GetNode());
    // The mask catches every touch, so nothing under the sample reacts.
    Picture(scene, "mask", slot.node, "Images3/UI/mask_black", {1440, 2560}, true);
    // The sprite stays empty until Show picks a product.
    Node& poster = Picture(scene, "picture", slot.node, "", {kPosterWidth, kPosterHeight}, true);
    poster.SetY(kPosterY);
    slot.picture = poster.GetComponent<Image>();
    slot.title = &Text(scene, "title", slot.node, 64, {kPosterWidth, 110},
                       {0, kPosterY - kPosterHeight * 0.5f + 110});
    Text(scene, "tag", slot.node, 30, {kPosterWidth, 50}, {0, kPosterY + kPosterHeight * 0.5f - 50})
        .SetText("Sample advertisement");
    slot.close =
        &Picture(scene, "close", slot.node, "Images3/Ad/close", {kCloseSize, kCloseSize}, true);
    // Works out to (430, 770). The button is 100 high, so it begins at 720, just above the
    // poster's top edge at 710.
    slot.close->SetPosition(kPosterWidth * 0.5f - 20, kPosterY + kPosterHeight * 0.5f + 60);
    slot.node->SetActive(false);
    return slot;
}

// A strip has no mask, so only the strip itself catches touches and the game around it stays
// playable. When it isn't closable, slot.close stays null.
ZuvoTestAdsView::Slot ZuvoTestAdsView::BuildStrip(const char* name, float y, bool closable) {
    Scene& scene = GetScene();
    Slot slot;
    slot.node = &scene.CreateNode(name, &GetNode());
    slot.node->SetY(y);
    Node& strip = Picture(scene, "picture", slot.node, "", {kStripWidth, kStripHeight}, true);
    slot.picture = strip.GetComponent<Image>();
    slot.title = &Text(scene, "title", slot.node, 40, {760, 120}, {150, 0});
    slot.title->SetColor(Color::FromBytes(10, 15, 46));
    Text(scene, "tag", slot.node, 24, {120, 40}, {-470, 60}).SetText("AD");
    if (closable) {
        slot.close =
            &Picture(scene, "close", slot.node, "Images3/Ad/close", {kCloseSize, kCloseSize}, true);
        slot.close->SetPosition(kStripWidth * 0.5f - 50, 40);
    }
    slot.node->SetActive(false);
    return slot;
}

void ZuvoTestAdsView::Show(Sample sample, std::int32_t param, const char* type) {
    Slot& slot = SlotOf(sample);
    // The drawn number is used directly as an index, so its range must change together with the
    // number of products.
    const Product& product =
        kProducts[static_cast<std::size_t>(GetScene().CosmeticSource().NumFromRange(0, 3))];
    const bool strip = sample == Sample::Banner || sample == Sample::Patch;
    slot.picture->SetSprite(std::string(kAdSamplePictures[strip ? 0 : 1]) + product.picture);
    slot.title->SetText(strip ? std::string(product.name) + "\n" + product.line : product.name);
    // Kept for the callbacks sent later. Showing a sample again overwrites them, so the close
    // answers the latest request.
    slot.param = param;
    slot.type = type;
    slot.shown = true;
    slot.node->SetActive(true);
    if (sample == Sample::RewardVideo || sample == Sample::FullVideo) {
        rewardVideo_ = sample == Sample::RewardVideo;
        videoLeft_ = videoSeconds_;
        // No real second is -1, so UpdateCountdown surely writes its texts, even if the last video
        // stopped on the same second. rewardVideo_ is set before this because the caption depends
        // on it.
        shownSecond_ = -1;
        UpdateCountdown();
    }
    if (!strip) Suspend();
    GetNode().SetAsLastSibling();
}

void ZuvoTestAdsView::Hide(Sample sample) {
    Slot& slot = SlotOf(sample);
    if (!slot.shown) return;
    // Cleared before ResumeGame, which keeps the clock stopped while a full-screen slot still
    // counts as shown.
    slot.shown = false;
    slot.node->SetActive(false);
    if (sample != Sample::Banner && sample != Sample::Patch) ResumeGame();
}

bool ZuvoTestAdsView::Showing(Sample sample) const {
    const Slot& slot = SlotOf(sample);
    if (!slot.shown) return false;
    if (sample == Sample::RewardVideo) return rewardVideo_;
    if (sample == Sample::FullVideo) return !rewardVideo_;
    return true;
}

// Does nothing for a sample that isn't showing, so a second close sends no second answer.
void ZuvoTestAdsView::Close(Sample sample) {
    if (!Showing(sample)) return;
    const Slot& slot = SlotOf(sample);
    const std::int32_t param = slot.param;
    const char* type = slot.type;
    // Hidden before the answer goes out, so a listener that asks for another sample at once
    // doesn't find this one still in the way.
    Hide(sample);
    if (sample == Sample::FullVideo) return;
    if (answer_) answer_("onAdClose", type, param);
}

void ZuvoTestAdsView::Suspend() {
    GameClock& clock = GetScene().Clock();
    // Only the first suspension saves the scale. If a second sample came up over the first, saving
    // again would store 0 and the game would never move on.
    if (!suspended_) scaleBeforeSuspend_ = clock.TimeScale();
    suspended_ = true;
    clock.SetTimeScale(0.0);
}

void ZuvoTestAdsView::ResumeGame() {
    if (!suspended_) return;
    // The full video needs no entry of its own, as it uses the reward video's slot.
    for (Sample sample : {Sample::Interstitial, Sample::RewardVideo}) {
        if (SlotOf(sample).shown) return;
    }
    suspended_ = false;
    GetScene().Clock().SetTimeScale(scaleBeforeSuspend_);
}

void ZuvoTestAdsView::Update() {
    // Set again on every update, so that a scale changed elsewhere can't start the game under a
    // sample.
    if (suspended_) GetScene().Clock().SetTimeScale(0.0);
    const Slot& video = SlotOf(Sample::RewardVideo);
    // Needs unscaled time: the game clock stands at 0 here, and a scaled delta would never end the
    // video.
    if (video.shown) StepVideo(GetScene().Clock().UnscaledDeltaTime());
    // Whatever was built later stays under the samples.
    Node* parent = GetNode().Parent();
    const bool anyShown =
        std::any_of(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.shown; });
    if (anyShown && parent != nullptr && parent->Child(parent->ChildCount() - 1) != &GetNode()) {
        GetNode().SetAsLastSibling();
    }
}

void ZuvoTestAdsView::StepVideo(double delta) {
    // Makes the end happen once. With 0.3 left and a delta of 0.5 the rest is clamped to 0 and the
    // end is handled; later updates return here while the reward video waits to be closed.
    if (videoLeft_ <= 0.0) return;
    videoLeft_ = std::max(0.0, videoLeft_ - delta);
    UpdateCountdown();
    if (videoLeft_ > 0.0) return;
    const Slot& video = SlotOf(Sample::RewardVideo);
    // A full video takes itself off the screen at its end and sends nothing.
    if (!rewardVideo_) {
        Hide(Sample::FullVideo);
        return;
    }
    if (answer_) answer_("onAdComplete", video.type, video.param);
}

void ZuvoTestAdsView::UpdateCountdown() {
    // Rounds up, so 4.2 still shows 5 and 0.1 shows 1; "Done" appears only at exactly 0. The texts
    // are rewritten only when the whole second changes.
    const int second = static_cast<int>(std::ceil(videoLeft_));
    if (second == shownSecond_) return;
    shownSecond_ = second;
    if (second > 0) {
        countdown_->SetText(std::to_string(second) + " s");
        caption_->SetText(rewardVideo_ ? "Watch to the end for your reward" : "Sample video");
    } else {
        countdown_->SetText("Done");
        caption_->SetText("Reward earned! Close to go back to the game");
    }
}

void ZuvoTestAdsView::OnTouchUp(TouchFinger& finger) {
    const auto& hits = finger.HitUI();
    if (finger.touchable == nullptr || hits.empty()) return;
    Node* pressed = &finger.touchable->GetNode();
    // The release counts only if the finger's touchable is also the first UI hit, so sliding off a
    // button before letting go closes nothing.
    if (hits.front().node != pressed) return;
    // The banner is left out because it has no close button. The two videos share one button, and
    // Showing picks the one playing, which decides whether "onAdClose" is sent.
    for (Sample sample :
         {Sample::Interstitial, Sample::RewardVideo, Sample::FullVideo, Sample::Patch}) {
        if (Showing(sample) && SlotOf(sample).close == pressed) {
            Close(sample);
            return;
        }
    }
}

}  // namespace slidefall
