/*
 * Drives tweens through a real scene and frame loop and checks values, callbacks and lifetimes at
 * chosen frames. A test makes nodes, starts tweens on them through the scene's manager, steps the
 * loop in sixtieths of a second and compares the nodes with values worked out by hand. Tweens are
 * advanced by the loop, so nothing moves between steps. Plain tweens come first, then sequences,
 * then killing, destroyed or inactive targets, time scale and callbacks that throw or kill.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Scene.h"

namespace slidefall {
namespace {

class TweenTest : public ::testing::Test {
protected:
    // Thirty frames make half a second, the unit most of the expected values below are worked out
    // in.
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(1.0 / 60.0);
    }
    Node& Make(const char* name = "n") { return scene.CreateNode(name); }

    std::vector<std::string> journal;
    // Declared before the scene so that it outlives it, since one test hands it over as the
    // scene's logger.
    MemoryLogger log;
    Scene scene;
    FrameLoop loop{scene};
    TweenManager& tweens = scene.Tweens();
};

TEST_F(TweenTest, EveryPropertyEndsOnItsTarget) {
    Node& x = Make();
    Node& y = Make();
    Node& pos = Make();
    Node& scale = Make();
    Node& rotate = Make();
    Node& turn = Make();
    Node& fade = Make();
    Node& width = Make();
    Node& size = Make();
    turn.SetRotation(30.0f);
    double number = 0.0;
    tweens.MoveX(x, 40, 0.5f);
    tweens.MoveY(y, -40, 0.5f);
    tweens.Move(pos, {10, 20}, 0.5f);
    tweens.Scale(scale, {2, -1}, 0.5f);
    tweens.RotateTo(rotate, -1, 0.5f);
    tweens.RotateBy(turn, 90, 0.5f);
    tweens.Fade(fade, 3.0f, 0.5f);  // opacity stops at 1
    tweens.Width(width, 500, 0.5f);
    tweens.Size(size, {300, 40}, 0.5f);
    tweens.Number(1200, 1500, 0.5f, [&](double v) { number = v; });
    // Set after the tween was made but before the first frame, so an opacity of 1 at the end can
    // only come from the fade.
    fade.SetOpacity(0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 10u);

    // Exactly the 0.5 s the tweens last: the final frame has to land on the target despite the
    // rounding in thirty added steps.
    Steps(30);
    EXPECT_FLOAT_EQ(x.Position().x, 40);
    EXPECT_FLOAT_EQ(y.Position().y, -40);
    EXPECT_EQ(pos.Position(), (Vec2{10, 20}));
    EXPECT_EQ(scale.Scale(), (Vec2{2, -1}));
    EXPECT_FLOAT_EQ(rotate.Rotation(), -1);
    // RotateBy adds to the rotation at the start, 30 + 90 = 120, while RotateTo above takes its
    // end value as it is.
    EXPECT_FLOAT_EQ(turn.Rotation(), 120);
    EXPECT_FLOAT_EQ(fade.Opacity(), 1);
    EXPECT_FLOAT_EQ(width.Size().x, 500);
    EXPECT_FLOAT_EQ(width.Size().y, 100);  // height untouched
    EXPECT_EQ(size.Size(), (Vec2{300, 40}));
    EXPECT_DOUBLE_EQ(number, 1500);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, EasesPassTheirMidpoints) {
    struct Case {
        Ease ease;
        double midpoint;
    };
    // The values are the curves at half time. OutQuad gives 1 - 0.5 * 0.5 = 0.75, and OutBack goes
    // past 1, so its node stands at about 108.77 on the way to 100.
    const Case cases[] = {
        {Ease::Linear, 0.5},       {Ease::InSine, 0.2928932},  {Ease::OutSine, 0.7071068},
        {Ease::InOutSine, 0.5},    {Ease::OutQuad, 0.75},      {Ease::OutCubic, 0.875},
        {Ease::InCubic, 0.125},    {Ease::OutBack, 1.0876975}, {Ease::OutCirc, 0.8660254},
        {Ease::InCirc, 0.1339746}, {Ease::InOutQuad, 0.5},     {Ease::InOutCubic, 0.5},
    };
    std::vector<Node*> nodes;
    for (const Case& c : cases) {
        Node& node = Make();
        tweens.MoveX(node, 100, 1.0f).SetEase(c.ease);
        nodes.push_back(&node);
    }
    Steps(30);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_NEAR(nodes[i]->Position().x, 100 * cases[i].midpoint, 1e-3) << "case " << i;
    }
    for (const Case& c : cases) {
        // Whatever a curve does in between, it must begin at 0 and end at 1, or a tween would jump
        // at its start or miss its target.
        EXPECT_NEAR(Evaluate(c.ease, 0.0), 0.0, 1e-12);
        EXPECT_NEAR(Evaluate(c.ease, 1.0), 1.0, 1e-12);
    }
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItEndsAndTheStartIsTakenThen) {
    Node& node = Make();
    int completed = 0;
    tweens.MoveX(node, 100, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] {
        ++completed;
    });
    Steps(15);
    node.SetX(50);  // moved by someone else before the tween starts: it starts from here
    Steps(15);
    EXPECT_FLOAT_EQ(node.Position().x, 50);
    Steps(15);
    // Half of the 0.5 s move has run, from 50 and not from 0: 50 + 0.5 * 50 = 75.
    EXPECT_NEAR(node.Position().x, 75, 1e-3);
    EXPECT_EQ(completed, 0);
    Steps(15);
    EXPECT_FLOAT_EQ(node.Position().x, 100);
    EXPECT_EQ(completed, 1);
    // Further frames must not complete the tween a second time.
    Steps(30);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, RestartLoopsReplayAndYoyoLoopsComeBack) {
    Node& restart = Make();
    Node& yoyo = Make();
    int restartDone = 0;
    int yoyoDone = 0;
    tweens.MoveX(restart, 100, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
        ++restartDone;
    });
    tweens.MoveX(yoyo, 100, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++yoyoDone;
    });
    Steps(45);  // 1.5 loops
    // Both nodes read 50 here, one going out and one coming back; the next check tells them apart.
    EXPECT_NEAR(restart.Position().x, 50, 1e-3);
    EXPECT_NEAR(yoyo.Position().x, 50, 1e-3);
    Steps(12);  // 1.9 loops
    EXPECT_NEAR(restart.Position().x, 90, 1e-3);
    EXPECT_NEAR(yoyo.Position().x, 10, 1e-3);
    Steps(3);  // 2 loops: the yoyo is home
    EXPECT_FLOAT_EQ(yoyo.Position().x, 0);
    EXPECT_EQ(yoyoDone, 1);
    // The third of its three loops is still to play, and ends at frame 90.
    EXPECT_EQ(restartDone, 0);
    Steps(30);
    EXPECT_FLOAT_EQ(restart.Position().x, 100);
    EXPECT_EQ(restartDone, 1);
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingUntilKilled) {
    Node& node = Make();
    node.SetOpacity(1.0f);
    Tween pulse = tweens.Fade(node, 0.5f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Steps(60 * 7 + 30);  // 7.5 loops: on the way back
    // The eighth loop runs from 0.5 back to 1, and half way along is 0.75.
    EXPECT_NEAR(node.Opacity(), 0.75f, 1e-3);
    EXPECT_TRUE(pulse.IsActive());
    pulse.Kill();
    EXPECT_FALSE(pulse.IsActive());
    Steps(10);
    // A plain kill leaves the value where it was, neither finishing nor undoing the fade.
    EXPECT_NEAR(node.Opacity(), 0.75f, 1e-3);
}

TEST_F(TweenTest, SequencePlaysAppendsInOrderJoinsTogetherAndCallsBackOnTime) {
    Node& node = Make();
    node.SetOpacity(0.0f);
    // Notes the frame in which a callback ran, so the journal shows both order and timing.
    auto at = [&](const char* what) {
        journal.push_back(std::string(what) + "@" + std::to_string(scene.Clock().FrameCount()));
    };
    // The joined fade starts with the move, and the interval follows the longer of the two. So the
    // move ends at 0.5 s, the interval at 0.75 s (frame 45) and the second move at 1.25 s (frame
    // 75).
    tweens.Sequence()
        .AppendCallback([&] { at("begin"); })
        .Append(tweens.MoveX(node, 100, 0.5f).SetEase(Ease::Linear))
        .Join(tweens.Fade(node, 1.0f, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { at("middle"); })
        .Append(tweens.MoveY(node, 60, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { at("done"); });
    Steps(15);
    EXPECT_NEAR(node.Position().x, 50, 1e-3);
    EXPECT_FLOAT_EQ(node.Opacity(), 1.0f);  // the joined fade ran alongside and is over
    Steps(15);                              // 0.5 s: in the interval
    EXPECT_FLOAT_EQ(node.Position().x, 100);
    Steps(15);  // 0.75 s: the interval is over and the callback has run
    EXPECT_NEAR(node.Position().y, 0, 1e-3);
    EXPECT_EQ(journal.size(), 2u);
    Steps(15);
    EXPECT_NEAR(node.Position().y, 30, 1e-3);
    Steps(15);
    EXPECT_FLOAT_EQ(node.Position().y, 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin@1", "middle@45", "done@75"}));
}

TEST_F(TweenTest, ARestartingSequenceReplaysItsStepsAndAYoyoSequencePlaysThemBackwards) {
    Node& warning = Make("warning");
    Node& swing = Make("swing");
    int calls = 0;
    tweens.Sequence()
        .Append(tweens.Fade(warning, 0.5f, 1.0f).SetEase(Ease::Linear))
        .Append(tweens.Fade(warning, 1.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(-1)
        .SetId("deadWarning");
    // One pass lasts 0.5 + 0.5 + 0.5 = 1.5 s, the delay included, so both passes take 3 s. At 2.5
    // s the way back has reached the 0.5 s mark, where x is still 100.
    tweens.Sequence()
        .Append(tweens.MoveX(swing, 100, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .Append(tweens.MoveX(swing, 0, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f))
        .SetLoops(2, LoopType::Yoyo);
    Steps(60 * 2 + 30);  // 2.5 s: the fade half way down its second pass
    EXPECT_NEAR(warning.Opacity(), 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(swing.Position().x, 100);  // coming back: inside the second move's delay
    EXPECT_EQ(calls, 1);
    Steps(30);  // 3 s: the swing is home, its callback crossed again on the way back
    EXPECT_NEAR(swing.Position().x, 0, 1e-3f);
    EXPECT_EQ(calls, 2);
    Steps(30);                                     // 3.5 s
    EXPECT_NEAR(warning.Opacity(), 0.75f, 1e-3f);  // on its way up now
    EXPECT_TRUE(tweens.IsTweening("deadWarning"));
}

TEST_F(TweenTest, NestedLoopingSequenceNudgesAndHoldsEndlessly) {
    // Three nudges of +20 and back, each leg 0.2 s after 0.05 s, then a 1.5 s hold, forever.
    Node& block = Make("block");
    block.SetX(100);
    // A nudge is two legs of 0.25 s, so three take 1.5 s, and with the hold a round lasts 3 s.
    // That puts 3.15 s at the same place as 0.15 s.
    Tween inner = tweens.Sequence()
                      .Append(tweens.MoveX(block, 120, 0.2f).SetDelay(0.05f).SetEase(Ease::Linear))
                      .Append(tweens.MoveX(block, 100, 0.2f).SetDelay(0.05f).SetEase(Ease::Linear))
                      .SetLoops(3);
    // The id and unscaled time are set on the outer sequence alone, and the inner one follows its
    // clock.
    tweens.Sequence()
        .Append(inner)
        .AppendInterval(1.5f)
        .SetLoops(-1)
        .SetId("clearTipEff")
        .SetUnscaled();
    scene.Clock().SetTimeScale(0.0);  // unscaled: the paused game does not stop it

    Steps(3);  // 0.05 s: the delay of the first leg
    EXPECT_FLOAT_EQ(block.Position().x, 100);
    Steps(6);  // 0.15 s: half way out
    EXPECT_NEAR(block.Position().x, 110, 1e-3);
    Steps(30);  // 0.65 s: second nudge, half way out
    EXPECT_NEAR(block.Position().x, 110, 1e-3);
    Steps(60);  // 1.65 s: holding at home
    EXPECT_NEAR(block.Position().x, 100, 1e-3);
    Steps(90);  // 3.15 s: second round, half way out again
    EXPECT_NEAR(block.Position().x, 110, 1e-3);
    EXPECT_TRUE(tweens.IsTweening("clearTipEff"));
    // The count is 1 because the nested sequence is not counted by itself, though it ends too.
    EXPECT_EQ(tweens.Kill("clearTipEff"), 1);
    EXPECT_FALSE(tweens.IsTweening("clearTipEff"));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, KillByIdByTargetAndWithCompletion) {
    Node& a = Make("a");
    Node& b = Make("b");
    Node& c = Make("c");
    int completions = 0;
    tweens.MoveX(a, 100, 1.0f).SetId("shake");
    tweens.MoveY(a, 100, 1.0f).SetId("shake");
    tweens.Sequence().Append(tweens.Scale(b, 2.0f, 1.0f)).SetId("other");
    Tween fade = tweens.Fade(c, 0.0f, 1.0f).OnComplete([&] { ++completions; });
    Steps(30);
    EXPECT_EQ(tweens.Kill("shake"), 2);
    // The first call returned how many tweens it ended; none with this id are left.
    EXPECT_EQ(tweens.Kill("shake"), 0);
    const float x = a.Position().x;
    // The sequence has no target set, so it is found through the tween inside it.
    EXPECT_EQ(tweens.KillTarget(b), 1);  // the sequence that scales b
    EXPECT_FALSE(tweens.IsTweening("other"));
    Steps(1);
    // Killing with completion moves the fade to its end value and runs OnComplete, though barely
    // half its second has passed.
    fade.Kill(true);
    EXPECT_FLOAT_EQ(c.Opacity(), 0.0f);
    EXPECT_EQ(completions, 1);
    Steps(30);
    EXPECT_FLOAT_EQ(a.Position().x, x);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_FALSE(tweens.IsTweening(b));
}

TEST_F(TweenTest, ATweenDiesWithItsTargetAndNeverTouchesIt) {
    Node& doomed = Make("doomed");
    Node& other = Make("other");
    int completions = 0;
    int updates = 0;
    tweens.MoveX(doomed, 100, 1.0f).OnComplete([&] { ++completions; }).OnUpdate([&] { ++updates; });
    Tween sequence =
        tweens.Sequence().Append(tweens.MoveX(other, 50, 1.0f)).Join(tweens.Fade(doomed, 0, 1.0f));
    Steps(30);
    const int updatesBefore = updates;
    doomed.Destroy();
    Steps(60);  // freed at the end of the first of these frames
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    // One destroyed target ends the whole sequence, even though the node its other tween moves is
    // still alive.
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, GameTimeStopsAtTimeScaleZeroAndUnscaledTimeDoesNot) {
    Node& game = Make("game");
    Node& real = Make("real");
    tweens.MoveX(game, 100, 1.0f).SetEase(Ease::Linear);
    tweens.MoveX(real, 100, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    scene.Clock().SetTimeScale(0.0);
    Steps(30);
    EXPECT_FLOAT_EQ(game.Position().x, 0);
    EXPECT_NEAR(real.Position().x, 50, 1e-3);
    scene.Clock().SetTimeScale(2.0);
    Steps(15);
    // The game tween gained 0.25 s * 2 = 0.5 s of its second and stands at 50. The unscaled one
    // has had 0.5 + 0.25 = 0.75 s.
    EXPECT_NEAR(game.Position().x, 50, 1e-3);
    EXPECT_NEAR(real.Position().x, 75, 1e-3);
}

TEST_F(TweenTest, AnInactiveTargetWaitsAndATweenMadeInAFrameStartsInTheNext) {
    Node& node = Make();
    tweens.MoveX(node, 100, 0.5f).SetEase(Ease::Linear);
    node.SetActive(false);
    Steps(30);
    EXPECT_FLOAT_EQ(node.Position().x, 0);
    node.SetActive(true);
    Steps(15);
    // The thirty inactive frames did not count: 0.25 s of the 0.5 s move has run since the node
    // came back.
    EXPECT_NEAR(node.Position().x, 50, 1e-3);

    Node& chained = Make("chained");
    tweens.MoveX(chained, 10, 1.0f / 60.0f).SetEase(Ease::Linear).OnComplete([&] {
        tweens.MoveX(chained, 20, 1.0f / 60.0f).SetEase(Ease::Linear);
    });
    Steps(1);
    // The second tween was made during this frame's completion. Had it also run in this frame, x
    // would be past 10.
    EXPECT_FLOAT_EQ(chained.Position().x, 10);
    Steps(1);
    EXPECT_FLOAT_EQ(chained.Position().x, 20);
}

TEST_F(TweenTest, AFailingCallbackEndsItsTweenAlone) {
    scene.SetLogger(log);
    Node& node = Make();
    // The exception must be caught inside the step: it ends this tween, while the other one on the
    // same node keeps running.
    Tween bad = tweens.MoveX(node, 100, 1.0f).OnUpdate([] { throw std::runtime_error("bad"); });
    Tween good = tweens.MoveY(node, 100, 1.0f);
    Steps(1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].message.find("bad"), std::string::npos);
}

TEST_F(TweenTest, ACallbackMayKillItsOwnTween) {
    Node& node = Make();
    // Declared first because the callback captures it by reference; it is assigned before the
    // first step runs the callback.
    Tween self;
    int updates = 0;
    self = tweens.MoveX(node, 100, 1.0f).OnUpdate([&] {
        ++updates;
        self.Kill();
    });
    Steps(5);
    // The kill takes effect at once, so the four later frames bring no further update.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
}

}  // namespace
}  // namespace slidefall
