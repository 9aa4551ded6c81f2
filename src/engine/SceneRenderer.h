#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/CanvasScaler.h"
#include "engine/FontCache.h"
#include "engine/Geometry.h"
#include "engine/ImageCache.h"
#include "engine/PicturePreparer.h"
#include "engine/TextCache.h"
#include "engine/TextMetrics.h"

struct SDL_Color;
struct SDL_Renderer;

namespace slidefall {

class AssetFolder;
class Image;
class Label;
class MissingAssetLog;
class Node;
class ParticleEmitter;

// A picture and a size it is drawn at, in canvas units.
struct PictureSize {
    std::string sprite;
    float width = 0.0f;
    float height = 0.0f;
};

// Draws a scene tree with an SDL renderer: images, labels and particles in sibling order (later
// siblings on top), opacity multiplied down the tree, canvas units mapped to the output by the
// canvas scaler. Inactive and destroyed nodes draw nothing, nor do their children.
class SceneRenderer final : public TextMetrics, public PicturePreparer {
public:
    SceneRenderer(SDL_Renderer* renderer, const AssetFolder* assets, MissingAssetLog& log);

    void SetClearColor(Color color) { clearColor_ = color; }
    // Clears the output and draws root and everything under it.
    void Render(const Node& root);
    // Loads and rasterises every picture for the output's present size, so that drawing them
    // later reads and rasterises nothing; done while the game loads.
    void PrepareImages();
    // The same a few pictures at a time, one slice per call; true once every picture is ready.
    bool PrepareSomeImages(int pictures);
    // Prepares every picture under root, shown or not (templates, pools, hidden effects), at the
    // size it is drawn at rest and stretched as far as it says it will be, and each particle
    // picture at its largest size: the sizes a scene's layout gives its pictures. Opens each
    // label's font at its size too.
    void PrepareSceneImages(const Node& root);
    // Prepares each picture at its size on the output.
    void PrepareImageSizes(const std::vector<PictureSize>& sizes);
    bool PreparesInBackground() const override { return ImageCache::PreparesInBackground(); }
    void PrepareAhead(const Image& image, std::string_view sprite) override;
    void ReleasePicture(std::string_view sprite) override { images_.ReleasePicture(sprite); }
    float WrappedHeight(const Label& label) override;
    // The scaling of the last Render.
    const CanvasScaler& Canvas() const { return canvas_; }

    ImageCache& Images() { return images_; }
    TextCache& Texts() { return texts_; }

private:
    CanvasScaler OutputCanvas() const;
    void PrepareNode(const Node& node, const Transform2D& parentToPixels,
                     const CanvasScaler& canvas);
    // The node's rectangle, grown to cover the canvas for a backdrop.
    static Rect ImageRect(const Image& image, const Node& node, const CanvasScaler& canvas);
    // The largest pixels an image's picture is drawn at: its rectangle as stretched as it says.
    static Vec2 LargestDrawing(const Image& image, const Node& node, const Transform2D& toPixels,
                               const CanvasScaler& canvas);
    void DrawNode(const Node& node, const Transform2D& parentToPixels, float parentOpacity);
    // Cuts drawing to a rectangle of output pixels, or lets it cover the whole output.
    void SetClip(const std::optional<Rect>& clip);
    void DrawImage(const Image& image, const Node& node, const Transform2D& toPixels,
                   float opacity);
    void DrawLabel(const Label& label, const Node& node, const Transform2D& toPixels,
                   float opacity);
    // The label's text laid out for drawing on a canvas of that scale, and the canvas units one
    // of its pixels covers.
    // The pixel size a label's text is rendered at, and its font face.
    static int FontPixels(const Label& label, float pixelsPerUnit);
    const std::string& FaceOf(const Label& label) const;
    Sprite LabelSprite(const Label& label, const Node& node, float pixelsPerUnit,
                       float& unitsPerPixel);
    void DrawParticles(const ParticleEmitter& emitter, const Transform2D& toPixels, float opacity);
    // Maps the sprite's texture onto rect (node space, y up) and tints it; the transform carries
    // rotation, scale and flips.
    void DrawQuad(const Sprite& sprite, const Transform2D& toPixels, const Rect& rect, Color color);
    // The same without rotation: a plain (possibly flipped) copy, much faster in software.
    void DrawAlignedQuad(SDL_Texture* texture, const Transform2D& toPixels, const Rect& rect,
                         SDL_Color tint);
    // An upright one-colour picture as a blended fill, the fastest of all in software.
    void FillAlignedQuad(const Sprite& sprite, const Transform2D& toPixels, const Rect& rect,
                         Color color);

    SDL_Renderer* renderer_;
    ImageCache images_;
    FontCache fonts_;
    TextCache texts_;
    CanvasScaler canvas_;
    const std::string defaultFace_ = FontCache::kDefaultFace;
    Color clearColor_{0.0f, 0.0f, 0.0f, 1.0f};
    // The rectangle drawing is cut to, in output pixels; none while no mask is being drawn.
    std::optional<Rect> clip_;
};

}  // namespace slidefall
