/*
 * Animates a label from the number it shows to a new one. The start value is parsed back from the
 * label's own text, and each tween step writes a whole number to it.
 */
#include "services/NumChange.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/Constant.h"
#include "models/Tools.h"

namespace slidefall {

namespace {

// The label's number with its commas removed; false when the text is not a whole number.
bool ReadShownNumber(const std::string& text, std::int64_t& value) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text) {
        if (c != ',') digits.push_back(c);
    }
    const char* end = digits.data() + digits.size();
    // The whole text must be consumed: "1,234" gives 1234, while "12a" stops at the letter and
    // fails, as do an empty text and a number too big for 64 bits.
    const auto [last, error] = std::from_chars(digits.data(), end, value);
    return error == std::errc() && last == end && !digits.empty();
}

}  // namespace

Tween NumChange(Scene& scene, const Constant& constant, Label& label, std::int64_t endNum,
                float time, std::function<void()> changeCallback, bool isToStandard,
                std::function<void()> endCallback) {
    std::int64_t startValue = 0;
    if (!ReadShownNumber(label.Text(), startValue)) {
        scene.Log().Warning("counting label \"" + label.GetNode().Name() + "\" shows \"" +
                            label.Text() + "\", not a number; counting from 0");
        startValue = 0;
    }
    const std::int64_t change = (constant.LevelProgressVersion == "1" && endNum < startValue)
                                    ? endNum
                                    : endNum - startValue;
    // With nothing to count, an empty Tween is returned and neither callback is called.
    if (change == 0) return {};

    Label* target = &label;
    Tween count = scene.Tweens().Number(
        static_cast<double>(startValue), static_cast<double>(endNum), time,
        [target, isToStandard, onChange = std::move(changeCallback)](double value) {
            // Floor keeps the count from running ahead when rising: 9.9 on the way to 10 still
            // shows 9. Below zero it rounds away from zero, so -0.5 shows -1.
            const auto shown = static_cast<std::int64_t>(std::floor(value));
            target->SetText(isToStandard ? Tools::NumToStandard(shown) : std::to_string(shown));
            // Called after the text is set, so the callback finds the new number on the label.
            if (onChange) onChange();
        });
    count.SetEase(Ease::Linear).SetUnscaled().SetTarget(label.GetNode());
    if (endCallback) count.OnComplete(std::move(endCallback));
    return count;
}

}  // namespace slidefall
