#include "engine/PictureSurface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace slidefall {
namespace {

// A surface over pixels someone else owns must leave them as they are: the conversion to the
// texture format works in place only on pixels the surface itself owns.
TEST(PrepareSurfaceTest, APictureOverBorrowedPixelsIsConvertedIntoACopyOfItsOwn) {
    constexpr int kWidth = 8;
    constexpr int kHeight = 2;
    std::vector<std::uint32_t> borrowed(kWidth * kHeight);
    for (std::size_t i = 0; i < borrowed.size(); ++i) {
        borrowed[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 16);  // ABGR: red rises
    }
    const std::vector<std::uint32_t> original = borrowed;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(borrowed.data(), kWidth, kHeight, 32,
                                                              kWidth * 4, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);

    PreparedSurface prepared = PrepareSurface(surface, SDL_PIXELFORMAT_ARGB8888);

    ASSERT_NE(prepared.surface, nullptr);
    EXPECT_EQ(prepared.surface->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_NE(prepared.surface->pixels, static_cast<void*>(borrowed.data()));
    EXPECT_EQ(borrowed, original);
    const auto* converted = static_cast<const std::uint32_t*>(prepared.surface->pixels);
    EXPECT_EQ(converted[3], 0xFF300000u);  // the same red, now in the top byte but alpha's
    SDL_FreeSurface(prepared.surface);     // must not free the borrowed pixels
}

}  // namespace
}  // namespace slidefall
