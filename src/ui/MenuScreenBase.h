#pragma once

#include <string>

#include "engine/core/Component.h"

namespace ZorvikSDKSlim::MenuManagerV1 {

// A menu screen: opening and closing tell the menu manager at their start and end; the base shows
// and hides its own object at once, a derived screen may animate and report the end later.
class MenuScreenBase : public engine::Component {
public:
    bool HideOnReset = true;

    // The name the registry knows the screen by: its class name without namespaces.
    std::string ClassName() const;

    virtual void OnGame_Reset();
    virtual void Open();
    virtual void OnScreenOpenStart();
    virtual void OpenAnim();
    virtual void OnScreenOpenEnd();
    virtual void Close();
    virtual void OnScreenCloseStart();
    virtual void CloseAnim();
    virtual void OnScreenCloseEnd();
    // Editor buttons; they act only while the game runs, which it always does here.
    virtual void OpenDebug() { Open(); }
    virtual void CloseDebug() { Close(); }

protected:
    void OnCreate() override;
    void OnStart() override {}
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace ZorvikSDKSlim::MenuManagerV1

// The game's welcome screen adds nothing to the base.
class Screen_Welcome : public ZorvikSDKSlim::MenuManagerV1::MenuScreenBase {};
