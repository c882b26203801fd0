#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// Shakes a vector value around its start: i_Vibrato swings per second, each heading back the way
// the last one came, turned by a random angle of up to i_Randomness degrees (on a single axis a
// turned swing is shortened to its share along that axis). Each axis swings up to its component
// of i_Strength; with fade-out the swings shrink steadily to nothing. The value ends exactly at
// its start. Random draws go through engine::Random, when the tween starts.
class ShakeTween final : public Tween {
public:
    ShakeTween(std::function<Vec3()> i_Get, std::function<void(Vec3)> i_Set, float i_Duration, Vec3 i_Strength,
               int i_Vibrato, float i_Randomness, bool i_FadeOut);

private:
    void Begin() override;
    void Render(double i_From, double i_To, bool i_Callbacks) override;

    std::function<Vec3()> m_Get;
    std::function<void(Vec3)> m_Set;
    Vec3 m_Strength;
    int m_Vibrato;
    float m_Randomness;
    bool m_FadeOut;
    Vec3 m_Start;
    std::vector<Vec3> m_Points; // offsets from the start, reached at equal steps; the last is zero
};

} // namespace engine
