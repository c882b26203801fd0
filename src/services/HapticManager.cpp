/*
 * Gates haptic requests on the registry's switch and the player's stored vibration setting, then
 * passes them to the haptics library. Both overloads ask IsHapticAllowed on each call, so a
 * changed setting applies from the next pulse.
 */
#include "services/HapticManager.h"

#include "frame/ManagersBase.h"
#include "frame/StorageManager.h"
#include "sdk/haptics/Haptics.h"

using sdk::haptics::eHapticPattern;
using sdk::haptics::Haptics;

bool HapticManager::IsHapticAllowed() {
    // Looking the registry up must not create one.
    if (Managers::IsInstanceNull()) return false;
    const Managers* managers = Managers::Instance();
    // The order matters: storage is consulted only when the registry exists and its switch is on.
    return managers && managers->IsHapticEnabled && StorageManager::Instance()->IsVibrationOn();
}

void HapticManager::Haptic(eHapticType i_Type) {
    if (!IsHapticAllowed()) return;
    switch (i_Type) {
    case eHapticType::Selection: Haptics::Play(eHapticPattern::Selection); return;
    case eHapticType::Success: Haptics::Play(eHapticPattern::Success); return;
    case eHapticType::Warning: Haptics::Play(eHapticPattern::Warning); return;
    case eHapticType::Failure: Haptics::Play(eHapticPattern::Failure); return;
    case eHapticType::LightImpact: Haptics::Play(eHapticPattern::LightImpact); return;
    case eHapticType::MediumImpact: Haptics::Play(eHapticPattern::MediumImpact); return;
    case eHapticType::HeavyImpact: Haptics::Play(eHapticPattern::HeavyImpact); return;
    }
    // Each named kind returns above, so only a value cast from outside the enum gets here.
    Haptics::Vibrate();
}

// A None pattern passes this gate but is dropped by the library call.
void HapticManager::Haptic(eHapticPattern i_Type, bool i_DefaultToRegularVibrate, bool i_AllowVibrationOnLegacyDevices) {
    if (!IsHapticAllowed()) return;
    Haptics::Haptic(i_Type, i_DefaultToRegularVibrate, i_AllowVibrationOnLegacyDevices);
}
