/*
 * Builds a small sample game around one dialog so that the dialog can be looked at without a real
 * game. Show checks the name, fills a World with scores and stand-alone callbacks, builds the
 * dialog templates and opens the chosen one. The World owns what the dialog's components refer to,
 * and its destructor removes the root nodes added to the scene since it was made.
 */
#include "ui/DialogPreview.h"

#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "manager/BackendManagerAudio.h"
#include "manager/SceneManagerDialog.h"
#include "models/Clock.h"
#include "models/GameCore.h"
#include "services/ZuvoGlobal.h"
#include "store/MemoryKeyValueStore.h"
#include "ui/DialogContext.h"
#include "ui/DialogTemplates.h"
#include "ui/RootNodes.h"
#include "ui/ZuvoAdRequests.h"
#include "ui/effects/MaterPool.h"

namespace slidefall {

// Members are built in the order they are declared, not in the order of the initializer list: core
// needs store and clock, and context refers to nearly everything above it. Keep context last.
struct DialogPreview::World {
    World(Scene& scene, AudioBackend& backend, TouchManager* touchManager)
        : scene(scene),
          before(RootChildren(scene)),
          audio(backend, core.localData, core.constant.AFData),
          dialogs(scene),
          context{core.constant,
                  core.player,
                  core.localData,
                  audio,
                  dialogs,
                  ads,
                  touchManager,
                  {},
                  {},
                  {},
                  {},
                  {},
                  {}} {}

    // The dialog's components point at this world and the touch manager: they go first.
    ~World() { DestroyNow(scene, RootChildrenSince(scene, before)); }

    Scene& scene;
    // The scene's roots before the preview adds its own. The destructor uses this list to leave
    // them in place.
    std::vector<Node*> before;
    MemoryKeyValueStore store;
    FixedClock clock;
    GameCore core{store, clock, 0};
    Player& player = core.player;
    BackendManagerAudio audio;
    SceneManagerDialog dialogs;
    ZuvoGlobal zuvo;
    ZuvoAdRequests ads{zuvo};
    DialogContext context;
};

DialogPreview::DialogPreview(std::unique_ptr<World> world) : world_(std::move(world)) {}
// Defined here, where World is a complete type, as unique_ptr needs in order to delete it.
DialogPreview::~DialogPreview() = default;

std::unique_ptr<DialogPreview> DialogPreview::Show(Scene& scene, AudioBackend& audio,
                                                   TouchManager* touchManager,
                                                   const std::string& dialogName) {
    if (dialogName != "SecondChanceDialog" && dialogName != "GameOverDialog" &&
        dialogName != "SettingsDialog" && dialogName != "B43221Dialog") {
        return nullptr;
    }
    auto world = std::make_unique<World>(scene, audio, touchManager);
    World& w = *world;
    w.player.InitData();
    w.audio.InitData();
    w.audio.WatchOn(scene.CreateNode("audio"));
    // The best score lies below the current one, so 12345 counts as a new best over 9000.
    w.player.SetBestScore(9000);
    w.player.SetCurScore(12345);
    if (dialogName == "GameOverDialog") w.player.NewBestStatus();
    // Closing the preview dialog leaves the sample behind; nothing else follows.
    w.context.showGameOverEff = [] {};
    w.context.restartGame = [](bool) {};
    // Capturing w is sound although world is moved below: the move hands over the pointer, and the
    // World stays at its address.
    w.context.clearBlocksData = [&w] { w.player.SetBestScore(w.player.GetCurScore()); };
    w.context.secondChanceResult = [](const AdResultTable&) {};
    w.context.b43221AdClk = [&scene](std::int32_t) {
        scene.Log().Info("the long blocks' video: not in the preview");
    };
    w.context.openPrivacyPolicy = [&scene] {
        scene.Log().Info("privacy policy: not in the preview");
    };
    // The settings' replay button answers only while the player may move.
    w.player.UserCanMove = true;

    Node& templates = scene.CreateNode("PreviewTemplates");
    // Inactive, so the templates themselves do not appear in the picture.
    templates.SetActive(false);
    MaterPool& materPool = templates.AddComponent<MaterPool>();
    BuildDialogTemplates(scene, templates, materPool, w.context);
    w.dialogs.InitData(&scene.CreateNode("CanvasDialogGroup"));
    // The four templates are built, but just the requested one is registered.
    w.dialogs.AddDialog(dialogName, materPool.Template(dialogName));
    w.dialogs.CreateDialog(dialogName);
    return std::unique_ptr<DialogPreview>(new DialogPreview(std::move(world)));
}

}  // namespace slidefall
