#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"
#include "engine/sched/Routine.h"
#include "engine/ui/UiLabel.h"

// Tells the player briefly that the rewarded video they asked for cannot be shown (none loaded, or
// it failed to play): a small card over every screen that leaves by itself after a few seconds of
// real time, so a slowed-down duel does not keep it up. A request answered by nothing would
// otherwise look like a tap that did not work.
class VideoUnavailableToast : public engine::Component {
public:
    static constexpr const char* k_Text = "Video not available";
    static constexpr float k_ShowSeconds = 2.0f;

    // The card's screen root, shown while the message is up, and its text.
    engine::Ref<engine::SceneObject> Panel;
    engine::Ref<engine::UiLabel> Text;

    // Shows the message, or keeps it up k_ShowSeconds longer when it is already shown.
    void Show();
    bool IsShown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine HideLater();

    engine::RoutineId m_Hide = 0;
    engine::Connection m_Unavailable;
    engine::Connection m_Failed;
};
