#pragma once

// The shared utility object: a node named "NafuUtilityGameObject" under the scene root that holds
// services living as long as the scene (the main-thread executor). It draws nothing.

#include <string_view>

namespace slidefall {

class Node;
class Scene;

class Utils {
public:
    static constexpr std::string_view kUtilityObjectName = "NafuUtilityGameObject";
    // The utility object, made on the first request; later requests return the same node.
    static Node& GetUtilityObject(Scene& scene);
};

}  // namespace slidefall
