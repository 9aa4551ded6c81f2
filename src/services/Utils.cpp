/*
 * Finds the shared node by name under the scene root, or creates it.
 */
#include "services/Utils.h"

#include "engine/Scene.h"

namespace slidefall {

Node& Utils::GetUtilityObject(Scene& scene) {
    if (Node* existing = scene.Root().FindChild(kUtilityObjectName)) return *existing;
    return scene.CreateNode(kUtilityObjectName);
}

}  // namespace slidefall
