/*
 * Builds the match flow for the screen tests: tuning, storage, game manager, screen controller and
 * an object for each reference in the tables below. SetUp() installs the tuning, prepares storage,
 * wires everything in one batch and runs a frame, with two hooks that let a derived fixture change
 * tuning and stored values first. Tests then call the controller or the game, advance time with
 * Frames() or Seconds(), and read results through Root(), Label() and Duelist(). The frame step is
 * fixed, so timings repeat from run to run.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "engine/core/World.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "ui/UiManager.h"

// A world with storage, the match flow and the screen controller as the start scene would have
// them: four arena templates (the start arena without duelists, then 2, 3 and 4 duelists, the
// first one human) and one root object or label per screen-controller reference.
class FlowFixture : public ::testing::Test {
protected:
    using ObjectField = engine::Ref<engine::SceneObject> UiManager::*;
    using LabelField = engine::Ref<engine::UiLabel> UiManager::*;

    static constexpr float k_Frame = 1.0f / 60.0f;

    // Every scene-object reference of the screen controller, by field name.
    static const std::vector<std::pair<std::string, ObjectField>>& ObjectFields() {
        // Built once and shared by the tests. SetUp() creates one object per entry, stores it in
        // the controller through the member pointer and files it under the name, so a reference
        // without an entry here is not set by this fixture and cannot be found by Root().
        static const std::vector<std::pair<std::string, ObjectField>> k_Fields = {
            {"StartScreenCanvas", &UiManager::StartScreenCanvas},
            {"TournamentLevelSelectCanvas", &UiManager::TournamentLevelSelectCanvas},
            {"GameWonCanvas", &UiManager::GameWonCanvas},
            {"GameLostCanvas", &UiManager::GameLostCanvas},
            {"GameDrawCanvas", &UiManager::GameDrawCanvas},
            {"GameDrawSurvivorsCanvas", &UiManager::GameDrawSurvivorsCanvas},
            {"BetCanvas", &UiManager::BetCanvas},
            {"InGameCanvas", &UiManager::InGameCanvas},
            {"TapToStartCanvas", &UiManager::TapToStartCanvas},
            {"ShopCanvas", &UiManager::ShopCanvas},
            {"TryItOnceCanvas", &UiManager::TryItOnceCanvas},
            {"ShopButtonCanvas", &UiManager::ShopButtonCanvas},
            {"PowerUpsCanvas", &UiManager::PowerUpsCanvas},
            {"RewardVideoCanvas", &UiManager::RewardVideoCanvas},
            {"NameSelectCanvas", &UiManager::NameSelectCanvas},
            {"TournamentMatchWinCanvas", &UiManager::TournamentMatchWinCanvas},
            {"TournamentWinCanvas", &UiManager::TournamentWinCanvas},
            {"TournamentRoundCanvas", &UiManager::TournamentRoundCanvas},
            {"TournamentFailedCanvas", &UiManager::TournamentFailedCanvas},
            {"TournamentTopUICanvas", &UiManager::TournamentTopUICanvas},
            {"HappyWheelCanvas", &UiManager::HappyWheelCanvas},
            {"SpinAndTrophyButtonCanvas", &UiManager::SpinAndTrophyButtonCanvas},
            {"ChestsCanvas", &UiManager::ChestsCanvas},
            {"ExtraBulettYesNoCanvas", &UiManager::ExtraBulettYesNoCanvas},
            {"ShieldYesNoCanvas", &UiManager::ShieldYesNoCanvas},
            {"TournamentHeaderCanvas", &UiManager::TournamentHeaderCanvas},
            {"TournamentRewardChestCanvas", &UiManager::TournamentRewardChestCanvas},
            {"ClaimButton", &UiManager::ClaimButton},
            {"DoubleButton", &UiManager::DoubleButton},
            {"TripleButton", &UiManager::TripleButton},
            {"TapToLoad", &UiManager::TapToLoad},
            {"SwipeToRoll", &UiManager::SwipeToRoll},
            {"TapToShoot", &UiManager::TapToShoot},
            {"TournamentReviveButton", &UiManager::TournamentReviveButton},
            {"PVPReviveButton", &UiManager::PVPReviveButton},
            {"RewardVideoNoThanksButton", &UiManager::RewardVideoNoThanksButton},
            {"RewardVideoYesButton", &UiManager::RewardVideoYesButton},
            {"GetReady", &UiManager::GetReady},
            {"CountDownHolder", &UiManager::CountDownHolder},
            {"DuelTimer", &UiManager::DuelTimer},
            {"Barell", &UiManager::Barell},
            {"InGameWinAmount", &UiManager::InGameWinAmount},
            {"ReviveRewardVideoCanvas", &UiManager::ReviveRewardVideoCanvas},
            {"ExtraBulletButton", &UiManager::ExtraBulletButton},
            {"ShieldButton", &UiManager::ShieldButton},
        };
        return k_Fields;
    }

    // The same scheme for labels, except that these objects are not filed by name: Label() reaches
    // them by member pointer, and Root(), ActiveRoots() and SetAllRoots() leave them out.
    static const std::vector<std::pair<std::string, LabelField>>& LabelFields() {
        static const std::vector<std::pair<std::string, LabelField>> k_Fields = {
            {"RoundText", &UiManager::RoundText},
            {"RoundTextTournament", &UiManager::RoundTextTournament},
            {"RoundTextDrawPanel", &UiManager::RoundTextDrawPanel},
            {"OwnedMoney", &UiManager::OwnedMoney},
            {"BetAmount", &UiManager::BetAmount},
            {"BetAmountInGame", &UiManager::BetAmountInGame},
            {"BetAmountBetCanvas", &UiManager::BetAmountBetCanvas},
            {"WinAmountText", &UiManager::WinAmountText},
            {"NumberOfEnemiesText", &UiManager::NumberOfEnemiesText},
            {"NumberOfSurviorsText", &UiManager::NumberOfSurviorsText},
            {"CountdownText", &UiManager::CountdownText},
            {"CountryNameTextRoundWin", &UiManager::CountryNameTextRoundWin},
            {"CountryNameTopUI", &UiManager::CountryNameTopUI},
            {"TournamentProgressButtonText", &UiManager::TournamentProgressButtonText},
            {"RoundTextTournamentTop", &UiManager::RoundTextTournamentTop},
            {"MatchTextTournamentTop", &UiManager::MatchTextTournamentTop},
            {"PlayerCountryNameSelectText", &UiManager::PlayerCountryNameSelectText},
            {"RoundWinMatchText", &UiManager::RoundWinMatchText},
        };
        return k_Fields;
    }

    // Order matters: the tuning is installed and the stored values are written before the game
    // manager and the controller are created, so both find them when they start.
    void SetUp() override {
        world.MakeCurrent();
        auto tuning = std::make_unique<GameConfig>();
        tuning->Levels.Levels = {"ArenaStart", "Arena1v1", "Arena1v2", "Arena1v3"};
        tuning->Player.Countries = {Country{"Avalon", StripeFlag{eFlagOrientation::Horizontal, {engine::Color::Clear()}}, "West"},
                                    Country{"Brigadoon", StripeFlag{eFlagOrientation::Vertical, {engine::Color::Clear()}}, "West"},
                                    Country{"Cockaigne", StripeFlag{eFlagOrientation::Vertical, {engine::Color::Clear(), engine::Color::Clear()}}, "East"}};
        tuning->HUD.UiDefaultDelay = 1.0f;
        tuning->Input.MaxWinStreak = {1000, 1000};
        ConfigureGame(*tuning);
        // The plain pointer is taken before ownership moves into GameConfig; it stays usable until
        // TearDown() clears the instance.
        config = tuning.get();
        GameConfig::SetInstance(std::move(tuning));
        storage = StorageManager::Instance();
        ConfigureStorage(*storage);

        world.BeginBatch();
        game = &world.CreateObject("GameManager").AddComponent<GameManager>();
        // In the order of the level names in the tuning, each with one duelist more than its name
        // has opponents; the start arena has none.
        game->LevelTemplates = {Arena("ArenaStart", 0), Arena("Arena1v1", 2), Arena("Arena1v2", 3), Arena("Arena1v3", 4)};
        engine::SceneObject& uiObject = world.CreateObject("UiManager");
        ui = &uiObject.AddComponent<UiManager>();
        for (const auto& [name, field] : ObjectFields()) {
            engine::SceneObject& root = world.CreateObject(name);
            ui->*field = &root;
            m_Objects.emplace_back(name, &root);
        }
        for (const auto& [name, field] : LabelFields()) ui->*field = &world.CreateObject(name).AddComponent<engine::UiLabel>();
        ui->NameInputField = &world.CreateObject("NameInputField").AddComponent<engine::UiTextInput>();
        ui->PlayerCountryFlagSelect = &world.CreateObject("PlayerCountryFlagSelect").AddComponent<UiFlagImage>();
        world.EndBatch();
        Frames(1);
    }

    // Keeps this test's tuning from reaching the next one; config must not be used after this.
    void TearDown() override { GameConfig::SetInstance(nullptr); }

    // Hooks for a test's own tuning and stored values before the services start.
    virtual void ConfigureGame(GameConfig&) {}
    // An override replaces this body, so it has to set the player name itself if the test needs
    // one.
    virtual void ConfigureStorage(StorageManager& i_Storage) { i_Storage.SetPlayerName("Tester"); }

    // An arena whose duelists are the ordered children of its root, the first one human.
    static engine::Template Arena(std::string i_Name, int i_Duelists) {
        // The count is captured by value because the builder runs when the template is
        // instantiated, after Arena() has returned.
        return engine::Template(i_Name, [i_Duelists](engine::SceneObject& i_Root) {
            for (int i = 0; i < i_Duelists; ++i) {
                engine::SceneObject& duelist = i_Root.GetWorld().CreateObject("Duelist" + std::to_string(i), &i_Root);
                duelist.AddComponent<PlayerController>().IsAi = i > 0;
            }
        });
    }

    void Frames(int i_Count) {
        for (int i = 0; i < i_Count; ++i) world.Step(k_Frame);
    }
    // Adds a frame so that a wait is not cut short: 1.0f / k_Frame comes out just under 60 and is
    // cut to 59, and the added frame makes it 60. Other lengths can run up to a frame over, so
    // checks near a deadline need some margin.
    void Seconds(float i_Seconds) { Frames(static_cast<int>(i_Seconds / k_Frame) + 1); }

    // Throws on an unknown name, so a misspelled one fails the test instead of yielding a null
    // object.
    engine::SceneObject& Root(const std::string& i_Name) const {
        for (const auto& [name, object] : m_Objects)
            if (name == i_Name) return *object;
        throw std::out_of_range(i_Name);
    }
    // Follows the reference without a check, so the field must have been set here or by a derived
    // fixture.
    engine::UiLabel& Label(LabelField i_Field) const { return *(ui->*i_Field); }

    // Names of the screen-controller objects that are active.
    std::set<std::string> ActiveRoots() const {
        // Looks at each object's own switch, and the sorted set lets a test compare the whole
        // screen state with names listed in any order.
        std::set<std::string> active;
        for (const auto& [name, object] : m_Objects)
            if (object->ActiveSelf()) active.insert(name);
        return active;
    }
    void SetAllRoots(bool i_Active) {
        for (const auto& [name, object] : m_Objects) object->SetActive(i_Active);
    }

    // The index follows the order in the arena, 0 being the human; at() throws when the list has
    // fewer duelists.
    PlayerController& Duelist(std::size_t i_Index) const { return *game->PlayerList.at(i_Index); }
    std::string ArenaName() const { return game->CurrentLevel ? game->CurrentLevel->Name() : std::string(); }

    // Splits the coins over the last two arguments, thousands and the rest below a thousand: 1234
    // becomes 1 and 234. Amounts from a million up would put 1000 or more in the thousands, so
    // keep test amounts under that.
    static MoneyConverter Money(int32_t i_Coins) { return MoneyConverter(0, 0, 0, 0, 0, 0, i_Coins / 1000, i_Coins % 1000); }
    static std::string MoneyOf(const MoneyConverter& i_Amount) { return "$" + i_Amount.GetString(); }

    engine::World world;
    // None of these pointers owns its target; game and ui live in the world, config in GameConfig.
    StorageManager* storage = nullptr;
    GameManager* game = nullptr;
    UiManager* ui = nullptr;
    GameConfig* config = nullptr;

private:
    std::vector<std::pair<std::string, engine::SceneObject*>> m_Objects;
};
