#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneLoad.h"

namespace engine {
class UiImage;
}

// The loading scene's loader: builds SceneName in the background while the bar (the fill of
// Slider, 0 to 1) crawls up by 0.01 a frame to 0.9; once only the activation is left it holds the
// scene back for DelayToSwitchScene seconds with the bar full, then lets it replace this scene.
class Loader : public engine::Component {
public:
    std::string SceneName;
    engine::Ref<engine::UiImage> Slider;
    float DelayToSwitchScene = 2.0f;
    bool m_IsInitStop = false;
    bool m_IsSwitchAllowed = false;

    float Value() const;

protected:
    void OnCreate() override;

private:
    engine::Routine Loading();
    engine::Routine Progress();
    engine::Routine StopProgress();
    void SetValue(float i_Value);

    std::shared_ptr<engine::SceneLoad> m_Load;
    engine::RoutineId m_Progress = 0;
    // The crawl counts in hundredths, so ninety frames reach 0.9 exactly.
    int m_Hundredths = 0;
};
