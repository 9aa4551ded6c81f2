#include "engine/QuadDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace slidefall {

namespace {

// Calls draw(column, row) for the spans of every piece of the sprite that is not transparent
// everywhere.
template <typename Draw>
void ForEachPiece(const Sprite& sprite, Draw draw) {
    const SqueezeSpans columns = SpansOf(sprite.squeeze.columns, sprite.width);
    const SqueezeSpans rows = SpansOf(sprite.squeeze.rows, sprite.height);
    for (int r = 0; r < rows.count; ++r) {
        for (int c = 0; c < columns.count; ++c) {
            if (sprite.squeeze.Clear(r, c)) continue;
            draw(columns.spans[static_cast<std::size_t>(c)],
                 rows.spans[static_cast<std::size_t>(r)]);
        }
    }
}

SDL_Rect TextureRect(const SqueezeSpan& column, const SqueezeSpan& row) {
    return {column.textureStart, row.textureStart, column.textureEnd - column.textureStart,
            row.textureEnd - row.textureStart};
}

// Where picture lines [span.pictureStart, span.pictureEnd) of a picture `full` lines long land
// on output pixels [start, start + length), backwards when flipped.
std::pair<float, float> PixelSpan(const SqueezeSpan& span, int full, int start, int length,
                                  bool flipped) {
    const auto at = [&](int line) {
        return static_cast<int>(std::lround(static_cast<double>(line) * length / full));
    };
    if (flipped) {
        return {static_cast<float>(start + length - at(span.pictureEnd)),
                static_cast<float>(at(span.pictureEnd) - at(span.pictureStart))};
    }
    return {static_cast<float>(start + at(span.pictureStart)),
            static_cast<float>(at(span.pictureEnd) - at(span.pictureStart))};
}

void DrawUprightPieces(SDL_Renderer* renderer, const Sprite& sprite, const Transform2D& toPixels,
                       const Rect& rect) {
    // The whole pixels the software renderer would give an unsqueezed copy (it drops the
    // fractions of the corner and of the size): drawn at its texture's size, the pieces are then
    // the same pixels in the same places, and pieces meet without a seam.
    const SDL_FRect target = AlignedTarget(toPixels, rect);
    const int left = static_cast<int>(target.x);
    const int top = static_cast<int>(target.y);
    const int width = static_cast<int>(target.w);
    const int height = static_cast<int>(target.h);
    if (width <= 0 || height <= 0) return;
    const bool flippedAcross = toPixels.a < 0.0f;
    const bool flippedDown = toPixels.d > 0.0f;
    ForEachPiece(sprite, [&](const SqueezeSpan& column, const SqueezeSpan& row) {
        const auto [x, w] = PixelSpan(column, sprite.width, left, width, flippedAcross);
        const auto [y, h] = PixelSpan(row, sprite.height, top, height, flippedDown);
        if (w <= 0.0f || h <= 0.0f) return;
        const SDL_Rect source = TextureRect(column, row);
        CopyAligned(renderer, sprite.texture, &source, SDL_FRect{x, y, w, h}, toPixels);
    });
}

// One mesh of the pieces of a turned sprite, drawn in batches of a few pieces.
class TurnedPieces {
public:
    TurnedPieces(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Color tint)
        : renderer_(renderer), texture_(texture), tint_(tint) {}
    ~TurnedPieces() { Draw(); }
    TurnedPieces(const TurnedPieces&) = delete;
    TurnedPieces& operator=(const TurnedPieces&) = delete;

    // Corners and texture coordinates from the piece's top left, clockwise.
    void Add(const std::array<Vec2, 4>& corners, const std::array<SDL_FPoint, 4>& uvs) {
        if (count_ == kPieces) Draw();
        const int first = count_ * 4;
        for (int i = 0; i < 4; ++i) {
            vertices_[static_cast<std::size_t>(first + i)] = SDL_Vertex{
                {corners[static_cast<std::size_t>(i)].x, corners[static_cast<std::size_t>(i)].y},
                tint_,
                uvs[static_cast<std::size_t>(i)]};
        }
        constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i) {
            indices_[static_cast<std::size_t>(count_ * 6 + i)] = first + kQuad[i];
        }
        ++count_;
    }

private:
    static constexpr int kPieces = SqueezeSpans::kMost;

    void Draw() {
        if (count_ == 0) return;
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), count_ * 4, indices_.data(),
                           count_ * 6);
        count_ = 0;
    }

    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    SDL_Color tint_;
    std::array<SDL_Vertex, 4 * kPieces> vertices_{};
    std::array<int, 6 * kPieces> indices_{};
    int count_ = 0;
};

void DrawTurnedPieces(SDL_Renderer* renderer, const Sprite& sprite, const Transform2D& toPixels,
                      const Rect& rect, SDL_Color tint) {
    TurnedPieces mesh(renderer, sprite.texture, tint);
    const float textureWidth = static_cast<float>(sprite.TextureWidth());
    const float textureHeight = static_cast<float>(sprite.TextureHeight());
    const float unitsPerColumn = rect.width / static_cast<float>(sprite.width);
    const float unitsPerRow = rect.height / static_cast<float>(sprite.height);
    ForEachPiece(sprite, [&](const SqueezeSpan& column, const SqueezeSpan& row) {
        // Picture rows run down from the rectangle's top edge.
        const float left = rect.x + static_cast<float>(column.pictureStart) * unitsPerColumn;
        const float right = rect.x + static_cast<float>(column.pictureEnd) * unitsPerColumn;
        const float upper =
            rect.y + rect.height - static_cast<float>(row.pictureStart) * unitsPerRow;
        const float lower = rect.y + rect.height - static_cast<float>(row.pictureEnd) * unitsPerRow;
        const float u0 = static_cast<float>(column.textureStart) / textureWidth;
        const float u1 = static_cast<float>(column.textureEnd) / textureWidth;
        const float v0 = static_cast<float>(row.textureStart) / textureHeight;
        const float v1 = static_cast<float>(row.textureEnd) / textureHeight;
        mesh.Add({toPixels.Apply({left, upper}), toPixels.Apply({right, upper}),
                  toPixels.Apply({right, lower}), toPixels.Apply({left, lower})},
                 {SDL_FPoint{u0, v0}, SDL_FPoint{u1, v0}, SDL_FPoint{u1, v1}, SDL_FPoint{u0, v1}});
    });
}

}  // namespace

SDL_FRect AlignedTarget(const Transform2D& toPixels, const Rect& rect) {
    const Vec2 a = toPixels.Apply({rect.x, rect.y});
    const Vec2 b = toPixels.Apply({rect.x + rect.width, rect.y + rect.height});
    return SDL_FRect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                     std::fabs(b.y - a.y)};
}

void CopyAligned(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                 const SDL_FRect& target, const Transform2D& toPixels) {
    // Pixels run down, canvas units up: an unflipped node maps its top edge (larger y) to the
    // smaller pixel row, which is a negative d.
    const int flip =
        (toPixels.a < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (toPixels.d > 0.0f ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0) {
        SDL_RenderCopyF(renderer, texture, source, &target);
    } else {
        SDL_RenderCopyExF(renderer, texture, source, &target, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void DrawSqueezedQuad(SDL_Renderer* renderer, const Sprite& sprite, const Transform2D& toPixels,
                      const Rect& rect, SDL_Color tint) {
    SDL_SetTextureColorMod(sprite.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sprite.texture, tint.a);
    if (toPixels.b != 0.0f || toPixels.c != 0.0f) {
        DrawTurnedPieces(renderer, sprite, toPixels, rect, tint);
        return;
    }
    DrawUprightPieces(renderer, sprite, toPixels, rect);
}

}  // namespace slidefall
