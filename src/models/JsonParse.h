#pragma once

#include <string_view>

namespace slidefall {

// Loader of the achievement data tables. The tables ship without rows, so the named resource is
// never read and every call hands back a fresh, default table.
class JsonParse {
public:
    template <class T>
    static T GetDataFromPath(std::string_view /*jsonPath*/) {
        return T{};
    }
};

}  // namespace slidefall
