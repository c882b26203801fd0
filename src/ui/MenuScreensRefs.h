#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/eExecutionOrder.h"

namespace ZorvikSDKSlim::MenuManagerV1 {

class MenuScreenBase;

// The parent of the menu screens: on creation it becomes the menu manager's registry and registers
// every screen below it, shown or hidden, by the name of its class.
class MenuScreensRefs : public engine::Component {
public:
    std::vector<engine::Ref<MenuScreenBase>> ScreensList;
    std::map<std::string, engine::Ref<MenuScreenBase>> MenuScreenList;

    int ExecutionOrder() const override { return eExecutionOrder::MenuScreenRef; }

    // The first registration of a name wins.
    void AddScreen(const std::string& i_Name, MenuScreenBase& i_MenuScreenBase);
    void HideAllScreens();
    // The screens on the direct children, in order.
    void reloadScreensList();

protected:
    void OnCreate() override;
};

} // namespace ZorvikSDKSlim::MenuManagerV1
