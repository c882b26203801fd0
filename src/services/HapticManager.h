#pragma once

#include "engine/core/Component.h"
#include "sdk/haptics/eHapticPattern.h"

// The pulse kinds of the one-argument haptic operation.
enum class eHapticType { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6 };

// The haptics service: forwards pulses to the haptics library while haptics are allowed, that is
// while the registry exists with its IsHapticEnabled switch on and the stored "IsVibrationOn" is
// true; otherwise a pulse is dropped. Reached through Managers::HapticManager. Main thread only.
class HapticManager : public engine::Component {
public:
    // One pulse of the kind; a value outside the seven kinds gives the default vibration.
    void Haptic(eHapticType i_Type);
    // The library's general pulse operation, with its two flags.
    void Haptic(sdk::haptics::eHapticPattern i_Type, bool i_DefaultToRegularVibrate = false,
                bool i_AllowVibrationOnLegacyDevices = true);

    static bool IsHapticAllowed();
};
