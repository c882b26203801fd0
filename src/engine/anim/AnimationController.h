#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// The state machine an animation player runs, shared by every player that uses it: named states
// that each play one clip, the parameters (triggers and booleans) that the game sets, and the
// transitions between states. Built once, then read only; every mistake in the wiring (an unknown
// state or parameter, a transition that could never or would always fire) throws
// std::invalid_argument naming what is wrong.
class AnimationController {
public:
    // As Transition::From: the transition may leave any state.
    static constexpr std::string_view k_AnyState = "*";

    enum class ParameterKind { Trigger, Bool };

    struct Parameter {
        std::string Name;
        ParameterKind Kind;
        bool Default;
    };

    // A change of state. It fires when its parameter is a set trigger or a boolean equal to
    // BoolValue, and (with AtEnd) once the source state's clip has played to its end; it needs a
    // parameter, AtEnd or both. A transition from any state skips the state it leads to unless
    // ToSelf allows re-entering it.
    struct Transition {
        std::string From;
        std::string To;
        std::string Parameter;
        bool BoolValue = true;
        bool AtEnd = false;
        bool ToSelf = false;
    };

    // Same shape as Transition, with states and parameters as indices; From is -1 for any state
    // and Parameter -1 for none.
    struct Link {
        int From;
        int To;
        int Parameter;
        bool BoolValue;
        bool AtEnd;
        bool ToSelf;
    };

    // The first state added is the default one, where a player starts.
    void AddState(std::string i_Name, AnimationClip i_Clip);
    void SetDefaultState(std::string_view i_Name);
    void AddTrigger(std::string i_Name);
    void AddBool(std::string i_Name, bool i_Default = false);
    void AddTransition(const Transition& i_Transition);

    // -1 when unknown.
    int FindState(std::string_view i_Name) const;
    int FindParameter(std::string_view i_Name) const;

    std::size_t StateCount() const { return m_States.size(); }
    const std::string& StateName(int i_State) const { return m_States.at(static_cast<std::size_t>(i_State)).Name; }
    const AnimationClip& Clip(int i_State) const { return m_States.at(static_cast<std::size_t>(i_State)).Clip; }
    // -1 while there are no states.
    int DefaultState() const { return m_Default; }
    const std::vector<Parameter>& Parameters() const { return m_Parameters; }
    // Transitions from any state come first, then the others, each group in the order added.
    const std::vector<Link>& Links() const { return m_Links; }

private:
    struct State {
        std::string Name;
        AnimationClip Clip;
    };
    void AddParameter(std::string i_Name, ParameterKind i_Kind, bool i_Default);

    std::vector<State> m_States;
    std::vector<Parameter> m_Parameters;
    std::vector<Link> m_Links;
    int m_Default = -1;
};

} // namespace engine
