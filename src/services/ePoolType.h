#pragma once

#include "services/Utils.h"

// The game's pool types.
enum class ePoolType { PerProject = 0 };

template <>
struct ZorvikSDKSlim::EnumLength<ePoolType> {
    static constexpr int Value = 1;
};

// The type's name as the pool names its holder and copies.
inline const char* PoolTypeName(ePoolType i_Type) {
    switch (i_Type) {
    case ePoolType::PerProject: return "PerProject";
    }
    return "";
}
