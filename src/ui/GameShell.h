#pragma once

#include <string>

// The game screen's surroundings, built around the board: the night sky with its moon and
// meteors behind everything, and the top bar with the score, the settings button and its menu,
// the sweeping light and (in the older layouts) the character.

namespace slidefall {

class BgGroupEffView;
class Constant;
class ImageCache;
class Man;
class MenuGroupView;
class Node;
class PicturePreparer;
class RandomSource;
class TouchManager;
class Scene;
class TopMask;

// Fills bgGroup (made first, so it is drawn under everything) once scene set-up has measured the
// screen: the backdrop picture covering the whole screen whatever its shape, the turning moon near
// the top right and the meteors of the layout, drawn from the cosmetic stream. The skies of later
// levels are prepared ahead through pictures when it prepares in the background, and with the
// scene's other pictures otherwise.
BgGroupEffView& BuildBackdrop(Scene& scene, Node& bgGroup, const Constant& constant,
                              const TouchManager& touch, RandomSource& cosmetic,
                              PicturePreparer* pictures = nullptr);
// Leaves the skies of the levels after the first out of the pictures prepared while loading,
// where the backdrop prepares each ahead of its level.
void LeaveLaterSkiesToTheBackdrop(ImageCache& images);
// The sky the backdrop prepares ahead while the first level is played.
const std::string& SecondLevelSky();

struct TopBar {
    TopMask* topMask = nullptr;
    Man* man = nullptr;  // only in the layouts with the character
};

// Moves the score display and the menu into the screen's top bar, keeps the bar at the top edge of
// the screen, below its unsafe band of safeTopPixels, and adds the bar's shade, its sweeping light
// and the character.
TopBar BuildTopBar(Scene& scene, Node& topUI, Node& score, MenuGroupView& menu,
                   const Constant& constant, const TouchManager& touch, float safeTopPixels,
                   RandomSource& cosmetic);

}  // namespace slidefall
