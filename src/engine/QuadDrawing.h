#pragma once

// Copies of textures onto upright rectangles, and of squeezed textures piece by piece.

#include <SDL.h>

#include "engine/Geometry.h"
#include "engine/ImageCache.h"

namespace slidefall {

// The pixels an upright rectangle (node space) covers.
SDL_FRect AlignedTarget(const Transform2D& toPixels, const Rect& rect);

// Copies source (the whole texture when null) onto target, flipped as the transform flips node
// space: its rows run down the node's y axis, which points up.
void CopyAligned(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                 const SDL_FRect& target, const Transform2D& toPixels);

// Draws a squeezed sprite over rect (node space, y up), already tinted, piece by piece: each
// run of identical lines is stretched from its few texture lines over its length, the rest drawn
// as it is, and transparent pieces are skipped. Upright pieces meet on whole pixels, so no seam
// shows between them; a turned sprite is drawn as one mesh.
void DrawSqueezedQuad(SDL_Renderer* renderer, const Sprite& sprite, const Transform2D& toPixels,
                      const Rect& rect, SDL_Color tint);

}  // namespace slidefall
