#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsManager.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "frame/RemoteSettingsManager.h"
#include "frame/StorageManager.h"
#include "game/GameSettings.h"
#include "sdk/analyticssink/EventSink.h"

// A world with storage, remote settings and an analytics manager whose services record into a
// fresh folder; the sinks are read back as the services saw the calls.
class AnalyticsFixture : public ::testing::Test {
protected:
    static constexpr float k_Frame = 0.05f;

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("rd-analytics-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        sdk::analytics::EventSink::SetFolder(folder);
        engine::Platform::SetDeviceUniqueIdentifier("device-under-test");
        // The construction defaults: no keys, no ids.
        GameSettings::SetInstance(std::make_unique<GameSettings>());
        world = std::make_unique<engine::World>();
        world->MakeCurrent();
        storage = StorageManager::Instance();
        ZorvikSDKSlim::RemoteSettingsManager::Instance();
    }
    void TearDown() override {
        world.reset();
        sdk::analytics::EventSink::SetFolder({});
        std::filesystem::remove_all(folder);
    }

    // The manager, configured before its creation hook runs.
    AnalyticsManager& MakeManager(eAnalyticsServices i_Services = eAnalyticsServices::ALL) {
        world->BeginBatch();
        manager = &world->CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        manager->AnalyticsServices = i_Services;
        world->EndBatch();
        return *manager;
    }

    void Run(double i_Seconds) {
        for (double t = 0; t < i_Seconds - 1e-6; t += k_Frame) world->Step(k_Frame);
    }

    // Every line of a service's sink.
    std::vector<nlohmann::json> Lines(const std::string& i_Sink) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder / (i_Sink + ".jsonl"));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The lines of one call kind.
    std::vector<nlohmann::json> Calls(const std::string& i_Sink, const std::string& i_Call) const {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& line : Lines(i_Sink))
            if (line["call"] == i_Call) found.push_back(line);
        return found;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::World> world;
    StorageManager* storage = nullptr;
    AnalyticsManager* manager = nullptr;
};
