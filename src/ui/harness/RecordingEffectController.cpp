/*
 * Supplies the slot index under which a block view is logged.
 */
#include "ui/harness/RecordingEffectController.h"

#include "ui/BlockItem.h"

namespace slidefall {

std::int32_t RecordingEffectController::Cell(const BlockItem& item) {
    return item.GetPosIndex();
}

}  // namespace slidefall
