#pragma once

namespace sdk::haptics {

// The pulses the haptics library knows; None asks for no pulse.
enum class eHapticPattern { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6, None = 7 };

const char* NameOf(eHapticPattern i_Pattern);

} // namespace sdk::haptics
