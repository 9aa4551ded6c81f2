// Every sound the game asks for and every picture under Images3 must load with SDL as shipped,
// and the asset catalog must name every picture, so a missing or broken asset fails here rather
// than playing silence or drawing nothing in the game.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "DirtyHeap.h"

namespace slidefall {
namespace {

std::filesystem::path AssetsRoot() {
    const char* fromEnv = std::getenv("SLIDEFALL_ASSETS");
    return fromEnv != nullptr ? std::filesystem::path(fromEnv) : std::filesystem::path("assets");
}

constexpr const char* kSoundNames[] = {
    "bg",          "sound_ButtonDown", "userMove",      "blockUp",       "clear_1",
    "clear_2",     "clear_3",          "clear_4",       "clear_5",       "clear_6",
    "frozen",      "toStone",          "thunder",       "wind",          "effectGood",
    "effectGreat", "effectExcellent",  "effectAmazing", "effectPerfect", "newBest",
    "game_over",   "gameOver",         "countDown",     "newRecord",     "numChange",
    "ok"};

// Pictures the effects and block views load by resource path.
std::vector<std::string> RequiredPictures() {
    std::vector<std::string> names;
    for (int length = 1; length <= 4; ++length) {
        const std::string n = std::to_string(length);
        for (int colour = 1; colour <= 5; ++colour) {
            names.push_back("Images3/Block/block_" + std::to_string(colour) + "_" + n);
        }
        names.push_back("Images3/Eff/BlockSpecial/block_bronze_" + n);
        names.push_back("Images3/Eff/BlockSpecial/block_gold_" + n);
        names.push_back("Images3/Eff/BlockSpecialMat/zhezhao" + n);
        names.push_back("Images3/Eff/BlockIce/ice_" + n);
    }
    for (const char* particle : {"Ice_K", "Ice_K2", "Ice_K3", "Ice_ster"}) {
        names.push_back(std::string("Images3/Eff/ParticleImg/") + particle);
    }
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string d = std::to_string(digit);
        names.push_back("Images3/Eff/ComboScore/combo_number_" + d);
        names.push_back("Images3/Eff/ComboScore/" + d + "_1");
        names.push_back("Images3/Eff/LevelUp/" + d);
    }
    names.push_back("Images3/Eff/ComboScore/x_1");
    return names;
}

std::vector<std::filesystem::path> AllPictures() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(AssetsRoot() / "Images3")) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") {
            files.push_back(entry.path());
        }
    }
    return files;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

bool HasVisiblePixel(SDL_Surface* loaded) {
    Surface rgba(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return false;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[4 * x + 3] != 0) return true;
        }
    }
    return false;
}

// A sound file decoded to 16-bit samples, with its rate and channels; empty when it does not
// decode.
struct Decoded {
    std::vector<std::int16_t> samples;
    long rate = 0;
    int channels = 0;
};

Decoded DecodeOgg(const std::filesystem::path& file) {
    Decoded decoded;
    OggVorbis_File vorbis;
    if (ov_fopen(file.string().c_str(), &vorbis) != 0) return decoded;
    const vorbis_info* info = ov_info(&vorbis, -1);
    decoded.rate = info->rate;
    decoded.channels = info->channels;
    char buffer[4096];
    int section = 0;
    for (long got; (got = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) {
        const auto* samples = reinterpret_cast<const std::int16_t*>(buffer);
        decoded.samples.insert(decoded.samples.end(), samples, samples + got / 2);
    }
    ov_clear(&vorbis);
    return decoded;
}

TEST(AssetCatalogTest, EverySoundDecodesAsUnclippedMonoOggVorbis) {
    for (const std::string name : kSoundNames) {
        SCOPED_TRACE(name);
        const Decoded sound = DecodeOgg(AssetsRoot() / "Audio" / (name + ".ogg"));
        ASSERT_FALSE(sound.samples.empty());
        EXPECT_EQ(sound.channels, 1);
        // A sample at full scale means the generator clipped the sound.
        int peak = 0;
        for (const std::int16_t sample : sound.samples)
            peak = std::max(peak, std::abs(int{sample}));
        EXPECT_LT(peak, 32767);
        EXPECT_GT(peak, 1000) << "silent";
        if (name == "bg") {
            const double seconds = static_cast<double>(sound.samples.size()) / sound.rate;
            EXPECT_GE(seconds, 20.0);
            EXPECT_LE(seconds, 40.0);
        }
    }
}

// The music loops: the step from its last sample back to its first must be no bigger than a few
// steps inside it, or every repeat clicks.
TEST(AssetCatalogTest, MusicLoopRunsSeamlesslyFromEndToStart) {
    const Decoded music = DecodeOgg(AssetsRoot() / "Audio" / "bg.ogg");
    const std::vector<std::int16_t>& samples = music.samples;
    ASSERT_GT(samples.size(), 2u);
    double meanStep = 0.0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        meanStep += std::abs(samples[i] - samples[i - 1]);
    }
    meanStep /= static_cast<double>(samples.size() - 1);
    const int seamStep = std::abs(samples.front() - samples.back());
    EXPECT_LE(seamStep, 2.0 * meanStep);
}

TEST(AssetCatalogTest, EveryPictureTheGameLoadsByPathExists) {
    for (const std::string& name : RequiredPictures()) {
        EXPECT_TRUE(std::filesystem::is_regular_file(AssetsRoot() / (name + ".svg"))) << name;
    }
}

TEST(AssetCatalogTest, EverySvgRasterisesToAVisibleSurface) {
    const auto files = AllPictures();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        Surface surface(IMG_Load(file.string().c_str()));
        ASSERT_TRUE(surface) << IMG_GetError();
        EXPECT_GT(surface->w, 0);
        EXPECT_GT(surface->h, 0);
        EXPECT_TRUE(HasVisiblePixel(surface.get()));
    }
}

Surface RasteriseAt(const std::string& svg, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    Surface surface(IMG_LoadSizedSVG_RW(source, width, height));
    SDL_RWclose(source);
    return Surface(surface ? SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0)
                           : nullptr);
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rowB = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
        if (std::memcmp(rowA, rowB, static_cast<std::size_t>(a->w) * 4) != 0) return false;
    }
    return true;
}

// SDL_image's rasteriser reads memory it never wrote for some shapes (a dashed stroke round a
// curve): such a picture comes out torn or as a white block depending on what the heap held, as
// the hint's marker did after a few minutes of play. Every picture must come out the same
// whatever the heap held, at its own size and at twice it (a large screen).
TEST(AssetCatalogTest, NoPictureDependsOnMemoryTheRasteriserNeverWrote) {
    for (const auto& file : AllPictures()) {
        std::ifstream in(file, std::ios::binary);
        const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const Surface natural(IMG_Load(file.string().c_str()));
        ASSERT_TRUE(natural) << file;
        for (const int times : {1, 2}) {
            const int width = natural->w * times;
            const int height = natural->h * times;
            LeaveHeapHolding(kHeapPatterns[0]);
            const Surface first = RasteriseAt(svg, width, height);
            ASSERT_TRUE(first) << file;
            for (const unsigned char byte : std::span(kHeapPatterns).subspan(1)) {
                LeaveHeapHolding(byte);
                const Surface again = RasteriseAt(svg, width, height);
                ASSERT_TRUE(again) << file;
                EXPECT_TRUE(SamePixels(first.get(), again.get()))
                    << file.filename() << " at " << width << " x " << height
                    << " after the heap held " << int{byte};
            }
        }
    }
}

// The columns of a picture that hold ink: the first and one past the last.
std::pair<int, int> InkColumns(SDL_Surface* loaded) {
    Surface rgba(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    int first = rgba->w;
    int last = 0;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[4 * x + 3] < 32) continue;
            first = std::min(first, x);
            last = std::max(last, x + 1);
        }
    }
    return {first, last};
}

// The score pop-up lays its digits out by their pictures' widths: a picture wider than its glyph
// leaves a gap that splits the number ("7 2").
TEST(AssetCatalogTest, EveryScoreDigitPictureIsAsWideAsItsGlyph) {
    for (const char* name : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "x"}) {
        const auto file = AssetsRoot() / "Images3/Eff/ComboScore" / (std::string(name) + "_1.svg");
        const Surface picture(IMG_Load(file.string().c_str()));
        ASSERT_TRUE(picture) << file;
        const auto [first, last] = InkColumns(picture.get());
        EXPECT_LE(first, 2) << name;
        EXPECT_GE(last, picture->w - 2) << name;
    }
}

TEST(AssetCatalogTest, CatalogNamesEveryPicture) {
    std::ifstream readme(AssetsRoot() / "README.md");
    ASSERT_TRUE(readme) << "assets/README.md is missing";
    std::stringstream text;
    text << readme.rdbuf();
    for (const auto& file : AllPictures()) {
        const std::string relative =
            std::filesystem::relative(file, AssetsRoot()).replace_extension().generic_string();
        EXPECT_NE(text.str().find("`" + relative + "`"), std::string::npos) << relative;
    }
}

}  // namespace
}  // namespace slidefall
