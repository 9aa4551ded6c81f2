/*
 * Checks particle bursts in a real scene, with fixed or injected values so that positions,
 * opacities and counts can be worked out by hand. An emitter bursts as soon as its node is active
 * in the hierarchy, through AddComponent on an active node or SetActive on a parent. After that
 * FrameLoop::Step moves and ages the particles by the scene clock's scaled time.
 */
#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"

namespace slidefall {
namespace {

EmitterSettings FixedBurst() {
    EmitterSettings settings;
    settings.burstCount = 5;
    settings.lifetimeMin = settings.lifetimeMax = 0.5f;
    settings.speedMin = settings.speedMax = 120.0f;
    settings.angleMin = settings.angleMax = 90.0f;  // straight up
    settings.startOpacity = 1.0f;
    settings.endOpacity = 0.0f;
    return settings;
}

TEST(ParticleEmitterTest, BurstsOnActivationFliesFadesAndDies) {
    Scene scene;
    FrameLoop loop(scene);
    Node& effect = scene.CreateNode("ClearBlockEff");
    effect.SetActive(false);
    Node& xx = scene.CreateNode("xx", &effect);
    auto& emitter = xx.AddComponent<ParticleEmitter>(FixedBurst());
    emitter.SetTexture("Images3/Eff/ParticleImg/Ice_K");
    EXPECT_FALSE(emitter.IsPlaying());

    effect.SetActive(true);
    EXPECT_EQ(emitter.LiveCount(), 5u);
    // At 120 units per second, 0.25 s gives y = 30; it is also half the 0.5 s lifetime, so opacity
    // is halfway from 1 to 0.
    for (int i = 0; i < 15; ++i) loop.Step(1.0 / 60.0);  // a quarter second
    const Particle& p = emitter.Particles()[0];
    EXPECT_NEAR(p.position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.position.y, 30.0f, 1e-2f);
    EXPECT_NEAR(emitter.OpacityOf(p), 0.5f, 1e-3f);
    // 31 steps in all make about 0.517 s, one step past the lifetime, so rounding at exactly 0.5 s
    // cannot decide the result.
    for (int i = 0; i < 16; ++i) loop.Step(1.0 / 60.0);
    EXPECT_FALSE(emitter.IsPlaying());

    effect.SetActive(false);  // back to a pool, then out again: a new burst
    effect.SetActive(true);
    EXPECT_EQ(emitter.LiveCount(), 5u);
    EXPECT_EQ(emitter.Texture(), "Images3/Eff/ParticleImg/Ice_K");
}

// Always the lowest value: every particle takes the low end of each range.
class LowestSource : public RandomSource {
public:
    std::int32_t NumFromRange(std::int32_t min, std::int32_t) override {
        ++draws;
        return min;
    }
    int draws = 0;
};

TEST(ParticleEmitterTest, DrawsFromTheInjectedCosmeticStream) {
    Scene scene;
    LowestSource source;
    scene.SetCosmeticSource(source);
    EmitterSettings settings;
    settings.burstCount = 3;
    settings.angleMin = 0.0f;
    settings.angleMax = 180.0f;
    settings.speedMin = 60.0f;
    settings.speedMax = 600.0f;
    auto& emitter = scene.CreateNode("k").AddComponent<ParticleEmitter>(settings);
    EXPECT_EQ(source.draws, 9);  // direction, speed and lifetime of each particle
    // The low ends are 0 degrees and speed 60, so the velocity is (60, 0).
    for (const Particle& particle : emitter.Particles()) {
        EXPECT_FLOAT_EQ(particle.velocity.x, 60.0f);
        EXPECT_NEAR(particle.velocity.y, 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(particle.lifetime, settings.lifetimeMin);
    }
}

TEST(ParticleEmitterTest, PausesWithTheGameClock) {
    Scene scene;
    FrameLoop loop(scene);
    auto& emitter = scene.CreateNode("boom").AddComponent<ParticleEmitter>(FixedBurst());
    scene.Clock().SetTimeScale(0.0);
    // A full second of steps is twice the lifetime, yet at scale 0 nothing ages or moves.
    for (int i = 0; i < 60; ++i) loop.Step(1.0 / 60.0);
    EXPECT_EQ(emitter.LiveCount(), 5u);
    EXPECT_FLOAT_EQ(emitter.Particles()[0].position.y, 0.0f);
}

}  // namespace
}  // namespace slidefall
