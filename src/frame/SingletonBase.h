#pragma once

#include "engine/core/Component.h"

namespace ZorvikSDKSlim {

// Root of the scene-service singletons: a component with an (empty) creation hook.
template <class T>
class SingletonBase : public engine::Component {
protected:
    void OnCreate() override {}
};

} // namespace ZorvikSDKSlim
