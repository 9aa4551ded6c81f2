// Writes every sound of the game and the music loop as Ogg Vorbis files into one folder.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "Ogg.h"
#include "Sounds.h"

namespace {

void Write(const std::filesystem::path& dir, std::string_view name,
           const slidefall::soundgen::Buffer& samples) {
    const std::filesystem::path path = dir / (std::string(name) + ".ogg");
    slidefall::soundgen::WriteOgg(path.string(), samples);
    std::printf("%-18s %6.2f s  peak %.2f\n", std::string(name).c_str(),
                static_cast<double>(samples.size()) / slidefall::soundgen::kSampleRate,
                static_cast<double>(slidefall::soundgen::Peak(samples)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        for (const auto& sound : slidefall::soundgen::SoundEffects()) {
            slidefall::soundgen::Buffer samples = sound.make();
            // -60 dB below full scale is below anything a phone speaker will carry.
            slidefall::soundgen::TrimTail(samples, 0.001f);
            Write(dir, sound.name, samples);
        }
        Write(dir, "bg", slidefall::soundgen::MusicLoop());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "slidefall-soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
