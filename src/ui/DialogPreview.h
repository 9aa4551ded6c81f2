#pragma once

#include <memory>
#include <string>

namespace slidefall {

class AudioBackend;
class Scene;
class TouchManager;

// A debug view that shows one dialog over the current scene with a sample game behind it, for
// screenshots and for looking at the art: "SecondChanceDialog" (a score of 12345) or
// "GameOverDialog" (a new best of 12345 over 9000) or "SettingsDialog". Its buttons only close it:
// there is no game to continue or restart. Keeps its little world alive as long as the returned
// object lives.
class DialogPreview {
public:
    static constexpr const char* kNames =
        "SecondChanceDialog, GameOverDialog, SettingsDialog, B43221Dialog";

    // Null, with nothing built, for a name that is not a dialog of the preview.
    static std::unique_ptr<DialogPreview> Show(Scene& scene, AudioBackend& audio,
                                               TouchManager* touchManager,
                                               const std::string& dialogName);
    ~DialogPreview();

private:
    struct World;
    explicit DialogPreview(std::unique_ptr<World> world);
    std::unique_ptr<World> world_;
};

}  // namespace slidefall
