// Prints the golden row catalog, or with --regen FILE rewrites the committed copy after an
// intended change to the rules or tables.
#include <cstring>
#include <fstream>
#include <iostream>

#include "RowCatalog.h"

int main(int argc, char** argv) {
    using namespace slidefall;
    const std::string catalog = RowCatalog(kGoldenFirstSeed, kGoldenLastSeed, kGoldenRowsPerSeed);
    if (argc == 1) {
        std::cout << catalog;
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--regen") == 0) {
        std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
        file << catalog;
        file.close();
        if (!file) {
            std::cerr << "rowcatalog: cannot write " << argv[2] << '\n';
            return 1;
        }
        return 0;
    }
    std::cerr << "usage: rowcatalog [--regen FILE]\n";
    return 2;
}
