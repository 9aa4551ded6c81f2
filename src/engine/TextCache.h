#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/ImageCache.h"

namespace slidefall {

class FontCache;

enum class TextLineAlign { Left, Center, Right };

// The rendered text of each label, kept while its text, face and size stay the same. Glyphs are
// white so that the label's colour and opacity tint the texture when it is drawn: a colour fade
// never renders text again.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontCache& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of owner's text ("\n" breaks lines, aligned by lineAlign); no texture for empty
    // text or a missing font.
    Sprite Find(const void* owner, const std::string& text, const std::string& face, int pixelSize,
                TextLineAlign lineAlign);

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
        Sprite sprite;
        std::uint64_t lastDrawnFrame = 0;
    };

    void Render(Entry& entry);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    std::unordered_map<const void*, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t renderCount_ = 0;
};

}  // namespace slidefall
