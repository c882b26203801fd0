/*
 * Mutes playing audio sources and later restores them through one shared list. Calls must
 * alternate: a second mute clears the list and skips sources already muted, so the next unmute
 * would miss them.
 */
#include "ads/FullScreenAdAudio.h"

#include "engine/core/World.h"

void FullScreenAdAudio::MuteAllAudioSources() {
    s_MutedSources.clear();
    if (engine::World* world = engine::World::CurrentOrNull()) {
        for (engine::AudioSource* source : world->FindComponents<engine::AudioSource>(true))
            if (source->IsPlaying() && !source->Mute()) s_MutedSources.emplace_back(source);
    }
    for (const engine::Ref<engine::AudioSource>& source : s_MutedSources) source->SetMute(true);
    // Raised even when no world exists and nothing was muted.
    OnMuteChanged.Raise(true);
}

void FullScreenAdAudio::UnMuteAllAudioSources() {
    for (const engine::Ref<engine::AudioSource>& source : s_MutedSources)
        if (engine::AudioSource* alive = source.Get()) alive->SetMute(false);
    OnMuteChanged.Raise(false);
}
