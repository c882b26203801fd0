#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Clock;
class Component;

// Delayed and repeating calls by name, keyed by (component, name). Delays are game time, so they
// stretch with the time scale and stand still at scale 0. A call whose component was destroyed
// is dropped.
class CallScheduler {
public:
    explicit CallScheduler(const Clock& i_Clock) : m_Clock(i_Clock) {}

    // i_Interval <= 0 means a single call.
    void Schedule(Component& i_Owner, std::string_view i_Name, float i_Delay, float i_Interval);
    void Cancel(const Component& i_Owner, std::string_view i_Name);
    void CancelAll(const Component& i_Owner);
    bool IsPending(const Component& i_Owner, std::string_view i_Name) const;
    bool IsAnyPending(const Component& i_Owner) const;
    std::size_t Count() const { return m_Pending.size(); }

    // Runs the calls that are due, earliest first; a repeating call runs at most once per frame.
    void RunDue();

private:
    struct Pending {
        Component* Owner = nullptr;
        std::weak_ptr<const void> Alive;
        std::string Name;
        double Due = 0;
        float Interval = 0;
        uint64_t Seq = 0;
    };

    const Clock& m_Clock;
    std::vector<Pending> m_Pending;
    uint64_t m_NextSeq = 1;
};

} // namespace engine
