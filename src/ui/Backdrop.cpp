/*
 * Changes the sky's pictures with the level and leaves its movement to tweens. The meteor
 * components keep themselves going: the end of one flight launches the next, so after Start they
 * need no Update. Their sizes, places and times are drawn from the given random source one after
 * another, so adding or reordering draws changes everything that follows.
 */
#include "ui/Backdrop.h"

#include <cmath>
#include <stdexcept>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/PicturePreparer.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "models/RandomSource.h"
#include "ui/effects/ObjectPool.h"

namespace slidefall {

BgGroupEffView::BgGroupEffView(Image& bgImage, Image& moonImage, std::vector<std::string> bgList,
                               std::vector<std::string> moonList, PicturePreparer* pictures)
    : bg(&bgImage),
      moon(&moonImage),
      bgSprites(std::move(bgList)),
      moonSprites(std::move(moonList)),
      pictures_(pictures) {
    // Checks the members because the parameters have been moved from. An empty list would make
    // PictureOf divide by zero.
    if (bgSprites.empty() || moonSprites.empty()) {
        throw std::invalid_argument("the backdrop needs a backdrop and a moon picture");
    }
}

namespace {

// The picture of a level; a level below 0 (none shown yet) counts from the first picture as well.
const std::string& PictureOf(const std::vector<std::string>& list, std::int32_t level) {
    const auto count = static_cast<std::int32_t>(list.size());
    // The remainder of a negative number is negative in C++, so count is added and the remainder
    // taken again. With three pictures, level 7 gives index 1 and level -1 gives index 2.
    return list[static_cast<std::size_t>(((level % count) + count) % count)];
}

}  // namespace

void BgGroupEffView::UpdateEffByLevel(std::int32_t level) {
    bg->SetSprite(PictureOf(bgSprites, level));
    moon->SetSprite(PictureOf(moonSprites, level));
    if (pictures_ != nullptr && pictures_->PreparesInBackground()) KeepSkiesOf(level);
}

// Needs pictures_, which the caller checks. With three skies, level 4 keeps indexes 1 and 2 and
// releases 0; with a single sky, current and next are the same and nothing is released. Skies are
// compared by name, so one listed twice stays as long as either entry is wanted.
void BgGroupEffView::KeepSkiesOf(std::int32_t level) {
    const std::string& current = PictureOf(bgSprites, level);
    const std::string& next = PictureOf(bgSprites, level + 1);
    for (const std::string& sky : bgSprites) {
        if (sky != current && sky != next) pictures_->ReleasePicture(sky);
    }
    // The level's own sky, prepared ahead, becomes a texture once the others are let go of.
    pictures_->PrepareAhead(*bg, current);
    pictures_->PrepareAhead(*bg, next);
}

void MoonGroup::Start() {
    // A full turn ends where it began and the speed is constant, so the endless loop shows no
    // seam.
    GetScene().Tweens().RotateBy(*moon, -360.0f, turnSeconds_).SetEase(Ease::Linear).SetLoops(-1);
}

MeteorGroup::MeteorGroup(Node& meteorTemplate, RandomSource& cosmetic, float screenWidth)
    : template_(&meteorTemplate), random_(&cosmetic), screenWidth_(screenWidth) {}

// The pool cannot be copied, so a copy begins without one and with zero bounds; its own Start
// fills both.
MeteorGroup::MeteorGroup(const MeteorGroup& other)
    : ComponentOf(other),
      template_(other.template_),
      random_(other.random_),
      screenWidth_(other.screenWidth_) {}

// Defined here because the header only declares ObjectPool, and deleting the pool needs the full
// type.
MeteorGroup::~MeteorGroup() = default;

void MeteorGroup::Start() {
    _meteorPool = std::make_unique<ObjectPool>(GetScene());
    _meteorPool->CreateObject(*template_, 1);
    _meteorPool->Put(*template_);
    const Vec2 size = GetNode().Size();
    // Halves rounded toward zero.
    _sx = static_cast<std::int32_t>(-size.x / 2.0f);
    _sy = static_cast<std::int32_t>(-size.y / 2.0f);
    _ex = static_cast<std::int32_t>(size.x / 2.0f);
    _ey = static_cast<std::int32_t>(size.y / 2.0f);
    AddMeteor();
}

void MeteorGroup::AddMeteor() {
    // Drawn in its own statement because C++ does not fix the order in which arguments are
    // evaluated; two draws in one call could swap their values.
    const std::int32_t n = random_->NumFromRange(75, 100);
    Launch(n, random_->NumFromRange(35, 50), true);
    if (random_->NumFromRange(0, 10) > 7) {
        const std::int32_t small = random_->NumFromRange(50, 100);
        // Only the main meteor chains. If this one did too, each could bring further chains and
        // the number in the sky would keep growing.
        Launch(small, random_->NumFromRange(20, 30), false);
    }
}

void MeteorGroup::Launch(std::int32_t n, std::int32_t seconds, bool chain) {
    Node& meteor = _meteorPool->Get();
    meteor.SetParent(&GetNode());
    // An n of 75 gives scale 1.5, and 100 gives 2.
    meteor.SetScale(2.0f * static_cast<float>(n) / 100.0f);
    const auto x = static_cast<float>(random_->NumFromRange(_sx, _ex));
    const auto y = static_cast<float>(random_->NumFromRange(_sy, _ey));
    meteor.SetPosition(x, y);
    // Equal distances right and down make a diagonal of two screen widths each way: with a width
    // of 1080, a start at 0, 0 ends at 2160, -2160.
    const Vec2 end{x + 2.0f * screenWidth_, y - 2.0f * screenWidth_};
    GetScene()
        .Tweens()
        .Move(meteor, end, static_cast<float>(seconds))
        .SetEase(Ease::Linear)
        .OnComplete([this, &meteor, chain] {
            // Returned before the next launch, so that the pool has this meteor back when
            // AddMeteor asks for one.
            _meteorPool->Put(meteor);
            if (chain) AddMeteor();
        });
}

void MeteorGroup3::NextMeteor() {
    RandomSource& random = *random_;
    // Maps the draw to a scale from just above 0.2 up to 1: a draw of 50 gives 0.6. Scales below
    // 0.6 also get the fainter opacity range, so small meteors look more distant.
    const float scale = static_cast<float>(random.NumFromRange(1, 100)) / 100.0f * 0.8f + 0.2f;
    meteorEff->SetScale(scale);
    const std::int32_t alpha =
        scale < 0.6f ? random.NumFromRange(20, 50) : random.NumFromRange(50, 80);
    meteorEff->SetOpacity(static_cast<float>(alpha) / 100.0f);
    const auto w = static_cast<std::int32_t>(screenWidth_);
    const auto h = static_cast<std::int32_t>(screenHeight_);
    float x = 0.0f;
    float y = 0.0f;
    // Picks the side of entry. Either way the fixed coordinate lies 100 units beyond its edge, and
    // the other varies along that edge, from a quarter of the screen before the middle to its end,
    // shifted by 100.
    if (random.NumFromRange(0, 1) == 0) {
        x = static_cast<float>(random.NumFromRange(-(w / 4), w / 2) + 100);
        y = screenHeight_ * 0.5f + 100.0f;
    } else {
        x = screenWidth_ * 0.5f + 100.0f;
        y = static_cast<float>(random.NumFromRange(-(h / 4), h / 2) + 100);
    }
    meteorEff->SetPosition(x, y);
    // The distance along each axis that brings the meteor 100 units past the left edge: with a
    // width of 1080 and x at 640, e is 1280 and the flight ends at x -640. The time is e over
    // speed, so speed counts along one axis; at 200 that flight takes 6.4 seconds.
    const float e = x + screenWidth_ * 0.5f + 100.0f;
    const auto speed = static_cast<float>(random.NumFromRange(100, 300));
    GetScene()
        .Tweens()
        .Move(*meteorEff, {x - e, y - e}, std::fabs(e) / speed)
        .SetEase(Ease::Linear)
        .OnComplete([this] { NextMeteor(); });
}

}  // namespace slidefall
