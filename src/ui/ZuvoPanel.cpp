/*
 * Dresses a policy panel with the record chosen for the channel and fits it to the tools canvas.
 * The Awake of each panel kind finds its children by path and then calls Adapt, which leaves the
 * record in config_. ScaleToScreen and Inset dereference that record, so they may run only after
 * Adapt has found one. Closing merely deactivates the node, so the record and the layout stay for
 * the next showing.
 */
#include "ui/ZuvoPanel.h"

#include <algorithm>
#include <string>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "services/ZuvoGlobal.h"
#include "services/ZuvoTools.h"

namespace slidefall {

namespace {

// How much of the canvas a panel covers at least: of its height on a screen wider than tall,
// else of its width.
constexpr float kSmallestHeightShare = 0.85f;
constexpr float kSmallestWidthShare = 0.8f;
// The close button's distance from the panel's top-right corner.
constexpr float kCloseMargin = 30.0f;
constexpr float kHeaderHeight = 150.0f;

// Falls back to a 1080 by 1920 portrait canvas when the scene has no tools node or the node has no
// ZuvoTools.
Vec2 ToolsCanvasSize(const Scene& scene) {
    const Node* tools = scene.Root().FindChild(ZuvoTools::kNodeName);
    const ZuvoTools* canvas = tools != nullptr ? tools->GetComponent<ZuvoTools>() : nullptr;
    return canvas != nullptr ? canvas->CanvasSize() : Vec2{1080.0f, 1920.0f};
}

}  // namespace

bool ZuvoPanel::Adapt() {
    const ZuvoType::Channel channel =
        zuvo_ != nullptr ? zuvo_->GetChannel() : ZuvoType::Channel::NONE;
    const std::optional<std::size_t> index = PanelConfigIndex(channel);
    // The general record serves only a channel that has no index. A channel with an index whose
    // entry is empty does not fall back to it and fails below.
    config_ = index ? configs_.configs[*index] : configs_.config;
    if (!config_) {
        GetScene().Log().Warning(GetNode().Name() + " has no record for the channel " +
                                 std::string(ChannelName(channel)) + " and cannot be shown");
        return false;
    }
    if (panel != nullptr) {
        panel->SetSprite(config_->panel);
        ScaleToScreen(panel->GetNode());
    }
    if (close != nullptr) {
        Node& closeNode = close->GetNode();
        close->SetSprite(config_->close);
        closeNode.SetSize(config_->closeSize);
        const Vec2 half = config_->panelSize * 0.5f;
        // With a 900 by 1200 panel and an 80 by 80 button, x = 450 - 40 - 30 = 380 and y = 600 -
        // 75 = 525, the middle of the header band where the title is placed too.
        closeNode.SetPosition(half.x - config_->closeSize.x * 0.5f - kCloseMargin,
                              half.y - kHeaderHeight * 0.5f);
    }
    const Color color = config_->color == ZuvoWordColor::WHITE ? Color::FromBytes(255, 255, 255)
                                                               : Color::FromBytes(0, 0, 0);
    if (content != nullptr) {
        content->SetColor(color);
        content->SetText(config_->content);
    }
    if (panel != nullptr) {
        if (auto* title = panel->GetNode().FindComponent<Label>("title")) {
            title->SetText(config_->title);
            title->GetNode().SetPosition(0.0f, config_->panelSize.y * 0.5f - kHeaderHeight * 0.5f);
        }
    }
    return true;
}

// On a 1080 by 1920 canvas a panel 800 wide is below the smallest width of 864 and gets scale
// 1.08; one 900 wide keeps scale 1. Both sides of panelSize must be above zero, as they are
// divisors.
void ZuvoPanel::ScaleToScreen(Node& panelNode) const {
    const Vec2 size = config_->panelSize;
    panelNode.SetSize(size);
    const Vec2 canvas = ToolsCanvasSize(GetScene());
    float scale = 1.0f;
    if (canvas.x > canvas.y) {
        if (size.y < kSmallestHeightShare * canvas.y)
            scale = kSmallestHeightShare * canvas.y / size.y;
    } else if (size.x < kSmallestWidthShare * canvas.x) {
        scale = kSmallestWidthShare * canvas.x / size.x;
    }
    // A panel larger than the screen (a short window) would lose its close button off an edge.
    scale = std::min({scale, canvas.x / size.x, canvas.y / size.y});
    panelNode.SetScale(scale);
}

void ZuvoPanel::Inset(Node& area) const {
    const Vec2 size = config_->panelSize;
    const auto left = static_cast<float>(config_->left);
    const auto right = static_cast<float>(config_->right);
    const auto top = static_cast<float>(config_->top);
    const auto bottom = static_cast<float>(config_->bottom);
    // The position below is worked out for the area's centre, so the pivot has to be there.
    area.SetPivot({0.5f, 0.5f});
    area.SetSize(std::max(0.0f, size.x - left - right), std::max(0.0f, size.y - top - bottom));
    // Unequal margins shift the centre: on an 800 by 1000 panel, left 40, right 60, top 150 and
    // bottom 50 give a 700 by 800 area at (-10, -50).
    area.SetPosition((left - right) * 0.5f, (bottom - top) * 0.5f);
}

void ZuvoPanel::Update() {
    Node* tools = GetNode().Parent();
    Node* root = tools != nullptr ? tools->Parent() : nullptr;
    // Comparing with the last child first avoids reordering the siblings on each frame.
    if (root != nullptr && root->Child(root->ChildCount() - 1) != tools) tools->SetAsLastSibling();
}

void ZuvoPanel::ClosePanel() {
    GetScene().Log().Info("ccc");
    GetNode().SetActive(false);
}

void ZuvoPrivacyPolicy::Awake() {
    Node& node = GetNode();
    panel = node.FindComponent<Image>("panel");
    close = node.FindComponent<Image>("panel/close");
    maskView = node.Find("panel/maskView");
    content = node.FindComponent<Label>("panel/maskView/content");
    // The margins apply to the clipping window and not to the text, which may be longer than the
    // window and scrolls inside it.
    if (Adapt() && maskView != nullptr) Inset(*maskView);
}

void ZuvoAgeAppropriate::Awake() {
    Node& node = GetNode();
    panel = node.FindComponent<Image>("panel");
    close = node.FindComponent<Image>("panel/close");
    content = node.FindComponent<Label>("panel/content");
    if (Adapt() && content != nullptr) Inset(content->GetNode());
}

}  // namespace slidefall
