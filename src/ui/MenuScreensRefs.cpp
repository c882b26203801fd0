/*
 * Fills the name-to-screen map that the menu manager looks screens up in, once at creation.
 * ScreensList is a separate list, filled by reloadScreensList from direct children only, and
 * OnCreate does not touch it.
 */
#include "ui/MenuScreensRefs.h"

#include "engine/core/SceneObject.h"
#include "ui/MenuManagerBase.h"
#include "ui/MenuScreenBase.h"

namespace ZorvikSDKSlim::MenuManagerV1 {

void MenuScreensRefs::OnCreate() {
    // The manager must already exist at this point.
    MenuManagerBase::Instance()->MenuScreensRefs = this;
    std::vector<MenuScreenBase*> found;
    Object().GetComponentsInChildren<MenuScreenBase>(found, true);
    for (MenuScreenBase* screen : found) AddScreen(screen->ClassName(), *screen);
}

void MenuScreensRefs::AddScreen(const std::string& i_Name, MenuScreenBase& i_MenuScreenBase) {
    MenuScreenList.try_emplace(i_Name, &i_MenuScreenBase);
}

// Works on ScreensList, not on the registry, and skips the close hooks, so the manager's
// OpenedScreens stays unchanged.
void MenuScreensRefs::HideAllScreens() {
    for (auto& screen : ScreensList)
        if (screen) screen->Object().SetActive(false);
}

void MenuScreensRefs::reloadScreensList() {
    ScreensList.clear();
    for (std::size_t i = 0; i < Object().ChildCount(); ++i)
        if (MenuScreenBase* screen = Object().Child(i).GetComponent<MenuScreenBase>()) ScreensList.emplace_back(screen);
}

} // namespace ZorvikSDKSlim::MenuManagerV1
