#pragma once

#include <string>
#include <vector>

#include "sdk/haptics/eHapticPattern.h"

namespace sdk::haptics {

// A stand-in for a phone's haptics library: seven pulse kinds, a default vibration and a general
// pulse operation. A desktop has no motor to drive, so every pulse is recorded, and written as one
// engine log line, for a person or a test to see what would have been felt. Main thread only.
class Haptics {
public:
    struct Pulse {
        // "Selection" ... "HeavyImpact", or "Vibrate" for the default vibration.
        std::string Kind;
        bool DefaultToRegularVibrate = false;
        bool AllowVibrationOnLegacyDevices = true;
    };

    // One pulse of a kind; None gives none.
    static void Play(eHapticPattern i_Pattern);
    // The device's default vibration.
    static void Vibrate();
    // The general operation. This stand-in acts as a device with a haptic engine, so the flags for
    // devices without one change nothing; they are kept with the pulse. None gives no pulse.
    static void Haptic(eHapticPattern i_Pattern, bool i_DefaultToRegularVibrate, bool i_AllowVibrationOnLegacyDevices);

    static const std::vector<Pulse>& Pulses() { return s_Pulses; }
    static void ClearPulses() { s_Pulses.clear(); }

private:
    static void Record(Pulse i_Pulse);

    static inline std::vector<Pulse> s_Pulses;
};

} // namespace sdk::haptics
