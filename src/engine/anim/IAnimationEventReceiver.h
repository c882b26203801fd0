#pragma once

#include <string_view>

namespace engine {

// Implemented by components that react to the named events an animation raises at marked times;
// they register with the animation player whose events they want.
class IAnimationEventReceiver {
public:
    virtual void OnAnimationEvent(std::string_view i_Name) = 0;

protected:
    ~IAnimationEventReceiver() = default;
};

} // namespace engine
