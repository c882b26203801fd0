/*
 * Reads and writes one integer setting in the current world's store, handing m_DefaultValue to
 * each read as the fallback.
 */
#include "frame/RemoteIntValue.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace ZorvikSDKSlim {

int32_t RemoteIntValue::Value() const { return engine::World::Current().Store().GetInt(Key, m_DefaultValue); }

void RemoteIntValue::SetValue(const int32_t& i_Value) { engine::World::Current().Store().SetInt(Key, i_Value); }

} // namespace ZorvikSDKSlim
