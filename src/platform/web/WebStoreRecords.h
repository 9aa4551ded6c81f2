#pragma once

#include <string>
#include <string_view>

#include "store/StoredValues.h"

namespace slidefall {

// The web store keeps one database entry per key, {t: "i" | "f" | "s", v: value}. These turn the
// page's entries into values and a flush into the one batch that the page writes in a single
// database transaction.

// The entries the page read at start, as a JSON array of [key, type, value]. An entry of the wrong
// shape is skipped (and counted in skipped), never trusted: stored data may be anything.
StoredValues ParseStoredEntries(std::string_view json, int& skipped);

// What turns durable into live: {"clear": bool, "put": [[key, type, value]...], "del": [key...]}.
// With everything set, the batch clears the database and puts every live entry, for a database
// whose last writes were lost.
std::string ChangeBatch(const StoredValues& durable, const StoredValues& live, bool everything);

}  // namespace slidefall
