#pragma once

// A picture drawn over its node's rectangle: a sprite by resource path under assets/ (for example
// "Images3/Eff/BlockIce/ice_1"), tinted. Flips come from a negative node scale. Catches touches by
// default.

#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Graphic.h"

namespace slidefall {

class Image final : public GraphicOf<Image> {
public:
    Image() : GraphicOf(true) {}
    explicit Image(std::string_view sprite) : GraphicOf(true), sprite_(sprite) {}
    // Copies made from templates are often pooled and given a new picture each time they are
    // taken: room for any resource path keeps that from allocating.
    Image(const Image& other)
        : GraphicOf(other),
          tint_(other.tint_),
          largestStretch_(other.largestStretch_),
          coversScreen_(other.coversScreen_) {
        sprite_.reserve(kResourcePathRoom);
        sprite_ = other.sprite_;
    }

    GraphicKind Kind() const override { return GraphicKind::Image; }

    // Resource path without extension; empty draws nothing.
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string_view sprite) {
        if (sprite_ != sprite) sprite_.assign(sprite);
    }
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    // The most the code that plays this picture stretches it along x and y beyond its node's size
    // and scale at rest (a tween widening it, a clip popping it), so that loading prepares that
    // size and no frame has to rasterise it.
    Vec2 LargestStretch() const { return largestStretch_; }
    void SetLargestStretch(Vec2 stretch) { largestStretch_ = stretch; }

    // A backdrop: drawn scaled up, keeping its shape, until it covers the whole screen, so a
    // window of any shape shows no bare edge. Never drawn smaller than its node.
    bool CoversScreen() const { return coversScreen_; }
    void SetCoversScreen(bool covers) { coversScreen_ = covers; }

private:
    std::string sprite_;
    Color tint_{};
    Vec2 largestStretch_{1.0f, 1.0f};
    bool coversScreen_ = false;
};

}  // namespace slidefall
