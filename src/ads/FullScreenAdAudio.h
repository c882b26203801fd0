#pragma once

#include "engine/event/Event.h"

// Silences the game while a full-screen advert plays. The mediation adapter asks for the mute
// when an advert is displayed and for the unmute when it goes away; the audio layer subscribes to
// OnMuteChanged and mutes (true) or unmutes (false) its playing sources. Main thread only.
class FullScreenAdAudio {
public:
    static inline engine::Event<bool> OnMuteChanged;

    static void MuteAllAudioSources();
    static void UnMuteAllAudioSources();
};
