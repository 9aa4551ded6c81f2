#pragma once

namespace slidefall {

// Maps canvas units to screen pixels. The canvas has a reference resolution (1080 × 1920), y up
// and its origin at the centre of the screen. It matches the screen's width, unless the screen is
// wider than the reference ratio: then it matches the height, so the reference area always fits.
class CanvasScaler {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    CanvasScaler() : CanvasScaler(kReferenceWidth, kReferenceHeight) {}
    CanvasScaler(float pixelWidth, float pixelHeight, float referenceWidth = kReferenceWidth,
                 float referenceHeight = kReferenceHeight);

    bool MatchesHeight() const { return matchesHeight_; }
    // Screen pixels per canvas unit.
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Canvas units per screen pixel (what the game calls the drag delta).
    float UnitsPerPixel() const { return 1.0f / pixelsPerUnit_; }
    float PixelWidth() const { return pixelWidth_; }
    float PixelHeight() const { return pixelHeight_; }
    // The screen's size in canvas units.
    float CanvasWidth() const { return pixelWidth_ / pixelsPerUnit_; }
    float CanvasHeight() const { return pixelHeight_ / pixelsPerUnit_; }

    float ToPixelX(float canvasX) const { return pixelWidth_ * 0.5f + canvasX * pixelsPerUnit_; }
    float ToPixelY(float canvasY) const { return pixelHeight_ * 0.5f - canvasY * pixelsPerUnit_; }
    float ToCanvasX(float pixelX) const { return (pixelX - pixelWidth_ * 0.5f) / pixelsPerUnit_; }
    float ToCanvasY(float pixelY) const { return (pixelHeight_ * 0.5f - pixelY) / pixelsPerUnit_; }

private:
    float pixelWidth_;
    float pixelHeight_;
    bool matchesHeight_;
    float pixelsPerUnit_;
};

}  // namespace slidefall
