# The libraries of the browser build, installed by web.sh into its cache prefix (given as
# CMAKE_PREFIX_PATH), under the target name the desktop build gets from pkg-config.
find_package(SDL2 CONFIG REQUIRED)
# SDL2_image reads PNG with its built-in decoder here, yet its installed config still asks for
# libpng; an empty stand-in answers that.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_image::SDL2_image-static
    SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static)
# Without dynamic loading here, the mixer is linked in and its functions are taken directly.
add_library(slidefall_mixer_headers INTERFACE)
target_link_libraries(slidefall_mixer_headers INTERFACE SDL2_mixer::SDL2_mixer-static)

# The game catches exceptions in its task runners, so the browser build keeps C++ exceptions.
# USE_SDL=0 keeps Emscripten's own old SDL headers off the include path, which would otherwise
# stand before SDL2's.
add_compile_options(-fexceptions -sUSE_SDL=0)
add_link_options(-fexceptions -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1)
