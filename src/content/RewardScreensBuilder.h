#pragma once

#include "content/UiWidgetFactory.h"

namespace engine {
class SceneObject;
}
class UiManager;

// Fills the reward screens with their widgets and components: the chest screen, the shared reward
// pop-up, the prize wheel, the tournament reward panel, the reward chests offered after a won
// tournament and the match-won panel's chest. Each screen root is made by the screens builder.
class RewardScreensBuilder {
public:
    RewardScreensBuilder(UiWidgetFactory& io_Ui, UiManager& io_Manager) : m_Ui(io_Ui), m_Manager(io_Manager) {}

    void BuildChests(engine::SceneObject& i_Screen, engine::SceneObject& i_BackButton);
    // The pop-up lies over every screen in a root of its own on the canvas.
    void BuildRewardPopUp(engine::SceneObject& i_Canvas);
    void BuildWheel(engine::SceneObject& i_Screen);
    void BuildTournamentReward(engine::SceneObject& i_Screen);
    // The reward chests root lies on the canvas over the tournament-won screen, whose control at
    // i_Placement opens it.
    void BuildSpecialRewardChests(engine::SceneObject& i_Canvas, engine::SceneObject& i_WonScreen,
                                  const UiWidgetFactory::Placement& i_Placement);
    // The draw of the chest on a match-won panel's reward.
    void BuildMatchRewardChest(engine::SceneObject& i_RewardPanel);

private:
    UiWidgetFactory& m_Ui;
    UiManager& m_Manager;
};
