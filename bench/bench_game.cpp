// One whole fixed-seed game played by the hint bot through real drags (the second chance
// declined), with the game's own effect controller, every frame updated and drawn offscreen at
// 540 × 960 (or --size WIDTHxHEIGHT). The dialogs, sound and score display are the harness's
// recording peers.
//
// Prints:
//   RESULT game_frames <n> frames                  frames the game lasted
//   RESULT game_frame_us_p50 <us> us               median of one frame's update plus render
//   RESULT game_frame_us_p99 <us> us               99th percentile of the same
//   RESULT game_frame_rasterisations <n> pictures  SVGs rasterised in frames, after loading
//   RESULT game_rss_kib <KiB> KiB                  peak resident memory of the process
//   RESULT game_frame_allocs <mean> allocations    operator new calls per frame after the first
//                                                  600 frames; SDL's own malloc calls are not
//                                                  counted
// At another size than 540 × 960 the frame figures' names end in _<width>, e.g.
// game_frame_us_p99_1080.
//
// With --alloc-sites, also prints the call stack of each allocation in counted frames (up to
// 65536 of them), as glibc's backtrace_symbols_fd writes it; addr2line on a build with debug
// information turns the offsets into source lines.

#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/AssetFolder.h"
#include "ui/harness/GameHarness.h"
#include "ui/harness/Simulation.h"

#include "AllocationCounter.h"

namespace slidefall {
namespace {

constexpr std::uint64_t kSeed = 1;
constexpr std::uint64_t kUncountedFrames = 600;
// Room for any game the bot plays, so recording a frame never allocates.
constexpr std::size_t kMaxFrames = 1 << 21;

// Call stacks of the allocations made inside counted frames.
struct SiteSamples {
    static constexpr int kSamples = 1 << 16;
    static constexpr int kDepth = 16;
    std::array<std::array<void*, kDepth>, kSamples> stacks{};
    std::array<int, kSamples> depths{};
    std::array<std::size_t, kSamples> sizes{};
    int taken = 0;
    bool inCountedFrame = false;
};
SiteSamples sites;

void SampleSite(std::size_t size) {
    if (!sites.inCountedFrame || sites.taken >= SiteSamples::kSamples) return;
    const int index = sites.taken++;
    sites.sizes[static_cast<std::size_t>(index)] = size;
    sites.depths[static_cast<std::size_t>(index)] =
        backtrace(sites.stacks[static_cast<std::size_t>(index)].data(), SiteSamples::kDepth);
}

void PrintSites() {
    for (int i = 0; i < sites.taken; ++i) {
        const auto index = static_cast<std::size_t>(i);
        std::printf("-- allocation %d of %zu bytes\n", i + 1, sites.sizes[index]);
        std::fflush(stdout);
        backtrace_symbols_fd(sites.stacks[index].data(), sites.depths[index], 1);
    }
}

class FrameMeter final : public FrameObserver {
public:
    FrameMeter() { microseconds_.reserve(kMaxFrames); }

    void FrameBegins() override {
        sites.inCountedFrame = frames_ >= kUncountedFrames;
        allocationsBefore_ = alloc::Allocations();
        start_ = std::chrono::steady_clock::now();
    }

    void FrameEnds() override {
        const auto end = std::chrono::steady_clock::now();
        const long made = alloc::Allocations() - allocationsBefore_;
        sites.inCountedFrame = false;
        if (frames_ >= kUncountedFrames) {
            countedAllocations_ += made;
            if (made > 0) ++framesAllocating_;
        }
        ++frames_;
        if (microseconds_.size() < kMaxFrames) {
            microseconds_.push_back(
                std::chrono::duration<double, std::micro>(end - start_).count());
        }
    }

    std::uint64_t Frames() const { return frames_; }
    std::uint64_t CountedFrames() const {
        return frames_ > kUncountedFrames ? frames_ - kUncountedFrames : 0;
    }
    long CountedAllocations() const { return countedAllocations_; }
    long FramesAllocating() const { return framesAllocating_; }

    double Percentile(double fraction) {
        if (microseconds_.empty()) return 0.0;
        const auto rank = static_cast<std::size_t>(
            fraction * static_cast<double>(microseconds_.size() - 1) + 0.5);
        std::nth_element(microseconds_.begin(), microseconds_.begin() + rank, microseconds_.end());
        return microseconds_[rank];
    }

private:
    std::vector<double> microseconds_;
    std::chrono::steady_clock::time_point start_;
    long allocationsBefore_ = 0;
    long countedAllocations_ = 0;
    long framesAllocating_ = 0;
    std::uint64_t frames_ = 0;
};

long PeakResidentKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int Run(bool printSites, FrameSize size) {
    // Without pictures every frame would draw nothing and the timings would mean nothing.
    if (!AssetFolder::Locate()) {
        std::fprintf(stderr,
                     "bench_game: no assets folder beside the binary or in its parents, and "
                     "SLIDEFALL_ASSETS is not set\n");
        return 1;
    }
    if (printSites) {
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder now rather than inside a counted allocation
        alloc::allocationObserver = SampleSite;
    }
    FrameMeter meter;
    const GameResult result = PlayGameWithEffects(kSeed, BotKind::Hint, meter, 3000, size);
    alloc::allocationObserver = nullptr;
    if (result.violations > 0 || result.stuck || result.capped) {
        std::fprintf(stderr, "bench_game: the game did not end cleanly (%d violations%s%s) %s\n",
                     result.violations, result.stuck ? ", stuck" : "",
                     result.capped ? ", capped" : "", result.firstViolation.c_str());
        return 1;
    }
    if (meter.CountedFrames() == 0) {
        std::fprintf(stderr, "bench_game: the game lasted only %llu frames\n",
                     static_cast<unsigned long long>(meter.Frames()));
        return 1;
    }
    if (printSites) PrintSites();
    std::printf(
        "seed %llu: %d moves, score %d, level %d, %d rows cleared; %ld of %llu counted "
        "frames allocated\n",
        static_cast<unsigned long long>(kSeed), result.moves, result.score, result.level,
        result.rowsCleared, meter.FramesAllocating(),
        static_cast<unsigned long long>(meter.CountedFrames()));
    // The 540 × 960 figures keep their names; other sizes carry the frame's width.
    const std::string suffix = size.width == 540 ? "" : "_" + std::to_string(size.width);
    std::printf("RESULT game_frames%s %llu frames\n", suffix.c_str(),
                static_cast<unsigned long long>(meter.Frames()));
    std::printf("RESULT game_frame_us_p50%s %.1f us\n", suffix.c_str(), meter.Percentile(0.50));
    std::printf("RESULT game_frame_us_p99%s %.1f us\n", suffix.c_str(), meter.Percentile(0.99));
    std::printf("RESULT game_frame_rasterisations%s %zu pictures\n", suffix.c_str(),
                result.rasterisedInPlay);
    std::printf("RESULT game_rss_kib%s %ld KiB\n", suffix.c_str(), PeakResidentKib());
    std::printf("RESULT game_frame_allocs %.3f allocations\n",
                static_cast<double>(meter.CountedAllocations()) /
                    static_cast<double>(meter.CountedFrames()));
    return 0;
}

}  // namespace
}  // namespace slidefall

int main(int argc, char** argv) {
    // Takes bench.sh's --benchmark_* flags; the whole game is timed by hand, frame by frame.
    benchmark::Initialize(&argc, argv);
    bool printSites = false;
    slidefall::FrameSize size;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--alloc-sites") == 0) {
            printSites = true;
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &size.width, &size.height) != 2 ||
                size.width <= 0 || size.height <= 0) {
                std::fprintf(stderr, "bench_game: --size takes WIDTHxHEIGHT, e.g. 1080x1920\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: bench_game [--size WIDTHxHEIGHT] [--alloc-sites]\n");
            return 2;
        }
    }
    const int status = slidefall::Run(printSites, size);
    benchmark::Shutdown();
    return status;
}
