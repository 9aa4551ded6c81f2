/*
 * Gives the fuzz targets one scratch folder per process, a whole-file writer and a failure call
 * that ends in an abort.
 */
#include "FuzzInput.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace slidefall::fuzz {
namespace {

struct RunFolder {
    RunFolder() {
        const std::filesystem::path shm = "/dev/shm";
        std::string pattern =
            ((std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
             "slidefall-fuzz-XXXXXX")
                .string();
        // mkdtemp overwrites the six X's in the buffer with the name it made, so the pattern must
        // be writable and is copied to the path only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~RunFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
    // Built on the first call; later calls share it.
    static const RunFolder folder;
    return folder.path;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

}  // namespace slidefall::fuzz
