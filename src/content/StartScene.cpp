#include "content/StartScene.h"

#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "frame/ManagersBase.h"
#include "frame/RemoteSettingsManager.h"
#include "frame/StorageManager.h"

void StartScene::Build(engine::World& i_World) {
    engine::SceneObject& root = i_World.CreateObject("Managers");
    Managers& managers = root.AddComponent<Managers>();

    // Each service sits on a child of its own; the creation hooks run after this builder, in the
    // services' execution order (storage first), whatever order they are added in here.
    managers.Storage = &i_World.CreateObject("StorageManager", &root).AddComponent<StorageManager>();
    managers.RemoteSettings =
        &i_World.CreateObject("RemoteSettingsManager", &root).AddComponent<ZorvikSDKSlim::RemoteSettingsManager>();
    managers.GameManager = &i_World.CreateObject("GameManager", &root).AddComponent<GameManager>();
}
