#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"

// The store's two tabs: the weapon list and the outfit list.
class ShopTabs : public engine::Component {
public:
    int CurrentOpenTabIndex = 0;
    std::string GunBGSprite;
    std::string SkinBGSprite;
    engine::Ref<engine::SceneObject> GunContentHolder;
    engine::Ref<engine::SceneObject> SkinContentHolder;
    // The first child marks the weapon tab, the second the outfit tab.
    engine::Ref<engine::SceneObject> OverTabs;
    engine::Ref<engine::UiImage> ViewportBG;
    std::vector<engine::Ref<engine::UiImage>> TabBGImages;
    std::vector<engine::Ref<engine::SceneObject>> TabContents;

    void OpenGunTab();
    void OpenSkinTab();
    void OpenTab(int i_Index);

protected:
    // Opens on the weapon tab, its control coloured as the open one.
    void OnEnable() override {
        OpenGunTab();
        if (!TabBGImages.empty()) OpenTab(0);
    }

private:
    void ShowList(bool i_Guns);
};
