#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"

// Silences the game while a full-screen advert plays. The mediation adapter asks for the mute
// when an advert is displayed and for the unmute when it goes away. Muting remembers the sources
// that are playing and not muted (replacing the last list) and mutes them; unmuting unmutes the
// remembered ones that still exist and keeps the list. A source that was muted already is not
// remembered, so it stays muted. OnMuteChanged tells listeners of each change (true: muted).
// Main thread only.
class FullScreenAdAudio {
public:
    static inline engine::Event<bool> OnMuteChanged;

    static void MuteAllAudioSources();
    static void UnMuteAllAudioSources();

    // The sources the last mute silenced.
    static const std::vector<engine::Ref<engine::AudioSource>>& MutedSources() { return s_MutedSources; }

private:
    static inline std::vector<engine::Ref<engine::AudioSource>> s_MutedSources;
};
