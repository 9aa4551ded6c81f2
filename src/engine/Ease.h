#pragma once

// Easing curves for tweens: progress 0..1 in, eased progress out (0 at 0, 1 at 1; the back
// curves overshoot). Our own formulas, the usual textbook shapes.

namespace slidefall {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InCirc,
    OutCirc,
    InOutCirc,
};

// What a tween uses when no ease is named.
constexpr Ease kDefaultEase = Ease::OutQuad;

double Evaluate(Ease ease, double t);

}  // namespace slidefall
