/*
 * Takes in the screen size, restores the two stored records and keeps the cell size, its scale
 * ratios and the board edges in step.
 */
#include "models/Constant.h"

#include "store/ManagerLocalData.h"

namespace slidefall {

Constant::Constant(float screenWidthPixels, float screenHeightPixels)
    : ScreenWidth(screenWidthPixels), ScreenHeight(screenHeightPixels) {}

void Constant::InitData(ManagerLocalData& localData) {
    AFData = localData.GetTableData<slidefall::AFData>(kAFKey).value_or(slidefall::AFData{});
    GameStatusData = localData.GetTableData<GameStatus>(kGameStatusKey).value_or(GameStatus{});
}

void Constant::UpdateBlockSize(std::int32_t sizeWidth, std::int32_t sizeHeight) {
    const std::int32_t height = sizeHeight != 0 ? sizeHeight : sizeWidth;
    // Both ratios divide by the old size, so they come before the overwrite: 120 to 90 gives 0.75,
    // and a repeat with 90 gives 1.
    WRatio = static_cast<float>(sizeWidth) / static_cast<float>(BlockWidth);
    HRatio = static_cast<float>(height) / static_cast<float>(BlockHeight);
    BlockWidth = sizeWidth;
    BlockHeight = height;
    // Half of eight cells left of zero and half of ten below: 120-unit cells give -480 and -600.
    BlockGroupEdgeLeft = BlockWidth * -8 / 2;
    BlockGroupEdgeBottom = BlockHeight * -10 / 2;
}

}  // namespace slidefall
