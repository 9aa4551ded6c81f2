/*
 * Shows a row of coming blocks as bars taken from a pool. InitRes must run first, with the prefab
 * and the sprite frames already set, since it creates the pool, warms up the bars and reads the
 * layout's colours and offset. Each UpdateReadyGroup then returns the old bars and dresses new
 * ones from the records; before InitRes it does nothing.
 */
#include "ui/ReadyGroup.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/Constant.h"
#include "models/SceneLayout.h"
#include "ui/effects/ObjectPool.h"

namespace slidefall {

namespace {

// A row shows at most one bar a column: the pool never has to grow in play.
constexpr std::int32_t kReadyBarPoolSize = kBoardColumns;

Color ColorOf(LayoutColor color) {
    return Color::FromBytes(color.r, color.g, color.b);
}

}  // namespace

ReadyGroup::ReadyGroup(const Constant& constant, Node* readyPrefab)
    : _constant(constant), _readyPrefab(readyPrefab) {}

// Copies the configuration only. The pool, the bars on show and the built colours stay behind, so
// a copy needs its own InitRes before it can show a row.
ReadyGroup::ReadyGroup(const ReadyGroup& other)
    : ComponentOf<ReadyGroup>(other),
      normalSpriteFrame(other.normalSpriteFrame),
      specialSpriteFrame(other.specialSpriteFrame),
      specialBronzeSpriteFrame(other.specialBronzeSpriteFrame),
      specialGoldSpriteFrame(other.specialGoldSpriteFrame),
      _constant(other._constant),
      _readyPrefab(other._readyPrefab) {}

ReadyGroup::~ReadyGroup() = default;

void ReadyGroup::InitRes() {
    // A repeated call keeps the existing pool, and without a prefab there is nothing to fill one
    // with.
    if (_readyItemsPool || _readyPrefab == nullptr) return;
    _readyItemsPool = std::make_unique<ObjectPool>(GetScene());
    _readyItemsPool->CreateObject(*_readyPrefab, kReadyBarPoolSize, false);
    PrepareBars();
    const SceneLayout& layout = _constant.Layout;
    _itemOffsetY = layout.readyBarOffsetY;
    _goldColor = ColorOf(layout.readyBarGoldColor);
    _bronzeColor = ColorOf(layout.readyBarBronzeColor);
}

void ReadyGroup::PrepareBars() {
    _itemList.reserve(kReadyBarPoolSize);
    GetNode().ReserveChildren(GetNode().ChildCount() + kReadyBarPoolSize);
    // Each bar is taken once and given back, its icon's picture name given room for either icon.
    for (std::int32_t n = 0; n < kReadyBarPoolSize; ++n) {
        _itemList.push_back(&_readyItemsPool->Get());
        Node* icon = _itemList.back()->FindChild("icon");
        auto* image = icon != nullptr ? icon->GetComponent<Image>() : nullptr;
        if (image == nullptr) continue;
        // Held as a copy, because the calls below overwrite the name it came from.
        const std::string shown = image->Sprite();
        image->SetSprite(specialBronzeSpriteFrame);
        image->SetSprite(specialGoldSpriteFrame);
        image->SetSprite(shown);
    }
    // Bars go back only after all have been taken. Returned inside the loop, the same bar could be
    // handed out again and others never prepared.
    for (Node* bar : _itemList) _readyItemsPool->Put(*bar);
    _itemList.clear();
}

// Fills the table once: entry 0 is the fallback and entries 1 to 5 are indexed by a record's
// Color. A plain colour in the layout replaces entry 0.
void ReadyGroup::BuildColors() {
    if (!_colorsBuilt) {
        _readyItemColors = {Color::FromBytes(255, 255, 255), Color::FromBytes(2, 91, 255),
                            Color::FromBytes(126, 255, 0),   Color::FromBytes(255, 52, 239),
                            Color::FromBytes(255, 71, 16),   Color::FromBytes(255, 236, 19)};
        _colorsBuilt = true;
    }
    if (const auto& plain = _constant.Layout.readyBarPlainColor)
        _readyItemColors[0] = ColorOf(*plain);
}

// Special picks the colour, and only 0 looks at the block's own: Color 2 gives (126, 255, 0),
// unless the layout sets a plain colour. Special 1 reaches the default and takes entry 0 as the
// tint of its own sprite.
Color ReadyGroup::BarColor(const BlockRecord& record) const {
    switch (record.Special) {
        case 0:
            // The range test also keeps the index inside the six-entry table.
            if (_constant.Layout.readyBarPlainColor || record.Color < 1 || record.Color > 5) {
                return _readyItemColors[0];
            }
            return _readyItemColors[static_cast<std::size_t>(record.Color)];
        case 2:
            return _bronzeColor;
        case 3:
            return _goldColor;
        case 4:
            return _stoneColor;
        default:
            return _readyItemColors[0];
    }
}

void ReadyGroup::UpdateReadyGroup(const std::vector<BlockRecordPtr>& blocksData) {
    if (!_readyItemsPool) return;
    BuildColors();
    // The old bars go back before new ones are taken, so one row's worth of bars is enough.
    for (Node* bar : _itemList) _readyItemsPool->Put(*bar);
    _itemList.clear();
    for (const BlockRecordPtr& record : blocksData) {
        Node& bar = _readyItemsPool->Get();
        bar.SetParent(&GetNode());
        Node* icon = bar.FindChild("icon");
        // A reused bar may still show the icon of its previous block.
        if (icon != nullptr) icon->SetActive(false);
        bar.SetScale(1.0f);
        // Pos and Length count cells: with an edge of -400 and cells 100 wide, Pos 3 and Length 2
        // give x -100 and width 200.
        bar.SetPosition(
            static_cast<float>(_constant.BlockGroupEdgeLeft + _constant.BlockWidth * record->Pos),
            static_cast<float>(_itemOffsetY));
        bar.SetWidth(static_cast<float>(record->Length * _constant.BlockWidth));
        if (auto* image = bar.GetComponent<Image>()) {
            image->SetSprite(record->Special == 1 ? specialSpriteFrame : normalSpriteFrame);
            image->SetTint(BarColor(*record));
        }
        if ((record->Special == 2 || record->Special == 3) && icon != nullptr) {
            if (auto* iconImage = icon->GetComponent<Image>()) {
                iconImage->SetSprite(record->Special == 2 ? specialBronzeSpriteFrame
                                                          : specialGoldSpriteFrame);
            }
            icon->SetActive(true);
        }
        _itemList.push_back(&bar);
    }
}

}  // namespace slidefall
