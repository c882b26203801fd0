/*
 * Collects states, parameters and transitions by name and checks each as it is added. States and
 * parameters are only appended, so their vector positions serve as lasting indices. AddTransition
 * resolves names to those indices through FindState and FindParameter and stores a Link. The
 * states and the parameter a transition names must therefore be added before it.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
[[noreturn]] void Fail(const std::string& i_What) { throw std::invalid_argument("animation controller: " + i_What); }
} // namespace

void AnimationController::AddState(std::string i_Name, AnimationClip i_Clip) {
    // The name "*" is reserved: a state called that could not be told apart from k_AnyState in
    // Transition::From.
    if (i_Name.empty() || i_Name == k_AnyState) Fail("a state needs a name other than \"\" and \"*\"");
    if (FindState(i_Name) >= 0) Fail("state \"" + i_Name + "\" is added twice");
    m_States.push_back(State{std::move(i_Name), std::move(i_Clip)});
    // Only the first state gets here with no default, so later states do not overwrite one chosen
    // by SetDefaultState.
    if (m_Default < 0) m_Default = 0;
}

void AnimationController::SetDefaultState(std::string_view i_Name) {
    const int state = FindState(i_Name);
    if (state < 0) Fail("no state \"" + std::string(i_Name) + "\" to be the default");
    m_Default = state;
}

void AnimationController::AddTrigger(std::string i_Name) { AddParameter(std::move(i_Name), ParameterKind::Trigger, false); }

void AnimationController::AddBool(std::string i_Name, bool i_Default) {
    AddParameter(std::move(i_Name), ParameterKind::Bool, i_Default);
}

void AnimationController::AddParameter(std::string i_Name, ParameterKind i_Kind, bool i_Default) {
    if (i_Name.empty()) Fail("a parameter needs a name");
    if (FindParameter(i_Name) >= 0) Fail("parameter \"" + i_Name + "\" is added twice");
    m_Parameters.push_back(Parameter{std::move(i_Name), i_Kind, i_Default});
}

void AnimationController::AddTransition(const Transition& i_Transition) {
    const std::string label = "transition " + i_Transition.From + " -> " + i_Transition.To;
    const bool fromAny = i_Transition.From == k_AnyState;
    const int from = fromAny ? -1 : FindState(i_Transition.From);
    if (!fromAny && from < 0) Fail(label + ": no state \"" + i_Transition.From + "\"");
    const int to = FindState(i_Transition.To);
    if (to < 0) Fail(label + ": no state \"" + i_Transition.To + "\"");
    // Stays -1 only for a transition that fires on AtEnd alone; one with neither condition would
    // fire unasked and is refused.
    int parameter = -1;
    if (!i_Transition.Parameter.empty()) {
        parameter = FindParameter(i_Transition.Parameter);
        if (parameter < 0) Fail(label + ": no parameter \"" + i_Transition.Parameter + "\"");
    } else if (!i_Transition.AtEnd) {
        Fail(label + ": needs a parameter or AtEnd");
    }
    if (fromAny && i_Transition.AtEnd) Fail(label + ": AtEnd needs a source state");

    const Link link{from, to, parameter, i_Transition.BoolValue, i_Transition.AtEnd, i_Transition.ToSelf};
    // Transitions from any state take precedence over those of the current state.
    auto place = fromAny ? std::find_if(m_Links.begin(), m_Links.end(), [](const Link& l) { return l.From >= 0; })
                         : m_Links.end();
    // With any1, s1 stored, a new any-state link goes before s1, giving any1, any2, s1. The player
    // takes the first link that matches, so this order decides between competing ones. While no
    // link leaves a named state, find_if returns end() and the link is appended.
    m_Links.insert(place, link);
}

int AnimationController::FindState(std::string_view i_Name) const {
    for (std::size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].Name == i_Name) return static_cast<int>(i);
    return -1;
}

int AnimationController::FindParameter(std::string_view i_Name) const {
    for (std::size_t i = 0; i < m_Parameters.size(); ++i)
        if (m_Parameters[i].Name == i_Name) return static_cast<int>(i);
    return -1;
}

} // namespace engine
