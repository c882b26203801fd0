#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "frame/ManagersBase.h"
#include "frame/StorageManager.h"
#include "sdk/haptics/Haptics.h"
#include "services/HapticManager.h"
#include "services/SoundManagerBase.h"

// The registry with storage, the sound service (music, game effects and interface sources, the
// music looping from the start) and the haptics service, as the start scene has them, over a store
// a test fills first. Time advances in exact steps; the output is the silent one.
class SoundServiceFixture : public ::testing::Test {
protected:
    static constexpr float k_Dt = 0.0625f;

    void SetUp() override {
        engine::Log::SetEnabled(false);
        engine::Audio::SetBackend(nullptr);
        output = engine::Audio::Silent();
        sdk::haptics::Haptics::ClearPulses();
        world.MakeCurrent();
        world.SetStore(engine::KeyValueStore::InMemory());
    }
    void TearDown() override {
        engine::Audio::SetBackend(nullptr);
        sdk::haptics::Haptics::ClearPulses();
        engine::Log::SetEnabled(true);
    }

    static engine::AudioClipPtr Clip(std::string i_Name, float i_Seconds = 1.0f) {
        return std::make_shared<const engine::AudioClip>(
            std::move(i_Name), 1000, 1, std::vector<float>(static_cast<std::size_t>(i_Seconds * 1000.0f), 0.5f));
    }

    // Builds the services in one batch, as a scene load does, and runs the first frame.
    void Launch(bool i_WithRegistry = true) {
        world.BeginBatch();
        engine::SceneObject& root = world.CreateObject("Managers");
        if (i_WithRegistry) {
            managers = &root.AddComponent<Managers>();
            managers->Storage = &world.CreateObject("StorageManager", &root).AddComponent<StorageManager>();
        }
        engine::SceneObject& soundObject = world.CreateObject("SoundManager", &root);
        sound = &soundObject.AddComponent<SoundManager>();
        music = &world.CreateObject("MusicSource", &soundObject).AddComponent<engine::AudioSource>();
        music->Clip = Clip("Music", 4.0f);
        music->Loop = true;
        music->PlayOnEnable = true;
        game = &world.CreateObject("SFXGameAudioSource", &soundObject).AddComponent<engine::AudioSource>();
        ui = &world.CreateObject("SFXUIAudioSource", &soundObject).AddComponent<engine::AudioSource>();
        sound->MusicSource = music;
        sound->SFXGameAudioSource = game;
        sound->SFXUIAudioSource = ui;
        sound->UIClickSFX = Clip("Click", 0.125f);
        haptics = &world.CreateObject("HapticManager", &root).AddComponent<HapticManager>();
        if (managers) managers->HapticManager = haptics;
        world.EndBatch();
        // The registry switches the log on at creation; the pulses' lines are not wanted here.
        engine::Log::SetEnabled(false);
        world.Step(k_Dt);
    }

    void Run(float i_Seconds) {
        for (int i = 0; i < static_cast<int>(i_Seconds / k_Dt); ++i) world.Step(k_Dt);
    }
    std::vector<std::string> Heard() { return output->AudibleAt(world.Time().RealTime()); }
    std::vector<std::string> Pulses() const {
        std::vector<std::string> kinds;
        for (const auto& pulse : sdk::haptics::Haptics::Pulses()) kinds.push_back(pulse.Kind);
        return kinds;
    }

    engine::SilentAudioBackend* output = nullptr;
    engine::World world;
    Managers* managers = nullptr;
    SoundManager* sound = nullptr;
    HapticManager* haptics = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* game = nullptr;
    engine::AudioSource* ui = nullptr;
};
