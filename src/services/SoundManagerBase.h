#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "frame/Singleton.h"
#include "frame/eExecutionOrder.h"

class SoundManager;

namespace ZorvikSDKSlim::SoundManagerV1 {

// The sound service: the music source, the two effect sources (game and interface) and the
// player's two mute switches, which persist in storage and are applied to the sources at start-up
// and after every change.
class SoundManagerBase : public Singleton<::SoundManager> {
public:
    engine::Ref<engine::AudioSource> MusicSource;
    engine::Ref<engine::AudioSource> SFXGameAudioSource;
    engine::Ref<engine::AudioSource> SFXUIAudioSource;
    engine::AudioClipPtr UIClickSFX;

    int ExecutionOrder() const override { return eExecutionOrder::SoundManager; }

    // The stored switches "IsMusicMuted" and "IsSFXMuted".
    bool IsMusicMuted() const;
    void SetIsMusicMuted(bool i_Value);
    bool IsSFXMuted() const;
    void SetIsSFXMuted(bool i_Value);

    // Listens to the game reset; there is nothing to reset here.
    virtual void OnGameReset() {}
    virtual void PlayUIClickSound();
    // Plays the clip once on the game effects source; a volume scale of zero or less plays nothing.
    virtual void PlaySFX(const engine::AudioClipPtr& i_AudioClip, float i_VolumeScale = 1);
    virtual void PlayMusic(const engine::AudioClipPtr& i_AudioClip);
    virtual void PlayMusic();
    virtual void ToggleMusicMute();
    virtual void SetMusicMute(bool i_IsMute);
    virtual void ToggleSFXMute();
    virtual void SetSFXMute(bool i_IsMute);
    void UpdateAudioSourcesMuteState();

protected:
    void OnAwakeEvent() override;
    void OnStart() override;
    void OnDisable() override;
    void OnEnable() override;

private:
    // After an advert the remembered sources are unmuted, also when that list is left over from an
    // earlier advert; the player's switches are applied again so they keep the last word.
    void OnAdvertMuteChanged(bool i_IsMuted);

    engine::Connection m_GameReset;
    engine::Connection m_MuteChanged;
};

} // namespace ZorvikSDKSlim::SoundManagerV1

class SoundManager : public ZorvikSDKSlim::SoundManagerV1::SoundManagerBase {};
