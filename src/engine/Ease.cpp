/*
 * Turns tween progress into eased progress with one formula per curve, after clamping the input to
 * 0..1.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <cmath>

namespace slidefall {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;  // overshoot of about 10 %
}  // namespace

double Evaluate(Ease ease, double t) {
    // Beyond 1, InCirc would take the square root of a negative number and return NaN.
    t = std::clamp(t, 0.0, 1.0);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0);
        case Ease::InOutSine:
            return 0.5 * (1.0 - std::cos(t * kPi));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0 - (1.0 - t) * (1.0 - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5 ? 2.0 * t * t : 1.0 - 2.0 * (1.0 - t) * (1.0 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0 - std::pow(1.0 - t, 3.0);
        case Ease::InOutCubic:
            return t < 0.5 ? 4.0 * t * t * t : 1.0 - 4.0 * std::pow(1.0 - t, 3.0);
        case Ease::InBack:
            // Below t of about 0.63 the bracket is negative, so the curve first dips under 0: t =
            // 0.5 gives about -0.088.
            return t * t * ((kBack + 1.0) * t - kBack);
        case Ease::OutBack: {
            // u runs from -1 to 0, which mirrors InBack: t = 0.5 gives about 1.088.
            const double u = t - 1.0;
            return 1.0 + u * u * ((kBack + 1.0) * u + kBack);
        }
        case Ease::InCirc:
            return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return t < 0.5 ? 0.5 * (1.0 - std::sqrt(1.0 - 4.0 * t * t))
                           : 0.5 * (1.0 + std::sqrt(1.0 - std::pow(2.0 * t - 2.0, 2.0)));
    }
    return t;
}

}  // namespace slidefall
