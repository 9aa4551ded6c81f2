#pragma once

namespace slidefall {

class MaterPool;
class Node;
class Scene;
struct DialogContext;

// Builds the dialog templates from our art under holder (an inactive node, so templates are never
// shown themselves) and hands them to the template holder: the second-chance offer and the
// game-over dialog of the layout in context.constant.Layout.
void BuildDialogTemplates(Scene& scene, Node& holder, MaterPool& materPool, DialogContext& context);

}  // namespace slidefall
