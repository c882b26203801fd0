#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Rarity of a store or chest item.
enum class Rarety : int32_t { Rare = 0, Epic = 1, Legendary = 2 };

// The enumeration's names, indexed by value: the names reward screens show and data files use.
inline constexpr std::array<std::string_view, 3> k_RaretyNames = {"Rare", "Epic", "Legendary"};
