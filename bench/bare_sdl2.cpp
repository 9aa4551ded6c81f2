// The yardstick of the game's benchmarks: a bare SDL2 program that draws what any frame of a game
// draws at the least, one clear and one full-screen blended copy of a texture, on the renderer and
// target the game uses, so that ./bench.sh can print the game's figures over this one's.
//
//   bare_sdl2 [--size WIDTHxHEIGHT] [--frames N]
//       draws N frames (default 4400, the benchmark game's length) offscreen with the software
//       renderer into an ARGB8888 frame and prints, for a size other than 540 × 960 with _<width>
//       appended to the names:
//         RESULT bare_frame_us_p99 <us> us    99th percentile of one frame's drawing
//         RESULT bare_rss_kib <KiB> KiB       peak resident memory of the process
//   bare_sdl2 --first-frame-exit
//       opens a 540 × 960 window as the game does, presents one frame and prints
//       "first frame presented <ns> ns" (nanoseconds since 1970), as the game's option of that
//       name does.

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void DrawFrame(SDL_Renderer* renderer, SDL_Texture* texture) {
    SDL_SetRenderDrawColor(renderer, 10, 14, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
}

// A full-frame texture of the renderer's first format, half transparent, drawn blended.
SDL_Texture* FullFrameTexture(SDL_Renderer* renderer, int width, int height) {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (info.num_texture_formats > 0) format = info.texture_formats[0];
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (surface == nullptr) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 120, 60, 255));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture, 128);
    }
    return texture;
}

int Offscreen(int width, int height, int frames) {
    if (SDL_Init(0) != 0) return 1;
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Texture* texture =
        renderer != nullptr ? FullFrameTexture(renderer, width, height) : nullptr;
    if (texture == nullptr) {
        std::fprintf(stderr, "bare_sdl2: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<double> microseconds;
    microseconds.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        DrawFrame(renderer, texture);
        SDL_RenderPresent(renderer);
        microseconds.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    const auto rank = static_cast<std::size_t>(0.99 * static_cast<double>(frames - 1) + 0.5);
    std::nth_element(microseconds.begin(), microseconds.begin() + rank, microseconds.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const std::string suffix = width == 540 ? "" : "_" + std::to_string(width);
    std::printf("RESULT bare_frame_us_p99%s %.1f us\n", suffix.c_str(), microseconds[rank]);
    std::printf("RESULT bare_rss_kib%s %ld KiB\n", suffix.c_str(), usage.ru_maxrss);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_Quit();
    return 0;
}

int FirstFrame() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = nullptr;
    if (window != nullptr) {
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    int width = 0;
    int height = 0;
    if (renderer != nullptr) SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_Texture* texture =
        renderer != nullptr ? FullFrameTexture(renderer, width, height) : nullptr;
    if (texture == nullptr) {
        std::fprintf(stderr, "bare_sdl2: %s\n", SDL_GetError());
        return 1;
    }
    SDL_PumpEvents();
    DrawFrame(renderer, texture);
    SDL_RenderPresent(renderer);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf(
        "first frame presented %lld ns\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 540;
    int height = 960;
    int frames = 4400;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--first-frame-exit") == 0) return FirstFrame();
        const bool last = i + 1 >= argc;
        if (std::strcmp(argv[i], "--size") == 0 && !last &&
            std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
            ++i;
        } else if (std::strcmp(argv[i], "--frames") == 0 && !last &&
                   std::sscanf(argv[i + 1], "%d", &frames) == 1 && frames > 0) {
            ++i;
        } else {
            std::fprintf(
                stderr,
                "usage: bare_sdl2 [--size WIDTHxHEIGHT] [--frames N] | --first-frame-exit\n");
            return 2;
        }
    }
    return Offscreen(width, height, frames);
}
