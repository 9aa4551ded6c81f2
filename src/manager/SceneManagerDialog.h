#pragma once

#include <functional>
#include <map>
#include <string>

#include "manager/ManagerDialog.h"

namespace slidefall {

class Node;
class Scene;

// The dialog registry on the scene graph: each shown dialog is an instance of its template under
// the dialog root, named "<template>(Clone)".
class SceneManagerDialog final : public ManagerDialog {
public:
    explicit SceneManagerDialog(Scene& scene) : scene_(scene) {}

    void InitData(Node* rootNode) override { _rootNode = rootNode; }
    void AddDialog(const std::string& dialogName, const Node* dialogTemplate) override;
    bool CreateDialog(const std::string& dialogName) override;
    void DestroyDialog(const std::string& dialogName) override;
    bool IsExistDialogRes(const std::string& dialogName) const override {
        return Dialogs.contains(dialogName);
    }
    bool IsExistDialog(const std::string& dialogName) const override {
        return ShownDialog(dialogName) != nullptr;
    }
    // The instance shown under that name, or nullptr.
    Node* ShownDialog(const std::string& dialogName) const;
    // The name of the dialog drawn over the others (the last under the dialog root); empty when
    // none is shown.
    std::string TopmostDialog() const;

private:
    Scene& scene_;
    std::map<std::string, const Node*, std::less<>> Dialogs;
    Node* _rootNode = nullptr;
    std::map<std::string, Node*, std::less<>> ShowDialogs;
};

}  // namespace slidefall
