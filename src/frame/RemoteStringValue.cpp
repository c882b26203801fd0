/*
 * Reads and writes one text setting under Key in the current world's store, passing m_DefaultValue
 * to each read.
 */
#include "frame/RemoteStringValue.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace ZorvikSDKSlim {

std::string RemoteStringValue::Value() const {
    return engine::World::Current().Store().GetString(Key, m_DefaultValue);
}

void RemoteStringValue::SetValue(const std::string& i_Value) { engine::World::Current().Store().SetString(Key, i_Value); }

} // namespace ZorvikSDKSlim
