/*
 * Turns repeated reports of one missing asset into a single warning.
 */
#include "engine/MissingAssetLog.h"

namespace slidefall {

void MissingAssetLog::Report(std::string_view kind, std::string_view name,
                             std::string_view reason) {
    std::string key(kind);
    key += ':';
    key += name;
    // The reason is not part of the key, so a later report with another reason stays silent.
    if (!reported_.insert(std::move(key)).second) return;
    std::string message(kind);
    message += ' ';
    message += name;
    message += " is missing (";
    message += reason;
    message += ')';
    logger_->Warning(message);
}

}  // namespace slidefall
