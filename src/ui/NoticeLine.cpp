/*
 * Builds one hidden panel with a label and runs each new text through a fade-in, a hold and a
 * fade-out. Until Build has run, ShowNotice does nothing and does not record the text, so it can
 * still be shown later.
 */
#include "ui/NoticeLine.h"

#include <algorithm>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace slidefall {

namespace {

constexpr const char* kTweenId = "noticeLine";
// Text returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoText;

}  // namespace

void NoticeLine::Build(float y) {
    Node& line = scene_.CreateNode("noticeLine");
    line.SetSize(900.0f, 120.0f);
    line.SetY(y);
    // Lets touches pass through to the board.
    line.AddComponent<Image>("Images3/UI/notice_panel").SetRaycastTarget(false);
    Node& text = scene_.CreateNode("text", &line);
    text.SetSize(840.0f, 96.0f);
    label_ = &text.AddComponent<Label>();
    label_->SetFontSize(40);
    label_->SetColor(Color::FromBytes(255, 236, 160));
    line.SetActive(false);
    line_ = &line;
}

void NoticeLine::ShowNotice(std::string_view text) {
    if (line_ == nullptr || text.empty()) return;
    if (std::find(shown_.begin(), shown_.end(), text) != shown_.end()) return;
    shown_.emplace_back(text);
    label_->SetText(text);
    TweenManager& tweens = scene_.Tweens();
    // Without this, the earlier notice's sequence would go on fading the line and switch it off
    // under the new text.
    tweens.Kill(kTweenId);
    line_->SetActive(true);
    line_->SetOpacity(0.0f);
    Node* line = line_;
    tweens.Sequence()
        .Append(tweens.Fade(*line, 1.0f, kFadeInSeconds))
        .AppendInterval(kShownSeconds)
        .Append(tweens.Fade(*line, 0.0f, kFadeOutSeconds))
        .OnComplete([line] { line->SetActive(false); })
        .SetId(kTweenId)
        .SetTarget(*line)
        .SetUnscaled();
}

bool NoticeLine::IsShowing() const {
    return line_ != nullptr && line_->ActiveSelf();
}

const std::string& NoticeLine::Text() const {
    return label_ != nullptr ? label_->Text() : kNoText;
}

}  // namespace slidefall
