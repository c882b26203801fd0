#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiLabel.h"

class UiFlagImage;

// A name-and-flag panel over a duelist that always faces the screen; the human's panel can refresh
// its name and flag from storage every second.
class LookAtCamera : public engine::Component {
public:
    static constexpr float k_RefreshInterval = 1.0f;

    // Refresh the human's name and flag every second.
    bool SetCountryName = false;
    engine::Ref<engine::UiLabel> PlayerName;
    engine::Ref<UiFlagImage> CountryFlag;
    // The panel belongs to the human.
    bool IsPlayer = false;

    void SetCountry();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;

private:
    // Shows the flag and the name as the two switches say.
    void ShowPerSwitches();
};
