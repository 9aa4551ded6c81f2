#include "engine/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/FontCache.h"

namespace slidefall {

namespace {

// About five seconds at 60 frames per second.
constexpr std::uint64_t kUnusedFramesKept = 300;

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

TextCache::~TextCache() {
    for (auto& [owner, entry] : entries_) {
        if (entry.sprite.texture != nullptr) SDL_DestroyTexture(entry.sprite.texture);
    }
}

Sprite TextCache::Find(const void* owner, const std::string& text, const std::string& face,
                       int pixelSize, TextLineAlign lineAlign) {
    Entry& entry = entries_[owner];
    entry.lastDrawnFrame = frame_;
    const bool unchanged = entry.sprite.texture != nullptr && entry.text == text &&
                           entry.face == face && entry.pixelSize == pixelSize &&
                           entry.lineAlign == lineAlign;
    if (!unchanged) {
        entry.text = text;
        entry.face = face;
        entry.pixelSize = pixelSize;
        entry.lineAlign = lineAlign;
        Render(entry);
    }
    return entry.sprite;
}

void TextCache::Render(Entry& entry) {
    if (entry.sprite.texture != nullptr) SDL_DestroyTexture(entry.sprite.texture);
    entry.sprite = {};
    if (entry.text.empty() || entry.pixelSize <= 0) return;
    TTF_Font* font = fonts_.Find(entry.face, entry.pixelSize);
    if (font == nullptr) return;
    ++renderCount_;
    TTF_SetFontWrappedAlign(font, WrappedAlign(entry.lineAlign));
    // A wrap length of 0 breaks lines at "\n" only.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, entry.text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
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
        if (frame_ - it->second.lastDrawnFrame > kUnusedFramesKept) {
            if (it->second.sprite.texture != nullptr) SDL_DestroyTexture(it->second.sprite.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace slidefall
