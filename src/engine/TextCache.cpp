/*
 * Turns label text into SDL textures and reuses them from frame to frame. Find looks up the
 * owner's entry and, when anything that shapes the text has changed, has Render replace the
 * texture, trying smaller sizes through RenderAt. Find also stamps the entry with the frame
 * counter, which EndFrame moves on to drop entries left undrawn. The cache keeps ownership of the
 * textures, so a returned Sprite is good only until its entry changes or is dropped.
 */
#include "engine/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/FontCache.h"

namespace slidefall {

namespace {

// About five seconds at 60 frames per second.
constexpr std::uint64_t kUnusedFramesKept = 300;

// The width of the widest word (text between spaces and line breaks) at the font's size.
int WidestWord(TTF_Font* font, const std::string& text) {
    int widest = 0;
    std::string word;
    for (std::size_t start = 0; start < text.size();) {
        // Without a further break find_first_of gives npos, which min turns into the end of the
        // text. Two breaks in a row give an empty word, which is not measured.
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        if (end > start) {
            word.assign(text, start, end - start);
            int width = 0;
            if (TTF_SizeUTF8(font, word.c_str(), &width, nullptr) == 0) {
                widest = std::max(widest, width);
            }
        }
        start = end + 1;
    }
    return widest;
}

int WrappedAlign(TextLineAlign align) {
    switch (align) {
        case TextLineAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextLineAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextLineAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontCache& fonts)
    : renderer_(renderer), fonts_(fonts) {}

// SDL destroys a renderer's textures along with it, so the cache has to go before the renderer
// does.
TextCache::~TextCache() {
    for (auto& [owner, entry] : entries_) {
        if (entry.sprite.texture != nullptr) SDL_DestroyTexture(entry.sprite.texture);
    }
}

Sprite TextCache::Find(const void* owner, const std::string& text, const std::string& face,
                       int pixelSize, TextLineAlign lineAlign, TextBox box) {
    Entry& entry = entries_[owner];
    entry.lastDrawnFrame = frame_;
    // A null texture counts as a change, so text that failed to render is tried again on the next
    // call.
    const bool unchanged = entry.sprite.texture != nullptr && entry.text == text &&
                           entry.face == face && entry.pixelSize == pixelSize &&
                           entry.lineAlign == lineAlign && entry.box == box;
    if (!unchanged) {
        entry.text = text;
        entry.face = face;
        entry.pixelSize = pixelSize;
        entry.lineAlign = lineAlign;
        entry.box = box;
        Render(entry);
    }
    return entry.sprite;
}

SDL_Surface* TextCache::RenderAt(const Entry& entry, int pixelSize, bool& fits) {
    fits = false;
    TTF_Font* font = fonts_.Find(entry.face, pixelSize);
    if (font == nullptr) return nullptr;
    // The alignment stays set on the font, so it is set anew before each render.
    TTF_SetFontWrappedAlign(font, WrappedAlign(entry.lineAlign));
    // A wrap length of 0 breaks lines at "\n" only.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, entry.text.c_str(), SDL_Color{255, 255, 255, 255}, entry.box.width);
    if (surface == nullptr) return nullptr;
    // Wrapping cannot narrow a single word, so the widest word is checked against the width and
    // the wrapped lines against the height.
    fits = (entry.box.height == 0 || surface->h <= entry.box.height) &&
           (entry.box.width == 0 || WidestWord(font, entry.text) <= entry.box.width);
    return surface;
}

void TextCache::Render(Entry& entry) {
    if (entry.sprite.texture != nullptr) SDL_DestroyTexture(entry.sprite.texture);
    entry.sprite = {};
    if (entry.text.empty() || entry.pixelSize <= 0) return;
    ++renderCount_;
    const int smallest = std::max(1, entry.pixelSize * kSmallestShrinkPercent / 100);
    SDL_Surface* surface = nullptr;
    // Size 40 is tried as 40, 36, 32, 28, 25, 22 and 20. The last one is kept even if it does not
    // fit.
    for (int size = entry.pixelSize;;
         size = std::max(smallest, std::min(size - 1, size * 9 / 10))) {
        bool fits = false;
        surface = RenderAt(entry, size, fits);
        if (surface == nullptr || fits || size == smallest) break;
        SDL_FreeSurface(surface);
    }
    if (surface == nullptr) return;
    entry.sprite.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (entry.sprite.texture != nullptr) {
        SDL_SetTextureBlendMode(entry.sprite.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.sprite.texture, SDL_ScaleModeLinear);
        entry.sprite.width = surface->w;
        entry.sprite.height = surface->h;
    }
    SDL_FreeSurface(surface);
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last drawn in frame 10 is dropped when the counter reaches 311.
        if (frame_ - it->second.lastDrawnFrame > kUnusedFramesKept) {
            if (it->second.sprite.texture != nullptr) SDL_DestroyTexture(it->second.sprite.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace slidefall
