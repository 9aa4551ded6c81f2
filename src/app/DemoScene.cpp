#include "DemoScene.h"

#include <random>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"

namespace slidefall {

namespace {

constexpr int kColumns = 8;
constexpr int kRows = 10;
constexpr float kCell = 116.0f;
constexpr float kBoardCentreY = -120.0f;

// Starts the emitter's next burst when the last one has faded.
class Sparkler final : public ComponentOf<Sparkler> {
protected:
    void Update() override {
        auto* emitter = GetNode().GetComponent<ParticleEmitter>();
        if (emitter != nullptr && !emitter->IsPlaying()) emitter->Burst();
    }
};

void AddBoard(Scene& scene) {
    Node& board = scene.CreateNode("blockGroupBg");
    board.SetPosition(0.0f, kBoardCentreY);
    for (int hang = 0; hang < kRows; ++hang) {
        for (int lie = 0; lie < kColumns; ++lie) {
            Node& cell = scene.CreateNode("cell", &board);
            cell.AddComponent<Image>("Images3/Board/board_cell");
            cell.SetSize(kCell, kCell);
            cell.SetPosition((lie - (kColumns - 1) * 0.5f) * kCell,
                             (hang - (kRows - 1) * 0.5f) * kCell);
        }
    }
}

void AddSparkles(Scene& scene) {
    EmitterSettings settings;
    settings.burstCount = 18;
    settings.lifetimeMin = 1.2f;
    settings.lifetimeMax = 2.4f;
    settings.speedMin = 40.0f;
    settings.speedMax = 160.0f;
    settings.startSize = 46.0f;
    settings.endSize = 8.0f;
    settings.color = Color::FromBytes(255, 236, 170);
    Node& node = scene.CreateNode("sparkles");
    node.SetPosition(260.0f, 820.0f);
    node.AddComponent<ParticleEmitter>(settings).SetTexture("Images3/Eff/ParticleImg/spark_soft");
    node.AddComponent<Sparkler>();
}

}  // namespace

void BuildDemoScene(Scene& scene, std::uint64_t seed) {
    std::seed_seq sequence{static_cast<std::uint32_t>(seed),
                           static_cast<std::uint32_t>(seed >> 32)};
    scene.CosmeticRandom().seed(sequence);

    // Larger than the reference canvas so wider and taller windows stay covered.
    Node& backdrop = scene.CreateNode("bgGroup");
    backdrop.AddComponent<Image>("Images3/Bg/bg_night");
    backdrop.SetSize(1440.0f, 2560.0f);

    AddSparkles(scene);

    Node& title = scene.CreateNode("title");
    Label& label = title.AddComponent<Label>("Slidefall");
    label.SetFontSize(120);
    label.SetColor(Color::FromBytes(255, 241, 193));
    title.SetSize(1000.0f, 160.0f);
    title.SetPosition(0.0f, 700.0f);

    AddBoard(scene);
}

}  // namespace slidefall
