#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Easing curves of the tween library. Unset (0) means "use the library's default ease".
enum class Ease {
    Unset = 0,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The ease used when a tween is given none (or Unset).
constexpr Ease k_DefaultEase = Ease::OutQuad;

// Maps t in [0, 1] through the curve; every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease i_Ease, float i_T);

// Name as written in data files ("Linear", "OutQuad", ...); Unset is "Unset".
std::string_view EaseName(Ease i_Ease);
std::optional<Ease> EaseFromName(std::string_view i_Name);

} // namespace engine
