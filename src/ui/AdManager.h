#pragma once

#include <functional>

#include "engine/Component.h"
#include "models/Consent.h"

namespace slidefall {

class ManagerLocalData;
class Node;
class TouchManager;
class ZuvoTools;

// The consent panel: a short text and three buttons, "ShowPP" (the privacy notice), "Accept"
// and "Cancle" (decline). Its buttons call the manager that made it.
class AdManager;
class GDPR final : public ComponentOf<GDPR> {
public:
    explicit GDPR(AdManager& manager) : manager_(&manager) {}

protected:
    void Start() override;

private:
    AdManager* manager_;
};

// Holds the consent panel for the run. While the panel is up the game's time scale is held at 0,
// so nothing plays behind it; an answer is stored under "CONSENT" at once, handed to answered
// (which passes it to the advertising bridge), and the panel goes. Asked at the first start on a
// channel that needs it, and again whenever the canvas is sent "ShowGDPR" (the settings'
// consent button).
class AdManager final : public Component {
public:
    static constexpr const char* kNodeName = "AdManager";
    static constexpr const char* kShowGDPR = "ShowGDPR";

    AdManager(ManagerLocalData& localData, ZuvoTools& tools, TouchManager* touchManager,
              std::function<void(ConsentAnswer)> answered);
    AdManager(const AdManager& other) = delete;
    std::unique_ptr<Component> Clone() const override;

    // Shows the consent panel (once at a time) on top of everything.
    void ShowGDPR();
    // The panel while it is up, else null.
    Node* Panel() const { return GDPR_; }

    void OnUserClickAccept();
    void OnUserClickCancel();
    // Shows the privacy notice over the panel.
    void OnUserClickPrivacyPolicy();
    // Back on the panel: asked again from the settings, it closes keeping the answer given
    // before. Unanswered, it stays (false): the game cannot go on without an answer.
    bool CloseIfAnswered();

    bool _firstInit = true;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Answer(ConsentAnswer answer);
    void ClosePanel();

    ManagerLocalData& localData_;
    ZuvoTools& tools_;
    TouchManager* touchManager_;
    std::function<void(ConsentAnswer)> answered_;
    Node* GDPR_ = nullptr;
};

}  // namespace slidefall
