/*
 * Turns haptic requests into entries of a static list, each with an engine log line. Play, Vibrate
 * and Haptic all end in Record, and the list grows until ClearPulses empties it.
 */
#include "sdk/haptics/Haptics.h"

#include "engine/log/Log.h"

namespace sdk::haptics {

const char* NameOf(eHapticPattern i_Pattern) {
    switch (i_Pattern) {
    case eHapticPattern::Selection: return "Selection";
    case eHapticPattern::Success: return "Success";
    case eHapticPattern::Warning: return "Warning";
    case eHapticPattern::Failure: return "Failure";
    case eHapticPattern::LightImpact: return "LightImpact";
    case eHapticPattern::MediumImpact: return "MediumImpact";
    case eHapticPattern::HeavyImpact: return "HeavyImpact";
    case eHapticPattern::None: return "None";
    }
    return "None";
}

void Haptics::Record(Pulse i_Pulse) {
    // The log text is built before the move below, which takes the Kind string away. Success logs
    // as "Success pulse", while the exact kind "Vibrate" logs as "default vibration".
    engine::Log::Info("haptics: " + (i_Pulse.Kind == "Vibrate" ? std::string("default vibration") : i_Pulse.Kind + " pulse"));
    s_Pulses.push_back(std::move(i_Pulse));
}

void Haptics::Play(eHapticPattern i_Pattern) {
    // None leaves neither a log line nor an entry.
    if (i_Pattern == eHapticPattern::None) return;
    Record({NameOf(i_Pattern), false, true});
}

void Haptics::Vibrate() { Record({"Vibrate", false, true}); }

void Haptics::Haptic(eHapticPattern i_Pattern, bool i_DefaultToRegularVibrate, bool i_AllowVibrationOnLegacyDevices) {
    if (i_Pattern == eHapticPattern::None) return;
    Record({NameOf(i_Pattern), i_DefaultToRegularVibrate, i_AllowVibrationOnLegacyDevices});
}

} // namespace sdk::haptics
