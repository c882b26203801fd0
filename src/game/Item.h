#pragma once

#include <cstdint>
#include <string>

#include "game/MoneyConverter.h"
#include "game/Rarety.h"

// One entry of the weapon or outfit catalogue. Gun and Skin below add nothing to it and share
// this header.
class Item {
public:
    int32_t Index = 0;        // position in its catalogue, set by LevelsVariablesEditor::SetIndexes
    std::string Name;
    std::string Image;        // name of the picture, resolved by the content code
    MoneyConverter Price;     // below zero: owned as soon as the store shows it
    ::Rarety Rarety = ::Rarety::Rare;
};

class Gun : public Item {};

class Skin : public Item {};
