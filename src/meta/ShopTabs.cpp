/*
 * Switches the store between weapon and outfit lists with their marks and background, and
 * separately opens a tab by index with its content and colours. OpenTab does not call ShowList, so
 * a change of both needs both calls, as OnEnable makes them.
 */
#include "meta/ShopTabs.h"

#include "game/GameConfig.h"

void ShopTabs::ShowList(bool i_Guns) {
    if (engine::SceneObject* guns = GunContentHolder.Get()) guns->SetActive(i_Guns);
    if (engine::SceneObject* skins = SkinContentHolder.Get()) skins->SetActive(!i_Guns);
    if (engine::SceneObject* marks = OverTabs.Get()) {
        if (marks->ChildCount() > 0) marks->Child(0).SetActive(i_Guns);
        if (marks->ChildCount() > 1) marks->Child(1).SetActive(!i_Guns);
    }
    if (engine::UiImage* viewport = ViewportBG.Get()) viewport->SetSprite(i_Guns ? GunBGSprite : SkinBGSprite);
}

void ShopTabs::OpenGunTab() { ShowList(true); }

void ShopTabs::OpenSkinTab() { ShowList(false); }

void ShopTabs::OpenTab(int i_Index) {
    CurrentOpenTabIndex = i_Index;
    for (std::size_t i = 0; i < TabContents.size(); ++i)
        if (engine::SceneObject* content = TabContents[i].Get()) content->SetActive(static_cast<int>(i) == i_Index);
    const GameConfig* config = GameConfig::Instance();
    // The index and the contents are already switched here; only the tab colours depend on the
    // config.
    if (!config) return;
    for (std::size_t i = 0; i < TabBGImages.size(); ++i)
        if (engine::UiImage* tab = TabBGImages[i].Get())
            tab->SetColor(static_cast<int>(i) == i_Index ? config->HUD.ShopTabEnabledColor : config->HUD.ShopTabDisabledColor);
}
