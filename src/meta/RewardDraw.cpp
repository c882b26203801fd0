/*
 * Builds lists of still unowned catalogue items by reading one stored integer per item, and draws
 * from such a list or from the configured money rewards. Callers fetch the candidates, check that
 * there are some, then pass them to Pick. The lists are copies built afresh on each call, so a
 * newly recorded item is missing from the next one.
 */
#include "meta/RewardDraw.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/GameConfig.h"

namespace {

const GameConfig& Config() {
    if (const GameConfig* config = GameConfig::Instance()) return *config;
    static const GameConfig k_Defaults;
    return k_Defaults;
}

bool Owned(const std::string& i_Key) { return engine::World::Current().Store().GetInt(i_Key, 0) == 1; }

} // namespace

bool RewardDraw::IsGunOwned(int i_Index) { return Owned(GunKey(i_Index)); }
bool RewardDraw::IsOutfitOwned(int i_Index) { return Owned(OutfitKey(i_Index)); }

std::vector<Gun> RewardDraw::GunCandidates() {
    const std::vector<Gun>& guns = Config().Levels.Guns;
    std::vector<Gun> candidates;
    for (std::size_t i = 1; i < guns.size(); ++i)
        if (engine::World::Current().Store().GetInt(GunKey(static_cast<int>(i)), 0) == 0) candidates.push_back(guns[i]);
    return candidates;
}

std::vector<Skin> RewardDraw::OutfitCandidates() {
    const std::vector<Skin>& skins = Config().Levels.Skins;
    std::vector<Skin> candidates;
    for (std::size_t i = 1; i < skins.size(); ++i)
        if (engine::World::Current().Store().GetInt(OutfitKey(static_cast<int>(i)), 0) == 0)
            candidates.push_back(skins[i]);
    return candidates;
}

std::vector<Gun> RewardDraw::SpecialGunCandidates() {
    const std::vector<Gun>& special = Config().Levels.SpecialGuns;
    std::vector<Gun> candidates;
    // Ownership goes by the gun's own Index, not by i: a special gun at position 2 with Index 14
    // is looked up as GUN14.
    for (std::size_t i = 1; i < special.size(); ++i)
        if (engine::World::Current().Store().GetInt(GunKey(special[i].Index), 0) == 0) candidates.push_back(special[i]);
    return candidates;
}

MoneyConverter RewardDraw::RandomMoney() {
    const std::vector<MoneyConverter>& amounts = Config().Levels.ChestRewardsAmount;
    if (amounts.empty()) {
        engine::Log::Error("RewardDraw: Levels.ChestRewardsAmount is empty, so a chest has nothing to give");
        return MoneyConverter();
    }
    return amounts[static_cast<std::size_t>(PickIndex(amounts.size()))];
}

// The result serves as a list index, so a count of 4 calls for 0 to 3. A count of 0 has no valid
// index, which is why RandomMoney tests for an empty list first.
int RewardDraw::PickIndex(std::size_t i_Count) { return engine::Random::Range(0, static_cast<int32_t>(i_Count)); }
