#pragma once

#include <string>
#include <vector>

#include "game/Item.h"
#include "game/MoneyConverter.h"

// Arenas, the weapon and outfit catalogues and the chests' money rewards.
class LevelsVariablesEditor {
public:
    // Names of the arena templates, resolved by the content code: element 0 is the start
    // scene's arena, the elements after it the arenas of the matches.
    std::vector<std::string> Levels;
    std::vector<Gun> Guns;
    std::vector<Skin> Skins;
    std::vector<Gun> SpecialGuns; // only reward chests give these
    std::vector<MoneyConverter> ChestRewardsAmount;

    // Numbers every item by its position. Special guns follow the regular guns, so one weapon
    // index names either list without a clash.
    void SetIndexes();
};
