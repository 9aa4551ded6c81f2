#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/ImageCache.h"

struct SDL_Surface;

namespace slidefall {

class FontCache;

enum class TextLineAlign { Left, Center, Right };

// The box text must fit, in pixels; 0 leaves that side unbounded.
struct TextBox {
    int width = 0;
    int height = 0;
    bool operator==(const TextBox&) const = default;
};

// The rendered text of each label, kept while its text, face, size and box stay the same. Text
// wraps at spaces to the box's width; when a word alone is wider than the box, or the lines are
// taller than it, the text is rendered smaller until it fits, down to half its size. Glyphs are
// white so that the label's colour and opacity tint the texture when it is drawn: a colour fade
// never renders text again.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontCache& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of owner's text ("\n" breaks lines, aligned by lineAlign) fitted to box; no
    // texture for empty text or a missing font.
    Sprite Find(const void* owner, const std::string& text, const std::string& face, int pixelSize,
                TextLineAlign lineAlign, TextBox box = {});

    // The smallest share of its size, in percent, that text is shrunk to.
    static constexpr int kSmallestShrinkPercent = 50;

    // Ends a frame: the textures of labels not drawn for a few seconds (hidden or destroyed) are
    // released.
    void EndFrame();

    std::size_t Size() const { return entries_.size(); }
    // How many times text was rendered; a label whose text is unchanged renders once.
    std::uint64_t RenderCount() const { return renderCount_; }

private:
    struct Entry {
        std::string text;
        std::string face;
        int pixelSize = 0;
        TextLineAlign lineAlign = TextLineAlign::Left;
        TextBox box;
        Sprite sprite;
        std::uint64_t lastDrawnFrame = 0;
    };

    void Render(Entry& entry);
    // The text wrapped to the box at one size, or null; fits tells whether it fits the box.
    SDL_Surface* RenderAt(const Entry& entry, int pixelSize, bool& fits);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    std::unordered_map<const void*, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t renderCount_ = 0;
};

}  // namespace slidefall
