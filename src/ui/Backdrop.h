#pragma once

// The night sky behind the game screen: the backdrop and moon pictures that change with the level,
// the turning moon and the meteors crossing the sky.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "ui/GameScreenPeers.h"

namespace slidefall {

class Image;
class Node;
class PicturePreparer;
class ObjectPool;
class RandomSource;

// Shows the backdrop and the moon of a level: bgSprites[level mod their count] in `bg`, the same
// for the moon. Each list needs at least one picture.
//
// Given pictures that prepare in the background, it keeps only two skies: the level's, and the
// next level's, prepared ahead as the level starts so that the level-up draws it at once; the
// other skies are let go.
class BgGroupEffView final : public ComponentOf<BgGroupEffView>, public BgGroupEff {
public:
    BgGroupEffView(Image& bg, Image& moon, std::vector<std::string> bgSprites,
                   std::vector<std::string> moonSprites, PicturePreparer* pictures = nullptr);
    void UpdateEffByLevel(std::int32_t level) override;

private:
    void KeepSkiesOf(std::int32_t level);

    Image* bg;
    Image* moon;
    std::vector<std::string> bgSprites;
    std::vector<std::string> moonSprites;
    PicturePreparer* pictures_;
};

// Turns the moon once every turnSeconds, forever.
class MoonGroup final : public ComponentOf<MoonGroup> {
public:
    MoonGroup(Node& moonNode, float turnSeconds) : moon(&moonNode), turnSeconds_(turnSeconds) {}

protected:
    void Start() override;

private:
    Node* moon;
    float turnSeconds_;
};

// A shower of meteors over the group's rectangle: each crosses the sky down to the right in 35 to
// 50 s and is followed by the next; now and then a smaller, quicker one comes along. Meteors come
// from a pool, sizes, places and times from the cosmetic stream.
class MeteorGroup final : public ComponentOf<MeteorGroup> {
public:
    MeteorGroup(Node& meteorTemplate, RandomSource& cosmetic, float screenWidth);
    MeteorGroup(const MeteorGroup& other);
    ~MeteorGroup() override;

    std::int32_t Sx() const { return _sx; }
    std::int32_t Sy() const { return _sy; }
    std::int32_t Ex() const { return _ex; }
    std::int32_t Ey() const { return _ey; }

protected:
    void Start() override;

private:
    // A meteor from the pool, sized by n/100 of twice its picture, sent across in `seconds`;
    // `chain` adds the next meteor when it has crossed.
    void Launch(std::int32_t n, std::int32_t seconds, bool chain);
    void AddMeteor();

    Node* template_;
    RandomSource* random_;
    float screenWidth_;
    std::unique_ptr<ObjectPool> _meteorPool;
    std::int32_t _sx = 0;
    std::int32_t _sy = 0;
    std::int32_t _ex = 0;
    std::int32_t _ey = 0;
};

// One meteor at a time, forever: it enters above the top edge or beyond the right edge, crosses
// down to the left at 100 to 300 units a second, and the next one follows.
class MeteorGroup3 final : public ComponentOf<MeteorGroup3> {
public:
    MeteorGroup3(Node& meteor, RandomSource& cosmetic, float screenWidth, float screenHeight)
        : meteorEff(&meteor),
          random_(&cosmetic),
          screenWidth_(screenWidth),
          screenHeight_(screenHeight) {}

protected:
    void Start() override { NextMeteor(); }

private:
    void NextMeteor();

    Node* meteorEff;
    RandomSource* random_;
    float screenWidth_;
    float screenHeight_;
};

}  // namespace slidefall
