#pragma once

#include <vector>

#include "engine/SceneRenderer.h"

namespace slidefall {

class Constant;

// The pictures that play draws larger than any layout holds them at rest, each at the largest
// size it reaches (a bar or a frame sized to a four-cell block, a tween's widest, a particle of a
// colour chosen per clear), in canvas units. Loading prepares them so that no frame rasterises.
std::vector<PictureSize> PlayPictureSizes(const Constant& constant);

// Leaves out of loading the pictures shown now and then and picked as they show: the samples of
// the advertisement stand-in and the privacy and age panels, one channel's of several. Each is
// rasterised when it first shows rather than kept from the start for a moment that may not come.
// The later levels' skies too, which the backdrop prepares ahead of their levels.
void LeaveOccasionalPicturesToFirstDrawing(ImageCache& images);

}  // namespace slidefall
