#pragma once

#include <string>
#include <vector>

#include "game/Item.h"
#include "game/MoneyConverter.h"

// The draws the chests share: which catalogue items are still to be won, and the ownership keys
// they are recorded under ("GUN" or "OUTFIT" followed by the item's index in decimal, 1 = owned).
class RewardDraw {
public:
    static std::string GunKey(int i_Index) { return "GUN" + std::to_string(i_Index); }
    static std::string OutfitKey(int i_Index) { return "OUTFIT" + std::to_string(i_Index); }
    static bool IsGunOwned(int i_Index);
    static bool IsOutfitOwned(int i_Index);

    // Regular guns from catalogue position 1 on that are not owned; position 0 is always owned.
    static std::vector<Gun> GunCandidates();
    // Outfits from position 1 on that are not owned.
    static std::vector<Skin> OutfitCandidates();
    // Special guns from special position 1 on whose index is not owned.
    static std::vector<Gun> SpecialGunCandidates();

    // One of the candidates, picked uniformly; the list must not be empty.
    template <class T>
    static const T& Pick(const std::vector<T>& i_Candidates);
    // One of the configured chest money rewards, picked uniformly (zero when none is configured).
    static MoneyConverter RandomMoney();

private:
    static int PickIndex(std::size_t i_Count);
};

template <class T>
const T& RewardDraw::Pick(const std::vector<T>& i_Candidates) {
    return i_Candidates[static_cast<std::size_t>(PickIndex(i_Candidates.size()))];
}
