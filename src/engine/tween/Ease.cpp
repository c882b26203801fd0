/*
 * Maps a progress value to an eased one and converts between curves and their names. Evaluate
 * settles the two ends itself and passes the rest to Curve, which holds one formula per curve and
 * borrows OutBounce for the three bounce variants. Both name lookups search the same table, so
 * they cannot disagree.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

namespace {

// Overshoot of the Back curves: about 10% past the end value.
constexpr float k_BackOvershoot = 1.70158f;
// Each half of an in-out curve covers half the height, which would halve the overshoot to about
// 5%. The larger factor brings it back to about 10%.
constexpr float k_BackOvershootInOut = k_BackOvershoot * 1.525f;

// Four parabolas of equal steepness, each shifted to its own low point: 0, 0.75, 0.9375 and
// 0.984375. As k_Gain is k_Span squared, neighbouring arcs meet at exactly 1: at t = 2 / 2.75 the
// second gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
float OutBounce(float t) {
    constexpr float k_Gain = 7.5625f;
    constexpr float k_Span = 2.75f;
    if (t < 1.0f / k_Span) return k_Gain * t * t;
    if (t < 2.0f / k_Span) {
        t -= 1.5f / k_Span;
        return k_Gain * t * t + 0.75f;
    }
    if (t < 2.5f / k_Span) {
        t -= 2.25f / k_Span;
        return k_Gain * t * t + 0.9375f;
    }
    t -= 2.625f / k_Span;
    return k_Gain * t * t + 0.984375f;
}

// The curves on the open interval (0, 1); the ends are handled by Evaluate.
float Curve(Ease i_Ease, float t) {
    switch (i_Ease) {
    // k_DefaultEase must not be Unset itself, or this call would recurse without end.
    case Ease::Unset: return Curve(k_DefaultEase, t);
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * k_Pi * 0.5f);
    case Ease::OutSine: return std::sin(t * k_Pi * 0.5f);
    case Ease::InOutSine: return -(std::cos(k_Pi * t) - 1.0f) * 0.5f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    // The in-out curves run the in-curve at double speed and half height, then its mirror image.
    // Here 0.25 gives 0.125, 0.75 gives 0.875, and both branches meet at 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
    case Ease::InQuint: return std::pow(t, 5.0f);
    case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) * 0.5f;
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                        : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
    // Dips to about -0.1 near t = 0.42 before rising; OutBack is the mirror image and peaks near
    // 1.1.
    case Ease::InBack: return (k_BackOvershoot + 1.0f) * t * t * t - k_BackOvershoot * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (k_BackOvershoot + 1.0f) * u * u * u + k_BackOvershoot * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c = k_BackOvershootInOut;
        if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) * 0.5f;
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
    }
    case Ease::InElastic: {
        // Multiplies 10t as an angular rate, so one swing takes 0.3 of the tween. The 10.75 offset
        // puts the sine at -1 when t = 1, where the curve reaches 1.
        constexpr float k_Period = 2.0f * k_Pi / 3.0f;
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * k_Period);
    }
    case Ease::OutElastic: {
        constexpr float k_Period = 2.0f * k_Pi / 3.0f;
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * k_Period) + 1.0f;
    }
    case Ease::InOutElastic: {
        constexpr float k_Period = 2.0f * k_Pi / 4.5f;
        // At t = 0.5 the angle is a quarter turn below zero, so s is -1 and both branches give
        // 0.5.
        const float s = std::sin((20.0f * t - 11.125f) * k_Period);
        return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) * 0.5f
                        : std::pow(2.0f, -20.0f * t + 10.0f) * s * 0.5f + 1.0f;
    }
    // The bounce played backwards and upside down, so the small hops come first.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value that matches no enumerator; it is treated as linear.
    return t;
}

// A new Ease needs an entry here and a larger array size; without the entry EaseName reports it as
// "Unset" and EaseFromName cannot find it.
constexpr std::array<std::pair<Ease, std::string_view>, 32> k_Names{{
    {Ease::Unset, "Unset"},         {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},       {Ease::OutSine, "OutSine"},       {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},     {Ease::OutCubic, "OutCubic"},     {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},     {Ease::OutQuint, "OutQuint"},     {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},       {Ease::OutCirc, "OutCirc"},       {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},       {Ease::OutBack, "OutBack"},       {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},   {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
}};

} // namespace

// Progress outside 0 to 1 is held at the ends, but results in between may leave that range with
// the Back and Elastic curves.
float Evaluate(Ease i_Ease, float i_T) {
    // Exact ends, so a finished tween lands on its end value whatever the curve's rounding.
    if (i_T <= 0.0f) return 0.0f;
    if (i_T >= 1.0f) return 1.0f;
    return Curve(i_Ease, i_T);
}

std::string_view EaseName(Ease i_Ease) {
    for (const auto& [ease, name] : k_Names)
        if (ease == i_Ease) return name;
    return "Unset";
}

// The match is exact and case-sensitive. "Unset" is a valid name and yields Ease::Unset, while an
// unknown name yields nullopt, so callers can tell them apart.
std::optional<Ease> EaseFromName(std::string_view i_Name) {
    for (const auto& [ease, name] : k_Names)
        if (name == i_Name) return ease;
    return std::nullopt;
}

} // namespace engine
