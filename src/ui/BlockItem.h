#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "models/BlockRecord.h"

namespace slidefall {

class GamePlayDialog;
class Node;
class TouchManager;

// The view of one block on the board. It shares the board's record, so in-place changes (ice,
// special, position) show without an update. It turns a horizontal drag into whole columns within
// the limits the board allows and hands the result to the game screen as a move.
class BlockItem final : public ComponentOf<BlockItem> {
public:
    // Image resource paths by colour (Blue 1 .. Yellow 5) and then by length (1 .. 4).
    using SpriteFrames = std::array<std::array<std::string, kMaxBlockLength>, 5>;

    BlockItem() = default;
    explicit BlockItem(SpriteFrames frames) : blockSpriteFrames(std::move(frames)) {}
    BlockItem(const BlockItem& other)
        : ComponentOf<BlockItem>(other), blockSpriteFrames(other.blockSpriteFrames) {}

    // The game screen this view reports to; set whenever the view is taken from the pool.
    void Attach(GamePlayDialog& screen) { _screen = &screen; }

    // Readies a new view before play: its touch receiver (when there is touch input) and room for
    // its overlays, so binding it later allocates nothing (a copied picture already has room for
    // any name).
    void Prepare(TouchManager* touch);
    // Binds the view to a record: touch receiver, image by colour and length, size, highlights.
    void UpdateUi(const BlockRecordPtr& data, Node* bgLightEff, Node* bgTip, Node* lightTip);
    // Lets go of the record and the move marks, for a view going back to the pool: an idle view
    // neither keeps a cleared block alive nor answers for it.
    void Unbind();

    const BlockRecordPtr& GetData() const { return _data; }
    std::int32_t GetColor() const { return _data ? _data->Color : 0; }
    std::int32_t GetLength() const { return _data ? _data->Length : 0; }
    std::int32_t GetPosIndex() const { return _data ? _data->Pos : -1; }
    std::int32_t GetSpecial() const { return _data ? _data->Special : 0; }
    bool IsSpecial() const { return GetSpecial() != 0; }
    bool IsIce() const;
    bool HaveIce() const;
    std::string_view GetSprite() const { return _tmpSprite; }

    // The drag protocol, driven by the input model.
    void OnPointerDown();
    void OnBeginDrag(Vec2 touchPosition);
    void OnDrag(Vec2 dragDelta);
    void OnEndDrag();
    void OnPointerUp();
    bool IsDragging() const { return _tmpEdgePos.has_value(); }

    void ShowBlockBgLightEff();
    void HideBlockBgLightEff();

    // Animation of the view, out-sine in game time, as the game screen paces it.
    void TweenLocalY(float y, float duration);
    // Fades the view out, then runs done (unless the view's tweens are stopped first).
    void FadeOut(float duration, std::function<void()> done);
    void StopTweens();
    // Plays out at once the animations of the overlays on the view, for a view going back to the
    // pool: an idle view's animations never advance, so an overlay would otherwise wait on it
    // and play over the next block it shows, instead of going back to its own pool.
    void FinishOverlayTweens();
    void SetShown(bool shown);

    SpriteFrames blockSpriteFrames;

private:
    bool IsStone() const;
    float ColumnX(std::int32_t column) const;
    void ResetClearTipTime();

    GamePlayDialog* _screen = nullptr;
    BlockRecordPtr _data;
    // One of blockSpriteFrames: binding a view copies no path.
    std::string_view _tmpSprite;
    Vec2 _startPos;
    Vec2 _originalPos;
    std::optional<std::array<float, 2>> _tmpEdgePos;
    std::int32_t _deltaX = 0;
    Vec2 _dstPos;
    Node* _blockBgLightEff = nullptr;
    Node* _blockBgTip = nullptr;
    Node* _blockLightTip = nullptr;
};

}  // namespace slidefall
