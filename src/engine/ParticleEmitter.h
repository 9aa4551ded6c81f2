#pragma once

// A small particle emitter: on activation it bursts a number of particles from its node's origin,
// each flying at a random speed and direction, shrinking or growing, and fading over its lifetime.
// Particles live in the emitter's own space, so they move with the node. An effect is a node with
// emitter children named after their role ("xx", "k", "k2", "boom", "boom1"); the effect code sets
// each child's texture. Advances on game time; draws from the scene's cosmetic random stream.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Graphic.h"

namespace slidefall {

struct EmitterSettings {
    int burstCount = 12;
    float lifetimeMin = 0.4f;  // seconds
    float lifetimeMax = 0.8f;
    float speedMin = 200.0f;  // canvas units per second
    float speedMax = 500.0f;
    float angleMin = 0.0f;  // degrees, counter-clockwise from +x
    float angleMax = 360.0f;
    float startSize = 40.0f;  // edge of the square a particle is drawn in
    float endSize = 10.0f;
    float startOpacity = 1.0f;
    float endOpacity = 0.0f;  // the fade
    float gravity = 0.0f;     // units per second², along -y
    Color color{};
};

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0.0f;
    float lifetime = 0.0f;

    bool Alive() const { return age < lifetime; }
};

class ParticleEmitter final : public GraphicOf<ParticleEmitter> {
public:
    ParticleEmitter() : GraphicOf(false) {}
    explicit ParticleEmitter(const EmitterSettings& settings)
        : GraphicOf(false), settings_(settings) {}
    // As for images, copies keep room for any resource path: pooled bursts are retextured at
    // every use.
    ParticleEmitter(const ParticleEmitter& other) : GraphicOf(other), settings_(other.settings_) {
        texture_.reserve(kResourcePathRoom);
        texture_ = other.texture_;
    }

    GraphicKind Kind() const override { return GraphicKind::Particles; }

    const EmitterSettings& Settings() const { return settings_; }
    void SetSettings(const EmitterSettings& settings) { settings_ = settings; }
    // Resource path of the particle picture; empty draws nothing.
    const std::string& Texture() const { return texture_; }
    void SetTexture(std::string_view texture) {
        if (texture_ != texture) texture_.assign(texture);
    }

    // Starts a new burst now, replacing the particles still flying. Also runs on activation.
    void Burst();
    bool IsPlaying() const { return liveCount_ > 0; }
    std::size_t LiveCount() const { return liveCount_; }
    // Every slot of the current burst; skip the ones that are not Alive().
    const std::vector<Particle>& Particles() const { return particles_; }
    // Size and opacity of a particle at its age, from the settings.
    float SizeOf(const Particle& particle) const;
    float OpacityOf(const Particle& particle) const;

protected:
    void OnEnable() override { Burst(); }
    bool IsTimed() const override { return true; }
    void AdvanceTime(const GameClock& clock) override;

private:
    EmitterSettings settings_;
    std::string texture_;
    std::vector<Particle> particles_;
    std::size_t liveCount_ = 0;
};

}  // namespace slidefall
