/*
 * Builds the node trees that the game screen's effects are made from: pictures, labels and
 * particle emitters, with the animation clips that move them. A small builder creates each node
 * under a holder and passes on the cell size, so that block and board effects fit the scene. One
 * function per effect family puts its trees together and stores the address of each root either in
 * the pool object passed in or in the returned set of templates. Clip tracks find their nodes by
 * name, and the code that plays an effect asks for clips and children by name too, so a name
 * changed here must change in both places.
 */
#include "ui/effects/EffectTemplates.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/AnimationPlayer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "models/Constant.h"
#include "ui/effects/GuideEff.h"
#include "ui/effects/IceTip.h"
#include "ui/effects/MaterPool.h"
#include "ui/effects/PlayOnEnable.h"
#include "ui/effects/SpecialEffGoldCountDown.h"

namespace slidefall {

namespace {

using ClipPtr = std::shared_ptr<const AnimationClip>;
// Pivots as fractions of a node's size. Effects that lie on a block mostly use the corner, so x
// runs from the block's left edge and a longer block grows to the right; bursts and banners use
// the centre.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kCorner{0.0f, 0.0f};

// The path is relative to the node that carries the player: "text" is its child, "eff/burst" a
// grandchild, and an empty path the node itself. Moving a player to another node means rewriting
// the paths of its clips.
ClipTrack Track(std::string path, ClipProperty property, std::vector<Keyframe> keys) {
    ClipTrack track;
    track.path = std::move(path);
    track.property = property;
    track.keys = std::move(keys);
    return track;
}

// The duration is given apart from the keys and may run past the last one. In a looping clip the
// difference is a rest before the next round.
ClipPtr Clip(std::string name, float duration, bool loop, std::vector<ClipTrack> tracks) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->duration = duration;
    clip->loop = loop;
    clip->tracks = std::move(tracks);
    return clip;
}

// Builds the templates; sizes follow the cell size of the scene.
class Builder {
public:
    // Keeps references to the scene and the holder, so both must outlive the builder. The cell
    // size is read once here; templates already built do not follow a later change of it.
    Builder(Scene& scene, const Constant& constant, Node& holder)
        : bw_(static_cast<float>(constant.BlockWidth)),
          bh_(static_cast<float>(constant.BlockHeight)),
          scene_(scene),
          holder_(holder) {}

    // Without a parent the node hangs directly under the holder, which makes it the root of a
    // template; with one it becomes part of that template.
    Node& Group(const char* name, Node* parent = nullptr, Vec2 pivot = kCentre) {
        Node& node = scene_.CreateNode(name, parent != nullptr ? parent : &holder_);
        node.SetPivot(pivot);
        return node;
    }

    // Raycasts are switched off so that an effect lying over the board does not take the touches
    // meant for the blocks. A picture that should catch them has to switch them on again, as the
    // mask of the ice tip does.
    Node& Picture(const char* name, Node* parent, std::string_view sprite, Vec2 size,
                  Vec2 pivot = kCentre) {
        Node& node = Group(name, parent, pivot);
        node.AddComponent<Image>(sprite).SetRaycastTarget(false);
        node.SetSize(size);
        return node;
    }

    // Returns the node and not the emitter; a caller that wants a texture on it fetches the
    // component from the node.
    Node& Emitter(const char* name, Node* parent, const EmitterSettings& settings) {
        Node& node = Group(name, parent);
        node.AddComponent<ParticleEmitter>(settings);
        return node;
    }

    // An empty list is fine: the bronze and gold strike effects start that way and add their clips
    // in a loop through the returned reference.
    static AnimationPlayer& Player(Node& node, std::initializer_list<ClipPtr> clips) {
        return node.AddComponent<AnimationPlayer>(std::vector<ClipPtr>(clips));
    }

    // The cell's width and height as floats, read directly by the build functions for their sizes
    // and positions.
    float bw_;
    float bh_;

private:
    Scene& scene_;
    Node& holder_;
};

// Each particle shrinks to 30% of its starting size and lives between 60% and 100% of `life`. With
// size 30 and life 0.8 it ends at 9 and lasts 0.48 to 0.8 seconds, so `life` is the longest time
// anything of the burst stays visible.
EmitterSettings Burst(int count, float speedMin, float speedMax, float size, float life,
                      float gravity = 0.0f) {
    EmitterSettings s;
    s.burstCount = count;
    s.speedMin = speedMin;
    s.speedMax = speedMax;
    s.startSize = size;
    s.endSize = size * 0.3f;
    s.lifetimeMin = life * 0.6f;
    s.lifetimeMax = life;
    s.gravity = gravity;
    return s;
}

// A pop in and a fade out of a child over `duration`, rising by `rise`.
std::vector<ClipTrack> PopTracks(const std::string& path, float duration, float rise) {
    // The first keys sit at fixed times up to 0.3 s, and the fade starts at three quarters of the
    // duration: at about 1.09 s for 1.45, at 0.675 s for 0.9. A duration of 0.3 or less would put
    // the scale keys out of order. The Y track must stay last, because the score effect replaces
    // it through back().
    return {Track(path, ClipProperty::ScaleX,
                  {{0.0f, 0.3f}, {0.15f, 1.15f}, {0.3f, 1.0f}, {duration, 0.95f}}),
            Track(path, ClipProperty::ScaleY,
                  {{0.0f, 0.3f}, {0.15f, 1.15f}, {0.3f, 1.0f}, {duration, 0.95f}}),
            Track(path, ClipProperty::Opacity,
                  {{0.0f, 0.0f}, {0.1f, 1.0f}, {duration * 0.75f, 1.0f}, {duration, 0.0f}}),
            Track(path, ClipProperty::Y, {{0.0f, 0.0f}, {duration, rise}})};
}

// The tracks move only the "text" group, so the root stays free for whoever places the bubble. The
// keys end at 1.45 s in a clip of 1.5 s, so the bubble is already invisible for the last moment.
void BuildComboEff(Builder& b, MaterPool& pool) {
    Node& root = b.Group("ComboEff");
    Builder::Player(root, {Clip("comboEff1", 1.5f, false, PopTracks("text", 1.45f, 60.0f))});
    Node& text = b.Group("text", &root);
    text.SetSize(640.0f, 200.0f);
    b.Picture("bg", &text, "Images3/Eff/ComboScore/combo_bg", {580.0f, 200.0f});
    b.Picture("word", &text, "Images3/Eff/ComboScore/combo_word", {330.0f, 118.0f})
        .SetPosition(-100.0f, 0.0f);
    // The digits are 130 wide but stand 110 apart, at 140 and 250, so their boxes overlap by 20.
    // The pictures 1 and 0 are what the template starts with.
    b.Picture("num1", &text, "Images3/Eff/ComboScore/combo_number_1", {130.0f, 160.0f})
        .SetPosition(140.0f, 0.0f);
    b.Picture("num2", &text, "Images3/Eff/ComboScore/combo_number_0", {130.0f, 160.0f})
        .SetPosition(250.0f, 0.0f);
    pool.ComboEff = &root;
}

void BuildScoreEff(Builder& b, MaterPool& pool) {
    Node& root = b.Group("ScoreEff");
    // It drifts down, away from the combo bubble that shows above it at the same time.
    std::vector<ClipTrack> tracks = PopTracks("text", 1.45f, 0.0f);
    // The last track is the Y track of PopTracks. Its keys are replaced as a whole, so the rise of
    // 0 passed above has no effect; the number moves from 70 to 130 below its place in the time
    // the pop lasts.
    tracks.back().keys = {{0.0f, -70.0f}, {1.45f, -130.0f}};
    Builder::Player(root, {Clip("scoreEff1", 1.5f, false, std::move(tracks))});
    Node& text = b.Group("text", &root);
    b.Picture("num", &text, "Images3/Eff/ComboScore/0_1", {94.0f, 110.0f});
    b.Group("numGroup", &text);
    pool.ScoreEff = &root;

    // A block's own score, popping up over it and rising as it clears; the badge variant sits it
    // on a gold-rimmed badge. The digits come from the score pop-up's template.
    const auto blockScore = [&b](const char* name, bool badge) -> Node& {
        // Both variants share the clip name and the names of their children, so the same code can
        // play and fill either one; only the optional "bg" differs. The returned reference is to a
        // node hanging under the holder, so it stays valid after the lambda ends.
        Node& popup = b.Group(name);
        std::vector<ClipTrack> tracks = PopTracks("text", 0.9f, 70.0f);
        Builder::Player(popup, {Clip("blockScore", 0.9f, false, std::move(tracks))});
        Node& line = b.Group("text", &popup);
        if (badge) b.Picture("bg", &line, "Images3/Eff/BlockScore/badge", {380.0f, 130.0f});
        b.Group("numGroup", &line);
        return popup;
    };
    pool.BlockScoreEff = &blockScore("BlockScoreEff", false);
    pool.BlockScoreEff1 = &blockScore("BlockScoreEff1", true);
}

// Three templates for the bronze block: the surface lying on it, the spinning blade, and the flash
// of a cut. All of them go to the pool.
void BuildBronze(Builder& b, MaterPool& pool) {
    // The surface with a shine that sweeps across it, by length.
    Node& surface = b.Picture("SpecialEffBronze", nullptr, "", {b.bw_, b.bh_}, kCorner);
    // The player sits on "eff" and not on the surface, which is why the sweep's tracks say just
    // "shine". The shine starts transparent and is not seen until a clip runs.
    Node& eff = b.Group("eff", &surface, kCorner);
    Node& shine = b.Picture("shine", &eff, "Images3/Eff/BlockSpecialMat/zhezhao1", {91.0f, 95.0f});
    shine.SetPosition(-40.0f, b.bh_ / 2.0f);
    shine.SetOpacity(0.0f);
    AnimationPlayer& player = Builder::Player(eff, {});
    for (int length = 1; length <= 4; ++length) {
        // The sweep starts 40 left of the block and ends 40 past its right edge: for a two-cell
        // block from -40 to 2 * bw_ + 40. It takes 1.4 s for every length, so it moves faster over
        // long blocks. The clip lasts 2.4 s, which leaves a second of rest between two sweeps.
        const float end = static_cast<float>(length) * b.bw_ + 40.0f;
        player.AddClip(Clip(std::to_string(length), 2.4f, true,
                            {Track("shine", ClipProperty::X, {{0.0f, -40.0f}, {1.4f, end}}),
                             Track("shine", ClipProperty::Opacity,
                                   {{0.0f, 0.0f}, {0.2f, 0.5f}, {1.2f, 0.5f}, {1.4f, 0.0f}})}));
    }
    Node& par = b.Group("par", &surface, kCorner);
    // Sized in hundredths: the effect scales it to the block's width in percent.
    Node& mask = b.Picture("mask", &par, "Images3/Eff/BlockSpecialMat/zhezhao4", {4.55f, 0.95f},
                           {0.0f, 0.5f});
    // Its pivot is at the middle of the left edge, so scaling it widens it to the right from the
    // block's edge.
    mask.SetOpacity(0.18f);
    pool.SpecialEffBronze = &surface;

    Node& cutter = b.Picture("ClearSpecialEffBronzeLine", nullptr, "Images3/Eff/Bronze/blade",
                             {120.0f, 120.0f});
    // One full turn per round, so the end of the loop meets its start without a jump. The name
    // given to PlayOnEnable below has to match this clip.
    Builder::Player(cutter,
                    {Clip("spin", 0.3f, true,
                          {Track("", ClipProperty::Rotation, {{0.0f, 0.0f}, {0.3f, -360.0f}})})});
    cutter.AddComponent<PlayOnEnable>("spin");
    pool.ClearSpecialEffBronzeLine = &cutter;

    Node& cut = b.Group("ClearSpecialEffBronze");
    Node& slash = b.Picture("eff", &cut, "Images3/Eff/Bronze/cut_flash", {232.0f, 116.0f});
    slash.SetOpacity(0.0f);
    AnimationPlayer& cuts = Builder::Player(slash, {});
    // The two equal rotation keys hold the slash at 80 degrees for the whole clip instead of
    // turning it. The flash shoots out along its length in the first 0.15 s and fades after 0.6 s.
    const std::vector<ClipTrack> slashTracks{
        Track("", ClipProperty::Opacity, {{0.0f, 0.0f}, {0.08f, 1.0f}, {0.6f, 1.0f}, {1.0f, 0.0f}}),
        Track("", ClipProperty::ScaleX, {{0.0f, 0.2f}, {0.15f, 1.2f}, {0.3f, 1.0f}}),
        Track("", ClipProperty::Rotation, {{0.0f, 80.0f}, {1.0f, 80.0f}})};
    // One slash for every cut the bronze block makes, named by length and colour as the clear
    // asks; a three-cell block cut after its first or second cell has its own name.
    for (int length = 1; length <= 4; ++length) {
        // Length 3 and colour 2 give "qiege3_2", "qiege3_2Y" and "qiege3_2Z"; the other lengths
        // get the plain name only. That makes 30 clips, all with the same tracks, so the name
        // picks no different look here, but each must exist for a request by name to find it.
        for (int color = 1; color <= 5; ++color) {
            const std::string name = "qiege" + std::to_string(length) + "_" + std::to_string(color);
            cuts.AddClip(Clip(name, 1.0f, false, slashTracks));
            if (length == 3) {
                cuts.AddClip(Clip(name + "Y", 1.0f, false, slashTracks));
                cuts.AddClip(Clip(name + "Z", 1.0f, false, slashTracks));
            }
        }
    }
    pool.ClearSpecialEffBronze = &cut;
}

// `glows` decides only whether the surface gets its "glow" child; everything else is built for
// every layout.
void BuildGold(Builder& b, MaterPool& pool, bool glows) {
    Node& surface = b.Picture("SpecialEffGold", nullptr, "", {b.bw_, b.bh_}, kCorner);
    Builder::Player(
        surface,
        {Clip(
            "SpecialEffGold", 2.0f, true,
            {Track("eff", ClipProperty::Opacity, {{0.0f, 0.15f}, {1.0f, 0.65f}, {2.0f, 0.15f}}),
             Track("frame", ClipProperty::Opacity, {{0.0f, 0.5f}, {1.0f, 1.0f}, {2.0f, 0.5f}})})});
    Node& glow = b.Picture("huangjin", &surface, "Images3/Eff/BlockSpecialMat/zhezhao4",
                           {4.55f, 1.0f}, {0.0f, 0.5f});
    glow.SetOpacity(0.15f);
    b.Picture("eff", &surface, "Images3/Eff/BlockSpecialMat/zhezhao1", {91.0f, 95.0f});
    // The same frame picture as in the ice tip, coloured gold through the tint. The surface's
    // looping clip finds it and the shine above by their names, "frame" and "eff".
    Node& frame =
        b.Picture("frame", &surface, "Images3/Guide/tip_frame", {b.bw_ + 40.0f, b.bh_ + 24.0f});
    frame.GetComponent<Image>()->SetTint(Color::FromBytes(255, 214, 90));
    Node& strikeGlow =
        b.Picture("fangdianEff", &surface, "Images3/Eff/Gold/strike", {160.0f, 160.0f});
    strikeGlow.SetOpacity(0.8f);
    // The glow of the layouts that light a gold block up: breathing while it waits ("daiji"),
    // pulsing bright while a hint points at a move that clears it ("tishi"). Only those layouts
    // carry it: every gold overlay made in play would copy it.
    if (glows) {
        // StartGoldGlow and ShowSpecialGoldOtherEff look this child up as "glow", and both do
        // nothing if it is absent. The size is for one cell with 30 to spare on each side;
        // StartGoldGlow sets it again for the block's real length with the same margin, and
        // changes the picture too.
        Node& halo =
            b.Picture("glow", &surface, "Images3/Eff/Gold/halo_1", {b.bw_ + 60.0f, b.bh_ + 60.0f});
        halo.SetOpacity(0.0f);
        // Both clips end on the values they begin with, so they loop without a jump. "daiji" has
        // no scale tracks, so it does not itself undo a scale that "tishi" left behind.
        Builder::Player(
            halo,
            {Clip("daiji", 2.4f, true,
                  {Track("", ClipProperty::Opacity, {{0.0f, 0.2f}, {1.2f, 0.55f}, {2.4f, 0.2f}})}),
             Clip("tishi", 0.6f, true,
                  {Track("", ClipProperty::Opacity, {{0.0f, 0.45f}, {0.3f, 1.0f}, {0.6f, 0.45f}}),
                   Track("", ClipProperty::ScaleX, {{0.0f, 1.0f}, {0.3f, 1.06f}, {0.6f, 1.0f}}),
                   Track("", ClipProperty::ScaleY, {{0.0f, 1.0f}, {0.3f, 1.06f}, {0.6f, 1.0f}})})});
    }
    pool.SpecialEffGold = &surface;

    // The electric ring of a gold strike; wider rings for longer blocks.
    Node& strike = b.Group("ClearSpecialEffGold");
    b.Picture("ring", &strike, "Images3/Eff/Gold/strike", {160.0f, 160.0f});
    // Starts switched off and is not touched by the clips below, which move only "ring"; it shows
    // only once other code activates it.
    b.Picture("fangdianEff", &strike, "Images3/Eff/Gold/strike", {200.0f, 200.0f}).SetActive(false);
    AnimationPlayer& rings = Builder::Player(strike, {});
    for (int length = 1; length <= 4; ++length) {
        // Stretches the ring sideways for long blocks but never makes it narrower than drawn. With
        // cells 120 wide, one cell gives 0.67 and is raised to 1, two give 1.33 and four give
        // 2.67.
        const float wide = std::max(1.0f, static_cast<float>(length) * b.bw_ / 180.0f);
        // Only ScaleX uses the width factor, so the ring keeps its height for every length. The
        // keys are derived from the period, so the calm clip (0.5 s, named "1" to "4") and the
        // "y_fadian_" one (0.3 s) are the same pulse at two speeds.
        const auto pulse = [wide](float period) {
            return std::vector<ClipTrack>{
                Track("ring", ClipProperty::ScaleX,
                      {{0.0f, wide * 0.85f}, {period / 2.0f, wide * 1.1f}, {period, wide * 0.85f}}),
                Track("ring", ClipProperty::ScaleY,
                      {{0.0f, 0.85f}, {period / 2.0f, 1.1f}, {period, 0.85f}}),
                Track("ring", ClipProperty::Opacity,
                      {{0.0f, 0.6f}, {period / 2.0f, 1.0f}, {period, 0.6f}}),
                Track("ring", ClipProperty::Rotation, {{0.0f, 0.0f}, {period, 60.0f}})};
        };
        rings.AddClip(Clip(std::to_string(length), 0.5f, true, pulse(0.5f)));
        rings.AddClip(Clip("y_fadian_" + std::to_string(length), 0.3f, true, pulse(0.3f)));
    }
    pool.ClearSpecialEffGold = &strike;

    Node& line = b.Group("ClearSpecialEffGoldLine", nullptr, {0.5f, 0.0f});
    // The pivot at the middle of the left edge makes the bolt start at its own position and reach
    // out from there. It flickers and ends at 0.85 opacity, so the clip itself does not hide it;
    // it stays visible until something takes it away.
    Node& bolt =
        b.Picture("lineEff", &line, "Images3/Eff/Gold/lightning", {540.0f, 80.0f}, {0.0f, 0.5f});
    Builder::Player(bolt, {Clip("shandian2", 0.6f, false,
                                {Track("", ClipProperty::Opacity,
                                       {{0.0f, 0.0f},
                                        {0.05f, 1.0f},
                                        {0.1f, 0.35f},
                                        {0.16f, 1.0f},
                                        {0.26f, 0.55f},
                                        {0.36f, 1.0f},
                                        {0.6f, 0.85f}})})});
    pool.ClearSpecialEffGoldLine = &line;
}

// The gold split of the layouts that show it: a spark flies to each long block and a glowing
// seam opens at each of its cuts.
void BuildGoldSplit(Builder& b, EffectTemplates& out) {
    // The spin has to loop because a spark can wait before it flies. SendGoldSplitSpark puts it on
    // the gold block at once and delays each next one by 0.08 s: the third waits 0.16 s and flies
    // 0.25 s, 0.41 s in all, longer than one round of 0.3 s.
    Node& spark = b.Picture("GoldSplitSpark", nullptr, "Images3/Eff/Gold/spark", {80.0f, 80.0f});
    Builder::Player(spark,
                    {Clip("fly", 0.3f, true,
                          {Track("", ClipProperty::Rotation, {{0.0f, 0.0f}, {0.3f, 180.0f}})})});
    spark.AddComponent<PlayOnEnable>("fly");
    out.goldSplitSpark = &spark;

    // CutSplitBlock returns a seam to its pool after 0.7 s, exactly the length of this clip, at
    // whose end the seam has faded out. A longer clip would be cut off unless kSeamTime grows with
    // it. The seam opens by growing tall while it narrows from 1.6 to its normal width.
    Node& seam =
        b.Picture("GoldSplitSeam", nullptr, "Images3/Eff/Gold/split_seam", {40.0f, 160.0f});
    seam.SetOpacity(0.0f);
    Builder::Player(
        seam, {Clip("cut", 0.7f, false,
                    {Track("", ClipProperty::Opacity,
                           {{0.0f, 0.0f}, {0.08f, 1.0f}, {0.45f, 1.0f}, {0.7f, 0.0f}}),
                     Track("", ClipProperty::ScaleY, {{0.0f, 0.2f}, {0.15f, 1.1f}, {0.25f, 1.0f}}),
                     Track("", ClipProperty::ScaleX, {{0.0f, 1.6f}, {0.25f, 1.0f}})})});
    seam.AddComponent<PlayOnEnable>("cut");
    out.goldSplitSeam = &seam;
}

// Covers the ice on a block, the burst when blocks freeze or thaw, and the ice over the preview
// row. Some roots go to the pool and others to the returned templates.
void BuildIce(Builder& b, MaterPool& pool, EffectTemplates& out) {
    pool.IceEff = &b.Picture("IceEff", nullptr, "", {b.bw_, b.bh_}, kCorner);
    // The frost picture reaches 30 past the block on each side. The shards can live up to 0.8 s
    // while the clip ends at 0.7 s, so the last of them may outlast the frost.
    const auto burst = [&b](const char* name, float width) -> Node& {
        Node& root = b.Group(name);
        root.SetSize(width, b.bh_);
        Node& frost = b.Picture("frost", &root, "Images3/Eff/BlockIce/frost_burst",
                                {width + 60.0f, b.bh_ + 60.0f});
        frost.SetOpacity(0.0f);
        b.Emitter("ice", &root, Burst(10, 90.0f, 260.0f, 30.0f, 0.8f))
            .GetComponent<ParticleEmitter>()
            ->SetTexture("Images3/Eff/ParticleImg/Ice_K3");
        Builder::Player(
            root, {Clip("burst", 0.7f, false,
                        {Track("frost", ClipProperty::Opacity,
                               {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.7f, 0.0f}}),
                         Track("frost", ClipProperty::ScaleX, {{0.0f, 0.6f}, {0.3f, 1.05f}}),
                         Track("frost", ClipProperty::ScaleY, {{0.0f, 0.6f}, {0.3f, 1.05f}})})});
        root.AddComponent<PlayOnEnable>("burst");
        return root;
    };
    // The number in the name is the block's length minus one: ToIceEff_0 is one cell wide,
    // ToIceEff_3 four. The separate ToIceEff below is two cells wide and goes to the returned
    // templates.
    pool.ToIceEff_0 = &burst("ToIceEff_0", b.bw_);
    pool.ToIceEff_1 = &burst("ToIceEff_1", 2.0f * b.bw_);
    pool.ToIceEff_2 = &burst("ToIceEff_2", 3.0f * b.bw_);
    pool.ToIceEff_3 = &burst("ToIceEff_3", 4.0f * b.bw_);
    out.toIceEff = &burst("ToIceEff", 2.0f * b.bw_);

    // The eight columns of the board plus 24 on each side, shared by the three preview-row
    // templates so that one can replace another without a visible shift.
    const float rowWidth = 8.0f * b.bw_ + 48.0f;
    out.readyBgIceEff =
        &b.Picture("ReadyBgIceEff", nullptr, "Images3/Eff/BlockIce/ready_ice", {rowWidth, 72.0f});
    // "ice" starts transparent here and fully visible in the thaw template below, so the one can
    // fade in and the other out from its first frame. Neither has a player, so the code that shows
    // them must drive the change.
    Node& start = b.Group("ReadyBgIceStartEff");
    b.Picture("ice", &start, "Images3/Eff/BlockIce/ready_ice", {rowWidth, 72.0f}).SetOpacity(0.0f);
    out.readyBgIceStartEff = &start;
    Node& thaw = b.Group("ReadyBgIceClearEff");
    b.Picture("ice", &thaw, "Images3/Eff/BlockIce/ready_ice", {rowWidth, 72.0f});
    b.Picture("iceLight", &thaw, "Images3/Eff/BlockIce/ready_ice_light", {rowWidth, 72.0f});
    out.readyBgIceClearEff = &thaw;
}

// One root with seven named emitters of different speed, size and weight. No texture is set on
// them; the picture paths by colour and the two ice ones are kept beside the template instead.
void BuildClearBlockEff(Builder& b, EffectTemplates& out) {
    Node& root = b.Group("ClearBlockEff");
    b.Emitter("xx", &root, Burst(6, 150.0f, 420.0f, 44.0f, 0.9f, 300.0f));
    b.Emitter("k", &root, Burst(8, 80.0f, 300.0f, 40.0f, 0.7f));
    // The angles are narrowed on a copy of the settings before the emitter is made, so these
    // streaks leave between 60 and 120 and not in the default spread.
    EmitterSettings streaks = Burst(5, 260.0f, 520.0f, 60.0f, 0.45f);
    streaks.angleMin = 60.0f;
    streaks.angleMax = 120.0f;
    b.Emitter("k2", &root, streaks);
    // With a speed of 0 its single particle stays in place and shrinks from 150 to 45, a flash and
    // not a spray.
    b.Emitter("boom", &root, Burst(1, 0.0f, 0.0f, 150.0f, 0.35f));
    b.Emitter("boom1", &root, Burst(2, 20.0f, 60.0f, 90.0f, 0.5f));
    b.Emitter("eff1", &root, Burst(4, 120.0f, 300.0f, 48.0f, 0.9f, 500.0f));
    b.Emitter("eff2", &root, Burst(8, 80.0f, 260.0f, 26.0f, 0.8f, 300.0f));
    out.clearBlockEff = &root;
    // Colours count from 1 and the arrays from 0, so colour 1 is at index 0 and its star is
    // "star_1".
    for (int color = 1; color <= 5; ++color) {
        const std::string c = std::to_string(color);
        const auto at = static_cast<std::size_t>(color - 1);
        out.clearBlockEffSpriteFramesStar[at] = "Images3/Eff/ParticleImg/star_" + c;
        out.clearBlockEffSpriteFramesYuan[at] = "Images3/Eff/ParticleImg/yuan_" + c;
        out.clearBlockEffSpriteFramesShu[at] = "Images3/Eff/ParticleImg/shu_" + c;
        out.clearBlockEffSpriteFramesFour[at] = "Images3/Eff/ParticleImg/four_" + c;
    }
    out.clearBlockEffIceBig = "Images3/Eff/ParticleImg/ice_big";
    out.clearBlockEffIceLittle = "Images3/Eff/ParticleImg/ice_little";
}

// Overlays for single blocks: rainbow, stone, grey, the clearing flashes, hint arrows and the gold
// countdown. Templates built one cell wide need resizing for longer blocks, whereas the turning to
// stone has one template per length.
void BuildBlockOverlays(Builder& b, EffectTemplates& out) {
    Node& rainbow = b.Group("SpecialEff", nullptr, kCorner);
    rainbow.SetSize(b.bw_, b.bh_);
    b.Picture("frame", &rainbow, "", {b.bw_, b.bh_});
    Node& mask = b.Group("mask", &rainbow);
    // The player is on the shimmer itself, so its track path is empty. The opacity is 0 at both
    // ends of the clip and the loop shows no jump.
    Node& shimmer = b.Picture("specialEff", &mask, "", {b.bw_, b.bh_});
    shimmer.SetOpacity(0.0f);
    Builder::Player(
        shimmer,
        {Clip("specialEff", 1.2f, true,
              {Track("", ClipProperty::Opacity, {{0.0f, 0.0f}, {0.6f, 0.5f}, {1.2f, 0.0f}})})});
    out.specialEff = &rainbow;

    out.specialEffStone = &b.Picture("SpecialEffStone", nullptr, "", {b.bw_, b.bh_}, kCorner);
    for (int length = 1; length <= 4; ++length) {
        const std::string name = "ToStone" + std::to_string(length);
        // Lengths 1 to 4 fill the slots 0 to 3 of all three arrays, so a block's length minus one
        // picks its stone animation, its rainbow frame and its stone picture alike.
        const float width = static_cast<float>(length) * b.bw_;
        Node& turning =
            b.Picture(name.c_str(), nullptr, "Images3/Eff/Stone/to_stone_" + std::to_string(length),
                      {width, b.bh_});
        turning.SetOpacity(0.0f);
        Builder::Player(turning,
                        {Clip("crack", 3.0f, false,
                              {Track("", ClipProperty::Opacity,
                                     {{0.0f, 0.0f}, {0.5f, 1.0f}, {2.4f, 1.0f}, {3.0f, 0.0f}})})});
        turning.AddComponent<PlayOnEnable>("crack");
        // The particle count grows with the block, 8 for one cell and 32 for four, so the dust
        // looks equally dense on each. It settles within 1.2 s, well before the cracks start to
        // fade at 2.4 s.
        EmitterSettings dust = Burst(8 * length, 40.0f, 160.0f, 50.0f, 1.2f, 120.0f);
        b.Emitter("dust", &turning, dust)
            .GetComponent<ParticleEmitter>()
            ->SetTexture("Images3/Eff/ParticleImg/stone_dust");
        out.toStoneEff[static_cast<std::size_t>(length - 1)] = &turning;
        out.specialEffFrame[static_cast<std::size_t>(length - 1)] =
            "Images3/Eff/BlockSpecial/block_rainbow_" + std::to_string(length);
        out.specialEffStoneSpriteFrames[static_cast<std::size_t>(length - 1)] =
            "Images3/Eff/BlockSpecial/block_stone_" + std::to_string(length);
    }

    // There is no PlayOnEnable here and the picture starts transparent, so nothing shows until the
    // clip is played by its name.
    Node& rainbowClear = b.Picture("ClearSpecialEff", nullptr,
                                   "Images3/Eff/BlockSpecial/rainbow_clear", {240.0f, 120.0f});
    rainbowClear.SetOpacity(0.0f);
    Builder::Player(rainbowClear,
                    {Clip("newAnimation", 0.7f, false,
                          {Track("", ClipProperty::Opacity,
                                 {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.5f, 1.0f}, {0.7f, 0.0f}})})});
    out.clearSpecialEff = &rainbowClear;
    out.clearSpecialEdgeEff =
        &b.Picture("ClearSpecialEdgeEff", nullptr, "", {b.bw_, b.bh_}, kCorner);
    out.blockItemGrayEff = &b.Picture("BlockItemGrayEff", nullptr, "", {b.bw_, b.bh_}, kCorner);
    out.clearTipEff =
        &b.Picture("ClearTipEff", nullptr, "Images3/Eff/ClearTip/tip_arrow_0", {96.0f, 76.0f});
    out.b421Eff = &b.Picture("B421Eff", nullptr, "Images3/Eff/B421/offer_0", {96.0f, 76.0f});
    // For these six frames the array index equals the number in the file name, unlike the arrays
    // by length or colour. Both nodes above start with frame 0 of their set.
    for (int i = 0; i <= 5; ++i) {
        out.clearTipEffFrame[static_cast<std::size_t>(i)] =
            "Images3/Eff/ClearTip/tip_arrow_" + std::to_string(i);
    }
    for (int i = 0; i <= 5; ++i) {
        out.b421EffImgs[static_cast<std::size_t>(i)] =
            "Images3/Eff/B421/offer_" + std::to_string(i);
    }
    // Runs over the array's own size, so enlarging it asks for more pictures; their file names
    // count from 1.
    for (std::size_t i = 0; i < out.clearTipTargetFrame.size(); ++i) {
        out.clearTipTargetFrame[i] = "Images3/Eff/ClearTip/tip_target_" + std::to_string(i + 1);
    }

    Node& countDown = b.Group("SpecialEffGoldCountDown");
    std::array<std::string, 10> digits;
    for (int d = 0; d < 10; ++d)
        digits[static_cast<std::size_t>(d)] = "Images3/Eff/CountDown/" + std::to_string(d);
    // The component gets all ten digit pictures, indexed by digit. It is added before "num1" and
    // "num2" exist, so its constructor could not find them; they must be looked up later. The
    // digits start out reading 15.
    countDown.AddComponent<SpecialEffGoldCountDown>(digits);
    b.Picture("num1", &countDown, digits[1], {36.0f, 48.0f}).SetPosition(-18.0f, 0.0f);
    b.Picture("num2", &countDown, digits[5], {36.0f, 48.0f});
    out.specialEffGoldCountDown = &countDown;
}

// Effects the size of the board, the preview row or the whole screen. The sizes in cells assume a
// board of 8 columns and 10 rows.
void BuildBoardOverlays(Builder& b, MaterPool& pool, EffectTemplates& out) {
    pool.BoardEffItem =
        &b.Picture("BoardEffItem", nullptr, "Images3/Board/tile", {b.bw_, b.bh_}, kCorner);
    pool.DeadWarning = &b.Picture("DeadWarning", nullptr, "Images3/Board/dead_warning",
                                  {8.0f * b.bw_ + 37.0f, 10.0f * b.bh_ + 37.0f});
    // The gust drifts 1000 units to the right in 3 s and is transparent at both ends of its way,
    // which hides the points where it appears and stops.
    Node& wind = b.Picture("WindEff", nullptr, "Images3/Eff/Wind/wind", {1080.0f, 640.0f});
    wind.SetOpacity(0.0f);
    Builder::Player(wind,
                    {Clip("gust", 3.0f, false,
                          {Track("", ClipProperty::X, {{0.0f, -500.0f}, {3.0f, 500.0f}}),
                           Track("", ClipProperty::Opacity,
                                 {{0.0f, 0.0f}, {0.5f, 0.9f}, {2.3f, 0.9f}, {3.0f, 0.0f}})})});
    wind.AddComponent<PlayOnEnable>("gust");
    pool.WindEff = &wind;

    out.clearHangLightEff = &b.Picture("ClearHangLightEff", nullptr,
                                       "Images3/Eff/SecondChance/clear_band", {1008.0f, 196.0f});
    out.blackMaskEff =
        &b.Picture("BlackMaskEff", nullptr, "Images3/UI/mask_black", {1080.0f, 1920.0f});
    // A text label and not digit pictures, so it can show any number; "10" is only the starting
    // text.
    Node& count = b.Group("ReadyBgCountDownEff");
    count.SetSize(200.0f, 80.0f);
    Label& label = count.AddComponent<Label>("10");
    label.SetFontSize(60);
    label.SetColor(Color::FromBytes(255, 241, 193));
    out.readyBgCountDownEff = &count;
    out.readyBgIceGenSuiEff =
        &b.Picture("ReadyBgIceGenSuiEff", nullptr, "Images3/Eff/Gold/spark", {80.0f, 80.0f});

    // The frame stands 24 past the board on every side. Half its height is 5 * bh_ + 24, so
    // "zhashan1" below, placed at that height, sits on the middle of the top edge.
    Node& frame = b.Picture("BoardFrameEff", nullptr, "Images3/Board/board_frame",
                            {8.0f * b.bw_ + 48.0f, 10.0f * b.bh_ + 48.0f});
    Builder::Player(frame,
                    {Clip("newAnimation", 1.2f, false,
                          {Track("", ClipProperty::Opacity,
                                 {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.9f, 1.0f}, {1.2f, 0.0f}})})});
    b.Picture("zhashan1", &frame, "Images3/Board/frame_flash", {160.0f, 160.0f})
        .SetPosition(0.0f, 5.0f * b.bh_ + 24.0f);
    // The lookup needs no null check because the child was made in the statement just before. It
    // starts switched off, and the frame's clip does not switch it on.
    frame.FindChild("zhashan1")->SetActive(false);
    out.boardFrameEff = &frame;
}

void BuildBanners(Builder& b, MaterPool& pool, EffectTemplates& out) {
    // The clip moves only "eff", so the root can be placed freely. The banner pops in over 0.4 s,
    // holds until 2.5 s, then shrinks and fades together.
    Node& levelUp = b.Group("LevelUpEff");
    Builder::Player(
        levelUp,
        {Clip("levelUp", 2.9f, false,
              {Track("eff", ClipProperty::ScaleX,
                     {{0.0f, 0.0f}, {0.25f, 1.15f}, {0.4f, 1.0f}, {2.5f, 1.0f}, {2.9f, 0.8f}}),
               Track("eff", ClipProperty::ScaleY,
                     {{0.0f, 0.0f}, {0.25f, 1.15f}, {0.4f, 1.0f}, {2.5f, 1.0f}, {2.9f, 0.8f}}),
               Track("eff", ClipProperty::Opacity,
                     {{0.0f, 0.0f}, {0.15f, 1.0f}, {2.5f, 1.0f}, {2.9f, 0.0f}})})});
    Node& eff = b.Group("eff", &levelUp);
    b.Picture("bg", &eff, "Images3/Eff/LevelUp/banner", {860.0f, 300.0f});
    b.Picture("word", &eff, "Images3/Eff/LevelUp/level_word", {330.0f, 118.0f})
        .SetPosition(-110.0f, 10.0f);
    b.Picture("num", &eff, "Images3/Eff/LevelUp/1", {110.0f, 140.0f}).SetPosition(125.0f, 10.0f);
    b.Picture("num1", &eff, "Images3/Eff/LevelUp/0", {110.0f, 140.0f}).SetPosition(235.0f, 10.0f);
    pool.LevelUpEff = &levelUp;

    // The second banner: the level's digits over a turning gold burst, the words LEVEL UP rising
    // up under them.
    Node& burstBanner = b.Group("LevelUpEff1");
    // One set of keys drives both axes so the banner keeps its proportions. It swells to 1.3 as it
    // fades, where the first banner shrinks to 0.8.
    const std::vector<Keyframe> pop{
        {0.0f, 0.0f}, {0.2f, 1.2f}, {0.35f, 1.0f}, {2.5f, 1.0f}, {2.9f, 1.3f}};
    // Clip name, length and the children "eff", "num" and "num1" match the first banner, so code
    // that plays one can play the other. The word's last Y key, -170, is also the position it is
    // given below; change them together or it will jump when the clip starts.
    Builder::Player(
        burstBanner,
        {Clip("levelUp", 2.9f, false,
              {Track("eff", ClipProperty::ScaleX, pop), Track("eff", ClipProperty::ScaleY, pop),
               Track("eff", ClipProperty::Opacity,
                     {{0.0f, 0.0f}, {0.1f, 1.0f}, {2.5f, 1.0f}, {2.9f, 0.0f}}),
               Track("eff/burst", ClipProperty::Rotation, {{0.0f, 0.0f}, {2.9f, 75.0f}}),
               Track("eff/word", ClipProperty::Y, {{0.0f, -300.0f}, {0.35f, -170.0f}})})});
    Node& burstEff = b.Group("eff", &burstBanner);
    b.Picture("burst", &burstEff, "Images3/Eff/LevelUp/burst", {560.0f, 560.0f});
    b.Picture("word", &burstEff, "Images3/Eff/LevelUp/level_up_word", {483.0f, 118.0f})
        .SetPosition(0.0f, -170.0f);
    // Unlike in the first banner, neither digit is given a position here, so the pair is not laid
    // out as a number by this template alone.
    b.Picture("num", &burstEff, "Images3/Eff/LevelUp/1", {110.0f, 140.0f});
    b.Picture("num1", &burstEff, "Images3/Eff/LevelUp/0", {110.0f, 140.0f});
    out.levelUpEff1 = &burstBanner;

    // These tracks have empty paths and scale and fade the root itself, so a scale set on the root
    // from outside is overwritten while the clip plays.
    Node& newBest = b.Group("NewBestEff");
    Builder::Player(
        newBest,
        {Clip("new_best_score", 2.4f, false,
              {Track("", ClipProperty::ScaleX, {{0.0f, 0.2f}, {0.25f, 1.1f}, {0.4f, 1.0f}}),
               Track("", ClipProperty::ScaleY, {{0.0f, 0.2f}, {0.25f, 1.1f}, {0.4f, 1.0f}}),
               Track("", ClipProperty::Opacity,
                     {{0.0f, 0.0f}, {0.15f, 1.0f}, {2.0f, 1.0f}, {2.4f, 0.0f}})})});
    b.Picture("bg", &newBest, "Images3/Eff/NewBest/banner", {860.0f, 300.0f});
    b.Picture("word", &newBest, "Images3/Eff/NewBest/new_best_word", {483.0f, 118.0f})
        .SetPosition(0.0f, -20.0f);
    out.newBestEff = &newBest;
}

void BuildGuide(Builder& b, MaterPool& pool, EffectTemplates& out) {
    Node& guide = b.Group("GuideEff");
    guide.AddComponent<GuideEff>();
    // Light enough that the block to drag keeps its colour under it.
    b.Picture("guideMask", &guide, "Images3/Guide/mask", {8.0f * b.bw_, b.bh_}).SetOpacity(0.25f);
    b.Picture("dstTip", &guide, "Images3/Guide/target_outline_1", {b.bw_, b.bh_});
    // The fingertip of the glove picture is the hand's point.
    b.Picture("hand", &guide, "Images3/Guide/hand", {150.0f, 176.0f},
              {63.0f / 150.0f, 1.0f - 8.0f / 176.0f});
    out.guideEff = &guide;

    Node& tip = b.Group("IceTip");
    tip.AddComponent<IceTip>();
    // Twice the 1080 by 1920 of the full-screen mask in each direction. The mask moves with the
    // tip, and at this size it still covers the screen when the tip is centred on a block near an
    // edge.
    Node& mask = b.Picture("mask", &tip, "Images3/UI/mask_black", {2160.0f, 3840.0f});
    // Dims the screen and takes every finger: a tap on it closes the tip.
    mask.SetOpacity(0.35f);
    // Undoes what Picture sets for every image; without it touches would pass through to the
    // board.
    mask.GetComponent<Image>()->SetRaycastTarget(true);
    Node& frame =
        b.Picture("iceFrame", &tip, "Images3/Guide/tip_frame", {b.bw_ + 10.0f, b.bh_ + 10.0f});
    // Below the block and pointing up at it; a block low on the board turns it over.
    Node& arrow = b.Picture("arrow", &frame, "Images3/Guide/tip_arrow", {64.0f, 52.0f});
    // The arrow is 52 high, so with its centre 36 below the block's edge its upper end is 10 below
    // the block and just clear of the frame, which reaches 5 past it.
    arrow.SetPosition(0.0f, -(b.bh_ / 2.0f + 36.0f));
    // The negative Y scale mirrors the picture upside down, so code that turns the arrow over for
    // a low block has to flip this sign and the position together.
    arrow.SetScale({1.0f, -1.0f});
    Node& box = b.Picture("tip", &tip, "Images3/Guide/tip_box", {720.0f, 200.0f});
    // The box is 200 high, so its top edge is 60 below the block and meets the lower end of the
    // arrow at 62. A change to the arrow's offset or size needs a matching one here.
    box.SetY(-(b.bh_ / 2.0f + 160.0f));
    Node& text = b.Group("text", &box);
    // Narrower than the box by 30 on each side and lower by 15 at top and bottom, which keeps the
    // words off its border.
    text.SetSize(660.0f, 170.0f);
    Label& label =
        text.AddComponent<Label>("Frozen blocks need two clears: the first one breaks the ice");
    label.SetFontSize(44);
    label.SetColor(Color::FromBytes(255, 255, 255));
    // The pool and the returned templates point to the same node here, not to two copies, so a
    // change made through one shows in the other.
    pool.IceTip = &tip;
    out.iceTipEff = &tip;
}

}  // namespace

// Fills `materPool` in place and returns the other templates by value. Both hold plain pointers to
// nodes under `holder`, so the holder and its children must stay alive as long as either is used.
// No step reads what another stored, so the order of the calls decides only the order of the nodes
// under the holder.
EffectTemplates BuildEffectTemplates(Scene& scene, const Constant& constant, MaterPool& materPool,
                                     Node& holder) {
    Builder builder(scene, constant, holder);
    EffectTemplates out;
    BuildComboEff(builder, materPool);
    BuildScoreEff(builder, materPool);
    BuildBronze(builder, materPool);
    BuildGold(builder, materPool, constant.Layout.goldGlows);
    // Built for every layout, though ShowClearSpecialEffGoldSplit uses it only where the layout
    // asks for split sparks. The glow differs because it is part of the gold overlay itself and
    // would be copied with it.
    BuildGoldSplit(builder, out);
    BuildIce(builder, materPool, out);
    BuildClearBlockEff(builder, out);
    BuildBlockOverlays(builder, out);
    BuildBoardOverlays(builder, materPool, out);
    BuildBanners(builder, materPool, out);
    BuildGuide(builder, materPool, out);
    return out;
}

}  // namespace slidefall
