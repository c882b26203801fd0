/*
 * Passes open and close requests by name to the registered screens, and learns the outcome from
 * the hooks those screens call back. Only the end hooks change OpenedScreens, so a screen still
 * animating open is not yet listed. The registry is keyed by class name while the list holds
 * scene-object names, and IsScreenOpened translates between the two. The game-reset subscription
 * lasts from OnEnable to OnDisable.
 */
#include "ui/MenuManagerBase.h"

#include <algorithm>
#include <stdexcept>

#include "game/GameManagerBase.h"
#include "ui/MenuScreenBase.h"
#include "ui/MenuScreensRefs.h"

namespace ZorvikSDKSlim::MenuManagerV1 {

void MenuManagerBase::OpenMenuScreen(const std::string& i_MenuScreen) {
    if (!MenuScreensRefs) return;
    auto& screens = MenuScreensRefs->MenuScreenList;
    // An unknown name or an emptied reference is ignored; find, unlike operator[], adds no entry
    // for it.
    if (auto it = screens.find(i_MenuScreen); it != screens.end() && it->second) it->second->Open();
}

void MenuManagerBase::CloseMenuScreen(const std::string& i_MenuScreen) {
    if (!MenuScreensRefs) return;
    auto& screens = MenuScreensRefs->MenuScreenList;
    if (auto it = screens.find(i_MenuScreen); it != screens.end() && it->second) it->second->Close();
}

void MenuManagerBase::CloseAll() {
    if (!MenuScreensRefs) return;
    // A copy: a close hook may register or drop screens.
    const auto screens = MenuScreensRefs->MenuScreenList;
    for (const auto& [name, screen] : screens)
        if (screen) screen->Close();
}

bool MenuManagerBase::IsScreenOpened(const std::string& i_MenuScreen) const {
    if (!MenuScreensRefs) throw std::out_of_range("no menu screen registry");
    // The at call throws std::out_of_range for an unregistered name, the same type as the two
    // explicit throws, so callers have one exception to handle.
    const MenuScreenBase* screen = MenuScreensRefs->MenuScreenList.at(i_MenuScreen).Get();
    if (!screen) throw std::out_of_range("menu screen " + i_MenuScreen + " is gone");
    return std::find(OpenedScreens.begin(), OpenedScreens.end(), screen->Object().Name()) != OpenedScreens.end();
}

// Forgets the names without closing anything; the screens answer the same reset event themselves
// in OnGame_Reset.
void MenuManagerBase::OnCoreLoop_Reset() { OpenedScreens.clear(); }
void MenuManagerBase::OnMenu_ScreenOpenStart(MenuScreenBase&) {}
void MenuManagerBase::OnMenu_ScreenCloseStart(MenuScreenBase&) {}

// Adds without looking for an earlier entry, so a name can be listed twice; each close end takes
// out one entry.
void MenuManagerBase::OnMenu_ScreenOpenEnd(MenuScreenBase& i_Screen) { OpenedScreens.push_back(i_Screen.Object().Name()); }

void MenuManagerBase::OnMenu_ScreenCloseEnd(MenuScreenBase& i_Screen) {
    auto it = std::find(OpenedScreens.begin(), OpenedScreens.end(), i_Screen.Object().Name());
    if (it != OpenedScreens.end()) OpenedScreens.erase(it);
}

void MenuManagerBase::OnStart() { Singleton<MenuManagerBase>::OnStart(); }

void MenuManagerBase::OnDisable() {
    Singleton<MenuManagerBase>::OnDisable();
    GameManagerV1::GameManagerBase::OnGameReset.Unsubscribe(this, &MenuManagerBase::OnCoreLoop_Reset);
}

void MenuManagerBase::OnEnable() {
    GameManagerV1::GameManagerBase::OnGameReset.Subscribe(this, &MenuManagerBase::OnCoreLoop_Reset);
}

} // namespace ZorvikSDKSlim::MenuManagerV1
