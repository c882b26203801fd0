#pragma once

#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

// A weak hold on a tween: reads as inactive (and gives null) once the tween has ended or been
// killed, and never keeps it alive.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween& i_Tween);

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // The tween while it is active, else null.
    Tween* Get() const;
    Tween* operator->() const { return Get(); }
    // Kills the tween if it is still active.
    void Kill(bool i_Complete = false);
    void Reset() { m_Tween.reset(); }

private:
    std::weak_ptr<Tween> m_Tween;
};

} // namespace engine
