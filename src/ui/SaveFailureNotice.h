#pragma once

#include <functional>

namespace slidefall {

class Notices;

inline constexpr const char* kSavesFailingNotice = "Progress is not being saved";

// The handler of the store's save results: a failed save tells the player, on the notice line,
// that progress is not being saved. The line tells a text once, so failing saves at every move
// are told once.
std::function<void(bool saved)> NoticeWhenSavesFail(Notices& notices);

}  // namespace slidefall
