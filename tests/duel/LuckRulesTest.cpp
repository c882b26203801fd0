#include "DuelFixture.h"

#include "engine/random/Random.h"

namespace duel_test {
namespace {

using LuckRulesTest = DuelFixture;

struct LevelCase {
    int level;
    float human;
    float bot;
};

// The defaults of the tuning asset: the human loses 5 a level up to level 4, drops to 55 at the
// switch level (five steps of A already counted) and 1 a level after it down to 30; the bots gain
// 5 a level from 30 up to 80.
TEST_F(LuckRulesTest, LevelTableWithTheDefaults) {
    for (const LevelCase& c : {LevelCase{1, 80, 35}, LevelCase{4, 65, 50}, LevelCase{5, 55, 55}, LevelCase{10, 50, 80},
                               LevelCase{29, 31, 80}, LevelCase{30, 30, 80}, LevelCase{60, 30, 80}}) {
        SCOPED_TRACE(c.level);
        EXPECT_FLOAT_EQ(PlayerController::PlayerLevelLuck(c.level), c.human);
        EXPECT_FLOAT_EQ(PlayerController::BotLuck(c.level), c.bot);
    }
}

// The duelists take their luck from the stored high-score level when the arena is built.
TEST_F(LuckRulesTest, ArenaDuelistsTakeTheirLuckFromTheStoredLevel) {
    storage->SetHighScoreLevel(4);
    BuildArena(3);
    EXPECT_FLOAT_EQ(Duelist(0).Luck, 65.0f);
    EXPECT_FLOAT_EQ(Duelist(1).Luck, 50.0f);
    EXPECT_FLOAT_EQ(Duelist(2).Luck, 50.0f);
}

struct StoredCase {
    const char* what;
    bool lostLastMatch;
    int winStreak;
    float humanLuck;
};

// MaxWinStreak is (3, 6): a streak below 3 never triggers the rule, one of 6 always does. The streak
// rule comes after the loss rule and its 0 stands; the bots are never touched.
TEST_F(LuckRulesTest, LossAndStreakRules) {
    for (const StoredCase& c : {StoredCase{"neither", false, 2, 80}, StoredCase{"lost last match", true, 0, 100},
                                StoredCase{"long streak", false, 6, 0}, StoredCase{"both", true, 6, 0},
                                StoredCase{"lost, short streak", true, 2, 100}}) {
        SCOPED_TRACE(c.what);
        storage->SetLostLastMatch(c.lostLastMatch);
        storage->SetWinStreak(c.winStreak);
        engine::SceneObject& arena = BuildArena(2);
        EXPECT_FLOAT_EQ(Duelist(0).Luck, c.humanLuck);
        EXPECT_FLOAT_EQ(Duelist(1).Luck, 35.0f);
        world->Destroy(arena);
        world->FlushDestroyed();
    }
}

// Between the ends of MaxWinStreak the limit is drawn anew for every match: a streak of 4 reaches
// a limit of 3 or 4 and misses 5 or 6, so over many matches about half of them give luck 0.
TEST_F(LuckRulesTest, StreakLimitIsDrawnFromTheWholeRange) {
    storage->SetWinStreak(4);
    int zeroed = 0;
    constexpr int k_Matches = 400;
    for (int i = 0; i < k_Matches; ++i) {
        engine::SceneObject& arena = BuildArena(2);
        if (Duelist(0).Luck == 0.0f) ++zeroed;
        world->Destroy(arena);
        world->FlushDestroyed();
    }
    EXPECT_NEAR(static_cast<double>(zeroed) / k_Matches, 0.5, 0.08);
}

TEST_F(LuckRulesTest, NamesAndFlagsOfTheDuelists) {
    storage->SetPlayerName("Rin");
    storage->SetPlayerCountry(1);
    gm->IsPVP = false;
    gm->SelectedCountrySprite.Stripes = {engine::Color::White()};
    BuildArena(2);
    EXPECT_EQ(Duelist(0).NameText->Text(), "Rin");
    EXPECT_EQ(Duelist(0).FlagImage->Flag().Stripes, config->Player.Countries[1].Flag.Stripes);
    EXPECT_TRUE(Duelist(0).FlagImage->Object().ActiveSelf());
    const std::string& botName = Duelist(1).NameText->Text();
    EXPECT_TRUE(botName == "Ace" || botName == "Bolt" || botName == "Cobra") << botName;
    // In a tournament the bots carry the stage's country.
    EXPECT_EQ(Duelist(1).FlagImage->Flag().Stripes, gm->SelectedCountrySprite.Stripes);
    // Both barrels serve their duelists; the bot's own barrel waits hidden for its round.
    EXPECT_EQ(Duelist(0).UICylender.Get(), sharedBarell);
    EXPECT_EQ(sharedBarell->Player.Get(), &Duelist(0));
    EXPECT_FALSE(Duelist(1).UICylender->Object().ActiveSelf());
}

TEST_F(LuckRulesTest, UnnamedPlayerShowsPlayerAndFourDigits) {
    config->HUD.ShowFlag = true;
    config->HUD.ShowNameText = false;
    BuildArena(2);
    const std::string& name = Duelist(0).NameText->Text();
    ASSERT_EQ(name.size(), 11u) << name;
    EXPECT_EQ(name.substr(0, 7), "Player#");
    const int number = std::stoi(name.substr(7));
    EXPECT_GE(number, 1000);
    EXPECT_LE(number, 9998);
    // Without names the flag goes too.
    EXPECT_FALSE(Duelist(0).NameText->Object().ActiveSelf());
    EXPECT_FALSE(Duelist(0).FlagImage->Object().ActiveSelf());
}

} // namespace
} // namespace duel_test
