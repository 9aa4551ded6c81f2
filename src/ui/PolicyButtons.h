#pragma once

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "ui/ZuvoBtn.h"

namespace slidefall {

class Node;
class Scene;
class TouchManager;
class ZuvoGlobal;

// The small buttons that open the policy panels, and the one that asks the consent question
// again, where the channels expect them: on the splash and in the settings under the privacy
// button.

// A pill with its text that opens the privacy notice (PRIVACY) or the age rating (AGE).
Node& AddPolicyButton(Scene& scene, Node& parent, const char* name, ZuvoBtn::BtnType type,
                      const char* text, Vec2 position, ZuvoGlobal* zuvo,
                      TouchManager* touchManager);

// Asks the consent question again. Shown only where the channel asks for consent (the tools
// canvas answers "ShowGDPR").
class ConsentButton final : public ComponentOf<ConsentButton> {
public:
    ConsentButton() = default;

protected:
    void Awake() override;
};

Node& AddConsentButton(Scene& scene, Node& parent, Vec2 position, TouchManager* touchManager);

// Keeps the shown buttons of its node in one centred row, spacing apart, so a button hidden for
// the channel leaves no gap.
class ButtonRow final : public ComponentOf<ButtonRow> {
public:
    explicit ButtonRow(float spacing) : spacing_(spacing) {}

protected:
    void Update() override;

private:
    float spacing_;
};

}  // namespace slidefall
