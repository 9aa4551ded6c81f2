/*
 * Each component acts once: one lowers a bar, the other fills a label if it finds one.
 */
#include "ui/Adaptation.h"

#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace slidefall {

void Adaptation::Awake() {
    GetScene().Log().Info("adaptation: " + std::to_string(static_cast<int>(safeTopPixels_)));
    // The shift is relative to the bar's present place: 100 pixels at 0.5 units per pixel lower it
    // by 50 units.
    topUI->SetY(topUI->Position().y - safeTopPixels_ * unitsPerPixel_);
}

void TestScene::Start() {
    if (auto* _text = GetNode().FindComponent<Label>("text")) _text->SetText(kText);
}

}  // namespace slidefall
