/*
 * Keeps a name-and-flag panel turned to the screen by copying the camera's rotation after each
 * frame. With SetCountryName set, enabling the panel fills it from storage at once and starts a
 * repeating refresh, which disabling cancels.
 */
#include "duel/LookAtCamera.h"

#include "duel/CameraBehaviour.h"
#include "duel/GameManager.h"
#include "duel/OrthographicCamera.h"
#include "engine/core/SceneObject.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "ui/UiFlagImage.h"

void LookAtCamera::OnCreate() { RegisterCall("SetCountry", [this] { SetCountry(); }); }

void LookAtCamera::ShowPerSwitches() {
    const HUDVariablesEditor& hud = GameConfig::Instance()->HUD;
    // The human's flag needs both switches on; an opponent's needs only ShowFlag.
    if (CountryFlag) CountryFlag->Object().SetActive(hud.ShowFlag && (!IsPlayer || hud.ShowNameText));
    if (PlayerName) PlayerName->Object().SetActive(hud.ShowNameText);
}

void LookAtCamera::OnEnable() {
    ShowPerSwitches();
    if (SetCountryName) {
        SetCountry();
        // The first repeat waits one interval, since SetCountry has just run.
        CallRepeating("SetCountry", k_RefreshInterval, k_RefreshInterval);
    }
}

void LookAtCamera::OnDisable() { CancelCall("SetCountry"); }

void LookAtCamera::SetCountry() {
    StorageManager& storage = *StorageManager::Instance();
    const std::string name = storage.PlayerName();
    if (name == "Player") {
        // No name chosen yet.
        if (PlayerName) PlayerName->Object().SetActive(false);
        if (CountryFlag) CountryFlag->Object().SetActive(false);
        return;
    }
    // Shows again what the branch above hid, once a name has been chosen.
    ShowPerSwitches();
    if (PlayerName) PlayerName->SetText(name);
    const std::vector<Country>& countries = GameConfig::Instance()->Player.Countries;
    const int32_t country = storage.PlayerCountry();
    // An index outside the list, such as -1, leaves the current flag in place.
    if (CountryFlag && country >= 0 && country < static_cast<int32_t>(countries.size()))
        CountryFlag->SetFlag(countries[static_cast<std::size_t>(country)].Flag);
}

void LookAtCamera::OnAfterFrame() {
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->MainCamera || !gm->MainCamera->MainCamera) return;
    // Same up and forward axes as the camera: the panel faces the screen.
    Object().SetRotation(gm->MainCamera->MainCamera->Object().Rotation());
}
