#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "ui/MenuScreenBase.h"

// The settings card of the menu layer, opened from the start screen: the player's music and
// sound-effect switches, each a control that flips the sound service's stored mute switch. The
// controls show the stored state whenever the card opens and after every flip.
class Screen_Settings : public ZorvikSDKSlim::MenuManagerV1::MenuScreenBase {
public:
    static constexpr const char* k_On = "On";
    static constexpr const char* k_Off = "Off";

    engine::Ref<engine::UiButton> MusicButton;
    engine::Ref<engine::UiButton> SFXButton;
    engine::Color OnColor = engine::Color(0.25f, 0.68f, 0.35f);
    engine::Color OffColor = engine::Color(0.45f, 0.47f, 0.52f);

    // Through the sound service, which stores the switch and applies it to its sources.
    void ToggleMusic();
    void ToggleSFX();
    // The controls' captions and colours from the stored switches.
    void Refresh();

    void OnScreenOpenStart() override;

protected:
    void OnEnable() override;

private:
    void Show(engine::UiButton* i_Button, bool i_IsOn) const;
};
