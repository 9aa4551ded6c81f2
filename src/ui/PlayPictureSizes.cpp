#include "ui/PlayPictureSizes.h"

#include <string>

#include "models/Constant.h"
#include "services/AdSamplePictures.h"
#include "ui/GameShell.h"

namespace slidefall {

namespace {

constexpr int kLongestBlock = 4;
constexpr int kRows = 10;
constexpr int kColours = 5;
// The clear burst's streak and star particles at their largest.
constexpr float kStreakParticle = 60.0f;
constexpr float kStarParticle = 150.0f;
// The gold strike's ring: 160 units, widened by a block's length over 180 units, pulsing to 1.1.
constexpr float kStrikeRing = 160.0f;
constexpr float kStrikeWidening = 180.0f;
constexpr float kStrikePulse = 1.1f;
// The frost of an ice clear swells to 1.05 of its block's size and 60 units.
constexpr float kFrostSwell = 1.05f;
constexpr float kFrostMargin = 60.0f;

}  // namespace

std::vector<PictureSize> PlayPictureSizes(const Constant& constant) {
    const float cellWidth = static_cast<float>(constant.BlockWidth);
    const float cellHeight = static_cast<float>(constant.BlockHeight);
    const float blockWidth = cellWidth * kLongestBlock;
    const float ring = kStrikeRing * kStrikePulse;
    std::vector<PictureSize> sizes = {
        {"Images3/Board/preview_bar", blockWidth, 36.0f},
        {"Images3/Board/preview_bar_rainbow", blockWidth, 36.0f},
        {"Images3/Board/preview_icon_bronze", 100.0f, 100.0f},
        {"Images3/Board/preview_icon_gold", 100.0f, 100.0f},
        {"Images3/Board/column_light", blockWidth, cellHeight * kRows},
        {"Images3/Guide/tip_frame", blockWidth + 40.0f * constant.WRatio, cellHeight + 24.0f},
        {"Images3/Eff/BlockIce/frost_burst", (blockWidth + kFrostMargin) * kFrostSwell,
         (cellHeight + kFrostMargin) * kFrostSwell},
        // An ice block's clear bursts with this picture where another colour bursts with four_*.
        {"Images3/Eff/ParticleImg/Ice_K", kStarParticle, kStarParticle},
        {"Images3/Eff/Gold/strike", ring * blockWidth / kStrikeWidening, ring},
    };
    // Particle pictures by colour, named as the clear effects name them.
    for (int colour = 1; colour <= kColours; ++colour) {
        const std::string c = std::to_string(colour);
        sizes.push_back({"Images3/Eff/ParticleImg/shu_" + c, kStreakParticle, kStreakParticle});
        sizes.push_back({"Images3/Eff/ParticleImg/four_" + c, kStarParticle, kStarParticle});
    }
    return sizes;
}

void LeaveOccasionalPicturesToFirstDrawing(ImageCache& images) {
    for (const char* pictures : kAdSamplePictures) images.LeaveToFirstDrawing(pictures);
    images.LeaveToFirstDrawing("Images3/Zuvo/panel_");
    LeaveLaterSkiesToTheBackdrop(images);
}

}  // namespace slidefall
