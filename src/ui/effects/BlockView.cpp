/*
 * Answers where a block and its picture are by reading the block's node at the time of the call.
 * Without a node the vectors come back as zero and Shown as false, so callers need no null check
 * of their own.
 */
#include "ui/effects/BlockView.h"

#include "engine/Node.h"
#include "ui/BlockItem.h"

namespace slidefall {

bool BlockView::Shown() const {
    return node != nullptr && !node->IsDestroyed() && node->ActiveInHierarchy();
}

Vec2 BlockView::Size() const {
    return node != nullptr ? node->Size() : Vec2{};
}

Vec2 BlockView::PicturePosition() const {
    const Node* img = node != nullptr ? node->FindChild("img") : nullptr;
    return img != nullptr ? img->Position() : Vec2{};
}

Vec2 BlockView::PictureCentre() const {
    if (node == nullptr) return {};
    const Node* img = node->FindChild("img");
    const Vec2 size = node->Size();
    // The node's size stands in for the picture's: size 200 by 100, pivot (0, 0) and position (10,
    // 0) give (110, 50).
    const Vec2 pivot = img != nullptr ? img->Pivot() : node->Pivot();
    const Vec2 at = img != nullptr ? img->Position() : Vec2{};
    return {at.x + (0.5f - pivot.x) * size.x, at.y + (0.5f - pivot.y) * size.y};
}

BlockView BlockViewOf(BlockItem& item) {
    // Filled by position, so this order must follow the field order of BlockView.
    return {&item.GetNode(),   item.GetLength(),   item.GetColor(),
            item.GetSpecial(), item.GetPosIndex(), item.GetSprite()};
}

Vec2 BlockView::Position() const {
    return node != nullptr ? node->Position() : Vec2{};
}

}  // namespace slidefall
