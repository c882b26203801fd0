/*
 * Plays a controller's states: Advance, called after each frame, takes at most one transition,
 * moves the playhead, fires the events it passed and then poses the tree. Rebind has to come
 * before that, since it resolves track names to objects and enters the default state; OnEnable
 * calls it when due, and SetController does while the player is live. Event handlers may call back
 * into the player in the middle of an advance, so m_Entries counts restarts and state entries, and
 * code that runs after a handler compares it before using the old state again.
 */
#include "engine/anim/AnimationPlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
const std::string k_NoState;

const char* KindName(AnimationController::ParameterKind i_Kind) {
    return i_Kind == AnimationController::ParameterKind::Trigger ? "trigger" : "bool";
}

// Depth-first, in sibling order.
SceneObject* FindDescendant(const SceneObject& i_Root, const std::string& i_Name) {
    // The search finishes one child's whole subtree before the next child, so a grandchild under
    // the first child wins over a second child of the same name.
    for (std::size_t i = 0; i < i_Root.ChildCount(); ++i) {
        SceneObject& child = i_Root.Child(i);
        if (child.Name() == i_Name) return &child;
        if (SceneObject* found = FindDescendant(child, i_Name)) return found;
    }
    return nullptr;
}
} // namespace

void AnimationPlayer::SetController(std::shared_ptr<const AnimationController> i_Controller) {
    m_Controller = std::move(i_Controller);
    // An event loop still running over the old clip sees the changed count and stops, even when no
    // Rebind follows.
    ++m_Entries;
    m_Values.clear();
    if (m_Controller)
        for (const auto& parameter : m_Controller->Parameters()) m_Values.push_back(parameter.Default);
    m_State = -1;
    m_Time = 0;
    m_Initialised = false;
    m_Bindings.clear();
    if (m_Live) Rebind();
}

int AnimationPlayer::ParameterIndex(std::string_view i_Name, AnimationController::ParameterKind i_Kind) const {
    const int index = m_Controller ? m_Controller->FindParameter(i_Name) : -1;
    // Without a controller the index is -1, so the second test, which reads the controller, is not
    // reached.
    if (index < 0 || m_Controller->Parameters()[static_cast<std::size_t>(index)].Kind != i_Kind) {
        Log::Error("animation player on \"" + Object().Name() + "\": no " + KindName(i_Kind) + " \"" +
                   std::string(i_Name) + "\"");
        return -1;
    }
    return index;
}

void AnimationPlayer::SetTrigger(std::string_view i_Name) {
    if (const int i = ParameterIndex(i_Name, AnimationController::ParameterKind::Trigger); i >= 0)
        m_Values[static_cast<std::size_t>(i)] = true;
}

void AnimationPlayer::ResetTrigger(std::string_view i_Name) {
    if (const int i = ParameterIndex(i_Name, AnimationController::ParameterKind::Trigger); i >= 0)
        m_Values[static_cast<std::size_t>(i)] = false;
}

bool AnimationPlayer::IsTriggerSet(std::string_view i_Name) const {
    const int i = ParameterIndex(i_Name, AnimationController::ParameterKind::Trigger);
    return i >= 0 && m_Values[static_cast<std::size_t>(i)];
}

void AnimationPlayer::SetBool(std::string_view i_Name, bool i_Value) {
    if (const int i = ParameterIndex(i_Name, AnimationController::ParameterKind::Bool); i >= 0)
        m_Values[static_cast<std::size_t>(i)] = i_Value;
}

bool AnimationPlayer::GetBool(std::string_view i_Name) const {
    const int i = ParameterIndex(i_Name, AnimationController::ParameterKind::Bool);
    return i >= 0 && m_Values[static_cast<std::size_t>(i)];
}

void AnimationPlayer::Rebind() {
    ++m_Entries;
    m_Bindings.clear();
    m_Initialised = false;
    m_State = -1;
    if (!m_Controller || m_Controller->DefaultState() < 0) return;
    for (std::size_t s = 0; s < m_Controller->StateCount(); ++s) {
        std::vector<Ref<SceneObject>> bound;
        for (const TransformTrack& track : m_Controller->Clip(static_cast<int>(s)).Tracks()) {
            SceneObject* target = FindTarget(track.Target());
            if (!target)
                Log::Error("animation player on \"" + Object().Name() + "\": no object \"" + track.Target() +
                           "\" for a track of clip \"" + m_Controller->Clip(static_cast<int>(s)).Name() + "\"");
            // A missing target is stored as an empty reference so that entry i still belongs to
            // track i.
            bound.emplace_back(target);
        }
        m_Bindings.push_back(std::move(bound));
    }
    m_Initialised = true;
    Enter(m_Controller->DefaultState());
    ApplyPose();
}

SceneObject* AnimationPlayer::FindTarget(const std::string& i_Name) const {
    return i_Name.empty() ? &Object() : FindDescendant(Object(), i_Name);
}

const std::string& AnimationPlayer::CurrentStateName() const {
    return m_State >= 0 ? m_Controller->StateName(m_State) : k_NoState;
}

float AnimationPlayer::NormalizedTime() const {
    if (m_State < 0) return 0.0f;
    const float duration = m_Controller->Clip(m_State).Duration();
    // A looping clip of 2 s at state time 5 reads 2.5. Because the time is not wrapped, an AtEnd
    // transition stays possible from the end of the first pass on.
    return duration > 0 ? static_cast<float>(m_Time / duration) : 1.0f;
}

void AnimationPlayer::Advance(float i_Seconds) {
    if (!IsActiveAndEnabled() || !m_Controller) return;
    // Handlers of the events may replace the controller; this one stays alive until the advance ends.
    const std::shared_ptr<const AnimationController> controller = m_Controller;
    if (!m_Initialised) Rebind();
    if (m_State < 0) return;
    // The transition comes before the playhead moves, so a clip that reaches its end in this
    // advance is left in the next one at the earliest; a trigger set by an event handler waits
    // until then too.
    TakeTransition();
    const AnimationClip& clip = m_Controller->Clip(m_State);
    const double from = m_Time;
    const bool fromEntry = std::exchange(m_JustEntered, false);
    m_Time += std::max(0.0f, i_Seconds);
    if (!clip.Loops()) m_Time = std::min(m_Time, static_cast<double>(clip.Duration()));
    const uint64_t entries = m_Entries;
    FireEvents(from, m_Time, fromEntry);
    // After a restart by a handler the pose belongs to another entry, and after a deactivation the
    // bindings are gone while m_State still holds its index, so posing here would read outside
    // m_Bindings.
    if (entries == m_Entries && IsActiveAndEnabled()) ApplyPose();
}

void AnimationPlayer::TakeTransition() {
    for (const AnimationController::Link& link : m_Controller->Links()) {
        if (link.From >= 0 && link.From != m_State) continue;
        if (link.From < 0 && link.To == m_State && !link.ToSelf) continue;
        // Tested before the trigger below, so a trigger set early is not used up but stays set
        // until the clip has ended.
        if (link.AtEnd && NormalizedTime() < 1.0f) continue;
        if (link.Parameter >= 0) {
            const std::size_t p = static_cast<std::size_t>(link.Parameter);
            const bool isTrigger = m_Controller->Parameters()[p].Kind == AnimationController::ParameterKind::Trigger;
            if (isTrigger ? !m_Values[p] : m_Values[p] != link.BoolValue) continue;
            if (isTrigger) m_Values[p] = false; // the transition that uses a trigger consumes it
        }
        Enter(link.To);
        return;
    }
}

void AnimationPlayer::Enter(int i_State) {
    m_State = i_State;
    m_Time = 0;
    m_JustEntered = true;
    // Counted even when a state re-enters itself, which comparing the state index would not show.
    ++m_Entries;
}

void AnimationPlayer::FireEvents(double i_From, double i_To, bool i_FromEntry) {
    const AnimationClip& clip = m_Controller->Clip(m_State);
    const auto& events = clip.Events();
    if (events.empty()) return;
    const double duration = clip.Duration();
    const bool loops = clip.Loops() && duration > 0;
    // Each pass of a looping clip offers every event once; a clip that does not loop has one pass.
    const double firstPass = loops ? std::floor(i_From / duration) : 0;
    const double lastPass = loops ? std::floor(i_To / duration) : 0;
    const uint64_t entries = m_Entries;
    // Times are unwrapped: with a 2 s loop going from 1.5 to 4.25, an event at 0.5 is tried at
    // 0.5, 2.5 and 4.5 and fires once, at 2.5.
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationClip::EventKey& event : events) {
            const double at = pass * duration + event.Time;
            // Past the entry the start is excluded, because the advance before already covered it;
            // this keeps a clip held at its end from repeating an event marked there.
            const bool after = i_FromEntry ? at >= i_From : at > i_From;
            if (!after || at > i_To) continue;
            Dispatch(event.Name);
            // The events list belongs to the state that was playing, so the loop ends once a
            // handler has restarted the player or switched it off.
            if (entries != m_Entries || !IsActiveAndEnabled()) return;
        }
    }
}

void AnimationPlayer::Dispatch(std::string_view i_Name) {
    const std::vector<Ref<Component>> receivers = m_Receivers; // handlers may add or remove receivers
    for (const Ref<Component>& ref : receivers) {
        Component* receiver = ref.Get();
        // A receiver removed during this dispatch is still in the copy; it is passed over only if
        // it is destroyed, inactive or disabled.
        if (!receiver || !receiver->IsActiveAndEnabled()) continue;
        // AddReceiver, the one place that adds receivers, has already checked this cast, so the
        // result is not null.
        dynamic_cast<IAnimationEventReceiver*>(receiver)->OnAnimationEvent(i_Name);
    }
    EventFired.Raise(i_Name);
}

void AnimationPlayer::ApplyPose() {
    if (m_State < 0) return;
    const AnimationClip& clip = m_Controller->Clip(m_State);
    const auto& tracks = clip.Tracks();
    if (tracks.empty()) return;
    const double duration = clip.Duration();
    // The state time of a loop keeps growing, so it is wrapped for sampling: 5 s in a 2 s clip
    // samples 1 s.
    const float t = clip.Loops() && duration > 0 ? static_cast<float>(std::fmod(m_Time, duration))
                                                 : static_cast<float>(m_Time);
    const auto& bound = m_Bindings[static_cast<std::size_t>(m_State)];
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (SceneObject* target = bound[i].Get()) tracks[i].Apply(*target, t);
}

void AnimationPlayer::AddReceiver(Component& i_Receiver) {
    if (!dynamic_cast<IAnimationEventReceiver*>(&i_Receiver))
        throw std::invalid_argument("animation player on \"" + Object().Name() +
                                    "\": a receiver on \"" + i_Receiver.Object().Name() +
                                    "\" does not take animation events");
    // Entries of destroyed receivers are swept here and in RemoveReceiver. Adding a receiver again
    // has no effect, so it gets an event once.
    std::erase_if(m_Receivers, [](const Ref<Component>& r) { return !r; });
    if (std::find(m_Receivers.begin(), m_Receivers.end(), &i_Receiver) == m_Receivers.end())
        m_Receivers.emplace_back(&i_Receiver);
}

void AnimationPlayer::RemoveReceiver(Component& i_Receiver) {
    std::erase_if(m_Receivers, [&](const Ref<Component>& r) { return !r || r == &i_Receiver; });
}

void AnimationPlayer::OnEnable() {
    m_Live = true;
    if (!m_Initialised) Rebind();
}

void AnimationPlayer::OnDisable() {
    m_Live = false;
    // Switched off, the player only pauses; a deactivated object loses its bindings.
    if (!Object().ActiveInHierarchy()) {
        // m_State and m_Time keep their old values here; the cleared flag makes OnEnable call
        // Rebind, which resets them.
        m_Initialised = false;
        m_Bindings.clear();
    }
}

void AnimationPlayer::OnAfterFrame() { Advance(GetWorld().Time().FrameDelta()); }

} // namespace engine
