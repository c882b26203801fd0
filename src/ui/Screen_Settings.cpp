#include "ui/Screen_Settings.h"

#include "engine/core/SceneObject.h"
#include "frame/StorageManager.h"
#include "services/SoundManagerBase.h"

void Screen_Settings::OnEnable() {
    MenuScreenBase::OnEnable();
    Refresh();
}

void Screen_Settings::OnScreenOpenStart() {
    Refresh();
    MenuScreenBase::OnScreenOpenStart();
}

void Screen_Settings::ToggleMusic() {
    if (SoundManager::IsInstanceNull()) return;
    SoundManager::Instance()->ToggleMusicMute();
    Refresh();
}

void Screen_Settings::ToggleSFX() {
    if (SoundManager::IsInstanceNull()) return;
    SoundManager::Instance()->ToggleSFXMute();
    Refresh();
}

void Screen_Settings::Refresh() {
    // The switches are read from storage, where the sound service keeps them, so the card shows
    // what applies even before the sound service has come up.
    StorageManager* storage = StorageManager::Instance();
    if (!storage) return;
    Show(MusicButton.Get(), !storage->IsMusicMuted());
    Show(SFXButton.Get(), !storage->IsSFXMuted());
}

void Screen_Settings::Show(engine::UiButton* i_Button, bool i_IsOn) const {
    if (!i_Button) return;
    if (engine::UiImage* face = i_Button->Object().GetComponent<engine::UiImage>())
        face->SetColor(i_IsOn ? OnColor : OffColor);
    if (engine::UiLabel* caption = i_Button->Object().GetComponentInChildren<engine::UiLabel>(true))
        caption->SetText(i_IsOn ? k_On : k_Off);
}
