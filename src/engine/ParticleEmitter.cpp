/*
 * Runs bursts of particles in a vector whose slots are reused: Burst() fills every slot from
 * random ranges, and AdvanceTime() ages and moves the ones still alive. Dead particles stay in
 * place, so liveCount_ is kept apart from the vector's size and lets a finished burst cost
 * nothing. Size and opacity are not stored but worked out from age on request.
 */
#include "engine/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/GameClock.h"
#include "engine/Scene.h"

namespace slidefall {

namespace {

constexpr std::int32_t kSteps = 1 << 20;

// An empty or reversed range gives low without drawing from the random stream. Otherwise, for 200
// to 500, a draw of 524288 is half of kSteps and gives 350.
float Between(RandomSource& random, float low, float high) {
    if (high <= low) return low;
    return low + (high - low) * static_cast<float>(random.NumFromRange(0, kSteps)) / kSteps;
}

// A lifetime of zero or less counts as finished, which also avoids dividing by zero.
float Progress(const Particle& particle) {
    return particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f)
                                    : 1.0f;
}

}  // namespace

void ParticleEmitter::Burst() {
    const std::size_t count = static_cast<std::size_t>(std::max(settings_.burstCount, 0));
    particles_.resize(count);
    RandomSource& random = GetScene().CosmeticSource();
    for (Particle& particle : particles_) {
        const float angle =
            Between(random, settings_.angleMin, settings_.angleMax) * 3.14159265f / 180.0f;
        const float speed = Between(random, settings_.speedMin, settings_.speedMax);
        particle.position = {0.0f, 0.0f};
        particle.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        particle.age = 0.0f;
        particle.lifetime = Between(random, settings_.lifetimeMin, settings_.lifetimeMax);
    }
    liveCount_ = count;
}

void ParticleEmitter::AdvanceTime(const GameClock& clock) {
    if (liveCount_ == 0) return;
    const float dt = static_cast<float>(clock.DeltaTime());
    std::size_t live = 0;
    for (Particle& particle : particles_) {
        if (!particle.Alive()) continue;
        particle.age += dt;
        // Velocity changes before position, so the move uses the new speed: at gravity 100 and dt
        // 0.1, an upward 50 becomes 40 and the particle rises 4.
        particle.velocity.y -= settings_.gravity * dt;
        particle.position = particle.position + particle.velocity * dt;
        if (particle.Alive()) ++live;
    }
    liveCount_ = live;
}

float ParticleEmitter::SizeOf(const Particle& particle) const {
    const float t = Progress(particle);
    return settings_.startSize + (settings_.endSize - settings_.startSize) * t;
}

float ParticleEmitter::OpacityOf(const Particle& particle) const {
    const float t = Progress(particle);
    return settings_.startOpacity + (settings_.endOpacity - settings_.startOpacity) * t;
}

}  // namespace slidefall
