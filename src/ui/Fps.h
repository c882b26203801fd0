#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/sched/Routine.h"
#include "engine/ui/UiLabel.h"

// A frame-rate read-out in the top-left corner: twice a second "FPS :" and the rate of the last
// frame, or "Pause" while the game runs at another time scale. It is shown by the label on its
// object (the text style), which it places and styles when it starts.
class Fps : public engine::Component {
public:
    engine::Color textColor = engine::Color::White();
    std::string label;
    // The last frame-rate sample.
    float count = 0.0f;

    static constexpr int k_FontSize = 38;
    // The read-out's rectangle: from the top-left corner, in pixels.
    static constexpr engine::Vec2 k_Corner{5.0f, 10.0f};
    static constexpr engine::Vec2 k_Size{100.0f, 25.0f};

protected:
    void OnStart() override;
    void OnAfterFrame() override;

private:
    engine::Routine Sample();

    engine::Ref<engine::UiLabel> m_Style;
};
