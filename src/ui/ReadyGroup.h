#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "models/BlockRecord.h"

namespace slidefall {

class Constant;
class Node;
class ObjectPool;

// The preview strip under the board: one tinted bar per block of the row that rises next.
class ReadyGroup final : public ComponentOf<ReadyGroup> {
public:
    ReadyGroup(const Constant& constant, Node* readyPrefab);
    ReadyGroup(const ReadyGroup& other);
    ~ReadyGroup() override;

    // Creates the bar pool once and picks the layout's offset and tints.
    void InitRes();
    // Shows a row (records whose Pos is their column).
    void UpdateReadyGroup(const std::vector<BlockRecordPtr>& blocksData);

    const std::vector<Node*>& Items() const { return _itemList; }
    // The tint of a bar for a record, as UpdateReadyGroup applies it.
    Color BarColor(const BlockRecord& record) const;

    std::string normalSpriteFrame = "Images3/Board/preview_bar";
    std::string specialSpriteFrame = "Images3/Board/preview_bar_rainbow";
    std::string specialBronzeSpriteFrame = "Images3/Board/preview_icon_bronze";
    std::string specialGoldSpriteFrame = "Images3/Board/preview_icon_gold";

private:
    // Readies the pool's bars and this group's lists before play, so showing a row allocates
    // nothing.
    void PrepareBars();
    void BuildColors();

    const Constant& _constant;
    Node* _readyPrefab;
    std::vector<Node*> _itemList;
    std::unique_ptr<ObjectPool> _readyItemsPool;
    std::array<Color, 6> _readyItemColors{};
    bool _colorsBuilt = false;
    Color _bronzeColor = Color::FromBytes(198, 43, 166);
    Color _goldColor = Color::FromBytes(181, 37, 25);
    Color _stoneColor = Color::FromBytes(208, 205, 246);
    std::int32_t _itemOffsetY = -18;
};

}  // namespace slidefall
