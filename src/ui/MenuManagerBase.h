#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "frame/Singleton.h"
#include "frame/eExecutionOrder.h"

namespace ZorvikSDKSlim::MenuManagerV1 {

class MenuScreenBase;
class MenuScreensRefs;

// The menu layer: opens and closes the screens of its registry by the name of their class and keeps
// the scene-object names of the screens that finished opening. A game reset forgets them all.
class MenuManagerBase : public Singleton<MenuManagerBase> {
public:
    engine::Ref<MenuManagerV1::MenuScreensRefs> MenuScreensRefs;
    std::vector<std::string> OpenedScreens;

    int ExecutionOrder() const override { return eExecutionOrder::MenuManager; }

    void OpenMenuScreen(const std::string& i_MenuScreen);
    void CloseMenuScreen(const std::string& i_MenuScreen);
    void CloseAll();
    // The name must be registered.
    bool IsScreenOpened(const std::string& i_MenuScreen) const;

    virtual void OnCoreLoop_Reset();
    virtual void OnMenu_ScreenOpenStart(MenuScreenBase& i_Screen);
    virtual void OnMenu_ScreenOpenEnd(MenuScreenBase& i_Screen);
    virtual void OnMenu_ScreenCloseStart(MenuScreenBase& i_Screen);
    virtual void OnMenu_ScreenCloseEnd(MenuScreenBase& i_Screen);

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnEnable() override;
};

} // namespace ZorvikSDKSlim::MenuManagerV1

// The game's menu manager adds nothing to the layer.
class MenuManager : public ZorvikSDKSlim::MenuManagerV1::MenuManagerBase {};
