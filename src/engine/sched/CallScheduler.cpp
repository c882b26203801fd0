/*
 * Holds a flat list of pending named calls and runs the due ones against game time. Schedule
 * appends entries, the cancel methods erase them, and RunDue works from a snapshot because the
 * calls it makes may do either.
 */
#include "engine/sched/CallScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace engine {

// Scheduling the same name twice keeps two entries, and Cancel removes both. A negative delay
// counts as zero.
void CallScheduler::Schedule(Component& i_Owner, std::string_view i_Name, float i_Delay, float i_Interval) {
    if (!i_Owner.HasCall(i_Name)) {
        Log::Warning("no call named \"" + std::string(i_Name) + "\" is registered on this component");
        return;
    }
    Pending p;
    p.Owner = &i_Owner;
    // The raw owner pointer cannot tell whether the component still exists; this weak token can,
    // and RunDue checks it before using the pointer.
    p.Alive = i_Owner.AliveToken();
    p.Name = std::string(i_Name);
    p.Due = m_Clock.GameTime() + std::max(0.0f, i_Delay);
    p.Interval = i_Interval;
    p.Seq = m_NextSeq++;
    m_Pending.push_back(std::move(p));
}

void CallScheduler::Cancel(const Component& i_Owner, std::string_view i_Name) {
    std::erase_if(m_Pending, [&](const Pending& p) { return p.Owner == &i_Owner && p.Name == i_Name; });
}

void CallScheduler::CancelAll(const Component& i_Owner) {
    std::erase_if(m_Pending, [&](const Pending& p) { return p.Owner == &i_Owner; });
}

bool CallScheduler::IsPending(const Component& i_Owner, std::string_view i_Name) const {
    return std::any_of(m_Pending.begin(), m_Pending.end(),
                       [&](const Pending& p) { return p.Owner == &i_Owner && p.Name == i_Name; });
}

bool CallScheduler::IsAnyPending(const Component& i_Owner) const {
    return std::any_of(m_Pending.begin(), m_Pending.end(), [&](const Pending& p) { return p.Owner == &i_Owner; });
}

void CallScheduler::RunDue() {
    std::erase_if(m_Pending, [](const Pending& p) { return p.Alive.expired(); });
    // A little slack so float frame lengths never make a call miss its frame by a rounding error.
    const double now = m_Clock.GameTime() + 1e-6;
    // Keeps times and sequence numbers instead of iterators, which changes to the list would
    // invalidate. Sorting the pairs runs equal times in the order they were scheduled, and calls
    // added during the pass wait for the next RunDue.
    std::vector<std::pair<double, uint64_t>> due;
    for (const Pending& p : m_Pending)
        if (p.Due <= now) due.emplace_back(p.Due, p.Seq);
    std::sort(due.begin(), due.end());

    for (const auto& entry : due) {
        const uint64_t seq = entry.second;
        // The list may have changed under an earlier call: find the entry again.
        auto it = std::find_if(m_Pending.begin(), m_Pending.end(), [&](const Pending& p) { return p.Seq == seq; });
        if (it == m_Pending.end() || it->Alive.expired()) continue;
        Component* owner = it->Owner;
        // Copied because the entry may be erased before or during the call.
        const std::string name = it->Name;
        if (it->Interval > 0) {
            // Counts from the old due time, not from now, so the rhythm does not drift: due at 1.0
            // with interval 0.5 and run at 1.2, it is next due at 1.5. Updating before the call
            // lets the call cancel its own repetition.
            it->Due += it->Interval;
        } else {
            m_Pending.erase(it);
        }
        owner->RunCall(name);
    }
}

} // namespace engine
