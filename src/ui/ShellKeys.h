#pragma once

#include "engine/AppKeys.h"

namespace slidefall {

class MenuGroupView;
class SceneManagerDialog;
struct DialogContext;

// The game's answers to the platform's keys, each through the path a finger would take:
// - Back (Escape, the phone's Back key) presses the way out of the dialog on top: the settings'
//   close, the second chance's "no thanks", the game over's play again. With no dialog it presses
//   the settings button (the settings dialog, or the fold-out menu that a second press folds in).
// - Sound (M) switches music and sound together: both off while either is on, else both on.
// - Restart (R) presses restart: the settings' own while they are open, else the menu's.
class ShellKeys {
public:
    ShellKeys(DialogContext& context, SceneManagerDialog& dialogs, MenuGroupView& menu)
        : context_(context), dialogs_(dialogs), menu_(menu) {}

    void OnKey(AppKey key);

private:
    void Back();
    void ToggleSound();
    void Restart();

    DialogContext& context_;
    SceneManagerDialog& dialogs_;
    MenuGroupView& menu_;
};

}  // namespace slidefall
