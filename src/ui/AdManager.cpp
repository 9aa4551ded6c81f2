/*
 * Asks the player for consent and keeps game time stopped until there is an answer. A kShowGDPR
 * message to the tools leads to ShowGDPR, which builds the panel under the tools' node; the
 * buttons bound in GDPR::Start call back into the manager, and Answer stores, saves, closes and
 * then reports. GDPR_ is the state they share: it is set only while a panel is up, and Update,
 * Answer and CloseIfAnswered do nothing without it.
 */
#include "ui/AdManager.h"

#include <stdexcept>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "services/ZuvoTools.h"
#include "store/ManagerLocalData.h"
#include "ui/DialogButton.h"
#include "ui/UiBuild.h"
#include "ui/ZuvoPanels.h"

namespace slidefall {

namespace {

constexpr const char* kConsentText =
    "Slidefall is free because it shows advertisements from the store it came from.\n\n"
    "If you accept, the store's advertising partner may use your device's advertising "
    "identifier and similar data to choose advertisements for you, and the game reports its "
    "milestones (such as finishing the tutorial) once each.\n\n"
    "If you decline, every part of the game still works: the advertisements are not chosen "
    "from your data and no milestone is reported.\n\n"
    "You can change your answer at any time in the settings.";

const Color kInk = Color::FromBytes(255, 255, 255);

Node& ConsentButton(Scene& scene, Node& parent, const char* name, const char* picture,
                    const char* text, float y, TouchManager* touchManager) {
    Node& button = scene.CreateNode(name, &parent);
    button.SetSize(600.0f, 130.0f);
    button.SetY(y);
    button.AddComponent<Image>(picture);
    MakeLabelNode(scene, "text", &button, text, 52, kInk, {540, 100});
    button.AddComponent<DialogButton>(touchManager);
    return button;
}

Node& BuildConsentPanel(Scene& scene, Node& parent, TouchManager* touchManager) {
    Node& root = scene.CreateNode("GDPR", &parent);
    // The first screen of a first start: it stands on the game's own sky, not on black.
    MakeImageNode(scene, "bg", &root, "Images3/Bg/backdrop", {1080, 1920})
        .GetComponent<Image>()
        ->SetCoversScreen(true);
    // Far larger than the 1080 by 1920 backdrop, so it covers a screen of another shape too. As a
    // raycast target it takes the presses that miss the buttons. It is made before the panel
    // because later siblings lie on top.
    Node& mask = MakeImageNode(scene, "mask", &root, "Images3/UI/mask_black", {8000, 8000});
    mask.GetComponent<Image>()->SetRaycastTarget(true);
    mask.SetOpacity(0.5f);
    Node& panel = MakeImageNode(scene, "panel", &root, "Images3/Dialog/panel", {920, 1180});
    MakeLabelNode(scene, "title", &panel, "Your privacy", 72, Color::FromBytes(255, 236, 170),
                  {800, 120})
        .SetY(500.0f);
    Node& text = MakeLabelNode(scene, "text", &panel, kConsentText, 38, kInk, {780, 560});
    text.GetComponent<Label>()->SetAlignment(HorizontalAlign::Left, VerticalAlign::Top);
    text.SetY(160.0f);
    // The three names are the paths GDPR::Start looks up under "panel/", so a rename has to be
    // made in both places. Buttons 130 tall placed 140 apart leave 10 units between the first two;
    // the third is scaled to 104 tall and so fits 130 further down.
    ConsentButton(scene, panel, "Accept", "Images3/Dialog/btn_green", "Accept", -230.0f,
                  touchManager);
    ConsentButton(scene, panel, "Cancle", "Images3/Dialog/btn_grey", "Decline", -370.0f,
                  touchManager);
    ConsentButton(scene, panel, "ShowPP", "Images3/Dialog/btn_blue", "Privacy notice", -500.0f,
                  touchManager)
        .SetScale(0.8f);
    return root;
}

}  // namespace

void GDPR::Start() {
    AdManager* manager = manager_;
    // The actions hold the manager's pointer and not this component, because accepting or
    // declining ends with the panel being destroyed. A button that is not found at its path is
    // left without an action.
    const auto bind = [this](const char* name, std::function<void()> action) {
        if (auto* button = GetNode().FindComponent<DialogButton>(std::string("panel/") + name)) {
            button->SetOnClick(std::move(action));
        }
    };
    bind("ShowPP", [manager] { manager->OnUserClickPrivacyPolicy(); });
    bind("Accept", [manager] { manager->OnUserClickAccept(); });
    bind("Cancle", [manager] { manager->OnUserClickCancel(); });
}

AdManager::AdManager(ManagerLocalData& localData, ZuvoTools& tools, TouchManager* touchManager,
                     std::function<void(ConsentAnswer)> answered)
    : localData_(localData),
      tools_(tools),
      touchManager_(touchManager),
      answered_(std::move(answered)) {
    // The handler captures this, so it must not outlive the manager; OnDestroy takes it back.
    tools_.SetMessageHandler(kShowGDPR, [this] { ShowGDPR(); });
}

void AdManager::OnDestroy() {
    tools_.SetMessageHandler(kShowGDPR, nullptr);
}

std::unique_ptr<Component> AdManager::Clone() const {
    throw std::logic_error("the consent manager is made once for the run, not from a template");
}

// A second request while the panel is up builds nothing and only raises it. Two raises are needed:
// the panel goes last among the children of the tools' node, and that node goes last among its own
// siblings.
void AdManager::ShowGDPR() {
    if (GDPR_ == nullptr) {
        GDPR_ = &BuildConsentPanel(GetScene(), tools_.GetNode(), touchManager_);
        GDPR_->AddComponent<GDPR>(*this);
    }
    GDPR_->SetAsLastSibling();
    tools_.GetNode().SetAsLastSibling();
    GetScene().Clock().SetTimeScale(0.0);
}

void AdManager::Update() {
    if (GDPR_ == nullptr) return;
    // Held, not only set: nothing else may start the game behind the question.
    GetScene().Clock().SetTimeScale(0.0);
    Node& tools = tools_.GetNode();
    Node* root = tools.Parent();
    // Moves the node only when another one has become the last child, so the order is not
    // rewritten every frame. The index is valid because root has at least the tools' node as a
    // child.
    if (root != nullptr && root->Child(root->ChildCount() - 1) != &tools) tools.SetAsLastSibling();
}

void AdManager::OnUserClickAccept() {
    Answer(ConsentAnswer::Accepted);
}

void AdManager::OnUserClickCancel() {
    Answer(ConsentAnswer::Declined);
}

// Neither stores an answer nor closes the panel, so the question is still open after the notice
// has been read.
void AdManager::OnUserClickPrivacyPolicy() {
    tools_.SendMessage(ZuvoPanels::kShowPrivacyPolicy);
}

// False covers two cases: no panel is up, or the panel is up and nothing has been answered yet.
// When it does close, the earlier answer stands, so nothing is stored again and answered_ is not
// called.
bool AdManager::CloseIfAnswered() {
    if (GDPR_ == nullptr || ReadConsent(localData_) == ConsentAnswer::Unanswered) return false;
    ClosePanel();
    return true;
}

// A press that comes after the panel has closed stops at the null check, so one showing gives at
// most one answer. A failed save does not keep the panel open: the answer is already in the local
// data and is still reported.
void AdManager::Answer(ConsentAnswer answer) {
    if (GDPR_ == nullptr) return;
    StoreConsent(localData_, answer);
    if (!localData_.SaveData()) {
        GetScene().Log().Warning("consent: the answer could not be saved yet; it is kept pending");
    }
    ClosePanel();
    // Called last, when the clock runs again and GDPR_ is null, so the callback may ask for the
    // panel anew. An empty callback is allowed.
    if (answered_) answered_(answer);
}

// Needs a panel; both callers check GDPR_ first. Clearing the pointer also ends Update's hold,
// which would otherwise set the time scale back to 0 on the next frame.
void AdManager::ClosePanel() {
    GDPR_->SetActive(false);
    GetScene().Clock().SetTimeScale(1.0);
    GetScene().Destroy(*GDPR_);
    GDPR_ = nullptr;
}

}  // namespace slidefall
