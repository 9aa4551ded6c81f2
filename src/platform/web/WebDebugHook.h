#pragma once

#include <string>

namespace slidefall {

class GameAssembly;
class TouchManager;

// The board as the browser test reads it, as JSON: the score, the moves made, whether the player
// may move, the tutorial's next step, the hint, every block (its leftmost cell, length, colour)
// with the centre of its view in the canvas's pixels, and the pixels one column spans.
std::string BoardReport(GameAssembly& game, const TouchManager& touch);

}  // namespace slidefall
