#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeMediationNetwork.h"
#include "ads/AdsManager.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/DateTime.h"
#include "frame/RemoteSettingsManager.h"
#include "frame/StorageManager.h"

// A world with storage and remote settings, and an ads manager over a recording adapter. The
// remote settings come up first, so values the test stores afterwards survive the flush marker.
class AdsManagerFixture : public ::testing::Test {
protected:
    static constexpr float k_Frame = 0.05f;
    inline static const engine::DateTime k_Now = engine::DateTime::FromCivil(2026, 12, 23, 14, 30, 5);

    void SetUp() override {
        world = std::make_unique<engine::World>();
        world->MakeCurrent();
        world->Wall().SetFixed(k_Now);
        storage = StorageManager::Instance();
        ZorvikSDKSlim::RemoteSettingsManager::Instance();
    }
    void TearDown() override {
        for (auto& undo : m_Cleanup) undo();
        world.reset();
    }

    // Adds a listener to a global callback list for the length of the test.
    template <class List, class Handler>
    void Listen(List& io_List, Handler i_Handler) {
        const auto token = io_List.Subscribe(std::move(i_Handler));
        m_Cleanup.push_back([&io_List, token] { io_List.Unsubscribe(token); });
    }

    // A new world over a new store, for the next row of a table.
    void Fresh() {
        world.reset();
        SetUp();
    }

    // The ads manager and its adapter, created together as a scene creates them.
    AdsManager& MakeManager() {
        world->BeginBatch();
        engine::SceneObject& object = world->CreateObject("AdsManager");
        manager = &object.AddComponent<AdsManager>();
        adapter = &world->CreateObject("MediationAdapter", &object).AddComponent<FakeMediationNetwork>();
        world->EndBatch();
        return *manager;
    }

    void SetRemote(const std::string& i_Key, int i_Value) { world->Store().SetInt(i_Key, i_Value); }

    // Steps whole frames of game and real time.
    void Run(double i_Seconds) {
        for (double t = 0; t < i_Seconds - 1e-6; t += k_Frame) world->Step(k_Frame);
    }

    std::unique_ptr<engine::World> world;
    StorageManager* storage = nullptr;
    AdsManager* manager = nullptr;
    FakeMediationNetwork* adapter = nullptr;

private:
    std::vector<std::function<void()>> m_Cleanup;
};
