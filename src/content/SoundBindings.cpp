/*
 * Attaches sounds to objects that other builders have already made. Most cues go through a
 * SoundOnShow, which holds one clip and a list of watched objects, so game code shows an object
 * and never calls the sound itself; button clicks instead go through the sound manager.
 * BindStartScene covers the services, the interface and the shared barrel, while BindDuelist
 * handles one duelist and reuses the barrel binding for bots.
 */
#include "content/SoundBindings.h"

#include <vector>

#include "duel/CylenderRotator2D.h"
#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "frame/ManagersBase.h"
#include "meta/MoneyFx.h"
#include "services/GameSounds.h"
#include "services/HapticManager.h"
#include "services/SoundManagerBase.h"
#include "services/SoundOnShow.h"
#include "ui/UiManager.h"

namespace {

engine::AudioSource& Source(engine::World& i_World, engine::SceneObject& i_Parent, const char* i_Name) {
    return i_World.CreateObject(i_Name, &i_Parent).AddComponent<engine::AudioSource>();
}

SoundOnShow& Cue(engine::SceneObject& i_On, const engine::AudioClipPtr& i_Clip) {
    SoundOnShow& cue = i_On.AddComponent<SoundOnShow>();
    cue.Clip = i_Clip;
    return cue;
}

} // namespace

// Call this after the interface is built and the registry holds its game manager: buttons, barrel
// and money effect are looked up once, here, and a missing barrel or money effect just gets no
// cue.
void SoundBindings::BindStartScene(engine::World& i_World, engine::SceneObject& i_Root, Managers& i_Managers,
                                   UiManager& i_Ui) {
    engine::SceneObject& soundObject = i_World.CreateObject("SoundManager", &i_Root);
    SoundManager& sound = soundObject.AddComponent<SoundManager>();
    engine::AudioSource& music = Source(i_World, soundObject, "MusicSource");
    music.Clip = GameSounds::Music();
    music.Loop = true;
    music.PlayOnEnable = true;
    music.SetVolume(k_MusicVolume);
    sound.MusicSource = &music;
    sound.SFXGameAudioSource = &Source(i_World, soundObject, "SFXGameAudioSource");
    sound.SFXUIAudioSource = &Source(i_World, soundObject, "SFXUIAudioSource");
    sound.UIClickSFX = GameSounds::ButtonClick();

    i_Managers.HapticManager = &i_World.CreateObject("HapticManager", &i_Root).AddComponent<HapticManager>();

    BindButtons(i_Ui.Object());
    if (GameManager* game = i_Managers.GameManager.Get(); game && game->Barell) BindBarell(*game->Barell, true);
    // Coins ring as the notes of a money count-up take off.
    if (MoneyFx* money = i_Ui.Object().GetComponentInChildren<MoneyFx>(true)) {
        SoundOnShow& coins = Cue(money->Object(), GameSounds::Coins());
        for (const engine::Ref<MoneyBillUI>& bill : money->MoneyBills)
            if (bill) coins.Watched.emplace_back(&bill->Object());
    }
}

void SoundBindings::BindButtons(engine::SceneObject& i_UiRoot) {
    std::vector<engine::UiButton*> buttons;
    // The true argument takes in controls on hidden screens, which matters because the screens
    // start hidden.
    i_UiRoot.GetComponentsInChildren(buttons, true);
    for (engine::UiButton* button : buttons) {
        // The handler captures nothing and finds the manager at each click, so it holds no pointer
        // that could outlive the sound manager.
        button->Clicked.Subscribe([] {
            if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlayUIClickSound();
        });
    }
}

void SoundBindings::BindBarell(CylenderRotator2D& i_Barell, bool i_Spin) {
    if (engine::UiRect* wheel = i_Barell.Barell.Get()) {
        SoundOnShow& load = Cue(i_Barell.Object(), GameSounds::Load());
        // Watches the children the wheel has now: with six chambers, six entries share one load
        // cue. Chambers added later would be silent.
        for (std::size_t i = 0; i < wheel->Object().ChildCount(); ++i) load.Watched.emplace_back(&wheel->Object().Child(i));
    }
    // The spin needs a second SoundOnShow on the same object, since each carries a single clip.
    if (engine::UiRect* pointer = i_Barell.Pointer.Get(); pointer && i_Spin)
        Cue(i_Barell.Object(), GameSounds::ChamberSpin()).Watched.emplace_back(&pointer->Object());
}

// Set IsAi, UICylender and BulletFx before calling, as they are read only here.
void SoundBindings::BindDuelist(PlayerController& i_Duelist) {
    if (engine::SceneObject* flash = i_Duelist.BulletFx.Get())
        Cue(i_Duelist.Object(), GameSounds::Gunshot()).Watched.emplace_back(flash);
    // The bots spin together with the human, whose barrel already ratchets: only their loads sound.
    if (CylenderRotator2D* barell = i_Duelist.UICylender.Get(); barell && i_Duelist.IsAi) BindBarell(*barell, false);
}
