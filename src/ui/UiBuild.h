#pragma once

// Small builders for the screens' scene objects made in code from our art.

#include <string_view>

#include "engine/Geometry.h"

namespace slidefall {

class Node;
class Scene;

// A node drawing a picture of the given size; it does not catch touches.
Node& MakeImageNode(Scene& scene, std::string_view name, Node* parent, std::string_view sprite,
                    Vec2 size);
// A node with centred text of the given font size in a box of the given size.
Node& MakeLabelNode(Scene& scene, std::string_view name, Node* parent, std::string_view text,
                    int fontSize, Color color, Vec2 size);

}  // namespace slidefall
