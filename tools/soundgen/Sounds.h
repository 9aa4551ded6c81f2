#pragma once

#include <span>
#include <string_view>

#include "Synth.h"

namespace slidefall::soundgen {

struct SoundRecipe {
    std::string_view name;
    Buffer (*make)();
};

// Every short sound of the game, by the name the game asks for.
std::span<const SoundRecipe> SoundEffects();

// The background music "bg": a calm loop whose end runs seamlessly into its start.
Buffer MusicLoop();

}  // namespace slidefall::soundgen
