/*
 * Fills a scene with a fixed still picture of the game, built from image nodes and a text label,
 * plus one sparkle emitter that keeps itself going. The scene's cosmetic random stream is seeded
 * before any node is made, so whatever draws from it starts from the caller's seed.
 */
#include "DemoScene.h"

#include <random>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"

namespace slidefall {

namespace {

// Starts the emitter's next burst when the last one has faded.
class Sparkler final : public ComponentOf<Sparkler> {
protected:
    void Update() override {
        auto* emitter = GetNode().GetComponent<ParticleEmitter>();
        // The emitter is looked up on this component's own node, so the two must share one;
        // without an emitter nothing happens. Waiting for IsPlaying to turn false keeps bursts
        // from overlapping.
        if (emitter != nullptr && !emitter->IsPlaying()) emitter->Burst();
    }
};

Node& AddImage(Scene& scene, const char* name, const char* sprite, Vec2 position, Vec2 size) {
    Node& node = scene.CreateNode(name);
    node.AddComponent<Image>(sprite);
    node.SetPosition(position);
    node.SetSize(size);
    return node;
}

void AddSparkles(Scene& scene, Vec2 position) {
    EmitterSettings settings;
    settings.burstCount = 18;
    settings.lifetimeMin = 1.2f;
    settings.lifetimeMax = 2.4f;
    settings.speedMin = 40.0f;
    settings.speedMax = 160.0f;
    settings.startSize = 46.0f;
    settings.endSize = 8.0f;
    Node& node = scene.CreateNode("sparkles");
    node.SetPosition(position);
    node.AddComponent<ParticleEmitter>(settings).SetTexture("Images3/Eff/ParticleImg/yuan_5");
    node.AddComponent<Sparkler>();
}

}  // namespace

void BuildDemoScene(Scene& scene, std::uint64_t seed) {
    // Both halves of the 64-bit seed go in, so seeds that differ only in the upper half still feed
    // different words: 0x100000002 gives 2 and 1.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed),
                           static_cast<std::uint32_t>(seed >> 32)};
    scene.CosmeticRandom().seed(sequence);

    // Drawn to cover the window, whatever its shape.
    AddImage(scene, "bgGroup", "Images3/Bg/backdrop", {0.0f, 0.0f}, {1080.0f, 1920.0f})
        .GetComponent<Image>()
        ->SetCoversScreen(true);
    AddImage(scene, "moon", "Images3/Bg/moon", {330.0f, 760.0f}, {240.0f, 240.0f});
    AddSparkles(scene, {330.0f, 760.0f});

    Node& title = scene.CreateNode("title");
    Label& label = title.AddComponent<Label>("Slidefall");
    label.SetFontSize(120);
    label.SetColor(Color::FromBytes(255, 241, 193));
    title.SetSize(1000.0f, 160.0f);
    title.SetPosition(0.0f, 560.0f);

    AddImage(scene, "blockGroupBg", "Images3/Board/board_bg", {0.0f, -180.0f}, {976.0f, 1208.0f});
}

}  // namespace slidefall
