/*
 * Queues achievement texts and plays them one banner at a time. AddAchievementTip appends a text
 * and calls ShowTip only when nothing is showing. ShowTip fills a pooled banner from the front
 * entry and slides it in, Arrived grows the light and sends the banner up, and the end of that
 * rise drops the entry, puts the banner back and calls ShowTip again until the queue is empty.
 * Tips are accepted only after Start has made the pool.
 */
#include "ui/SceneAchievementTips.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "manager/ManagerAudio.h"
#include "models/Constant.h"
#include "ui/UiBuild.h"

namespace slidefall {

namespace {

void SetChildText(Node& banner, const char* child, const std::string& text) {
    if (Label* label = banner.FindComponent<Label>(child)) label->SetText(text);
}

}  // namespace

void SceneAchievementTips::Start() {
    if (!constant_.AchievementSwitch) return;
    _tipBoardPool = std::make_unique<ObjectPool>(GetScene());
    _tipDataList.reserve(4);
    // One banner is made ahead, so the first tip of a game does not copy the template mid-move.
    if (tipBoard_ != nullptr) _tipBoardPool->CreateObject(*tipBoard_, 1);
}

void SceneAchievementTips::AddAchievementTip(const std::string& title, std::int32_t num) {
    if (!constant_.AchievementSwitch || _tipBoardPool == nullptr ||
        !_tipBoardPool->HaveObjectBase()) {
        return;
    }
    _tipDataList.emplace_back(title, std::to_string(num));
    if (!_isShowingTip) ShowTip();
}

void SceneAchievementTips::ShowTip() {
    _isShowingTip = true;
    if (_tipDataList.empty()) {
        _isShowingTip = false;
        return;
    }
    Node& banner = _tipBoardPool->Get();
    SetChildText(banner, "title", _tipDataList.front().first);
    SetChildText(banner, "num", _tipDataList.front().second);
    banner.SetParent(&GetNode());

    Node* ok = banner.Find("bg/ok");
    // Read before the light is collapsed, so that Arrived knows what to grow it back to. A reused
    // banner has its full width again, since the 0.5 s growth ends well before the banner goes
    // back to the pool after 1.5 + 0.5 s.
    const Vec2 okSize = ok != nullptr ? ok->Size() : Vec2{};
    if (ok != nullptr) ok->SetSize(0.0f, 0.0f);
    // A banner from the pool was left transparent and raised by its last run, so its look and
    // place are set afresh.
    banner.SetOpacity(1.0f);
    banner.SetScale(1.0f);
    banner.SetPosition(-constant_.ScreenWidth,
                       static_cast<float>(5 * constant_.BlockHeight) - 0.5f * banner.Size().y);
    GetScene()
        .Tweens()
        .MoveX(banner, 0.0f, kArriveSeconds)
        .SetEase(Ease::OutBack)
        .OnComplete([this, &banner, ok, okSize] { Arrived(banner, ok, okSize.x, okSize.y); });
}

void SceneAchievementTips::Arrived(Node& banner, Node* ok, float okWidth, float okHeight) {
    audio_.PlaySound("ok", kOkVolume);
    TweenManager& tweens = GetScene().Tweens();
    if (ok != nullptr) {
        ok->SetSize(0.0f, okHeight);
        tweens.Width(*ok, okWidth, kGrowSeconds);
    }
    // The fade takes 0.45 s and the rise 0.5 s after the same hold, so the banner is invisible by
    // the time it is put back.
    tweens.Fade(banner, 0.0f, kFadeSeconds).SetDelay(kHoldSeconds);
    tweens.MoveY(banner, banner.Position().y + kRise, kRiseSeconds)
        .SetDelay(kHoldSeconds)
        .OnComplete([this, &banner] {
            // The entry stays in the queue while its banner shows, so QueuedTips counts it too. It
            // has to go before ShowTip runs, or the same tip would play again.
            _tipDataList.erase(_tipDataList.begin());
            _tipBoardPool->Put(banner);
            ShowTip();
        });
}

Node& BuildAchievementTipBoard(Scene& scene, Node& holder) {
    Node& banner = scene.CreateNode("tipBoard", &holder);
    banner.SetSize(640.0f, 120.0f);
    Node& bg = MakeImageNode(scene, "bg", &banner, "Images3/UI/achievement_banner", {640, 120});
    // The light sweeps in from the tick towards the number.
    Node& ok = MakeImageNode(scene, "ok", &bg, "Images3/UI/progress_fill", {500, 10});
    // With the pivot on the left edge, a growing width extends the light to the right only, from x
    // -210 to 290 at its full 500.
    ok.SetPivot({0.0f, 0.5f});
    ok.SetPosition(-210.0f, -38.0f);
    Node& title =
        MakeLabelNode(scene, "title", &banner, "", 40, Color::FromBytes(255, 255, 255), {330, 60});
    title.SetPosition(-15.0f, 6.0f);
    title.GetComponent<Label>()->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    MakeLabelNode(scene, "num", &banner, "", 56, Color::FromBytes(255, 214, 92), {140, 70})
        .SetPosition(240.0f, 4.0f);
    banner.SetActive(false);
    return banner;
}

}  // namespace slidefall
