#pragma once

#include <string>

namespace slidefall {

class Node;

// The registry of dialogs: templates registered by name, at most one live instance per name under
// the dialog root. The game screen registers a template from the template holder when the registry
// lacks it, then creates the dialog.
class ManagerDialog {
public:
    virtual ~ManagerDialog() = default;

    // The parent of every dialog shown from now on.
    virtual void InitData(Node* rootNode) = 0;
    // Registers a template under a name; a null template or a name already taken changes nothing.
    virtual void AddDialog(const std::string& dialogName, const Node* dialogTemplate) = 0;
    // Replaces any shown dialog of that name with a new instance; false when the name is unknown.
    virtual bool CreateDialog(const std::string& dialogName) = 0;
    virtual void DestroyDialog(const std::string& dialogName) = 0;
    virtual bool IsExistDialogRes(const std::string& dialogName) const = 0;
    // Whether a dialog of that name is on screen.
    virtual bool IsExistDialog(const std::string& dialogName) const = 0;
};

}  // namespace slidefall
