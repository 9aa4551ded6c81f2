/*
 * Draws a node tree with an SDL renderer and readies the pictures and fonts it will need. Render
 * measures the output, clears it and lets DrawNode walk down from the root, passing on a transform
 * to pixels and an opacity. A node's own graphic is drawn before its children, so children and
 * later siblings lie on top. The Prepare methods work out sizes with the same helpers as the
 * drawing but draw nothing. canvas_ and clip_ hold the state of the frame being drawn; code that
 * may run between frames measures the output itself.
 */
#include "engine/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/ParticleEmitter.h"
#include "engine/QuadDrawing.h"

namespace slidefall {

namespace {

// Clamps before scaling, so values out of range cannot wrap around: 1.7 gives 255, -0.2 gives 0
// and 0.5 gives 128 (127.5 rounded away from zero).
Uint8 ToByte(float unit) {
    return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

Color WithOpacity(Color color, float opacity) {
    color.a *= opacity;
    return color;
}

// How many pixels one unit along the node's x and y axes covers.
float PixelsAlongX(const Transform2D& t) {
    // The length of the transformed x axis, which a rotation leaves alone: scale 2 turned by 90
    // degrees has a = 0 and b = 2, still 2 pixels. In the same way the y version drops the sign of
    // the flip.
    return std::hypot(t.a, t.b);
}
float PixelsAlongY(const Transform2D& t) {
    return std::hypot(t.c, t.d);
}

// The part of a that also lies in b (pixels, y down), empty when they do not meet.
Rect Intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    // Clamped at zero, since rectangles that miss each other give a negative extent: spans 0 to 10
    // and 30 to 40 have left 30 and right 10, so -20 becomes 0.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// A transform without rotation or shear maps a rectangle to an upright rectangle.
bool IsAligned(const Transform2D& t) {
    // Compared exactly, so the slightest turn takes the general path. The signs of a and d are not
    // looked at, so mirrored nodes count as aligned.
    return t.b == 0.0f && t.c == 0.0f;
}

TextLineAlign LineAlignOf(HorizontalAlign align) {
    switch (align) {
        case HorizontalAlign::Left:
            return TextLineAlign::Left;
        case HorizontalAlign::Right:
            return TextLineAlign::Right;
        case HorizontalAlign::Center:
            break;
    }
    return TextLineAlign::Center;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const AssetFolder* assets,
                             MissingAssetLog& log)
    : renderer_(renderer),
      images_(renderer, assets, log),
      fonts_(FontCache::DefaultFolders(assets), log),
      texts_(renderer, fonts_) {}

CanvasScaler SceneRenderer::OutputCanvas() const {
    int width = 0;
    int height = 0;
    // Asked anew on each call, so a resized output is picked up without any notice.
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return CanvasScaler(static_cast<float>(width), static_cast<float>(height));
}

void SceneRenderer::PrepareImages() {
    images_.Prepare(OutputCanvas().PixelsPerUnit());
}

bool SceneRenderer::PrepareSomeImages(int pictures) {
    return images_.PrepareSome(OutputCanvas().PixelsPerUnit(), pictures);
}

Rect SceneRenderer::ImageRect(const Image& image, const Node& node, const CanvasScaler& canvas) {
    const Rect rect = node.LocalRect();
    // The check for zero sides also guards the divisions below.
    if (!image.CoversScreen() || rect.width == 0.0f || rect.height == 0.0f) return rect;
    // Scaled about the node's origin, which a backdrop keeps at the centre of the screen.
    const float scale = std::max({1.0f, canvas.CanvasWidth() / std::fabs(rect.width),
                                  canvas.CanvasHeight() / std::fabs(rect.height)});
    // One factor for both axes keeps the proportions, and it is never below 1. A centred 1920 x
    // 1080 backdrop on a 2400 x 1080 canvas gets 1.25: x goes from -960 to -1200 and the size
    // becomes 2400 x 1350, hanging over at top and bottom.
    return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

Vec2 SceneRenderer::LargestDrawing(const Image& image, const Node& node,
                                   const Transform2D& toPixels, const CanvasScaler& canvas) {
    const Rect rect = ImageRect(image, node, canvas);
    const Vec2 stretch = image.LargestStretch();
    // Allows for the stretch the image may reach as well as its present size: 100 units at 2
    // pixels per unit with a stretch of 1.5 ask for 300 pixels.
    return {std::fabs(rect.width) * PixelsAlongX(toPixels) * stretch.x,
            std::fabs(rect.height) * PixelsAlongY(toPixels) * stretch.y};
}

// Readies a sprite the image need not be showing yet, at the size this image would draw it.
// Without a node there is no size to work from.
void SceneRenderer::PrepareAhead(const Image& image, std::string_view sprite) {
    if (!image.HasNode()) return;
    const CanvasScaler canvas = OutputCanvas();
    const float scale = canvas.PixelsPerUnit();
    const Transform2D toPixels =
        Transform2D{scale, 0.0f, 0.0f, -scale, 0.0f, 0.0f} * image.GetNode().WorldTransform();
    const Vec2 size = LargestDrawing(image, image.GetNode(), toPixels, canvas);
    images_.PrepareAhead(sprite, size.x, size.y);
}

void SceneRenderer::PrepareSceneImages(const Node& root) {
    const CanvasScaler canvas = OutputCanvas();
    const float scale = canvas.PixelsPerUnit();
    // The offset to the screen's centre is left out because only lengths are taken from this
    // transform.
    PrepareNode(root, Transform2D{scale, 0.0f, 0.0f, -scale, 0.0f, 0.0f}, canvas);
}

void SceneRenderer::PrepareImageSizes(const std::vector<PictureSize>& sizes) {
    const float scale = OutputCanvas().PixelsPerUnit();
    for (const PictureSize& size : sizes) {
        images_.PrepareSize(size.sprite, size.width * scale, size.height * scale);
    }
}

void SceneRenderer::PrepareNode(const Node& node, const Transform2D& parentToPixels,
                                const CanvasScaler& canvas) {
    // Inactive nodes are not skipped, unlike in DrawNode, so what is shown later in play is ready
    // as well.
    if (node.IsDestroyed()) return;
    const Transform2D toPixels = parentToPixels * node.LocalTransform();
    if (const Graphic* graphic = node.GetGraphic(); graphic != nullptr) {
        if (graphic->Kind() == GraphicKind::Image) {
            const auto& image = static_cast<const Image&>(*graphic);
            if (!image.Sprite().empty()) {
                const Vec2 size = LargestDrawing(image, node, toPixels, canvas);
                images_.PrepareSize(image.Sprite(), size.x, size.y);
            }
        } else if (graphic->Kind() == GraphicKind::Label) {
            // Its font opened at its size: a label first shown in play opens nothing.
            const auto& label = static_cast<const Label&>(*graphic);
            fonts_.Find(FaceOf(label), FontPixels(label, canvas.PixelsPerUnit()));
        } else if (graphic->Kind() == GraphicKind::Particles) {
            const auto& emitter = static_cast<const ParticleEmitter&>(*graphic);
            // Takes the larger end of the size range and the larger axis scale: sizes 10 and 40 at
            // 2 pixels per unit ask for 80 x 80.
            const float size = std::max(emitter.Settings().startSize, emitter.Settings().endSize) *
                               std::max(PixelsAlongX(toPixels), PixelsAlongY(toPixels));
            if (!emitter.Texture().empty()) images_.PrepareSize(emitter.Texture(), size, size);
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        PrepareNode(*node.Child(i), toPixels, canvas);
    }
}

void SceneRenderer::Render(const Node& root) {
    // Kept for the whole frame; DrawImage and DrawLabel read it, so it must be set before the
    // walk.
    canvas_ = OutputCanvas();
    const float width = canvas_.PixelWidth();
    const float height = canvas_.PixelHeight();
    SDL_SetRenderDrawColor(renderer_, ToByte(clearColor_.r), ToByte(clearColor_.g),
                           ToByte(clearColor_.b), ToByte(clearColor_.a));
    // Resets clip_ together with SDL's own clip, so that no earlier clip reaches the first nodes.
    SetClip(std::nullopt);
    SDL_RenderClear(renderer_);
    // Canvas units, y up, origin at the centre, to pixels, y down, origin at the top left.
    const float scale = canvas_.PixelsPerUnit();
    // On a 1920 x 1080 output at scale 1, canvas point (0, 0) lands on pixel (960, 540) and (960,
    // 540) on (1920, 0), the top right corner.
    const Transform2D canvasToPixels{scale, 0.0f, 0.0f, -scale, width * 0.5f, height * 0.5f};
    DrawNode(root, canvasToPixels, 1.0f);
    texts_.EndFrame();
}

void SceneRenderer::DrawNode(const Node& node, const Transform2D& parentToPixels,
                             float parentOpacity) {
    // Cuts off the whole subtree, whereas a disabled graphic further down hides only itself and
    // its node's children are still drawn.
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    // Opacities multiply down the tree: 0.5 inside 0.5 draws at 0.25.
    const float opacity = parentOpacity * node.Opacity();
    // A transparent group hides everything in it.
    if (opacity <= 0.0f) return;
    const Transform2D toPixels = parentToPixels * node.LocalTransform();
    if (const Graphic* graphic = node.GetGraphic(); graphic != nullptr && graphic->Enabled()) {
        switch (graphic->Kind()) {
            case GraphicKind::Image:
                DrawImage(static_cast<const Image&>(*graphic), node, toPixels, opacity);
                break;
            case GraphicKind::Label:
                DrawLabel(static_cast<const Label&>(*graphic), node, toPixels, opacity);
                break;
            case GraphicKind::Particles:
                DrawParticles(static_cast<const ParticleEmitter&>(*graphic), toPixels, opacity);
                break;
        }
    }
    if (!node.ClipsChildren()) {
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            DrawNode(*node.Child(i), toPixels, opacity);
        }
        return;
    }
    // The node's own graphic is already drawn, so the clip affects only its children. The outer
    // clip is remembered for the siblings that follow, and intersecting with it means that a
    // nested clip can only shrink the area.
    const std::optional<Rect> outer = clip_;
    const SDL_FRect area = AlignedTarget(toPixels, node.LocalRect());
    Rect inner{area.x, area.y, area.w, area.h};
    if (outer) inner = Intersection(inner, *outer);
    SetClip(inner);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) DrawNode(*node.Child(i), toPixels, opacity);
    SetClip(outer);
}

void SceneRenderer::SetClip(const std::optional<Rect>& clip) {
    clip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Whole pixels that lie at least half inside; an empty rectangle clips everything away.
    const int left = static_cast<int>(std::lround(clip->x));
    const int top = static_cast<int>(std::lround(clip->y));
    const int right = static_cast<int>(std::lround(clip->x + clip->width));
    const int bottom = static_cast<int>(std::lround(clip->y + clip->height));
    const SDL_Rect pixels{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer_, &pixels);
}

void SceneRenderer::DrawImage(const Image& image, const Node& node, const Transform2D& toPixels,
                              float opacity) {
    if (image.Sprite().empty()) return;
    const Rect rect = ImageRect(image, node, canvas_);
    const Sprite sprite =
        images_.Find(image.Sprite(), std::fabs(rect.width) * PixelsAlongX(toPixels),
                     std::fabs(rect.height) * PixelsAlongY(toPixels));
    if (sprite.texture == nullptr) return;
    const Color color = WithOpacity(image.Tint(), opacity);
    // A picture of a single colour that stays upright needs no texture copy; a filled rectangle
    // gives the same result.
    if (sprite.uniform && IsAligned(toPixels)) {
        FillAlignedQuad(sprite, toPixels, rect, color);
        return;
    }
    DrawQuad(sprite, toPixels, rect, color);
}

int SceneRenderer::FontPixels(const Label& label, float pixelsPerUnit) {
    // At least one pixel, however small the output: size 20 at 1.5 pixels per unit gives 30, while
    // a result of 0 becomes 1.
    return std::clamp(static_cast<int>(std::lround(label.FontSize() * pixelsPerUnit)), 1,
                      FontCache::kLargestPixelSize);
}

const std::string& SceneRenderer::FaceOf(const Label& label) const {
    // Returns a reference into the label or this renderer, so it must not outlive them or a change
    // of the font.
    return label.Font().empty() ? defaultFace_ : label.Font();
}

Sprite SceneRenderer::LabelSprite(const Label& label, const Node& node, float pixelsPerUnit,
                                  float& unitsPerPixel) {
    // Text is rendered at its size on the canvas (huge sizes at the largest font size); the
    // texture is stretched to the rest, the node's own scale included, so a scale tween never
    // renders text again.
    const int fontPixels = FontPixels(label, pixelsPerUnit);
    const std::string& face = FaceOf(label);
    // Taken from the rounded and clamped pixel size rather than from pixelsPerUnit, so the drawn
    // text keeps its size in units. Size 20 at 2 pixels per unit gives 40 pixels and 0.5 units
    // each, so a box 200 units wide is 400 text pixels.
    unitsPerPixel = static_cast<float>(label.FontSize()) / static_cast<float>(fontPixels);
    const Rect box = node.LocalRect();
    // The box on the canvas, in the text's pixels: a scale tween changes neither.
    const TextBox fit{static_cast<int>(std::fabs(box.width) / unitsPerPixel),
                      static_cast<int>(std::fabs(box.height) / unitsPerPixel)};
    return texts_.Find(&label, label.Text(), face, fontPixels, LineAlignOf(label.HAlign()), fit);
}

float SceneRenderer::WrappedHeight(const Label& label) {
    if (label.Text().empty() || !label.HasNode()) return 0.0f;
    // Laid out for the output as it is now, as the next frame draws it.
    float unitsPerPixel = 1.0f;
    const Sprite sprite =
        LabelSprite(label, label.GetNode(), OutputCanvas().PixelsPerUnit(), unitsPerPixel);
    // Goes through the same LabelSprite as DrawLabel, so the measured height is the drawn one, in
    // the node's own units; 0 when no texture could be made.
    return sprite.texture != nullptr ? sprite.height * unitsPerPixel : 0.0f;
}

void SceneRenderer::DrawLabel(const Label& label, const Node& node, const Transform2D& toPixels,
                              float opacity) {
    if (label.Text().empty()) return;
    float unitsPerPixel = 1.0f;
    const Sprite sprite = LabelSprite(label, node, canvas_.PixelsPerUnit(), unitsPerPixel);
    if (sprite.texture == nullptr) return;
    const Rect box = node.LocalRect();
    const float width = sprite.width * unitsPerPixel;
    const float height = sprite.height * unitsPerPixel;
    // Starts at the box's lower left corner, y being up, which is why Left and Bottom below change
    // nothing.
    Rect text{box.x, box.y, width, height};
    switch (label.HAlign()) {
        case HorizontalAlign::Left:
            break;
        case HorizontalAlign::Center:
            // Text wider than its box hangs over equally on both sides: 140 in a box of 100 starts
            // 20 to the left of it.
            text.x = box.x + (box.width - width) * 0.5f;
            break;
        case HorizontalAlign::Right:
            text.x = box.x + box.width - width;
            break;
    }
    switch (label.VAlign()) {
        case VerticalAlign::Top:
            // The text's top edge meets the box's: with y = -50, height 100 and a text height of
            // 30 the text starts at 20 and ends at 50.
            text.y = box.y + box.height - height;
            break;
        case VerticalAlign::Middle:
            text.y = box.y + (box.height - height) * 0.5f;
            break;
        case VerticalAlign::Bottom:
            break;
    }
    DrawQuad(sprite, toPixels, text, WithOpacity(label.TextColor(), opacity));
}

void SceneRenderer::DrawParticles(const ParticleEmitter& emitter, const Transform2D& toPixels,
                                  float opacity) {
    if (emitter.Texture().empty() || !emitter.IsPlaying()) return;
    // Pictures are looked up as squares, so the larger axis scale decides and neither axis falls
    // short.
    const float pixelsPerUnit = std::max(PixelsAlongX(toPixels), PixelsAlongY(toPixels));
    const Color color = emitter.Settings().color;
    for (const Particle& particle : emitter.Particles()) {
        if (!particle.Alive()) continue;
        const float size = emitter.SizeOf(particle);
        const float alpha = opacity * emitter.OpacityOf(particle);
        if (size <= 0.0f || alpha <= 0.0f) continue;
        const Sprite sprite =
            images_.Find(emitter.Texture(), size * pixelsPerUnit, size * pixelsPerUnit);
        // Every particle uses the same texture name, so one that is missing ends the drawing
        // instead of skipping a single particle.
        if (sprite.texture == nullptr) return;
        // A particle's position is its centre: size 20 at x = 0 covers -10 to 10.
        const Rect rect{particle.position.x - size * 0.5f, particle.position.y - size * 0.5f, size,
                        size};
        DrawQuad(sprite, toPixels, rect, WithOpacity(color, alpha));
    }
}

void SceneRenderer::DrawAlignedQuad(SDL_Texture* texture, const Transform2D& toPixels,
                                    const Rect& rect, SDL_Color tint) {
    const SDL_FRect target = AlignedTarget(toPixels, rect);
    // Both settings stay with the texture, which other nodes may share, so they are written before
    // each copy.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    CopyAligned(renderer_, texture, nullptr, target, toPixels);
}

void SceneRenderer::FillAlignedQuad(const Sprite& sprite, const Transform2D& toPixels,
                                    const Rect& rect, Color color) {
    // What a tinted copy of the texture would draw: each texel times the tint.
    const auto times = [](std::uint8_t channel, float tint) {
        // The channel becomes a fraction, is tinted and turned back into a byte: 200 with a tint
        // of 0.5 gives 100.
        return ToByte(channel / 255.0f * tint);
    };
    const std::uint8_t alpha = times(sprite.a, color.a);
    if (alpha == 0) return;
    const SDL_FRect target = AlignedTarget(toPixels, rect);
    // SDL's fills do not blend by default, so without this a half transparent fill would replace
    // what lies below it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, times(sprite.r, color.r), times(sprite.g, color.g),
                           times(sprite.b, color.b), alpha);
    SDL_RenderFillRectF(renderer_, &target);
}

void SceneRenderer::DrawQuad(const Sprite& sprite, const Transform2D& toPixels, const Rect& rect,
                             Color color) {
    const SDL_Color tint{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    // Tested after rounding, so an alpha too small to reach 1 of 255 draws nothing either.
    if (tint.a == 0) return;
    SDL_Texture* texture = sprite.texture;
    // An opaque picture is copied as it is, unless it fades.
    if (sprite.opaque) {
        // The mode stays with the texture, so it is set on each draw: one picture may be fading in
        // one node and solid in another.
        SDL_SetTextureBlendMode(texture, tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    // Has to come before the paths below, which look only at sprite.texture and would ignore the
    // squeeze.
    if (sprite.squeeze.Squeezes()) {
        DrawSqueezedQuad(renderer_, sprite, toPixels, rect, tint);
        return;
    }
    if (IsAligned(toPixels)) {
        DrawAlignedQuad(texture, toPixels, rect, tint);
        return;
    }
    // The texture's top row belongs to the rectangle's top edge (the larger y).
    const Vec2 corners[4] = {{rect.x, rect.y + rect.height},
                             {rect.x + rect.width, rect.y + rect.height},
                             {rect.x + rect.width, rect.y},
                             {rect.x, rect.y}};
    // Listed in the order of the corners above, from the top left clockwise; the two arrays must
    // change together.
    const SDL_FPoint uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 pixel = toPixels.Apply(corners[i]);
        // SDL_RenderGeometry ignores the texture's colour and alpha modulation, so the tint
        // travels in each vertex.
        vertices[i] = SDL_Vertex{{pixel.x, pixel.y}, tint, uvs[i]};
    }
    // Two triangles that share the diagonal from the top left corner (0) to the bottom right (2).
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6);
}

}  // namespace slidefall
