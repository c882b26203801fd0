#include "content/StartScene.h"

#include "ads/AdsBannerBgPanel.h"
#include "ads/AdsDebugButtons.h"
#include "ads/AdsScreensDummy.h"
#include "ads/CrossPromoVid.h"
#include "ads/VideoAdPlayerChunks.h"
#include "ads/AdsManager.h"
#include "ads/BannerHelpManager.h"
#include "ads/ScreensAboveBanner.h"
#include "analytics/AnalyticsManager.h"
#include "ads/MediationAdapter.h"
#include "ads/MediationBanner.h"
#include "ads/MediationInterstitial.h"
#include "ads/MediationRewardVideo.h"
#include "content/ArenaBuilder.h"
#include "content/IconSprites.h"
#include "content/ScreenPalette.h"
#include "content/ScreenMotion.h"
#include "content/ScreensBuilder.h"
#include "content/SoundBindings.h"
#include "content/UiWidgetFactory.h"
#include "duel/CameraBehaviour.h"
#include "duel/GameManager.h"
#include "duel/InputManager.h"
#include "duel/OrthographicCamera.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/video/VideoPlayer.h"
#include "engine/ui/UiScreen.h"
#include "frame/ManagersBase.h"
#include "frame/RemoteSettingsManager.h"
#include "frame/StorageManager.h"
#include "game/GameSettings.h"
#include "ui/AdBannerOverlay.h"
#include "ui/AdvertOverlay.h"
#include "ui/Fps.h"
#include "ui/MenuManagerBase.h"
#include "ui/MenuScreenBase.h"
#include "ui/MenuScreensRefs.h"
#include "ui/Screen_Settings.h"
#include "ui/SplashScreenManager.h"
#include "ui/UiManager.h"
#include "services/InteractionManager.h"
#include "services/RateUsPopUp.h"
#include "services/Utils.h"
#include "ui/VideoUnavailableToast.h"

#include <memory>

namespace {
// The point the camera looks at, and how far back it stands (any distance in front of the arena
// shows the same orthographic view).
constexpr engine::Vec3 k_CameraAim{0.0f, 0.73f, 0.0f};
constexpr float k_CameraDistance = 15.0f;
} // namespace

void StartScene::Build(engine::World& i_World) {
    for (const auto& stage : Stages()) stage(i_World);
}

std::vector<std::function<void(engine::World&)>> StartScene::Stages() {
    // Four stages, so a background load builds the scene over four frames; the pieces one stage
    // makes are handed to the next through the shared parts.
    auto parts = std::make_shared<Parts>();
    return {
        [parts](engine::World& w) { BuildServices(w, *parts); },
        [parts](engine::World& w) { BuildCamera(w, *parts->Game); },
        [parts](engine::World& w) { parts->Ui = &ScreensBuilder::Build(w, w.CreateObject("UI"), *parts->Game); },
        [parts](engine::World& w) {
            UiManager& ui = *parts->Ui;
            ScreenMotion::Decorate(ui.Object());
            BuildCrossPromo(w, *ui.StartScreenCanvas);
            BuildBannerOverlay(w, ui.Object());
            BuildAdvertOverlay(w, ui.Object());
            BuildVideoUnavailableToast(w, ui.Object());
            BuildRateUsPopup(w, ui.Object());
            BuildFrameRateOverlay(w, ui.Object());
            BuildAdsDebugPanel(w, ui);
            BuildMenuScreens(w, *parts->Root, ui.Object());
            SoundBindings::BindStartScene(w, *parts->Root, *parts->Registry, ui);
            // The access point to the rate-us popup, for tools and debugging.
            InteractionManager& interaction =
                w.CreateObject("InteractionManager", parts->Root).AddComponent<InteractionManager>();
            interaction.RateUsPopup = ui.Object().GetComponentInChildren<RateUsPopUp>(true);
            if (RateUsPopUp* popup = interaction.RateUsPopup.Get()) interaction.SelectedSchema = popup->SelectedSchema;
            parts->Registry->InteractionManager = &interaction;
        },
    };
}

void StartScene::BuildServices(engine::World& i_World, Parts& o_Parts) {
    engine::SceneObject& root = i_World.CreateObject("Managers");
    o_Parts.Root = &root;
    Managers& managers = root.AddComponent<Managers>();
    o_Parts.Registry = &managers;
    // The splash of the loading scene, kept across the switch, when the game started through it.
    managers.SplashScreen = i_World.FindComponent<ZorvikSDKSlim::SplashScreenManager>(true);

    // Each service sits on a child of its own; the creation hooks run after this builder, in the
    // services' execution order (storage first), whatever order they are added in here.
    managers.Storage = &i_World.CreateObject("StorageManager", &root).AddComponent<StorageManager>();
    managers.RemoteSettings =
        &i_World.CreateObject("RemoteSettingsManager", &root).AddComponent<ZorvikSDKSlim::RemoteSettingsManager>();
    managers.Analytics = &i_World.CreateObject("AnalyticsManager", &root).AddComponent<AnalyticsManager>();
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
    i_World.CreateObject("BannerHelpManager", &root).AddComponent<BannerHelpManager>();
    o_Parts.Game = &game;
}

void StartScene::BuildCamera(engine::World& i_World, GameManager& game) {

    // The camera looks down at the table from behind the human, 40 degrees below the horizon, steep
    // enough that the human's head stays below the pile in the middle of the table. It
    // aims a little above the table so the duelists, the table and the pile lie in the band between
    // the duel screens' top bars and the barrel and power bar at the bottom.
    engine::SceneObject& rig = i_World.CreateObject("CameraRig");
    engine::SceneObject& lens = i_World.CreateObject("MainCamera", &rig);
    lens.SetPosition(k_CameraAim + engine::Vec3{0.0f, 0.6427876f, -0.7660444f} * k_CameraDistance);
    lens.LookAt(k_CameraAim);
    OrthographicCamera& camera = lens.AddComponent<OrthographicCamera>();
    CameraBehaviour& behaviour = rig.AddComponent<CameraBehaviour>();
    behaviour.MainCamera = &camera;
    game.MainCamera = &behaviour;
    // Notes burst up over the table when a match-won reward is opened; switched on for each burst
    // and off again when its notes are gone.
    engine::SceneObject& moneyFx = i_World.CreateObject("MoneyFx", &lens);
    moneyFx.SetLocalPosition({0.0f, -0.4f, k_CameraDistance * 0.8f});
    engine::ParticleBurst& notes = moneyFx.AddComponent<engine::ParticleBurst>();
    notes.Count = 40;
    notes.StartColor = engine::Color(0.30f, 0.72f, 0.36f);
    notes.EndColor = engine::Color(0.30f, 0.72f, 0.36f, 0.0f);
    notes.StartSize = notes.EndSize = 0.12f;
    notes.MinSpeed = 2.0f;
    notes.MaxSpeed = 4.0f;
    notes.ConeAngle = 50.0f;
    notes.GravityFactor = 0.6f;
    notes.MinLifetime = 0.8f;
    notes.MaxLifetime = 1.4f;
    notes.PlayOnEnable = true;
    notes.WhenDone = engine::ParticleBurst::DoneAction::Deactivate;
    moneyFx.SetActive(false);
    behaviour.MoneyFx = &moneyFx;
}

void StartScene::BuildMenuScreens(engine::World& i_World, engine::SceneObject& i_Root, engine::SceneObject& i_Canvas) {
    // The menu layer with its one screen, a welcome card that stays hidden: no flow of the game
    // opens it, controls may through the menu manager.
    using namespace screen_palette;
    const auto At = &UiWidgetFactory::At;
    i_World.CreateObject("MenuManager", &i_Root).AddComponent<MenuManager>();
    UiWidgetFactory widgets(i_World);
    engine::SceneObject& screens = widgets.Node("MenuScreens", i_Canvas, UiWidgetFactory::Fill());
    screens.AddComponent<ZorvikSDKSlim::MenuManagerV1::MenuScreensRefs>();
    engine::SceneObject& welcome = widgets.Screen("Screen_Welcome", screens, 850, engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    engine::SceneObject& card = widgets.Panel("WelcomeCard", welcome, At(k_Center, {0.0f, 0.0f}, {860.0f, 520.0f}), k_Panel).Object();
    widgets.Label("WelcomeTitle", card, At(k_Top, {0.0f, -120.0f}, {760.0f, 120.0f}), "Welcome, duelist!", 72, k_Gold);
    widgets.Label("WelcomeText", card, At(k_Center, {0.0f, -40.0f}, {760.0f, 160.0f}), "Six chambers. One bullet. Good luck.",
                  k_BodyFont);
    welcome.AddComponent<Screen_Welcome>();

    // The settings card: the music and sound-effect switches, each beside its caption, and close.
    engine::SceneObject& settings = widgets.Screen("Screen_Settings", screens, 860, engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    engine::SceneObject& panel =
        widgets.Panel("SettingsCard", settings, At(k_Center, {0.0f, 0.0f}, {860.0f, 760.0f}), k_Panel).Object();
    widgets.Label("SettingsTitle", panel, At(k_Top, {0.0f, -100.0f}, {760.0f, 120.0f}), "Settings", 80, k_Gold);
    widgets.Label("MusicCaption", panel, At(k_Center, {-160.0f, 120.0f}, {420.0f, 110.0f}), "Music", k_BodyFont);
    widgets.Label("SFXCaption", panel, At(k_Center, {-160.0f, -40.0f}, {420.0f, 110.0f}), "Sound effects", k_BodyFont);
    Screen_Settings& screen = settings.AddComponent<Screen_Settings>();
    screen.MusicButton = &widgets.Button("MusicButton", panel, At(k_Center, {240.0f, 120.0f}, {240.0f, 120.0f}),
                                         Screen_Settings::k_On, screen.OnColor, 56);
    screen.SFXButton = &widgets.Button("SFXButton", panel, At(k_Center, {240.0f, -40.0f}, {240.0f, 120.0f}),
                                       Screen_Settings::k_On, screen.OnColor, 56);
    engine::UiButton& close =
        widgets.Button("SettingsCloseButton", panel, At(k_Bottom, {0.0f, 120.0f}, {440.0f, 140.0f}), "Close", k_Neutral, 60);
    engine::Ref<Screen_Settings> shown(&screen);
    screen.MusicButton->Clicked.Subscribe([shown] {
        if (Screen_Settings* live = shown.Get()) live->ToggleMusic();
    });
    screen.SFXButton->Clicked.Subscribe([shown] {
        if (Screen_Settings* live = shown.Get()) live->ToggleSFX();
    });
    close.Clicked.Subscribe([shown] {
        if (Screen_Settings* live = shown.Get()) live->Close();
    });
}

void StartScene::BuildAdsDebugPanel(engine::World& i_World, UiManager& i_Ui) {
    // The advert test buttons, hidden until the start screen's title has been tapped the panel's
    // count of times while the remote test suite switch is on; a column of buttons over everything
    // but a playing advert.
    using namespace screen_palette;
    const auto At = &UiWidgetFactory::At;
    UiWidgetFactory widgets(i_World);
    engine::SceneObject& canvas = i_Ui.Object();
    engine::SceneObject& screen = widgets.Screen("AdsDebugCanvas", canvas, 970, engine::Color(0.0f, 0.0f, 0.0f, 0.8f));
    AdsDebugButtons& panel = screen.AddComponent<AdsDebugButtons>();
    widgets.Label("AdsDebugTitle", screen, At(k_Top, {0.0f, -200.0f}, {900.0f, 100.0f}), "Advert tests", 64, k_Gold);
    struct Entry {
        const char* Name;
        const char* Caption;
        void (AdsDebugButtons::*Action)();
    };
    const Entry entries[] = {
        {"ShowBannerButton", "Show banner", &AdsDebugButtons::ShowBanner},
        {"HideBannerButton", "Hide banner", &AdsDebugButtons::HideBanner},
        {"DestroyBannerButton", "Destroy banner", &AdsDebugButtons::DestroyBanner},
        {"LoadInterstitialButton", "Load interstitial", &AdsDebugButtons::LoadInterstitial},
        {"ShowInterstitialButton", "Show interstitial", &AdsDebugButtons::ShowInterstitial},
        {"ShowRewardVideoButton", "Show rewarded video", &AdsDebugButtons::ShowRewardVideo},
        {"MediationDebuggerButton", "Mediation debugger", &AdsDebugButtons::ShowMediationDebugger},
        {"FailBannerButton", "Fail banner load", &AdsDebugButtons::SimulateFailedBannerLoad},
        {"FailInterstitialButton", "Fail interstitial load", &AdsDebugButtons::SimulateFailedInterstitialLoad},
        {"FailRewardVideoButton", "Fail rewarded load", &AdsDebugButtons::SimulateFailedRewardVideoLoad},
    };
    const engine::Ref<AdsDebugButtons> shown(&panel);
    float y = 560.0f;
    for (const Entry& entry : entries) {
        engine::UiButton& button =
            widgets.Button(entry.Name, screen, At(k_Center, {0.0f, y}, {760.0f, 110.0f}), entry.Caption, k_Neutral, 48);
        button.Clicked.Subscribe([shown, action = entry.Action] {
            if (AdsDebugButtons* live = shown.Get()) (live->*action)();
        });
        y -= 125.0f;
    }
    engine::SceneObject* screenObject = &screen;
    widgets.Button("AdsDebugCloseButton", screen, At(k_Center, {0.0f, y - 20.0f}, {500.0f, 120.0f}), "Close", k_Confirm, 52)
        .Clicked.Subscribe([shown, screenObject] {
            if (shown) screenObject->SetActive(false);
        });
    // The secret tap target: the start screen's title.
    if (engine::SceneObject* start = i_Ui.StartScreenCanvas.Get())
        if (engine::SceneObject* title = start->FindChild("Title"))
            title->AddComponent<engine::UiButton>().Clicked.Subscribe([shown] {
                if (AdsDebugButtons* live = shown.Get()) live->ShowTestSuite();
            });

    // Placeholder advert screens with their close controls, hidden; the ad network shows the real ones.
    AdsScreensDummy& dummy = i_World.CreateObject("AdsScreensDummy", &canvas).AddComponent<AdsScreensDummy>();
    const auto placeholder = [&](const char* i_Name, const char* i_Caption, engine::Ref<engine::SceneObject>& o_Screen,
                                 engine::Ref<engine::UiButton>& o_Close) {
        engine::SceneObject& root = widgets.Screen(i_Name, canvas, 990, engine::Color(0.0f, 0.0f, 0.0f, 0.9f));
        widgets.Label("Caption", root, At(k_Center, {0.0f, 120.0f}, {900.0f, 120.0f}), i_Caption, 64);
        o_Close = &widgets.Button("CloseButton", root, At(k_Center, {0.0f, -120.0f}, {500.0f, 150.0f}), "Close", k_Neutral);
        o_Screen = &root;
        root.SetActive(false);
    };
    placeholder("InterstitialScreen", "Interstitial", dummy.InterstitialScreen, dummy.InterstitialScreenCloseButton);
    placeholder("RewardVideoScreen", "Rewarded video", dummy.RewardVideoScreen, dummy.RewardVideoScreenCloseButton);
    dummy.InterstitialScreenCloseButton->Clicked.Subscribe(&dummy, &AdsScreensDummy::interstitialClosedButtonClick);
    dummy.RewardVideoScreenCloseButton->Clicked.Subscribe(&dummy, &AdsScreensDummy::rewardVideoClosedButtonClick);
}

void StartScene::BuildFrameRateOverlay(engine::World& i_World, engine::SceneObject& i_Canvas) {
    // The frame-rate read-out over everything, hidden until a developer asks for it (F in the window).
    UiWidgetFactory widgets(i_World);
    engine::SceneObject& screen = widgets.Screen(k_FrameRateScreen, i_Canvas, 2000, engine::Color::Clear());
    widgets.Node("Fps", screen, UiWidgetFactory::Fill()).AddComponent<Fps>();
    screen.SetActive(false);
}

void StartScene::BuildAdvertOverlay(engine::World& i_World, engine::SceneObject& i_Canvas) {
    // Over every screen while an advert plays: a card with what plays, the seconds left and the
    // close control, which stays faded until the advert may be closed.
    using namespace screen_palette;
    const auto At = &UiWidgetFactory::At;
    UiWidgetFactory widgets(i_World);
    engine::SceneObject& screen = widgets.Screen("AdvertCanvas", i_Canvas, 1000, engine::Color(0.02f, 0.02f, 0.05f, 0.96f));
    AdvertOverlay& overlay = i_Canvas.AddComponent<AdvertOverlay>();
    overlay.Panel = &screen;
    engine::SceneObject& card = widgets.Panel("AdvertCard", screen, At(k_Center, {0.0f, 60.0f}, {900.0f, 1000.0f}), k_Panel).Object();
    engine::SceneObject& mark =
        widgets.Panel("AdvertMark", card, At(k_TopRight, {-90.0f, -70.0f}, {110.0f, 70.0f}), k_Gold).Object();
    widgets.Label("Text", mark, UiWidgetFactory::Fill(), "Ad", 44, k_Field);
    overlay.Title = &widgets.Label("AdvertTitle", card, At(k_Top, {0.0f, -170.0f}, {760.0f, 140.0f}), "Advert", 84, k_Gold);
    widgets.Picture("AdvertPicture", card, At(k_Center, {0.0f, 90.0f}, {300.0f, 300.0f}), IconSprites::k_Video,
                    engine::Color(0.85f, 0.87f, 0.92f));
    overlay.CountDown =
        &widgets.Label("AdvertCountDown", card, At(k_Center, {0.0f, -150.0f}, {820.0f, 120.0f}), "", 64);
    overlay.CloseButton = &widgets.Button("AdvertCloseButton", card, At(k_Bottom, {0.0f, 150.0f}, {500.0f, 170.0f}),
                                          "Close", k_Neutral);
    screen.SetActive(false);
}

void StartScene::BuildVideoUnavailableToast(engine::World& i_World, engine::SceneObject& i_Canvas) {
    // Over the screens and the banner, under a playing advert: a card near the top, clear of the
    // balance, that says a rewarded video cannot be shown now.
    using namespace screen_palette;
    const auto At = &UiWidgetFactory::At;
    UiWidgetFactory widgets(i_World);
    engine::SceneObject& screen = widgets.Screen("VideoUnavailableCanvas", i_Canvas, 950, engine::Color::Clear());
    VideoUnavailableToast& toast = i_Canvas.AddComponent<VideoUnavailableToast>();
    toast.Panel = &screen;
    engine::SceneObject& card = widgets.Picture("VideoUnavailableCard", screen, At(k_Top, {0.0f, -215.0f}, {760.0f, 110.0f}),
                                                engine::SoftwareRenderer::k_Pill, engine::Color(0.55f, 0.12f, 0.10f, 0.95f))
                                    .Object();
    toast.Text = &widgets.Label("VideoUnavailableText", card, UiWidgetFactory::Fill(), VideoUnavailableToast::k_Text, 52);
    screen.SetActive(false);
}

void StartScene::BuildRateUsPopup(engine::World& i_World, engine::SceneObject& i_Canvas) {
    // Over the screens and the banner, under a playing advert: a card with the title, five stars
    // in a row and the three answers.
    using namespace screen_palette;
    const auto At = &UiWidgetFactory::At;
    UiWidgetFactory widgets(i_World);
    engine::SceneObject& screen = widgets.Screen(k_RateUsScreen, i_Canvas, 960, engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    engine::SceneObject& holder = i_World.CreateObject("RateUsPopUp", &i_Canvas);
    RateUsPopUp& popup = holder.AddComponent<RateUsPopUp>();
    popup.SelectedSchema.StarOn = IconSprites::k_StarOn;
    popup.SelectedSchema.StarOff = IconSprites::k_StarOff;
    popup.Schemas = {popup.SelectedSchema};
    popup.CanvasRoot = &screen;
    engine::UiImage& card = widgets.Panel("RateUsCard", screen, At(k_Center, {0.0f, 0.0f}, {920.0f, 980.0f}), k_Panel);
    popup.PanelBg = &card;
    engine::UiImage& title = widgets.Panel("RateUsTitleBg", card.Object(), At(k_Top, {0.0f, -110.0f}, {820.0f, 150.0f}), k_Gold);
    popup.TitleBg = &title;
    popup.TitleText = &widgets.Label("RateUsTitle", title.Object(), UiWidgetFactory::Fill(), "Enjoying the duel?", 64, k_Field);
    widgets.Label("RateUsText", card.Object(), At(k_Center, {0.0f, 200.0f}, {820.0f, 110.0f}), "Tap a star to rate us", 52);
    engine::SceneObject& row = widgets.Node("RateUsStars", card.Object(), At(k_Center, {0.0f, 40.0f}, {820.0f, 150.0f}));
    for (int i = 0; i < 5; ++i) {
        engine::UiImage& star = widgets.Picture("Star" + std::to_string(i + 1), row,
                                                At({0.0f, 0.5f}, {82.0f + 164.0f * static_cast<float>(i), 0.0f}, {140.0f, 140.0f}),
                                                IconSprites::k_StarOff);
        popup.Stars.emplace_back(&star);
        popup.StarsButtons.emplace_back(&star.Object().AddComponent<engine::UiButton>());
    }
    engine::UiButton& yes = widgets.Button("RateUsYesButton", card.Object(), At(k_Bottom, {0.0f, 330.0f}, {700.0f, 150.0f}),
                                           "Rate", k_Gold);
    popup.ButtonYes = &yes;
    // White on gold reads poorly at the small size; the caption takes the title's dark ink.
    if (engine::SceneObject* caption = yes.Object().FindChild("Caption"))
        if (engine::UiLabel* label = caption->GetComponent<engine::UiLabel>()) label->SetColor(k_Field);
    popup.YesButtonBg = yes.Object().GetComponent<engine::UiImage>();
    popup.ButtonNo = &widgets.Button("RateUsNoButton", card.Object(), At(k_Bottom, {-190.0f, 130.0f}, {330.0f, 140.0f}),
                                     "No", k_Neutral);
    popup.ButtonLater = &widgets.Button("RateUsLaterButton", card.Object(), At(k_Bottom, {190.0f, 130.0f}, {330.0f, 140.0f}),
                                        "Later", k_Neutral);
    screen.SetActive(false);
}

void StartScene::BuildBannerOverlay(engine::World& i_World, engine::SceneObject& i_Canvas) {
    // The ad network's banner at the bottom of the screen, over the screens and under a full-screen advert.
    using namespace screen_palette;
    const auto At = &UiWidgetFactory::At;
    constexpr float k_BannerHeight = 150.0f;
    UiWidgetFactory widgets(i_World);
    constexpr int k_BannerSortOrder = 900;
    engine::SceneObject& screen = widgets.Screen("AdBannerCanvas", i_Canvas, k_BannerSortOrder, engine::Color::Clear());
    AdBannerOverlay& banner = i_Canvas.AddComponent<AdBannerOverlay>();
    banner.Panel = &screen;
    const UiWidgetFactory::Placement band{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, k_BannerHeight}, {0.5f, 0.0f}};
    // The background panel behind the banner, as tall as the banner rule says for this screen; the
    // screens under the banner's make room above it while it is shown.
    engine::UiImage& panelImage = widgets.Image("AdsBannerBg", screen, band, k_Field);
    AdsBannerBgPanel& panel = i_Canvas.AddComponent<AdsBannerBgPanel>();
    panel.BannerBgPanelImage = &panelImage;
    panel.FollowsBannerNotifications = true;
    ScreensAboveBanner& room = i_Canvas.AddComponent<ScreensAboveBanner>();
    for (std::size_t i = 0; i < i_Canvas.ChildCount(); ++i) {
        engine::SceneObject& child = i_Canvas.Child(i);
        const engine::UiScreen* shown = child.GetComponent<engine::UiScreen>();
        if (shown && shown->SortOrder() < k_BannerSortOrder)
            if (auto* rect = child.GetComponent<engine::UiRect>()) room.Screens.emplace_back(rect);
    }
    engine::UiImage& background = widgets.Image("AdBanner", screen, band, banner.DefaultColor);
    banner.Background = &background;
    engine::SceneObject& mark =
        widgets.Panel("AdBannerMark", background.Object(), At({0.0f, 1.0f}, {60.0f, -32.0f}, {84.0f, 48.0f}), k_Gold)
            .Object();
    widgets.Label("Text", mark, UiWidgetFactory::Fill(), "Ad", 34, k_Field);
    widgets.Picture("AdBannerPicture", background.Object(), At({0.0f, 0.5f}, {190.0f, 0.0f}, {110.0f, 110.0f}),
                    IconSprites::k_Revolver);
    banner.Text = &widgets.Label("AdBannerText", background.Object(), At(k_Center, {60.0f, 0.0f}, {700.0f, 100.0f}),
                                 AdBannerOverlay::k_Text, 56, k_Field);
    screen.SetActive(false);
}

void StartScene::BuildCrossPromo(engine::World& i_World, engine::SceneObject& i_StartScreen) {
    // Part of the start screen, so it is seen on the menu only: a small card at the left, beside the
    // duelist and clear of every menu button, with the promotional line, the video (which is a play
    // button too), the play button and a close button.
    using namespace screen_palette;
    const auto At = &UiWidgetFactory::At;
    UiWidgetFactory widgets(i_World);
    engine::SceneObject& screen = widgets.Node("CrossPromo", i_StartScreen, UiWidgetFactory::Fill());
    CrossPromoVid& promo = screen.AddComponent<CrossPromoVid>();
    promo.OpenCrossPromoUrlStore = &ZorvikSDKSlim::Utils::OpenCrossPromoUrlStore;
    // Games of ours the window promotes; each plays the clip built into the program.
    promo.m_AdConfigs = {
        {.IOS = true, .IOSAppID = "6400000101", .Android = true, .AndroidAppID = "example.revolverduel.cactuscourier"},
        {.IOS = true, .IOSAppID = "6400000102", .Android = true, .AndroidAppID = "example.revolverduel.saloonstack"},
        {.IOS = true, .IOSAppID = "6400000103", .Android = true, .AndroidAppID = "example.revolverduel.lassoloop"},
    };
    promo.m_PromoTexts = {"Try our new game!", "More duels await!", "Play it free!"};

    engine::UiImage& card = widgets.Panel("CrossPromoWindow", screen, At({0.0f, 0.5f}, {190.0f, -130.0f}, {340.0f, 500.0f}), k_Panel);
    promo.m_Parent = card.Object().GetComponent<engine::UiRect>();
    promo.m_Promotext =
        &widgets.Label("CrossPromoText", card.Object(), At(k_Top, {-25.0f, -40.0f}, {270.0f, 60.0f}), "", k_SmallFont);
    promo.m_CloseBtn = &widgets.Button("CrossPromoCloseButton", card.Object(), At(k_TopRight, {-32.0f, -36.0f}, {52.0f, 52.0f}),
                                       "X", k_Neutral, k_SmallFont);

    // The clip is 9:16, as the game's own screen.
    engine::SceneObject& video = widgets.Node("CrossPromoVideo", card.Object(), At(k_Center, {0.0f, 5.0f}, {198.0f, 352.0f}));
    engine::VideoPlayer& player = video.AddComponent<engine::VideoPlayer>();
    video.AddComponent<engine::UiImage>().SetSprite(player.PictureName());
    video.AddComponent<engine::UiButton>();
    video.AddComponent<VideoAdPlayerChunks>().VideoPlayer = &player;
    promo.m_VideoPlayer = &player;

    promo.m_PlayBtn = &widgets.Button("CrossPromoPlayButton", card.Object(), At(k_Bottom, {0.0f, 36.0f}, {260.0f, 56.0f}),
                                      "Play", k_Confirm, k_SmallFont);
}
