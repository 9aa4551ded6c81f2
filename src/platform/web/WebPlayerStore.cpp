// The browser's side of the app's store seam (app/PlayerStore.h): the page's database. Its writes
// complete on their own, so no writer thread (this build has no threads) and no result to wait
// for; a browser that refuses storage leaves the store in memory, which the page tells once.
#include "app/PlayerStore.h"
#include "platform/web/WebKeyValueStore.h"

namespace slidefall {

std::unique_ptr<KeyValueStore> OpenPlayerStore(const std::filesystem::path&, Logger& log,
                                               MainThreadTask&, std::function<void(bool)>) {
    return std::make_unique<WebKeyValueStore>(log);
}

}  // namespace slidefall
