/*
 * Registers the start scene as a set of stages and the loading scene as one build function.
 */
#include "content/SceneCatalog.h"

#include "content/LoadingScene.h"
#include "content/StartScene.h"
#include "engine/core/World.h"

void SceneCatalog::Register(engine::World& i_World) {
    i_World.RegisterScene(k_StartScene, StartScene::Stages());
    i_World.RegisterScene(k_LoadingScene, LoadingScene::Build);
}
