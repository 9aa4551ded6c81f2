#include "engine/MissingAssetLog.h"

#include <SDL.h>

namespace slidefall {

void MissingAssetLog::Report(std::string_view kind, std::string_view name,
                             std::string_view reason) {
    std::string key(kind);
    key += ':';
    key += name;
    if (!reported_.insert(std::move(key)).second) return;
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%.*s %.*s is missing (%.*s)",
                static_cast<int>(kind.size()), kind.data(), static_cast<int>(name.size()),
                name.data(), static_cast<int>(reason.size()), reason.data());
}

}  // namespace slidefall
