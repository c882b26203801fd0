#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"

// An on/off pair of pictures of which exactly one is shown.
class ImageToggle : public engine::Component {
public:
    engine::Ref<engine::UiImage> OnImage;
    engine::Ref<engine::UiImage> OffImage;

    bool State() const { return m_State; }
    void Set(bool i_State);
    void Toggle();

private:
    bool m_State = false;
};
