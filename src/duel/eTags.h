#pragma once

#include <cstdint>
#include <string>

// Tags a trigger can look for. The enumeration has no members in this game; a value's name text is
// its decimal number, as for any value without a name.
enum class eTags : int32_t {};

inline std::string eTagsName(eTags i_Tag) { return std::to_string(static_cast<int32_t>(i_Tag)); }
