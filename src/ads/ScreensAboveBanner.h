#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiRect;
}
class AdsBannerBgPanel;

// Makes room for the banner: while the banner panel is shown, the bottom edge of each listed
// screen is raised by the panel's height, so nothing the player needs lies under the banner.
class ScreensAboveBanner : public engine::Component {
public:
    std::vector<engine::Ref<engine::UiRect>> Screens;

    // The bottom edge the screens now have (0 without a banner).
    float Room() const { return m_Room; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPanelUpdated(AdsBannerBgPanel& i_Panel);
    float m_Room = 0.0f;
};
