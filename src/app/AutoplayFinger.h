#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointerInput.h"

namespace engine {
class SceneObject;
class World;
} // namespace engine

// The scripted player's finger, shared by everything that plays for it. It taps and holds where a
// control is drawn, through the same pointer input and hit testing the window uses, and only once
// the control is there to see - shown, grown in, standing still, and not covered by anything drawn
// over it. What is left to do of a decision waits in a queue of steps, each tried every frame
// (after the pause since the last tap) until it is done.
class AutoplayFinger {
public:
    AutoplayFinger(engine::World& i_World, std::ostream& o_Transcript);
    AutoplayFinger(const AutoplayFinger&) = delete;
    AutoplayFinger& operator=(const AutoplayFinger&) = delete;

    // A new frame was drawn: a control counts as standing still when it has not moved since the
    // last one.
    void NextFrame() { ++m_Frame; }

    // Where it would tap a control now: the control's drawn centre once it is shown, at its full
    // size, has not moved since the last frame, and a press there reaches it; nothing while any of
    // that is not so.
    std::optional<engine::Vec2> TapPoint(const engine::SceneObject* i_Control);
    // A press and a release on the control where it is drawn; false (nothing done) while it cannot
    // be tapped yet.
    bool Tap(const engine::SceneObject* i_Control);
    // A press that stays down on the control until Lift.
    bool PressDown(const engine::SceneObject* i_Control);
    void Lift();
    // Brings a control inside a scroll view into sight by dragging the view; false when it is in
    // sight already or there is no view to drag.
    bool ScrollTowards(const engine::SceneObject& i_Control);

    // The object of that name at or under i_Root, or null.
    static engine::SceneObject* Find(engine::SceneObject& i_Root, std::string_view i_Name);
    // A named control under a screen root, or null.
    static engine::SceneObject* Control(const engine::Ref<engine::SceneObject>& i_Root, std::string_view i_Name);

    using Step = std::function<bool()>;
    void Then(Step i_Step) { m_Steps.push_back(std::move(i_Step)); }
    // A tap on the control once it can be tapped, then i_After at once. A control that does not
    // come within k_GiveUpSeconds is given up, with the steps after it.
    void ThenTap(std::function<engine::SceneObject*()> i_Control, std::function<void()> i_After = {});
    // The same for a control held by reference (the reference is read when the tap is due).
    void ThenTap(engine::Ref<engine::SceneObject> i_Control, std::function<void()> i_After = {});
    // A named control under a screen root; the root's reference must outlive the step.
    void ThenTap(const engine::Ref<engine::SceneObject>& i_Root, const char* i_Name, std::function<void()> i_After = {});
    static constexpr double k_GiveUpSeconds = 15.0;
    void ThenSay(std::string i_Line);
    // Runs the next steps when due; true while steps remain.
    bool RunSteps();
    bool HasSteps() const { return !m_Steps.empty(); }

    // Waits a human-like moment before the next tap.
    void Pause(float i_Min, float i_Max);
    // Waits at least this long from now before the next tap.
    void HoldOff(double i_Seconds);
    bool Due() const;

private:
    engine::World& m_World;
    std::ostream& m_Out;
    engine::UiLayout m_Layout{static_cast<int>(engine::UiLayout::k_ReferenceSize.x),
                              static_cast<int>(engine::UiLayout::k_ReferenceSize.y)};
    engine::UiPointerInput m_Pointer;
    struct Look {
        engine::Vec2 Centre;
        float Scale = 0.0f;
        long Frame = -1;
    };
    std::unordered_map<const engine::SceneObject*, Look> m_Looks;
    long m_Frame = 0;
    engine::Vec2 m_HeldAt;
    std::deque<Step> m_Steps;
    double m_NextActionAt = 0;
};
