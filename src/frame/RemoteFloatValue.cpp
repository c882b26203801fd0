/*
 * Reads and writes a float under Key in the current world's store, with m_DefaultValue as the
 * fallback.
 */
#include "frame/RemoteFloatValue.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace ZorvikSDKSlim {

float RemoteFloatValue::Value() const { return engine::World::Current().Store().GetFloat(Key, m_DefaultValue); }

void RemoteFloatValue::SetValue(const float& i_Value) { engine::World::Current().Store().SetFloat(Key, i_Value); }

} // namespace ZorvikSDKSlim
