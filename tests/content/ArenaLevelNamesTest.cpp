/*
 * Checks that the shipped level list and the arena templates agree, and that a level name without
 * a template is rejected with a message giving its place in the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ArenaBuilder.h"
#include "engine/core/Template.h"
#include "game/ConfigError.h"
#include "game/GameConfig.h"

namespace {

// Turns a ConfigError into its text, with an empty string for an accepted list. Other exceptions
// pass through and fail the test.
std::string CheckError(const std::vector<std::string>& i_Levels) {
    try {
        ArenaBuilder::CheckLevelNames(i_Levels, "game_config.json");
    } catch (const ConfigError& e) {
        return e.what();
    }
    return "";
}

TEST(ArenaLevelNamesTest, EveryLevelMustNameAnArenaTemplate) {
    // The shipped list names the templates the builder makes.
    std::vector<std::string> templates;
    for (const engine::Template& arena : ArenaBuilder::MakeTemplates()) templates.push_back(arena.Name());
    EXPECT_EQ(GameConfig::Instance()->Levels.Levels, templates);
    EXPECT_EQ(CheckError(templates), "");

    const std::string misspelt = CheckError({"ArenaStart", "Arena1v1", "Arena1v2", "Arena1v4"});
    EXPECT_NE(misspelt.find("game_config.json: /Levels/Levels/3: no arena is named \"Arena1v4\""), std::string::npos) << misspelt;
    EXPECT_NE(misspelt.find("ArenaStart, Arena1v1, Arena1v2, Arena1v3"), std::string::npos) << misspelt;
    // Names are compared with case, and the index in the path counts from 0.
    EXPECT_NE(CheckError({"arenastart"}).find("/Levels/Levels/0: "), std::string::npos);
}

} // namespace
