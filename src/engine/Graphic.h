#pragma once

// The drawing component of a node (at most one per node): an Image, a Label or a ParticleEmitter.
// Carries what the UI hit test needs: whether the graphic catches touches and on which layer.

#include <cstddef>
#include <cstdint>

#include "engine/Component.h"

namespace slidefall {

enum class GraphicKind { Image, Label, Particles };

// Characters held for a picture's resource path by copies of images and emitters; the game's
// longest path is some forty.
inline constexpr std::size_t kResourcePathRoom = 64;

class Graphic : public Component {
public:
    virtual GraphicKind Kind() const = 0;

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    // Layer 0..31; the hit test takes a mask of layers (bit n = layer n).
    int RaycastLayer() const { return raycastLayer_; }
    void SetRaycastLayer(int layer) { raycastLayer_ = layer < 0 ? 0 : layer > 31 ? 31 : layer; }
    std::uint32_t LayerBit() const { return std::uint32_t{1} << raycastLayer_; }

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}
    Graphic(const Graphic&) = default;

private:
    bool raycastTarget_;
    int raycastLayer_ = 0;
};

template <class Derived>
class GraphicOf : public Graphic {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using Graphic::Graphic;
};

}  // namespace slidefall
