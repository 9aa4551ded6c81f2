/*
 * Builds two hidden panel templates under the tools canvas and shows copies of them on request. A
 * message to ZuvoTools reaches Show, which on first use copies the template, lets the copy adapt
 * to the channel as it wakes, and keeps it only if it found a record. Later requests bring the
 * same copy back to the front. Back walks the canvas from the top to find what to close. The
 * message handlers capture this object, so its lifetime must lie within that of the tools.
 */
#include "ui/ZuvoPanels.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "services/ZuvoTools.h"
#include "ui/AdManager.h"
#include "ui/DialogButton.h"
#include "ui/DialogTemplates.h"
#include "ui/ScrollText.h"
#include "ui/UiBuild.h"
#include "ui/ZuvoPanel.h"

namespace slidefall {

namespace {

constexpr int kTitleFontSize = 60;
constexpr int kTextFontSize = 38;

// What both panels share: the mask that keeps touches from what lies under them, the panel
// picture with its heading, and the close button.
Node& PanelFrame(Scene& scene, Node& holder, const char* name, TouchManager* touchManager) {
    // The names given here are a contract: ZuvoPanel finds "panel", "panel/close" and "title" by
    // path, and renaming a node would leave that part undressed.
    Node& root = scene.CreateNode(name, &holder);
    // Copies inherit the inactive state, so their panel does not wake before Show activates them.
    root.SetActive(false);
    AddDialogMask(scene, root);
    Node& panel = scene.CreateNode("panel", &root);
    panel.AddComponent<Image>();
    MakeLabelNode(scene, "title", &panel, "", kTitleFontSize, Color::FromBytes(255, 255, 255),
                  {700, 120});
    Node& close = scene.CreateNode("close", &panel);
    close.AddComponent<Image>();
    close.AddComponent<DialogButton>(touchManager);
    return root;
}

Label& TextLabel(Node& node) {
    Label& label = node.AddComponent<Label>();
    label.SetFontSize(kTextFontSize);
    label.SetAlignment(HorizontalAlign::Left, VerticalAlign::Top);
    return label;
}

// Runs on the finished copy and not on the template, because the handler holds a pointer to the
// ZuvoPanel it closes.
void WireClose(Node& made) {
    auto* panel = made.GetComponent<ZuvoPanel>();
    if (auto* close = made.FindComponent<DialogButton>("panel/close"); close && panel) {
        close->SetOnClick([panel] { panel->ClosePanel(); });
    }
}

}  // namespace

ZuvoPanels::Records ZuvoPanels::Load(const std::filesystem::path& assetsRoot, Logger& log) {
    return {LoadZuvoPanelConfigs(assetsRoot / "Zuvo" / "PrivacyPolicy", assetsRoot, log),
            LoadZuvoPanelConfigs(assetsRoot / "Zuvo" / "AgeAppropriate", assetsRoot, log)};
}

ZuvoPanels::ZuvoPanels(ZuvoTools& tools, const ZuvoGlobal* zuvo, TouchManager* touchManager,
                       Records records)
    : tools_(tools) {
    Scene& scene = tools.GetScene();
    Node& holder = scene.CreateNode("panelTemplates", &tools.GetNode());
    // An inactive parent keeps the templates from being drawn or woken, whatever their own state.
    holder.SetActive(false);

    Node& privacy = PanelFrame(scene, holder, "privacyPolicy", touchManager);
    Node& maskView = scene.CreateNode("maskView", privacy.FindChild("panel"));
    maskView.SetClipsChildren(true);
    maskView.AddComponent<Image>();  // catches the dragging finger
    TextLabel(scene.CreateNode("content", &maskView));
    maskView.AddComponent<ScrollText>(touchManager);
    // The component takes over the records; each copy made from the template gets them through
    // ZuvoPanel's copy constructor, which leaves config_ empty until Adapt runs.
    privacy.AddComponent<ZuvoPrivacyPolicy>(std::move(records.privacyPolicy), zuvo);
    privacyPolicyTemplate_ = &privacy;

    Node& age = PanelFrame(scene, holder, "AgeAppropriateTips", touchManager);
    TextLabel(scene.CreateNode("content", age.FindChild("panel")));
    age.AddComponent<ZuvoAgeAppropriate>(std::move(records.ageAppropriate), zuvo);
    ageAppropriateTemplate_ = &age;

    tools.SetMessageHandler(kShowPrivacyPolicy, [this] { ShowPrivacyPolicy(); });
    tools.SetMessageHandler(kShowAgeAppropriateTips, [this] { ShowAgeAppropriateTips(); });
}

// Clears both handlers, which would otherwise call into a destroyed object at the next message.
ZuvoPanels::~ZuvoPanels() {
    tools_.SetMessageHandler(kShowPrivacyPolicy, nullptr);
    tools_.SetMessageHandler(kShowAgeAppropriateTips, nullptr);
}

bool ZuvoPanels::ShowPrivacyPolicy() {
    return Show(*privacyPolicyTemplate_, privacyPolicy_);
}

bool ZuvoPanels::ShowAgeAppropriateTips() {
    return Show(*ageAppropriateTemplate_, ageAppropriateTips_);
}

bool ZuvoPanels::Back(AdManager* consent) {
    const Node& canvas = tools_.GetNode();
    // Later siblings lie on top, so counting down meets the topmost child first. The test takes
    // place before the decrement, which keeps the unsigned index from wrapping when there are no
    // children.
    for (std::size_t i = canvas.ChildCount(); i-- > 0;) {
        Node* child = canvas.Child(i);
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        if (auto* panel = child->GetComponent<ZuvoPanel>()) {
            panel->ClosePanel();
            return true;
        }
        // An open consent panel ends the search whatever it answers, so an unanswered one returns
        // false and nothing beneath it is closed.
        if (consent != nullptr && child == consent->Panel()) return consent->CloseIfAnswered();
    }
    return false;
}

// The made parameter refers to the member for this panel kind. It is set only after the copy
// proves ready, so a failed attempt leaves it null and the next request starts afresh.
bool ZuvoPanels::Show(Node& panelTemplate, Node*& made) {
    Scene& scene = tools_.GetScene();
    if (made == nullptr) {
        Node& copy = scene.Instantiate(panelTemplate, &tools_.GetNode());
        copy.SetName(panelTemplate.Name());
        // Made hidden: its panel adapts to the channel as it first wakes, when shown below.
        copy.SetActive(true);
        // Relies on Awake having run within SetActive, since that is where Adapt fills the record
        // Ready looks at.
        if (!copy.GetComponent<ZuvoPanel>()->Ready()) {
            scene.Destroy(copy);
            return false;
        }
        WireClose(copy);
        made = &copy;
    }
    // Read on each showing, as the canvas may have changed size since the copy was made.
    const Vec2 canvas = tools_.CanvasSize();
    made->SetSize(canvas);
    made->SetScale(1.0f);
    made->SetActive(true);
    made->SetAsLastSibling();
    tools_.GetNode().SetAsLastSibling();
    return true;
}

}  // namespace slidefall
