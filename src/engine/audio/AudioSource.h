#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// A sound source on a scene object. Play() plays Clip from its start (once, or looping with Loop),
// replacing what Play() started before; PlayOneShot() plays a clip once on top, as often as it is
// called. The mute flag silences the source without stopping it, and so does a volume of zero or
// less: what it plays keeps running by the clock and is heard again when unmuted. A clip ends
// after its duration of the world's real time, so sounds are not slowed by the time scale.
// Disabling the source stops everything it plays; PlayOnEnable plays Clip whenever it is enabled.
class AudioSource : public Component {
public:
    AudioClipPtr Clip;
    bool Loop = false;
    bool PlayOnEnable = false;

    ~AudioSource() override;

    float Volume() const { return m_Volume; }
    void SetVolume(float i_Volume);
    bool Mute() const { return m_Mute; }
    void SetMute(bool i_Mute);

    // Nothing happens without a clip or while the source is disabled or inactive.
    void Play();
    // i_VolumeScale multiplies the source's volume for this one sound.
    void PlayOneShot(const AudioClipPtr& i_Clip, float i_VolumeScale = 1.0f);
    void Stop();

    // Whether the clip started by Play() or any one-shot is still running, muted or not.
    bool IsPlaying() const;
    // Whether something it plays would be heard now.
    bool IsAudible() const;
    // Seconds into the clip started by Play() (wrapped when looping); 0 when it is not playing.
    float Time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    struct Voice {
        VoiceId Id = 0;
        AudioClipPtr Clip;
        float Scale = 1.0f;
        double StartTime = 0.0;
        bool Loop = false;
    };

    double Now() const;
    bool HasEnded(const Voice& i_Voice, double i_Now) const;
    float GainOf(const Voice& i_Voice) const;
    Voice StartVoice(const AudioClipPtr& i_Clip, float i_Scale, bool i_Loop);
    void ApplyGain();
    // Forgets the voices that have run to their end.
    void DropEnded();

    std::optional<Voice> m_Main;
    std::vector<Voice> m_OneShots;
    float m_Volume = 1.0f;
    bool m_Mute = false;
};

} // namespace engine
