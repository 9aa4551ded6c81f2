// What the rules read from the player's profile.
#include "models/Blocks.h"
#include "models/Player.h"

namespace slidefall {

std::int32_t Blocks::ProfileCurScore() const {
    return _player ? _player->GetCurScore() : 0;
}

std::int32_t Blocks::ProfileBestScore() const {
    return _player ? _player->GetBestScore() : 0;
}

bool Blocks::ProfileInGuide() const {
    return _player && _player->IsInGuide();
}

GameStatus& Blocks::CurGameStatus() {
    return _constant.GameStatusData;
}

}  // namespace slidefall
