#pragma once

// What the effects read from a block view: its node (overlays become its children), the facts of
// its block and the picture it shows. Made fresh for each request from the view, never stored:
// a delayed step asks the game screen again for the view at the block's cell.

#include <cstdint>
#include <string_view>

#include "engine/Geometry.h"

namespace slidefall {

class BlockItem;
class Node;

struct BlockView {
    Node* node = nullptr;
    std::int32_t length = 1;
    std::int32_t color = 1;
    std::int32_t special = 0;
    std::int32_t posIndex = 0;
    std::string_view sprite;

    bool IsSpecial() const { return special != 0; }
    // Active in the scene and not being destroyed.
    bool Shown() const;
    // The view's size: length cells by one.
    Vec2 Size() const;
    // The local position of the view's picture (its child "img"); 0 when it has none.
    Vec2 PicturePosition() const;
    // The centre of the picture in the view's space, whatever the picture's pivot.
    Vec2 PictureCentre() const;
    // The view's position in its parent, which is also its position in the effect layer.
    Vec2 Position() const;
};

// The reading of a game screen's block view.
BlockView BlockViewOf(BlockItem& item);

}  // namespace slidefall
