#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// Tweens one value read and written through a getter and a setter: straight interpolation from
// the start value (read when the tween starts) to the end value. Made for float, Vec2, Vec3 and
// Color.
template <class T>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> i_Get, std::function<void(T)> i_Set, T i_End, float i_Duration);

private:
    void Begin() override;
    void Render(double i_From, double i_To, bool i_Callbacks) override;
    void Shift(int64_t i_Loops) override;

    std::function<T()> m_Get;
    std::function<void(T)> m_Set;
    T m_Value; // the end as given: absolute, or an offset when relative
    T m_Start{};
    T m_End{};
};

extern template class ValueTween<float>;
extern template class ValueTween<Vec2>;
extern template class ValueTween<Vec3>;
extern template class ValueTween<Color>;

} // namespace engine
