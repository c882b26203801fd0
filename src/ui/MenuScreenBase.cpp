/*
 * Carries a screen through opening and closing as a chain of virtual steps: start hook, animation,
 * end hook, with the menu manager told at both ends. The base animation steps switch the object
 * and call the end step themselves. An override of OpenAnim or CloseAnim has to make that call
 * too, or the manager's list of opened screens goes stale. The menu manager must exist before a
 * screen is opened or closed.
 */
#include "ui/MenuScreenBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "game/GameManagerBase.h"
#include "ui/MenuManagerBase.h"

namespace ZorvikSDKSlim::MenuManagerV1 {

std::string MenuScreenBase::ClassName() const {
    int status = 0;
    // On a polymorphic object typeid gives the most derived class, so each derived screen gets its
    // own name without overriding anything.
    const char* mangled = typeid(*this).name();
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Cuts through the last "::", so ZorvikSDKSlim::MenuManagerV1::MenuScreenBase becomes
    // MenuScreenBase, while a global class such as Screen_Welcome stays whole.
    if (const auto at = name.rfind("::"); at != std::string::npos) name.erase(0, at + 2);
    return name;
}

void MenuScreenBase::OnCreate() { OnGame_Reset(); }

void MenuScreenBase::OnEnable() {
    GameManagerV1::GameManagerBase::OnGameReset.Subscribe(this, &MenuScreenBase::OnGame_Reset);
}

void MenuScreenBase::OnDisable() {
    GameManagerV1::GameManagerBase::OnGameReset.Unsubscribe(this, &MenuScreenBase::OnGame_Reset);
}

// Sets visibility directly, past the closing steps, so the manager's close hooks are not called;
// it also sets the initial state from OnCreate.
void MenuScreenBase::OnGame_Reset() { Object().SetActive(!HideOnReset); }

void MenuScreenBase::Open() { OnScreenOpenStart(); }

void MenuScreenBase::OnScreenOpenStart() {
    MenuManagerBase::Instance()->OnMenu_ScreenOpenStart(*this);
    OpenAnim();
}

void MenuScreenBase::OpenAnim() {
    Object().SetActive(true);
    OnScreenOpenEnd();
}

void MenuScreenBase::OnScreenOpenEnd() { MenuManagerBase::Instance()->OnMenu_ScreenOpenEnd(*this); }

void MenuScreenBase::Close() { OnScreenCloseStart(); }

void MenuScreenBase::OnScreenCloseStart() {
    MenuManagerBase::Instance()->OnMenu_ScreenCloseStart(*this);
    CloseAnim();
}

void MenuScreenBase::CloseAnim() {
    Object().SetActive(false);
    OnScreenCloseEnd();
}

void MenuScreenBase::OnScreenCloseEnd() { MenuManagerBase::Instance()->OnMenu_ScreenCloseEnd(*this); }

} // namespace ZorvikSDKSlim::MenuManagerV1
