#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/Rarety.h"

namespace engine {
class UiPictureBook;
}

// How the catalogue's weapons and outfits look, shared by their store pictures and their models
// on the table, and the pictures of the rewards: the chests closed and open, the gold bar, the
// prize wheel and its pointer. A weapon's or outfit's look follows from its index alone, so its
// picture and its model always match.
class ItemLooks {
public:
    static constexpr const char* k_ChestOpen = "ChestOpen";
    static constexpr const char* k_GoldChest = "GoldChest";
    static constexpr const char* k_GoldChestOpen = "GoldChestOpen";
    static constexpr const char* k_CosmeticChest = "CosmeticChest";
    static constexpr const char* k_CosmeticChestOpen = "CosmeticChestOpen";
    static constexpr const char* k_GoldBar = "GoldBar";
    // Eight segments; segment k is centred k x 45 degrees clockwise from the top.
    static constexpr const char* k_PrizeWheel = "PrizeWheel";
    static constexpr const char* k_WheelPointer = "WheelPointer";
    static constexpr const char* k_Badge = "Badge";

    struct GunLook {
        engine::Color Metal;
        engine::Color Trim;
        engine::Color Grip;
    };
    struct OutfitLook {
        engine::Color Coat;
        engine::Color Trim;
        engine::Color Hat;
    };
    static GunLook ForGun(int i_Index);
    static OutfitLook ForOutfit(int i_Index);
    static engine::Color ForRarety(Rarety i_Rarety);

    // Adds the reward pictures, and a picture for every weapon and outfit of the loaded catalogue
    // under the item's image name.
    static void Register(engine::UiPictureBook& io_Book);
};
