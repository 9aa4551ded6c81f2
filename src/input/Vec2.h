/*
 * A pair of floats with componentwise sum and difference; equality is exact, without a rounding
 * tolerance.
 */
#pragma once

namespace slidefall {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

}  // namespace slidefall
