/*
 * Plays music and effects through three sources and keeps their mute flags in step with the
 * player's switches. The switches live in StorageManager and are not copied here, so a change is
 * stored first and then pushed to the sources by UpdateAudioSourcesMuteState. The same method runs
 * on awake and when an advert's muting ends.
 */
#include "services/SoundManagerBase.h"

#include "ads/FullScreenAdAudio.h"
#include "frame/StorageManager.h"
#include "game/GameManagerBase.h"

namespace ZorvikSDKSlim::SoundManagerV1 {

using ZorvikSDKSlim::GameManagerV1::GameManagerBase;

// StorageManager must already exist, here and in the three accessors below; OnAwakeEvent relies on
// it too.
bool SoundManagerBase::IsMusicMuted() const { return StorageManager::Instance()->IsMusicMuted(); }
void SoundManagerBase::SetIsMusicMuted(bool i_Value) { StorageManager::Instance()->SetIsMusicMuted(i_Value); }
bool SoundManagerBase::IsSFXMuted() const { return StorageManager::Instance()->IsSFXMuted(); }
void SoundManagerBase::SetIsSFXMuted(bool i_Value) { StorageManager::Instance()->SetIsSFXMuted(i_Value); }

void SoundManagerBase::OnAwakeEvent() {
    Singleton<::SoundManager>::OnAwakeEvent();
    // The stored switches apply before the first frame plays anything.
    UpdateAudioSourcesMuteState();
}

void SoundManagerBase::OnStart() { Singleton<::SoundManager>::OnStart(); }

void SoundManagerBase::OnEnable() {
    m_GameReset = GameManagerBase::OnGameReset.Connect(this, &SoundManagerBase::OnGameReset);
    m_MuteChanged = FullScreenAdAudio::OnMuteChanged.Connect(this, &SoundManagerBase::OnAdvertMuteChanged);
}

void SoundManagerBase::OnDisable() {
    Singleton<::SoundManager>::OnDisable();
    m_GameReset.Disconnect();
    m_MuteChanged.Disconnect();
}

void SoundManagerBase::OnAdvertMuteChanged(bool i_IsMuted) {
    // Nothing is done when the advert mutes: applying the switches then would turn sound back on
    // during the advert for a player who has not muted it.
    if (!i_IsMuted) UpdateAudioSourcesMuteState();
}

void SoundManagerBase::PlayUIClickSound() {
    if (engine::AudioSource* source = SFXUIAudioSource.Get()) source->PlayOneShot(UIClickSFX);
}

void SoundManagerBase::PlaySFX(const engine::AudioClipPtr& i_AudioClip, float i_VolumeScale) {
    if (i_VolumeScale <= 0) return;
    if (engine::AudioSource* source = SFXGameAudioSource.Get()) source->PlayOneShot(i_AudioClip, i_VolumeScale);
}

void SoundManagerBase::PlayMusic(const engine::AudioClipPtr& i_AudioClip) {
    // The clip must be set before the other overload starts the source.
    if (engine::AudioSource* source = MusicSource.Get()) source->Clip = i_AudioClip;
    PlayMusic();
}

void SoundManagerBase::PlayMusic() {
    // Starts even with music muted, since muting sets a flag on the source and does not stop it.
    if (engine::AudioSource* source = MusicSource.Get()) source->Play();
}

void SoundManagerBase::ToggleMusicMute() { SetMusicMute(!IsMusicMuted()); }

void SoundManagerBase::SetMusicMute(bool i_IsMute) {
    // Storing comes first because the update reads the switch back from storage; the other way
    // round the sources would get the old value.
    SetIsMusicMuted(i_IsMute);
    UpdateAudioSourcesMuteState();
}

void SoundManagerBase::ToggleSFXMute() { SetSFXMute(!IsSFXMuted()); }

void SoundManagerBase::SetSFXMute(bool i_IsMute) {
    SetIsSFXMuted(i_IsMute);
    UpdateAudioSourcesMuteState();
}

void SoundManagerBase::UpdateAudioSourcesMuteState() {
    if (engine::AudioSource* music = MusicSource.Get()) music->SetMute(IsMusicMuted());
    // One switch governs both the game and the interface source.
    const bool sfxMuted = IsSFXMuted();
    if (engine::AudioSource* game = SFXGameAudioSource.Get()) game->SetMute(sfxMuted);
    if (engine::AudioSource* ui = SFXUIAudioSource.Get()) ui->SetMute(sfxMuted);
}

} // namespace ZorvikSDKSlim::SoundManagerV1
