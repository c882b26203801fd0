#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"

// Shows the ad network's full-screen advert while one plays: what it is, the seconds left and a
// close control that works once the advert may be closed (a rewarded video closed early grants
// nothing).
class AdvertOverlay : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Panel;
    engine::Ref<engine::UiLabel> Title;
    engine::Ref<engine::UiLabel> CountDown;
    engine::Ref<engine::UiButton> CloseButton;

protected:
    void OnCreate() override;
    void OnFrame() override;
};
