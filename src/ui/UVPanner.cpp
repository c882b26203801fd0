#include "ui/UVPanner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void UVPanner::OnStart() {
    if (!MeshFilter) MeshFilter = Object().GetComponent<engine::MeshFilter>();
    if (!MeshFilter) return;
    m_Mesh = MeshFilter->MakeOwnCopy();
    if (!m_Mesh) return;
    m_TextureCoordinates = m_Mesh->TextureCoordinates;
    for (engine::Vec2& uv : m_TextureCoordinates) uv = {uv.x * UVScale.x, uv.y * UVScale.y};
    m_Mesh->TextureCoordinates = m_TextureCoordinates;
}

void UVPanner::OnFrame() {
    // The copy lives as long as the holder keeps it; a holder given another mesh since is left alone.
    if (!m_Mesh || !MeshFilter || MeshFilter->SharedMesh().get() != m_Mesh) return;
    const engine::Vec2 step = UVPanDirection * (AnimationSpeed * GetWorld().Time().FrameDelta());
    for (engine::Vec2& uv : m_TextureCoordinates) uv = uv + step;
    m_Mesh->TextureCoordinates = m_TextureCoordinates;
}
