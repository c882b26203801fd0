/*
 * Keeps booleans as 1 or 0 in the current world's store. HasKey separates a missing key, which
 * gives i_Default, from a stored 0.
 */
#include "frame/StoredBool.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace ZorvikSDKSlim {

bool StoredBool::GetBool(std::string_view i_Key, bool i_Default) {
    engine::KeyValueStore& store = engine::World::Current().Store();
    if (!store.HasKey(i_Key)) return i_Default;
    return store.GetInt(i_Key, 0) == 1;
}

void StoredBool::SetBool(std::string_view i_Key, bool i_State) {
    engine::World::Current().Store().SetInt(i_Key, i_State ? 1 : 0);
}

} // namespace ZorvikSDKSlim
