/*
 * Advances the wheel's spins and the daily and ad chests by comparing stored times with the wall
 * clock, and mirrors the result in buttons, labels and tweens. The times live in StorageManager as
 * text, so time spent away counts at the next tick. Stocks are refilled first and read again
 * before a countdown is chosen for the wheel and the daily chest. The two flags passed in record
 * whether an endless tween is running, which keeps a tick from starting a second one on top.
 */
#include "meta/RewardTimer.h"

#include <cmath>
#include <cstdint>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "frame/DateTimeText.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "ui/UiManager.h"

namespace {

const GameConfig& Config() {
    if (const GameConfig* config = GameConfig::Instance()) return *config;
    static const GameConfig k_Defaults;
    return k_Defaults;
}

void SetText(const engine::Ref<engine::UiLabel>& i_Label, const std::string& i_Text) {
    if (engine::UiLabel* label = i_Label.Get()) label->SetText(i_Text);
}

void SetActive(const engine::Ref<engine::SceneObject>& i_Object, bool i_Active) {
    if (engine::SceneObject* object = i_Object.Get()) object->SetActive(i_Active);
}

// A missing image counts as hidden, so Tick clears the matching animation flag in that case as
// well.
bool ActiveAndEnabled(const engine::Ref<engine::UiImage>& i_Image) {
    const engine::UiImage* image = i_Image.Get();
    return image && image->IsActiveAndEnabled();
}

void KillTweens(const engine::Ref<engine::UiImage>& i_Image) {
    if (engine::UiImage* image = i_Image.Get()) engine::World::Current().Tweens().Kill(image->Object());
}

} // namespace

engine::DateTime RewardTimer::Now() { return engine::World::Current().Wall().Now(); }

std::string RewardTimer::NowText() { return ZorvikSDKSlim::DateTimeText::FormatGeneral(Now()); }

double RewardTimer::ElapsedSince(const std::string& i_Stored,
                                 const std::function<void(const std::string&)>& i_Rewrite) {
    std::optional<engine::DateTime> stored = ZorvikSDKSlim::DateTimeText::Parse(i_Stored);
    if (!stored) {
        engine::Log::Warning("RewardTimer: the stored time \"" + i_Stored + "\" does not parse; it counts as long ago");
        i_Rewrite(StorageManager::k_DefaultTimerText);
        // The default text must itself parse, because the result is dereferenced below without
        // another test.
        stored = ZorvikSDKSlim::DateTimeText::Parse(StorageManager::k_DefaultTimerText);
    }
    return Now().SecondsSince(*stored);
}

std::string RewardTimer::CountdownText(double i_RemainingSeconds, bool i_WithHours) {
    // The components of a time span, each cut toward zero within the next larger unit.
    const auto total = static_cast<int64_t>(std::trunc(i_RemainingSeconds * 1000.0)) / 1000;
    // For 3725.9 seconds total is 3725, which gives 5 seconds, 62 % 60 = 2 minutes and 1 hour: "1h
    // 2m 5s". 90000 seconds are 25 hours and read "1h 0m 0s".
    const int64_t seconds = total % 60;
    const int64_t minutes = total / 60 % 60;
    const int64_t hours = total / 3600 % 24;
    std::string text;
    // Hours left out are not folded into the minutes: 3725 seconds then read "2m 5s".
    if (i_WithHours) text = std::to_string(hours) + "h ";
    return text + std::to_string(minutes) + "m " + std::to_string(seconds) + "s";
}

void RewardTimer::StartChestShake(engine::SceneObject& io_Button) {
    // A shake killed midway can leave the button tilted; levelling it first gives the new one an
    // upright start.
    io_Button.SetLocalEulerAngles(engine::Vec3::Zero());
    // The -1 loops it without end, so Tick guards the call with io_IsChestAnimated and stops the
    // shake by killing the object's tweens.
    engine::World::Current()
        .Tweens()
        .ShakeRotation(io_Button, 1.0f, {0.0f, 0.0f, 10.0f}, 10, 90.0f, true)
        .SetLoops(-1, engine::LoopKind::Yoyo);
}

void RewardTimer::Tick(bool& io_IsHWAnimated, bool& io_IsChestAnimated) {
    StorageManager* storage = StorageManager::Instance();
    UiManager* ui = UiManager::Instance.Get();
    // Storage is required but the UI is not: without a UiManager the stocks still refill and the
    // display steps are skipped.
    if (!storage) return;
    const GamePlayVariablesEditor& play = Config().GamePlay;
    const auto rewriteSpin = [storage](const std::string& i_Text) { storage->SetTimeLastSpin(i_Text); };

    // 1. The wheel's stock: one spin per interval at most, however long the game was away.
    bool spinsAvailable = true;
    const int32_t spins = storage->HappyWheelSpins();
    if (spins < play.MaxHappyWheelSpinsStack) {
        const double elapsed = ElapsedSince(storage->TimeLastSpin(), rewriteSpin);
        if (elapsed >= play.SecondsBeforeNewSpin) {
            // The interval restarts from now, so surplus time is dropped: with an interval of 600
            // seconds and 1900 elapsed, one spin is added and the next needs another 600.
            storage->SetTimeLastSpin(NowText());
            storage->SetHappyWheelSpins(spins + 1);
        }
        // Read again because the stock may just have risen from 0 to 1, in which case the label
        // shows availability in this same tick.
        if (storage->HappyWheelSpins() < 1) {
            spinsAvailable = false;
            if (ui) {
                SetText(ui->HappyWheelButtonTimer, CountdownText(play.SecondsBeforeNewSpin - elapsed, false));
                if (engine::UiImage* image = ui->HappyWheelButtonImage.Get()) {
                    // The pulse is killed before the scale is restored; in the other order a
                    // running tween could overwrite the restored scale.
                    engine::World::Current().Tweens().Kill(image->Object());
                    image->Object().SetLocalScale(engine::Vec3::One());
                }
            }
            io_IsHWAnimated = false;
        }
    }
    if (spinsAvailable && ui) {
        SetText(ui->HappyWheelButtonTimer, k_Available);
        // Without this test each tick would put another endless pulse on the button.
        if (!io_IsHWAnimated) {
            if (engine::UiImage* image = ui->HappyWheelButtonImage.Get()) {
                image->Object().SetLocalScale(engine::Vec3::One());
                engine::World::Current()
                    .Tweens()
                    .Scale(image->Object(), 0.85f, 0.5f)
                    .SetLoops(-1, engine::LoopKind::Yoyo);
            }
            io_IsHWAnimated = true;
        }
    }
    // 2. A hidden wheel button stops pulsing; the pulse starts again once it is shown.
    if (ui && !ActiveAndEnabled(ui->HappyWheelButtonImage)) {
        // Comes after the pulse was started above, so a tween begun on a hidden button in this
        // very tick is stopped again and the flag ends false.
        KillTweens(ui->HappyWheelButtonImage);
        io_IsHWAnimated = false;
    }

    // 3. The daily chest.
    if (storage->AvailableChest() <= 0) {
        const double elapsed = ElapsedSince(storage->TimeLastDaiyChest(),
                                            [storage](const std::string& i_Text) { storage->SetTimeLastDaiyChest(i_Text); });
        if (elapsed >= play.DailyChestTime) {
            // This stamp marks the moment the chest became ready, not its opening.
            storage->SetTimeLastDaiyChest(NowText());
            storage->SetAvailableChest(1);
        }
        // Tested again so that a chest made ready just above gets no countdown text.
        if (storage->AvailableChest() <= 0 && ui)
            SetText(ui->DailyChestTimerText, CountdownText(play.DailyChestTime - elapsed));
    }

    // 4. The ad chest: only it drives the chest button's shake and exclamation mark.
    engine::UiImage* chestButton = ui ? ui->ChestButtonImage.Get() : nullptr;
    if (storage->AvailableAdChest() <= 0) {
        const double elapsed = ElapsedSince(storage->TimeLastAdChest(),
                                            [storage](const std::string& i_Text) { storage->SetTimeLastAdChest(i_Text); });
        if (elapsed >= play.AdChestTime) {
            storage->SetTimeLastAdChest(NowText());
            storage->SetAvailableAdChest(1);
            if (!io_IsChestAnimated) {
                if (chestButton) StartChestShake(chestButton->Object());
                if (ui) SetActive(ui->ChestExclamationMark, true);
                io_IsChestAnimated = true;
            }
        } else {
            // Runs on each waiting tick, not just the first, so a shake left over from a chest
            // since taken ends within one tick and the button is levelled.
            if (chestButton) {
                engine::World::Current().Tweens().Kill(chestButton->Object());
                chestButton->Object().SetLocalEulerAngles(engine::Vec3::Zero());
            }
            io_IsChestAnimated = false;
            if (ui) SetActive(ui->ChestExclamationMark, false);
        }
        if (ui) SetText(ui->AdChestTimerText, CountdownText(play.AdChestTime - elapsed));
    } else if (!io_IsChestAnimated) {
        // The chest was ready before this tick but its shake is not running, as happens after step
        // 5 stopped it on a hidden button.
        if (chestButton) StartChestShake(chestButton->Object());
        io_IsChestAnimated = true;
        if (ui) SetActive(ui->ChestExclamationMark, true);
    }

    // 5. A hidden chest button stops shaking.
    if (ui && !ActiveAndEnabled(ui->ChestButtonImage)) {
        KillTweens(ui->ChestButtonImage);
        // Step 4 may have started the shake in this same tick. With the flag false, it starts
        // afresh once the button is visible and a chest is ready.
        io_IsChestAnimated = false;
        SetActive(ui->ChestExclamationMark, false);
    }
}
