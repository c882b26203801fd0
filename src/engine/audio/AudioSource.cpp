/*
 * Turns play requests into voices on the current output and tracks them by the world's real time.
 * Play() owns one replaceable main voice, while one-shots pile up in a list. The output never
 * reports an end: HasEnded() works it out from start time and duration, and DropEnded() clears
 * finished voices each frame and before gains change or a one-shot is added.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace engine {

AudioSource::~AudioSource() {
    // The world may already be gone: only the output is told.
    if (m_Main) Audio::Backend().Stop(m_Main->Id);
    for (const Voice& voice : m_OneShots) Audio::Backend().Stop(voice.Id);
}

double AudioSource::Now() const { return GetWorld().Time().RealTime(); }

// A 1.5 s clip started at 10.0 has ended at exactly 11.5; a looping voice runs until it is
// stopped.
bool AudioSource::HasEnded(const Voice& i_Voice, double i_Now) const {
    return !i_Voice.Loop && i_Now >= i_Voice.StartTime + static_cast<double>(i_Voice.Clip->Duration());
}

// The volume is capped at 1 before scaling, so volume 2 with scale 0.5 gives 0.5. The scale itself
// is not capped here.
float AudioSource::GainOf(const Voice& i_Voice) const {
    if (m_Mute || m_Volume <= 0.0f) return 0.0f;
    return std::min(m_Volume, 1.0f) * i_Voice.Scale;
}

// A muted source still starts its voice, at gain 0, so that unmuting can bring it in partway
// through.
AudioSource::Voice AudioSource::StartVoice(const AudioClipPtr& i_Clip, float i_Scale, bool i_Loop) {
    Voice voice{Audio::NextVoiceId(), i_Clip, i_Scale, Now(), i_Loop};
    Audio::Backend().Start({voice.Id, voice.Clip, GainOf(voice), voice.Loop, voice.StartTime});
    return voice;
}

void AudioSource::SetVolume(float i_Volume) {
    m_Volume = i_Volume;
    ApplyGain();
}

void AudioSource::SetMute(bool i_Mute) {
    m_Mute = i_Mute;
    ApplyGain();
}

void AudioSource::ApplyGain() {
    DropEnded();
    if (m_Main) Audio::Backend().SetGain(m_Main->Id, GainOf(*m_Main));
    for (const Voice& voice : m_OneShots) Audio::Backend().SetGain(voice.Id, GainOf(voice));
}

void AudioSource::Play() {
    if (!Clip || !IsActiveAndEnabled()) return;
    // The old id is lost once m_Main is overwritten, and a looping voice could then no longer be
    // stopped from here.
    if (m_Main) Audio::Backend().Stop(m_Main->Id);
    m_Main = StartVoice(Clip, 1.0f, Loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& i_Clip, float i_VolumeScale) {
    // A one-shot never changes its scale, so one that cannot be heard is not started at all.
    if (!i_Clip || !IsActiveAndEnabled() || i_VolumeScale <= 0.0f) return;
    // Keeps the list short when many one-shots start between two frames.
    DropEnded();
    m_OneShots.push_back(StartVoice(i_Clip, i_VolumeScale, false));
}

void AudioSource::Stop() {
    if (m_Main) Audio::Backend().Stop(m_Main->Id);
    m_Main.reset();
    for (const Voice& voice : m_OneShots) Audio::Backend().Stop(voice.Id);
    m_OneShots.clear();
}

void AudioSource::DropEnded() {
    const double now = Now();
    if (m_Main && HasEnded(*m_Main, now)) {
        // The output is told as well, since its own playback need not finish at the moment the
        // world's clock says so.
        Audio::Backend().Stop(m_Main->Id);
        m_Main.reset();
    }
    std::erase_if(m_OneShots, [&](const Voice& voice) {
        if (!HasEnded(voice, now)) return false;
        Audio::Backend().Stop(voice.Id);
        return true;
    });
}

bool AudioSource::IsPlaying() const {
    const double now = Now();
    if (m_Main && !HasEnded(*m_Main, now)) return true;
    return std::any_of(m_OneShots.begin(), m_OneShots.end(), [&](const Voice& v) { return !HasEnded(v, now); });
}

bool AudioSource::IsAudible() const {
    const double now = Now();
    if (m_Main && !HasEnded(*m_Main, now) && GainOf(*m_Main) > 0.0f) return true;
    return std::any_of(m_OneShots.begin(), m_OneShots.end(),
                       [&](const Voice& v) { return !HasEnded(v, now) && GainOf(v) > 0.0f; });
}

float AudioSource::Time() const {
    if (!m_Main) return 0.0f;
    const double now = Now();
    if (HasEnded(*m_Main, now)) return 0.0f;
    const double elapsed = now - m_Main->StartTime;
    const double length = m_Main->Clip->Duration();
    // 7.5 s into a looping 2 s clip gives 1.5. The length test keeps an empty clip out of fmod,
    // which would return NaN.
    return static_cast<float>(m_Main->Loop && length > 0.0 ? std::fmod(elapsed, length) : elapsed);
}

void AudioSource::OnEnable() {
    if (PlayOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnFrame() { DropEnded(); }

} // namespace engine
