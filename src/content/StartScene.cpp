#include "content/StartScene.h"

#include "ads/AdsManager.h"
#include "ads/MediationAdapter.h"
#include "ads/MediationBanner.h"
#include "ads/MediationInterstitial.h"
#include "ads/MediationRewardVideo.h"
#include "content/ArenaBuilder.h"
#include "content/ScreensBuilder.h"
#include "content/UiWidgetFactory.h"
#include "duel/CameraBehaviour.h"
#include "duel/GameManager.h"
#include "duel/InputManager.h"
#include "duel/OrthographicCamera.h"
#include "engine/core/World.h"
#include "frame/ManagersBase.h"
#include "frame/RemoteSettingsManager.h"
#include "frame/StorageManager.h"
#include "game/GameSettings.h"
#include "ui/AdvertOverlay.h"
#include "ui/UiManager.h"

void StartScene::Build(engine::World& i_World) {
    engine::SceneObject& root = i_World.CreateObject("Managers");
    Managers& managers = root.AddComponent<Managers>();

    // Each service sits on a child of its own; the creation hooks run after this builder, in the
    // services' execution order (storage first), whatever order they are added in here.
    managers.Storage = &i_World.CreateObject("StorageManager", &root).AddComponent<StorageManager>();
    managers.RemoteSettings =
        &i_World.CreateObject("RemoteSettingsManager", &root).AddComponent<ZorvikSDKSlim::RemoteSettingsManager>();
    // The ads manager finds its mediation adapter, with one part per ad kind, among its children.
    engine::SceneObject& adsObject = i_World.CreateObject("AdsManager", &root);
    managers.Ads = &adsObject.AddComponent<AdsManager>();
    engine::SceneObject& adapterObject = i_World.CreateObject("MediationAdapter", &adsObject);
    adapterObject.AddComponent<MediationAdapter>().SettingsSource = [] {
        GameSettings* settings = GameSettings::Instance();
        return settings ? &settings->AdsMediation : nullptr;
    };
    i_World.CreateObject("MediationBanner", &adapterObject).AddComponent<MediationBanner>();
    i_World.CreateObject("MediationInterstitial", &adapterObject).AddComponent<MediationInterstitial>();
    i_World.CreateObject("MediationRewardVideo", &adapterObject).AddComponent<MediationRewardVideo>();

    GameManager& game = i_World.CreateObject("GameManager", &root).AddComponent<GameManager>();
    managers.GameManager = &game;
    game.LevelTemplates = ArenaBuilder::MakeTemplates();
    i_World.CreateObject("InputManager", &root).AddComponent<InputManager>();

    // The camera looks down at the table from behind the human.
    engine::SceneObject& rig = i_World.CreateObject("CameraRig");
    engine::SceneObject& lens = i_World.CreateObject("MainCamera", &rig);
    lens.SetPosition({0.0f, 9.0f, -11.0f});
    lens.LookAt({0.0f, 1.0f, 0.0f});
    OrthographicCamera& camera = lens.AddComponent<OrthographicCamera>();
    CameraBehaviour& behaviour = rig.AddComponent<CameraBehaviour>();
    behaviour.MainCamera = &camera;
    game.MainCamera = &behaviour;

    UiManager& ui = ScreensBuilder::Build(i_World, i_World.CreateObject("UI"), game);
    BuildAdvertOverlay(i_World, ui.Object());
}

void StartScene::BuildAdvertOverlay(engine::World& i_World, engine::SceneObject& i_Canvas) {
    // Over every screen while an advert plays.
    UiWidgetFactory widgets(i_World);
    engine::SceneObject& screen = widgets.Screen("AdvertCanvas", i_Canvas, 1000, engine::Color(0.02f, 0.02f, 0.05f, 0.96f));
    AdvertOverlay& overlay = i_Canvas.AddComponent<AdvertOverlay>();
    overlay.Panel = &screen;
    const engine::Vec2 centre{0.5f, 0.5f};
    overlay.Title = &widgets.Label("AdvertTitle", screen, UiWidgetFactory::At(centre, {0.0f, 300.0f}, {900.0f, 160.0f}),
                                   "Advert", 84, engine::Color(1.0f, 0.8f, 0.2f));
    overlay.CountDown = &widgets.Label("AdvertCountDown", screen,
                                       UiWidgetFactory::At(centre, {0.0f, 60.0f}, {900.0f, 140.0f}), "", 64);
    overlay.CloseButton = &widgets.Button("AdvertCloseButton", screen,
                                          UiWidgetFactory::At(centre, {0.0f, -300.0f}, {500.0f, 170.0f}), "Close",
                                          engine::Color(0.35f, 0.37f, 0.42f));
    screen.SetActive(false);
}
