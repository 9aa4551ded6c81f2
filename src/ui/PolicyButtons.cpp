/*
 * Builds the pill buttons for policy panels and consent, and lays such buttons out in a row. A
 * pill gets its picture and text first, then the components that make it react. The consent button
 * settles in Awake whether it stays visible, and ButtonRow closes the gap by placing only active
 * children.
 */
#include "ui/PolicyButtons.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "services/ZuvoTools.h"
#include "ui/AdManager.h"
#include "ui/DialogButton.h"
#include "ui/UiBuild.h"

namespace slidefall {

namespace {

constexpr Vec2 kPillSize{300.0f, 96.0f};
constexpr int kFontSize = 40;

Node& Pill(Scene& scene, Node& parent, const char* name, const char* text, Vec2 position) {
    Node& button = scene.CreateNode(name, &parent);
    button.SetSize(kPillSize);
    button.SetPosition(position);
    button.AddComponent<Image>("Images3/Zuvo/pill");  // catches the finger
    MakeLabelNode(scene, "text", &button, text, kFontSize, Color::FromBytes(255, 255, 255),
                  {kPillSize.x - 30.0f, kPillSize.y - 20.0f});
    return button;
}

// Looks the tools up by node name under the scene's root and gives null if the node or its
// component is absent.
ZuvoTools* Tools(const Scene& scene) {
    const Node* node = scene.Root().FindChild(ZuvoTools::kNodeName);
    return node != nullptr ? node->GetComponent<ZuvoTools>() : nullptr;
}

}  // namespace

Node& AddPolicyButton(Scene& scene, Node& parent, const char* name, ZuvoBtn::BtnType type,
                      const char* text, Vec2 position, ZuvoGlobal* zuvo,
                      TouchManager* touchManager) {
    Node& button = Pill(scene, parent, name, text, position);
    button.AddComponent<DialogButton>(touchManager);
    button.AddComponent<ZuvoBtn>(zuvo, touchManager).btnType = type;
    return button;
}

void ConsentButton::Awake() {
    ZuvoTools* tools = Tools(GetScene());
    // With no tools or no handler a press could do nothing, so the button hides itself.
    if (tools == nullptr || !tools->HasMessageHandler(AdManager::kShowGDPR)) {
        GetNode().SetActive(false);
        return;
    }
    if (auto* press = GetNode().GetComponent<DialogButton>()) {
        press->SetOnClick([tools] { tools->SendMessage(AdManager::kShowGDPR); });
    }
}

// Recomputed on every update, so a button shown or hidden later is taken into account without any
// notification.
void ButtonRow::Update() {
    const Node& row = GetNode();
    int shown = 0;
    for (std::size_t i = 0; i < row.ChildCount(); ++i) shown += row.Child(i)->ActiveSelf() ? 1 : 0;
    // Centres the row on x 0: with a spacing of 300, three buttons stand at -300, 0 and 300, and
    // two at -150 and 150. With none shown, the loop below places nothing.
    float x = -0.5f * spacing_ * static_cast<float>(shown - 1);
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        Node& button = *row.Child(i);
        if (!button.ActiveSelf()) continue;
        button.SetX(x);
        x += spacing_;
    }
}

Node& AddConsentButton(Scene& scene, Node& parent, Vec2 position, TouchManager* touchManager) {
    Node& button = Pill(scene, parent, "btnConsent", "Ad consent", position);
    button.AddComponent<DialogButton>(touchManager);
    button.AddComponent<ConsentButton>();
    return button;
}

}  // namespace slidefall
