#pragma once

#include <string>
#include <vector>

#include "engine/render/UiPictureBook.h"

// The game's pictures, drawn by code: an image shows one when its sprite holds the picture's name.
// They are drawn in their natural colours, so their images are white unless a picture is meant to
// be recoloured (the check mark and the rays take their image's colour).
class IconSprites {
public:
    static constexpr const char* k_Chest = "Chest";
    static constexpr const char* k_Wheel = "Wheel";
    static constexpr const char* k_Store = "Store";
    static constexpr const char* k_Trophy = "Trophy";
    static constexpr const char* k_Shield = "Shield";
    static constexpr const char* k_Bullet = "Bullet";
    static constexpr const char* k_Coin = "Coin";
    static constexpr const char* k_Check = "Check";
    static constexpr const char* k_Banknote = "Banknote";
    static constexpr const char* k_Rays = "Rays";
    static constexpr const char* k_Revolver = "Revolver";
    static constexpr const char* k_Profile = "Profile";
    static constexpr const char* k_Video = "Video";
    static constexpr const char* k_StarOn = "StarOn";
    static constexpr const char* k_StarOff = "StarOff";
    static constexpr const char* k_Gear = "Gear";
    // The on-screen barrel: the steel cylinder with its six chamber holes, the cartridge a loaded
    // chamber shows, the pointer over the top chamber and the power bar's needle.
    static constexpr const char* k_Cylinder = "Cylinder";
    static constexpr const char* k_Cartridge = "Cartridge";
    static constexpr const char* k_Pointer = "Pointer";
    static constexpr const char* k_Needle = "Needle";

    // Where the cylinder's chambers lie: their centres this far from its centre and this wide,
    // both as shares of the cylinder's width; chamber i lies i x 60 degrees clockwise from the top.
    static constexpr float k_ChamberDistance = 0.34f;
    static constexpr float k_ChamberSize = 0.25f;

    // Adds every picture to the book, replacing any of the same names.
    static void Register(engine::UiPictureBook& io_Book = engine::UiPictureBook::Shared());
    static std::vector<std::string> Names();
};
