#pragma once

#include "engine/core/Component.h"
#include "game/MoneyConverter.h"

// The reward chest the match-won panel uncovers: a moment after it is shown it opens, once per
// showing, on one of the configured chest money rewards, which the shared reward pop-up shows
// until the player claims it.
class MatchRewardChest : public engine::Component {
public:
    // Seconds the closed chest is shown before it opens.
    static constexpr float k_RevealSeconds = 0.8f;

    void Open();

    bool IsOpened() const { return m_Opened; }
    const MoneyConverter& Reward() const { return m_Reward; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_Opened = false;
    MoneyConverter m_Reward;
};
