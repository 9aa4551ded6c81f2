/*
 * Each builder creates a node under the given parent, sizes it, attaches one drawing component and
 * returns the node, so the caller can place it or add more.
 */
#include "ui/UiBuild.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace slidefall {

Node& MakeImageNode(Scene& scene, std::string_view name, Node* parent, std::string_view sprite,
                    Vec2 size) {
    Node& node = scene.CreateNode(name, parent);
    node.SetSize(size);
    // Left on, a picture laid over a button could take the button's touches.
    node.AddComponent<Image>(sprite).SetRaycastTarget(false);
    return node;
}

Node& MakeLabelNode(Scene& scene, std::string_view name, Node* parent, std::string_view text,
                    int fontSize, Color color, Vec2 size) {
    Node& node = scene.CreateNode(name, parent);
    node.SetSize(size);
    Label& label = node.AddComponent<Label>(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    return node;
}

}  // namespace slidefall
