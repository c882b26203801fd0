#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Shot rule of the duel input.
enum class eMechanics : int32_t { Random = 0, SkillShot = 1 };

// The enumeration's names, indexed by value, as data files write them.
inline constexpr std::array<std::string_view, 2> k_MechanicsNames = {"Random", "SkillShot"};
