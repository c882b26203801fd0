#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine {

// Conversions between the engine's vectors and rotations and the simulation library's. Both use
// the same quaternion convention (x, y, z, w; rotation q * v * q^-1).
inline btVector3 ToBullet(Vec3 i_V) { return {i_V.x, i_V.y, i_V.z}; }
inline Vec3 FromBullet(const btVector3& i_V) { return {i_V.x(), i_V.y(), i_V.z()}; }
inline btQuaternion ToBullet(Quat i_Q) { return {i_Q.x, i_Q.y, i_Q.z, i_Q.w}; }
inline Quat FromBullet(const btQuaternion& i_Q) { return {i_Q.x(), i_Q.y(), i_Q.z(), i_Q.w()}; }
inline btTransform ToBullet(Quat i_Rotation, Vec3 i_Position) {
    return btTransform(ToBullet(i_Rotation), ToBullet(i_Position));
}

} // namespace engine
