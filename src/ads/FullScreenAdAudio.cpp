#include "ads/FullScreenAdAudio.h"

void FullScreenAdAudio::MuteAllAudioSources() { OnMuteChanged.Raise(true); }

void FullScreenAdAudio::UnMuteAllAudioSources() { OnMuteChanged.Raise(false); }
