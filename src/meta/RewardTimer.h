#pragma once

#include <functional>
#include <string>

#include "engine/time/DateTime.h"

namespace engine {
class SceneObject;
}

// The once-per-second reward timer of the game manager: refills the wheel's stock of spins, makes
// the daily and the ad chest ready, and keeps the start screen's wheel and chest buttons, their
// timer texts and attention motions up to date. Also the time helpers the chests and the wheel
// share: every time is the platform wall clock's local time, stored as general date-time text.
class RewardTimer {
public:
    // Label of the wheel button while spins are in stock.
    static constexpr const char* k_Available = "Available";

    // One tick. The flags are the game manager's: the wheel button's pulse and the chest button's
    // shake are running.
    static void Tick(bool& io_IsHWAnimated, bool& io_IsChestAnimated);

    // The wall clock's local time now.
    static engine::DateTime Now();
    // Now as the general date-time text the timers are stored in.
    static std::string NowText();
    // Seconds from a stored timer text to now. A text that does not parse counts as long ago: it is
    // replaced through i_Rewrite by the default timer text, and measured from that.
    static double ElapsedSince(const std::string& i_Stored, const std::function<void(const std::string&)>& i_Rewrite);

    // Countdown text of a remaining time in seconds, each component in plain decimal with whole
    // days dropped: "1h 2m 3s" with hours, "2m 3s" without.
    static std::string CountdownText(double i_RemainingSeconds, bool i_WithHours = true);

    // The chest button's endless shake, from a level rotation.
    static void StartChestShake(engine::SceneObject& io_Button);
};
