/*
 * Keeps two maps by name, one of templates and one of the nodes made from them, and leaves the
 * nodes themselves to the scene. A shown node can be destroyed elsewhere while its entry remains,
 * so lookups test IsDestroyed before they count it as shown.
 */
#include "manager/SceneManagerDialog.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace slidefall {

void SceneManagerDialog::AddDialog(const std::string& dialogName, const Node* dialogTemplate) {
    if (dialogTemplate == nullptr) return;
    Dialogs.emplace(dialogName, dialogTemplate);  // an existing registration stays
}

bool SceneManagerDialog::CreateDialog(const std::string& dialogName) {
    // Runs before the template lookup, so a call that returns false has still removed a shown
    // dialog of that name.
    DestroyDialog(dialogName);
    const auto found = Dialogs.find(dialogName);
    if (found == Dialogs.end()) return false;
    Node& dialog = scene_.Instantiate(*found->second, _rootNode, false);
    dialog.SetScale({1.0f, 1.0f});
    // A template kept under an inactive holder is copied inactive; a shown dialog is active.
    dialog.SetActive(true);
    ShowDialogs[dialogName] = &dialog;
    return true;
}

void SceneManagerDialog::DestroyDialog(const std::string& dialogName) {
    const auto shown = ShowDialogs.find(dialogName);
    if (shown == ShowDialogs.end()) return;
    Node* dialog = shown->second;
    // The entry goes even when its node is already destroyed; only the second Destroy is skipped.
    ShowDialogs.erase(shown);
    if (!dialog->IsDestroyed()) scene_.Destroy(*dialog);
}

Node* SceneManagerDialog::ShownDialog(const std::string& dialogName) const {
    const auto shown = ShowDialogs.find(dialogName);
    if (shown == ShowDialogs.end() || shown->second->IsDestroyed()) return nullptr;
    return shown->second;
}

std::string SceneManagerDialog::TopmostDialog() const {
    std::string topmost;
    // Starting at -1 lets sibling index 0 win; with dialogs at 0 and 2, the one at 2 is returned.
    int topIndex = -1;
    for (const auto& [name, dialog] : ShowDialogs) {
        if (dialog->IsDestroyed() || !dialog->ActiveInHierarchy()) continue;
        const int index = dialog->SiblingIndex();
        if (index > topIndex) {
            topIndex = index;
            topmost = name;
        }
    }
    return topmost;
}

}  // namespace slidefall
