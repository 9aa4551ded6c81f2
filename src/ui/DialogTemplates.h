#pragma once

#include "engine/Geometry.h"

namespace slidefall {

class MaterPool;
class Node;
class Scene;
struct DialogContext;

// Builds the dialog templates from our art under holder (an inactive node, so templates are never
// shown themselves) and hands them to the template holder: the second-chance offer, the settings
// and the game-over dialog of the layout in context.constant.Layout.
void BuildDialogTemplates(Scene& scene, Node& holder, MaterPool& materPool, DialogContext& context);

// The parts the dialog templates share.
// A full-screen dimming layer that also keeps touches off the board below.
void AddDialogMask(Scene& scene, Node& dialog);
// A pressable picture with a word picture over it.
Node& AddDialogButton(Scene& scene, Node* parent, const char* name, const char* picture, Vec2 size,
                      const char* word, Vec2 wordSize, DialogContext& context);
// The settings dialog (SettingsDialogTemplate.cpp).
Node& BuildSettingsDialog(Scene& scene, Node& holder, DialogContext& context);

}  // namespace slidefall
