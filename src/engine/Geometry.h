#pragma once

// Small value types shared by the scene graph, the renderer and the hit test: points, colours and
// 2D affine transforms. Canvas units, y up.

#include <cmath>

namespace slidefall {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

// Straight (not premultiplied) colour, each component 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    friend bool operator==(const Color& a, const Color& b) = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    // Translate, then rotate counter-clockwise by degrees, then scale: the local transform of a
    // node.
    static Transform2D FromTRS(Vec2 position, float rotationDegrees, Vec2 scale) {
        const float radians = rotationDegrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // this ∘ inner: applies inner first.
    Transform2D operator*(const Transform2D& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    float Determinant() const { return a * d - b * c; }

    // False (and out untouched) when the transform collapses the plane, e.g. a zero scale.
    bool Inverse(Transform2D& out) const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        const float inv = 1.0f / det;
        out = {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }
};

// Position, rotation (degrees) and scale reproducing a transform without shear; a mirrored
// transform comes out with a negative y scale.
inline void DecomposeTRS(const Transform2D& t, Vec2& position, float& rotation, Vec2& scale) {
    position = {t.tx, t.ty};
    const float sx = std::sqrt(t.a * t.a + t.b * t.b);
    const float sy = std::sqrt(t.c * t.c + t.d * t.d);
    rotation = std::atan2(t.b, t.a) * 180.0f / 3.14159265358979f;
    scale = {sx, t.Determinant() < 0.0f ? -sy : sy};
}

// An axis-aligned rectangle: the lower-left corner and the size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

}  // namespace slidefall
