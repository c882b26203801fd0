/*
 * Keeps a boolean as an integer in the current world's store; a stored 2 would therefore read as
 * false.
 */
#include "frame/RemoteBoolValue.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace ZorvikSDKSlim {

bool RemoteBoolValue::Value() const {
    return engine::World::Current().Store().GetInt(Key, m_DefaultValue ? 1 : 0) == 1;
}

void RemoteBoolValue::SetValue(const bool& i_Value) { engine::World::Current().Store().SetInt(Key, i_Value ? 1 : 0); }

} // namespace ZorvikSDKSlim
